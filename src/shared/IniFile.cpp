/*
 * Keeps an ini text as a list of sections, each with its pairs in the order of writing. Loading
 * passes each pair to WriteString, so a repeated ident keeps its first place but takes the last
 * value, and sections of one name are joined. Saving turns each section into a block of lines, and
 * PlaceBlock settles those whose names differ only in letter case. Floats are written as integers,
 * and integers as strings.
 */
#include "shared/IniFile.h"

#include "platform/system/ByteStreams.h"
#include "platform/system/Files.h"
#include "platform/system/Numbers.h"
#include "platform/system/Text.h"

#include <algorithm>

namespace kestu::shared {

using namespace platform;

namespace {

int Hundredths(float value)
{
    return Round(value * 100.0);
}

bool EndsBlock(const std::string& line)
{
    return line.empty() || line.front() == ' ' || line.front() == '[' || line.front() == '#';
}

/// Adds a section's block. One whose header differs from an earlier one only in letter case takes that one's place.
void PlaceBlock(std::vector<std::string>& lines, const std::string& header, const std::vector<std::string>& block)
{
    auto start = std::find_if(lines.begin(), lines.end(), [&](const auto& line) { return SameText(line, header); });
    // A new header comes with an empty line, which ends its block and parts it from the next
    // section.
    if (start == lines.end())
        start = lines.insert(lines.end(), {header, ""});
    ++start;
    // The old header and the empty line stay, and only what lies between them is replaced: "[a]"
    // with "y=2" after "[A]" with "x=1" leaves "[A]" with "y=2".
    start = lines.erase(start, std::find_if(start, lines.end(), EndsBlock));
    lines.insert(start, block.begin(), block.end());
}

} // namespace

// The pointer leads into fSections, so it holds only until a section is added or deleted.
const TIniFile::TSection* TIniFile::FindSection(std::string_view name) const
{
    const auto found = std::ranges::find(fSections, name, &TSection::Name);
    return found != fSections.end() ? &*found : nullptr;
}

const TValuePair* TIniFile::FindPair(std::string_view section, std::string_view ident) const
{
    const TSection* owner = FindSection(section);
    if (!owner)
        return nullptr;
    const auto found = std::ranges::find(owner->Pairs, ident, &TValuePair::Ident);
    return found != owner->Pairs.end() ? &*found : nullptr;
}

void TIniFile::DeleteSection(std::string_view section)
{
    std::erase_if(fSections, [section](const TSection& candidate) { return candidate.Name == section; });
}

bool TIniFile::Exists(std::string_view section) const
{
    return FindSection(section) != nullptr;
}

bool TIniFile::Exists(std::string_view section, std::string_view ident) const
{
    return FindPair(section, ident) != nullptr;
}

int TIniFile::ValueCount(std::string_view section) const
{
    const TSection* found = FindSection(section);
    return found ? static_cast<int>(found->Pairs.size()) : 0;
}

const TValuePair* TIniFile::GetValuePair(std::string_view section, int index) const
{
    // ValueCount gives 0 for a missing section, so FindSection cannot give null once the index has
    // passed.
    return index >= 0 && index < ValueCount(section) ? &FindSection(section)->Pairs[index] : nullptr;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view ident, std::string_view fallback) const
{
    const TValuePair* pair = FindPair(section, ident);
    return pair ? pair->Value : std::string(fallback);
}

std::string TIniFile::ReadString(std::string_view section, int index, std::string_view fallback) const
{
    const TValuePair* pair = GetValuePair(section, index);
    return pair ? pair->Value : std::string(fallback);
}

int TIniFile::ReadInteger(std::string_view section, std::string_view ident, int fallback) const
{
    // The fallback goes through text and back, so a missing pair yields it unchanged, while a
    // value that is there but is no integer raises.
    return StrToInt(ReadString(section, ident, std::to_string(fallback)));
}

int TIniFile::ReadInteger(std::string_view section, int index, int fallback) const
{
    return StrToInt(ReadString(section, index, std::to_string(fallback)));
}

float TIniFile::ReadFloat(std::string_view section, std::string_view ident, float fallback) const
{
    // The fallback is rounded as a stored value would be: 0.756 becomes 76, then 0.76.
    return static_cast<float>(ReadInteger(section, ident, Hundredths(fallback)) * 0.01);
}

void TIniFile::WriteString(std::string_view section, std::string_view ident, std::string_view value)
{
    auto owner = std::ranges::find(fSections, section, &TSection::Name);
    if (owner == fSections.end())
        owner = fSections.insert(owner, {std::string(section), {}});

    auto& pairs = owner->Pairs;
    // An empty ident skips the lookup, which would otherwise find an earlier line that is only a
    // value and replace it.
    if (const auto found = ident.empty() ? pairs.end() : std::ranges::find(pairs, ident, &TValuePair::Ident);
        found != pairs.end())
        found->Value = value;
    else
        pairs.push_back({std::string(ident), std::string(value)});
}

void TIniFile::WriteInteger(std::string_view section, std::string_view ident, int value)
{
    WriteString(section, ident, std::to_string(value));
}

void TIniFile::WriteFloat(std::string_view section, std::string_view ident, float value)
{
    WriteInteger(section, ident, Hundredths(value));
}

void TIniFile::LoadFromStream(TByteSpan stream)
{
    Clear();
    std::string section;
    for (const std::string& untrimmed : SplitLines(DecodeTextFile(AsChars(stream)))) {
        const std::string_view line = Trim(untrimmed);
        // The "#" is sought in the untrimmed line, so an indented one does not start a comment but
        // is read as content.
        if (line.empty() || untrimmed.starts_with('#'))
            continue;
        // Lines before the first header are dropped, as are those after "[]", because the
        // section's name is then empty. Without "=", npos + 1 wraps round to 0, so the whole line
        // becomes the value of an empty ident. "a=b=c" is split at the first sign, into "a" and
        // "b=c".
        if (line.starts_with('[') && line.ends_with(']'))
            section = line.substr(1, line.size() - 2);
        else if (const std::size_t equals = line.find('='); !section.empty())
            WriteString(section, equals == line.npos ? "" : line.substr(0, equals), line.substr(equals + 1));
    }
}

void TIniFile::LoadFromFile(std::string_view fileName)
{
    // The file is read before LoadFromStream clears anything, so a failed read leaves the document
    // as it was.
    LoadFromStream(ReadFileBytes(fileName));
}

void TIniFile::SaveToStream(TBytes& stream) const
{
    std::vector<std::string> lines;
    for (const TSection& section : fSections) {
        std::vector<std::string> block;
        block.reserve(section.Pairs.size());
        for (const auto& [ident, value] : section.Pairs)
            block.push_back(std::string(ident).append(ident.empty() ? "" : "=").append(value));
        PlaceBlock(lines, "[" + section.Name + "]", block);
    }
    AppendChars(stream, EncodeStoredText(JoinLines(lines)));
}

void TIniFile::SaveToFile(std::string_view fileName) const
{
    TBytes stream;
    SaveToStream(stream);
    SaveFile(fileName, stream);
}

} // namespace kestu::shared
