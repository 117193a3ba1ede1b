#pragma once

#include "shared/Guarded.h"
#include "shared/Relaxed.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestu::shared {

enum TMissingFileAnswer { mfOpen = 21, mfSearch, mfIgnore, mfIgnoreAll };

/// How a TFileFinder reaches the user. It is called on the thread that is searching, so where it cannot show
/// anything it must answer mfIgnore. Pads and layers count from 0.
class IMissingFilePrompt {
public:
    virtual ~IMissingFilePrompt() = default;

    virtual TMissingFileAnswer AskAboutMissingFile(const std::string& fileName, int pad, int layer) = 0;

    /// Both answer an empty path when the user cancels.
    virtual std::string ChooseFile(const std::string& initialDir) = 0;
    virtual std::string ChooseFolder() = 0;

    /// A search through a folder tree begins, enters a folder, and ends.
    virtual void BeginSearch(const std::string& searchInfo) = 0;
    virtual void UpdateSearchPath(const std::string& folder) = 0;
    virtual void EndSearch() = 0;
};

/// Finds a sample file that is not where a document says, and writes paths that move with their kit.
/// Any thread but the audio thread; no lock is held while it reads the disk or asks the user.
class TFileFinder {
public:
    TFileFinder();

    /// Without a prompt, every missing file is ignored.
    void SetPrompt(std::shared_ptr<IMissingFilePrompt> prompt) { fPrompt = std::move(prompt); }

    std::string DrumKitFilename() const { return fDrumKitFilename.Get(); }
    void SetDrumKitFilename(std::string_view fileName) { fDrumKitFilename = std::string(fileName); }

    /// The folder of the kit or cell: empty, or with a trailing separator.
    std::string BaseFilePath() const { return fBaseFilePath.Get(); }
    void SetBaseFilePath(std::string_view folder);

    /// The kit's file name without its extension.
    std::string DrumKitName() const { return fDrumKitName.Get(); }
    void SetDrumKitName(std::string_view name) { fDrumKitName = std::string(name); }

    /// Whose sample is being sought, for the user to read.
    int CurrentPad() const { return fCurrentPad; }
    void SetCurrentPad(int pad) { fCurrentPad = pad; }
    int CurrentLayer() const { return fCurrentLayer; }
    void SetCurrentLayer(int layer) { fCurrentLayer = layer; }

    /// One flag for the whole process: the user wants no more questions.
    static bool IgnoreAll();
    static void SetIgnoreAll(bool ignore);

    void AddSearchPath(std::string_view dir);

    /// Forgets the search paths, the places where files were found, and IgnoreAll.
    void InvalidateSearchParameters();

    /// Takes a path as a document holds it. When the file is found, makes it the file's native path and answers true.
    bool FileFound(std::string& fileName);

    /// Searches one folder or folder tree, showing the progress. Answers the file's path, or empty.
    std::string SearchFolder(std::string_view folder, std::string_view fileName, bool recursive);

    /// Replaces the base folder at the start of the path with "{DrumKit}". Other paths stay as they are, and so does
    /// one whose rest would not read back as itself (see platform::IsStorableRelativePath).
    void MakePathRelative(std::string& fileName) const { MakePathRelative(fileName, BaseFilePath()); }
    static void MakePathRelative(std::string& fileName, std::string_view baseFolder);

    /// The native path that a stored path names when it is read in the folder `base`, without asking the disk; the
    /// stored text itself when that cannot be told.
    static std::string WhereNamed(std::string_view stored, std::string_view base);

    /// Replaces the first "{DrumKit}", in any letter case, with `folder`.
    static std::string ExpandDrumKitMacro(std::string_view path, std::string_view folder);

private:
    std::optional<std::string> FindWithoutAsking(const std::string& stored);
    std::optional<std::string> AskUser(const std::string& stored);
    void RememberFolderOf(std::string_view fileName);

    TGuarded<std::shared_ptr<IMissingFilePrompt>> fPrompt;
    TGuarded<std::string> fDrumKitFilename;
    TGuarded<std::string> fBaseFilePath;
    TGuarded<std::string> fDrumKitName;
    TGuarded<std::vector<std::string>> fSearchPaths;
    TGuarded<std::vector<std::string>> fPreviousLocations;
    TRelaxed<int> fCurrentPad;
    TRelaxed<int> fCurrentLayer;
};

} // namespace kestu::shared
