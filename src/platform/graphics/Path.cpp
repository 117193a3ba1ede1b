#include "platform/graphics/Path.h"

#include <cmath>

namespace kestu::platform {

void TPath::MoveTo(double x, double y)
{
    fFigures.push_back({{{x, y}}, false});
}

void TPath::LineTo(double x, double y)
{
    if (fFigures.empty() || fFigures.back().IsClosed)
        MoveTo(x, y);
    else
        fFigures.back().Points.push_back({x, y});
}

void TPath::Arc(double centerX, double centerY, double radiusX, double radiusY, double startAngle, double sweep)
{
    // A chord over the angle a strays r * a * a / 8 from the arc; this keeps that near a fiftieth of a pixel.
    constexpr double PiecesPerRadian = 2.5;
    const double radius = std::max(std::abs(radiusX), std::abs(radiusY));
    const int pieces = static_cast<int>(std::ceil(std::abs(sweep) * std::sqrt(radius) * PiecesPerRadian));
    for (int i = 0; i <= pieces; ++i) {
        const double angle = startAngle + sweep * i / std::max(pieces, 1);
        LineTo(centerX + radiusX * std::cos(angle), centerY + radiusY * std::sin(angle));
    }
}

void TPath::Close()
{
    if (!fFigures.empty())
        fFigures.back().IsClosed = true;
}

} // namespace kestu::platform
