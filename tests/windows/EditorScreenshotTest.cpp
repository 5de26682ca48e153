#include "BrisvaneAudioProcessor.h"
#include "HostedFerrowick.h"
#include "Win32Screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

namespace
{
// Share of pixels that may differ between the screen and the editor painted off screen, in case
// the display path rounds a colour; a missing control or a splash screen is far more.
constexpr double maxDifferingShare = 0.001;

int countDifferingPixels(const juce::Image& a, const juce::Image& b)
{
    int differing = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt(x, y);
            const auto q = b.getPixelAt(x, y);
            differing += std::abs(p.getRed() - q.getRed()) > 2 ||
                         std::abs(p.getGreen() - q.getGreen()) > 2 ||
                         std::abs(p.getBlue() - q.getBlue()) > 2;
        }
    return differing;
}
} // namespace

TEST(WindowsEditor, ModuleWindowShows800By400OfTheSkinnedEditor)
{
    const auto plugin = createHostedFerrowick();
    ASSERT_NE(plugin, nullptr);
    std::unique_ptr<juce::AudioProcessorEditor> editor(plugin->createEditorIfNeeded());
    ASSERT_NE(editor, nullptr);

    editor->setTopLeftPosition(40, 40);
    editor->addToDesktop(0);
    editor->setVisible(true);
    juce::MessageManager::getInstance()->runDispatchLoopUntil(1000);
    ASSERT_NE(editor->getPeer(), nullptr);

    // The host's window and, inside it, the window the module made for its view.
    const auto window = editor->getPeer()->getNativeHandle();
    const auto hostArea = getClientAreaOnScreen(window);
    const auto viewArea = getForeignChildAreaOnScreen(window);
    std::cout << "[ figures  ] editor: host window " << hostArea.toString() << ", module view "
              << viewArea.toString() << "\n";
    EXPECT_EQ(hostArea.getWidth(), 800);
    EXPECT_EQ(hostArea.getHeight(), 400);
    ASSERT_EQ(viewArea.getWidth(), 800);
    ASSERT_EQ(viewArea.getHeight(), 400);

    const auto screenshot = captureScreenArea(viewArea);
    ASSERT_TRUE(screenshot.isValid());
    const juce::File file(FERROWICK_EDITOR_SCREENSHOT);
    file.deleteFile();
    {
        juce::FileOutputStream stream(file);
        ASSERT_TRUE(stream.openedOk()) << file.getFullPathName();
        ASSERT_TRUE(juce::PNGImageFormat().writeImageToStream(screenshot, stream));
    }
    std::cout << "[ figures  ] editor: screenshot in " << file.getFullPathName() << "\n";

    // The same editor, compiled into this program and painted off screen, is what the
    // module's window should show.
    BrisvaneAudioProcessor inProcess;
    std::unique_ptr<juce::AudioProcessorEditor> ownEditor(inProcess.createEditor());
    const auto painted =
        ownEditor->createComponentSnapshot(ownEditor->getLocalBounds(), true, 1.0f);
    ASSERT_EQ(painted.getBounds(), screenshot.getBounds());

    const int differing = countDifferingPixels(painted, screenshot);
    std::cout << "[ figures  ] editor: " << differing
              << " pixels differ from the editor painted off screen\n";
    EXPECT_LE(differing, static_cast<int>(maxDifferingShare * 800 * 400));

    ownEditor.reset();
    editor.reset();
    juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
}
