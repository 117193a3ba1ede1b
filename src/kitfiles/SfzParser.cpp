#include "kitfiles/SfzParser.h"

#include "platform/system/Files.h"
#include "platform/system/RegEx.h"
#include "platform/system/Text.h"

#include <utility>

namespace kestu::kitfiles {

using namespace platform;

namespace {

constexpr std::string_view CommentMark = "//";

/// A comment mark, a header, or a word, which a header may follow without a blank.
std::optional<TMatch> NextSfzToken(std::string_view line, std::size_t from)
{
    static const TRegEx token(R"(/{2,2}|<\w+>|\S[^\s<]*)");
    return token.Match(line, from);
}

/// A path may hold blanks, so it runs up to the next opcode, header or comment.
std::size_t EndOfSamplePath(std::string_view line, std::size_t end)
{
    static const TRegEx stop(R"(^(//|<\w+>|\w+=))");
    for (auto next = NextSfzToken(line, end); next && !stop.Match(next->Text); next = NextSfzToken(line, end))
        end = next->End();
    return end;
}

void FireSfzEvent(const std::function<void()>& event)
{
    if (event)
        event();
}

} // namespace

void TSfzParser::Parse(const std::string& fileName)
{
    const auto lines = SplitLines(ReadTextFile(fileName));
    fGroupIsOpen = fRegionIsOpen = false;
    FireSfzEvent(OnFileStart);
    for (const std::string& line : lines)
        ParseLine(line);
    if (fGroupIsOpen)
        FireSfzEvent(OnGroupEnd);
    if (fRegionIsOpen)
        FireSfzEvent(OnRegionEnd);
    FireSfzEvent(OnFileEnd);
}

void TSfzParser::ParseLine(std::string_view line)
{
    std::size_t position = 0;
    while (const auto token = NextSfzToken(line, position)) {
        position = token->End();
        if (token->Text == CommentMark)
            return;

        if (SameText(token->Text, "<group>")) {
            if (std::exchange(fGroupIsOpen, true))
                FireSfzEvent(OnGroupEnd);
            FireSfzEvent(OnGroupStart);
        } else if (SameText(token->Text, "<region>")) {
            if (std::exchange(fRegionIsOpen, true))
                FireSfzEvent(OnRegionEnd);
            FireSfzEvent(OnRegionStart);
        } else if (token->Text.find('=') != std::string_view::npos) {
            if (SameText(GetOpcodeName(token->Text), "sample"))
                position = EndOfSamplePath(line, position);
            const std::string_view opcode = line.substr(token->Offset, position - token->Offset);
            if (OnOpcode)
                OnOpcode(GetOpcodeName(opcode), Trim(GetOpcodeValue(opcode)));
        }
    }
}

std::string_view GetOpcodeName(std::string_view token)
{
    return token.substr(0, token.find('='));
}

std::string_view GetOpcodeValue(std::string_view token)
{
    return token.substr(token.find('=') + 1);
}

} // namespace kestu::kitfiles
