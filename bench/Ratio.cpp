#include "Ratio.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <vector>

namespace kestu::bench {
namespace {

using TCosts = std::map<std::string, double>;

struct TRow {
    std::string Title;
    TTarget Target;
    std::function<std::optional<double>(const TCosts&)> Value;
};

std::vector<TRow>& Rows()
{
    static std::vector<TRow> rows;
    return rows;
}

/// Keeps each benchmark's least cost: whatever else the machine does can only add to it.
class TCostReporter : public benchmark::ConsoleReporter {
public:
    TCosts Costs;

    TCostReporter() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred)
                ConsoleReporter::ReportRuns({run});
            if (run.error_occurred || run.run_type != Run::RT_Iteration)
                continue;
            const auto rate = run.counters.find("items_per_second");
            const double cost = rate != run.counters.end()
                                    ? 1 / rate->second.value
                                    : run.cpu_accumulated_time / static_cast<double>(run.iterations);
            const std::string& arguments = run.run_name.args;
            const std::string name = run.run_name.function_name + (arguments.empty() ? "" : "/" + arguments);
            const auto [entry, isFirst] = Costs.try_emplace(name, cost);
            entry->second = std::min(entry->second, cost);
            if (isFirst)
                ConsoleReporter::ReportRuns({run});
        }
    }
};

void PrintRow(const TRow& row, double value)
{
    std::printf("%-78s %9.2f", row.Title.c_str(), value);
    if (row.Target.Kind != TTarget::None) {
        const bool isCeiling = row.Target.Kind == TTarget::AtMost;
        const bool met = isCeiling ? value <= row.Target.Limit : value >= row.Target.Limit;
        std::printf("   %s %-5g %s", isCeiling ? "<=" : ">=", row.Target.Limit, met ? "met" : "MISSED");
    }
    std::puts("");
}

} // namespace

TRatio::TRatio(std::string title, std::string numerator, std::string denominator, TTarget target)
{
    Rows().push_back({std::move(title), target, [=](const TCosts& costs) -> std::optional<double> {
                          if (!costs.contains(numerator) || !costs.contains(denominator))
                              return std::nullopt;
                          return costs.at(numerator) / costs.at(denominator);
                      }});
}

TFigure::TFigure(std::string title, std::function<double()> measure, TTarget target)
{
    Rows().push_back({std::move(title), target, [=](const TCosts&) { return measure(); }});
}

} // namespace kestu::bench

int main(int argc, char** argv)
{
    using namespace kestu::bench;

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    TCostReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\n%-78s %9s   %s\n", "What", "Measured", "Target");
    for (const TRow& row : Rows())
        if (const auto value = row.Value(reporter.Costs))
            PrintRow(row, *value);
}
