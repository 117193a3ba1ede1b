/*
 * Draws paths into eight-bit coverage masks and decodes PNG files into bitmaps, both through
 * Cairo's image surfaces. RasterizePath puts a path on a TCairoMaskCanvas, strokes or fills it and
 * copies the coverage out. DecodePngPixels has Cairo pull the file through ReadPngBytes, paints
 * the result straight into the bitmap's own pixels and then undoes the premultiplied alpha.
 * Cairo's objects keep their first error, so one status test at the end covers the drawing before
 * it.
 */
#include "platform/linux/Cairo.h"

#include "platform/system/Environment.h"

#include <dlfcn.h>

#include <cstring>

namespace kestu::platform {
namespace {

// The closure is the span of bytes still to be read, cut down with each call. Cairo needs the full
// length each time, so too short a rest is an error and not a partial read.
cairo_status_t ReadPngBytes(void* closure, unsigned char* data, unsigned int length)
{
    auto& rest = *static_cast<std::span<const std::uint8_t>*>(closure);
    if (length > rest.size())
        return CAIRO_STATUS_READ_ERROR;
    std::copy_n(rest.begin(), length, data);
    rest = rest.subspan(length);
    return CAIRO_STATUS_SUCCESS;
}

TPixel WithoutPremultipliedAlpha(TPixel pixel)
{
    const TRgba color = ToRgba(pixel);
    if (color.A == 0 || color.A == 255)
        return pixel;
    // Half of alpha is added so that the division rounds to nearest: channel 64 at alpha 128 gives
    // (16320 + 64) / 128 = 128.
    const auto restored = [&](int channel) {
        return static_cast<std::uint8_t>((channel * 255 + color.A / 2) / color.A);
    };
    return ToPixel({restored(color.R), restored(color.G), restored(color.B), color.A});
}

/// Cairo holds positions as 24.8 fixed point and wraps those that are larger.
TPointF WithinCairoRange(TPointF point)
{
    // A quarter of what 24.8 can hold, which leaves room for the canvas's shift and the stroke's
    // width. An X of 3,000,000 becomes 2,097,152.
    constexpr double Limit = 1 << 21;
    return {std::clamp(point.X, -Limit, Limit), std::clamp(point.Y, -Limit, Limit)};
}

void AddCairoPath(cairo_t* context, const TPath& path)
{
    for (const TPath::TFigure& figure : path.Figures()) {
        // Without a current point, the first cairo_line_to only moves there. Otherwise a line
        // would join this figure to the one before.
        cairo_new_sub_path(context);
        for (const TPointF& point : figure.Points) {
            const TPointF safe = WithinCairoRange(point);
            cairo_line_to(context, safe.X, safe.Y);
        }
        if (figure.IsClosed)
            cairo_close_path(context);
    }
}

} // namespace

void KeepCairoLoaded()
{
    // RTLD_NOLOAD takes the library only if the process has it already, and RTLD_NODELETE pins
    // that copy. Being static, this runs once.
    [[maybe_unused]] static const void* const library =
        dlopen("libcairo.so.2", RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

void KeepLibrariesResident()
{
    // Pixman, under Cairo, takes memory for its tables as it is loaded, before anything is drawn, and never frees it.
    KeepCairoLoaded();
}

TCairoMaskCanvas::TCairoMaskCanvas(const TRect& area)
    : fArea(area), fSurface(cairo_image_surface_create(CAIRO_FORMAT_A8, area.Width(), area.Height())),
      fContext(cairo_create(fSurface.get()))
{
    // With an area whose corner is (10, 20), a point at (12, 25) lands on pixel (2, 5).
    cairo_translate(Context(), -area.Left, -area.Top);
}

TMask TCairoMaskCanvas::Mask() const
{
    cairo_surface_flush(fSurface.get());
    if (fArea.IsEmpty() || cairo_status(Context()) != CAIRO_STATUS_SUCCESS)
        return {};
    const auto width = static_cast<std::size_t>(fArea.Width());
    const auto height = static_cast<std::size_t>(fArea.Height());
    const auto stride = static_cast<std::size_t>(cairo_image_surface_get_stride(fSurface.get()));
    const unsigned char* rows = cairo_image_surface_get_data(fSurface.get());
    TMask mask{fArea, std::vector<std::uint8_t>(width * height)};
    // Cairo pads its rows, the mask does not: a width of 5 has a stride of 8, so each row is
    // copied by itself.
    for (std::size_t y = 0; y < height; ++y)
        std::memcpy(&mask.Coverage[y * width], rows + y * stride, width);
    return mask;
}

TMask RasterizePath(const TPath& path, const std::optional<TStroke>& stroke, const TRect& area)
{
    KeepCairoLoaded();
    const TCairoMaskCanvas canvas(area);
    cairo_t* context = canvas.Context();
    AddCairoPath(context, path);
    if (stroke) {
        cairo_set_line_width(context, stroke->Width);
        cairo_set_line_cap(context, stroke->IsRounded ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
        cairo_set_line_join(context, stroke->IsRounded ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
        cairo_stroke(context);
    } else {
        cairo_fill(context);
    }
    return canvas.Mask();
}

std::optional<TBitmap> DecodePngPixels(std::span<const std::uint8_t> file)
{
    KeepCairoLoaded();
    // The callback moves the start of this function's own copy of the span; the caller's stays as
    // it was.
    const TCairoSurface decoded(cairo_image_surface_create_from_png_stream(ReadPngBytes, &file));
    if (cairo_surface_status(decoded.get()) != CAIRO_STATUS_SUCCESS)
        return std::nullopt;

    // The decoded pixel format depends on the file and on Cairo's version; painting converts any of them.
    TBitmap bitmap(cairo_image_surface_get_width(decoded.get()), cairo_image_surface_get_height(decoded.get()));
    const TCairoSurface target(cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(bitmap.Pixels().data()), CAIRO_FORMAT_ARGB32, bitmap.Width(), bitmap.Height(),
        bitmap.Width() * static_cast<int>(sizeof(TPixel))));
    const TCairoContext context(cairo_create(target.get()));
    cairo_set_source_surface(context.get(), decoded.get(), 0, 0);
    cairo_paint(context.get());
    if (cairo_status(context.get()) != CAIRO_STATUS_SUCCESS)
        return std::nullopt;
    // Cairo must let go of the pixels before they are changed behind its back.
    cairo_surface_finish(target.get());
    for (TPixel& pixel : bitmap.Pixels())
        pixel = WithoutPremultipliedAlpha(pixel);
    return bitmap;
}

} // namespace kestu::platform
