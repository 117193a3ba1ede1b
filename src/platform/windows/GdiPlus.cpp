// Shapes and PNG files through GDI+.
#include "platform/graphics/GraphicsBackend.h"
#include "platform/windows/Win32.h"

#include <objidl.h>
#include <shlwapi.h>

#include <gdiplus.h>

namespace kestu::platform {
namespace {

/// GDI+ is never shut down: that could only be done while the module unloads, where it may deadlock. It gets no
/// thread, and stays loaded so that it holds nothing of ours.
bool StartGdiPlus()
{
    // Runs once, on the first call, and a failure is remembered too: later calls do not try again.
    static const bool started = [] {
        HMODULE library = nullptr;
        GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN, L"gdiplus.dll", &library);
        const Gdiplus::GdiplusStartupInput input(nullptr, /*SuppressBackgroundThread=*/TRUE);
        Gdiplus::GdiplusStartupOutput output;
        ULONG_PTR token = 0;
        return Gdiplus::GdiplusStartup(&token, &input, &output) == Gdiplus::Ok;
    }();
    return started;
}

/// GDI+ refuses a whole path for one point that overflows its fixed-point numbers.
Gdiplus::PointF WithinGdiPlusRange(TPointF point, TPoint origin, int scale)
{
    // The limit applies after the move and the scaling, to surface pixels. With origin (1, 1) and
    // scale 4, the point (3.5, 2) becomes (10, 4), while a coordinate of a thousand million is
    // held at 2097152.
    constexpr double Limit = 1 << 21;
    return {static_cast<float>(std::clamp((point.X - origin.X) * scale, -Limit, Limit)),
            static_cast<float>(std::clamp((point.Y - origin.Y) * scale, -Limit, Limit))};
}

void AddGdiPlusPath(Gdiplus::GraphicsPath& target, const TPath& path, TPoint origin, int scale)
{
    std::vector<Gdiplus::PointF> points;
    for (const TPath::TFigure& figure : path.Figures()) {
        // A single point makes no line, so such a figure adds nothing.
        if (figure.Points.size() < 2)
            continue;
        points.clear();
        for (const TPointF& point : figure.Points)
            points.push_back(WithinGdiPlusRange(point, origin, scale));
        // Without this, AddLines would join the figure to the end of an open one before it.
        target.StartFigure();
        target.AddLines(points.data(), static_cast<int>(points.size()));
        if (figure.IsClosed)
            target.CloseFigure();
    }
}

void PaintPath(TBitmap& pixels, const TPath& path, const std::optional<TStroke>& stroke, TPoint origin, int scale)
{
    // The surface wraps the memory of the bitmap instead of copying it, so the drawing lands
    // directly in `pixels`, which must stay in place until this returns.
    Gdiplus::Bitmap surface(pixels.Width(), pixels.Height(), pixels.Width() * static_cast<int>(sizeof(TPixel)),
                            PixelFormat32bppPARGB, reinterpret_cast<BYTE*>(pixels.Pixels().data()));
    Gdiplus::Graphics graphics(&surface);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    // Puts whole coordinates on the edges of pixels instead of their centres. A shape from 0 to 2
    // then fills pixels 0 and 1 exactly, without a half-covered rim.
    graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);

    // With the winding rule, figures that overlap and run in the same direction stay filled where
    // they overlap.
    Gdiplus::GraphicsPath outline(Gdiplus::FillModeWinding);
    AddGdiPlusPath(outline, path, origin, scale);
    const Gdiplus::Color ink(Gdiplus::Color::White);
    if (!stroke) {
        const Gdiplus::SolidBrush brush(ink);
        graphics.FillPath(&brush, &outline);
        return;
    }
    // The points are already scaled, so the width must be too: 1.5 at scale 4 is drawn 6 wide. If
    // the stroke is not rounded, the pen keeps its mitred joins and flat ends.
    Gdiplus::Pen pen(ink, static_cast<float>(stroke->Width * scale));
    if (stroke->IsRounded) {
        pen.SetLineJoin(Gdiplus::LineJoinRound);
        pen.SetLineCap(Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapFlat);
    }
    graphics.DrawPath(&pen, &outline);
}

/// Wine's GDI+ leaves edges jagged. There a shape is drawn larger, and its pixels are averaged.
int Oversampling()
{
    // Draws a triangle whose long side runs from (2, 0) to (0, 2) and so cuts pixel (1, 0) in
    // half. An alpha strictly between 0 and 255 there proves smoothing, and scale 1 is enough;
    // otherwise it is 4. GDI+ must be started before the first call, because the answer is kept
    // for good.
    static const int scale = [] {
        TPath corner;
        corner.MoveTo(0, 0);
        corner.LineTo(2, 0);
        corner.LineTo(0, 2);
        TBitmap pixels(2, 2);
        PaintPath(pixels, corner, std::nullopt, {}, 1);
        const int halfCovered = ToRgba(pixels.Pixel(1, 0)).A;
        return halfCovered > 0 && halfCovered < 255 ? 1 : 4;
    }();
    return scale;
}

std::uint8_t MeanAlpha(const TBitmap& pixels, int left, int top, int side)
{
    int sum = 0;
    for (int y = top; y < top + side; ++y)
        for (const TPixel pixel : pixels.Row(y).subspan(static_cast<std::size_t>(left), static_cast<std::size_t>(side)))
            sum += ToRgba(pixel).A;
    // Adding half the divisor rounds to the nearest value. With side 4 and 8 of 16 pixels opaque,
    // the sum is 2040 and (2040 + 8) / 16 gives 128. With side 1 the alpha comes back unchanged.
    return static_cast<std::uint8_t>((sum + side * side / 2) / (side * side));
}

} // namespace

TMask RasterizePath(const TPath& path, const std::optional<TStroke>& stroke, const TRect& area)
{
    // This must come before Oversampling, which already draws with GDI+.
    if (!StartGdiPlus())
        return {};
    const int scale = Oversampling();
    TBitmap pixels(area.Width() * scale, area.Height() * scale);
    PaintPath(pixels, path, stroke, area.TopLeft(), scale);

    TMask mask{area, {}};
    mask.Coverage.reserve(static_cast<std::size_t>(area.Width()) * static_cast<std::size_t>(area.Height()));
    // Both sides of the bitmap are multiples of the scale, so no square reaches past the edge. An
    // area of 10 by 5 at scale 4 is drawn as 40 by 20 and gives 50 values, row by row.
    for (int top = 0; top < pixels.Height(); top += scale)
        for (int left = 0; left < pixels.Width(); left += scale)
            mask.Coverage.push_back(MeanAlpha(pixels, left, top, scale));
    return mask;
}

std::optional<TBitmap> DecodePngPixels(std::span<const std::uint8_t> file)
{
    // GDI+ may read from the stream for as long as the decoded image exists, so the stream is
    // declared first and released last.
    const TComPtr<IStream> stream(SHCreateMemStream(file.data(), static_cast<UINT>(file.size())));
    if (!stream || !StartGdiPlus())
        return std::nullopt;
    Gdiplus::Bitmap decoded(stream.Get());
    if (decoded.GetLastStatus() != Gdiplus::Ok)
        return std::nullopt;

    TBitmap bitmap(static_cast<int>(decoded.GetWidth()), static_cast<int>(decoded.GetHeight()));
    const Gdiplus::Rect all(0, 0, bitmap.Width(), bitmap.Height());
    // Describes the bitmap's own memory as the buffer, so that LockBits converts the image
    // straight into it whatever format the file has. The alpha is not premultiplied here, unlike
    // on the surface of PaintPath.
    Gdiplus::BitmapData rows{};
    rows.Width = decoded.GetWidth();
    rows.Height = decoded.GetHeight();
    rows.Stride = bitmap.Width() * static_cast<int>(sizeof(TPixel));
    rows.PixelFormat = PixelFormat32bppARGB;
    rows.Scan0 = bitmap.Pixels().data();
    if (decoded.LockBits(&all, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf, PixelFormat32bppARGB,
                         &rows) != Gdiplus::Ok)
        return std::nullopt;
    // The lock was for reading, so nothing is written back, and the pixels are already in the
    // bitmap.
    decoded.UnlockBits(&rows);
    return bitmap;
}

} // namespace kestu::platform
