/*
 * Runs the open, save and folder dialogs and turns their outcome into plain paths. The file kind
 * selects the filters, the caller or the kit rules supply the starting folder, and RunChooser
 * completes the dialog and shows it. A cancelled dialog or a closed window comes out as an empty
 * path.
 */
#include "editor/commands/FileChoosers.h"

#include "forms/FileDialogs.h"
#include "platform/system/Environment.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "shared/KestuGlobals.h"

namespace kestu::editor {

using platform::DirectoryExists;

namespace {

// The filters are runs of label and pattern, each closed by a bar, because RunChooser appends its
// own pair directly. The views own no text, so they must point at storage that outlives the
// struct, such as literals.
struct TFileFilters {
    std::string_view Open, Save, DefaultExt;
};

constexpr std::string_view KitOpenFilter =
    "All Supported Formats|*.dkt;*.kit;*.gru;*.txt;*.geistkit;*.202;*.pgm;*.sfz;|"
    "Kestu Drum Kits (*.dkt)|*.dkt|"
    "GURU 1.5 Drum Kits (*.kit *.gru)|*.kit;*.gru;|"
    "Battery Drum Kits (*.kit)|*.kit|"
    "MPC Drum Kits (*.pgm)|*.pgm|"
    "LM4 Drum Kits (*.txt)|*.txt|"
    "Geist Kits (*.geistkit)|*.geistkit|"
    "SFZ (*.sfz)|*.sfz|"
    "SR-202 (*.202)|*.202|";
constexpr std::string_view WaveFilter = "Wavefiles (*.wav)|*.wav|";
constexpr std::string_view CellFilter = "Kestu Cell (*.pad, *.cel)|*.pad;*.cel|";

TFileFilters FiltersOf(TFileKind kind)
{
    switch (kind) {
    case fkKit:
    case fkKitInProject: return {KitOpenFilter, "Kestu Drumkits (*.dkt)|*.dkt|", "dkt"};
    case fkAudio: return {WaveFilter, WaveFilter, "wav"};
    // Where programs have no extension, only the All Files entry is offered.
    case fkProgram: return {platform::ProgramExtension.empty() ? "" : "Executables (*.exe)|*.exe|", "", ""};
    case fkTriggerMap:
        return {"Kestu Trigger Map (*.map, *.ini)|*.map;*.ini|", "Kestu Trigger Map (*.ini)|*.ini|", "ini"};
    case fkCell: return {CellFilter, CellFilter, "cel"};
    case fkSfz: return {"", "SFZ (*.sfz)|*.sfz|", "sfz"};
    }
    return {};
}

std::string RunChooser(TEditorWindow& window, forms::TxpFileDialog& dialog, std::string_view filter)
{
    dialog.Filter = std::string(filter) + "All Files (*.*)|*.*";
    // A folder that does not exist is dropped, which leaves the starting place to the dialog.
    if (!DirectoryExists(dialog.InitialDir))
        dialog.InitialDir.clear();
    // The window is asked twice: first so that no dialog opens for a closed window, then because
    // it may close while the dialog runs, and the chosen file is then discarded.
    return window.IsOpen() && dialog.Execute(window.Handle()) && window.IsOpen() ? dialog.FileName : "";
}

void StartAtLoadedKit(forms::TxpFileDialog& dialog, const instrument::TDrumKitInfo& kit)
{
    // Without a loaded kit only the folder is set, and the caller's file name stays. A loaded kit
    // named Funk proposes Funk.dkt, even if its file is called otherwise.
    if (!kit.Loaded) {
        dialog.InitialDir = shared::GetGlobals().Options.LastDrumKitDir.Get();
        return;
    }
    dialog.InitialDir = platform::ExtractFileDir(kit.Filename);
    dialog.FileName = platform::PlainFileName(kit.KitName) + ".dkt";
}

} // namespace

std::string ChooseFileToOpen(TEditorWindow& window, TFileKind kind, const std::string& initialDir)
{
    forms::TxpFileOpenDialog dialog;
    dialog.InitialDir = initialDir;
    return RunChooser(window, dialog, FiltersOf(kind).Open);
}

std::string ChooseFileToSave(TEditorWindow& window, TFileKind kind, const std::string& initialDir,
                             const std::string& fileName)
{
    forms::TxpFileSaveDialog dialog;
    dialog.InitialDir = initialDir;
    dialog.FileName = fileName;
    dialog.DefaultExt = FiltersOf(kind).DefaultExt;
    // This comes after the arguments are stored, so it overrides them. In a project only the
    // folder is replaced.
    if (kind == fkKit)
        StartAtLoadedKit(dialog, window.MasterEffect().DrumKitInfo());
    else if (kind == fkKitInProject)
        dialog.InitialDir = window.MasterEffect().Host().GetProjectPath();
    return RunChooser(window, dialog, FiltersOf(kind).Save);
}

shared::TTextInfo ChooseFolderEntry()
{
    const std::string folder = forms::ChooseSampleDirectory();
    // The separator goes first, since no name follows it: /samples/drums/ gives drums. A root
    // leaves no name, and then the whole path is the label.
    const std::string name = platform::ExtractFileName(platform::ExcludeTrailingSeparator(folder));
    return {name.empty() ? folder : name, folder};
}

} // namespace kestu::editor
