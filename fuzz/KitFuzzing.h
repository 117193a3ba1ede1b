/*
 * Puts each input through one cycle on an instrument that lives as long as the process: reset,
 * write the bytes to a file, load it, then play it or check the refusal. The public methods differ
 * only in the extension and the loading call that they pass to Run. A failed check aborts, so that
 * the fuzzer sees a crash.
 */
#pragma once

#include "instrument/MasterEffect.h"
#include "kitfiles/SamplesFolder.h"
#include "support/KitFixtures.h"
#include "support/ScopedGlobals.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace kestu::fuzz {

/// Has an instrument load untrusted bytes as a file, with samples "a.wav" and "b.wav" where each format seeks its
/// own, and then plays it. Aborts when a refused file has changed the instrument or the sound is not finite.
class TKitTrial {
public:
    static TKitTrial& Instance()
    {
        static TKitTrial trial;
        return trial;
    }

    void LoadKit(std::string_view extension, platform::TByteSpan bytes)
    {
        Run(extension, bytes, [this](const std::string& file) { fEffect.LoadDrumKit(file); });
    }

    void ImportCell(platform::TByteSpan bytes)
    {
        Run(".pad", bytes, [this](const std::string& file) { fEffect.ImportCell(file, 0); });
    }

    void LoadTriggerMap(std::string_view extension, platform::TByteSpan bytes)
    {
        Run(extension, bytes, [this](const std::string& file) { fEffect.LoadTriggerMap(file); });
    }

private:
    static constexpr int BlockSize = 64;

    TKitTrial()
    {
        for (const std::string folder : {"", "k/", "k/k samples/", "k.samples/"}) {
            fFolder.Write(folder + "a.wav", test::SteadyWave(0.5f, 100));
            fFolder.Write(folder + "b.wav", test::FloatWaveOf({0.25f, -1.0f}, 22050));
        }
        fEffect.SetBlockSize(BlockSize);
        // The answer depends on the counts alone, so an input takes the same course when it is
        // replayed.
        fEffect.SetOnChooseGuruEngine([](const kitfiles::TEngineSampleCounts& counts) { return counts[0] % 9; });
    }

    template <typename TLoad>
    void Run(std::string_view extension, platform::TByteSpan bytes, TLoad load)
    {
        // The instrument still holds what the last input left. Resetting it and loading a known
        // sample gives pad 0 a definite state, which a refused file could disturb.
        fEffect.ResetParameters();
        fEffect.LoadSample(0, fFolder / "a.wav");
        const auto layerBefore = fEffect.Pads()[0].LayerManager().GetLayerData(0);
        const auto regionBefore = fEffect.Pads()[0].Region();
        const std::string file = fFolder.Write("k" + std::string(extension), bytes);
        try {
            // Only std::runtime_error counts as a refusal; any other exception leaves Run and ends
            // the process as a finding.
            load(file);
        } catch (const std::runtime_error&) {
            Require(fEffect.Pads()[0].LayerManager().GetLayerData(0) == layerBefore);
            Require(fEffect.Pads()[0].Region() == regionBefore && !fEffect.DrumKitInfo().Loaded);
            return;
        }
        Play();
        // Some importers write the samples that a kit holds into its samples folder.
        std::filesystem::remove_all(kitfiles::GetKitSamplesFolder(file));
    }

    void Play()
    {
        // A loud and a soft stroke give layers with different velocity ranges a chance to sound.
        for (const int velocity : {127, 30}) {
            // The note comes from the loaded file, so the mask brings it into 0 to 127: 130
            // becomes 2.
            for (const engine::TDrumPad& pad : fEffect.Pads())
                fEffect.Trigger(0, pad.Region().LowNote & 127, velocity);
            Render();
        }
        // The pads are released only after both strokes have been rendered, and one more block
        // then runs the release.
        for (int pad = 0; pad < shared::PadCount; ++pad)
            fEffect.ReleasePad(pad);
        Render();
    }

    void Render()
    {
        float channels[2][BlockSize];
        // The unary plus turns each array into a pointer, so that std::array holds two float
        // pointers.
        fEffect.ProcessAudioBlock(std::array{+channels[0], +channels[1]}, BlockSize);
        for (const auto& channel : channels)
            for (const float value : channel)
                Require(std::isfinite(value));
    }

    static void Require(bool condition)
    {
        if (!condition)
            std::abort();
    }

    // Members are built in this order and destroyed in reverse, so the globals and the folder
    // outlast the instrument.
    const test::TScopedGlobals fGlobals;
    const test::TTempFolder fFolder;
    instrument::TMasterEffect fEffect;
};

} // namespace kestu::fuzz
