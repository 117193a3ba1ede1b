/*
 * Loads XML files into a document supplied by the caller and answers nodes that live in it, so the
 * document must outlast them. One loader raises on failure, the other answers null, which suits
 * probing a file for its type.
 */
#include "kitfiles/XmlReading.h"

#include "kitfiles/KitFileError.h"
#include "platform/system/Errors.h"

#include <algorithm>

namespace kestu::kitfiles {

using namespace platform;

const TXmlNode& LoadXmlRoot(TNativeXml& document, const std::string& fileName)
{
    if (!document.LoadFromFile_Safe(fileName) || !document.Root())
        throw EDamagedFile();
    return *document.Root();
}

const TXmlNode* TryLoadXmlRoot(TNativeXml& document, const std::string& fileName)
{
    try {
        // A failed load answers false for some files and raises EFileError for others; both end as
        // null.
        return document.LoadFromFile_Safe(fileName) ? document.Root() : nullptr;
    } catch (const EFileError&) {
        return nullptr;
    }
}

std::string ReadXmlFileType(const std::string& fileName)
{
    TNativeXml document;
    const TXmlNode* root = TryLoadXmlRoot(document, fileName);
    return root ? root->ReadAttribute("FileType") : std::string();
}

std::vector<TXmlNode*> FindFirstNodes(const TXmlNode& parent, std::string_view name, int limit)
{
    auto nodes = parent.FindNodes(name);
    // Without the minimum, resizing would pad a short list with null pointers, which callers
    // dereference.
    nodes.resize(std::min(nodes.size(), static_cast<std::size_t>(limit)));
    return nodes;
}

} // namespace kestu::kitfiles
