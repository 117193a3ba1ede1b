#include "shared/TemporaryFiles.h"

#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "platform/system/RegEx.h"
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

/// The list is a text file that anyone may change, so a line is trusted only when it names a render of ours:
/// "Rendered.wav" or "‹pad› Rendered.wav", numbered or not, directly inside the temporary folder, and not a link.
bool IsRenderInTemporaryFolder(const std::string& path)
{
    static const TRegEx renderName(R"(^(.* )?Rendered( [0-9]{2,})?\.wav$)");
    const std::string& folder = GetGlobals().Directories.TempDir;
    return renderName.Match(ExtractFileName(path)) && IsAbsolutePath(path) && !IsLink(path) &&
           IsSameFile(ExtractFileDir(path), folder);
}

} // namespace

void AddTemporaryFile(std::string_view fileName)
{
    ChangeTemporaryFileList([fileName](auto& paths) { paths.emplace_back(fileName); });
}

void DeleteTemporaryFiles()
{
    ChangeTemporaryFileList([](auto& paths) {
        std::erase_if(paths, [](const std::string& path) {
            return !IsRenderInTemporaryFolder(path) || !FileExists(path) || RemoveFile(path);
        });
    });
}

} // namespace kestu::shared
