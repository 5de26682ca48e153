// Draws the editor's skin and writes it as a PNG to the path given as the first argument.
//
// The editor is 800 x 400 and shows the skin at half size, so everything here is laid out in
// editor coordinates and drawn through a scale of two into a 1600 x 800 image. The controls sit on
// a plain black deck; the artwork lives on the brushed faceplate around its top and left side.
// The fonts are loaded from Debian's DejaVu files by path and the texture uses a fixed seed, so
// a redraw on the same system gives the same file.

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cmath>
#include <iostream>

namespace
{
struct Knob
{
    juce::Point<float> centre;
    float diameter;
    juce::String caption;
};

struct GainField
{
    juce::Rectangle<float> box;
    juce::String caption;
    float captionBaseline;
};

struct Fonts
{
    juce::Typeface::Ptr bold;
    juce::Typeface::Ptr condensedBold;
    juce::Typeface::Ptr condensed;
};

struct Palette
{
    juce::Colour disc{214, 200, 12};
    juce::Colour caption{juce::Colours::white};
    juce::Colour print{236, 234, 226};
    juce::Colour printDim{150, 151, 155};
};

// The knob faces and the gain fields that the editor's controls are placed over.
std::array<Knob, 3> knobs()
{
    return {{{{545.0f, 242.5f}, 152.0f, "PUNCH"},
             {{413.0f, 291.0f}, 58.0f, "SPEED"},
             {{677.0f, 291.0f}, 58.0f, "RELEASE"}}};
}

std::array<GainField, 2> gainFields()
{
    return {{{{716.0f, 166.0f, 65.0f, 20.0f}, "IN", 182.5f},
             {{716.0f, 195.0f, 65.0f, 20.0f}, "OUT", 211.75f}}};
}

// The black deck that holds the controls: everything right of and below its rounded top left
// corner, so it runs off the right and bottom edges.
struct Deck
{
    juce::Rectangle<float> area{334.0f, 104.0f, 500.0f, 330.0f};
    float cornerRadius = 14.0f;

    juce::Path outline(float grow) const
    {
        juce::Path path;
        path.addRoundedRectangle(area.expanded(grow), cornerRadius + grow);
        return path;
    }
};

juce::Path textPath(const juce::Font& font, const juce::String& text)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText(font, text, 0.0f, 0.0f);
    juce::Path path;
    glyphs.createPath(path);
    return path;
}

juce::Typeface::Ptr loadTypeface(const juce::String& fileName)
{
    const juce::File file("/usr/share/fonts/truetype/dejavu/" + fileName);
    juce::MemoryBlock data;

    if (!file.loadFileAsData(data))
    {
        std::cerr << "Cannot read font " << file.getFullPathName()
                  << " (install fonts-dejavu-core and fonts-dejavu-extra)\n";
        return nullptr;
    }

    auto typeface = juce::Typeface::createSystemTypefaceFor(data.getData(), data.getSize());
    if (textPath(juce::Font(typeface).withHeight(10.0f), "H").isEmpty())
    {
        std::cerr << "Cannot use font " << file.getFullPathName() << "\n";
        return nullptr;
    }

    return typeface;
}

// A font of the typeface whose capital letters are capHeight tall, letter-spaced by tracking
// (a fraction of the font height).
juce::Font fontWithCapHeight(const juce::Typeface::Ptr& typeface, float capHeight, float tracking)
{
    const auto reference = juce::Font(typeface).withHeight(100.0f);
    const auto capRatio = textPath(reference, "H").getBounds().getHeight() / 100.0f;
    return juce::Font(typeface).withHeight(capHeight / capRatio).withExtraKerningFactor(tracking);
}

// The text's outline with its ink starting at left and its baseline at baseline.
juce::Path placedText(const juce::Font& font, const juce::String& text, float left, float baseline)
{
    auto path = textPath(font, text);
    path.applyTransform(
        juce::AffineTransform::translation(left - path.getBounds().getX(), baseline));
    return path;
}

// Horizontal brushing: rows of slightly different brightness, each with long streaks, under a
// soft light from the top left.
void paintBrushedMetal(juce::Image& image)
{
    juce::Random random(0x4665726f);
    juce::Image::BitmapData pixels(image, juce::Image::BitmapData::writeOnly);
    const auto width = image.getWidth();
    const auto height = image.getHeight();

    for (int y = 0; y < height; ++y)
    {
        const auto rowShade = (random.nextFloat() - 0.5f) * 2.6f;
        auto streak = (random.nextFloat() - 0.5f) * 4.0f;

        for (int x = 0; x < width; ++x)
        {
            streak = 0.985f * streak + (random.nextFloat() - 0.5f) * 0.55f;
            const auto fx = (float)x / (float)width;
            const auto fy = (float)y / (float)height;
            const auto light = 9.0f * std::exp(-std::pow((fx * 0.8f + fy - 0.25f) / 0.45f, 2.0f));
            const auto level = 33.0f - 8.0f * fy + light + rowShade + streak;
            const auto grey = (juce::uint8)juce::jlimit(0, 255, juce::roundToInt(level));
            const auto blue = (juce::uint8)juce::jlimit(0, 255, juce::roundToInt(level + 3.0f));
            pixels.setPixelColour(x, y, juce::Colour(grey, (juce::uint8)(grey + 1), blue));
        }
    }
}

void drawDeck(juce::Graphics& g, const Palette& palette)
{
    const Deck deck;

    // The faceplate's chamfered edge catches the light before it drops into the deck.
    g.setColour(juce::Colour(120, 121, 126).withAlpha(0.55f));
    g.strokePath(deck.outline(1.5f), juce::PathStrokeType(1.0f));
    g.setColour(juce::Colour(8, 8, 9));
    g.strokePath(deck.outline(0.5f), juce::PathStrokeType(1.0f));

    g.setColour(juce::Colours::black);
    g.fillPath(deck.outline(0.0f));

    // A short shadow under the plate's edge gives the deck its depth.
    for (int step = 0; step < 6; ++step)
    {
        const auto inset = (float)step + 0.5f;
        g.setColour(juce::Colour(26, 26, 29).withAlpha(0.5f * (1.0f - (float)step / 6.0f)));
        g.strokePath(deck.outline(-inset), juce::PathStrokeType(1.0f));
    }

    // Fine pin line in the knob colour framing the deck.
    g.setColour(palette.disc.withAlpha(0.85f));
    g.strokePath(deck.outline(7.0f), juce::PathStrokeType(1.1f));
}

void drawScrew(juce::Graphics& g, juce::Point<float> centre, float slotAngle)
{
    const auto radius = 5.5f;
    const auto head = juce::Rectangle<float>(radius * 2.0f, radius * 2.0f).withCentre(centre);

    g.setColour(juce::Colour(6, 6, 7));
    g.fillEllipse(head.expanded(1.2f));
    g.setGradientFill(juce::ColourGradient(juce::Colour(168, 169, 173), head.getX(), head.getY(),
                                           juce::Colour(58, 59, 63), head.getRight(),
                                           head.getBottom(), false));
    g.fillEllipse(head);
    g.setColour(juce::Colour(255, 255, 255).withAlpha(0.18f));
    g.drawEllipse(head.reduced(0.6f), 0.6f);

    // Cross recess.
    juce::Path cross;
    cross.addRoundedRectangle(-radius * 0.72f, -0.8f, radius * 1.44f, 1.6f, 0.5f);
    cross.addRoundedRectangle(-0.8f, -radius * 0.72f, 1.6f, radius * 1.44f, 0.5f);
    cross.applyTransform(juce::AffineTransform::rotation(slotAngle).translated(centre));
    g.setColour(juce::Colour(255, 255, 255).withAlpha(0.25f));
    g.fillPath(cross, juce::AffineTransform::translation(0.35f, 0.45f));
    g.setColour(juce::Colour(20, 20, 22));
    g.fillPath(cross);
}

// Vent slots in the free left column, cut along the brushing.
void drawVents(juce::Graphics& g)
{
    const auto slotCount = 8;
    const auto pitch = 15.0f;
    const auto slot = juce::Rectangle<float>(34.0f, 192.0f, 236.0f, 6.0f);

    for (int index = 0; index < slotCount; ++index)
    {
        const auto cut = slot.translated(0.0f, (float)index * pitch);
        g.setColour(juce::Colour(150, 151, 156).withAlpha(0.35f));
        g.fillRoundedRectangle(cut.translated(0.0f, 0.8f), 3.0f);
        g.setColour(juce::Colour(4, 4, 5));
        g.fillRoundedRectangle(cut, 3.0f);
    }
}

void drawBranding(juce::Graphics& g, const Fonts& fonts, const Palette& palette)
{
    const auto shadow = juce::AffineTransform::translation(0.0f, 1.0f);

    const auto wordmark =
        placedText(fontWithCapHeight(fonts.bold, 30.0f, -0.01f), "Ferrowick", 34.0f, 64.0f);
    g.setColour(juce::Colours::black.withAlpha(0.5f));
    g.fillPath(wordmark, shadow);
    g.setColour(palette.print);
    g.fillPath(wordmark);

    const auto tagline = placedText(fontWithCapHeight(fonts.condensed, 8.0f, 0.3f),
                                    "TRANSIENT SHAPER", 35.0f, 85.0f);
    g.setColour(palette.printDim);
    g.fillPath(tagline);

    // Maker's mark: a small disc in the knob colour beside the letter-spaced name.
    const auto makerFont = fontWithCapHeight(fonts.condensedBold, 10.0f, 0.32f);
    auto maker = textPath(makerFont, "QUENMARK");
    const auto makerRight = 770.0f;
    const auto makerBaseline = 56.0f;
    maker.applyTransform(juce::AffineTransform::translation(
        makerRight - maker.getBounds().getRight(), makerBaseline));
    g.setColour(juce::Colours::black.withAlpha(0.5f));
    g.fillPath(maker, shadow);
    g.setColour(palette.print.withAlpha(0.9f));
    g.fillPath(maker);

    const auto markCentre =
        juce::Point<float>(maker.getBounds().getX() - 12.0f, makerBaseline - 5.0f);
    g.setColour(juce::Colours::black.withAlpha(0.5f));
    g.fillEllipse(
        juce::Rectangle<float>(11.0f, 11.0f).withCentre(markCentre).translated(0.0f, 1.0f));
    g.setColour(palette.disc);
    g.fillEllipse(juce::Rectangle<float>(11.0f, 11.0f).withCentre(markCentre));
    g.setColour(juce::Colours::black);
    g.fillEllipse(juce::Rectangle<float>(4.0f, 4.0f).withCentre(markCentre));
}

void drawControls(juce::Graphics& g, const Fonts& fonts, const Palette& palette)
{
    const auto knobCaptionFont = fontWithCapHeight(fonts.condensedBold, 11.0f, 0.12f);
    const auto fieldCaptionFont = fontWithCapHeight(fonts.condensedBold, 10.5f, 0.04f);

    for (const auto& knob : knobs())
    {
        g.setColour(palette.disc);
        g.fillEllipse(juce::Rectangle<float>(knob.diameter, knob.diameter).withCentre(knob.centre));

        // Caption caps from y 334 to 345, centred under the knob.
        auto caption = textPath(knobCaptionFont, knob.caption);
        caption.applyTransform(juce::AffineTransform::translation(
            knob.centre.x - caption.getBounds().getCentreX(), 345.0f));
        g.setColour(palette.caption);
        g.fillPath(caption);
    }

    for (const auto& field : gainFields())
    {
        g.setColour(juce::Colours::black);
        g.fillRect(field.box);

        g.setColour(palette.caption);
        g.fillPath(placedText(fieldCaptionFont, field.caption, 660.0f, field.captionBaseline));
    }
}

void drawSkin(juce::Graphics& g, const Fonts& fonts)
{
    const Palette palette;

    drawDeck(g, palette);
    drawVents(g);
    drawBranding(g, fonts, palette);

    drawScrew(g, {14.0f, 14.0f}, 0.3f);
    drawScrew(g, {786.0f, 14.0f}, 1.1f);
    drawScrew(g, {786.0f, 80.0f}, 0.7f);
    drawScrew(g, {14.0f, 386.0f}, 0.9f);
    drawScrew(g, {310.0f, 386.0f}, 0.1f);

    drawControls(g, fonts, palette);
}

bool writePng(const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream stream(file);
    return stream.openedOk() && juce::PNGImageFormat().writeImageToStream(image, stream);
}
} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "usage: ferrowick-draw-skin <output.png>\n";
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juceLifetime;

    const Fonts fonts{loadTypeface("DejaVuSans-Bold.ttf"),
                      loadTypeface("DejaVuSansCondensed-Bold.ttf"),
                      loadTypeface("DejaVuSansCondensed.ttf")};
    if (fonts.bold == nullptr || fonts.condensedBold == nullptr || fonts.condensed == nullptr)
        return 1;

    constexpr int scale = 2;
    juce::Image image(juce::Image::ARGB, 800 * scale, 400 * scale, true);
    paintBrushedMetal(image);
    {
        juce::Graphics g(image);
        g.addTransform(juce::AffineTransform::scale((float)scale));
        drawSkin(g, fonts);
    }

    const auto file =
        juce::File::getCurrentWorkingDirectory().getChildFile(juce::String::fromUTF8(argv[1]));
    if (!writePng(image, file))
    {
        std::cerr << "Cannot write " << file.getFullPathName() << "\n";
        return 1;
    }

    return 0;
}
