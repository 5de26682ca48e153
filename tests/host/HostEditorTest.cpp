/*
 * Opens the module's editor through the hosting side, first unattached and then on the desktop,
 * and expects 800 by 400 both times.
 */
#include "HostedFerrowick.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

TEST(Vst3Editor, ModuleViewOpensAt800By400)
{
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        GTEST_SKIP() << "no display to open the editor on";

    const auto plugin = createHostedFerrowick();
    ASSERT_NE(plugin, nullptr);
    ASSERT_TRUE(plugin->hasEditor());

    // The caller owns the editor. It is declared after the plugin and so is destroyed before it,
    // even when an assertion returns early.
    std::unique_ptr<juce::AudioProcessorEditor> editor(plugin->createEditorIfNeeded());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->getWidth(), 800);
    EXPECT_EQ(editor->getHeight(), 400);

    // On screen the view is attached to a native window, as a host shows it.
    editor->addToDesktop(0);
    editor->setVisible(true);
    juce::MessageManager::getInstance()->runDispatchLoopUntil(300);
    EXPECT_GT(editor->getNumChildComponents(), 0) << "the module's view was not attached";
    EXPECT_EQ(editor->getWidth(), 800);
    EXPECT_EQ(editor->getHeight(), 400);

    // The short loop afterwards lets messages left by closing the window run while the plugin
    // still exists.
    editor.reset();
    juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
}
