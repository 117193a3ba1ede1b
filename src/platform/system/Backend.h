#pragma once

#include "platform/system/Errors.h"
#include "platform/system/NativeXml.h"

#include <optional>

/// What the portable half of this folder asks of each system. Nothing above platform/ includes this.
namespace kestu::platform {

bool IsSeparator(char character);

/// The length of the root that a path starts with ("/", "C:\", "\\server\share\"); 0 for a relative path.
std::size_t RootLength(std::string_view path);

/// Whether two spellings of a file's name mean one file on this system.
bool IsSameFileName(std::string_view a, std::string_view b);

/// Makes one folder, if it can.
void MakeFolder(const std::string& path);

/// For the systems' use: the errors of reading and saving, and a fresh name for a save in progress.
EFileError OpenError(std::string_view path, std::string_view reason);
EFileError CreateError(std::string_view path, std::string_view reason);
std::string TemporaryNameBeside(std::string_view path);

/// How many of the units of TFileStamp::Modified make a second.
extern const std::int64_t FileTimeUnitsPerSecond;

/// For a save that has just replaced `savedFile`: removes the temporary files that earlier saves, killed or cut off
/// by a power cut, left beside it. Only files of exactly TemporaryNameBeside's pattern go, never a link, and only
/// those written long enough before `savedFile` that no save can still be writing them. It raises nothing: the save is
/// done, and must not seem to have failed.
void RemoveStaleTemporaries(std::string_view savedFile) noexcept;

/// A text in the code page in which this system stores it, even if characters are lost.
std::string EncodeInCodePage(std::string_view text);

/// Grows a document from a parser's events.
class TXmlBuilder {
public:
    explicit TXmlBuilder(TNativeXml& document) : fDocument(document) {}

    void OpenElement(std::string_view name);
    void AddAttribute(std::string_view name, std::string_view value);
    void AddText(std::string_view text);
    void CloseElement();

private:
    TNativeXml& fDocument;
    TXmlNode* fOpen = nullptr;
};

/// Parses UTF-8 that has no XML declaration. False when it is malformed.
bool ParseXml(std::string_view text, TXmlBuilder& builder);

} // namespace kestu::platform
