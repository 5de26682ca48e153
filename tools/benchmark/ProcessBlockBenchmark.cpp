// processBlock in nanoseconds per sample against the plain step-by-step process and two floors.
#include "ParameterIDs.h"
#include "PlainTranscription.h"

#include "BrisvaneAudioProcessor.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <cstdio>
#include <map>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int retargetEvery = 64; // blocks between parameter moves; a ramp lasts 48 blocks

// Two seconds of drum-like material: noise bursts that decay, every 250 ms.
juce::AudioBuffer<float> makeSource()
{
    juce::AudioBuffer<float> source{2, static_cast<int>(sampleRate) * 2};
    // The fixed seed gives each run of the program the same material.
    juce::Random random{5};
    for (int i = 0; i < source.getNumSamples(); ++i)
    {
        // At 48 kHz, 12000 samples are 250 ms. A burst falls to about 37 % after 900 samples, or
        // 19 ms, and is close to silence when the next one starts.
        const float envelope = std::exp(-static_cast<float>(i % 12000) / 900.0f);
        for (int c = 0; c < 2; ++c)
            source.setSample(c, i, envelope * (random.nextFloat() * 2.0f - 1.0f));
    }
    return source;
}

// Built once, on the first call, then shared by the feeders, which read it and leave it unchanged.
const juce::AudioBuffer<float>& source()
{
    static const juce::AudioBuffer<float> buffer = makeSource();
    return buffer;
}

// Feeds consecutive stretches of the source into one block buffer.
class BlockFeeder
{
public:
    // The source limits both arguments: at most 2 channels and 96000 samples.
    BlockFeeder(int channels, int samples) : block(channels, samples) {}

    // Returns the same buffer on each call with its old content overwritten, so the caller may
    // process it in place but must be done with it before calling again.
    juce::AudioBuffer<float>& next()
    {
        const int n = block.getNumSamples();
        // A block that would run past the end starts over instead of being split. With 4096
        // samples, 23 blocks fit and the last 1792 samples of the source are left out.
        if (position + n > source().getNumSamples())
            position = 0;
        for (int c = 0; c < block.getNumChannels(); ++c)
            block.copyFrom(c, 0, source(), c, position, n);
        position += n;
        return block;
    }

private:
    juce::AudioBuffer<float> block;
    int position = 0;
};

// One setting in the parameters' own units. PlainTranscription takes these values as they are,
// while setParameters converts them to the 0 to 1 range that a host uses.
struct Move
{
    float punch, speed, release, input, output;
};

// Cycles through four settings, so index 4 gives the first again. The index must not be negative,
// as the remainder would then be negative too.
Move moveNumber(int index)
{
    const Move moves[] = {
        {80, 20, 40, 3, -2}, {30, 60, 150, -4, 1}, {100, 0, 10, 0, 0}, {55, 35, 250, 6, -5}};
    return moves[index % 4];
}

void setParameters(BrisvaneAudioProcessor& processor, const Move& move)
{
    auto set = [&](const juce::String& id, float value)
    {
        // The IDs have to exist in the processor's tree: getParameter gives null for an unknown
        // one, and the result is used at once.
        auto* parameter = processor.apvts.getParameter(id);
        parameter->setValueNotifyingHost(parameter->convertTo0to1(value));
    };
    set(punchParamID, move.punch);
    set(speedParamID, move.speed);
    set(releaseParamID, move.release);
    set(inputParamID, move.input);
    set(outputParamID, move.output);
}

// The rate flag divides the sample count by the elapsed time and the invert flag turns that round,
// which leaves seconds per sample despite the counter's name. For example, 1000 blocks of 64
// samples in 64 microseconds give 1e-9. A stereo block of 64 counts as 64 samples, not 128.
void setSamplesProcessed(benchmark::State& state, int blockSize)
{
    state.counters["ns/sample"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * blockSize,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The measured time includes the feeder's copy and, every 64 blocks, a parameter move. The other
// process benchmark does the same, so the two can be compared directly.
void processor(benchmark::State& state)
{
    const int channels = static_cast<int>(state.range(0));
    const int blockSize = static_cast<int>(state.range(1));
    BrisvaneAudioProcessor shaper;
    const auto set =
        channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    shaper.setBusesLayout({{set}, {set}});
    shaper.prepareToPlay(sampleRate, blockSize);
    BlockFeeder feeder{channels, blockSize};
    juce::MidiBuffer midi;
    int blocks = 0;

    for (auto _ : state)
    {
        // The counter has already gone up when the move is chosen: the first block gives 1 / 64 =
        // 0, and the 65th gives 65 / 64 = 1.
        if (blocks++ % retargetEvery == 0)
            setParameters(shaper, moveNumber(blocks / retargetEvery));
        auto& block = feeder.next();
        shaper.processBlock(block, midi);
        benchmark::DoNotOptimize(block.getReadPointer(0));
    }
    setSamplesProcessed(state, blockSize);
}

void plainTranscription(benchmark::State& state)
{
    const int channels = static_cast<int>(state.range(0));
    const int blockSize = static_cast<int>(state.range(1));
    PlainTranscription plain;
    plain.prepare(sampleRate);
    BlockFeeder feeder{channels, blockSize};
    int blocks = 0;

    for (auto _ : state)
    {
        // Has to stay in step with the same code in processor, or the speed-up would compare
        // different work.
        if (blocks++ % retargetEvery == 0)
        {
            const auto move = moveNumber(blocks / retargetEvery);
            plain.setTargets(move.punch, move.speed, move.release, move.input, move.output);
        }
        auto& block = feeder.next();
        plain.process(block, channels, channels);
        benchmark::DoNotOptimize(block.getReadPointer(0));
    }
    setSamplesProcessed(state, blockSize);
}

// Does nothing but refill the block, a cost that the other benchmarks carry as well. Their ratio
// to it shows how far they are from merely moving the samples.
void copyFloor(benchmark::State& state)
{
    const int channels = static_cast<int>(state.range(0));
    const int blockSize = static_cast<int>(state.range(1));
    BlockFeeder feeder{channels, blockSize};

    for (auto _ : state)
    {
        auto& block = feeder.next();
        benchmark::DoNotOptimize(block.getReadPointer(0));
        // Makes the compiler assume that memory is read here, so it cannot drop the copy as
        // unused.
        benchmark::ClobberMemory();
    }
    setSamplesProcessed(state, blockSize);
}

// Runs the two envelope followers and one subtraction per sample, on channel 0 alone. With two
// channels the feeder still copies both, so the stereo figure grows by the copy and not by a
// second pair of followers.
void followersFloor(benchmark::State& state)
{
    const int channels = static_cast<int>(state.range(0));
    const int blockSize = static_cast<int>(state.range(1));
    BlockFeeder feeder{channels, blockSize};
    EnvelopeShaper fastEnvelope;
    EnvelopeShaper2 slowEnvelope;
    fastEnvelope.setReleaseTime(40.0f);
    slowEnvelope.setAttackTime(20.0f);
    slowEnvelope.setReleaseTime(40.0f);
    AudioDevEffect& fast = fastEnvelope;
    AudioDevEffect& slow = slowEnvelope;
    // The bursts decay towards zero, where denormal numbers can make arithmetic much slower;
    // flushing them keeps that out of the timing.
    const juce::ScopedNoDenormals noDenormals;

    for (auto _ : state)
    {
        auto& block = feeder.next();
        float* samples = block.getWritePointer(0);
        for (int i = 0; i < blockSize; ++i)
        {
            // Each follower gets its own copy of the sample, because its level comes back through
            // the argument.
            float fastLevel = samples[i];
            float slowLevel = samples[i];
            fast.processSample(fastLevel);
            slow.processSample(slowLevel);
            samples[i] = fastLevel - slowLevel;
        }
        benchmark::DoNotOptimize(samples);
    }
    setSamplesProcessed(state, blockSize);
}

// Gives eight runs per benchmark. The argument names become part of each run's name, which
// RatioReporter::get builds again to find the result, so names and values here have to match that
// function and the loops in main.
void blockArguments(benchmark::internal::Benchmark* benchmark)
{
    for (int channels : {1, 2})
        for (int blockSize : {32, 64, 512, 4096})
            benchmark->Args({channels, blockSize});
    benchmark->ArgNames({"channels", "block"});
}

// The function's name becomes the first part of the run's name, and main looks the results up by
// it.
BENCHMARK(processor)->Apply(blockArguments);
BENCHMARK(plainTranscription)->Apply(blockArguments);
BENCHMARK(copyFloor)->Apply(blockArguments);
BENCHMARK(followersFloor)->Apply(blockArguments);

// Runs both processes over the same moving material and compares every sample.
bool outputsIdentical(int channels, int blockSize)
{
    BrisvaneAudioProcessor shaper;
    const auto set =
        channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    shaper.setBusesLayout({{set}, {set}});
    shaper.prepareToPlay(sampleRate, blockSize);
    PlainTranscription plain;
    plain.prepare(sampleRate);
    // Both feeders advance together, so the two processes get equal samples, each in a buffer of
    // its own to overwrite.
    BlockFeeder feederA{channels, blockSize}, feederB{channels, blockSize};
    juce::MidiBuffer midi;

    // 2000 blocks contain 32 parameter moves, so each of the four settings comes up eight times.
    for (int block = 0; block < 2000; ++block)
    {
        if (block % retargetEvery == 0)
        {
            const auto move = moveNumber(block / retargetEvery + 1);
            setParameters(shaper, move);
            plain.setTargets(move.punch, move.speed, move.release, move.input, move.output);
        }
        auto& a = feederA.next();
        auto& b = feederB.next();
        shaper.processBlock(a, midi);
        plain.process(b, channels, channels);
        // Compares bits, not values, so even 0.0 against -0.0 counts as a difference. The first
        // mismatch ends the whole check.
        for (int c = 0; c < channels; ++c)
            if (std::memcmp(a.getReadPointer(c), b.getReadPointer(c),
                            sizeof(float) * static_cast<size_t>(blockSize)) != 0)
                return false;
    }
    return true;
}

// Collects ns per sample of every run for the ratio table.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // Aggregates such as the mean of repeated runs are left out. The counter holds seconds,
        // hence the factor of 1e9, and a name that comes up twice keeps its last value.
        for (const auto& run : runs)
            if (run.run_type == Run::RT_Iteration && run.counters.count("ns/sample") != 0)
                nsPerSample[run.benchmark_name()] = run.counters.at("ns/sample").value * 1.0e9;
        // The base class prints the usual console table, which would be missing without this call.
        ConsoleReporter::ReportRuns(runs);
    }

    double get(const char* name, int channels, int blockSize) const
    {
        // For two channels and 64 samples this gives processor/channels:2/block:64. A run that did
        // not take place yields 0.
        const auto key = std::string(name) + "/channels:" + std::to_string(channels) +
                         "/block:" + std::to_string(blockSize);
        const auto found = nsPerSample.find(key);
        return found == nsPerSample.end() ? 0.0 : found->second;
    }

private:
    std::map<std::string, double> nsPerSample;
};
} // namespace

int main(int argc, char** argv)
{
    // Comes first so that JUCE's message manager outlives the processors created below.
    const juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize(&argc, argv);

    RatioReporter reporter;
    // Fills the reporter, so it has to finish before the table is printed.
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\n%-8s %6s %12s %12s %10s %14s %14s %9s\n", "channels", "block", "processor",
                "plain", "speed-up", "x followers", "x copy", "identical");
    for (int channels : {1, 2})
    {
        const double reference = reporter.get("processor", channels, 64);
        for (int blockSize : {32, 64, 512, 4096})
        {
            const double ours = reporter.get("processor", channels, blockSize);
            const double plain = reporter.get("plainTranscription", channels, blockSize);
            // A benchmark filter on the command line can leave this run out; its row is skipped,
            // since the ratios all rest on it.
            if (ours <= 0.0)
                continue;
            // With 12 ns for plain, 4 ns for the processor and 2 ns for the followers, the row
            // shows a speed-up of 3.00x and 2.00x followers. The identity check runs here, after
            // the timing, and its result is printed without affecting the exit code.
            std::printf("%-8d %6d %9.2f ns %9.2f ns %9.2fx %13.2fx %13.2fx %9s", channels,
                        blockSize, ours, plain, plain / ours,
                        ours / reporter.get("followersFloor", channels, blockSize),
                        ours / reporter.get("copyFloor", channels, blockSize),
                        outputsIdentical(channels, blockSize) ? "yes" : "NO");
            // Compares the cost with the 64-sample run of the same channel count, so the row for
            // 64 itself shows +0.0%.
            std::printf("   %+.1f%% vs 64\n", 100.0 * (ours / reference - 1.0));
        }
    }
    benchmark::Shutdown();
    return 0;
}
