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
Gdiplus::PointF WithinGdiPlusRange(TPointF point, TPoint origin)
{
    constexpr double Limit = 1 << 21;
    return {static_cast<float>(std::clamp(point.X - origin.X, -Limit, Limit)),
            static_cast<float>(std::clamp(point.Y - origin.Y, -Limit, Limit))};
}

void AddGdiPlusPath(Gdiplus::GraphicsPath& target, const TPath& path, TPoint origin)
{
    std::vector<Gdiplus::PointF> points;
    for (const TPath::TFigure& figure : path.Figures()) {
        if (figure.Points.size() < 2)
            continue;
        points.clear();
        for (const TPointF& point : figure.Points)
            points.push_back(WithinGdiPlusRange(point, origin));
        target.StartFigure();
        target.AddLines(points.data(), static_cast<int>(points.size()));
        if (figure.IsClosed)
            target.CloseFigure();
    }
}

void PaintPath(TBitmap& pixels, const TPath& path, const std::optional<TStroke>& stroke, TPoint origin)
{
    Gdiplus::Bitmap surface(pixels.Width(), pixels.Height(), pixels.Width() * static_cast<int>(sizeof(TPixel)),
                            PixelFormat32bppPARGB, reinterpret_cast<BYTE*>(pixels.Pixels().data()));
    Gdiplus::Graphics graphics(&surface);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);

    Gdiplus::GraphicsPath outline(Gdiplus::FillModeWinding);
    AddGdiPlusPath(outline, path, origin);
    const Gdiplus::Color ink(Gdiplus::Color::White);
    if (!stroke) {
        const Gdiplus::SolidBrush brush(ink);
        graphics.FillPath(&brush, &outline);
        return;
    }
    Gdiplus::Pen pen(ink, static_cast<float>(stroke->Width));
    if (stroke->IsRounded) {
        pen.SetLineJoin(Gdiplus::LineJoinRound);
        pen.SetLineCap(Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapFlat);
    }
    graphics.DrawPath(&pen, &outline);
}

} // namespace

TMask RasterizePath(const TPath& path, const std::optional<TStroke>& stroke, const TRect& area)
{
    if (!StartGdiPlus())
        return {};
    TBitmap pixels(area.Width(), area.Height());
    PaintPath(pixels, path, stroke, area.TopLeft());

    TMask mask{area, std::vector<std::uint8_t>(pixels.Pixels().size())};
    std::transform(pixels.Pixels().begin(), pixels.Pixels().end(), mask.Coverage.begin(),
                   [](TPixel pixel) { return ToRgba(pixel).A; });
    return mask;
}

std::optional<TBitmap> DecodePngPixels(std::span<const std::uint8_t> file)
{
    const TComPtr<IStream> stream(SHCreateMemStream(file.data(), static_cast<UINT>(file.size())));
    if (!stream || !StartGdiPlus())
        return std::nullopt;
    Gdiplus::Bitmap decoded(stream.Get());
    if (decoded.GetLastStatus() != Gdiplus::Ok)
        return std::nullopt;

    TBitmap bitmap(static_cast<int>(decoded.GetWidth()), static_cast<int>(decoded.GetHeight()));
    const Gdiplus::Rect all(0, 0, bitmap.Width(), bitmap.Height());
    Gdiplus::BitmapData rows{};
    rows.Width = decoded.GetWidth();
    rows.Height = decoded.GetHeight();
    rows.Stride = bitmap.Width() * static_cast<int>(sizeof(TPixel));
    rows.PixelFormat = PixelFormat32bppARGB;
    rows.Scan0 = bitmap.Pixels().data();
    if (decoded.LockBits(&all, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf, PixelFormat32bppARGB,
                         &rows) != Gdiplus::Ok)
        return std::nullopt;
    decoded.UnlockBits(&rows);
    return bitmap;
}

} // namespace kestu::platform
