/*
 * Holds an XML document as nodes in one deque, root first, with each parent keeping plain pointers
 * to its children. Appending to a deque leaves earlier nodes in place, so those pointers stay
 * valid until CreateRoot or a load clears the store. Loading decodes the bytes, drops the
 * declaration and has ParseXml fill the document through TXmlBuilder, which tracks the element
 * that is open. Searching and writing walk the tree with a stack of their own.
 */
#include "platform/system/NativeXml.h"

#include "platform/system/Backend.h"
#include "platform/system/Files.h"
#include "platform/system/Text.h"

#include <algorithm>

namespace kestu::platform {
namespace {

// A template so that const and non-const callers share it. Among duplicates the first attribute
// wins, and the end iterator means none.
template <typename TAttributes>
auto FindAttribute(TAttributes& attributes, std::string_view name)
{
    return std::find_if(attributes.begin(), attributes.end(),
                        [name](const auto& attribute) { return SameText(attribute.first, name); });
}

/// The text has been decoded already, so a parser must not act on the encoding that it declares.
std::string_view WithoutDeclaration(std::string_view text)
{
    // Trimmed first, because the declaration is recognised only at the very start. Without a "?>"
    // the text goes on to the parser whole.
    text = Trim(text);
    const std::size_t end = text.find("?>");
    return text.starts_with("<?xml") && end != text.npos ? Trim(text.substr(end + 2)) : text;
}

std::string EscapeXml(std::string_view text)
{
    std::u32string escaped;
    // A file name on Linux may be in a legacy code page. Read as such, it is found again.
    for (const char32_t c : DecodeUtf8(DecodeStoredText(text))) {
        switch (c) {
        case U'&': escaped += U"&amp;"; break;
        case U'<': escaped += U"&lt;"; break;
        case U'>': escaped += U"&gt;"; break;
        case U'"': escaped += U"&quot;"; break;
        // A parser turns a literal tab or line break in an attribute value into a blank, so these
        // three are written as references.
        case U'\t': escaped += U"&#9;"; break;
        case U'\n': escaped += U"&#10;"; break;
        case U'\r': escaped += U"&#13;"; break;
        // XML has no way to write the rest of the control characters, and one would make the file unreadable.
        default: escaped += c < U' ' || c == 0xFFFE || c == 0xFFFF ? U' ' : c;
        }
    }
    return EncodeUtf8(escaped);
}

// Two blanks a level, levelling off at 64: depth 3 gives 6 and depth 40 gives 64. Without a limit,
// the output for deep nesting would grow with the square of the depth.
std::string Indentation(std::size_t depth)
{
    constexpr std::size_t DeepestIndent = 32;
    return std::string(2 * std::min(depth, DeepestIndent), ' ');
}

/// An element's line: the whole element, or only its start when children follow.
std::string OpeningLine(const TXmlNode& node)
{
    std::string line = "<" + node.Name();
    for (const auto& [name, value] : node.Attributes())
        line += " " + name + "=\"" + EscapeXml(value) + "\"";
    if (node.Children().empty() && node.Value().empty())
        return line + "/>";
    line += ">" + EscapeXml(node.Value());
    return node.Children().empty() ? line + "</" + node.Name() + ">" : line;
}

} // namespace

TXmlNode::TXmlNode(TNativeXml& document, TXmlNode* parent, std::string_view name)
    : fDocument(document), fParent(parent), fName(name)
{}

bool TXmlNode::HasAttribute(std::string_view name) const
{
    return FindAttribute(fAttributes, name) != fAttributes.end();
}

std::string TXmlNode::ReadAttribute(std::string_view name, std::string_view missing) const
{
    const auto found = FindAttribute(fAttributes, name);
    return found != fAttributes.end() ? found->second : std::string(missing);
}

void TXmlNode::WriteAttribute(std::string_view name, std::string_view value)
{
    if (const auto found = FindAttribute(fAttributes, name); found != fAttributes.end())
        found->second = value;
    else
        fAttributes.emplace_back(name, value);
}

TXmlNode& TXmlNode::NodeNew(std::string_view name)
{
    // The document's deque owns the node; the parent lists only its address.
    return *fChildren.emplace_back(&fDocument.fNodes.emplace_back(fDocument, this, name));
}

TXmlNode* TXmlNode::NodeByName(std::string_view name) const
{
    for (TXmlNode* child : fChildren)
        if (SameText(child->fName, name))
            return child;
    return nullptr;
}

// Gathers every match before taking the first, so the cost is that of the whole subtree.
TXmlNode* TXmlNode::FindNode(std::string_view name) const
{
    const std::vector<TXmlNode*> found = FindNodes(name);
    return found.empty() ? nullptr : found.front();
}

std::vector<TXmlNode*> TXmlNode::FindNodes(std::string_view name) const
{
    std::vector<TXmlNode*> found;
    // Children go on the stack in reverse so that the first is popped first. With children a
    // (holding b) and c, the order is a, b, c.
    std::vector<TXmlNode*> pending(fChildren.rbegin(), fChildren.rend());
    while (!pending.empty()) {
        TXmlNode* node = pending.back();
        pending.pop_back();
        if (SameText(node->fName, name))
            found.push_back(node);
        pending.insert(pending.end(), node->fChildren.rbegin(), node->fChildren.rend());
    }
    return found;
}

TXmlNode& TNativeXml::CreateRoot(std::string_view name)
{
    fNodes.clear();
    return fNodes.emplace_back(*this, nullptr, name);
}

bool TNativeXml::LoadFromBytes(TByteSpan bytes)
{
    // Cleared before decoding, so an exception there also leaves the document empty. `text` must
    // outlive the parse, which works on a view of it.
    fNodes.clear();
    const std::string text = DecodeTextFile(AsChars(bytes));
    TXmlBuilder builder(*this);
    if (!ParseXml(WithoutDeclaration(text), builder))
        fNodes.clear();
    return !fNodes.empty();
}

bool TNativeXml::LoadFromFile_Safe(std::string_view fileName)
{
    // The file is read before LoadFromBytes clears anything, so a read that raises leaves the old
    // document intact.
    return LoadFromBytes(ReadFileBytes(fileName));
}

std::string TNativeXml::ToText() const
{
    struct TLine {
        const TXmlNode* Node;
        std::size_t Depth;
        bool Closes;
    };
    std::vector<std::string> lines{R"(<?xml version="1.0" encoding="UTF-8"?>)"};
    std::vector<TLine> pending;
    if (Root())
        pending.push_back({Root(), 0, false});
    while (!pending.empty()) {
        const auto [node, depth, closes] = pending.back();
        pending.pop_back();
        lines.push_back(Indentation(depth) + (closes ? "</" + node->Name() + ">" : OpeningLine(*node)));
        if (closes || node->Children().empty())
            continue;
        // The closing line goes on the stack before the children and therefore comes off after
        // them: r with a and b gives <r>, <a/>, <b/>, </r>.
        pending.push_back({node, depth, true});
        for (auto child = node->Children().rbegin(); child != node->Children().rend(); ++child)
            pending.push_back({*child, depth + 1, false});
    }
    return JoinLines(lines);
}

void TNativeXml::SaveToFile(std::string_view fileName) const
{
    SaveFile(fileName, AsBytes(ToText()));
}

void TXmlBuilder::OpenElement(std::string_view name)
{
    // With nothing open, the new element becomes the root, and CreateRoot discards what the
    // document held.
    fOpen = fOpen ? &fOpen->NodeNew(name) : &fDocument.CreateRoot(name);
}

void TXmlBuilder::AddAttribute(std::string_view name, std::string_view value)
{
    // Needs an open element. It appends without looking for the same name.
    fOpen->fAttributes.emplace_back(name, value);
}

void TXmlBuilder::AddText(std::string_view text)
{
    if (fOpen)
        fOpen->fValue += text;
}

void TXmlBuilder::CloseElement()
{
    if (!fOpen)
        return;
    // Trimmed only here, because text may arrive in pieces and blanks between them belong to the
    // value. Closing the root leaves nothing open, since its parent is null.
    fOpen->fValue = std::string(Trim(fOpen->fValue));
    fOpen = fOpen->fParent;
}

} // namespace kestu::platform
