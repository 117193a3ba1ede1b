/*
 * Drives a form with composited controls through simulated time and mouse input, and checks the
 * pixels, the repaints and the events that follow. A change to a control repaints its back buffer,
 * and the container blends the back buffers in order into what is shown. The fixture's watched
 * panels count the first step and record the areas of the second, so tests can tell a needed
 * repaint from a wasted one. Time passes only when a test advances the driver. The tests at the
 * end need no form: they check initial states, update counting and layout arithmetic on bare
 * controls.
 */
#include "compositing/JuxDiv.h"
#include "compositing/JuxPanel.h"
#include "compositing/KavrinContainer.h"
#include "forms/FormFixture.h"
#include "platform/system/Require.h"

namespace kestu::compositing {

using namespace std::chrono_literals;

namespace {

using namespace platform;
using namespace testing;

// Both overrides record the call and then pass it to the base class, so the panel behaves as an
// ordinary one.
class TWatchedPanel : public TJuxPanel {
public:
    int Paints = 0;
    std::vector<TRect> Blends;

    void PaintToContainer(const TRect& area) override
    {
        Blends.push_back(area);
        TJuxPanel::PaintToContainer(area);
    }

protected:
    void PaintToBackBuffer() override
    {
        ++Paints;
        TJuxPanel::PaintToBackBuffer();
    }
};

/// A white sheet that holds a red square inside a transparent box.
class Compositing : public test::TFormFixture {
protected:
    // The controls are already built here, since their member initialisers run before this body.
    // Advancing the clock lets the paints from building and colouring finish, so that each test
    // starts from zero counts with nothing pending.
    Compositing()
    {
        sheet.SetColor("$FFFFFFFF");
        square.SetColor("$FFFF0000");
        driver.Advance(100ms);
        sheet.Paints = square.Paints = 0;
        sheet.Blends.clear();
    }

    // 16 ms is one repaint tick, enough for a change made just before to reach the container. The
    // position is relative to the container.
    TColor ColorAfterATick(TPoint pos)
    {
        driver.Advance(16ms);
        return driver.ColorAt(container, pos);
    }

    // The order of these four members matters: each is created inside the one before it.
    TKavrinContainer& container = form.AddAt<TKavrinContainer>(50, 60, 200, 100);
    TWatchedPanel& sheet = container.AddAt<TWatchedPanel>(0, 0, 200, 100);
    TJuxDiv& box = sheet.AddAt<TJuxDiv>(10, 10, 100, 80);
    TWatchedPanel& square = box.AddAt<TWatchedPanel>(10, 20, 30, 30);
    // The square covers 20 to 50 across and 30 to 60 down in the container: its own 10 and 20 plus
    // the box's 10 and 10.
    const TPoint inSquare{25, 35};
};

TEST_F(Compositing, BlendsBackBuffersInOrderWithTheirOpacity)
{
    EXPECT_EQ(driver.ColorAt(container, {19, 30}), clWhite);
    EXPECT_EQ(driver.ColorAt(container, {20, 30}), clRed);
    // Radius 2 belongs to the top right corner: pixel (49, 30) turns white while (49, 59) at the
    // bottom right stays red.
    square.SetCornerRadius2(8);
    EXPECT_EQ(ColorAfterATick({49, 30}), clWhite);
    EXPECT_EQ(driver.ColorAt(container, {49, 59}), clRed);

    square.SetOpacity(128);
    // Opacity 128 lets 127/255 of the white sheet through, which gives green and blue their 127.
    EXPECT_EQ(ColorAfterATick(inSquare), MakeColor(255, 127, 127));

    // With nothing beneath, painting again must not make it denser.
    sheet.SetTransparent(true);
    EXPECT_EQ(ColorAfterATick(inSquare), MakeColor(127, 0, 0));
    // Blending onto the old result instead of a cleared area would raise red from 127 to about
    // 190.
    square.Invalidate();
    EXPECT_EQ(ColorAfterATick(inSquare), MakeColor(127, 0, 0));
}

TEST_F(Compositing, ShowsWhatLayBeneathAControlThatLeaves)
{
    // The cover lies over the top left of the square and includes inSquare. The steps below change
    // the order, the visibility, the place and finally the existence of a control, and each must
    // rebuild the area it uncovers. After Free the reference may not be used.
    auto& cover = sheet.AddAt<TKavrinContainer>(20, 30, 10, 10);
    cover.AddAt<TJuxPanel>(0, 0, 10, 10).SetColor("$FF0000FF");
    EXPECT_EQ(ColorAfterATick(inSquare), clBlue);
    cover.SendToBack();
    EXPECT_EQ(ColorAfterATick(inSquare), clRed);
    square.SetVisible(false);
    EXPECT_EQ(ColorAfterATick(inSquare), clBlue);
    cover.SetLeft(150);
    EXPECT_EQ(ColorAfterATick(inSquare), clWhite);
    EXPECT_EQ(ColorAfterATick({155, 35}), clBlue);
    cover.Free();
    EXPECT_EQ(ColorAfterATick({155, 35}), clWhite);
}

TEST_F(Compositing, RebuildsOnlyTheRectangleThatChanged)
{
    // Repainting the form shows the finished buffer again without blending the sheet anew.
    form.Repaint();
    EXPECT_THAT(sheet.Blends, IsEmpty());

    square.SetColor("$FF0000FF");

    EXPECT_EQ(ColorAfterATick(inSquare), clBlue);
    // The rectangle is the square's, in container coordinates. The sheet beneath is blended again
    // for this part only, from a back buffer that needs no new paint.
    EXPECT_THAT(sheet.Blends, Each(TRect{20, 30, 50, 60}));
    EXPECT_EQ(sheet.Paints, 0);
}

TEST_F(Compositing, FoldsRequestsAfterTheFirstIntoOneForEachTick)
{
    const auto paintsAfter = [&](std::chrono::milliseconds duration) {
        square.Invalidate();
        driver.Advance(duration);
        return square.Paints;
    };

    // The first request, at 0 ms, paints at once. Those made at 5 and 10 ms wait for the tick at
    // 16 ms and share one paint.
    EXPECT_EQ(paintsAfter(5ms), 1);
    EXPECT_EQ(paintsAfter(5ms), 1);
    EXPECT_EQ(paintsAfter(6ms), 2);
    EXPECT_EQ(paintsAfter(15ms), 2);
    // The request made at 16 ms is painted at 32 ms. The tick at 48 ms finds nothing to do, so the
    // next request is again a first one and paints without any time passing.
    driver.Advance(1ms + 16ms);
    EXPECT_EQ(paintsAfter(0ms), 4);

    // This request is still waiting when its control is freed, and the coming tick must cope with
    // that.
    square.Invalidate();
    square.Free();
    EXPECT_EQ(ColorAfterATick(inSquare), clWhite);
}

TEST_F(Compositing, HoldsRepaintsUntilTheLastEndUpdate)
{
    // Updates nest, and holding the sheet also holds the square inside it. One EndUpdate leaves
    // one hold in place, so the old red stays on screen.
    sheet.BeginUpdate();
    sheet.BeginUpdate();
    square.SetColor("$FF00FF00");
    square.SetColor("$FF0000FF");
    sheet.EndUpdate();
    EXPECT_EQ(ColorAfterATick(inSquare), clRed);

    sheet.EndUpdate();
    EXPECT_EQ(ColorAfterATick(inSquare), clBlue);
    // The two colour changes made under the hold end in a single paint, with the last colour.
    EXPECT_EQ(square.Paints, 1);
    EXPECT_THAT([&] { sheet.EndUpdate(); }, ThrowsMessage<std::exception>("Begin/End Update mismatch."));
}

TEST_F(Compositing, MouseEventsReachTheHandlerAndThenEveryWatcher)
{
    square.OnMouseDown = Logs("handler");
    square.OnShowContextMenu = Logs("menu");
    square.OnOleDragDrop = Logs("files");
    square.MouseEnterMultiEvent.Add(this, Logs("enter"));
    // The watchers log the grab state, which shows the order: the grab begins before the
    // mouse-down watchers run and has ended by the time the mouse-up watchers do.
    square.MouseDownMultiEvent.Add(
        this, [&](const auto&) { log.emplace_back(square.IsControlGrabbed() ? "grabbed" : "free"); });
    square.MouseUpMultiEvent.Add(
        this, [&](const auto&) { log.emplace_back(square.IsControlGrabbed() ? "grabbed" : "free"); });
    square.MouseLeaveMultiEvent.Add(this, Logs("leave"));

    driver.RightClick(square);
    driver.Click(square);
    driver.DropFiles(square, {"kick.wav"});
    // There is one enter for both clicks, as the pointer stays over the square. The menu opens
    // before the mouse-up watchers hear of the right button.
    EXPECT_THAT(TakeLog(),
                ElementsAre("enter", "handler", "grabbed", "menu", "free", "handler", "grabbed", "free", "files"));

    driver.Press(box, {1, 1}, mbRight);
    driver.MoveTo(square);
    driver.Release(mbRight);
    // The press began on the box, so its release over the square adds no entry from the square's
    // mouse-up watcher.
    EXPECT_THAT(log, ElementsAre("leave", "enter"));
}

TEST_F(Compositing, ResizeReportsEachChangeOnceAndAlignToParentFillsIt)
{
    square.OnResize = Logs("resize");
    // These are the bounds the square already has, so nothing is reported; the next two calls
    // change the height and then the left edge.
    square.Resize(10, 20, 30, 30);
    square.Resize(10, 20, 30, 31);
    square.Resize(11, 20, 30, 31);
    EXPECT_THAT(log, SizeIs(2));

    box.SetPadding({1, 2, 3, 4});
    square.SetMargins(forms::TMargins::All(5));
    square.AlignToParent(true);
    // Padding and margin add up on each side of the 100 by 80 box: 1 + 5, 2 + 5, 100 - 3 - 5 and
    // 80 - 4 - 5.
    EXPECT_EQ(square.BoundsRect(), (TRect{6, 7, 92, 71}));
    square.AlignToParent(false);
    // Without margins the padding reduces the size, to 100 - 4 by 80 - 6, but does not move the
    // origin.
    EXPECT_EQ(square.BoundsRect(), (TRect{0, 0, 96, 74}));
}

TEST(CompositedControls, StartOpaqueDirtyAndInTheirOwnColours)
{
    TJuxPanel panel;
    TJuxDiv div;
    const struct {
        const char* Name;
        TJuxWinControl& Control;
        bool Transparent;
    } cases[] = {{"panel", panel, false}, {"div", div, true}};
    for (const auto& [name, control, transparent] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(control.Opacity(), 255);
        EXPECT_EQ(control.Transparent(), transparent);
        EXPECT_EQ(control.GetIsTransparent(), transparent);
        EXPECT_TRUE(control.GetIsBackBufferDirty());
        EXPECT_TRUE(control.HitTest);
        EXPECT_FALSE(control.IsUpdating());
        EXPECT_FALSE(control.IsControlGrabbed());
        EXPECT_EQ(control.GetDisplayClass(), "");
        // Even a control that was never sized has a buffer of one pixel.
        EXPECT_EQ(control.BackBuffer().AsImage().Bounds(), (TRect{0, 0, 1, 1}));
    }
    EXPECT_EQ(panel.Color(), "$FFCCCCCC");
    EXPECT_THAT(
        (std::array{panel.CornerRadius1(), panel.CornerRadius2(), panel.CornerRadius3(), panel.CornerRadius4()}),
        Each(0.0));

    TKavrinContainer container;
    EXPECT_EQ(container.Color(), "$FFEEEEEE");
    EXPECT_FALSE(container.GetIsBackBufferDirty());
    EXPECT_FALSE(container.GetIsTransparent());
    EXPECT_FALSE(container.IsUpdating());
    EXPECT_EQ(container.OffscreenBuffer().AsImage().Bounds(), (TRect{0, 0, 1, 1}));
}

// The count drops below zero although the call throws. The first BeginUpdate only brings it back
// to 0, and the second starts an update.
TEST(CompositedControls, AnUnmatchedEndUpdateRaisesAndIsOwedABeginUpdate)
{
    TKavrinContainer container;
    TJuxDiv div;
    for (TKavrinVisibleControl* control : std::initializer_list<TKavrinVisibleControl*>{&container, &div}) {
        EXPECT_THAT([&] { control->EndUpdate(); }, ThrowsMessage<std::logic_error>("Begin/End Update mismatch."));
        control->BeginUpdate();
        EXPECT_FALSE(control->IsUpdating());
        control->BeginUpdate();
        EXPECT_TRUE(control->IsUpdating());
    }
}

TEST(LayoutWizard, PlacesItsTarget)
{
    using TWizard = TJuxLayoutWizard&;
    // The target is 21 by 10 at (1, 2) and the anchor spans (100, 50) to (140, 80). Snapping puts
    // the target outside an edge and centres it along that edge: to the right, x is 140 and y is
    // 50 + (30 - 10) / 2 = 60, which Move turns into (144, 59). Aligning puts it inside the edge.
    // Odd halves round down, as in 100 + 19 / 2 = 109.
    const std::pair<void (*)(TWizard), TRect> cases[] = {
        {[](TWizard layout) { layout.SnapToEdge(RightEdge).Move(4, -1); }, {144, 59, 165, 69}},
        {[](TWizard layout) { layout.SnapToEdge(LeftEdge); }, {79, 60, 100, 70}},
        {[](TWizard layout) { layout.SnapToEdge(TopEdge); }, {109, 40, 130, 50}},
        {[](TWizard layout) { layout.SnapToEdge(BottomEdge); }, {109, 80, 130, 90}},
        {[](TWizard layout) { layout.AlignEdge(LeftEdge).AlignEdge(BottomEdge); }, {100, 70, 121, 80}},
        {[](TWizard layout) { layout.AlignEdge(RightEdge).AlignEdge(TopEdge); }, {119, 50, 140, 60}},
        {[](TWizard layout) { layout.SnapToParentEdge(RightEdge); }, {179, 2, 200, 12}},
        {[](TWizard layout) { layout.MatchWidth().MatchHeight(); }, {1, 2, 41, 32}},
        {[](TWizard layout) { layout.AdjustBounds(1, 2, 3, 4); }, {0, 0, 25, 16}},
        {[](TWizard layout) { layout.AlignWithinParent(AlignCenter, AlignFar); }, {89, 90, 110, 100}},
        {[](TWizard layout) { layout.SetSize(5, 6).SetPos(50, 60, BottomRight); }, {45, 54, 50, 60}},
    };
    for (const auto& [place, expected] : cases) {
        // Each case gets its own parent, so no placement carries over to the next.
        TJuxDiv parent;
        parent.SetSize(200, 100);
        auto& target = parent.AddAt<TJuxDiv>(1, 2, 21, 10);
        place(target.Layout().Anchor(parent.AddAt<TJuxDiv>(100, 50, 40, 30)));
        EXPECT_EQ(target.BoundsRect(), expected);
    }
}

TEST(LayoutWizard, NeedsASiblingAsAnchorButNoParent)
{
    TJuxDiv lone;
    auto& child = lone.Add<TJuxDiv>();
    lone.Layout().AlignWithinParent(AlignFar, AlignFar).MoveChildren(3, 4);
    EXPECT_EQ(child.BoundsRect().TopLeft(), (TPoint{3, 4}));
    // The anchor here is the child's parent, not a sibling.
    EXPECT_THROW(child.Layout().Anchor(lone).SnapToEdge(LeftEdge), EAssertionFailed);
    EXPECT_THROW(child.Layout().ClearAnchor().MatchWidth(), EAssertionFailed);
    // The cast makes a value outside the alignments handled, which must be refused instead of
    // ignored.
    EXPECT_THAT([&] { child.Layout().AlignWithinParent(AlignNear, static_cast<TKavrinAlign>(3)); },
                ThrowsMessage<std::invalid_argument>("Type not handled."));
}

} // namespace
} // namespace kestu::compositing
