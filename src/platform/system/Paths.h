#pragma once

#include <string>
#include <string_view>

/// Paths as texts. Nothing here looks at the disk.
namespace kestu::platform {

/// What this system puts between a folder and a name.
extern const char PathSeparator;

bool IsAbsolutePath(std::string_view path);

/// Puts a separator between the two unless `folder` ends with one, even when `folder` is empty.
std::string JoinPath(std::string_view folder, std::string_view name);

/// An empty path stays empty.
std::string IncludeTrailingSeparator(std::string_view folder);

/// A root keeps its separator.
std::string ExcludeTrailingSeparator(std::string_view folder);

/// The folder with its trailing separator; empty for a bare name.
std::string ExtractFilePath(std::string_view path);

/// The folder without a trailing separator, unless it is a root.
std::string ExtractFileDir(std::string_view path);

std::string ExtractFileName(std::string_view path);

/// The final extension with its dot, as written; empty when there is none.
std::string ExtractFileExt(std::string_view path);

/// `extension` includes its dot, or is empty to remove the old one.
std::string ChangeFileExt(std::string_view path, std::string_view extension);

/// Whether the final extension is `extension` (".wav"), in any letter case.
bool HasExtension(std::string_view path, std::string_view extension);

/// Without "." and ".." parts and doubled separators. Empty for an empty path.
std::string CanonicalizePath(std::string_view path);

/// The way from `folder` to `path`, with ".." steps where needed. The path itself when they share no root.
std::string ExtractRelativePath(std::string_view folder, std::string_view path);

/// Whether a name fits a mask with "*" and "?", in any letter case. Several masks are separated by ";", and "*.*"
/// fits every name.
bool MatchesMask(std::string_view name, std::string_view masks);

/// A path read from a document, which either system may have written, with this system's separators.
/// Every stored path passes through here before it is taken apart or sought with FindStoredPath.
std::string FromStoredPath(std::string_view stored);

/// A path as documents hold it: a relative one with "\" on every system, an absolute one as it is.
std::string ToStoredPath(std::string_view path);

/// Whether a relative path, stored with "\" between its parts, reads back as itself. On a system where a name may hold
/// a "\", a path whose names do would read back as another one: such a file is stored by its absolute path.
bool IsStorableRelativePath(std::string_view relativePath);

/// How a document names `path` from `folder`: relative to it where the relative path reads back as itself, else the
/// absolute path as it is.
std::string ToStoredPathFrom(std::string_view folder, std::string_view path);

/// Whether a stored path starts at a root or a drive on the system that wrote it.
bool IsAbsoluteStoredPath(std::string_view stored);

/// Reduces a name from outside to one that, on every system, names a file directly inside a folder: separators and
/// other forbidden characters become "_". Gives `fallback` when nothing is left.
std::string PlainFileName(std::string_view name, std::string_view fallback = "Untitled");

} // namespace kestu::platform
