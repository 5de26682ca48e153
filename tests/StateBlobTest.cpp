/*
 * Checks the saved state from both directions: the exact bytes that are written, and what happens
 * when good, odd or damaged blobs are read back. A blob is an 8 byte header (magic number and text
 * length), the parameter tree as XML, and a zero byte. save and xmlOf take a blob apart, while
 * blobOf and restore build one and feed it in. Results are judged by the parameter values, the
 * text saved afterwards and the number of listener calls.
 */
#include "ParameterIDs.h"
#include "ProcessorProbe.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The adjacent literals join into one string of 222 bytes. The children stand in alphabetical
// order of id, and the values are written with a decimal part.
const char* const defaultXml =
    R"(<?xml version="1.0" encoding="UTF-8"?> <PARAMETERS><PARAM id="input" value="0.0"/>)"
    R"(<PARAM id="output" value="0.0"/><PARAM id="punch" value="0.0"/>)"
    R"(<PARAM id="release" value="5.0"/><PARAM id="speed" value="0.0"/></PARAMETERS>)";

juce::MemoryBlock save(BrisvaneAudioProcessor& processor)
{
    juce::MemoryBlock blob;
    processor.getStateInformation(blob);
    return blob;
}

juce::String xmlOf(const juce::MemoryBlock& blob)
{
    // Skips the 8 header bytes and also leaves out the closing zero, which makes 9 bytes in total:
    // a blob of 231 holds 222 bytes of text. A blob shorter than 9 bytes must not be passed in.
    return juce::String::fromUTF8(static_cast<const char*>(blob.getData()) + 8,
                                  static_cast<int>(blob.getSize()) - 9);
}

// A blob framed the way the processor writes it, around any text.
juce::MemoryBlock blobOf(const juce::String& xml)
{
    juce::MemoryOutputStream out;
    // writeInt puts the low byte first, so this constant appears in the blob as 56 43 32 21.
    out.writeInt(0x21324356);
    // The length counts UTF-8 bytes, not characters, and leaves out the closing zero.
    out.writeInt(static_cast<int>(xml.getNumBytesAsUTF8()));
    out.write(xml.toRawUTF8(), xml.getNumBytesAsUTF8());
    out.writeByte(0);
    return out.getMemoryBlock();
}

void restore(BrisvaneAudioProcessor& processor, const juce::MemoryBlock& blob)
{
    processor.setStateInformation(blob.getData(), static_cast<int>(blob.getSize()));
}

float valueOf(BrisvaneAudioProcessor& processor, const juce::String& id)
{
    // Reads the value in the parameter's own units, not the 0 to 1 form. The id must exist, as the
    // pointer is not checked.
    return processor.apvts.getRawParameterValue(id)->load();
}

// Counts callbacks whatever parameter they name. An instance has to be removed from the tree
// before it is destroyed.
struct CountingListener : juce::AudioProcessorValueTreeState::Listener
{
    void parameterChanged(const juce::String&, float) override { ++calls; }
    int calls = 0;
};

TEST(StateBlob, DefaultBlobIsTheParameterTreeInBinaryXml)
{
    BrisvaneAudioProcessor processor;
    const auto blob = save(processor);

    // 8 header bytes, 222 bytes of text and the closing zero.
    ASSERT_EQ(blob.getSize(), 231u);
    const auto* bytes = static_cast<const unsigned char*>(blob.getData());
    // The magic number, then the text length with its low byte first: 0xDE is 222.
    const unsigned char header[] = {0x56, 0x43, 0x32, 0x21, 0xDE, 0x00, 0x00, 0x00};
    EXPECT_EQ(std::memcmp(bytes, header, sizeof(header)), 0);
    EXPECT_EQ(bytes[230], 0);
    EXPECT_EQ(xmlOf(blob), defaultXml);
}

TEST(StateBlob, SavesChangedValuesAndRestoresThemByteForByte)
{
    BrisvaneAudioProcessor source;
    setParameter(source, punchParamID, 50.0f);
    // Replacing one attribute in the default text shows that the change touches nothing else in
    // the blob.
    EXPECT_EQ(
        xmlOf(save(source)),
        juce::String(defaultXml).replace(R"("punch" value="0.0")", R"("punch" value="50.0")"));

    setParameter(source, speedParamID, 12.34f);
    setParameter(source, releaseParamID, 120.0f);
    setParameter(source, inputParamID, -6.5f);
    setParameter(source, outputParamID, 3.0f);
    const auto blob = save(source);

    BrisvaneAudioProcessor target;
    BrisvaneAudioProcessorProbe probe{target};
    restore(target, blob);
    // Exact comparison is intended: the text must carry a value such as 12.34 without loss.
    for (const auto* id : {"punch", "speed", "release", "input", "output"})
        EXPECT_EQ(valueOf(target, id), valueOf(source, id)) << id;
    // Saving the restored processor must give the same bytes, so a round trip adds, drops and
    // reorders nothing.
    EXPECT_EQ(save(target), blob);

    // The restore retargets the smoothing.
    EXPECT_EQ(probe.release().getTargetValue(), 120.0f);
    EXPECT_EQ(probe.input().getTargetValue(), -6.5f);
}

// Describes one restore: the XML to load, the values it must produce and, where given, the text
// that a following save must write.
struct RestoreCase
{
    const char* name;
    const char* xml;
    std::array<float, 5> expected; // punch, speed, release, input, output
    const char* savedXmlAfter;     // nullptr: not checked
};

TEST(StateBlob, RestoreEffects)
{
    // A child that the text leaves out takes its default and is appended without a value, while
    // unknown children and properties stay. Out of range or unrounded numbers are corrected in
    // both the parameter and the saved text: 1000 becomes 100.0, 7.6 becomes 8.0 and -99 becomes
    // -24.0. Text that reads as an acceptable number keeps its spelling, so "3.00 dB" gives 3 and
    // is saved unchanged. Text without a number, such as "abc", reads as 0 and is then raised to
    // the lower limit of release, 5.
    const RestoreCase cases[] = {
        {"root tag in any letter case",
         R"(<parameters><PARAM id="punch" value="20"/><PARAM id="speed" value="0"/><PARAM id="release" value="5"/><PARAM id="input" value="0"/><PARAM id="output" value="0"/></parameters>)",
         {20, 0, 5, 0, 0},
         R"(<?xml version="1.0" encoding="UTF-8"?> <parameters><PARAM id="punch" value="20"/><PARAM id="speed" value="0"/><PARAM id="release" value="5"/><PARAM id="input" value="0"/><PARAM id="output" value="0"/></parameters>)"},
        {"missing child takes its default and is appended",
         R"(<PARAMETERS><PARAM id="input" value="0.0"/><PARAM id="output" value="0.0"/><PARAM id="punch" value="0.0"/><PARAM id="release" value="5.0"/></PARAMETERS>)",
         {0, 0, 5, 0, 0},
         R"(<?xml version="1.0" encoding="UTF-8"?> <PARAMETERS><PARAM id="input" value="0.0"/><PARAM id="output" value="0.0"/><PARAM id="punch" value="0.0"/><PARAM id="release" value="5.0"/><PARAM id="speed"/></PARAMETERS>)"},
        {"unknown children and properties are kept",
         R"(<PARAMETERS extra="1"><PARAM id="punch" value="0.0" note="x"/><PARAM id="wobble" value="3"/></PARAMETERS>)",
         {0, 0, 5, 0, 0},
         R"(<?xml version="1.0" encoding="UTF-8"?> <PARAMETERS extra="1"><PARAM id="punch" value="0.0" note="x"/><PARAM id="wobble" value="3"/><PARAM id="input"/><PARAM id="output"/><PARAM id="release"/><PARAM id="speed"/></PARAMETERS>)"},
        {"values clamp and round",
         R"(<PARAMETERS><PARAM id="punch" value="1000"/><PARAM id="release" value="7.6"/><PARAM id="input" value="-99"/></PARAMETERS>)",
         {100, 0, 8, -24, 0},
         R"(<?xml version="1.0" encoding="UTF-8"?> <PARAMETERS><PARAM id="punch" value="100.0"/><PARAM id="release" value="8.0"/><PARAM id="input" value="-24.0"/><PARAM id="output"/><PARAM id="speed"/></PARAMETERS>)"},
        {"text values read as numbers",
         R"(<PARAMETERS><PARAM id="input" value="3.00 dB"/><PARAM id="release" value="abc"/><PARAM id="output" value="1e1"/></PARAMETERS>)",
         {0, 0, 5, 3, 10},
         R"(<?xml version="1.0" encoding="UTF-8"?> <PARAMETERS><PARAM id="input" value="3.00 dB"/><PARAM id="release" value="5.0"/><PARAM id="output" value="1e1"/><PARAM id="punch"/><PARAM id="speed"/></PARAMETERS>)"},
        {"a child without value takes the default",
         R"(<PARAMETERS><PARAM id="input"/></PARAMETERS>)",
         {0, 0, 5, 0, 0},
         nullptr},
        {"the later of two children decides",
         R"(<PARAMETERS><PARAM id="punch" value="10"/><PARAM id="punch" value="30"/></PARAMETERS>)",
         {30, 0, 5, 0, 0},
         nullptr},
        {"not-a-number takes the default",
         R"(<PARAMETERS><PARAM id="punch" value="nan"/><PARAM id="speed" value="-NaN"/><PARAM id="release" value="NAN"/></PARAMETERS>)",
         {0, 0, 5, 0, 0},
         nullptr},
        {"infinity clamps to the nearer end",
         R"(<PARAMETERS><PARAM id="input" value="inf"/><PARAM id="output" value="-Infinity"/><PARAM id="release" value="1e999"/></PARAMETERS>)",
         {0, 0, 300, 24, -24},
         nullptr},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        BrisvaneAudioProcessor processor;
        // Start away from the defaults so that a default that is taken shows.
        setParameter(processor, punchParamID, 40.0f);
        setParameter(processor, speedParamID, 40.0f);
        setParameter(processor, releaseParamID, 40.0f);
        setParameter(processor, inputParamID, 4.0f);
        setParameter(processor, outputParamID, 4.0f);
        if (c.savedXmlAfter != nullptr)
        {
            // The saved text is taken from a processor whose parameters were not touched before,
            // so earlier changes cannot influence it.
            BrisvaneAudioProcessor fresh;
            restore(fresh, blobOf(c.xml));
            EXPECT_EQ(xmlOf(save(fresh)), c.savedXmlAfter);
        }

        restore(processor, blobOf(c.xml));
        // Must keep the order of RestoreCase::expected, which is matched by index.
        const char* ids[] = {"punch", "speed", "release", "input", "output"};
        for (int i = 0; i < 5; ++i)
            EXPECT_FLOAT_EQ(valueOf(processor, ids[i]), c.expected[static_cast<size_t>(i)])
                << ids[i];
    }
}

TEST(StateBlob, IgnoredBlobsChangeNothingAndCallNoListener)
{
    // Loaded unaltered, this would set punch to 80, so a damaged copy that was wrongly accepted
    // would show in the state.
    const auto good = blobOf(R"(<PARAMETERS><PARAM id="punch" value="80"/></PARAMETERS>)");
    auto withBytes = [&](std::initializer_list<std::pair<size_t, unsigned char>> changes)
    {
        // Works on a copy, so the cases do not build on one another.
        auto blob = good;
        for (const auto& [offset, byte] : changes)
            static_cast<unsigned char*>(blob.getData())[offset] = byte;
        return blob;
    };

    // Bytes 4 to 7 hold the length, low byte first. Setting byte 7 to 0x80 sets the sign bit and
    // makes it negative. A length of 20 ends the text at "<PARAMETERS><PARAM i", which is not
    // complete XML.
    const std::pair<const char*, juce::MemoryBlock> cases[] = {
        {"8 bytes", juce::MemoryBlock{good.getData(), 8}},
        {"other magic", withBytes({{0, 0x57}})},
        {"text length 0", withBytes({{4, 0}, {5, 0}, {6, 0}, {7, 0}})},
        {"negative text length", withBytes({{7, 0x80}})},
        {"text cut short by its length", withBytes({{4, 20}, {5, 0}, {6, 0}, {7, 0}})},
        {"not well-formed", blobOf("<PARAMETERS><PARAM id=\"punch\" value=\"80\"></PARAMETERS>")},
        {"empty text", blobOf("")},
        {"other root tag", blobOf(R"(<SETTINGS><PARAM id="punch" value="80"/></SETTINGS>)")},
    };

    BrisvaneAudioProcessor processor;
    CountingListener listener;
    for (const auto* id : {"punch", "speed", "release", "input", "output"})
        processor.apvts.addParameterListener(id, &listener);
    // The reference for the comparisons below; it is taken once, since no case may change the
    // state.
    const auto before = save(processor);

    for (const auto& [name, blob] : cases)
    {
        restore(processor, blob);
        // The count is not reset between cases, so it stays 0 only if none of them has notified.
        EXPECT_EQ(listener.calls, 0) << name;
        EXPECT_EQ(save(processor), before) << name;
    }

    // The bytes are valid here and the size is not; the call after it has no data at all.
    processor.setStateInformation(good.getData(), -5);
    processor.setStateInformation(nullptr, 0);
    EXPECT_EQ(listener.calls, 0);

    // The listener is declared after the processor and so is destroyed first, which means it has
    // to be unregistered while it still exists.
    for (const auto* id : {"punch", "speed", "release", "input", "output"})
        processor.apvts.removeParameterListener(id, &listener);
}

TEST(StateBlob, LengthBeyondTheBytesAndAMissingTerminatorStillLoad)
{
    auto longer = blobOf(R"(<PARAMETERS><PARAM id="punch" value="80"/></PARAMETERS>)");
    // The text has 55 bytes. Byte 5 adds 0x40 times 256, so the header claims 16439. The restore
    // must stop at the end of the blob and still load the text.
    static_cast<unsigned char*>(longer.getData())[5] = 0x40; // claims far more text than there is
    auto unterminated = blobOf(R"(<PARAMETERS><PARAM id="speed" value="60"/></PARAMETERS>)");
    // Drops the closing zero, so the text runs right up to the end of the blob.
    unterminated.setSize(unterminated.getSize() - 1);

    BrisvaneAudioProcessor processor;
    restore(processor, longer);
    EXPECT_EQ(valueOf(processor, punchParamID), 80.0f);
    restore(processor, unterminated);
    EXPECT_EQ(valueOf(processor, speedParamID), 60.0f);
}

// Corrupted blobs of every kind must neither crash nor leave a parameter outside its range.
TEST(StateBlob, SurvivesThousandsOfCorruptedBlobs)
{
    // Values away from the defaults, so that the undamaged parts of a blob carry real changes.
    BrisvaneAudioProcessor source;
    setParameter(source, punchParamID, 66.0f);
    setParameter(source, releaseParamID, 150.0f);
    const auto original = save(source);

    // Pieces that are valid alone but mostly combine into broken XML: unclosed tags, an open
    // comment or CDATA section, a stray quote, and numbers far outside the parameter ranges.
    const char* const fragments[] = {"<PARAMETERS>",
                                     "</PARAMETERS>",
                                     "<PARAM",
                                     "/>",
                                     " id=\"punch\"",
                                     " id=\"input\"",
                                     " id=\"release\"",
                                     " value=\"",
                                     "1e38",
                                     "-inf",
                                     "nan",
                                     "\"",
                                     "&amp;",
                                     "<!--",
                                     "<![CDATA[",
                                     "\xff",
                                     "0x7f",
                                     "-",
                                     "99999",
                                     ">"};
    // The fixed seed repeats the same blobs on every run, so a failing round can be reproduced.
    juce::Random random{20261212};
    // Shared by all rounds, so each blob meets the state that the earlier ones left behind.
    BrisvaneAudioProcessor processor;

    for (int round = 0; round < 4000; ++round)
    {
        juce::MemoryBlock blob;
        // Each of the four kinds gets 1000 of the 4000 rounds, and the remainder of a reported
        // round number tells which kind failed.
        switch (round % 4)
        {
        case 0: // truncated
            // The length drawn runs from 0 to one less than the full size, so at least one byte is
            // missing.
            blob = juce::MemoryBlock{
                original.getData(),
                static_cast<size_t>(random.nextInt(static_cast<int>(original.getSize())))};
            break;
        case 1: // bit flips
            blob = original;
            // One to eight flips. Two may hit the same bit and cancel out, so a blob can
            // occasionally stay intact.
            for (int flips = 1 + random.nextInt(8); flips > 0; --flips)
                blob[random.nextInt(static_cast<int>(blob.getSize()))] ^=
                    static_cast<char>(1 << random.nextInt(8));
            break;
        case 2: // random XML-like text
        {
            juce::String text;
            // Joins 0 to 39 fragments; drawing none gives an empty text.
            for (int parts = random.nextInt(40); parts > 0; --parts)
                text << fragments[random.nextInt(juce::numElementsInArray(fragments))];
            // The header is correct here, so the damage lies in the text alone.
            blob = blobOf(text);
            break;
        }
        default: // huge or negative lengths
            blob = original;
            // Replaces one of the four length bytes. In byte 7 a value of 0x80 or more makes the
            // length negative.
            blob[4 + random.nextInt(4)] = static_cast<char>(random.nextInt(256));
            break;
        }

        processor.setStateInformation(blob.getData(), static_cast<int>(blob.getSize()));

        for (auto* parameter : processor.getParameters())
        {
            // The base type has no range, hence the cast. Its result is used unchecked, so the
            // processor's parameters must all be ranged ones.
            auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(parameter);
            // The stored value runs from 0 to 1 and is converted to the parameter's own units
            // before it is compared with the range limits.
            const float value = ranged->convertFrom0to1(ranged->getValue());
            const auto& range = ranged->getNormalisableRange();
            ASSERT_TRUE(std::isfinite(value)) << round;
            ASSERT_GE(value, range.start) << round;
            ASSERT_LE(value, range.end) << round;
        }
    }
}
} // namespace
