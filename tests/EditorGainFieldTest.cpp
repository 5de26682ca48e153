// Editing a gain field: the committed text goes to the parameter, and the field then shows the
// value that the parameter took.

#include "BrisvaneAudioProcessorEditor.h"
#include "ProcessorProbe.h"

#include <gtest/gtest.h>

#include <memory>

namespace juce
{
// JUCE's own plug-in wrappers pump the message queue with this where they run no loop of their own.
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
// A text editor reports Return and Escape through the message queue.
void deliverPendingMessages()
{
    while (juce::dispatchNextMessageOnSystemQueue(true))
    {
    }
}

struct Field
{
    const char* id;
    int child; // the fields are the editor's fourth and fifth controls
};

const Field inputField{"input", 3};
const Field outputField{"output", 4};

struct HostNotifications : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged(juce::AudioProcessor*, int, float) override { ++count; }
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}
    int count = 0;
};

// A processor with its editor, opened once its parameters are where a test wants them.
struct Session
{
    void open() { editor.reset(processor.createEditor()); }

    juce::Label& label(const Field& field)
    {
        return dynamic_cast<juce::Label&>(*editor->getChildComponent(field.child));
    }

    float gain(const Field& field)
    {
        return processor.apvts.getRawParameterValue(field.id)->load();
    }

    juce::var storedValue(const Field& field)
    {
        return processor.apvts.state.getChildWithProperty("id", field.id).getProperty("value");
    }

    // Types into the field as a user does; the field has to be in edit mode to take keys.
    juce::TextEditor& startTyping(const Field& field, const juce::String& text)
    {
        label(field).showEditor();
        auto* typing = label(field).getCurrentTextEditor();
        typing->setText(text, false);
        return *typing;
    }

    void press(juce::TextEditor& typing, int key)
    {
        typing.keyPressed(juce::KeyPress(key));
        deliverPendingMessages();
    }

    void commit(const Field& field, const juce::String& text)
    {
        press(startTyping(field, text), juce::KeyPress::returnKey);
    }

    BrisvaneAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};

class GainFieldEditing : public ::testing::Test, protected Session
{
};

struct Edit
{
    const char* typed;
    const char* shown;
    float gain;
};

TEST(GainFieldCommits, SetTheParameterAndTheFieldShowsWhatItTook)
{
    const Edit edits[]{
        {"6", "6.00 dB", 6.0f},
        {"6 dB", "6.00 dB", 6.0f},
        {"12.50 dB", "12.50 dB", 12.5f},
        {"-3.5", "-3.50 dB", -3.5f},
        {"3.14159", "3.14 dB", 3.14f},
        {"30", "24.00 dB", 24.0f},
        {"-30", "-24.00 dB", -24.0f},
        {"1e1", "10.00 dB", 10.0f},
        {"1,5", "1.00 dB", 1.0f},
        {"abc", "0.00 dB", 0.0f},
        {"", "0.00 dB", 0.0f},
        {" +2.25dB", "2.25 dB", 2.25f},
        {"inf", "24.00 dB", 24.0f},
        {"-Infinity dB", "-24.00 dB", -24.0f},
        {"1e999", "24.00 dB", 24.0f},
        // Not-a-number never reaches the parameter: it keeps its earlier value.
        {"nan", "-7.00 dB", -7.0f},
        {"-NaN dB", "-7.00 dB", -7.0f},
    };

    for (const auto& [edited, other] :
         {std::pair(inputField, outputField), std::pair(outputField, inputField)})
        for (const auto& edit : edits)
        {
            SCOPED_TRACE(juce::String(edited.id) + " <- \"" + edit.typed + "\"");
            Session s;
            setParameter(s.processor, edited.id, -7.0f);
            s.open();

            s.commit(edited, edit.typed);

            EXPECT_NEAR(s.gain(edited), edit.gain, 1e-5f);
            EXPECT_EQ(s.label(edited).getText(), edit.shown);
            EXPECT_FALSE(s.label(edited).isBeingEdited());
            EXPECT_EQ(s.gain(other), 0.0f);
            EXPECT_EQ(s.label(other).getText(), "0.00 dB");
        }
}

TEST_F(GainFieldEditing, NotANumberLeavesParameterTreeAndHostUntouched)
{
    setParameter(processor, "input", 6.0f);
    open();
    const auto stored = storedValue(inputField);
    HostNotifications host;
    processor.addListener(&host);

    commit(inputField, "NaN");

    EXPECT_EQ(gain(inputField), 6.0f);
    EXPECT_TRUE(storedValue(inputField).equalsWithSameType(stored))
        << storedValue(inputField).toString();
    EXPECT_EQ(label(inputField).getText(), "6.00 dB");
    EXPECT_EQ(host.count, 0);
    processor.removeListener(&host);
}

TEST_F(GainFieldEditing, TypingTheValueItAlreadyHasLeavesTheParameterAlone)
{
    setParameter(processor, "input", 6.0f);
    open();
    HostNotifications host;
    processor.addListener(&host);
    BrisvaneAudioProcessorProbe probe(processor);
    const auto targetBefore = probe.input().getTargetValue();

    commit(inputField, "6");

    EXPECT_EQ(host.count, 0);
    EXPECT_EQ(gain(inputField), 6.0f);
    EXPECT_EQ(probe.input().getTargetValue(), targetBefore);
    EXPECT_EQ(label(inputField).getText(), "6.00 dB");
    processor.removeListener(&host);
}

TEST_F(GainFieldEditing, EscapeAbandonsAndLeavingTheFieldCommits)
{
    open();
    setParameter(processor, "output", 12.0f); // automation: the field still shows 0.00 dB

    press(startTyping(outputField, "3"), juce::KeyPress::escapeKey);
    EXPECT_EQ(label(outputField).getText(), "0.00 dB");
    EXPECT_EQ(gain(outputField), 12.0f);

    // Committing the text already shown is no change: the parameter is not set back to 0.
    commit(outputField, "0.00 dB");
    EXPECT_EQ(label(outputField).getText(), "0.00 dB");
    EXPECT_EQ(gain(outputField), 12.0f);

    // Clicking elsewhere while typing commits the edit, as Return does.
    startTyping(outputField, "-1");
    static_cast<juce::Component&>(label(outputField)).inputAttemptWhenModal();
    EXPECT_EQ(gain(outputField), -1.0f);

    // Automation after an edit leaves the field at the edited value.
    setParameter(processor, "output", 3.0f);
    EXPECT_EQ(label(outputField).getText(), "-1.00 dB");
}

TEST_F(GainFieldEditing, SavedStateCarriesTheTypedTextUntilTheParameterMovesAway)
{
    open();
    commit(inputField, "6 dB");
    commit(outputField, "30");

    juce::MemoryBlock blob;
    processor.getStateInformation(blob);
    const auto xml =
        BrisvaneAudioProcessor::getXmlFromBinary(blob.getData(), static_cast<int>(blob.getSize()));
    ASSERT_NE(xml, nullptr);

    // Handed over as typed; had the field's own rewrite run the handler again, "6.00 dB" would be
    // here.
    EXPECT_EQ(xml->getChildByAttribute("id", "input")->getStringAttribute("value"), "6 dB");
    // 30 became 24, so the tree wrote the number back.
    EXPECT_EQ(xml->getChildByAttribute("id", "output")->getDoubleAttribute("value"), 24.0);

    BrisvaneAudioProcessor restored;
    restored.setStateInformation(blob.getData(), static_cast<int>(blob.getSize()));
    EXPECT_EQ(restored.apvts.getRawParameterValue("input")->load(), 6.0f);
    EXPECT_EQ(restored.apvts.getRawParameterValue("output")->load(), 24.0f);
}
} // namespace
