// Checks the committed editor skin: the file format the editor relies on, and that the image shows
// the knob faces, black value boxes and fields, and white captions exactly where the controls sit.
// Places are given in editor coordinates; the image has twice the editor's size.

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace
{
// Held in editor units. As the image is twice the editor's size, the diameter here is also the
// radius in image pixels: a knob 58 wide has a radius of 58 pixels. The tests below use the field
// that way without converting it.
struct Disc
{
    const char* name;
    juce::Point<float> centre;
    float diameter;
};

struct Caption
{
    const char* name;
    juce::Rectangle<float> band;
};

// Doubles position and size, then rounds. The box at 505, 146 sized 80 by 20 becomes 1010, 292
// sized 160 by 40.
juce::Rectangle<int> toImage(juce::Rectangle<float> editorArea)
{
    return (editorArea * 2.0f).toNearestInt();
}

// Compares alpha as well, so a transparent black pixel does not count as black.
bool isBlack(juce::Colour colour)
{
    return colour.getARGB() == 0xff000000;
}

// Accepts full white alone; the softer edge pixels of a caption are not counted as ink.
bool isWhite(juce::Colour colour)
{
    return colour.getARGB() == 0xffffffff;
}

// Equal channels are enough, so black and white pass too. Alpha is not looked at.
bool isGrey(juce::Colour colour)
{
    return colour.getRed() == colour.getGreen() && colour.getGreen() == colour.getBlue();
}

// Distance of an image pixel's centre from a disc's centre, in image pixels.
float distanceFromCentre(const Disc& disc, int x, int y)
{
    // The half moves from a pixel's corner to its middle. For the punch knob the centre lies at
    // 1090, 485, so pixel 1090, 485 is about 0.71 away and not 0.
    return std::hypot((float)x + 0.5f - 2.0f * disc.centre.x,
                      (float)y + 0.5f - 2.0f * disc.centre.y);
}

// GoogleTest builds a new fixture for each test, so the file is read and decoded afresh every
// time.
class SkinImage : public ::testing::Test
{
protected:
    SkinImage()
    {
        // A failed read is not reported here. It leaves no valid image, which is why the tests
        // assert image.isValid() before they look at pixels.
        skinFile.loadFileAsData(bytes);
        // The stream reads from bytes in place; false means that no copy is made.
        juce::MemoryInputStream stream(bytes, false);
        image = juce::PNGImageFormat().decodeImage(stream);
    }

    // Visits the area row by row, with the right and bottom edges excluded. The pixel access is
    // opened once for the whole scan instead of once per pixel. The area must lie inside the
    // image, since coordinates are not clipped here.
    template <typename Visit>
    void forEachPixel(juce::Rectangle<int> area, Visit&& visit) const
    {
        const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::readOnly);
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                visit(x, y, pixels.getPixelColour(x, y));
    }

    // The predicate receives the coordinates along with the colour, so a test can exempt places as
    // well as colours.
    int countPixels(juce::Rectangle<int> area,
                    std::function<bool(int, int, juce::Colour)> matches) const
    {
        int count = 0;
        forEachPixel(area, [&](int x, int y, juce::Colour colour)
                     { count += matches(x, y, colour) ? 1 : 0; });
        return count;
    }

    // First and last image column holding white caption ink inside the band.
    juce::Range<int> whiteInkColumns(juce::Rectangle<float> band) const
    {
        // The limits start crossed over, so the first white pixel sets both of them.
        auto first = std::numeric_limits<int>::max();
        auto last = std::numeric_limits<int>::min();
        forEachPixel(toImage(band),
                     [&](int x, int, juce::Colour colour)
                     {
                         if (isWhite(colour))
                         {
                             first = juce::jmin(first, x);
                             last = juce::jmax(last, x);
                         }
                     });
        // The end is the last inked column itself, not one past it. With no ink the limits are
        // still crossed, and juce::Range raises its end to its start, giving an empty range.
        // Callers detect a missing caption by start not being below end.
        return {first, last};
    }

    bool inCaptionBand(int x, int y) const
    {
        // Compares in image pixels, after the same rounding that the scans use, so the edges of a
        // band agree in both.
        const auto contains = [x, y](const Caption& caption)
        { return toImage(caption.band).contains(x, y); };
        return std::any_of(knobCaptions.begin(), knobCaptions.end(), contains) ||
               std::any_of(fieldCaptions.begin(), fieldCaptions.end(), contains);
    }

    const juce::File skinFile{FERROWICK_SKIN_PATH};
    juce::MemoryBlock bytes;
    juce::Image image;

    // Built without an alpha argument, so it is fully opaque and comparing against it checks
    // opacity as well.
    const juce::Colour discColour{214, 200, 12};

    // The order matters: knobCaptions is matched to this array by index.
    const std::array<Disc, 3> discs{{{"punch", {545.0f, 242.5f}, 152.0f},
                                     {"speed", {413.0f, 291.0f}, 58.0f},
                                     {"release", {677.0f, 291.0f}, 58.0f}}};

    // The knobs' value boxes, then the two gain fields.
    const std::array<juce::Rectangle<float>, 5> blackBoxes{{{505.0f, 146.0f, 80.0f, 20.0f},
                                                            {373.0f, 241.0f, 80.0f, 20.0f},
                                                            {637.0f, 241.0f, 80.0f, 20.0f},
                                                            {716.0f, 166.0f, 65.0f, 20.0f},
                                                            {716.0f, 195.0f, 65.0f, 20.0f}}};

    // Rows y 331 to 348 under each knob, in the order of discs, wide enough for any name.
    const std::array<Caption, 3> knobCaptions{{{"punch", {485.0f, 331.0f, 120.0f, 17.0f}},
                                               {"speed", {353.0f, 331.0f, 120.0f, 17.0f}},
                                               {"release", {617.0f, 331.0f, 120.0f, 17.0f}}}};

    // From x 660 to before x 695, on each field's row.
    const std::array<Caption, 2> fieldCaptions{
        {{"input", {660.0f, 170.0f, 35.0f, 14.0f}}, {"output", {660.0f, 200.0f, 35.0f, 13.0f}}}};

    // The deck around the controls, reaching the right edge.
    const juce::Rectangle<float> controlArea{355.0f, 125.0f, 445.0f, 240.0f};
};

TEST_F(SkinImage, IsANonInterlacedEightBitRgbaPngOf1600By800)
{
    // The signature takes 8 bytes and the header chunk 25 (length 4, type 4, data 13, checksum 4).
    // More than 33 bytes therefore makes the fixed offsets below readable, the highest being 28.
    ASSERT_GT(bytes.getSize(), 33u) << skinFile.getFullPathName();
    const auto* data = static_cast<const juce::uint8*>(bytes.getData());

    EXPECT_EQ(0, std::memcmp(data, "\x89PNG\r\n\x1a\n", 8));
    // The chunk type follows the 8 signature bytes and the 4 byte chunk length, hence offset 12.
    EXPECT_EQ(0, std::memcmp(data + 12, "IHDR", 4));
    // PNG stores its integers with the high byte first.
    EXPECT_EQ(1600u, juce::ByteOrder::bigEndianInt(data + 16));
    EXPECT_EQ(800u, juce::ByteOrder::bigEndianInt(data + 20));
    EXPECT_EQ(8, data[24]) << "bit depth";
    EXPECT_EQ(6, data[25]) << "colour type (6 is RGBA)";
    EXPECT_EQ(0, data[28]) << "interlace method";

    // The raw header can be right while the pixel data is not, so the decoded image is checked
    // too.
    ASSERT_TRUE(image.isValid());
    EXPECT_EQ(1600, image.getWidth());
    EXPECT_EQ(800, image.getHeight());
}

TEST_F(SkinImage, EveryPixelIsOpaque)
{
    ASSERT_TRUE(image.isValid());
    EXPECT_EQ(0, countPixels(image.getBounds(), [](int, int, juce::Colour colour)
                             { return colour.getAlpha() != 255; }));
}

TEST_F(SkinImage, KnobFacesArePlainDiscsInTheKnobColour)
{
    ASSERT_TRUE(image.isValid());
    for (const auto& disc : discs)
    {
        SCOPED_TRACE(disc.name);
        const auto radius = disc.diameter; // in image pixels
        const auto centre = (disc.centre * 2.0f).toInt();
        // Three pixels inside the rim, clear of its blended edge: 149 from the centre for punch
        // and 55 for the two smaller knobs.
        const auto rimInset = juce::roundToInt(radius) - 3;

        // These five points report the actual colour when they fail, whereas the scan further down
        // reports just a number of pixels.
        EXPECT_EQ(discColour, image.getPixelAt(centre.x, centre.y));
        EXPECT_EQ(discColour, image.getPixelAt(centre.x - rimInset, centre.y));
        EXPECT_EQ(discColour, image.getPixelAt(centre.x + rimInset, centre.y));
        EXPECT_EQ(discColour, image.getPixelAt(centre.x, centre.y - rimInset));
        EXPECT_EQ(discColour, image.getPixelAt(centre.x, centre.y + rimInset));

        // No scale, tick or pointer: the whole face is the one colour up to the anti-aliased rim.
        const auto faceArea = image.getBounds().getIntersection(juce::Rectangle<int>(
            centre.x - (int)radius, centre.y - (int)radius, 2 * (int)radius, 2 * (int)radius));
        // The bounding square also holds corners outside the disc, so the distance test selects
        // the face. Stopping 1.5 pixels short of the radius leaves out the blended rim.
        EXPECT_EQ(0, countPixels(faceArea,
                                 [&](int x, int y, juce::Colour colour) {
                                     return distanceFromCentre(disc, x, y) < radius - 1.5f &&
                                            colour != discColour;
                                 }));
    }
}

TEST_F(SkinImage, ValueBoxesAndGainFieldsArePlainBlack)
{
    ASSERT_TRUE(image.isValid());
    for (const auto& box : blackBoxes)
    {
        SCOPED_TRACE(box.toString());
        // The test is exact: in an 80 by 20 box, 6400 image pixels must be pure black, so no
        // frame, text or shading may be baked into the skin there.
        EXPECT_EQ(0, countPixels(toImage(box),
                                 [](int, int, juce::Colour colour) { return !isBlack(colour); }));
    }
}

TEST_F(SkinImage, AroundTheControlsIsBlackApartFromDiscsAndGreyCaptions)
{
    ASSERT_TRUE(image.isValid());
    const auto onDisc = [this](int x, int y)
    {
        // The radius is widened by one pixel so that the blended outer rim of a disc is not
        // reported as a stray mark.
        return std::any_of(discs.begin(), discs.end(),
                           [x, y](const Disc& disc)
                           { return distanceFromCentre(disc, x, y) < disc.diameter + 1.0f; });
    };

    // Doubled, the area ends at column 1600, which is exactly the image width, so the scan stays
    // within the image.
    EXPECT_EQ(0, countPixels(toImage(controlArea), [&](int x, int y, juce::Colour colour)
                             { return !onDisc(x, y) && !inCaptionBand(x, y) && !isBlack(colour); }))
        << "non-black pixels outside the discs and caption bands";
    // Inside the bands the rule is looser: blended letter edges give greys, and the black
    // background passes as grey too. Tinted pixels fail.
    EXPECT_EQ(0, countPixels(toImage(controlArea), [&](int x, int y, juce::Colour colour)
                             { return inCaptionBand(x, y) && !isGrey(colour); }))
        << "caption pixels that are not white, grey or black";
}

TEST_F(SkinImage, KnobCaptionsAreWhiteAndCentredOnTheirKnob)
{
    ASSERT_TRUE(image.isValid());
    // One index serves both arrays, which therefore have to list the knobs in the same order.
    for (size_t index = 0; index < knobCaptions.size(); ++index)
    {
        SCOPED_TRACE(knobCaptions[index].name);
        const auto ink = whiteInkColumns(knobCaptions[index].band);
        ASSERT_LT(ink.getStart(), ink.getEnd()) << "no white caption";
        // The ink covers start up to and including end, so its middle is half of start + end + 1.
        // Ink in columns 1000 to 1179 gives 1090, twice the punch centre of 545. The tolerance of
        // 3 image pixels is 1.5 editor units.
        EXPECT_NEAR(2.0f * discs[index].centre.x, (float)(ink.getStart() + ink.getEnd() + 1) / 2.0f,
                    3.0f);
    }
}

TEST_F(SkinImage, GainFieldCaptionsAreWhiteAndBeginAt660)
{
    ASSERT_TRUE(image.isValid());
    for (const auto& caption : fieldCaptions)
    {
        SCOPED_TRACE(caption.name);
        const auto ink = whiteInkColumns(caption.band);
        ASSERT_LT(ink.getStart(), ink.getEnd()) << "no white caption";
        // Editor x 660 is image column 1320, which is also where the band begins. Allowing 1321
        // leaves one column for a blended first edge that is not pure white.
        EXPECT_LE(ink.getStart(), 1321);
    }
}
} // namespace
