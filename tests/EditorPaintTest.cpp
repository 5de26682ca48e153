// What the editor paints: the skin over its whole area, knobs that show only a white thumb over
// the skin's discs, and gain fields that are black inside a white outline. Rendered with the
// software renderer, so no display is needed.

#include "BrisvaneAudioProcessorEditor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
const juce::Colour discColour(214, 200, 12);

// The skin is fully opaque, but JUCE's resampling filter leaves the last column of a scaled
// image a trace short of it; a pixel the skin misses stays at 0.
const juce::uint8 coveredAlpha = 250;

struct Disc
{
    const char* knob;
    juce::Point<float> centre;
    float radius;
};

const Disc discs[]{{"punch", {545.0f, 242.5f}, 76.0f},
                   {"speed", {413.0f, 291.0f}, 29.0f},
                   {"release", {677.0f, 291.0f}, 29.0f}};

class EditorPaint : public ::testing::Test
{
protected:
    // The editor with its controls, as a window shows it.
    juce::Image render() const { return editor->createComponentSnapshot(editor->getLocalBounds()); }

    // The editor's own painting alone, on a transparent image.
    juce::Image renderSkinOnly() const
    {
        juce::Image image(juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);
        juce::Graphics g(image);
        editor->paint(g);
        return image;
    }

    static juce::Image loadSkin()
    {
        return juce::ImageFileFormat::loadFrom(juce::File(FERROWICK_SKIN_PATH));
    }

    BrisvaneAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor{processor.createEditor()};
};

// How far a colour lies from the disc towards white (0 to 1), or -1 when it is no blend of the two.
float towardsWhite(juce::Colour colour)
{
    const auto t = (colour.getBlue() - discColour.getBlue()) / (255.0f - discColour.getBlue());
    const auto expected = [t](juce::uint8 disc) { return disc + t * (255.0f - disc); };
    const bool onTheLine = std::abs(colour.getRed() - expected(discColour.getRed())) <= 3.0f &&
                           std::abs(colour.getGreen() - expected(discColour.getGreen())) <= 3.0f;
    return onTheLine && colour.getAlpha() == 255 ? t : -1.0f;
}

TEST_F(EditorPaint, SkinFillsTheWholeEditorAtHalfSize)
{
    const auto skin = loadSkin();
    ASSERT_EQ(skin.getBounds(), juce::Rectangle<int>(0, 0, 1600, 800));

    const auto painted = renderSkinOnly();
    int covered = 0, checked = 0, matching = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 800; ++x)
        {
            const auto colour = painted.getPixelAt(x, y);
            covered += colour.getAlpha() >= coveredAlpha;

            if (x % 7 != 0 || y % 7 != 0)
                continue;

            // One editor pixel covers the 2 by 2 skin pixels beneath it.
            float sum[3] = {};
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                {
                    const auto source = skin.getPixelAt(2 * x + dx, 2 * y + dy);
                    sum[0] += source.getRed();
                    sum[1] += source.getGreen();
                    sum[2] += source.getBlue();
                }
            ++checked;
            matching += std::abs(colour.getRed() - sum[0] / 4) <= 2.0f &&
                        std::abs(colour.getGreen() - sum[1] / 4) <= 2.0f &&
                        std::abs(colour.getBlue() - sum[2] / 4) <= 2.0f;
        }

    EXPECT_EQ(covered, 800 * 400) << "a pixel that the skin did not cover";
    EXPECT_EQ(matching, checked);
}

TEST_F(EditorPaint, SkinStretchesToAnotherSizeIndependentlyInXAndY)
{
    editor->setSize(1000, 300);
    const auto painted = renderSkinOnly();

    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 1000; ++x)
            ASSERT_GE(painted.getPixelAt(x, y).getAlpha(), coveredAlpha) << x << ", " << y;

    for (const auto& disc : discs)
    {
        const auto centre = disc.centre * juce::Point<float>(1.25f, 0.75f);
        EXPECT_EQ(painted.getPixelAt(juce::roundToInt(centre.x), juce::roundToInt(centre.y)),
                  discColour)
            << disc.knob;
    }
}

TEST_F(EditorPaint, KnobsShowOnlyAWhiteThumbOverTheSkinsDiscs)
{
    const auto painted = render();

    for (const auto& disc : discs)
    {
        SCOPED_TRACE(disc.knob);
        EXPECT_EQ(
            painted.getPixelAt(juce::roundToInt(disc.centre.x), juce::roundToInt(disc.centre.y)),
            discColour);

        // Neither track nor value arc: every pixel of the disc (short of its anti-aliased rim) is
        // the disc, the white thumb, or a blend of the two at the thumb's edge.
        int foreign = 0, white = 0;
        const auto area =
            juce::Rectangle<float>(2 * disc.radius, 2 * disc.radius).withCentre(disc.centre);
        for (int y = (int)area.getY(); y < (int)area.getBottom(); ++y)
            for (int x = (int)area.getX(); x < (int)area.getRight(); ++x)
            {
                if (disc.centre.getDistanceFrom({x + 0.5f, y + 0.5f}) > disc.radius - 2.0f)
                    continue;
                const auto t = towardsWhite(painted.getPixelAt(x, y));
                foreign += t < 0.0f;
                white += t > 0.95f;
            }

        EXPECT_EQ(foreign, 0);
        EXPECT_GT(white, 50) << "no thumb";
    }
}

TEST_F(EditorPaint, GainFieldsAreBlackInsideAWhiteOutline)
{
    const auto painted = render();

    for (const auto fieldTop : {166, 195})
    {
        SCOPED_TRACE(fieldTop);
        const juce::Rectangle<int> field(716, fieldTop, 65, 20);

        EXPECT_EQ(painted.getPixelAt(field.getX(), field.getCentreY()), juce::Colours::white);
        EXPECT_EQ(painted.getPixelAt(field.getRight() - 1, field.getCentreY()),
                  juce::Colours::white);
        EXPECT_EQ(painted.getPixelAt(field.getCentreX(), field.getY()), juce::Colours::white);

        // Left of the centred text, the inside is the skin's black.
        for (int y = field.getY() + 2; y < field.getBottom() - 2; ++y)
            for (int x = field.getX() + 2; x < field.getX() + 6; ++x)
                EXPECT_EQ(painted.getPixelAt(x, y), juce::Colours::black) << x << ", " << y;

        // The text is white on black: nothing inside has a hue.
        int lit = 0;
        for (int y = field.getY() + 1; y < field.getBottom() - 1; ++y)
            for (int x = field.getX() + 1; x < field.getRight() - 1; ++x)
            {
                const auto colour = painted.getPixelAt(x, y);
                EXPECT_TRUE(colour.getRed() == colour.getGreen() &&
                            colour.getGreen() == colour.getBlue());
                lit += colour.getBrightness() > 0.9f;
            }
        EXPECT_GT(lit, 20) << "no text";
    }
}
} // namespace
