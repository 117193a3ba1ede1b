// Characters are drawn from an HFONT by GDI itself: unlike GDI+ it fits their widths to the pixel grid too.
#include "platform/graphics/GraphicsBackend.h"
#include "platform/system/Text.h"
#include "platform/windows/Gdi.h"

namespace kestu::platform {
namespace {

// GDI calls back for each font that matches the face name. The first call sets the flag through
// the LPARAM, and its 0 ends the search. An empty name would match any family, so the caller must
// rule that out first.
bool IsFaceInstalled(HDC context, LOGFONTW face)
{
    const auto stop = [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) WINAPI {
        *reinterpret_cast<bool*>(found) = true;
        return 0;
    };
    bool found = false;
    EnumFontFamiliesExW(context, &face, stop, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

HFONT MakeGdiFont(HDC context, const TFont& font)
{
    LOGFONTW face{};
    // A negative height asks for the size of the characters without internal leading; a positive
    // one would mean the whole cell.
    face.lfHeight = -font.PixelHeight();
    face.lfWeight = font.Bold ? FW_BOLD : FW_NORMAL;
    face.lfItalic = font.Italic;
    face.lfCharSet = DEFAULT_CHARSET;
    // Grey smoothing rather than ClearType, since InkOf reads the coverage from a single colour
    // channel.
    face.lfQuality = ANTIALIASED_QUALITY;
    face.lfPitchAndFamily = FF_SWISS;
    // At most LF_FACESIZE - 1 units are copied, so the last one stays zero from the initialization
    // and closes the name.
    Widen(font.Name).copy(face.lfFaceName, LF_FACESIZE - 1);
    if (font.Name.empty() || !IsFaceInstalled(context, face))
        lstrcpyW(face.lfFaceName, L"Tahoma");
    return CreateFontIndirectW(&face);
}

// Keeps one memory context with the font selected for as long as it lives. Metrics, text extents
// and drawing all depend on that selection; Draw changes only the context's bitmap and puts the
// old one back.
class TGdiTypeface final : public ITypeface {
public:
    explicit TGdiTypeface(const TFont& font)
    {
        fFont.reset(MakeGdiFont(fContext.get(), font));
        SelectObject(fContext.get(), fFont.get());
        // Makes the y passed to TextOutW the baseline, which Draw relies on to place the pen.
        SetTextAlign(fContext.get(), TA_BASELINE);
        SetTextColor(fContext.get(), RGB(255, 255, 255));
        SetBkMode(fContext.get(), TRANSPARENT);
        GetTextMetricsW(fContext.get(), &fMetrics);
    }

    TFontMetrics Metrics() override { return {fMetrics.tmAscent, fMetrics.tmDescent, 0}; }

    TGlyph RenderGlyph(char32_t character) override
    {
        // A character beyond U+FFFF becomes two UTF-16 units, so the length is taken from the
        // string and not assumed to be 1.
        const std::wstring text = Widen(EncodeUtf8({&character, 1}));
        SIZE extent{};
        GetTextExtentPoint32W(fContext.get(), text.data(), static_cast<int>(text.size()), &extent);
        // Slanted letters and accents reach beyond their cell.
        const int margin = fMetrics.tmHeight / 2;
        // With ascent 12, descent 3 and an advance of 8, the cell runs from (0, -12) to (8, 3).
        // The height of 15 gives a margin of 7, so the area runs from (-7, -19) to (15, 10), and
        // Draw puts the pen at (7, 19) in the picture.
        const TRect area = TRect{0, -fMetrics.tmAscent, extent.cx, fMetrics.tmDescent}.Inflated(margin, margin);
        return {InkOf(Draw(text, area), area.TopLeft()), extent.cx};
    }

private:
    /// White on black, with the pen at the area's (0, 0).
    TBitmap Draw(const std::wstring& text, const TRect& area)
    {
        const BITMAPINFO layout = BitmapInfoFor(area.Width(), area.Height());
        void* pixels = nullptr;
        const TGdiOwned<HBITMAP> surface(
            CreateDIBSection(fContext.get(), &layout, DIB_RGB_COLORS, &pixels, nullptr, 0));
        // Without a surface the glyph has an empty mask but keeps its advance, so the text after
        // it stays in place.
        if (!surface)
            return {};
        const HGDIOBJ before = SelectObject(fContext.get(), surface.get());
        TextOutW(fContext.get(), -area.Left, -area.Top, text.data(), static_cast<int>(text.size()));
        // GDI may hold drawing calls back in a batch; they must be finished before the pixels are
        // read straight from memory.
        GdiFlush();
        // The surface has to leave the context before it is deleted at the end of this method, as
        // GDI does not delete a selected bitmap.
        SelectObject(fContext.get(), before);

        TBitmap picture(area.Width(), area.Height());
        std::copy_n(static_cast<const TPixel*>(pixels), picture.Pixels().size(), picture.Pixels().begin());
        return picture;
    }

    static TMask InkOf(const TBitmap& picture, TPoint origin)
    {
        // The first pass finds the smallest rectangle around all inked pixels, and the second
        // copies just that part. A space has no ink and gives an empty mask.
        TRect ink;
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x)
                if (ToRgba(picture.Pixel(x, y)).G != 0)
                    ink = ink.Union(TRect::FromSize(x, y, 1, 1));

        // Changes from picture coordinates to ones relative to the pen: with the origin at (-7,
        // -19), ink that starts at (8, 10) starts at (1, -9) in the mask.
        TMask mask{ink.Moved(origin), {}};
        for (int y = ink.Top; y < ink.Bottom; ++y)
            for (int x = ink.Left; x < ink.Right; ++x)
                mask.Coverage.push_back(ToRgba(picture.Pixel(x, y)).G);
        return mask;
    }

    TGdiOwned<HFONT> fFont; // Outlives the context that it is selected into.
    TGdiOwned<HDC> fContext{CreateCompatibleDC(nullptr)};
    TEXTMETRICW fMetrics{};
};

class TGdiFontLibrary final : public IFontLibrary {
public:
    // Each call makes a typeface with its own context and font, so typefaces share no state and do
    // not depend on the library object.
    std::unique_ptr<ITypeface> OpenTypeface(const TFont& font) override { return std::make_unique<TGdiTypeface>(font); }
};

} // namespace

std::unique_ptr<IFontLibrary> OpenFontLibrary()
{
    return std::make_unique<TGdiFontLibrary>();
}

} // namespace kestu::platform
