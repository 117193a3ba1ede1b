#pragma once

#include <cairo.h>

#include <initializer_list>
#include <string>

/// Draws the images of the Graphite skin.
namespace kestu::graphite {

struct TInk {
    unsigned Rgb;
    double Alpha = 1;
};

constexpr TInk Amber{0xF0A840}, DeepAmber{0x8F621F}, Bright{0xE3E5E8}, Dim{0x8B9099};
constexpr TInk Face{0x26282C}, Card{0x2F3237}, Well{0x16171A}, Key{0x41454D}, Edge{0x0F1012};

struct TBox {
    double Left, Top, Width, Height;

    TBox Inset(double by) const { return {Left + by, Top + by, Width - 2 * by, Height - 2 * by}; }
};

struct TSpot {
    double X, Y;
};

/// A transparent image to draw on. Lines have round ends, and angles run clockwise from the top, in degrees.
class TPicture {
public:
    TPicture(int width, int height);
    TPicture(const TPicture&) = delete;
    TPicture& operator=(const TPicture&) = delete;
    ~TPicture();

    const TBox Whole;

    /// Shaded from one ink at the top to another at the bottom.
    void Fill(TBox box, double radius, TInk top, TInk bottom);
    void Fill(TBox box, double radius, TInk ink) { Fill(box, radius, ink, ink); }
    /// Drawn just inside the box.
    void Frame(TBox box, double radius, TInk ink, double width = 1);
    void Line(std::initializer_list<TSpot> spots, TInk ink, double width = 1);
    void Arc(TSpot centre, double radius, double from, double to, TInk ink, double width);
    void CentredText(TSpot baseline, const char* text, double size, TInk ink);

    void Save(const std::string& fileName) const;

private:
    void TraceBox(TBox box, double radius);
    void Stroke(TInk ink, double width);

    cairo_surface_t* fSurface;
    cairo_t* fContext;
};

} // namespace kestu::graphite
