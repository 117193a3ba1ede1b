// Writes the starter kit, a kit file and its samples, into the folder given.

#include "Sounds.h"
#include "audio/WaveWriter.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "shared/AutoFile.h"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace kestu::starter_kit {
namespace {

const std::string KitName = "Starter Kit";
const std::string SampleFolder = KitName + " Samples";

/// The numbers under which kit files know these layer modes.
enum TLayering { RoundRobin = 1, ByVelocity = 6 };
constexpr int HiHatGroup = 1;

struct TPad {
    std::string_view Name;
    TStereo (*Strike)(double force, TRandom& random);
    int Layers;
    TLayering Layering;
    /// The peak of a full stroke in the mix, in decibels below full scale.
    double Level;
    float Balance;
    int CutGroup = 0;
};

/// In the order of notes 36 to 51, and placed as the drummer hears them.
constexpr TPad Pads[] = {
    {"Kick", Kick, 3, ByVelocity, -8, 0.5f},
    {"Side Stick", SideStick, 2, RoundRobin, -13, 0.5f},
    {"Snare", Snare, 4, ByVelocity, -8, 0.5f},
    {"Clap", Clap, 2, RoundRobin, -11, 0.5f},
    {"Piccolo Snare", PiccoloSnare, 3, ByVelocity, -9, 0.46f},
    {"Low Tom", LowTom, 2, ByVelocity, -10, 0.66f},
    {"Closed Hat", ClosedHat, 3, RoundRobin, -15, 0.4f, HiHatGroup},
    {"Mid Tom", MidTom, 2, ByVelocity, -10, 0.55f},
    {"Pedal Hat", PedalHat, 1, RoundRobin, -20, 0.4f, HiHatGroup},
    {"High Tom", HighTom, 2, ByVelocity, -11, 0.38f},
    {"Open Hat", OpenHat, 1, RoundRobin, -15, 0.4f, HiHatGroup},
    {"Conga", Conga, 2, ByVelocity, -14, 0.33f},
    {"Cowbell", Cowbell, 1, RoundRobin, -19, 0.62f},
    {"Crash", Crash, 1, RoundRobin, -13, 0.42f},
    {"Shaker", Shaker, 3, RoundRobin, -21, 0.68f},
    {"Ride", Ride, 2, RoundRobin, -16, 0.61f},
};

/// Every file peaks here, and the pad's volume brings it to its level.
constexpr double FileLevel = -1;
/// A layer in the centre reaches each side this much lower.
constexpr double CentreLevel = -3;

double GainOf(double decibels)
{
    return std::pow(10.0, decibels / 20);
}

void SaveSample(TStereo sound, const std::string& fileName)
{
    const double length = static_cast<double>(sound.Left.Values.size()) / SampleRate;
    for (TSignal* ear : {&sound.Left, &sound.Right})
        ear->HighPass(18).FadeOut(length / 4);
    const double gain = GainOf(FileLevel) / std::max(sound.Left.Peak(), sound.Right.Peak());
    const auto singles = [&](TSignal& ear) {
        ear.Scale(gain);
        return std::vector<float>(ear.Values.begin(), ear.Values.end());
    };

    const std::vector<float> left = singles(sound.Left);
    const std::vector<float> right = singles(sound.Right);
    if (!audio::SaveAudioFile(fileName, {.Channels = 2,
                                         .SourceSampleRate = SampleRate,
                                         .SampleFrames = static_cast<int>(left.size()),
                                         .Left = left,
                                         .Right = right,
                                         .DestBitDepth = 16,
                                         .DestSampleRate = SampleRate}))
        throw std::runtime_error("Cannot write " + fileName);
}

/// The first layer is the hardest stroke.
void AddLayer(shared::TAutoFile& kit, const std::string& root, const TPad& pad, int layer, const std::string& folder,
              TRandom& random)
{
    const bool graded = pad.Layering == ByVelocity;
    const double highest = graded ? 1 - static_cast<double>(layer) / pad.Layers : 1;
    const double lowest = graded ? 1 - static_cast<double>(layer + 1) / pad.Layers : 0;
    const std::string file = std::string(pad.Name) + (pad.Layers > 1 ? " " + std::to_string(layer + 1) : "") + ".wav";
    SaveSample(pad.Strike(highest, random), platform::JoinPath(folder, file));

    const std::string index = std::to_string(layer);
    kit.AddString(root + "SampleFile" + index, "{DrumKit}" + SampleFolder + "\\" + file);
    kit.AddFloat(root + "VelocityMin" + index, static_cast<float>(lowest));
    kit.AddFloat(root + "VelocityMax" + index, static_cast<float>(highest));
    kit.AddBoolean(root + "LayerPar" + index + "IsNormalised", false);
}

void AddPad(shared::TAutoFile& kit, int index, const std::string& folder)
{
    const TPad& pad = Pads[index];
    const std::string root = "Pad" + std::to_string(index);
    TRandom random(index + 1);
    kit.AddInteger(root + "LayersLayerMode", pad.Layering);
    for (int layer = 0; layer < pad.Layers; ++layer)
        AddLayer(kit, root + "Layers", pad, layer, folder, random);

    kit.AddString(root + "PadName", pad.Name);
    kit.AddBoolean(root + "CustomName", true);
    kit.AddFloat(root + "Volume", static_cast<float>(GainOf(pad.Level - FileLevel - CentreLevel)));
    kit.AddFloat(root + "Balance", pad.Balance);
    kit.AddInteger(root + "Cut", pad.CutGroup);
    kit.AddInteger(root + "CutBy", pad.CutGroup);
    kit.AddString(root + "PlayMode", "OneShot");
    kit.AddString(root + "VoiceMode", "Poly");
}

void WriteKit(const std::string& folder)
{
    const std::string sampleFolder = platform::JoinPath(folder, SampleFolder);
    platform::ForceDirectories(sampleFolder);

    shared::TAutoFile kit;
    kit.AddBoolean("DrumKitInfoLoaded", true);
    kit.AddString("DrumKitInfoKitName", KitName);
    for (int index = 0; index < std::ssize(Pads); ++index)
        AddPad(kit, index, sampleFolder);
    kit.SaveToFile(platform::JoinPath(folder, KitName + ".dkt"));
}

} // namespace
} // namespace kestu::starter_kit

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "Usage: make_starter_kit FOLDER\n";
        return 2;
    }
    try {
        kestu::starter_kit::WriteKit(argv[1]);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
