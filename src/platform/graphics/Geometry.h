#pragma once

#include <algorithm>

namespace kestu::platform {

/// A pixel position; y grows downwards.
struct TPoint {
    int X = 0;
    int Y = 0;

    friend constexpr bool operator==(TPoint, TPoint) = default;
    friend constexpr TPoint operator+(TPoint a, TPoint b) { return {a.X + b.X, a.Y + b.Y}; }
    friend constexpr TPoint operator-(TPoint a, TPoint b) { return {a.X - b.X, a.Y - b.Y}; }
    friend constexpr TPoint operator-(TPoint a) { return {-a.X, -a.Y}; }
};

/// A position between pixels: the centre of the top left pixel is (0.5, 0.5).
struct TPointF {
    double X = 0;
    double Y = 0;
};

/// A rectangle of pixels. The column `Right` and the row `Bottom` lie outside it.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    static constexpr TRect FromSize(int left, int top, int width, int height)
    {
        return {left, top, left + width, top + height};
    }

    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    constexpr TPoint TopLeft() const { return {Left, Top}; }
    constexpr TPoint Center() const { return {Left + Width() / 2, Top + Height() / 2}; }
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    constexpr bool Contains(TPoint p) const { return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom; }
    constexpr bool Intersects(const TRect& other) const { return !Intersection(other).IsEmpty(); }

    constexpr TRect Moved(int dx, int dy) const { return {Left + dx, Top + dy, Right + dx, Bottom + dy}; }
    constexpr TRect Moved(TPoint by) const { return Moved(by.X, by.Y); }
    /// Grown on every side; negative amounts shrink it.
    constexpr TRect Inflated(int dx, int dy) const { return {Left - dx, Top - dy, Right + dx, Bottom + dy}; }

    /// The pixels that both cover; all zero when there are none.
    constexpr TRect Intersection(const TRect& other) const
    {
        const TRect common{std::max(Left, other.Left), std::max(Top, other.Top), std::min(Right, other.Right),
                           std::min(Bottom, other.Bottom)};
        return common.IsEmpty() ? TRect{} : common;
    }

    /// The smallest rectangle that covers both. An empty rectangle adds nothing.
    constexpr TRect Union(const TRect& other) const
    {
        if (IsEmpty() || other.IsEmpty())
            return IsEmpty() ? other : *this;
        return {std::min(Left, other.Left), std::min(Top, other.Top), std::max(Right, other.Right),
                std::max(Bottom, other.Bottom)};
    }

    friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

} // namespace kestu::platform
