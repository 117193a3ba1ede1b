// Makes a kit of the input's sample names and velocity ranges, and exports it as SFZ. The export is either refused, or
// its file reads back, in our reader and in a plainer one such as other players have, to the same regions: the same
// files, sounding at no MIDI velocity at which the pad does not sound them.
//
// Each layer takes 6 bytes and a name: its slot (pad and layer), two velocities of 16 bits (with the top bit set, the
// low 7 bits are a MIDI velocity; else a share of the scale), the name's length and the name.

#include "kitfiles/KitFileError.h"
#include "kitfiles/SfzExport.h"
#include "kitfiles/SfzImport.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "platform/system/Text.h"
#include "support/ScopedGlobals.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace kestu::fuzz {
namespace {

using namespace kitfiles;
using namespace platform;
using namespace shared;

constexpr int MaxVelocity = 127;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

class TInput {
public:
    explicit TInput(TByteSpan bytes) : fBytes(bytes) {}

    bool IsEmpty() const { return fBytes.empty(); }

    int Byte()
    {
        if (fBytes.empty())
            return 0;
        const int byte = fBytes.front();
        fBytes = fBytes.subspan(1);
        return byte;
    }

    float Velocity()
    {
        const int high = Byte();
        const int word = high << 8 | Byte();
        return (word & 0x8000) != 0 ? static_cast<float>(word & MaxVelocity) / MaxVelocity
                                    : static_cast<float>(word) / 0x7FFF;
    }

    std::string Name()
    {
        const std::size_t length = std::min<std::size_t>(static_cast<std::size_t>(Byte()), fBytes.size());
        std::string name(reinterpret_cast<const char*>(fBytes.data()), length);
        fBytes = fBytes.subspan(length);
        return name.empty() ? "a.wav" : name;
    }

private:
    TByteSpan fBytes;
};

/// The MIDI velocities that a pad sounds a range at: MIDI velocity v is v / 127 to it, both ends included.
std::vector<bool> PadVelocities(float min, float max)
{
    std::vector<bool> velocities(MaxVelocity + 1);
    for (int v = 0; v <= MaxVelocity; ++v)
        velocities[static_cast<std::size_t>(v)] =
            min <= static_cast<float>(v) / MaxVelocity && static_cast<float>(v) / MaxVelocity <= max;
    return velocities;
}

/// As a plain reader takes the path of a line "sample=...": up to a word with "=" after a blank, or an angle
/// bracket, with "\" for a separator.
std::string PlainReadersPath(std::string_view line)
{
    std::string_view value = line.substr(line.find('=') + 1);
    value = value.substr(0, value.find_first_of("<>"));
    if (const std::size_t equals = value.find('='); equals != value.npos) {
        const std::size_t blank = value.find_last_of(" \t", equals);
        value = value.substr(0, blank == value.npos ? 0 : blank);
    }
    std::string path(Trim(value));
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

class TExportTrial {
public:
    void Run(TByteSpan bytes)
    {
        TKestuData data;
        for (TInput input(bytes); !input.IsEmpty();) {
            const int slot = input.Byte() % (PadCount * MaxLayers);
            TPadData& pad = data.Pads[static_cast<std::size_t>(slot / MaxLayers)];
            TLayerRecord& layer = pad.Layers[static_cast<std::size_t>(slot % MaxLayers)];
            pad.DataIsValid = layer.DataIsValid = true;
            layer.VelocityMin = input.Velocity();
            layer.VelocityMax = input.Velocity();
            layer.SampleFile = JoinPath(fFolder.Path(), input.Name());
        }

        const std::string file = fFolder / "k.sfz";
        RemoveFile(file);
        try {
            ExportSfzKit(file, data);
        } catch (const EKitFileError&) {
            Require(!FileExists(file));
            return;
        }
        Check(data, file);
    }

private:
    void Check(const TKestuData& data, const std::string& file) const
    {
        const std::string text = ReadTextFile(file);
        Require(IsValidUtf8(text));
        std::vector<std::string> plainPaths;
        for (const std::string& line : SplitLines(text))
            if (line.starts_with("sample="))
                plainPaths.push_back(PlainReadersPath(line));

        const TKestuData read = ImportSfzKit(file);
        std::size_t readPad = 0;
        std::size_t region = 0;
        for (const TPadData& pad : data.Pads) {
            if (!pad.DataIsValid || CountValidLayers(pad) == 0)
                continue;
            Require(readPad < read.Pads.size());
            const TPadData& padRead = read.Pads[readPad++];
            std::size_t layerRead = 0;
            for (const TLayerRecord& layer : pad.Layers) {
                if (!layer.DataIsValid)
                    continue;
                const TLayerRecord& back = padRead.Layers[layerRead++];
                Require(back.DataIsValid && region < plainPaths.size());
                const std::string original = CanonicalizePath(layer.SampleFile);
                Require(CanonicalizePath(JoinPath(fFolder.Path(), FromStoredPath(back.SampleFile))) == original);
                Require(CanonicalizePath(JoinPath(fFolder.Path(), plainPaths[region++])) == original);

                const std::vector<bool> before = PadVelocities(layer.VelocityMin, layer.VelocityMax);
                const std::vector<bool> after = PadVelocities(back.VelocityMin, back.VelocityMax);
                for (int v = 0; v <= MaxVelocity; ++v)
                    Require(!after[static_cast<std::size_t>(v)] || before[static_cast<std::size_t>(v)]);
                Require(std::count(after.begin(), after.end(), true) > 0 ||
                        std::count(before.begin(), before.end(), true) == 0);
            }
            Require(CountValidLayers(padRead) == static_cast<int>(layerRead));
        }
        Require(region == plainPaths.size() &&
                std::none_of(read.Pads.begin() + static_cast<std::ptrdiff_t>(readPad), read.Pads.end(),
                             [](const TPadData& pad) { return pad.DataIsValid; }));
    }

    const test::TScopedGlobals fGlobals;
    const test::TTempFolder fFolder;
};

} // namespace
} // namespace kestu::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static kestu::fuzz::TExportTrial trial;
    trial.Run({data, size});
    return 0;
}
