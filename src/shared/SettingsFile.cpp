#include "shared/SettingsFile.h"

#include "platform/system/Environment.h"
#include "platform/system/Files.h"

namespace kestu::shared {

using namespace platform;

TAutoFile ReadSettingsFile(std::string_view fileName)
{
    TAutoFile file;
    TBytes bytes;
    try {
        bytes = ReadFileBytes(fileName);
    } catch (const EFileError&) {
        return file;
    }
    // An empty file holds nothing that a copy would keep.
    if (file.LoadFromMemoryStreamKeepingWhatReads(bytes) == TAutoFile::TReading::KeptNothing && !bytes.empty()) {
        try {
            // A copy of an earlier damage gives way: the settings that it held are older.
            SaveFile(std::string(fileName) + ".damaged", bytes);
        } catch (const EFileError& error) {
            DebugOutput(error.what());
        }
    }
    return file;
}

} // namespace kestu::shared
