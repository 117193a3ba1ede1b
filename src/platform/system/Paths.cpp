/*
 * Takes paths apart and builds them as text, leaving the system's own rules to RootLength,
 * IsSeparator and IsSameFileName. NameStart and ExtensionStart find the cuts that the Extract
 * functions and ChangeFileExt share, while CanonicalizePath and ExtractRelativePath work on the
 * names in a TPathSteps. Paths in documents have a stored form: FromStoredPath converts on the way
 * in, ToStoredPathFrom on the way out. MatchesMask and PlainFileName deal with single names.
 */
#include "platform/system/Paths.h"

#include "platform/system/Backend.h"
#include "platform/system/Text.h"

#include <algorithm>

namespace kestu::platform {
namespace {

// Walks back to the last separator but never into the root. A path that is only a root, or ends
// with a separator, gives its full length and so an empty name.
std::size_t NameStart(std::string_view path)
{
    std::size_t start = path.size();
    for (const std::size_t root = RootLength(path); start > root && !IsSeparator(path[start - 1]);)
        --start;
    return start;
}

// A dot counts only inside the name: "a.b/c" has no extension, and the result is the path's
// length. A leading dot counts, so ".profile" is all extension.
std::size_t ExtensionStart(std::string_view path)
{
    return std::min(path.size(), path.rfind('.') < NameStart(path) ? path.npos : path.rfind('.'));
}

/// A path as its root and the names below it, with "." and ".." worked out.
struct TPathSteps {
    std::string Root;
    std::vector<std::string> Names;

    explicit TPathSteps(std::string_view path) : Root(path.substr(0, RootLength(path)))
    {
        // Roots written with different separators must come out alike, because ExtractRelativePath
        // compares them.
        std::replace_if(Root.begin(), Root.end(), IsSeparator, PathSeparator);
        for (auto start = path.begin() + static_cast<std::ptrdiff_t>(Root.size()); start != path.end();) {
            const auto end = std::find_if(start, path.end(), IsSeparator);
            Step(std::string(start, end));
            // Steps over one separator. A doubled one yields an empty name, which Step drops.
            start = end == path.end() ? end : end + 1;
        }
    }

    void Step(std::string name)
    {
        // ".." takes back the name before it. With none left it is kept in a relative path and
        // dropped below a root: "a/../../b" becomes "../b", but "/../b" becomes "/b". So ".." can
        // stand only at the front of Names, and only without a root.
        if (name == ".." && !Names.empty() && Names.back() != "..")
            Names.pop_back();
        else if (!name.empty() && name != "." && (name != ".." || Root.empty()))
            Names.push_back(std::move(name));
    }

    std::string Text() const
    {
        std::string path = Root;
        for (const std::string& name : Names)
            path = IncludeTrailingSeparator(path).append(name);
        return path;
    }
};

bool MatchesOneMask(std::u32string_view name, std::u32string_view mask)
{
    // Without this, a name that has no dot, such as "README", would not fit.
    if (mask == U"*.*")
        return true;
    // `afterStar` is the mask position behind the latest star, and `starEnd` is where in the name
    // that star stops. On a mismatch the star takes one more character and matching resumes behind
    // it. For "aab" and "*ab", the "b" fails at the second "a", the star takes the first "a", and
    // "ab" then fits. Earlier stars never need another try.
    std::size_t n = 0, m = 0, afterStar = mask.npos, starEnd = 0;
    while (n < name.size()) {
        // Tested before the literal comparison, because a name may itself hold a "*".
        if (m < mask.size() && mask[m] == U'*') {
            afterStar = ++m;
            starEnd = n;
        } else if (m < mask.size() && (mask[m] == U'?' || mask[m] == name[n])) {
            ++m;
            ++n;
        } else if (afterStar != mask.npos) {
            m = afterStar;
            n = ++starEnd;
        } else {
            return false;
        }
    }
    // The name is used up, so what is left of the mask may only be stars.
    return mask.find_first_not_of(U'*', m) == mask.npos;
}

/// Windows takes these for devices in any folder and with any extension.
bool IsDeviceName(std::string_view name)
{
    // Cut at the first dot, not the last: "nul.tar.gz" counts as NUL.
    const std::string stem = UpperCase(Trim(name.substr(0, name.find('.'))));
    if (stem.size() == 4 && stem[3] >= '1' && stem[3] <= '9')
        return stem.starts_with("COM") || stem.starts_with("LPT");
    return stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL";
}

} // namespace

bool IsAbsolutePath(std::string_view path)
{
    return RootLength(path) > 0;
}

std::string JoinPath(std::string_view folder, std::string_view name)
{
    std::string path(folder);
    if (path.empty() || !IsSeparator(path.back()))
        path += PathSeparator;
    return path.append(name);
}

std::string IncludeTrailingSeparator(std::string_view folder)
{
    return folder.empty() ? std::string() : JoinPath(folder, "");
}

std::string ExcludeTrailingSeparator(std::string_view folder)
{
    // Removes every trailing separator, so "a//" gives "a".
    for (const std::size_t root = RootLength(folder); folder.size() > root && IsSeparator(folder.back());)
        folder.remove_suffix(1);
    return std::string(folder);
}

std::string ExtractFilePath(std::string_view path)
{
    return std::string(path.substr(0, NameStart(path)));
}

std::string ExtractFileDir(std::string_view path)
{
    return ExcludeTrailingSeparator(ExtractFilePath(path));
}

std::string ExtractFileName(std::string_view path)
{
    return std::string(path.substr(NameStart(path)));
}

std::string ExtractFileExt(std::string_view path)
{
    return std::string(path.substr(ExtensionStart(path)));
}

std::string ChangeFileExt(std::string_view path, std::string_view extension)
{
    return std::string(path.substr(0, ExtensionStart(path))).append(extension);
}

bool HasExtension(std::string_view path, std::string_view extension)
{
    return SameText(path.substr(ExtensionStart(path)), extension);
}

std::string CanonicalizePath(std::string_view path)
{
    const std::string canonical = TPathSteps(path).Text();
    // "a/.." cancels out to nothing, yet still means the current folder.
    return canonical.empty() && !path.empty() ? "." : canonical;
}

std::string ExtractRelativePath(std::string_view folder, std::string_view path)
{
    const TPathSteps from(folder), to(path);
    // A relative `folder` has no root to start from, so the path comes back unchanged then too.
    if (from.Root.empty() || !IsSameFileName(from.Root, to.Root))
        return std::string(path);

    const auto [up, down] =
        std::mismatch(from.Names.begin(), from.Names.end(), to.Names.begin(), to.Names.end(), IsSameFileName);
    TPathSteps way("");
    // One ".." for each folder name past the common part, then the rest of the target. From "/a/b"
    // to "/a/c/d", "b" is left over and gives "../c/d". Equal paths give an empty text.
    way.Names.assign(static_cast<std::size_t>(from.Names.end() - up), "..");
    way.Names.insert(way.Names.end(), down, to.Names.end());
    return way.Text();
}

bool MatchesMask(std::string_view name, std::string_view masks)
{
    // Decoded to whole characters so that "?" stands for one character and not for one byte.
    const std::u32string folded = DecodeUtf8(FoldCase(name));
    // The "<=" gives an empty mask its turn, which fits only an empty name. `end + 1` passes the
    // size after the last mask and ends the loop.
    for (std::size_t start = 0; start <= masks.size();) {
        const std::size_t end = std::min(masks.find(';', start), masks.size());
        if (MatchesOneMask(folded, DecodeUtf8(FoldCase(Trim(masks.substr(start, end - start))))))
            return true;
        start = end + 1;
    }
    return false;
}

std::string FromStoredPath(std::string_view stored)
{
    std::string path(stored);
    // Both separators are replaced on every system, so a "\" that belongs to a name would split
    // it; ToStoredPathFrom avoids storing such a relative path.
    std::replace_if(
        path.begin(), path.end(), [](char c) { return c == '/' || c == '\\'; }, PathSeparator);
    return path;
}

std::string ToStoredPath(std::string_view path)
{
    std::string stored(path);
    if (!IsAbsolutePath(path))
        std::replace_if(stored.begin(), stored.end(), IsSeparator, '\\');
    return stored;
}

bool IsStorableRelativePath(std::string_view relativePath)
{
    return PathSeparator == '\\' || relativePath.find('\\') == relativePath.npos;
}

std::string ToStoredPathFrom(std::string_view folder, std::string_view path)
{
    // Without a shared root this is `path` itself, and an absolute one then passes through either
    // branch unchanged.
    const std::string relative = ExtractRelativePath(folder, path);
    return IsStorableRelativePath(relative) ? ToStoredPath(relative) : std::string(path);
}

bool IsAbsoluteStoredPath(std::string_view stored)
{
    // Looks at the text alone, because the path may come from the other system: "C:\a" and "/a"
    // count on both.
    const std::string start = LowerCase(stored.substr(0, 2));
    const bool hasDrive = start.size() == 2 && start[0] >= 'a' && start[0] <= 'z' && start[1] == ':';
    return hasDrive || start.starts_with('/') || start.starts_with('\\');
}

std::string PlainFileName(std::string_view name, std::string_view fallback)
{
    // Short enough to leave room for a number and an extension within any file system's limit.
    constexpr std::size_t LongestName = 200;
    constexpr std::string_view Forbidden = "/\\:*?\"<>|";

    // Shortened before characters are replaced. Each replacement swaps one byte for one, so the
    // limit still holds, and bytes of multi-byte characters are left as they are.
    std::string plain(TruncateUtf8(Trim(name), LongestName));
    std::replace_if(
        plain.begin(), plain.end(),
        [=](unsigned char c) { return c < ' ' || Forbidden.find(static_cast<char>(c)) != Forbidden.npos; }, '_');
    // Windows drops dots and blanks from a name's end, and a dot at its start hides a file on Linux.
    plain.erase(plain.find_last_not_of(". ") + 1);
    // "..a/b." has become "..a_b" by now and ends as "a_b". A name of only dots and blanks is
    // already empty, which this call tolerates.
    plain.erase(0, plain.find_first_not_of(". "));
    if (plain.empty())
        return std::string(fallback);
    // Checked last, because stripping can uncover a device name: ".con" becomes "con" and then
    // "_con".
    return IsDeviceName(plain) ? "_" + plain : plain;
}

} // namespace kestu::platform
