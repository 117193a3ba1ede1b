/*
 * Lists and searches folders, copies files, and makes file names and paths. Every listing goes
 * through ListFolderContents, which drops hidden entries and sorts the rest, so the search and the
 * step to a neighbour file see one order. For numbering, MakeUniqueFileName repeats
 * IncrementFileNameNumber, which splits the path and hands the bare name to IncrementNameNumber.
 * Nothing is kept between calls.
 */
#include "shared/FileUtils.h"

#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "platform/system/RegEx.h"
#include "platform/system/Text.h"
#include "shared/TextUtils.h"

#include <algorithm>
#include <set>

namespace kestu::shared {

using namespace platform;

namespace {

/// Sorts as NameComesBefore does, but folds each name only once.
void SortNames(std::vector<std::string>& names)
{
    std::vector<std::pair<std::string, std::string>> keyed;
    keyed.reserve(names.size());
    // The name is moved only inside emplace_back, after FoldCase has read it.
    for (std::string& name : names)
        keyed.emplace_back(FoldCase(name), std::move(name));
    std::sort(keyed.begin(), keyed.end());
    std::transform(keyed.begin(), keyed.end(), names.begin(), [](auto& entry) { return std::move(entry.second); });
}

std::string NeighbourFile(std::string_view fileName, std::string_view mask, int step)
{
    const std::string folder = ExtractFilePath(fileName);
    const std::vector<std::string> names = ListFiles(folder, mask);
    const auto place = std::ranges::find(names, ExtractFileName(fileName)) - names.begin();
    // A file that is hidden or does not fit the mask is not in the list, and is given back itself.
    // Testing for equality with the size is enough, as step is only -1 or +1: for the last of
    // three names, 2 + 1 == 3.
    if (place == std::ssize(names) || place + step < 0 || place + step == std::ssize(names))
        return std::string(fileName);
    return folder + names[static_cast<std::size_t>(place + step)];
}

/// Adds one to a run of digits of any length, and drops its leading zeros.
std::string NextNumber(std::string_view digits)
{
    // The added zero takes the last carry, so the loop stops before the front: "99" becomes "099",
    // then "100". It also lets an empty text become "1", while "007" gives "8".
    std::string number = "0" + std::string(digits);
    auto digit = number.rbegin();
    for (; *digit == '9'; ++digit)
        *digit = '0';
    ++*digit;
    return number.substr(number.find_first_not_of('0'));
}

} // namespace

bool NameComesBefore(std::string_view a, std::string_view b)
{
    // The raw name settles ties, so that "Kick" and "kick" have a fixed order.
    return std::pair(FoldCase(a), a) < std::pair(FoldCase(b), b);
}

TFolderListing ListFolderContents(std::string_view dir)
{
    TFolderListing listing;
    for (TFolderEntry& entry : ListFolder(dir))
        if (!entry.IsHidden)
            (entry.IsFolder ? listing.Folders : listing.Files).push_back(std::move(entry.Name));
    SortNames(listing.Folders);
    SortNames(listing.Files);
    return listing;
}

std::vector<std::string> ListFiles(std::string_view dir, std::string_view mask)
{
    std::vector<std::string> names = ListFolderContents(dir).Files;
    std::erase_if(names, [mask](const std::string& name) { return !MatchesMask(name, mask); });
    return names;
}

std::vector<std::string> ListSubFolders(std::string_view dir)
{
    return ListFolderContents(dir).Folders;
}

std::string GetPreviousFile(std::string_view fileName, std::string_view mask)
{
    return NeighbourFile(fileName, mask, -1);
}

std::string GetNextFile(std::string_view fileName, std::string_view mask)
{
    return NeighbourFile(fileName, mask, +1);
}

std::string SearchFileRecursive(std::string_view folder, std::string_view fileName, bool recursive,
                                const TSearchCallback& callback)
{
    const std::string foldedName = FoldCase(fileName);
    std::string inAnotherCase;
    std::set<TFileIdentity> entered;
    for (std::vector<std::string> pending{std::string(folder)}; !pending.empty();) {
        const std::string current = std::move(pending.back());
        pending.pop_back();
        // Skipping a folder seen before also ends loops made by links. One without an identity is
        // still tried.
        if (const auto identity = FileIdentity(current); identity && !entered.insert(*identity).second)
            continue;
        if (callback)
            callback(current);

        const TFolderListing listing = ListFolderContents(current);
        for (const std::string& name : listing.Files) {
            if (name == fileName)
                return JoinPath(current, name);
            // The search goes on after such a match, as an exact one further down beats it.
            if (inAnotherCase.empty() && FoldCase(name) == foldedName)
                inAnotherCase = JoinPath(current, name);
        }
        // Pushed in reverse, so that the stack gives them back sorted: of A and B, A is popped
        // first, and its sub-folders come before B.
        if (recursive)
            for (auto name = listing.Folders.rbegin(); name != listing.Folders.rend(); ++name)
                pending.push_back(JoinPath(current, *name));
    }
    return inAnotherCase;
}

bool CopyFileIfDifferent(std::string_view source, std::string_view dest)
{
    try {
        // The bytes are read before SaveFile is called, so a source that cannot be read leaves
        // `dest` as it was.
        if (source != dest && !IsSameFile(source, dest))
            SaveFile(dest, ReadFileBytes(source));
        return true;
    } catch (const EFileError&) {
        return false;
    }
}

std::string ExtractFileNameNoExt(std::string_view fileName)
{
    return ChangeFileExt(ExtractFileName(fileName), "");
}

std::string IncrementNameNumber(std::string_view name, int width)
{
    // Takes the digits at the end with the blanks before them: in "Kick 09" that is " 09" at
    // offset 4, which leads to "Kick 10". Without digits, an empty match at the end keeps the
    // whole name, and the number starts at 1.
    const TMatch match = TRegEx(R"((([\s]+)?[0-9]+)$)").Match(name).value_or(TMatch{name.size(), {}});
    return std::string(name.substr(0, match.Offset)) + " " + ZeroPad(NextNumber(Trim(match.Text)), width);
}

std::string IncrementFileNameNumber(std::string_view fileName, int width)
{
    return ExtractFilePath(fileName) + IncrementNameNumber(ExtractFileNameNoExt(fileName), width) +
           ExtractFileExt(fileName);
}

std::string MakeUniqueFileName(std::string_view fileName)
{
    std::string unique(fileName);
    // With "Loop.wav" and "Loop 01.wav" taken, this ends at "Loop 02.wav".
    while (FileIdentity(unique))
        unique = IncrementFileNameNumber(unique, 2);
    return unique;
}

std::string ResolveRelativePath(std::string_view path, std::string_view base)
{
    const std::string native = FromStoredPath(path);
    return CanonicalizePath(IsAbsoluteStoredPath(path) ? native : JoinPath(base, native));
}

std::string ResolveShortcut(std::string_view fileName)
{
    if (!ShortcutExists(fileName))
        throw std::runtime_error("File not found. " + QuoteString(fileName));
    if (!HasExtension(fileName, ".lnk"))
        throw std::runtime_error("This is not a .LNK file.");
    return ReadShortcutTarget(fileName);
}

} // namespace kestu::shared
