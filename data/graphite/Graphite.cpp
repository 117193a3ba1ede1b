// Writes every image of the Graphite skin into a folder. scripts/skin runs it.

#include "Picture.h"

#include <cmath>
#include <functional>
#include <iostream>
#include <numbers>

namespace kestu::graphite {
namespace {

// Both inks are translucent, so they tint what is already painted: Sheen lays 6 percent white over
// it, Shadow 28 percent black. They must be drawn after the surface they are to tint, or under one
// that leaves part of them showing.
constexpr TInk Sheen{0xFFFFFF, 0.06}, Shadow{0x000000, 0.28};
// An odd count gives the strip an exact middle: frame 64 of 0 to 128 stands at 0.5, with the
// pointer straight up. The widths in `Images` use the same constant, so strip and loop stay in
// step.
constexpr int KnobFrames = 129;

// Panels.

void DrawWell(TPicture& picture, TBox box)
{
    // The light copy lies one pixel lower, and the opaque fill then hides all of it but a thin lip
    // at the bottom. The edge comes last, as the fill would cover it.
    picture.Fill({box.Left, box.Top + 1, box.Width, box.Height}, 5, Sheen);
    picture.Fill(box, 5, Well);
    picture.Frame(box, 5, Edge);
}

void DrawCard(TPicture& picture, TBox box)
{
    // The same offset as in DrawWell, but dark, so that the card seems raised where the well seems
    // sunk.
    picture.Fill({box.Left, box.Top + 1, box.Width, box.Height}, 5, Shadow);
    picture.Fill(box, 5, Card);
    picture.Frame(box, 5, {0xFFFFFF, 0.04});
}

void DrawWordmark(TPicture& picture, double left, double top)
{
    // Letters are drawn about 7 wide and 8 high and start 13 apart, so the fifth begins at left +
    // 52.
    constexpr double Step = 13, Pen = 1.6;
    // Joins each spot to the next, so a stroke needs at least one spot. The pen never lifts, and a
    // letter with branches goes back over its own lines. Each piece is stroked by itself, which
    // would show as darker overlaps if the ink were translucent.
    const auto letter = [&](int place, TInk ink, std::initializer_list<TSpot> stroke) {
        const TSpot* from = stroke.begin();
        for (const TSpot* to = from + 1; to != stroke.end(); from = to++)
            picture.Line({{left + place * Step + from->X, top + from->Y}, {left + place * Step + to->X, top + to->Y}},
                         ink, Pen);
    };
    letter(0, Amber, {{0, 0}, {0, 8}, {0, 4}, {2, 4}, {7, 0}, {2, 4}, {7, 8}});
    letter(1, Bright, {{7, 0}, {0, 0}, {0, 4}, {5, 4}, {0, 4}, {0, 8}, {7, 8}});
    letter(2, Bright, {{7, 0}, {1, 0}, {0, 1}, {0, 3}, {1, 4}, {6, 4}, {7, 5}, {7, 7}, {6, 8}, {0, 8}});
    // The bar runs from -1 to 7, which puts its middle at 3, where the stem stands.
    letter(3, Bright, {{-1, 0}, {7, 0}, {3, 0}, {3, 8}});
    letter(4, Bright, {{0, 0}, {0, 6.5}, {1.5, 8}, {5.5, 8}, {7, 6.5}, {7, 0}});
}

void DrawMainPanel(TPicture& picture)
{
    // A picture starts out transparent, so the opaque ground goes first and covers every pixel;
    // the rest is painted over it.
    picture.Fill(picture.Whole, 0, Face);
    DrawWordmark(picture, 418.5, 6.5);
    DrawWell(picture, {9, 33, 329, 214});
    DrawCard(picture, {9, 254, 329, 86});
    // The grooves split the card into three columns. They run from 262 to 332, which keeps them 8
    // pixels clear of its top at 254 and its bottom at 340.
    for (const double left : {109, 241})
        picture.Fill({left, 262, 1, 70}, 0, Shadow);
    DrawWell(picture, {9, 347, 329, 22});

    DrawWell(picture, {354, 21, 187, 105});
    DrawCard(picture, {354, 133, 187, 207});
    for (const double top : {202, 269})
        picture.Fill({362, top, 171, 1}, 0, Shadow);
}

void DrawBrowserPanel(TPicture& picture)
{
    picture.Fill(picture.Whole, 0, Face);
    DrawWell(picture, {4, 8, 214, 335});
}

void DrawSidePanel(TPicture& picture)
{
    picture.Fill(picture.Whole, 0, {0x1E2023});
    // Column 17 is the last one of the 18 pixels that `Images` gives this panel; a change of width
    // there must be followed here.
    picture.Fill({17, 0, 1, picture.Whole.Height}, 0, Shadow);
}

// Pads and buttons.

auto PadFace(TInk top, TInk bottom, TInk rim, double rimWidth)
{
    // Captures by value, because the drawing runs from `Images` long after the parameters of this
    // call are gone. The other functions that return a drawing do the same.
    return [=](TPicture& picture) {
        picture.Fill(picture.Whole, 4, top, bottom);
        picture.Frame(picture.Whole, 4, rim, rimWidth);
    };
}

auto ButtonFace(TInk fill, TInk rim)
{
    return [=](TPicture& picture) {
        picture.Fill(picture.Whole, 3, fill);
        // A second pass over the fill: 6 percent white at the top, fading to nothing at the
        // bottom. Any fill ink thus gets a lighter upper edge without a second colour of its own.
        picture.Fill(picture.Whole, 3, Sheen, {0xFFFFFF, 0});
        picture.Frame(picture.Whole, 3, rim);
    };
}

auto Lamp(TInk light, TInk rim)
{
    return [=](TPicture& picture) {
        // A radius of 4.5 is half the side of the 9 pixel lamps, which makes the box a circle.
        // Another size needs another radius.
        picture.Fill(picture.Whole, 4.5, light);
        picture.Frame(picture.Whole, 4.5, rim);
    };
}

auto Headphones(TInk ink)
{
    return [=](TPicture& picture) {
        // Makes the drawing of a plain button and runs it at once, as the ground for the symbol.
        ButtonFace(Key, Sheen)(picture);
        // The band reaches 10 degrees past the horizontal on both sides, so its ends, near y =
        // 9.8, disappear in the ear cups that start at y = 9.
        picture.Arc({9, 9}, 4.5, -100, 100, ink, 1.2);
        for (const double left : {4, 11})
            picture.Fill({left, 9, 3, 5}, 1.2, ink);
    };
}

auto Chevron(double direction, TInk ink)
{
    return [=](TPicture& picture) {
        // The tab is 12 wide in an image of 14, so the two columns at the right stay transparent,
        // and the chevron is centred on 6.
        picture.Fill({0, 0, 12, 30}, 3, Key);
        picture.Line({{6 - 1.5 * direction, 11}, {6 + 1.5 * direction, 15}, {6 - 1.5 * direction, 19}}, ink, 1.5);
    };
}

// Knobs.

/// The lit arc starts at `origin`: 0 for an amount, 0.5 for a setting that goes both ways.
auto KnobStrip(double origin)
{
    return [=](TPicture& picture) {
        // Maps 0 to 1 onto -140 to 140 degrees, with 0.5 at the top and a gap of 80 degrees at the
        // bottom.
        const auto angleOf = [](double position) { return -140 + 280 * position; };
        // Every measure follows from the height, as each frame is a square. At 35 pixels the
        // ring's outer edge lies about 15.5 from the centre, less than half a frame, so no frame
        // paints into its neighbour.
        const double side = picture.Whole.Height, ring = side * 0.41, cap = side * 0.3, pen = side * 0.065;
        for (int frame = 0; frame < KnobFrames; ++frame) {
            const TSpot centre{(frame + 0.5) * side, side / 2 + 1};
            // Dividing by 128 rather than 129 lets the last frame reach exactly 1. Frame 32 stands
            // at 0.25, which is -70 degrees. Arc takes degrees, while the sine and cosine below
            // need radians.
            const double angle = angleOf(frame / (KnobFrames - 1.0)), turn = angle * std::numbers::pi / 180;
            const auto onPointer = [&](double reach) {
                // Zero degrees points up and Y grows downwards, hence the sine for X and the
                // subtracted cosine for Y.
                return TSpot{centre.X + reach * std::sin(turn), centre.Y - reach * std::cos(turn)};
            };
            picture.Arc(centre, ring, angleOf(0), angleOf(1), Well, pen);
            // Painted over the dark track. With an origin of 0.5 the angle lies left of the start
            // in frames below 64; Arc puts its ends in order, so frame 32 is lit from -70 to 0.
            picture.Arc(centre, ring, angleOf(origin), angle, Amber, pen);

            const TBox body{centre.X - cap, centre.Y - cap, 2 * cap, 2 * cap};
            // A radius of half the box turns it into a disc; the shadow shows only as a crescent
            // below the body.
            picture.Fill({body.Left, body.Top + 1, body.Width, body.Height}, cap, Shadow);
            picture.Fill(body, cap, {0x565B65}, {0x3C4047});
            picture.Frame(body, cap, Sheen);
            picture.Line({onPointer(cap * 0.3), onPointer(cap * 0.85)}, Bright, pen * 0.8);
        }
    };
}

// The notices of the display area, and the browser's icons.

void DrawSwap(TPicture& picture)
{
    picture.Fill(picture.Whole, 0, Well);
    // One line draws shaft and head: it returns to the tip at {97, 25} between the two barbs. The
    // second arrow does the same the other way round.
    picture.Line({{70, 25}, {97, 25}, {92, 20}, {97, 25}, {92, 30}}, Amber, 2);
    picture.Line({{97, 37}, {70, 37}, {75, 32}, {70, 37}, {75, 42}}, Dim, 2);
    picture.CentredText({83.5, 62}, "Swap", 12, Bright);
}

void DrawCopy(TPicture& picture)
{
    picture.Fill(picture.Whole, 0, Well);
    picture.Frame({68, 18, 24, 18}, 3, Dim, 2);
    // Blots out the part of the rear sheet that lies behind the front one, with 2 pixels to spare
    // on each side, so the two outlines never cross.
    picture.Fill({73, 23, 28, 22}, 4, Well);
    picture.Frame({75, 25, 24, 18}, 3, Amber, 2);
    picture.CentredText({83.5, 62}, "Copy", 12, Bright);
}

auto Folder(TInk back, TInk front, double frontTop)
{
    return [=](TPicture& picture) {
        picture.Fill({1, 3, 5, 4}, 1, back);
        picture.Fill({1, 4, 11, 7}, 1, back);
        // The front always ends at y = 12, so a lower top makes it shorter: 5 leaves one row of
        // the back in view above it, 7 leaves three.
        picture.Fill({1, frontTop, 11, 12 - frontTop}, 1, front);
    };
}

void DrawWaveIcon(TPicture& picture)
{
    double left = 2;
    for (const double height : {3, 9, 5, 7, 3}) {
        // Odd heights put the ends of the bars on whole pixels around 7.5: a height of 9 runs from
        // 3 to 12.
        picture.Fill({left, 7.5 - height / 2, 1, height}, 0, {0xB4B9C2});
        left += 2;
    }
}

void DrawKitIcon(TPicture& picture)
{
    for (const double left : {2, 7})
        for (const double top : {3, 8})
            picture.Fill({left, top, 4, 4}, 1, Amber);
}

// `Draw` gets a transparent picture of exactly this size. It is a std::function because the table
// mixes plain functions with closures that carry their inks.
struct TImage {
    const char* Name;
    int Width, Height;
    std::function<void(TPicture&)> Draw;
};

// Names become file names, so they must be unique: a later image would overwrite an earlier one of
// the same name.
const TImage Images[] = {
    {"MainPanel", 558, 376, DrawMainPanel},
    {"BrowserPanel", 226, 376, DrawBrowserPanel},
    {"SidePanel", 18, 376, DrawSidePanel},

    {"Pad", 75, 45, PadFace({0x3E424A}, {0x33363D}, Sheen, 1)},
    {"PadSelected", 75, 45, PadFace({0x5B4D39}, {0x473C2D}, Amber, 2)},
    {"PadMultiSelected", 75, 45, PadFace({0x484540}, {0x3B3935}, {0xB9853A}, 1)},
    {"PadTriggered", 75, 45, PadFace({0xC9862A}, {0x9E6519}, {0xFFD08A}, 2)},

    {"Button", 40, 16, ButtonFace(Key, Sheen)},
    {"ButtonLight", 40, 16, ButtonFace(DeepAmber, Amber)},
    {"DrumKitButton", 120, 16, ButtonFace(Well, {0x3A3D44})},
    {"MiniPanelButton", 59, 21, ButtonFace(Key, Sheen)},
    {"LcdButton", 15, 15, ButtonFace({0x2C2F34}, Sheen)},
    {"LcdButtonHot", 15, 15, ButtonFace(Key, Sheen)},
    {"LcdButtonState", 15, 15, ButtonFace(DeepAmber, Amber)},
    {"LcdButtonStateHot", 15, 15, ButtonFace({0xA87425}, {0xFFD08A})},
    {"LcdButtonWide", 38, 15, ButtonFace({0x2C2F34}, Sheen)},
    {"LcdButtonWideHot", 38, 15, ButtonFace(Key, Sheen)},
    {"AmpButton", 9, 9, Lamp(Well, {0x5A5F68})},
    {"AmpButtonState", 9, 9, Lamp(Amber, DeepAmber)},
    {"HeadPhoneButton", 18, 18, Headphones(Dim)},
    {"HeadPhoneButtonOn", 18, 18, Headphones(Amber)},
    {"ShowBrowserOff", 14, 30, Chevron(+1, Bright)},
    {"ShowBrowserOn", 14, 30, Chevron(-1, Amber)},

    {"MainKnob", 35 * KnobFrames, 35, KnobStrip(0)},
    {"BiPolarKnob", 35 * KnobFrames, 35, KnobStrip(0.5)},
    {"PreviewVolumeKnob", 22 * KnobFrames, 22, KnobStrip(0)},

    {"Swap", 167, 78, DrawSwap},
    {"Copy", 167, 78, DrawCopy},
    {"FolderClosed", 12, 12, Folder({0x6B707A}, Dim, 5)},
    {"FolderOpened", 12, 12, Folder(DeepAmber, Amber, 7)},
    {"WaveIcon", 12, 12, DrawWaveIcon},
    {"CellIcon", 12, 12,
     [](TPicture& picture) {
         picture.Frame({2, 4, 9, 7}, 2, Amber);
     }},
    {"DrumKitIcon", 12, 12, DrawKitIcon},
};

} // namespace
} // namespace kestu::graphite

int main(int argc, char** argv)
{
    using namespace kestu::graphite;

    if (argc != 2) {
        std::cerr << "Usage: make_graphite FOLDER\n";
        return 2;
    }
    for (const TImage& image : Images) {
        // Each image gets a fresh picture, so no path or paint carries over from the one before.
        TPicture picture(image.Width, image.Height);
        image.Draw(picture);
        // Nothing here creates the folder; it must exist.
        picture.Save(std::string(argv[1]) + "/" + image.Name + ".png");
    }
}
