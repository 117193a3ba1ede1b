#include "shared/SettingsFile.h"

#include "platform/system/Environment.h"
#include "platform/system/Files.h"

#include <algorithm>

namespace kestu::shared {

using namespace platform;

namespace {

/// More than a user would ever let gather; beyond it a damaged file is kept where it is.
constexpr int MostCopies = 1000;

std::string CopyName(std::string_view fileName, int number)
{
    return std::string(fileName) + ".damaged" + (number == 1 ? "" : "-" + std::to_string(number));
}

bool HoldsEvery(const TAutoFile& rewritten, const TAutoFile& read)
{
    return std::ranges::all_of(read.ItemList(), [&](const TAutoFile::TItem& item) {
        TByteSpan data;
        return rewritten.GetStream(item.Name, data) && AsChars(data) == item.Data;
    });
}

/// Copies the bytes under the first free name, unless a copy of them is there already. False when none could be made.
bool KeepCopy(std::string_view fileName, TByteSpan bytes)
{
    for (int number = 1; number <= MostCopies; ++number) {
        const std::string name = CopyName(fileName, number);
        try {
            if (!ShortcutExists(name)) {
                SaveNewFile(name, bytes);
                return true;
            }
            if (FileExists(name) && std::ranges::equal(ReadFileBytes(name, TSettingsFile::LargestSize + 1), bytes))
                return true;
        } catch (const EFileError& error) {
            // Another process may have taken the name meanwhile; otherwise no name would do better.
            if (!ShortcutExists(name)) {
                DebugOutput(error.what());
                return false;
            }
        }
    }
    return false;
}

} // namespace

TSettingsFile::TSettingsFile(std::string fileName) : fFileName(std::move(fileName))
{
    if (!ShortcutExists(fFileName))
        return;
    try {
        fBytes = ReadFileBytes(fFileName, LargestSize + 1);
        if (fBytes.size() > LargestSize) {
            fBytes = {};
            fMayBeWrittenOver = false;
            return;
        }
        fReading = fDocument.LoadFromMemoryStreamKeepingWhatReads(fBytes);
    } catch (const std::exception& error) {
        // What was read is used, but the file stays as it is for a later load to read whole.
        DebugOutput(error.what());
        fBytes = {};
        fMayBeWrittenOver = false;
    }
}

void TSettingsFile::Settle(const TAutoFile& rewritten)
{
    try {
        if (fMayBeWrittenOver && !fBytes.empty() &&
            (fReading != TAutoFile::TReading::Whole || !HoldsEvery(rewritten, fDocument)))
            fMayBeWrittenOver = KeepCopy(fFileName, fBytes);
    } catch (const std::exception&) {
        fMayBeWrittenOver = false;
    }
    fBytes = {};
}

void WriteSettingsFile(std::string_view fileName, const TAutoFile& document)
{
    if (IsLink(fileName) && !FileIdentity(fileName))
        throw EFileError(std::string(fileName) + " is a link that leads nowhere, and is kept as it is");
    document.SaveToFile(fileName);
}

} // namespace kestu::shared
