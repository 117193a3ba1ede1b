#pragma once

#include "audio/WaveWriter.h"
#include "host/Instance.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "shared/AutoFile.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <span>
#include <stdexcept>

namespace kestu::test {

/// Writes a sample of 44100 Hz into `folder` and answers its path. Without `right` it is mono.
inline std::string WriteSampleFile(const TTempFolder& folder, const std::string& name, std::span<const float> left,
                                   std::span<const float> right = {})
{
    std::string file = folder.Write(name);
    if (!audio::SaveAudioFile(file, {.Channels = right.empty() ? 1 : 2,
                                     .SourceSampleRate = 44100,
                                     .SampleFrames = static_cast<int>(left.size()),
                                     .Left = left,
                                     .Right = right,
                                     .DestBitDepth = 32,
                                     .DestSampleRate = 44100}))
        throw std::runtime_error("The sample was not written.");
    return file;
}

/// A copy of the built module in a folder of its own, with an empty "Kestu Data" beside it. It is loaded on first
/// use, and finds no X display unless the test starts one afterwards. The program that includes this links
/// kestu_built_module.
class TInstalledModule {
public:
    explicit TInstalledModule(const std::string& name = "Kestu")
        : Path(Folder.Write(name + platform::ExtractFileExt(KESTU_MODULE), platform::ReadFileBytes(KESTU_MODULE)))
    {}

    const TTempFolder Folder;
    const std::string DataDir = Folder.MakeFolder("Kestu Data");
    const std::string Path;

    /// Writes an option into the options file, which counts from the next load.
    void SetOption(std::string_view key, std::string_view value)
    {
        fOptions.AddString(key, value);
        fOptions.SaveToFile(platform::JoinPath(DataDir, "Kestu.options"));
    }

    /// Gives the data folder the skins, trigger maps and hot-key configuration that are shipped.
    void CopyShippedData() const
    {
        namespace fs = std::filesystem;
        const auto path = [](const std::string& text) { return fs::path(std::u8string(text.begin(), text.end())); };
        for (const char* name : {"Skins", "Trigger Maps", "HotkeyConfig.xml"})
            fs::copy(path(KESTU_MODULE).parent_path() / "Kestu Data" / name, path(DataDir) / name,
                     fs::copy_options::recursive);
    }

    const host::TModule& Module() { return fModule ? *fModule : fModule.emplace(Path); }
    void Unload() { fModule.reset(); }

    /// Writes a sample of 44100 Hz into the folder and answers its path. Without `right` it is mono.
    std::string WriteSample(const std::string& name, std::span<const float> left,
                            std::span<const float> right = {}) const
    {
        return WriteSampleFile(Folder, name, left, right);
    }

private:
    TScopedEnvironment fNoDisplay{"DISPLAY", ""};
    shared::TAutoFile fOptions;
    std::optional<host::TModule> fModule;
};

/// A state as a host would hand it over, put together key by key.
struct TState : shared::TAutoFile {
    TState() { AddBoolean("DrumKitInfoLoaded", true); }

    explicit TState(platform::TByteSpan chunk)
    {
        if (!LoadFromMemoryStream(chunk))
            throw std::runtime_error("The state is no document.");
    }

    TState& Set(int pad, const std::string& key, std::string_view value)
    {
        AddString("Pad" + std::to_string(pad) + key, value);
        return *this;
    }

    TState& SetLayer(int pad, int layer, const std::string& sampleFile)
    {
        return Set(pad, "LayersSampleFile" + std::to_string(layer), sampleFile)
            .Set(pad, "LayersLayerPar" + std::to_string(layer) + "IsNormalised", "False");
    }

    platform::TBytes Bytes() const
    {
        platform::TBytes bytes;
        SaveToMemoryStream(bytes);
        return bytes;
    }
};

} // namespace kestu::test
