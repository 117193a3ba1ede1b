#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kestu::editor {

/// An ini file in memory. Sections and keys match in any letter case; lines are kept whole, and nothing is trimmed.
/// What has changed is written back when it goes. Interface thread only.
class TUniqueIniFile {
public:
    /// A missing file is empty. Raises platform::EFileError when one that exists cannot be read.
    explicit TUniqueIniFile(std::string fileName);
    TUniqueIniFile(const TUniqueIniFile&) = delete;
    TUniqueIniFile& operator=(const TUniqueIniFile&) = delete;
    ~TUniqueIniFile();

    const std::string& FileName() const { return fFileName; }
    /// Writes the file now, through a temporary file. A copy without a file name has nowhere to go. Raises
    /// platform::EFileError; the changes count as written all the same.
    void Flush();

    /// An empty value counts as missing.
    std::string ReadString(std::string_view section, std::string_view ident, std::string_view fallback) const;
    int ReadInteger(std::string_view section, std::string_view ident, int fallback) const;
    bool ReadBool(std::string_view section, std::string_view ident, bool fallback) const;

    std::vector<std::string> ReadSections() const;
    /// The names of a section's lines, and the lines whole.
    std::vector<std::string> ReadSection(std::string_view section) const;
    std::vector<std::string> ReadSectionValues(std::string_view section) const;

    /// An empty value deletes the key, an empty ident erases the section, and three empty texts flush.
    void WriteString(std::string_view section, std::string_view ident, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view ident, int value);
    void WriteBool(std::string_view section, std::string_view ident, bool value);
    void DeleteKey(std::string_view section, std::string_view ident) { WriteString(section, ident, ""); }
    void EraseSection(std::string_view section) { WriteString(section, "", ""); }

private:
    struct TSection {
        std::string Name;
        std::vector<std::string> Lines;
    };

    std::vector<std::string>& LinesOf(std::string_view section);

    const std::string fFileName;
    std::vector<std::string> fLeadingText;
    std::vector<TSection> fSections;
    bool fChanged = false;
};

/// One user's hold on the copy of a file that all its users share.
using TSharedIniFile = std::shared_ptr<TUniqueIniFile>;

/// The copy of the file at a full path, however that is spelt: a spelling in other letter case shares it too, unless
/// the disk holds a file for each. The file is read anew when nobody holds it. Raises platform::EFileError.
TSharedIniFile GetSharedIniFile(std::string_view fileName);

} // namespace kestu::editor
