// The tree's stream form. Each node, the master node first, is its caption and data (each behind its length), whether
// it is expanded, its top, and its children behind their count. The offsets and the focused node's top follow.
#include "controls/EasyTreeView.h"

#include "platform/system/ByteStreams.h"
#include "platform/system/Text.h"

namespace kestu::controls {

using namespace platform;

namespace {

/// Far deeper than folders nest, and shallow enough for the stack.
constexpr int MaxStoredDepth = 500;

void AppendSizedBytes(TBytes& stream, TByteSpan bytes)
{
    AppendNumber<std::int32_t>(stream, static_cast<std::int32_t>(bytes.size()));
    AppendBytes(stream, bytes);
}

TByteSpan ReadSizedBytes(TByteReader& stream)
{
    return stream.ReadBytes(stream.Read<std::uint32_t>());
}

} // namespace

void TEasyTreeView::SaveToStream(TBytes& stream) const
{
    std::optional<int> selectedTop;
    SaveNodeToStream(MasterNode(), stream, selectedTop);
    AppendNumber<std::int32_t>(stream, fOffset.X);
    AppendNumber<std::int32_t>(stream, fOffset.Y);
    stream.push_back(selectedTop ? 1 : 0);
    if (selectedTop)
        AppendNumber<std::int32_t>(stream, *selectedTop);
}

void TEasyTreeView::SaveNodeToStream(const TETNode& node, TBytes& stream, std::optional<int>& selectedTop) const
{
    // The top is what finds the focused node again, so a node without a row gets one that no other node has.
    const int top = node.Visible() ? RowTop(RowOf(node), fOffset.Y) : INT32_MIN + static_cast<int>(stream.size());
    if (&node == Selected())
        selectedTop = top;
    AppendSizedBytes(stream, AsBytes(EncodeStoredText(node.Caption())));
    AppendSizedBytes(stream, node.Data);
    stream.push_back(node.Expanded() ? 1 : 0);
    AppendNumber<std::int32_t>(stream, top);
    AppendNumber<std::int32_t>(stream, node.ChildCount());
    for (const auto& child : node.fChildList)
        SaveNodeToStream(*child, stream, selectedTop);
}

bool TEasyTreeView::LoadFromStream(TByteSpan stream)
{
    DeleteChildNodes(MasterNode());
    TStoredTops tops;
    TPoint offset;
    std::optional<int> selectedTop;
    try {
        TByteReader reader(stream);
        LoadNodeFromStream(MasterNode(), reader, tops);
        offset = {reader.Read<std::int32_t>(), reader.Read<std::int32_t>()};
        if (reader.Read<std::uint8_t>() == 1)
            selectedTop = reader.Read<std::int32_t>();
    } catch (const EReadError&) {
        Clear();
        return false;
    }

    const auto found =
        std::find_if(tops.begin() + 1, tops.end(), [&](const auto& top) { return top.second == selectedTop; });
    const forms::TWeak<TETNode> selected = found != tops.end() ? found->first : nullptr;
    fOffset = offset;
    CalcTreeDimensions();
    if (selected)
        SetSelected(selected.Get());
    return true;
}

void TEasyTreeView::LoadNodeFromStream(TETNode& node, TByteReader& stream, TStoredTops& tops)
{
    if (node.Depth() > MaxStoredDepth)
        throw EReadError();
    node.SetCaption(DecodeStoredText(AsChars(ReadSizedBytes(stream))));
    const TByteSpan data = ReadSizedBytes(stream);
    node.Data.assign(data.begin(), data.end());
    node.fExpanded = stream.Read<std::uint8_t>() != 0;
    tops.emplace_back(&node, stream.Read<std::int32_t>());
    for (auto children = stream.Read<std::int32_t>(); children > 0; --children)
        LoadNodeFromStream(CreateNode(node), stream, tops);
}

} // namespace kestu::controls
