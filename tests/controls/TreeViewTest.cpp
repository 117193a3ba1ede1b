/*
 * Exercises a tree view through simulated clicks, drags, paging, scrolling and streaming, on a
 * small tree of three folders that the fixture builds. Tests name nodes by caption: Node looks one
 * up, PlaceOf turns it into a screen position, ClickNode clicks there, and Selection lists the
 * result as text. Several tests also install handlers that refuse an expansion or delete nodes in
 * the middle of an action, to pin down that the tree keeps no hold on a node that has gone.
 */
#include "ControlFixture.h"

#include "controls/EasyTreeView.h"
#include "platform/system/ByteStreams.h"

namespace kestu::controls {
namespace {

using testing::ElementsAre;

/// The collapsed folders "A", "B" and "C", each of the files "A0" to "A9" and so on, in a view ten rows high.
class TreeView : public TControlFixture {
protected:
    TreeView()
    {
        for (const std::string name : {"A", "B", "C"}) {
            TETNode& folder = Tree.CreateRootNode();
            folder.SetCaption(name);
            for (int i = 0; i < 10; ++i)
                Tree.CreateNode(folder).SetCaption(name + std::to_string(i));
        }
    }

    // Walks the tree from its first node, including nodes inside collapsed folders, and returns
    // the first match. An unknown caption throws, so a test stops there instead of using a null
    // node.
    TETNode& Node(std::string_view caption)
    {
        for (TETNode* node = Tree.GetFirstNode(); node; node = Tree.GetNextNode(*node))
            if (node->Caption() == caption)
                return *node;
        throw std::out_of_range(std::string(caption));
    }

    TPoint PlaceOf(std::string_view caption)
    {
        // Drawn before NodeRect is read, so the place belongs to the row as currently painted,
        // after any expansion or scrolling.
        Look(Tree);
        return Tree.ClientToScreen(Tree.NodeRect(Node(caption)).Center());
    }

    void ClickNode(std::string_view caption, TShiftState held = {}, TMouseButton button = mbLeft)
    {
        Desktop.HoldModifiers(held);
        Desktop.Click(PlaceOf(caption), button);
        // Released again so that the next click is a plain one.
        Desktop.HoldModifiers({});
    }

    // Captions come in the order in which the tree holds its selection, which need not be the
    // order of the rows: a range selected upwards from B1 reads "B1 B0 B A".
    std::string Selection() const
    {
        std::string captions;
        for (int i = 0; i < Tree.SelectedCount(); ++i)
            captions += (i > 0 ? " " : "") + Tree.GetSelected(i)->Caption();
        return captions;
    }

    TEasyTreeView& Tree = Place<TEasyTreeView>(100, 160);
};

TEST_F(TreeView, AFreshTreeAndNodeStartPlainAndUnscrolled)
{
    auto& fresh = Place<TEasyTreeView>(100, 160);
    EXPECT_EQ(fresh.DefaultNodeHeight(), 16);
    EXPECT_EQ(fresh.ChildIndent, 12);
    EXPECT_EQ(fresh.RootIndent, 4);
    EXPECT_EQ(fresh.SelectedNodeColor, clBlack);
    EXPECT_EQ(fresh.SelectedNodeAlpha, 35);
    EXPECT_EQ(fresh.NodeDataSize, 0U);
    EXPECT_EQ(fresh.Selected(), nullptr);
    EXPECT_EQ(fresh.SelectedCount(), 0);
    EXPECT_EQ(std::pair(fresh.TreeOffsetX(), fresh.TreeOffsetY()), std::pair(0, 0));
    EXPECT_EQ(std::pair(fresh.ScrollRangeX(), fresh.ScrollRangeY()), std::pair(1.0f, 1.0f));

    // Has to precede CreateRootNode, as the new node gets its 12 bytes of data on creation.
    fresh.NodeDataSize = 12;
    const TETNode& node = fresh.CreateRootNode();
    EXPECT_EQ(node.Caption(), "Item");
    EXPECT_FALSE(node.Expanded());
    EXPECT_EQ(node.Depth(), 0);
    EXPECT_EQ(node.Data.size(), 12U);
    EXPECT_EQ(fresh.GetParent(node), nullptr);
}

TEST_F(TreeView, AClickSelectsAndTogglesWhatIsAllowed)
{
    ClickNode("A");
    EXPECT_TRUE(Node("A").Expanded());
    EXPECT_EQ(Tree.GetNodeAt(20, 4 + 16), &Node("A0"));
    // Column 90 is in the same row as A0 but beyond its caption, and so hits nothing.
    EXPECT_EQ(Tree.GetNodeAt(90, 4 + 16), nullptr);
    ClickNode("A0");
    EXPECT_EQ(Selection(), "A0");
    EXPECT_FALSE(Node("A0").Expanded());
    ClickNode("A");
    EXPECT_FALSE(Node("A").Expanded());

    Tree.OnAllowExpand = [](TETNode&, bool& allowed) { allowed = false; };
    ClickNode("B");
    EXPECT_FALSE(Node("B").Expanded());
    // Three collapsed rows end at 4 + 3 * 16 = 52, so row 150 is empty space and the click clears
    // the selection.
    Desktop.Click(Tree.ClientToScreen({10, 150}));
    EXPECT_EQ(Tree.Selected(), nullptr);
}

TEST_F(TreeView, ShiftSelectsARangeAndCtrlAdds)
{
    Tree.DoExpand(Node("B"));
    ClickNode("B1");
    ClickNode("A", {.Shift = true});
    EXPECT_EQ(Selection(), "B1 B0 B A");
    // The anchor is still B1 after the first Shift click, so the new range replaces the old one
    // instead of growing from A.
    ClickNode("B3", {.Shift = true});
    EXPECT_EQ(Selection(), "B1 B2 B3");
    Tree.SelectUp();
    EXPECT_EQ(Selection(), "B1 B2");
    ClickNode("B5", {.Ctrl = true});
    // Clicking B5 with Ctrl a second time leaves it selected: Ctrl adds and does not toggle.
    ClickNode("B5", {.Ctrl = true});
    EXPECT_EQ(Selection(), "B1 B2 B5");
    ClickNode("B2", {}, mbRight);
    EXPECT_EQ(Selection(), "B2");
    Tree.SelectDown();
    EXPECT_EQ(Selection(), "B2 B3");
    Desktop.Click(Tree.ClientToScreen({95, 10}), mbRight);
    EXPECT_EQ(Selection(), "");
}

TEST_F(TreeView, ADragTakesTheWholeSelectionAndAClickReducesIt)
{
    ClickNode("A", {.Ctrl = true});
    ClickNode("C", {.Shift = true});
    std::vector<std::string> drags;
    Tree.OnNodeDrag = [&] { drags.push_back(Selection()); };
    Desktop.MoveMouse(PlaceOf("B"));
    Desktop.PressButton();
    // Ten pixels in either direction are still a click; the eleventh starts the drag. Further
    // movement does not report it again.
    MoveBy(10, 10);
    EXPECT_THAT(drags, ElementsAre());
    MoveBy(1, 0);
    MoveBy(9, 0);
    Release();
    // A press that became a drag must not count as a click on release, or it would expand B and
    // reduce the selection.
    EXPECT_FALSE(Node("B").Expanded());

    ClickNode("B");
    MoveBy(30, 0);
    EXPECT_EQ(Selection(), "B");
    EXPECT_THAT(drags, ElementsAre("A B C"));
}

TEST_F(TreeView, DeletedNodesLeaveTheSelectionTheAnchorAndThePress)
{
    // Collapsing B now deletes B0 to B9, among them the selected B0 and the anchor B1. With the
    // anchor gone, the next Shift click selects C alone.
    Tree.OnCollapsed = [&](TETNode& node) { Tree.DeleteChildNodes(node); };
    Tree.DoExpand(Node("B"));
    ClickNode("B1");
    ClickNode("A", {.Shift = true});
    Tree.DoCollapse(Node("B"));
    EXPECT_EQ(Selection(), "B A");
    ClickNode("C", {.Shift = true});
    EXPECT_EQ(Selection(), "C");

    ClickNode("B", {.Ctrl = true});
    Tree.DeleteNode(Node("B"));
    EXPECT_EQ(Tree.Selected(), &Node("C"));
    EXPECT_EQ(Tree.GetPrevSibling(Node("C")), &Node("A"));

    // From here on, nodes vanish while their own click is being handled: first C as it asks to
    // expand, then the whole tree on the press on A. ClickNode finds the place before pressing, so
    // the lookup itself still succeeds.
    Tree.OnAllowExpand = [&](TETNode& node, bool&) { Tree.DeleteNode(node); };
    ClickNode("C");
    Tree.OnMouseDown = [&](const TMouseEvent&) { Tree.Clear(); };
    ClickNode("A");
    EXPECT_EQ(Selection(), "");
    EXPECT_EQ(Tree.Selected(), nullptr);
}

TEST_F(TreeView, WalksAndPagesThroughTheVisibleRows)
{
    Tree.DoExpand(Node("A"));
    Tree.DoExpand(Node("C"));
    EXPECT_EQ(Tree.GetNextVisible(Node("A9")), &Node("B"));
    EXPECT_EQ(Tree.GetNextVisible(Node("B")), &Node("C"));
    // B4 is hidden in the collapsed B, and the walk answers that folder.
    EXPECT_EQ(Tree.GetNextVisible(Node("B4")), &Node("B"));
    EXPECT_EQ(Tree.GetPrevVisible(Node("B")), &Node("A9"));
    EXPECT_EQ(Tree.GetPrevVisible(Node("A")), nullptr);

    std::vector<std::pair<std::string, int>> stops;
    for (const bool isDown : {true, true, true, true, false}) {
        isDown ? Tree.PageDown() : Tree.PageUp();
        Look(Tree);
        EXPECT_TRUE(Tree.IsNodeInView(*Tree.Selected()));
        stops.emplace_back(Selection(), Tree.NodeRect(*Tree.Selected()).Top);
    }
    using testing::Pair;
    // A page is ten rows, and the first PageDown with nothing selected takes the first row. A is
    // row 0, A9 row 10 and C7 row 20; C9 is the last at row 22. The tree is then 23 * 16 + 30 =
    // 398 high and scrolls by at most 238, which puts C9 at 4 + 22 * 16 - 238 = 118.
    EXPECT_THAT(stops, ElementsAre(Pair("A", 4), Pair("A9", 112), Pair("C7", 112), Pair("C9", 118), Pair("C", 0)));
}

TEST_F(TreeView, ScrollsWithinItsContent)
{
    EXPECT_THAT((std::vector{Tree.ScrollPosX(), Tree.ScrollPosY(), Tree.ScrollRangeX(), Tree.ScrollRangeY()}),
                testing::Each(1.0f));

    // As the browser does, to make room for a scroll bar.
    Tree.OnScrollYChange = [&] { Tree.SetWidth(Tree.ScrollRangeY() < 1 ? 80 : 100); };
    Node("B0").SetCaption(std::string(200, 'x'));
    Tree.DoExpand(Node("B"));
    EXPECT_EQ(Tree.TreeWidth(), 3 * 80);
    EXPECT_EQ(Tree.TreeHeight(), 13 * 16 + 30);
    // The setter counts from the opposite end to the getter. A tree 240 wide in a view of 80 can
    // scroll by 160; 0.25 of that is an offset of -40, which reads back as 1 - 40 / 160 = 0.75.
    Tree.SetScrollPosX(0.25f);
    EXPECT_EQ(Tree.TreeOffsetX(), -40);
    EXPECT_EQ(Tree.ScrollPosX(), 0.75f);
    Tree.SetScrollPosY(1);
    Tree.MoveTreeDown();
    EXPECT_EQ(Tree.ScrollPosY(), 0);
    Tree.MoveTreeUp();
    // The lowest offset is 160 - 238 = -78, and one step up adds a row of 16.
    EXPECT_EQ(Tree.TreeOffsetY(), -62);
    Look(Tree);
    EXPECT_EQ(Tree.BackBuffer().AsImage().Bounds(), Tree.ClientRect());

    Tree.DoCollapse(Node("B"));
    EXPECT_EQ(Tree.TreeOffsetY(), 0);
    EXPECT_EQ(Tree.Width(), 100);
}

TEST_F(TreeView, DrawsIconsAndTheHighlightWhereTheRowsAreScrolledTo)
{
    Tree.OnGetNodeBitmap = [](const TETNode& node) {
        return node.Caption() == "A4" ? SolidImage(6, 6, clRed) : nullptr;
    };
    Tree.SelectedNodeColor = clLime;
    Tree.SelectedNodeAlpha = 255;
    Tree.DoExpand(Node("A"));
    Tree.SetSelected(&Node("A4"));
    Look(Tree);
    Tree.MoveTreeDown();
    // A4 is the sixth row, at 4 + 5 * 16 = 84, and has moved up by 16 to 68. Its icon starts at
    // the root indent of 4 plus the child indent of 12.
    EXPECT_EQ(Look(Tree).Pixel(16, 68), Red);
    EXPECT_EQ(Look(Tree).Pixel(35, 69), Green);

    auto background = std::make_shared<TBitmap>(500, 400, Black);
    // The view lies at (20, 30) within the background, so this dot has to appear at (90, 5) in the
    // view.
    background->SetPixel(20 + 90, 30 + 5, Blue);
    Tree.OnGetBackground = [&] { return background; };
    Panel.Invalidate();
    EXPECT_EQ(Look(Tree).Pixel(90, 5), Blue);
}

TEST_F(TreeView, AStreamRestoresNodesScrollingAndFocus)
{
    Tree.DoExpand(Node("B"));
    Tree.SetTreeOffsetY(-20);
    Node("C3").Data = {1, 2, 3};
    Node("B2").SetCaption("Bé");
    // B0 is in an expanded folder and C7 in one this test has not expanded. The second pass saves
    // the tree that the first one loaded.
    for (const char* focused : {"B0", "C7"}) {
        Tree.SetSelected(&Node(focused));
        const TBitmap look = Look(Tree);
        TBytes stream;
        Tree.SaveToStream(stream);
        Tree.Clear();
        ASSERT_TRUE(Tree.LoadFromStream(stream));
        EXPECT_EQ(Look(Tree), look);
        EXPECT_EQ(Selection(), focused);
        EXPECT_THAT(Node("C3").Data, ElementsAre(1, 2, 3));
    }
}

TEST_F(TreeView, ADamagedStreamGivesAnEmptyTree)
{
    Tree.SetSelected(&Node("A"));
    TBytes whole, endless;
    Tree.SaveToStream(whole);
    // Cuts the stream at each possible length, including 0; a partial load must leave no nodes
    // behind.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        EXPECT_FALSE(Tree.LoadFromStream(TByteSpan(whole).first(length)));
        EXPECT_EQ(Tree.RootNodeCount(), 0);
    }
    for (int depth = 0; depth < 100000; ++depth) {
        // A round adds 13 zero bytes and then INT32_MAX, 17 bytes in all, which makes a stream of
        // 1.7 million bytes that has to be turned down.
        endless.resize(endless.size() + 13);
        AppendNumber<std::int32_t>(endless, INT32_MAX);
    }
    EXPECT_FALSE(Tree.LoadFromStream(endless));
}

} // namespace
} // namespace kestu::controls
