#pragma once

#include "shared/AutoFile.h"

#include <string>
#include <string_view>

namespace kestu::shared {

/// One of the data folder's settings files ("Kestu.options", "MidiMap.dat"), which the module reads as it loads and
/// writes over as it unloads. Such a file is never written over with less than it held:
/// - one that was not read whole, or that held an item which its reader does not write back as it was, is first
///   copied beside itself, as "<name>.damaged" or, when that name is taken, "<name>.damaged-2" and so on; a copy is
///   never replaced, and a file is copied once however often it is read so;
/// - one that could not be read at all (a read error, no permission, not an ordinary file, a link to nothing, too
///   large to be settings), or whose copy could not be made, is never written over, so that it reads again once the
///   trouble has gone.
/// An empty file holds nothing to lose. Interface thread; raises nothing but where it says so.
class TSettingsFile {
public:
    /// Reads the file, keeping its items up to where it is damaged. A missing file reads as a document without keys.
    explicit TSettingsFile(std::string fileName);

    /// The items that were read.
    const TAutoFile& Document() const { return fDocument; }

    /// Takes `rewritten`, what the reader would write back of what it read, and copies the file beside itself when
    /// it must. Call it once, before anything can write over the file.
    void Settle(const TAutoFile& rewritten);

    /// Whether the module may write over the file when it unloads.
    bool MayBeWrittenOver() const { return fMayBeWrittenOver; }

    /// Settings files are small; a larger one is no settings file of the module's.
    static constexpr std::uint64_t LargestSize = 16 << 20;

private:
    std::string fFileName;
    platform::TBytes fBytes;
    TAutoFile fDocument;
    TAutoFile::TReading fReading = TAutoFile::TReading::Whole;
    bool fMayBeWrittenOver = true;
};

/// Writes a settings file as SaveToFile does, but leaves a link whose target is gone as it is: the user put it there,
/// and what it leads to may come back. Raises platform::EFileError.
void WriteSettingsFile(std::string_view fileName, const TAutoFile& document);

} // namespace kestu::shared
