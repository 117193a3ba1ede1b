#pragma once

#include "platform/system/NativeXml.h"

#include <string>
#include <vector>

/// What the readers of the XML formats share.
namespace kestu::kitfiles {

/// Loads the document and answers its root. Raises EDamagedFile when it is malformed.
const platform::TXmlNode& LoadXmlRoot(platform::TNativeXml& document, const std::string& fileName);

/// Null when the file is malformed or cannot be read.
const platform::TXmlNode* TryLoadXmlRoot(platform::TNativeXml& document, const std::string& fileName);

/// The root's "FileType" attribute; empty when there is none, or the file is no XML.
std::string ReadXmlFileType(const std::string& fileName);

/// The first `limit` elements of that name at any depth below `parent`, in document order.
std::vector<platform::TXmlNode*> FindFirstNodes(const platform::TXmlNode& parent, std::string_view name, int limit);

} // namespace kestu::kitfiles
