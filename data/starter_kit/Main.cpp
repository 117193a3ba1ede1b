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
    {"Kick", Kick, 3, ByVelocity, -6, 0.5f},
    {"Side Stick", SideStick, 2, RoundRobin, -11, 0.5f},
    {"Snare", Snare, 4, ByVelocity, -7.5, 0.5f},
    {"Clap", Clap, 2, RoundRobin, -11, 0.5f},
    {"Piccolo Snare", PiccoloSnare, 3, ByVelocity, -8, 0.46f},
    {"Low Tom", LowTom, 2, ByVelocity, -9, 0.66f},
    {"Closed Hat", ClosedHat, 3, RoundRobin, -11, 0.4f, HiHatGroup},
    {"Mid Tom", MidTom, 2, ByVelocity, -9, 0.55f},
    {"Pedal Hat", PedalHat, 1, RoundRobin, -20, 0.4f, HiHatGroup},
    {"High Tom", HighTom, 2, ByVelocity, -9, 0.38f},
    {"Open Hat", OpenHat, 1, RoundRobin, -16, 0.4f, HiHatGroup},
    {"Conga", Conga, 2, ByVelocity, -12, 0.33f},
    {"Cowbell", Cowbell, 1, RoundRobin, -19, 0.62f},
    {"Crash", Crash, 1, RoundRobin, -12, 0.42f},
    {"Shaker", Shaker, 3, RoundRobin, -19, 0.68f},
    {"Ride", Ride, 2, RoundRobin, -15, 0.61f},
};

/// A pad's highest file peaks here, and its volume brings it to its level.
constexpr double FileLevel = -1;
/// A layer in the centre reaches each side this much lower.
constexpr double CentreLevel = -3;

double GainOf(double decibels)
{
    return std::pow(10.0, decibels / 20);
}

/// The velocity, from 0 to 1, below which the next layer takes over. The first layer is the hardest stroke.
double TopVelocity(const TPad& pad, int layer)
{
    return pad.Layering == ByVelocity ? 1 - static_cast<double>(layer) / pad.Layers : 1;
}

void Scale(TStereo& sound, double gain)
{
    sound.Left.Scale(gain);
    sound.Right.Scale(gain);
}

/// A pad's layers all get the same energy, so that the level does not jump from one to the next.
std::vector<TStereo> MakeLayers(const TPad& pad, TRandom random)
{
    std::vector<TStereo> layers;
    double peak = 0;
    for (int layer = 0; layer < pad.Layers; ++layer) {
        TStereo& sound = layers.emplace_back(pad.Strike(TopVelocity(pad, layer), random));
        const double length = static_cast<double>(sound.Left.Values.size()) / SampleRate;
        for (TSignal* ear : {&sound.Left, &sound.Right})
            ear->HighPass(18).FadeOut(length / 4);
        Scale(sound, 1 / std::sqrt(sound.Left.Energy() + sound.Right.Energy()));
        peak = std::max({peak, sound.Left.Peak(), sound.Right.Peak()});
    }
    for (TStereo& sound : layers)
        Scale(sound, GainOf(FileLevel) / peak);
    return layers;
}

void SaveSample(const TStereo& sound, const std::string& fileName)
{
    const std::vector<float> left(sound.Left.Values.begin(), sound.Left.Values.end());
    const std::vector<float> right(sound.Right.Values.begin(), sound.Right.Values.end());
    if (!audio::SaveAudioFile(fileName, {.Channels = 2,
                                         .SourceSampleRate = SampleRate,
                                         .SampleFrames = static_cast<int>(left.size()),
                                         .Left = left,
                                         .Right = right,
                                         .DestBitDepth = 16,
                                         .DestSampleRate = SampleRate}))
        throw std::runtime_error("Cannot write " + fileName);
}

void AddLayer(shared::TAutoFile& kit, const std::string& root, const TPad& pad, int layer, const std::string& file)
{
    const double lowest = pad.Layering == ByVelocity ? TopVelocity(pad, layer + 1) : 0;
    const std::string index = std::to_string(layer);
    kit.AddString(root + "SampleFile" + index, "{DrumKit}" + SampleFolder + "\\" + file);
    kit.AddFloat(root + "VelocityMin" + index, static_cast<float>(lowest));
    kit.AddFloat(root + "VelocityMax" + index, static_cast<float>(TopVelocity(pad, layer)));
    kit.AddBoolean(root + "LayerPar" + index + "IsNormalised", false);
}

void AddPad(shared::TAutoFile& kit, int index, const std::string& folder)
{
    const TPad& pad = Pads[index];
    const std::string root = "Pad" + std::to_string(index);
    const std::vector<TStereo> layers = MakeLayers(pad, TRandom(index + 1));
    kit.AddInteger(root + "LayersLayerMode", pad.Layering);
    for (int layer = 0; layer < pad.Layers; ++layer) {
        const std::string file =
            std::string(pad.Name) + (pad.Layers > 1 ? " " + std::to_string(layer + 1) : "") + ".wav";
        SaveSample(layers[layer], platform::JoinPath(folder, file));
        AddLayer(kit, root + "Layers", pad, layer, file);
    }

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
