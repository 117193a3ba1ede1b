#pragma once

#include "shared/AutoFile.h"
#include "shared/Guarded.h"
#include "shared/MultiEvent.h"
#include "shared/Relaxed.h"
#include "shared/TextInfoBundle.h"

#include <string_view>

namespace kestu::shared {

enum TEmbedSamples { esAlways, esWhenRequired, esNever };
enum TSampleLoadQuality : int { slStandardQuality, slHighQuality };
enum TOptionsPage { opGeneral, opSampleFolders, opDrumKitFolders, opSampleEditors };

/// What the hot-key code found out about its host. The options dialog shows it; it is never stored.
struct THotkeyDiagnostics {
    std::string HostName;
    int HostVersion = 0;
    std::string WindowClass1, WindowClass2, WindowClass3;
    std::string WindowText1, WindowText2, WindowText3;
    std::string HotkeyConfigID;
    bool HotkeyHandleFound = false;
};

/// The user's options, for every instance in the process. Any thread may read and write the fields.
class TKestuOptions {
public:
    TRelaxed<int> BrowserFontSize = 8;
    TRelaxed<bool> BrowserDefaultsOpen = false;
    TRelaxed<float> PreviewVolume = 0.75f;
    TRelaxed<bool> PreviewOn = true;

    TRelaxed<bool> AutoSelectPad = false;
    TRelaxed<bool> OneClickTriggersPad = true;
    TRelaxed<bool> MuteDrumPadOnMouseUp = true;
    TRelaxed<bool> InvertDrumPads = false;
    TRelaxed<bool> HotKeysEnabled = true;
    TRelaxed<bool> ShowLoopPlayMode = false;
    TRelaxed<bool> ShowExtraMenuOptions = false;
    TRelaxed<bool> ErrorReportingEnabled = false;

    TRelaxed<int> DefaultNumberOfOutputs = 2;
    TRelaxed<bool> MidiThru = true;
    TRelaxed<bool> SendMidiFromMouseInput = false;

    TRelaxed<bool> NormaliseSamples = true;
    TRelaxed<TEmbedSamples> EmbedSamples = esWhenRequired;
    TRelaxed<TSampleLoadQuality> SampleLoadQuality = slStandardQuality;

    TGuarded<std::string> LastDrumKitDir;
    TGuarded<std::string> LastCellDir;
    TGuarded<std::string> CurSkinDirectory;

    TGuarded<TTextInfoBundle> SampleDirs;
    TGuarded<TTextInfoBundle> DrumKitDirs;
    TGuarded<TTextInfoBundle> SampleEditors;

    static constexpr int OverrideHookLevel = 2;
    static constexpr bool HotkeyConfigOverride = false;
    TGuarded<THotkeyDiagnostics> Diagnostics;

    /// Each open editor listens here. Interface thread.
    TNotifyMultiEvent OnChanged;
    void NotifyOptionsChanged() const { OnChanged.TriggerAll(); }

    /// Reads the options file and the "ExtraOptions.ini" beside it. What is missing takes a default, and a damaged
    /// options file gives the keys read before the damage. Answers whether the file may be written over as the module
    /// unloads (see TSettingsFile). Raises only for lack of memory.
    bool Load(std::string_view fileName);

    /// Raises platform::EFileError.
    void Save(std::string_view fileName) const;

    /// The options as the file holds them.
    TAutoFile ToDocument() const;

    /// The set-up of a first run, when there is no options file.
    void AutoSetOptions();

    void AddSampleDir(std::string_view name, std::string_view fullPath);
    void AddDrumKitDir(std::string_view name, std::string_view fullPath);
    void AddSampleEditor(std::string_view name, std::string_view fullPath);

    int GetNumberOfSampleDirs() const { return static_cast<int>(SampleDirs.Get().size()); }
    int GetNumberOfDrumKitDirs() const { return static_cast<int>(DrumKitDirs.Get().size()); }
    int GetNumberOfSampleEditors() const { return static_cast<int>(SampleEditors.Get().size()); }
};

} // namespace kestu::shared
