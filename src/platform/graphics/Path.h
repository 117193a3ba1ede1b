#pragma once

#include "platform/graphics/Geometry.h"

#include <span>
#include <vector>

namespace kestu::platform {

/// An outline made of straight pieces. Curves are cut into pieces too short to see.
class TPath {
public:
    /// A run of joined points.
    struct TFigure {
        std::vector<TPointF> Points;
        bool IsClosed = false;
    };

    /// Starts a figure.
    void MoveTo(double x, double y);
    /// Extends the last figure, or starts one when none is open.
    void LineTo(double x, double y);
    /// Extends it along an ellipse. Angles are in radians, clockwise from three o'clock.
    void Arc(double centerX, double centerY, double radiusX, double radiusY, double startAngle, double sweep);
    /// Joins the last figure's end to its start.
    void Close();

    std::span<const TFigure> Figures() const { return fFigures; }

private:
    std::vector<TFigure> fFigures;
};

} // namespace kestu::platform
