#pragma once

#include "platform/system/Bytes.h"

#include <deque>
#include <string>
#include <utility>

namespace kestu::platform {

class TNativeXml;

/// An element of a TNativeXml, which owns it. Names of elements and attributes are compared ignoring letter case.
class TXmlNode {
public:
    using TAttribute = std::pair<std::string, std::string>;

    TXmlNode(TNativeXml& document, TXmlNode* parent, std::string_view name);
    TXmlNode(const TXmlNode&) = delete;
    TXmlNode& operator=(const TXmlNode&) = delete;

    const std::string& Name() const { return fName; }
    TXmlNode* Parent() const { return fParent; }
    const std::vector<TXmlNode*>& Children() const { return fChildren; }

    /// The element's own text; one that was loaded has no white space around it.
    const std::string& Value() const { return fValue; }
    void SetValue(std::string_view value) { fValue = value; }

    const std::vector<TAttribute>& Attributes() const { return fAttributes; }
    bool HasAttribute(std::string_view name) const;
    std::string ReadAttribute(std::string_view name, std::string_view missing = {}) const;

    /// Replaces the attribute of that name, or appends one.
    void WriteAttribute(std::string_view name, std::string_view value);

    /// Appends a child element.
    TXmlNode& NodeNew(std::string_view name);

    /// The first child of that name, or null.
    TXmlNode* NodeByName(std::string_view name) const;

    /// The first element of that name at any depth below this one, or null.
    TXmlNode* FindNode(std::string_view name) const;

    /// Every element of that name at any depth below this one, in document order.
    std::vector<TXmlNode*> FindNodes(std::string_view name) const;

private:
    friend class TXmlBuilder;

    TNativeXml& fDocument;
    TXmlNode* fParent;
    std::string fName;
    std::string fValue;
    std::vector<TAttribute> fAttributes;
    std::vector<TXmlNode*> fChildren;
};

/// An XML document in memory. Nothing in it recurses, so any depth of nesting is safe, and it never reads an
/// external entity.
class TNativeXml {
public:
    TNativeXml() = default;
    TNativeXml(const TNativeXml&) = delete;
    TNativeXml& operator=(const TNativeXml&) = delete;

    /// Null while the document is empty.
    TXmlNode* Root() { return fNodes.empty() ? nullptr : &fNodes.front(); }
    const TXmlNode* Root() const { return fNodes.empty() ? nullptr : &fNodes.front(); }

    /// Empties the document and gives it a new root.
    TXmlNode& CreateRoot(std::string_view name);

    /// False for a malformed document, which leaves this one empty. The bytes are read as any text file's are
    /// (see DecodeTextFile), whatever encoding they declare.
    [[nodiscard]] bool LoadFromBytes(TByteSpan bytes);

    /// As LoadFromBytes. Raises EFileError when the file cannot be read.
    [[nodiscard]] bool LoadFromFile_Safe(std::string_view fileName);

    /// Indented UTF-8 with a declaration.
    std::string ToText() const;

    /// Raises EFileError.
    void SaveToFile(std::string_view fileName) const;

private:
    friend class TXmlNode;

    std::deque<TXmlNode> fNodes;
};

} // namespace kestu::platform
