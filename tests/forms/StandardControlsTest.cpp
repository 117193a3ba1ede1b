/*
 * Works the standard controls with simulated mouse and keys, then checks their state, their
 * notifications and single pixels of what they draw. Each test builds its controls on the
 * fixture's form and sends input through the driver; handlers write to the shared log. Several
 * tests compare the whole log at the end, which also proves that changes made by code, or input
 * without effect, were not reported.
 */
#include "forms/Button.h"
#include "forms/CheckBox.h"
#include "forms/FormFixture.h"
#include "forms/Label.h"
#include "forms/ListBox.h"
#include "forms/Memo.h"
#include "forms/Panel.h"
#include "forms/ProgressBar.h"
#include "forms/Theme.h"
#include "platform/graphics/TextLayout.h"

namespace kestu::forms {
namespace {

using namespace platform;
using namespace testing;

using StandardControls = test::TFormFixture;

std::vector<std::string> NumberedLines(int count)
{
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(count));
    for (int number = 0; number < count; ++number)
        lines.push_back("Line " + std::to_string(number));
    return lines;
}

TEST_F(StandardControls, AButtonLooksPressedOnlyWhileAReleaseWouldClickIt)
{
    auto& button = form.AddAt<TButton>(10, 10, 75, 25, "Apply");
    button.OnClick = Logs("click");
    // Reads one pixel near the corner, which shows the face of the button rather than its caption.
    const auto face = [&] { return driver.ColorAt(button, {5, 5}); };

    EXPECT_EQ(face(), Theme::Button);
    driver.MoveTo(button);
    EXPECT_EQ(face(), Theme::ButtonHot);
    driver.Press(button);
    EXPECT_EQ(face(), Theme::ButtonDown);
    // Leaves the button while it is still held. The face must change back, because a release out
    // here does not click.
    driver.MoveBy(100, 0);
    EXPECT_NE(face(), Theme::ButtonDown);
    driver.Release();
    EXPECT_THAT(log, IsEmpty());

    driver.Click(button);
    // Space reaches the button through the focus that the click before it has given.
    driver.Key(vkSpace);
    EXPECT_THAT(log, ElementsAre("click", "click"));
}

TEST_F(StandardControls, CheckBoxesToggleAndOptionsExcludeTheirSiblings)
{
    auto& box = form.AddAt<TCheckBox>(0, 0, 100, 17, "Thru");
    auto& group = form.AddAt<TGroupBox>(0, 20, 200, 100, "Embed");
    auto& always = group.AddAt<TRadioButton>(10, 20, 100, 17, "Always");
    // A disabled option between the two others lets the Down key prove that it skips to the next
    // enabled one.
    group.AddAt<TRadioButton>(10, 40, 100, 17, "When required").SetEnabled(false);
    auto& never = group.AddAt<TRadioButton>(10, 60, 100, 17, "Never");
    // Has the form as its parent, not the group, so it stays checked whatever happens among the
    // options inside the group.
    auto& stranger = form.AddAt<TRadioButton>(0, 130, 100, 17, "Enable");
    box.OnClick = Logs("box");
    stranger.SetChecked(true);
    never.SetChecked(true);
    const auto options = [&] { return std::vector{always.Checked(), never.Checked(), stranger.Checked()}; };

    driver.Click("Thru");
    EXPECT_TRUE(box.Checked());
    driver.Key(vkSpace);
    EXPECT_FALSE(box.Checked());
    // Setting the state by code must not call OnClick; the log keeps the two entries from the
    // mouse and the key.
    box.SetChecked(true);
    EXPECT_THAT(log, ElementsAre("box", "box"));

    driver.Click("Always");
    EXPECT_THAT(options(), ElementsAre(true, false, true));
    driver.Key(vkDown);
    EXPECT_THAT(options(), ElementsAre(false, true, true));
    EXPECT_TRUE(never.Focused());
}

TEST_F(StandardControls, EditKeysWorkOnWholeCharactersAndWords)
{
    const TShiftState shift{.Shift = true};
    const TShiftState ctrl{.Ctrl = true};
    // After the keys, a bar is typed.
    const std::pair<std::vector<TKeyEvent>, const char*> cases[] = {
        {{}, "|"},
        {{{vkLeft}}, "|Café €5"},
        {{{vkEnd}, {vkLeft}, {vkBack}}, "Café |5"},
        {{{vkHome}, {vkRight}, {vkRight}, {vkRight}, {vkDelete}}, "Caf| €5"},
        {{{vkHome}, {vkBack}, {vkLeft}, {vkEnd}, {vkDelete}, {vkRight}}, "Café €5|"},
        {{{vkEnd}, {vkLeft, shift}, {vkLeft, shift}}, "Café |"},
        {{{vkHome}, {vkRight, ctrl}}, "Café |€5"},
        {{{vkEnd}, {vkBack, ctrl}, {vkLeft, ctrl}}, "|Café "},
        {{{vkEnd}, {vkLeft, shift}, {'X', ctrl}, {vkHome}, {'V', ctrl}}, "5|Café €"},
        {{{vkHome}, {'A', ctrl}, {'C', ctrl}, {vkRight}, {'V', ctrl}}, "Café €5Café €5|"},
    };
    for (const auto& [keys, expected] : cases) {
        // A new edit for each case keeps caret and selection from carrying over to the next.
        TEdit edit("Café €5");
        edit.SetParent(&form);
        edit.SetFocus();
        for (const TKeyEvent& key : keys)
            driver.Key(key.Key, key.Shift);
        driver.Type("|");
        EXPECT_EQ(edit.Text(), expected);
    }
}

TEST_F(StandardControls, AnEditSelectsWithTheMousePastesOneLineAndKeepsItsCaretInSight)
{
    auto& edit = form.AddAt<TEdit>(10, 10, 120, 21, "Kick Drum");
    edit.OnChange = Logs("change");
    // Gives the point just behind the given text, which starts 5 pixels from the left edge.
    const auto after = [&](std::string_view text) { return TPoint{5 + MeasureText(edit.Font(), text), 10}; };

    // Selects backwards, from the end of "Kick Dr" to the end of "Ki".
    driver.Drag(edit, after("Kick Dr"), edit, after("Ki"));
    EXPECT_EQ(edit.SelText(), "ck Dr");
    // The paste takes the first line only and turns the tab into a space. "Ki", "a b" and "um"
    // give "Kia bum", which also shows that the right click has kept the selection.
    driver.Desktop.SetClipboardText("a\tb\nsecond line");
    driver.RightClick(edit);
    driver.ChooseMenuItem({"Paste"});
    EXPECT_EQ(edit.Text(), "Kia bum");
    driver.DoubleClick(edit);
    EXPECT_EQ(edit.SelText(), "Kia bum");

    // Spaces leave no ink, so an accent pixel can only be the caret. At the end of the long text
    // it stands near the right edge, and after Home at the left one.
    edit.SetText(std::string(200, ' '));
    EXPECT_EQ(driver.ColorAt(edit, {115, 10}), Theme::Accent);
    driver.Key(vkHome);
    EXPECT_EQ(driver.ColorAt(edit, {5, 10}), Theme::Accent);
    // The paste is the one reported change; SetText stays silent.
    EXPECT_THAT(log, ElementsAre("change"));
}

TEST_F(StandardControls, AListSelectsAndScrollsByMouseKeysAndTyping)
{
    // Five rows fit, so with 50 items the highest possible top line is 45.
    auto& list = form.AddAt<TListBox>(0, 0, 200, 5 * TListBox::ItemHeight + 4);
    list.SetItems(NumberedLines(50));
    list.OnSelect = [&] { log.push_back(std::to_string(list.ItemIndex())); };
    list.OnActivate = Logs("activate");
    const auto topLine = [&] { return list.ItemAt({10, 10}); };

    driver.DoubleClick(list, list.ItemRect(2).Center());
    EXPECT_EQ(driver.ColorAt(list, {150, list.ItemRect(2).Center().Y}), Theme::Selection);
    // Page Down moves from 2 to 7, Up to 6 and End to 49. Down cannot go further but still reports
    // 49 again.
    for (const TVirtualKey key : {vkNext, vkUp, vkEnd, vkDown})
        driver.Key(key);
    EXPECT_EQ(topLine(), 45);
    driver.Type("line 31");
    // Compares just the first six entries, since typing may select other items on its way to 31.
    EXPECT_THAT(std::vector(log.begin(), log.begin() + 6), ElementsAre("2", "activate", "7", "6", "49", "49"));
    EXPECT_EQ(list.ItemIndex(), 31);

    driver.Wheel(list, 2);
    // Item 31 was in the last of the five rows, below a top line of 27. Two notches of three lines
    // each lead to 21.
    EXPECT_EQ(topLine(), 21);
    auto& bar = driver.Find<TScrollBar>();
    // A click above the thumb goes back one page, from 21 to 16. The drag after it ends far below
    // the bar and must stop at 45.
    driver.ClickAt(bar, {5, 1});
    EXPECT_EQ(topLine(), 16);
    driver.Drag(bar, {5, 35}, bar, {5, 500});
    EXPECT_EQ(topLine(), 45);

    // New items clear the selection and the scroll position, and three of them need no bar.
    list.SetItems(NumberedLines(3));
    EXPECT_EQ(list.ItemIndex(), -1);
    EXPECT_EQ(topLine(), 0);
    EXPECT_FALSE(bar.Visible());
}

TEST_F(StandardControls, AMemoScrollsWrapsAndCopiesWhatIsSelected)
{
    auto& memo = form.AddAt<TMemo>(0, 0, 200, 100);
    const int pitch = LineHeight(memo.Font());
    memo.SetLines(NumberedLines(40));

    driver.Wheel(memo, -2);
    driver.Drag(memo, {0, 5}, memo, {150, 5 + pitch});
    driver.Key('C', {.Ctrl = true});
    EXPECT_EQ(driver.Desktop.ClipboardText(), "Line 6\nLine 7");

    const std::string text = "a line that is far too long to fit into two hundred pixels\n\nend";
    memo.SetText(text);
    // A width above 100 tells that the bar found is the horizontal one.
    EXPECT_GT(driver.Find<TScrollBar>().Width(), 100);
    memo.SetWordWrap(true);
    EXPECT_EQ(driver.TryFind<TScrollBar>(memo), nullptr);
    driver.Key('A', {.Ctrl = true});
    driver.Key('C', {.Ctrl = true});
    // The copy equals the original text, empty line included: breaks made by wrapping are not part
    // of it.
    EXPECT_EQ(driver.Desktop.ClipboardText(), text);
}

TEST_F(StandardControls, ADropDownListHangsBelowItsBoxAndReportsOnlyChanges)
{
    auto& list = form.AddAt<TComboBox>(10, 10, 106, 21, std::vector<std::string>{"One", "Two", "Four"});
    list.SetItemIndex(1);
    list.OnChange = [&] { log.push_back(list.Text()); };

    driver.Click(list);
    EXPECT_EQ(form.Menu()->Origin(0), list.ClientToScreen({0, 21}));
    EXPECT_EQ(form.Menu()->View(0).Bounds().Width(), 106);
    // Return confirms the current "Two", which is no change and is not logged.
    driver.Key(vkReturn);
    driver.Choose(list, "Four");
    // Down has no effect on the last item, and Up selects "Two". Space then opens the list, where
    // Up and Return pick "One".
    for (const TVirtualKey key : {vkDown, vkUp, vkSpace, vkUp, vkReturn})
        driver.Key(key);

    EXPECT_THAT(log, ElementsAre("Four", "Two", "One"));
}

TEST_F(StandardControls, TabsShowOnePageAtATime)
{
    auto& pages = form.AddAt<TPageControl>(0, 0, 300, 200);
    auto& general = pages.AddPage("General");
    auto& folders = pages.AddPage("Folders");
    auto& edit = folders.Add<TEdit>();
    EXPECT_TRUE(general.IsShowing() && !folders.IsShowing());

    driver.ClickTab(pages, "Folders");
    EXPECT_TRUE(!general.IsShowing() && folders.IsShowing());
    EXPECT_EQ(folders.Width(), 298);

    driver.Click(edit);
    // Ctrl+Tab goes past the last page to the first. Left then goes past the first to the last,
    // and works although the edit that had the focus is now hidden.
    driver.Key(vkTab, {.Ctrl = true});
    EXPECT_EQ(pages.ActivePageIndex(), 0);
    driver.Key(vkLeft);
    EXPECT_EQ(pages.ActivePageIndex(), 1);
}

TEST_F(StandardControls, AProgressBarFillsInProportion)
{
    auto& bar = form.AddAt<TProgressBar>(0, 0, 204, 16);
    // The bar is 204 wide with room for 200 pixels of filling, two for each step: 25 fills 50.
    // Positions of 150 and -5 are held to the full and the empty bar.
    for (const auto& [position, filled] : {std::pair{0, 0}, {25, 50}, {150, 200}, {-5, 0}}) {
        bar.SetPosition(position);
        int count = 0;
        for (int x = 0; x < bar.Width(); ++x)
            count += driver.ColorAt(bar, {x, 8}) == Theme::Accent ? 1 : 0;
        EXPECT_EQ(count, filled) << position;
    }
}

TEST_F(StandardControls, ALabelAlignsWrapsAndShortensItsText)
{
    auto& label = form.AddAt<TLabel>(0, 0, 120, 60, "Kick");
    const auto ink = [&] { return test::InkBounds(driver.Screenshot(label), ColorToPixel(form.Color())); };
    EXPECT_LE(ink().Left, 2);
    label.SetAlignment(taCenter);
    EXPECT_NEAR(ink().Center().X, 60, 2);
    label.SetAlignment(taRightJustify);
    EXPECT_GE(ink().Right, 118);

    label.SetAlignment(taLeftJustify);
    label.SetShowsPath(true);
    label.SetCaption("/home/anna/music/samples/drums/kick.wav");
    const TBitmap shortened = driver.Screenshot(label);
    label.SetCaption("/mnt/other/music/samples/drums/kick.wav");
    // The two paths differ only in their first folders. Equal pictures prove that shortening drops
    // those and keeps the file name's end of the path.
    EXPECT_TRUE(driver.Screenshot(label) == shortened);

    label.SetWordWrap(true);
    EXPECT_GT(ink().Height(), LineHeight(label.Font()));
}

} // namespace
} // namespace kestu::forms
