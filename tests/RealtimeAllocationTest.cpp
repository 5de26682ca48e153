/*
 * Proves that processBlock does not allocate once the processor is prepared. The C allocation
 * functions are replaced by wrappers that report to noteAllocation and then forward to the C
 * library. AllocationCounter switches counting on around one call and returns the tally, so
 * preparation, parameter changes and buffer filling stay outside it. A separate test first shows
 * that the wrappers really see allocations.
 */
#include "ParameterIDs.h"
#include "ProcessorProbe.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>

// Counts heap allocations made on the thread that asks for counting. The C library's allocator
// is reached through its internal names, which every allocation in this binary funnels into.
// Sanitizer builds bring their own allocator, so there the test is skipped.
namespace
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool allocationsCounted = false;
#else
constexpr bool allocationsCounted = true;
#endif

// Per thread, so allocations made by other threads during a counted call do not add to the result.
thread_local bool countingAllocations = false;
std::atomic<int> allocationCount{0};

// Sanitizer builds leave out the wrappers that call this, hence the attribute against an unused
// warning.
[[maybe_unused]] void noteAllocation()
{
    if (countingAllocations)
        ++allocationCount;
}
} // namespace

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
extern "C"
{
    void* __libc_malloc(size_t);
    void* __libc_calloc(size_t, size_t);
    void* __libc_realloc(void*, size_t);
    void* __libc_memalign(size_t, size_t);
    void __libc_free(void*);

    // Must forward to the internal name: calling malloc here would recurse without end.
    void* malloc(size_t size)
    {
        noteAllocation();
        return __libc_malloc(size);
    }

    void* calloc(size_t count, size_t size)
    {
        noteAllocation();
        return __libc_calloc(count, size);
    }

    // Counts a resize even if the block could stay where it is, since the wrapper cannot tell.
    void* realloc(void* pointer, size_t size)
    {
        noteAllocation();
        return __libc_realloc(pointer, size);
    }

    void* memalign(size_t alignment, size_t size)
    {
        noteAllocation();
        return __libc_memalign(alignment, size);
    }

    void* aligned_alloc(size_t alignment, size_t size)
    {
        noteAllocation();
        return __libc_memalign(alignment, size);
    }

    // Reports failure through its return value, unlike the other wrappers, which hand back a null
    // pointer.
    int posix_memalign(void** result, size_t alignment, size_t size)
    {
        noteAllocation();
        *result = __libc_memalign(alignment, size);
        return *result == nullptr ? ENOMEM : 0;
    }

    // Replaced together with the allocating functions so that memory goes back to the allocator it
    // came from. Releases are not counted.
    void free(void* pointer)
    {
        __libc_free(pointer);
    }
}
#endif

namespace
{
class AllocationCounter
{
public:
    template <typename Function>
    int count(Function&& function)
    {
        // Resetting first makes each call's result independent of earlier ones.
        allocationCount = 0;
        countingAllocations = true;
        function();
        countingAllocations = false;
        return allocationCount;
    }
};

// Guards the next test: a count of zero there means something only if the wrappers are in effect.
TEST(RealtimeSafety, TheCounterSeesAllocations)
{
    if (!allocationsCounted)
        GTEST_SKIP() << "sanitizer builds replace the allocator";
    AllocationCounter counter;
    EXPECT_GT(counter.count([] { juce::AudioBuffer<float> buffer{2, 1000}; }), 0);
    EXPECT_GT(counter.count([] { std::free(std::malloc(16)); }), 0);
}

TEST(RealtimeSafety, BlocksUpToThePreparedLengthAllocateNothing)
{
    if (!allocationsCounted)
        GTEST_SKIP() << "sanitizer builds replace the allocator";
    // Short blocks are followed by full ones of 512 again, so storage that shrank with a short
    // block and had to grow back would show up as an allocation. An empty block is included too.
    const int lengths[] = {512, 1, 37, 0, 511, 256, 64, 512, 2, 480, 128, 512, 17};

    for (const auto& set : {juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo()})
    {
        SCOPED_TRACE(set.getDescription());
        BrisvaneAudioProcessor processor;
        ASSERT_TRUE(processor.setBusesLayout({{set}, {set}}));
        // Sets 512 as the largest block length; whatever it allocates falls outside the count.
        processor.prepareToPlay(48000.0, 512);

        juce::AudioBuffer<float> host{set.size(), 512};
        juce::MidiBuffer midi;
        juce::Random random{3};
        AllocationCounter counter;

        for (int round = 0; round < 4; ++round)
            for (int n : lengths)
            {
                // Parameters move on the other side, outside the counted block.
                processor.apvts.getParameter(round % 2 == 0 ? inputParamID : releaseParamID)
                    ->setValueNotifyingHost(random.nextFloat());
                processor.apvts.getParameter(punchParamID)
                    ->setValueNotifyingHost(random.nextFloat());

                for (int c = 0; c < host.getNumChannels(); ++c)
                    for (int i = 0; i < 512; ++i)
                        host.setSample(c, i, random.nextFloat() * 2.0f - 1.0f);
                // Refers to the first n samples of the host buffer without copying them, and is
                // built before counting starts.
                juce::AudioBuffer<float> block{host.getArrayOfWritePointers(),
                                               host.getNumChannels(), n};

                EXPECT_EQ(counter.count([&] { processor.processBlock(block, midi); }), 0)
                    << "block of " << n << " in round " << round;
            }
    }
}
} // namespace
