/*
 * Opens popup menus from a mouse press on the form and works them with pointer, keys, wheel and
 * clock, checking what gets chosen, when the windows go and where they are placed. Choosing an
 * item logs its caption, and the end of a menu logs "closed", so the log shows both the choice and
 * its order. Most geometry is computed from the open menu itself, through its levels' views and
 * origins, so those helpers need a menu that is open.
 */
#include "forms/FormFixture.h"

namespace kestu::forms {

using namespace std::chrono_literals;

namespace {

using namespace platform;
using namespace testing;

class Menus : public test::TFormFixture {
protected:
    Menus()
    {
        // Reads `menu` at each press, so a test may change or replace it up to the moment it
        // opens. `PopupMenu` returns while the menu is still open, so "opened" is logged before
        // "closed".
        form.OnMouseDown = [this](const TMouseEvent&) {
            form.PopupMenu(menu, Logs("closed"));
            log.emplace_back("opened");
        };
    }

    TMenuItem Item(const std::string& caption) { return {.Caption = caption, .OnClick = Logs(caption)}; }
    TMenu Numbers(int count)
    {
        TMenu items;
        for (int number = 1; number <= count; ++number)
            items.push_back(Item(std::to_string(number)));
        return items;
    }
    TMenu PadMenu()
    {
        TMenu outputs = Numbers(16);
        // These positions start at 0: "2" is checked, "9" begins a second column, and "16" is
        // disabled.
        outputs[1].Checked = outputs[8].Break = true;
        outputs[15].Enabled = false;
        // The order matters, because tests address these entries by position. Here "Kits" is 7,
        // counting the separators and the hidden item; in the open menu it is 4, since the outer
        // separators, the hidden item and the doubled separator are not shown.
        return {Separator(),
                {.Caption = "Cut", .OnClick = Logs("Cut"), .ShortCutText = "Ctrl+X"},
                {.Caption = "Paste", .OnClick = Logs("Paste"), .Enabled = false, .ShortCutText = "Ctrl+V"},
                Separator(),
                {.Caption = "Secret", .Visible = false},
                Separator(),
                SubMenu("Output: 2", outputs),
                SubMenu("Kits", {SubMenu("Rock & Roll", {Item("Dry"), Item("Wet")}), SubMenu("Empty", {})}),
                {.Caption = "Pad Lock", .OnClick = Logs("Pad Lock"), .Checked = true},
                Separator()};
    }

    void OpenMenu()
    {
        driver.ClickAt(form, {20, 20}, mbRight);
        // Empties the log, so tests see only what follows the opening. A failed assertion here
        // leaves this helper but not the calling test.
        ASSERT_THAT(TakeLog(), ElementsAre("opened"));
    }
    // `index` counts the items as shown, not as defined: 0 is "Cut" and 3 is "Output: 2". The view
    // measures from its own corner, and the level's origin turns that into screen coordinates.
    TRect ItemOnScreen(int level, int index) const
    {
        return form.Menu()->View(level).ItemRect(index).Moved(form.Menu()->Origin(level));
    }
    TRect LevelOnScreen(int level) const { return form.Menu()->View(level).Bounds().Moved(form.Menu()->Origin(level)); }
    // Submenus open and close after a delay, so the time spent on an item matters as much as the
    // move.
    void Hover(int level, int index, std::chrono::milliseconds duration)
    {
        driver.Desktop.MoveMouse(ItemOnScreen(level, index).Center());
        driver.Advance(duration);
    }

    TMenu menu = PadMenu();
};

TEST_F(Menus, AChosenItemRunsAfterTheWindowsHaveGone)
{
    // Positions as defined: "Kits", then "Rock & Roll", then "Wet". The handler counts the visible
    // windows while it runs, and 1 means that only the form is left.
    menu[7].Items[0].Items[1].OnClick = [&] {
        log.push_back(std::to_string(driver.Desktop.VisibleWindows().size()) + " window");
    };
    OpenMenu();
    EXPECT_THAT(driver.MenuCaptions(), ElementsAre("Cut", "Paste", "-", "Output: 2", "Kits", "Pad Lock"));

    driver.ChooseMenuItem({"Kits", "Rock & Roll", "Wet"});

    EXPECT_THAT(log, ElementsAre("1 window", "closed"));
}

TEST_F(Menus, DisabledItemsDoNothingAndAPressOutsideOnlyCloses)
{
    OpenMenu();
    // These are the disabled "Paste" and the separator.
    for (const int index : {1, 2})
        driver.Desktop.Click(ItemOnScreen(0, index).Center());
    EXPECT_TRUE(driver.IsMenuOpen());

    // The press that closes the menu is not passed on to the form, whose handler would otherwise
    // open a new one and log "opened".
    driver.ClickAt(form, {390, 290});
    EXPECT_THAT(TakeLog(), ElementsAre("closed"));

    OpenMenu();
    // Losing the mouse capture to someone else ends the menu just like a press outside.
    driver.Desktop.StealCapture();
    EXPECT_THAT(TakeLog(), ElementsAre("closed"));
}

TEST_F(Menus, TheOpeningPressChoosesOnlyAfterTheMouseHasMoved)
{
    // Too low to hang from the pointer either way, so that it opens under it.
    driver.Desktop.Screen = {0, 40, 1920, 200};
    driver.Press(form, {20, 20});
    // The pointer now lies on an item, but four pixels are too little to count as a move, so the
    // release chooses nothing and the menu stays open.
    driver.MoveBy(4, 0);
    ASSERT_GE(form.Menu()->View(0).ItemAt(driver.Desktop.PointerPos() - form.Menu()->Origin(0)), 0);
    driver.Release();
    EXPECT_EQ(form.Menu()->LevelCount(), 1);
    driver.CloseMenu();
    EXPECT_THAT(TakeLog(), ElementsAre("opened", "closed"));

    driver.Press(form, {20, 20});
    // Goes to the centre of "Cut" with the button still held, so this release does choose.
    Hover(0, 0, 1ms);
    driver.Release();
    EXPECT_THAT(log, ElementsAre("opened", "Cut", "closed"));
}

TEST_F(Menus, ASubMenuOpensOnHoverAndSurvivesAShortCutAcrossItsNeighbour)
{
    OpenMenu();
    Hover(0, 3, 300ms);
    ASSERT_EQ(form.Menu()->LevelCount(), 2);
    // The submenu's first row is level with the item that opened it. Item 8 has `Break` set, so it
    // starts again at the top, to the right of the first column.
    EXPECT_EQ(ItemOnScreen(1, 0).Top, ItemOnScreen(0, 3).Top);
    EXPECT_EQ(ItemOnScreen(1, 8).Top, ItemOnScreen(1, 0).Top);
    EXPECT_GE(ItemOnScreen(1, 8).Left, ItemOnScreen(1, 0).Right);

    // Crosses "Kits" for only 60 ms on the way into the open submenu. The 16 entries and the
    // highlight on 3 show that "Output: 2" stayed open, while the 300 ms on "Cut" below do close
    // it.
    Hover(0, 4, 60ms);
    Hover(1, 3, 300ms);
    EXPECT_EQ(form.Menu()->View(1).Count(), 16);
    EXPECT_EQ(form.Menu()->View(0).Highlighted, 3);
    driver.SaveScreenshot("menu");

    Hover(0, 0, 300ms);
    EXPECT_EQ(form.Menu()->LevelCount(), 1);
}

TEST_F(Menus, KeysWalkTheSelectableItems)
{
    // Without a highlight, Down begins at the first item and Up at the last, and both wrap.
    // Entering a submenu highlights its first selectable item. For "15", Down twice skips "Paste"
    // and the separator to reach "Output: 2", Right enters it at "1", and Up wraps past the
    // disabled "16". In the last case Escape and the first Left each close one level, and the
    // second Left has nothing to close.
    const std::pair<std::vector<TVirtualKey>, const char*> cases[] = {
        {{vkDown, vkReturn}, "Cut"},
        {{vkUp, vkSpace}, "Pad Lock"},
        {{vkEnd, vkDown, vkRight, vkReturn}, "Cut"},
        {{vkDown, vkDown, vkRight, vkUp, vkReturn}, "15"},
        {{vkEnd, vkUp, vkReturn, vkRight, vkDown, vkReturn}, "Wet"},
        {{vkEnd, vkUp, vkRight, vkRight, vkEscape, vkLeft, vkLeft, vkHome, vkReturn}, "Cut"},
    };
    for (const auto& [keys, chosen] : cases) {
        OpenMenu();
        for (const TVirtualKey key : keys)
            driver.Key(key);
        EXPECT_THAT(TakeLog(), ElementsAre(chosen, "closed"));
    }

    OpenMenu();
    // The letter skips the disabled "Paste" and only highlights "Pad Lock"; Return then chooses
    // it. A key sent to the form goes to its open menu and counts as handled.
    driver.Type("p");
    EXPECT_TRUE(form.SendKeyDown({.Key = vkReturn}));
    EXPECT_THAT(log, ElementsAre("Pad Lock", "closed"));
}

TEST_F(Menus, OfAFormThatADialogBlocksCloseAtTheFirstInputAndChooseNothing)
{
    const std::pair<const char*, TNotifyEvent> inputs[] = {
        {"keys", [&] { driver.Key(vkDown), driver.Key(vkReturn); }},
        {"a click", [&] { driver.Desktop.Click(ItemOnScreen(0, 0).Center()); }},
    };
    for (const auto& [name, input] : inputs) {
        OpenMenu();
        // As when the host restores a project that asks for a missing file.
        TForm dialog;
        dialog.SetSize(100, 60);
        driver.WhenModal([&, &input = input, name = name](TForm&) {
            input();
            EXPECT_EQ(form.Menu(), nullptr) << name;
        });
        dialog.ShowModal(nullptr);
        EXPECT_THAT(TakeLog(), ElementsAre("closed")) << name;
    }
}

TEST_F(Menus, StayOnTheScreenByOpeningTheOtherWay)
{
    const TPoint pointer = form.ClientToScreen({20, 20});
    // Leaves only 10 pixels to the right of the pointer and below it, but plenty to the left and
    // above.
    driver.Desktop.Screen = {-600, -600, pointer.X + 10, pointer.Y + 10};
    OpenMenu();
    driver.ChooseMenuItem({"Output: 2"});

    // The menu hangs from the pointer by its bottom right corner. The submenu opens to the left of
    // its item and is moved up until it ends at the screen's edge.
    EXPECT_EQ((TPoint{LevelOnScreen(0).Right, LevelOnScreen(0).Bottom}), pointer);
    EXPECT_LE(LevelOnScreen(1).Right, ItemOnScreen(0, 3).Left);
    EXPECT_EQ(LevelOnScreen(1).Bottom, driver.Desktop.Screen.Bottom);
}

TEST_F(Menus, ScrollByWheelArrowAndKeysWhenLong)
{
    driver.Desktop.Screen = {0, 100, 1920, 400};
    menu = Numbers(200);
    OpenMenu();
    // The menu is cut to the full height of the screen: 400 - 100 = 300.
    EXPECT_EQ(LevelOnScreen(0).Height(), 300);
    driver.SaveScreenshot("long-menu");
    driver.ChooseMenuItem({"150"});
    EXPECT_THAT(TakeLog(), ElementsAre("150", "closed"));

    const TNotifyEvent waysToTheEnd[] = {
        [&] { driver.Key(vkEnd); },
        [&] {
            // Rests the pointer 5 pixels above the bottom edge, where the menu scrolls by itself
            // for as long as the pointer stays.
            driver.Desktop.MoveMouse({LevelOnScreen(0).Center().X, 395}), driver.Advance(20000ms);
        },
    };
    for (const auto& scroll : waysToTheEnd) {
        OpenMenu();
        scroll();
        // Higher than the scrolling strip, at the place where the last item lies once the menu is
        // scrolled to its end.
        driver.Desktop.Click({LevelOnScreen(0).Center().X, 375});
        EXPECT_THAT(TakeLog(), ElementsAre("200", "closed"));
    }
}

TEST_F(Menus, GoSilentlyWithTheirFormAndMayDestroyIt)
{
    OpenMenu();
    driver.ChooseMenuItem({"Kits"});
    // Closing the form takes both menu levels with it and leaves no "closed" in the log, which is
    // checked at the end.
    form.Close();
    EXPECT_THAT(driver.Desktop.VisibleWindows(), IsEmpty());

    auto editor = std::make_unique<TForm>();
    driver.Open(*editor);
    // The item's handler destroys the form that opened the menu, so the closing handler is dropped
    // instead of being called afterwards.
    editor->PopupMenu({{.Caption = "Quit", .OnClick = [&] { editor.reset(); }}}, Logs("closed"));
    driver.ChooseMenuItem({"Quit"});
    EXPECT_EQ(editor, nullptr);
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(Menus, WithNothingToShowStillReportTheirClosing)
{
    // Without the hidden item only a separator remains, and that is not shown on its own, so no
    // window opens.
    menu = {Separator(), {.Caption = "Secret", .Visible = false}};
    driver.Click(form);
    driver.Advance();

    EXPECT_FALSE(driver.IsMenuOpen());
    EXPECT_THAT(log, ElementsAre("opened", "closed"));
}

} // namespace
} // namespace kestu::forms
