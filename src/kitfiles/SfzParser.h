#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kestu::kitfiles {

/// Turns an SFZ file into events. Of the headers it knows <group> and <region>.
class TSfzParser {
public:
    using TOpcodeEvent = std::function<void(std::string_view name, std::string_view value)>;

    /// A new group leaves an open region open; both end with the file.
    std::function<void()> OnFileStart, OnFileEnd, OnGroupStart, OnGroupEnd, OnRegionStart, OnRegionEnd;
    TOpcodeEvent OnOpcode;

    /// Raises platform::EFileError when the file cannot be read.
    void Parse(const std::string& fileName);

    /// Whether "sample=" and the path read back as that path and nothing else. SFZ has no escape, so a path that holds
    /// a header, a comment mark or a known opcode with its "=" after a blank is read as something else.
    static bool ReadsAsSamplePath(std::string_view path);

private:
    void ParseLine(std::string_view line);

    bool fGroupIsOpen = false;
    bool fRegionIsOpen = false;
};

/// What stands before and after the first "=" of a token that has one.
std::string_view GetOpcodeName(std::string_view token);
std::string_view GetOpcodeValue(std::string_view token);

} // namespace kestu::kitfiles
