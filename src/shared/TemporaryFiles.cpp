#include "shared/TemporaryFiles.h"

#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "platform/system/Text.h"
#include "shared/KestuGlobals.h"

namespace kestu::shared {

using namespace platform;

namespace {

template <typename TChange>
void ChangeTemporaryFileList(TChange change)
{
    const std::string& dataDir = GetGlobals().Directories.KestuDataDir;
    if (!DirectoryExists(dataDir))
        return;
    const std::string listFile = JoinPath(dataDir, "Temp File List.txt");
    std::vector<std::string> paths = SplitLines(FileExists(listFile) ? ReadTextFile(listFile) : "");
    change(paths);
    try {
        SaveTextFile(listFile, JoinLines(paths));
    } catch (const EFileError&) {
        // A read-only data folder only means that temporary files stay.
    }
}

} // namespace

void AddTemporaryFile(std::string_view fileName)
{
    ChangeTemporaryFileList([fileName](auto& paths) { paths.emplace_back(fileName); });
}

void DeleteTemporaryFiles()
{
    ChangeTemporaryFileList([](auto& paths) {
        std::erase_if(paths, [](const std::string& path) { return !FileExists(path) || RemoveFile(path); });
    });
}

} // namespace kestu::shared
