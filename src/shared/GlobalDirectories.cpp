/*
 * Finds the folders that the program works with. FindDataDir tries a fixed row of places; the
 * constructor of TGlobalDirectories runs it once and builds the other data paths from the result,
 * which are const from then on. The folder for crash reports is sought later, on demand, by
 * writing probe files, and is then kept behind a lock.
 */
#include "shared/GlobalDirectories.h"

#include "platform/system/Environment.h"
#include "platform/system/Files.h"
#include "platform/system/Guid.h"
#include "platform/system/NativeXml.h"
#include "platform/system/Paths.h"
#include "shared/FileUtils.h"

#include <functional>

namespace kestu::shared {

using namespace platform;

namespace {

/// What the pointer file in a folder says. Raises when there is no such file.
std::string ReadPointerIn(std::string_view folder)
{
    TNativeXml pointer;
    if (!pointer.LoadFromFile_Safe(JoinPath(folder, "Kestu Data.xml")))
        return {};
    const TXmlNode* node = pointer.Root()->FindNode("datadir");
    return node ? FromStoredPath(node->Value()) : "";
}

std::string ReadPointerOfVendorIn(const std::string& folder)
{
    return folder.empty() ? "" : ReadPointerIn(JoinPath(JoinPath(folder, "Ostrelwick"), "Kestu"));
}

// Tests by writing a real file and removing it again. The fresh GUID in its name keeps apart
// instances that test one folder at the same time. A probe that cannot be removed counts as a
// failure.
bool PassesWriteTest(const std::string& folder)
{
    if (!DirectoryExists(folder))
        return false;
    const std::string probe = JoinPath(folder, "WriteTest_" + TGuidEx::ToString(TGuidEx::NewGuid()) + ".txt");
    try {
        SaveTextFile(probe, "ReadWriteTest\r\n");
    } catch (const EFileError&) {
        return false;
    }
    return RemoveFile(probe);
}

std::string FindDebugDataDir(const TGlobalDirectories& folders)
{
    std::string debugData = JoinPath(folders.KestuDataDir, "Debug Data");
    // "Debug Data" is not made here, so it counts only when it exists already.
    if (PassesWriteTest(folders.KestuDataDir) && PassesWriteTest(debugData))
        return debugData;
    for (const std::string& folder : {folders.KestuVstDir, folders.TempDir})
        if (PassesWriteTest(folder))
            return folder;
    return {};
}

} // namespace

std::string GetPluginFileName()
{
    return ExtractFileName(GetPluginPath());
}

std::string GetPluginDirectory()
{
    return ExtractFilePath(GetPluginPath());
}

std::string GetHostExeName()
{
    return ExtractFileName(GetHostExePath());
}

std::string FindDataDir(std::string_view pluginDirectory)
{
    // The order is that of preference, and a place is read only when those before it have failed.
    // The pointer file beside the module is tried twice: a text such as "Data" fails the test for
    // an absolute path as it stands, and is then joined to the module's folder.
    const std::function<std::string()> places[] = {
        [=] { return JoinPath(pluginDirectory, "Kestu Data"); },
        [=] { return ResolveShortcut(JoinPath(pluginDirectory, "Kestu Data.lnk")); },
        [=] { return ReadPointerIn(pluginDirectory); },
        [=] {
            const std::string relative = ReadPointerIn(pluginDirectory);
            return relative.empty() ? "" : JoinPath(pluginDirectory, relative);
        },
        [] { return ReadPointerOfVendorIn(ReadFolderVariable("ALLUSERSPROFILE")); },
        [] { return ReadPointerOfVendorIn(GetSpecialFolderPath(sfCommonAppData)); },
        [] {
            return std::get<std::string>(
                ReadRegistryValue(rrLocalMachine, R"(\Software\Ostrelwick\Kestu)", "DataPath"));
        },
    };
    for (const auto& place : places) {
        try {
            // A relative text would be sought in the host's current folder, which is none of ours.
            if (std::string candidate = place(); IsAbsolutePath(candidate) && DirectoryExists(candidate))
                return candidate;
        } catch (const std::exception&) {
            // A place that is missing or damaged names no folder.
        }
    }
    return {};
}

// Members are set in the order in which the class declares them, so KestuVstDir and KestuDataDir
// must stay declared before the paths built from them.
TGlobalDirectories::TGlobalDirectories(std::string_view pluginDirectory)
    : KestuVstDir(IncludeTrailingSeparator(pluginDirectory)), KestuDataDir(FindDataDir(KestuVstDir)),
      DefaultDrumKitDir(JoinPath(KestuDataDir, "Drum Kits")), DefaultSampleDir(JoinPath(KestuDataDir, "Samples")),
      TriggerMapDir(JoinPath(KestuDataDir, "Trigger Maps")), KestuSkinsDir(JoinPath(KestuDataDir, "Skins")),
      ErrorReportDir(JoinPath(KestuDataDir, "Error Reports")), TempDir(GetSpecialFolderPath(sfTemporary))
{}

bool TGlobalDirectories::DataDirExists() const
{
    // Searches afresh, as KestuDataDir stays what it was at construction.
    return !FindDataDir(KestuVstDir).empty();
}

std::string TGlobalDirectories::DebugDataDir() const
{
    // An empty result is not final: the search runs again at each call until a folder passes.
    if (fDebugDataDir.Get().empty())
        fDebugDataDir = FindDebugDataDir(*this);
    return fDebugDataDir.Get();
}

} // namespace kestu::shared
