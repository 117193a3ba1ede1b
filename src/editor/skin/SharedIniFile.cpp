/*
 * Keeps ini files in memory as sections of raw lines and hands one shared copy to everyone who
 * asks for the same file. Reading splits the text into leading lines and sections, lookups search
 * those lines on each call, and writes edit them and mark the copy as changed. A flush, or the end
 * of the last hold, puts the text back together and saves it. Sharing keeps two users from
 * overwriting each other's changes.
 */
#include "editor/skin/SharedIniFile.h"

#include "platform/system/Files.h"
#include "platform/system/Numbers.h"
#include "platform/system/Paths.h"
#include "platform/system/Text.h"

#include <algorithm>

namespace kestu::editor {

using namespace platform;

namespace {

std::string_view NamePart(std::string_view line)
{
    const std::size_t equals = line.find('=');
    return equals == line.npos ? "" : line.substr(0, equals);
}

/// A line without "=" is no key, not even one with an empty name.
auto HasKey(std::string_view ident)
{
    // The view is captured, not the text, so the ident must outlive the search. The first "="
    // divides: "a=b=c" is the key "a" with the value "b=c".
    return [ident](std::string_view line) {
        const std::size_t equals = line.find('=');
        return equals != line.npos && SameText(line.substr(0, equals), ident);
    };
}

auto IsSectionNamed(std::string_view name)
{
    return [name](const auto& section) { return SameText(section.Name, name); };
}

/// The path as the disk spells it; for a file yet to be made, that of its folder and the name as given.
std::string StoredSpelling(const std::string& path)
{
    // The disk's spelling makes later comparisons independent of how the caller wrote the path.
    // With a stored folder "Skins", a new "skins/a.ini" becomes "Skins/a.ini".
    if (const auto stored = FindStoredPath(path))
        return *stored;
    const std::string folder = ExtractFileDir(path);
    const auto storedFolder = folder.empty() ? std::nullopt : FindStoredPath(folder);
    return storedFolder ? JoinPath(*storedFolder, ExtractFileName(path)) : path;
}

/// Two spellings of one path differ at most in letter case, unless the disk holds a file for each.
bool IsSpellingOf(const std::string& held, const std::string& path)
{
    if (IsSameFile(held, path))
        return true;
    // Two existing files whose names differ in case alone are separate on a disk that tells case
    // apart, and must not share a copy.
    return SameText(held, path) && !(FileExists(held) && FileExists(path));
}

} // namespace

TUniqueIniFile::TUniqueIniFile(std::string fileName) : fFileName(std::move(fileName))
{
    if (!FileExists(fFileName))
        return;
    // Points at the list that takes the next line. Adding a section may move the others in memory,
    // but the pointer is set anew at that same moment.
    std::vector<std::string>* lines = &fLeadingText;
    for (std::string& line : SplitLines(ReadTextFile(fFileName))) {
        // A header that comes twice leads to the same list, so its lines join those of the first.
        // Blank lines after the first header are dropped, because Flush sets its own between
        // sections.
        if (line.starts_with('[') && line.ends_with(']'))
            lines = &LinesOf(line.substr(1, line.size() - 2));
        else if (!line.empty() || fSections.empty())
            lines->push_back(std::move(line));
    }
}

TUniqueIniFile::~TUniqueIniFile()
{
    // An exception that left a destructor would end the program.
    try {
        if (fChanged)
            Flush();
    } catch (const std::exception&) {
        // Whoever must know that the changes were saved calls Flush first.
    }
}

void TUniqueIniFile::Flush()
{
    // Cleared before the write, so that the destructor does not try a failed save again.
    fChanged = false;
    if (fFileName.empty())
        return;
    std::vector<std::string> text = fLeadingText;
    for (const TSection& section : fSections) {
        // The first section gets no blank line, as those before it are kept in the leading text;
        // adding one would make the file grow with each save.
        if (&section != &fSections.front())
            text.emplace_back();
        text.push_back("[" + section.Name + "]");
        text.insert(text.end(), section.Lines.begin(), section.Lines.end());
    }
    SaveTextFile(fFileName, JoinLines(text));
}

// Adds a missing section at the end. The reference holds until a section is added or erased.
std::vector<std::string>& TUniqueIniFile::LinesOf(std::string_view section)
{
    auto found = std::ranges::find_if(fSections, IsSectionNamed(section));
    if (found == fSections.end())
        found = fSections.insert(found, {std::string(section), {}});
    return found->Lines;
}

std::string TUniqueIniFile::ReadString(std::string_view section, std::string_view ident,
                                       std::string_view fallback) const
{
    const auto owner = std::ranges::find_if(fSections, IsSectionNamed(section));
    if (owner == fSections.end())
        return std::string(fallback);
    // If a key occurs twice, the first line counts.
    const auto line = std::ranges::find_if(owner->Lines, HasKey(ident));
    if (line == owner->Lines.end())
        return std::string(fallback);
    std::string value = line->substr(line->find('=') + 1);
    return value.empty() ? std::string(fallback) : value;
}

int TUniqueIniFile::ReadInteger(std::string_view section, std::string_view ident, int fallback) const
{
    // The empty fallback makes a missing key and a text that is no number end alike, in the
    // caller's fallback.
    return TryStrToInt(ReadString(section, ident, "")).value_or(fallback);
}

bool TUniqueIniFile::ReadBool(std::string_view section, std::string_view ident, bool fallback) const
{
    // The fallback travels as 1 or 0, and a number other than 0 reads as true.
    return ReadInteger(section, ident, fallback) != 0;
}

std::vector<std::string> TUniqueIniFile::ReadSections() const
{
    std::vector<std::string> names(fSections.size());
    std::ranges::transform(fSections, names.begin(), &TSection::Name);
    return names;
}

std::vector<std::string> TUniqueIniFile::ReadSection(std::string_view section) const
{
    std::vector<std::string> names = ReadSectionValues(section);
    // The name is the start of its line, so cutting the line is enough. A line without "=" becomes
    // an empty name, which keeps this list in step with ReadSectionValues.
    for (std::string& line : names)
        line.resize(NamePart(line).size());
    return names;
}

std::vector<std::string> TUniqueIniFile::ReadSectionValues(std::string_view section) const
{
    const auto found = std::ranges::find_if(fSections, IsSectionNamed(section));
    return found != fSections.end() ? found->Lines : std::vector<std::string>();
}

void TUniqueIniFile::WriteString(std::string_view section, std::string_view ident, std::string_view value)
{
    if (section.empty() && ident.empty() && value.empty())
        return Flush();
    if (ident.empty()) {
        // Erasing a section that is not there leaves the file unmarked, so no needless save
        // follows.
        fChanged |= std::erase_if(fSections, IsSectionNamed(section)) > 0;
        return;
    }

    std::vector<std::string>& lines = LinesOf(section);
    auto place = std::ranges::find_if(lines, HasKey(ident));
    // Erasing yields the place of the next line, so the new value lands where the old one stood; a
    // new key goes to the end.
    if (place != lines.end())
        place = lines.erase(place);
    if (!value.empty())
        lines.insert(place, std::string(ident) + "=" + std::string(value));
    fChanged = true;
}

void TUniqueIniFile::WriteInteger(std::string_view section, std::string_view ident, int value)
{
    WriteString(section, ident, std::to_string(value));
}

void TUniqueIniFile::WriteBool(std::string_view section, std::string_view ident, bool value)
{
    WriteInteger(section, ident, value);
}

TSharedIniFile GetSharedIniFile(std::string_view fileName)
{
    static std::vector<std::weak_ptr<TUniqueIniFile>> copies;
    // Entries that nobody holds are removed first, so lock below cannot give null as long as one
    // thread alone uses the list. The weak pointers let a copy go, and be saved, with its last
    // user.
    std::erase_if(copies, [](const auto& copy) { return copy.expired(); });

    const std::string path = StoredSpelling(CanonicalizePath(fileName));
    for (const auto& copy : copies)
        if (TSharedIniFile held = copy.lock(); IsSpellingOf(held->FileName(), path))
            return held;
    // If reading the file raises, nothing has been added to the list.
    TSharedIniFile created = std::make_shared<TUniqueIniFile>(path);
    copies.push_back(created);
    return created;
}

} // namespace kestu::editor
