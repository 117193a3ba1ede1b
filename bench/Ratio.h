#pragma once

#include <functional>
#include <string>

/// The rows of the table that a run prints. Each is declared as a constant beside its benchmarks.
namespace kestu::bench {

/// The counter by which a benchmark reports the page faults of its timed rounds, per round. A ratio shows the most
/// that each side's turns counted, so that a row that measures the allocator's fresh pages rather than the work shows
/// it.
inline constexpr char PageFaultsCounter[] = "page faults";

struct TTarget {
    enum { None, AtMost, AtLeast } Kind = None;
    double Limit = 0;
};

constexpr TTarget AtMost(double limit)
{
    return {TTarget::AtMost, limit};
}

constexpr TTarget AtLeast(double limit)
{
    return {TTarget::AtLeast, limit};
}

/// The cost of one benchmark divided by that of another, both named in full ("AddKeys/4000"). A cost is processor
/// time: per item where the benchmark counts its items, else per iteration. The two are timed in short turns, one
/// after the other (A B A B ...), so that both see the machine at nearly the same speed; the row shows the median
/// of the turns' ratios, and their quartiles.
struct TRatio {
    TRatio(std::string title, std::string numerator, std::string denominator, TTarget target = {});
};

/// A figure that is no ratio of two benchmarks, such as a size in memory. The title names the unit.
struct TFigure {
    TFigure(std::string title, std::function<double()> measure, TTarget target = {});
};

} // namespace kestu::bench
