#pragma once

#include "controls/CustomTreeView.h"
#include "controls/VstImageBuffer.h"

namespace kestu::platform {
class TByteReader;
}

namespace kestu::controls {

/// The browser's tree: rows with icons, a selection of several nodes, scrolling, and dragging. It takes neither keys
/// nor the wheel itself. A node that is deleted leaves the selection.
class TEasyTreeView : public TCustomEasyTreeView {
public:
    // Look. Call `CalcTreeDimensions` after changing a size.

    /// The height of a row; at least 1.
    int DefaultNodeHeight() const { return fDefaultNodeHeight; }
    void SetDefaultNodeHeight(int height);
    /// Sets the font's size in points, and the rows to the height of its lines.
    void SetFontSize(int size);
    int ChildIndent = 12;
    int RootIndent = 4;
    TColor SelectedNodeColor = platform::clBlack;
    std::uint8_t SelectedNodeAlpha = 35;

    // Selection.

    /// The focused node, or null.
    TETNode* Selected() const { return fSelected.Get(); }
    /// Focuses the node and anchors ranges at it. Unless it is selected already, it becomes the only selected node.
    void SetSelected(TETNode* node);
    void SelectNone() { SetSelected(nullptr); }
    int SelectedCount() const { return static_cast<int>(fSelection.size()); }
    /// In the order of selecting; null past the end.
    TETNode* GetSelected(int index) const;
    TETNode* GetFirstSelected() const { return GetSelected(0); }
    /// Move the end of the selected range to the focused node's previous and next sibling.
    void SelectUp();
    void SelectDown();
    /// Select only the node a view's height above and below the focused one.
    void PageUp() { MoveByPages(-1); }
    void PageDown() { MoveByPages(1); }

    // Where nodes are. These three go by how far the tree was scrolled when it was last painted.

    /// From the left of the node's icon to the end of its caption, and as high as its row.
    TRect NodeRect(const TETNode& node) const;
    TETNode* GetNodeAt(int x, int y) const;
    bool IsNodeInView(const TETNode& node) const;

    // Scrolling.

    int TreeWidth() const { return fTreeWidth; }
    int TreeHeight() const { return fTreeHeight; }
    /// How far the content is moved; 0 or less, and held within the content.
    int TreeOffsetX() const { return fOffset.X; }
    void SetTreeOffsetX(int offset);
    int TreeOffsetY() const { return fOffset.Y; }
    void SetTreeOffsetY(int offset);
    /// The share of the content that the view shows.
    float ScrollRangeX() const;
    float ScrollRangeY() const;
    /// The getters answer 1 at the left or top, and when everything fits; the setters take 0 for that place.
    float ScrollPosX() const;
    void SetScrollPosX(float pos);
    float ScrollPosY() const;
    void SetScrollPosY(float pos);
    /// Leaves two rows to be seen below the node. Does nothing for null.
    void ScrollIntoView(const TETNode* node);
    void MoveTreeDown() { SetTreeOffsetY(fOffset.Y - fDefaultNodeHeight); }
    void MoveTreeUp() { SetTreeOffsetY(fOffset.Y + fDefaultNodeHeight); }

    /// Appends the nodes with their data, the scroll offsets and the focused node.
    void SaveToStream(platform::TBytes& stream) const;
    /// A stream that is cut short or damaged gives an empty tree, and the answer false.
    [[nodiscard]] bool LoadFromStream(platform::TByteSpan stream);

    void CalcTreeDimensions() override;
    void SetBounds(int left, int top, int width, int height) override;
    void Invalidate() override;
    const TVstImageBuffer& BackBuffer() const { return fBuffer; }

    /// The node's icon, or null.
    std::function<TSharedBitmap(const TETNode& node)> OnGetNodeBitmap;
    /// The background of the tree's parent, or null for white.
    std::function<TSharedBitmap()> OnGetBackground;
    /// With the focused node, or null.
    std::function<void(TETNode* node)> OnSelectionChange;
    /// The offset or the dimensions have changed. The handler may resize the tree.
    TNotifyEvent OnScrollXChange, OnScrollYChange;
    /// Once for each press on a node, when the mouse has moved more than 10 pixels.
    TNotifyEvent OnNodeDrag;

protected:
    void Paint(TCanvas& canvas) override;
    void MouseDown(const TMouseEvent& event) override;
    void MouseMove(const TMouseEvent& event) override;
    void MouseUp(const TMouseEvent& event) override;
    void FontChanged() override;
    void NodesDeleted() override;

private:
    int RowTop(int row, int offsetY) const { return RootIndent + offsetY + row * fDefaultNodeHeight; }
    TRect CaptionRect(const TETNode& node, bool hasIcon) const;
    int CaptionWidth(const TETNode& node) const;
    void Redraw(const TBitmap* background);
    void DrawNode(const TETNode& node);

    void AddToSelection(TETNode& node);
    void EmptySelection();
    void SelectAlone(TETNode* node);
    void SelectRangeTo(TETNode& node);
    void ExtendSelectionTo(TETNode* node);
    void FocusNode(TETNode* node);
    void MoveByPages(int pages);
    void SelectByLeftPress(TETNode* node, forms::TShiftState shift);

    /// Each node read from a stream, with the top that was stored for it.
    using TStoredTops = std::vector<std::pair<TETNode*, int>>;
    void SaveNodeToStream(const TETNode& node, platform::TBytes& stream, std::optional<int>& selectedTop) const;
    void LoadNodeFromStream(TETNode& node, platform::TByteReader& stream, TStoredTops& tops);

    int fDefaultNodeHeight = 16;
    int fTreeWidth = 0;
    int fTreeHeight = 0;
    TPoint fOffset;
    TPoint fDrawnOffset;
    TVstImageBuffer fBuffer;
    bool fNeedsRedraw = true;

    std::vector<forms::TWeak<TETNode>> fSelection; // holds the focused node too
    forms::TWeak<TETNode> fSelected;
    forms::TWeak<TETNode> fAnchor;
    forms::TWeak<TETNode> fPressedNode; // until the press ends or becomes a drag
    TPoint fPressPos;
};

} // namespace kestu::controls
