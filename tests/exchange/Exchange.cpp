// "exchange save FOLDER" saves a kit, two projects and the beat as this system's module plays it.
// "exchange check FOLDER" loads what another system saved there, and compares the sound.

#include "host/Beat.h"
#include "instrument/MasterEffect.h"
#include "platform/system/ByteStreams.h"
#include "platform/system/Text.h"
#include "support/InstalledModule.h"
#include "support/ScopedGlobals.h"

#include <cmath>
#include <iostream>

namespace kestu::test {
namespace {

using namespace platform;

// The largest difference allowed for a single sample, in absolute terms and not relative to its
// level.
constexpr float Tolerance = 1e-6f;
// The name has one letter that Latin-1 holds and one that it lacks, so a detour through that
// encoding would change it. It has to survive in the pad's name, which PlayBeat compares.
constexpr char AccentedName[] = "Grosse caisse é ő";

// Saving and checking both get the path here, so they agree on the accented folder and file names.
std::string KitIn(const std::string& folder)
{
    return JoinPath(folder, FromStoredPath("Café/Boîte à rythmes.dkt"));
}

/// The beat's two channels, one after the other, from a module whose user lists `folder` among the kit folders.
std::vector<float> PlayBeat(TByteSpan state, const std::string& folder)
{
    // Declared before the instance, so it is destroyed after it. The options are set before the
    // instance exists.
    TInstalledModule installed;
    installed.SetOption("DrumKitDirectoryName0", "Kits");
    installed.SetOption("DrumKitDirectoryPath0", folder);
    host::TInstance instance(installed.Module(), {.SampleRate = 48000});
    // Accepting the state is not enough: the name that MakeKit gave to pad 0 must also come back
    // unchanged.
    if (!instance.SetChunk(state) || TState(instance.GetChunk()).StringOr("Pad0PadName") != AccentedName)
        throw std::runtime_error("The state was not restored.");

    const host::TBeat beat = host::MakeBeat(instance.Profile().SampleRate);
    host::TChannels sound = instance.Render(beat.Frames, beat.Messages);
    // SoundsTheSame reads the reference in this same order, first channel first.
    sound[0].insert(sound[0].end(), sound[1].begin(), sound[1].end());
    return sound[0];
}

/// The starter kit with every effect and envelope at work, and with nothing left to chance.
void MakeKit(instrument::TMasterEffect& effect, const TTempFolder& scratch)
{
    effect.LoadDrumKit(FromStoredPath(ExtractFilePath(KESTU_MODULE) + "Kestu Data/Drum Kits/Starter Kit.dkt"));
    constexpr const char* Effects[] = {"None", "Distortion", "Lp", "Hp", "RingMod", "H Clip"};
    for (int index = 0; index < shared::PadCount; ++index) {
        engine::TDrumPad& pad = effect.MutablePads()[index];
        pad.SetHumaniseVelocityAmount(0);
        pad.SetHumaniseTimeAmount(0);
        pad.SetHumanisePitchAmount(0);
        // Pad 8 stays at pitch 0 and pad 0 gets -2.96, so nearly all pads play between whole
        // semitones.
        pad.SetPitch(0.37f * static_cast<float>(index - 8));
        // The effects repeat every six pads: pad 0 has none, and pad 7 has distortion as pad 1
        // does.
        pad.SetFxType(Effects[index % std::size(Effects)]);
        pad.SetFxParOne(0.4f);
        pad.SetFxParTwo(0.3f);
        // A random choice of layers would differ from run to run, while a round robin repeats.
        if (pad.LayerManager().LayerMode() == shared::lmRandom)
            pad.LayerManager().SetLayerMode(shared::lmRoundRobin);
        // Even pads get both envelopes and odd pads neither, so both paths are heard.
        pad.CurLayerPar()->AmpEnvIsOn = pad.CurLayerPar()->PitchEnvIsOn = index % 2 == 0;
    }
    effect.RenamePad(0, AccentedName);
    if (!effect.SaveSample(0, 0, scratch / (std::string(AccentedName) + ".wav")))
        throw std::runtime_error("The sample was not saved.");
}

void Save(const std::string& folder)
{
    const TScopedGlobals globals;
    instrument::TMasterEffect effect;
    MakeKit(effect, globals.Folder);
    // The kit goes into a subfolder, which has to exist before it is saved.
    ForceDirectories(ExtractFileDir(KitIn(folder)));
    effect.SaveDrumKitPlusSamples(KitIn(folder));

    const TBytes project = effect.GetChunk();
    SaveFile(JoinPath(folder, "Project"), project);
    // Has to come after the first project was taken, since it changes what the next GetChunk
    // stores.
    shared::GetGlobals().Options.EmbedSamples = shared::esAlways;
    SaveFile(JoinPath(folder, "Embedded Project"), effect.GetChunk());

    // The beat is written as bare floats in the machine's own byte order, with no header, one
    // channel after the other.
    const std::vector<float> beat = PlayBeat(project, folder);
    SaveFile(JoinPath(folder, "Beat"),
             {reinterpret_cast<const std::uint8_t*>(beat.data()), beat.size() * sizeof(float)});
}

bool SoundsTheSame(const char* what, const std::vector<float>& beat, const TBytes& reference)
{
    TByteReader reader(reference);
    float peak = 0, difference = 0;
    for (const float value : beat) {
        peak = std::max(peak, std::abs(value));
        difference = std::max(difference, std::abs(value - reader.Read<float>()));
    }
    // Printed before the verdict, so a failed comparison still shows how far apart the two were.
    std::cout << SystemName << " plays the other system's " << what << " with a peak of " << peak
              << " and a difference of " << difference << '\n';
    // The peak must pass 0.1, otherwise two silent beats would count as the same.
    return peak > 0.1f && difference <= Tolerance;
}

bool Check(const std::string& folder)
{
    const TScopedGlobals globals;
    instrument::TMasterEffect effect;
    effect.LoadDrumKit(KitIn(folder));

    const TBytes reference = ReadFileBytes(JoinPath(folder, "Beat"));
    const TBytes project = ReadFileBytes(JoinPath(folder, "Project"));
    const TBytes embedded = ReadFileBytes(JoinPath(folder, "Embedded Project"));
    // The first mismatch ends the check, so the later comparisons are then neither played nor
    // printed. A state that does not come back throws instead, and main reports it.
    return SoundsTheSame("kit", PlayBeat(effect.GetChunk(), ""), reference) &&
           SoundsTheSame("project", PlayBeat(project, folder), reference) &&
           SoundsTheSame("embedded project", PlayBeat(embedded, ""), reference);
}

} // namespace
} // namespace kestu::test

int main(int argc, char** argv)
{
    using namespace kestu;

    // A wrong number of arguments becomes an unknown command, which leads to the usage text and
    // exit code 2. A mismatch or an exception gives 1.
    const std::string_view command = argc == 3 ? argv[1] : "";
    if (command != "save" && command != "check") {
        std::cerr << "Usage: exchange save|check FOLDER\n";
        return 2;
    }
    try {
        const std::string folder = platform::FromStoredPath(platform::DecodeStoredText(argv[2]));
        if (command == "check")
            return test::Check(folder) ? 0 : 1;
        test::Save(folder);
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
