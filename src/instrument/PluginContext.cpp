/*
 * Gathers a plain text report on the plugin's surroundings: host and versions, the windows around
 * the editor, the kit and its pads, and the system's locale. GetPluginContext calls one helper for
 * each section, in the order in which they are to be read, and puts a rule between sections.
 * Everything is appended to the caller's list, one line an entry, and what the list already held
 * is kept.
 */
#include "instrument/MasterEffect.h"

#include "instrument/HostAdaptation.h"
#include "platform/system/Environment.h"
#include "platform/system/Version.h"
#include "platform/window/WindowSystem.h"
#include "shared/KestuGlobals.h"
#include "shared/TextUtils.h"

namespace kestu::instrument {

using namespace platform;
using shared::IntToString;
using shared::QuoteString;

namespace {

using TReportLines = std::vector<std::string>;

constexpr int ReportedParentCount = 5;

/// By TLayerMode.
constexpr const char* ReportedLayerModes[] = {"Single",      "Round Robin", "Random",     "Velocity",
                                              "Layer Tight", "Layer Loose", "Velocity Ex"};

void ReportRule(TReportLines& info)
{
    constexpr std::size_t Length = 41;
    // Builds the string in place from a count and a character, which gives a line of 41 dashes.
    info.emplace_back(Length, '-');
}

void ReportHost(TReportLines& info)
{
    const shared::THostProperties& host = shared::GetGlobals().HostProperties;
    info.push_back("HostProductString: " + host.HostName.Get());
    info.push_back("HostVendorVersion: " + IntToString(host.HostVersion));
    info.push_back("Host: " + host.DetectedHostName.Get());
    info.push_back("Kestu Version: " + GetPluginVersionText());
    info.push_back(std::string(SystemName) + " Version: " + QuoteString(GetSystemVersionName()));
}

void ReportWindows(TReportLines& info, TWindowHandle window)
{
    // All the lines below are read from the window, so without one a single note replaces them.
    if (window == NoWindow) {
        info.emplace_back("No editor window information available.");
        return;
    }
    info.push_back("Detected host: " + QuoteString(HostTypeToString(DetectHostFromWindowClass(window))) +
                   " (Found via checking window class names.)");
    for (int level = 1; level <= ReportedParentCount; ++level) {
        const TWindowHandle parent = AncestorOf(window, level);
        info.push_back("Parent Window " + IntToString(level) + ":");
        info.push_back("Window Class Name: " + QuoteString(GetWindowClassName(parent)));
        info.push_back("Window Text: " + QuoteString(GetWindowCaption(parent)));
    }
}

void ReportPad(TReportLines& info, int number, const engine::TLayerManager& layers)
{
    // Count and slots come from one snapshot, so they match even if layers change during the
    // report.
    const auto snapshot = layers.Snapshot();
    // The mode is used directly as an index, so the names must follow the order of TLayerMode and
    // cover each mode that a pad can have.
    info.push_back("Pad " + IntToString(number) + ": " + ReportedLayerModes[layers.LayerMode()]);
    info.push_back("Sample Count: " + IntToString(snapshot.SampleCount));
    // Goes through all the slots rather than up to the count; those without a valid sample are
    // passed over.
    for (const engine::TLayerRef& layer : snapshot.Slots)
        if (layer->Sample.IsValid())
            info.push_back(layer->Sample.Filename());
}

void ReportLocale(TReportLines& info)
{
    info.emplace_back("Lacale Info:");
    info.push_back("Country = " + GetLocaleCountryName());
    info.push_back("Language = " + GetLocaleLanguageName());
    info.push_back("Decimal Sep. = " + GetLocaleDecimalSeparator());
    info.push_back("Thousands Sep. = " + GetLocaleThousandSeparator());
}

} // namespace

void TMasterEffect::GetPluginContext(std::vector<std::string>& info, TWindowHandle window) const
{
    ReportRule(info);
    ReportHost(info);
    ReportRule(info);
    ReportWindows(info, window);
    ReportRule(info);
    info.emplace_back("Drum kit file path");
    info.push_back(DrumKitInfo().Filename);
    info.emplace_back("LayerModes:");
    // The report numbers pads from one, while the array counts from zero.
    for (int i = 0; i < shared::PadCount; ++i)
        ReportPad(info, i + 1, fPads[i].LayerManager());
    ReportRule(info);
    ReportLocale(info);
    ReportRule(info);
    info.push_back("Pixels Per Inch = " + IntToString(WindowSystem().PixelsPerInch()));
}

} // namespace kestu::instrument
