/*
 * Gives a test a folder of its own under the temporary folder, made on construction and removed on
 * destruction. Every name passed in goes through operator/, which turns it into a native path, and
 * the other methods build on that.
 */
#include "support/TempFolder.h"

#include "platform/system/Environment.h"
#include "platform/system/Files.h"
#include "platform/system/Guid.h"
#include "platform/system/Paths.h"

#include <filesystem>

namespace kestu::test {

using namespace platform;

TTempFolder::TTempFolder()
    : fPath(JoinPath(GetSpecialFolderPath(sfTemporary), "kestu-" + TGuidEx::ToString(TGuidEx::NewGuid()).substr(1, 13)))
{
    ForceDirectories(fPath);
}

TTempFolder::~TTempFolder()
{
    // Taking an error code keeps remove_all from throwing on a file system error, which would end
    // the program if it left a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(std::u8string(fPath.begin(), fPath.end()), ignored);
}

std::string TTempFolder::operator/(std::string_view name) const
{
    return JoinPath(fPath, FromStoredPath(name));
}

std::string TTempFolder::MakeFolder(std::string_view name) const
{
    ForceDirectories(*this / name);
    return *this / name;
}

std::string TTempFolder::Write(std::string_view name, TByteSpan content) const
{
    std::string path = *this / name;
    // The name may contain folders, as in "a/b.txt", and these must exist before the file is
    // saved.
    ForceDirectories(ExtractFileDir(path));
    SaveFile(path, content);
    return path;
}

std::string TTempFolder::Write(std::string_view name, std::string_view content) const
{
    return Write(name, AsBytes(content));
}

std::string TTempFolder::Read(std::string_view name) const
{
    return std::string(AsChars(ReadFileBytes(*this / name)));
}

} // namespace kestu::test
