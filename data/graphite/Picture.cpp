/*
 * Turns boxes, spots and inks into cairo calls on one image surface, which Save writes out as a
 * PNG. Shapes are traced as a path on the shared context and then painted, and painting uses the
 * path up. Every drawing method therefore expects an empty path and leaves one behind. Angles come
 * in as degrees from the top and are converted just before they reach cairo.
 */
#include "Picture.h"

#include <algorithm>
#include <numbers>
#include <stdexcept>

namespace kestu::graphite {
namespace {

// A shift of 16 picks red, 8 green and 0 blue: 0xF0A840 shifted by 8 ends in 0xA8, which gives 168
// / 255, or about 0.66.
double Channel(TInk ink, int shift)
{
    return (ink.Rgb >> shift & 0xFF) / 255.0;
}

// Cairo counts from the right-hand axis, and clockwise on an image whose Y grows downwards, so
// only the quarter turn has to be taken off.
double Radians(double degreesFromTop)
{
    return (degreesFromTop - 90) * std::numbers::pi / 180;
}

void UseInk(cairo_t* context, TInk ink)
{
    cairo_set_source_rgba(context, Channel(ink, 16), Channel(ink, 8), Channel(ink, 0), ink.Alpha);
}

} // namespace

// The context is made from the surface, so `fSurface` must stay declared before `fContext`.
TPicture::TPicture(int width, int height)
    : Whole{0, 0, static_cast<double>(width), static_cast<double>(height)},
      fSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)), fContext(cairo_create(fSurface))
{
    cairo_set_line_cap(fContext, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(fContext, CAIRO_LINE_JOIN_ROUND);
}

TPicture::~TPicture()
{
    cairo_destroy(fContext);
    cairo_surface_destroy(fSurface);
}

// Four quarter arcs, clockwise from the top right corner; cairo adds the straight sides between
// them, and closing the path adds the top one. The radius must not exceed half the shorter side,
// or the centres change places. A radius of 0 gives sharp corners.
void TPicture::TraceBox(TBox box, double radius)
{
    const TBox centres = box.Inset(radius);
    const double right = centres.Left + centres.Width, bottom = centres.Top + centres.Height;
    double angle = 0;
    for (const TSpot corner :
         {TSpot{right, centres.Top}, {right, bottom}, {centres.Left, bottom}, {centres.Left, centres.Top}}) {
        cairo_arc(fContext, corner.X, corner.Y, radius, Radians(angle), Radians(angle + 90));
        angle += 90;
    }
    cairo_close_path(fContext);
}

void TPicture::Stroke(TInk ink, double width)
{
    UseInk(fContext, ink);
    cairo_set_line_width(fContext, width);
    cairo_stroke(fContext);
}

void TPicture::Fill(TBox box, double radius, TInk top, TInk bottom)
{
    // The shade is laid out in picture coordinates, so it has to span this very box.
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, box.Top, 0, box.Top + box.Height);
    for (const auto& [place, ink] : {std::pair{0.0, top}, {1.0, bottom}})
        cairo_pattern_add_color_stop_rgba(shade, place, Channel(ink, 16), Channel(ink, 8), Channel(ink, 0), ink.Alpha);
    cairo_set_source(fContext, shade);
    TraceBox(box, radius);
    cairo_fill(fContext);
    // Drops only our own reference; the context keeps one for as long as the shade is its source.
    cairo_pattern_destroy(shade);
}

void TPicture::Frame(TBox box, double radius, TInk ink, double width)
{
    // A stroke spreads to both sides of its path, so the path moves in by half the width. A rim of
    // width 2 and radius 4 is traced 1 pixel in with radius 3, and its outer edge matches a Fill
    // of radius 4.
    TraceBox(box.Inset(width / 2), std::max(radius - width / 2, 0.0));
    Stroke(ink, width);
}

void TPicture::Line(std::initializer_list<TSpot> spots, TInk ink, double width)
{
    // With an empty path the first call only sets the starting point.
    for (const TSpot spot : spots)
        cairo_line_to(fContext, spot.X, spot.Y);
    Stroke(ink, width);
}

void TPicture::Arc(TSpot centre, double radius, double from, double to, TInk ink, double width)
{
    // Cairo always runs clockwise from the first angle to the second, so ends in the wrong order
    // would draw the rest of the circle instead.
    cairo_arc(fContext, centre.X, centre.Y, radius, Radians(std::min(from, to)), Radians(std::max(from, to)));
    Stroke(ink, width);
}

void TPicture::CentredText(TSpot baseline, const char* text, double size, TInk ink)
{
    cairo_select_font_face(fContext, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(fContext, size);
    cairo_text_extents_t extents{};
    cairo_text_extents(fContext, text, &extents);
    cairo_move_to(fContext, baseline.X - extents.x_advance / 2, baseline.Y);
    UseInk(fContext, ink);
    cairo_show_text(fContext, text);
    // Showing text leaves a current point at its end, and the next Line would otherwise start from
    // there.
    cairo_new_path(fContext);
}

void TPicture::Save(const std::string& fileName) const
{
    if (cairo_surface_write_to_png(fSurface, fileName.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("Cannot write " + fileName);
}

} // namespace kestu::graphite
