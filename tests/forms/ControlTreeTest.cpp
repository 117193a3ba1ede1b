/*
 * Builds small trees of controls on a form in a headless window and checks what is seen, hit,
 * painted, laid out and told to a screen reader. The fixture's driver reads pixels and moves the
 * clock on, while the tests change the controls directly. Painting is deferred, so a test that
 * counts paints first lets the window settle and clears its counters. Most positions are in the
 * form's coordinates, in which a child's place is added to its parent's.
 */
#include "forms/FormFixture.h"
#include "forms/Panel.h"

namespace kestu::forms {
namespace {

using namespace platform;
using namespace testing;

class ControlTree : public test::TFormFixture {
protected:
    static TPanel& AddPanel(TControl& parent, const TRect& bounds, TColor color)
    {
        auto& panel = parent.Add<TPanel>();
        panel.SetBoundsRect(bounds);
        panel.SetColor(color);
        return panel;
    }
};

// Counts the calls of its two hooks, so a test can tell a needless repaint or font notice from
// none.
class TCountingControl : public TControl {
public:
    int Paints = 0;
    int FontChanges = 0;

protected:
    void Paint(TCanvas&) override { ++Paints; }
    void FontChanged() override { ++FontChanges; }
};

TEST_F(ControlTree, ZOrderDecidesWhatIsSeenAndHit)
{
    auto& red = AddPanel(form, {10, 10, 60, 60}, clRed);
    auto& blue = AddPanel(form, {40, 40, 90, 90}, clBlue);
    // The two panels overlap from 40 to 60, so the point 50 lies in both. Sight and hit are
    // checked together because they must follow the same order.
    const auto expectOnTop = [&](TControl& control) {
        EXPECT_EQ(driver.ColorAt(form, {50, 50}), control.Color());
        EXPECT_EQ(form.ControlAt({50, 50}), &control);
    };

    expectOnTop(blue);
    red.BringToFront();
    expectOnTop(red);
    red.SendToBack();
    expectOnTop(blue);
    blue.SetVisible(false);
    expectOnTop(red);
    red.SetLeft(100);
    expectOnTop(form);
    blue.SetVisible(true);
    // The panel still shows but lets the mouse through, so only the hit is checked here.
    blue.HitTest = false;
    EXPECT_EQ(form.ControlAt({50, 50}), &form);
    blue.Free();
    expectOnTop(form);
}

TEST_F(ControlTree, ChildrenAreClippedToTheirParents)
{
    auto& outer = AddPanel(form, {10, 10, 60, 60}, clRed);
    // In the form this panel starts at 10 + 40 = 50 and would reach 100, but its parent ends at
    // 60. Right and bottom edges are exclusive, so 59 is still inside.
    AddPanel(outer, {40, 40, 90, 90}, clBlue);

    EXPECT_EQ(driver.ColorAt(form, {49, 49}), clRed);
    EXPECT_EQ(driver.ColorAt(form, {59, 59}), clBlue);
    EXPECT_EQ(driver.ColorAt(form, {60, 59}), form.Color());
    EXPECT_EQ(form.ControlAt({60, 59}), &form);
}

TEST_F(ControlTree, OnlyWhatWasInvalidatedIsPainted)
{
    auto& panel = AddPanel(form, {100, 50, 400, 300}, clRed);
    auto& first = panel.AddAt<TCountingControl>(10, 20, 35, 35);
    auto& between = panel.AddAt<TCountingControl>(50, 20, 35, 35);
    auto& last = panel.AddAt<TCountingControl>(90, 20, 35, 35);
    // Lets the first painting happen, so that the counts below hold only what the test causes.
    driver.Advance();
    driver.WindowOf(form).Blits.clear();
    first.Paints = between.Paints = last.Paints = 0;

    first.Invalidate();
    // A second call before the paint must not lead to a second paint.
    first.Invalidate();
    last.Invalidate();
    // Setting a value that already holds must not invalidate anything.
    between.SetVisible(true);
    between.SetBoundsRect(between.BoundsRect());
    driver.Advance();

    // Two separate rectangles are expected, since one around both would also repaint the control
    // between them. The first starts at 100 + 10 and 50 + 20.
    EXPECT_THAT(driver.WindowOf(form).Blits, UnorderedElementsAre(TRect{110, 70, 145, 105}, TRect{190, 70, 225, 105}));
    EXPECT_THAT((std::vector{first.Paints, between.Paints, last.Paints}), ElementsAre(1, 0, 1));
    // Paints at once, without the clock moving on.
    between.Repaint();
    EXPECT_EQ(between.Paints, 1);
}

TEST_F(ControlTree, AlignedChildrenShareTheParentAndFollowIt)
{
    const auto add = [&](TAlign align, int size) -> TControl& {
        auto& control = form.AddAt<TControl>(0, 0, size, size);
        control.SetAlign(align);
        return control;
    };
    form.SetPadding({.Left = 1, .Top = 2, .Right = 3, .Bottom = 4});
    // Added first, yet it gets only what the other alignments leave.
    auto& client = add(alClient, 0);
    auto& side = add(alLeft, 18);
    auto& browser = add(alLeft, 100);
    auto& right = add(alRight, 10);
    auto& top = add(alTop, 20);
    auto& bottom = add(alBottom, 28);
    bottom.SetMargins(TMargins::All(8));
    side.BringToFront();
    form.SetSize(500, 200);

    EXPECT_EQ(top.BoundsRect(), (TRect{1, 2, 497, 22}));
    // The padding leaves the area down to 200 - 4 = 196. A margin of 8 and the height of 28 put
    // the top at 160, and the margin above ends the sides at 152.
    EXPECT_EQ(bottom.BoundsRect(), (TRect{9, 160, 489, 188}));
    EXPECT_EQ(side.BoundsRect(), (TRect{1, 22, 19, 152}));
    EXPECT_EQ(browser.BoundsRect(), (TRect{19, 22, 119, 152}));
    EXPECT_EQ(right.BoundsRect(), (TRect{487, 22, 497, 152}));
    EXPECT_EQ(client.BoundsRect(), (TRect{119, 22, 487, 152}));
    EXPECT_EQ(driver.WindowOf(form).Bounds(), (TRect{0, 0, 500, 200}));

    // Attached after the first layout, so the log holds one resize for each of the two changes
    // below.
    client.OnResize = Logs("resize");
    browser.SetVisible(false);
    EXPECT_EQ(client.Left(), 19);
    side.SetWidth(30);
    EXPECT_EQ(client.Left(), 31);
    EXPECT_THAT(log, ElementsAre("resize", "resize"));
}

TEST_F(ControlTree, FontsComeFromTheParentUntilOneIsSet)
{
    // The control in between has no font of its own, so the font must pass through two levels.
    auto& heir = form.Add<TControl>().Add<TCountingControl>();
    auto& own = form.Add<TCountingControl>();
    own.SetFont({.Height = -20});
    heir.FontChanges = own.FontChanges = 0;

    form.SetFont({.Height = -9});

    EXPECT_EQ(heir.Font().Height, -9);
    EXPECT_EQ(heir.FontChanges, 1);
    EXPECT_EQ(own.Font().Height, -20);
    EXPECT_EQ(own.FontChanges, 0);
}

TEST_F(ControlTree, BorrowedChildrenAndTheirParentsMayGoInEitherOrder)
{
    // Outlives its parent, whose end must detach it without destroying it.
    TControl child;
    {
        TControl parent;
        parent.SetParent(&form);
        child.SetParent(&parent);
        EXPECT_EQ(child.Form(), &form);
        // The parent already holds the child, so this would close a circle.
        EXPECT_THROW(parent.SetParent(&child), std::invalid_argument);
    }
    EXPECT_EQ(child.Parent(), nullptr);
    EXPECT_THAT(form.Controls(), IsEmpty());
}

TEST_F(ControlTree, AScreenReaderLearnsOfNamedControlsThatShow)
{
    auto& panel = AddPanel(form, {100, 50, 400, 300}, clRed);
    panel.AddAt<TControl>(10, 20, 75, 45).Name = "Pad 1";
    auto& hidden = form.Add<TControl>();
    // Its own visibility is untouched: the hidden parent alone must keep it from the list.
    hidden.Add<TControl>().Name = "Hidden";
    hidden.SetVisible(false);

    const auto items = driver.WindowOf(form).AccessibleItems();

    ASSERT_EQ(items.size(), 1U);
    EXPECT_EQ(items[0].Name, "Pad 1");
    EXPECT_EQ(items[0].Bounds, (TRect{110, 70, 185, 115}));
}

} // namespace
} // namespace kestu::forms
