#include "Ratio.h"

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <regex>
#include <span>
#include <string_view>
#include <vector>

namespace kestu::bench {
namespace {

/// The two sides of a ratio take this many turns each, or fewer once the ratio has taken its time. A turn is as
/// short as the command line lets it be.
constexpr int MostPairs = 15;
constexpr int FewestPairs = 5;
constexpr auto TimePerRatio = std::chrono::seconds(12);
constexpr std::string_view TurnOptions[] = {"--benchmark_min_time=0.05", "--benchmark_repetitions=1"};

struct TRow {
    std::string Title;
    TTarget Target;
    /// Empty for a figure.
    std::string Numerator, Denominator;
    std::function<double()> Measure;
};

std::vector<TRow>& Rows()
{
    static std::vector<TRow> rows;
    return rows;
}

/// What one turn measured.
struct TTurn {
    double Cost;
    /// Per round, or below 0 when the benchmark does not count them.
    double PageFaults;
};

/// Keeps the cost of what ran, the least of its repetitions where it ran several, and the most page faults of any.
class TCostReporter : public benchmark::BenchmarkReporter {
public:
    std::optional<double> Cost;
    double PageFaults = -1;

    bool ReportContext(const Context& /*context*/) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred)
                std::fprintf(stderr, "%s: %s\n", run.benchmark_name().c_str(), run.error_message.c_str());
            if (run.error_occurred || run.run_type != Run::RT_Iteration)
                continue;
            const auto rate = run.counters.find("items_per_second");
            const double cost = rate != run.counters.end()
                                    ? 1 / rate->second.value
                                    : run.cpu_accumulated_time / static_cast<double>(run.iterations);
            Cost = std::min(Cost.value_or(cost), cost);
            if (const auto faults = run.counters.find(PageFaultsCounter); faults != run.counters.end())
                PageFaults = std::max(PageFaults, faults->second.value);
        }
    }
};

/// The filter that matches this one benchmark name and no other.
std::string AnchoredFilter(std::string_view name)
{
    std::string filter = "^";
    for (const char c : name) {
        if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos)
            filter += '\\';
        filter += c;
    }
    return filter + "$";
}

std::optional<TTurn> TimeTurn(const std::string& benchmark)
{
    TCostReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter, AnchoredFilter(benchmark));
    if (!reporter.Cost)
        return std::nullopt;
    return TTurn{*reporter.Cost, reporter.PageFaults};
}

/// A share of the way through values in order, between the two nearest where it falls between them.
double Quantile(std::span<const double> sorted, double share)
{
    const double place = share * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<std::size_t>(place);
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] + (place - static_cast<double>(below)) * (sorted[above] - sorted[below]);
}

struct TSpread {
    double Median, Lower, Upper;
    /// The most page faults per round of any turn of each side, below 0 where the side does not count them.
    double NumeratorFaults, DenominatorFaults;
};

std::optional<TSpread> MeasureRatio(const TRow& row)
{
    std::vector<double> ratios;
    double numeratorFaults = -1, denominatorFaults = -1;
    const auto start = std::chrono::steady_clock::now();
    while (std::ssize(ratios) < MostPairs &&
           (std::ssize(ratios) < FewestPairs || std::chrono::steady_clock::now() - start < TimePerRatio)) {
        const std::optional<TTurn> numerator = TimeTurn(row.Numerator);
        const std::optional<TTurn> denominator = numerator ? TimeTurn(row.Denominator) : std::nullopt;
        if (!denominator)
            return std::nullopt;
        ratios.push_back(numerator->Cost / denominator->Cost);
        numeratorFaults = std::max(numeratorFaults, numerator->PageFaults);
        denominatorFaults = std::max(denominatorFaults, denominator->PageFaults);
    }
    std::sort(ratios.begin(), ratios.end());
    return TSpread{Quantile(ratios, 0.5), Quantile(ratios, 0.25), Quantile(ratios, 0.75), numeratorFaults,
                   denominatorFaults};
}

/// Measures in a child process of its own, so that what one row allocates, frees or leaves cached does not weigh on
/// the next: the allocator's state after a row that freed large blocks made other rows' figures differ by a third.
/// Measures here when no child can be made.
template <typename T>
std::optional<T> InOwnProcess(const std::function<std::optional<T>()>& measure)
{
    std::fflush(nullptr);
    std::array<int, 2> pipeEnds{};
    if (pipe(pipeEnds.data()) != 0)
        return measure();
    const pid_t child = fork();
    if (child < 0) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return measure();
    }
    if (child == 0) {
        close(pipeEnds[0]);
        const std::optional<T> result = measure();
        const bool has = result.has_value();
        bool written = write(pipeEnds[1], &has, sizeof has) == sizeof has;
        if (has)
            written = written && write(pipeEnds[1], &*result, sizeof(T)) == sizeof(T);
        std::fflush(nullptr);
        _exit(written ? 0 : 1);
    }
    close(pipeEnds[1]);
    bool has = false;
    T value{};
    const bool read = ::read(pipeEnds[0], &has, sizeof has) == sizeof has &&
                      (!has || ::read(pipeEnds[0], &value, sizeof value) == sizeof value);
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!read || !has || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return value;
}

/// Picks the rows whose title, or the name of one of whose benchmarks, holds a match. One that begins with "-" picks
/// the others, as Google Benchmark's filter does.
class TFilter {
public:
    explicit TFilter(std::string_view text)
        : fIsNegative(text.starts_with('-')), fPattern(std::string(text.substr(fIsNegative ? 1 : 0)))
    {}

    bool Picks(const TRow& row) const
    {
        if (fPattern.empty())
            return true;
        const std::regex pattern(fPattern);
        const bool matches =
            std::ranges::any_of(std::array{&row.Title, &row.Numerator, &row.Denominator}, [&](const std::string* text) {
                return !text->empty() && std::regex_search(*text, pattern);
            });
        return matches != fIsNegative;
    }

private:
    bool fIsNegative;
    std::string fPattern;
};

bool IsMet(const TTarget& target, double value)
{
    return target.Kind == TTarget::AtMost ? value <= target.Limit : value >= target.Limit;
}

/// Answers whether the row has a target.
bool PrintRow(const TRow& row, double value, const std::string& quartiles)
{
    const bool hasTarget = row.Target.Kind != TTarget::None;
    std::printf("%-78s %9.2f", row.Title.c_str(), value);
    if (hasTarget || !quartiles.empty())
        std::printf("  %-*s", hasTarget ? 13 : 0, quartiles.c_str());
    if (hasTarget)
        std::printf("   %s %-5g %s", row.Target.Kind == TTarget::AtMost ? "<=" : ">=", row.Target.Limit,
                    IsMet(row.Target, value) ? "met" : "MISSED");
    std::puts("");
    std::fflush(stdout);
    return hasTarget;
}

/// Under a row whose benchmarks count their page faults, the most per round that a turn of each side counted.
void PrintPageFaults(const TRow& row, const TSpread& spread)
{
    if (spread.NumeratorFaults < 0 && spread.DenominatorFaults < 0)
        return;
    const auto text = [](double faults) {
        std::array<char, 32> figure{};
        std::snprintf(figure.data(), figure.size(), "%.2f", faults);
        return faults < 0 ? std::string("not counted") : std::string(figure.data());
    };
    std::printf("    page faults per round, at most: %s in %s, %s in %s\n", text(spread.NumeratorFaults).c_str(),
                row.Numerator.c_str(), text(spread.DenominatorFaults).c_str(), row.Denominator.c_str());
    std::fflush(stdout);
}

std::string QuartilesText(const TSpread& spread)
{
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.2f..%.2f", spread.Lower, spread.Upper);
    return text.data();
}

} // namespace

TRatio::TRatio(std::string title, std::string numerator, std::string denominator, TTarget target)
{
    Rows().push_back({std::move(title), target, std::move(numerator), std::move(denominator), {}});
}

TFigure::TFigure(std::string title, std::function<double()> measure, TTarget target)
{
    Rows().push_back({std::move(title), target, {}, {}, std::move(measure)});
}

} // namespace kestu::bench

// Options go to Google Benchmark, after those of a turn, so that they may replace them. The filter picks rows. Exits
// with 1 when a row misses its target or cannot be measured.
int main(int argc, char** argv)
{
    using namespace kestu::bench;

    std::vector<std::string> options(std::begin(TurnOptions), std::end(TurnOptions));
    std::string filter;
    bool isListing = false;
    for (std::string_view argument : std::span(argv, argc).subspan(1)) {
        constexpr std::string_view FilterOption = "--benchmark_filter=";
        if (argument.starts_with(FilterOption))
            filter = argument.substr(FilterOption.size());
        else
            options.emplace_back(argument);
        isListing = isListing || argument.starts_with("--benchmark_list_tests");
    }
    std::vector<char*> arguments{argv[0]};
    for (std::string& option : options)
        arguments.push_back(option.data());
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 1;
    if (isListing) {
        benchmark::RunSpecifiedBenchmarks(filter);
        return 0;
    }

    const TFilter picker(filter);
    int targets = 0, met = 0;
    std::printf("%-78s %9s  %-13s   %s\n", "What", "Measured", "Quartiles", "Target");
    for (const TRow& row : Rows()) {
        if (!picker.Picks(row))
            continue;
        std::optional<double> value;
        std::string quartiles;
        std::optional<TSpread> spread;
        if (row.Measure) {
            value = InOwnProcess<double>([&]() -> std::optional<double> { return row.Measure(); });
        } else {
            spread = InOwnProcess<TSpread>([&] { return MeasureRatio(row); });
            if (spread) {
                value = spread->Median;
                quartiles = QuartilesText(*spread);
            }
        }
        if (!value) {
            // A row that could not be measured has not met its target.
            std::printf("%-78s %9s\n", row.Title.c_str(), "failed");
            targets += row.Target.Kind != TTarget::None ? 1 : 0;
            continue;
        }
        if (PrintRow(row, *value, quartiles)) {
            ++targets;
            met += IsMet(row.Target, *value) ? 1 : 0;
        }
        if (spread)
            PrintPageFaults(row, *spread);
    }
    std::printf("\n%d of %d targets met.\n", met, targets);
    // Scripts and CI read the outcome from the exit status.
    return met == targets ? 0 : 1;
}
