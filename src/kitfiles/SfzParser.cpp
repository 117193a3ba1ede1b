/*
 * Reads SFZ text line by line, cuts each line into tokens and reports groups, regions and opcodes
 * through the handlers that the caller has set. The hard part is a sample's path, which has no
 * closing mark: it is extended token by token until one is a comment, a known header or an opcode
 * whose name is in the tables here. Those tables therefore decide where paths end, while opcodes
 * elsewhere are reported whatever their name. ReadsAsSamplePath runs the same line parser on a
 * path, so its answer follows any change to these rules.
 */
#include "kitfiles/SfzParser.h"

#include "platform/system/Files.h"
#include "platform/system/RegEx.h"
#include "platform/system/Text.h"

#include <algorithm>
#include <set>
#include <utility>

namespace kestu::kitfiles {

using namespace platform;

namespace {

constexpr std::string_view CommentMark = "//";

/// Any other text in angle brackets is part of a sample's name.
constexpr std::string_view SfzHeaders[] = {"<region>", "<group>",  "<control>", "<global>", "<master>",
                                           "<curve>",  "<effect>", "<midi>",    "<sample>"};

/// The opcodes that may follow a sample's path on its line, with "N" for a number.
constexpr std::string_view SfzOpcodeNames =
    "amp_keycenter amp_keytrack amp_random amp_velcurve_N amp_veltrack amplitude bend_down bend_step bend_up "
    "count cutoff cutoffN default_path delay delay_random direction effectN end filN_type fil_keycenter "
    "fil_keytrack fil_random fil_type fil_veltrack group hibend hibpm hiccN hichan hichanaft hihdccN hikey "
    "hipolyaft hirand hitimer hivel key label_ccN lobend lobpm loccN lochan lochanaft lohdccN lokey loop_end "
    "loop_mode loop_start loopend loopmode loopstart lopolyaft lorand lotimer lovel note_offset note_polyphony "
    "note_selfmask octave_offset off_by off_mode off_time offset offset_random on_hiccN on_loccN output pan pitch "
    "pitch_keycenter pitch_keytrack pitch_random pitch_veltrack polyphony polyphony_group position resonance "
    "resonanceN rt_decay sample seq_length seq_position set_ccN set_hdccN sw_default sw_down sw_hikey sw_label "
    "sw_last sw_lokey sw_previous sw_up sw_vel sync_beats sync_offset transpose trigger tune volume width "
    "xf_cccurve xf_keycurve xf_velcurve xfin_hiccN xfin_hikey xfin_hivel xfin_loccN xfin_lokey xfin_lovel "
    "xfout_hiccN xfout_hikey xfout_hivel xfout_loccN xfout_lokey xfout_lovel";

/// Envelopes, LFOs and equalisers have a family of opcodes each.
constexpr std::string_view SfzOpcodeFamilies[] = {"ampeg_",  "amplfo_", "egN_",     "eqN_",     "fileg_",
                                                  "fillfo_", "lfoN_",   "pitcheg_", "pitchlfo_"};

/// "volume_onccN" and its like modulate an opcode by a controller.
const TRegEx& ControllerSuffix()
{
    // The middle part is optional, so "_ccN" matches as well as "_onccN". It must end the name.
    static const TRegEx suffix(R"(_(on|curve|smooth|step)?ccN$)");
    return suffix;
}

bool IsSfzHeader(std::string_view token)
{
    return std::any_of(std::begin(SfzHeaders), std::end(SfzHeaders),
                       [&](std::string_view header) { return SameText(token, header); });
}

bool IsKnownPattern(std::string_view pattern)
{
    // Built once, at the first call. The views point into the constant text above, so they stay
    // valid.
    static const std::set<std::string_view> opcodes = [] {
        std::set<std::string_view> names;
        for (std::string_view rest = SfzOpcodeNames; !rest.empty();) {
            // The last name has no blank after it, so the search result is held to the length of
            // the rest.
            const std::size_t blank = std::min(rest.find(' '), rest.size());
            names.insert(rest.substr(0, blank));
            rest.remove_prefix(std::min(blank + 1, rest.size()));
        }
        return names;
    }();
    return opcodes.contains(pattern) ||
           std::any_of(std::begin(SfzOpcodeFamilies), std::end(SfzOpcodeFamilies),
                       [&](std::string_view family) { return pattern.starts_with(family); });
}

bool IsSfzOpcodeName(std::string_view name)
{
    // Each run of digits becomes one "N", so "eq1_freq" is looked up as "eqN_freq" and
    // "xfin_locc12" as "xfin_loccN". The name is in lower case by then, so a capital N can only
    // stand for digits.
    std::string pattern;
    for (const char c : LowerCase(name)) {
        if (c < '0' || c > '9')
            pattern += c;
        else if (!pattern.ends_with('N'))
            pattern += 'N';
    }
    // A name unknown as a whole may still be a known opcode with a controller suffix:
    // "volume_oncc7" becomes "volume_onccN", whose suffix starts at 6, which leaves "volume".
    const auto suffix = ControllerSuffix().Match(pattern);
    return IsKnownPattern(pattern) || (suffix && IsKnownPattern(std::string_view(pattern).substr(0, suffix->Offset)));
}

/// A comment mark, a header, or a word, which a header may follow without a blank.
std::optional<TMatch> NextSfzToken(std::string_view line, std::size_t from)
{
    // The order of the alternatives matters, as the word would also match the other two. Two
    // slashes inside a word, as in "a//b", belong to the word and start no comment.
    static const TRegEx token(R"(/{2,2}|<\w+>|\S[^\s<]*)");
    return token.Match(line, from);
}

/// A path may hold blanks, "=" and angle brackets, so it runs up to the next opcode or header that we know, or a
/// comment.
bool EndsSamplePath(std::string_view token)
{
    const std::size_t equals = token.find('=');
    return token.starts_with(CommentMark) || IsSfzHeader(token) ||
           (equals != token.npos && IsSfzOpcodeName(token.substr(0, equals)));
}

// Moves the end past each token that belongs to the path, so blanks before the token that stops it
// are left out. In "sample=Kick 01.wav key=36" the end goes from 11 to 18, and "key=36" stops it
// there.
std::size_t EndOfSamplePath(std::string_view line, std::size_t end)
{
    for (auto next = NextSfzToken(line, end); next && !EndsSamplePath(next->Text); next = NextSfzToken(line, end))
        end = next->End();
    return end;
}

void FireSfzEvent(const std::function<void()>& event)
{
    // Calling an empty std::function throws, so a handler that was not set is skipped.
    if (event)
        event();
}

} // namespace

void TSfzParser::Parse(const std::string& fileName)
{
    // The file is read before the first event, so a failed read fires none.
    const auto lines = SplitLines(ReadTextFile(fileName));
    // Whatever an earlier Parse left open must not cause an end event in this one.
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
            // The exchange marks the group as open and tells whether one was open before, which
            // then ends first.
            if (std::exchange(fGroupIsOpen, true))
                FireSfzEvent(OnGroupEnd);
            FireSfzEvent(OnGroupStart);
        } else if (SameText(token->Text, "<region>")) {
            if (std::exchange(fRegionIsOpen, true))
                FireSfzEvent(OnRegionEnd);
            FireSfzEvent(OnRegionStart);
        } else if (token->Text.find('=') != std::string_view::npos) {
            // Moving the position past the whole path also keeps its later words from being read
            // as tokens of their own.
            if (SameText(GetOpcodeName(token->Text), "sample"))
                position = EndOfSamplePath(line, position);
            const std::string_view opcode = line.substr(token->Offset, position - token->Offset);
            // The name is a view into the line, so a handler that keeps it must copy it.
            if (OnOpcode)
                OnOpcode(GetOpcodeName(opcode), Trim(GetOpcodeValue(opcode)));
        }
    }
}

bool TSfzParser::ReadsAsSamplePath(std::string_view path)
{
    // Parse would split the text at a line break, which ParseLine, given a single line, would not
    // show.
    if (path.find_first_of("\r\n") != path.npos)
        return false;
    TSfzParser parser;
    int events = 0;
    bool readsBack = false;
    parser.OnGroupStart = parser.OnRegionStart = [&] { ++events; };
    parser.OnOpcode = [&](std::string_view name, std::string_view value) {
        ++events;
        readsBack = name == "sample" && value == path;
    };
    parser.ParseLine("sample=" + std::string(path));
    // "Kick key=36.wav" fails by firing two events. "Kick //2.wav" fires one, but with the value
    // "Kick". A path with a blank at its end fails too, as values are trimmed.
    return events == 1 && readsBack;
}

std::string_view GetOpcodeName(std::string_view token)
{
    return token.substr(0, token.find('='));
}

std::string_view GetOpcodeValue(std::string_view token)
{
    // Later "=" signs stay in the value: "sample=a=b" gives "a=b". Without any, the position wraps
    // round to 0 and the whole token is the value.
    return token.substr(token.find('=') + 1);
}

} // namespace kestu::kitfiles
