// ferrowick-screenshot <output.png>
// Opens the plug-in's editor in a top-level window, waits until the window has painted it, then
// writes the editor's picture as a PNG. Exits with 1 when it cannot.

#include "BrisvaneAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>
#include <memory>

namespace
{
// Sits between the window and the editor: its paintOverChildren runs once the editor has painted.
class PaintWatcher : public juce::Component
{
public:
    // Takes the content's size, so the window that later fits itself to the watcher also fits the
    // editor. The content is shown as a child but not owned.
    explicit PaintWatcher(juce::Component& content)
    {
        setSize(content.getWidth(), content.getHeight());
        addAndMakeVisible(content);
    }

    void paintOverChildren(juce::Graphics&) override { painted = true; }

    // Set while painting and polled by the timer; both run on the message thread, so it needs no
    // lock.
    bool painted = false;
};

// Builds the editor and its window at start-up, then polls every 50 ms until the editor has
// painted. The tick that sees it writes the picture and quits; a failure quits with code 1.
class ScreenshotApplication : public juce::JUCEApplication, private juce::Timer
{
public:
    const juce::String getApplicationName() override { return "Ferrowick screenshot"; }
    const juce::String getApplicationVersion() override { return "1.0.0"; }
    // Lets a second run work by itself instead of handing its command line to the first.
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise(const juce::String&) override
    {
        const auto arguments = getCommandLineParameterArray();
        // Failing here is possible before any member is created, since shutdown copes with empty
        // pointers.
        if (arguments.size() != 1)
            return fail("usage: ferrowick-screenshot <output.png>");

        output = juce::File::getCurrentWorkingDirectory().getChildFile(arguments[0]);
        processor = std::make_unique<BrisvaneAudioProcessor>();
        editor.reset(processor->createEditorIfNeeded());
        watcher = std::make_unique<PaintWatcher>(*editor);

        window = std::make_unique<juce::DocumentWindow>("Ferrowick", juce::Colours::black, 0);
        // The window fits itself to the watcher but does not own it, so the watcher has to outlive
        // the window.
        window->setContentNonOwned(watcher.get(), true);
        window->setTopLeftPosition(40, 40);
        window->setVisible(true);

        startTimer(50);
    }

    void shutdown() override
    {
        // The editor goes before the processor, as a host closes them.
        window.reset();
        watcher.reset();
        editor.reset();
        processor.reset();
    }

    void systemRequestedQuit() override { quit(); }

private:
    void timerCallback() override
    {
        if (!watcher->painted)
        {
            // 200 ticks of 50 ms make the 10 seconds.
            if (++ticks > 200)
                fail("the window did not paint within 10 seconds");
            return;
        }

        stopTimer();
        const auto picture = editor->createComponentSnapshot(editor->getLocalBounds());

        output.getParentDirectory().createDirectory();
        // A FileOutputStream appends to an existing file, which would leave the old picture in
        // front.
        output.deleteFile();
        juce::FileOutputStream stream(output);
        if (!stream.openedOk() || !juce::PNGImageFormat().writeImageToStream(picture, stream))
            return fail("cannot write " + output.getFullPathName());

        // Pushes out buffered bytes before the success line is printed.
        stream.flush();
        std::cout << output.getFullPathName() << " (" << picture.getWidth() << " x "
                  << picture.getHeight() << ")" << std::endl;
        quit();
    }

    // Stops the timer so that no further tick runs while the application is quitting.
    void fail(const juce::String& message)
    {
        stopTimer();
        std::cerr << "ferrowick-screenshot: " << message << std::endl;
        setApplicationReturnValue(1);
        quit();
    }

    // Declared in the order of dependence, so plain destruction would follow the same order as
    // shutdown.
    std::unique_ptr<BrisvaneAudioProcessor> processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    std::unique_ptr<PaintWatcher> watcher;
    std::unique_ptr<juce::DocumentWindow> window;
    juce::File output;
    int ticks = 0;
};
} // namespace

START_JUCE_APPLICATION(ScreenshotApplication)
