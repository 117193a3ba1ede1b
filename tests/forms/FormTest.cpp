/*
 * Works whole forms on a headless desktop and compares what a user or a host would notice: focus
 * order, key routing, modal results, overlays, prompts and the CPU timer's window. The fixture's
 * form is open before a test body starts, and handlers made by `Logs` append to one shared log, so
 * its order is the order of calls. `ShowModal` returns only when the dialog has ended, so what
 * happens inside a dialog is queued with `WhenModal` before the call that opens it.
 */
#include "forms/Button.h"
#include "forms/CpuTimer.h"
#include "forms/FormFixture.h"
#include "forms/Prompts.h"

namespace kestu::forms {

using namespace std::chrono_literals;

namespace {

using namespace platform;
using namespace testing;

using Forms = test::TFormFixture;

TEST_F(Forms, TabWalksTheUsableControlsAndWraps)
{
    auto& group = form.AddAt<TControl>(0, 0, 200, 200);
    auto& first = group.Add<TButton>();
    // The disabled and the hidden button sit between `first` and `second`, so a walk that did not
    // skip them would fail at the second step.
    group.Add<TButton>().SetEnabled(false);
    group.Add<TButton>().SetVisible(false);
    auto& second = group.Add<TControl>().Add<TEdit>();
    auto& third = form.AddAt<TButton>(200, 0, 50, 20);
    // Focus starts on the last control in the order, so the first Tab has to wrap round to
    // `first`.
    driver.Click(third);

    for (TControl* expected : std::initializer_list<TControl*>{&first, &second, &third}) {
        driver.Key(vkTab);
        EXPECT_TRUE(expected->Focused());
    }
    // The focus is on `third`, outside the group, until Shift+Tab brings it back to the nested
    // edit.
    EXPECT_EQ(FindFocusedChildControl(group), nullptr);
    driver.Key(vkTab, {.Shift = true});
    EXPECT_EQ(FindFocusedChildControl(group), &second);
    EXPECT_EQ(FindFocusedChildControl(second), &second);
    // Hiding an ancestor is enough to take the focus from the edit, and then the form finds none
    // either.
    group.SetVisible(false);
    EXPECT_EQ(FindFocusedChildControl(form), nullptr);
}

TEST_F(Forms, KeysPassPreviewingParentsThenTheFocusThenTheOtherParents)
{
    auto& outer = form.Add<TControl>();
    auto& inner = outer.Add<TControl>();
    auto& focused = inner.Add<TControl>();
    // `outer` stays without `KeyPreview`, so it has its turn only after the focused control.
    form.KeyPreview = inner.KeyPreview = true;
    form.OnKeyDown = Logs<bool>("form");
    outer.OnKeyDown = Logs<bool>("outer");
    inner.OnKeyDown = Logs<bool>("inner");
    focused.OnKeyDown = Logs<bool>("focused");
    focused.SetFocus();

    // `Logs<bool>` answers false, which declines the key and lets it travel the whole way. `inner`
    // had its turn as a previewer and is not asked again on the way out.
    EXPECT_FALSE(form.SendKeyDown({.Key = 'A'}));
    EXPECT_THAT(TakeLog(), ElementsAre("form", "inner", "focused", "outer"));
    // Answering true ends the walk, so neither `focused` nor `outer` sees this key.
    inner.OnKeyDown = [](const TKeyEvent&) { return true; };
    EXPECT_TRUE(form.SendKeyDown({.Key = 'A'}));
    EXPECT_THAT(log, ElementsAre("form"));
}

TEST_F(Forms, AModalFormAnswersHowItWasClosed)
{
    TForm dialog;
    dialog.SetSize(300, 100);
    auto& edit = dialog.AddAt<TEdit>(0, 0, 100, 20);
    dialog.AddAt<TButton>(0, 50, 75, 25, "Search", 22).Default = true;
    dialog.AddAt<TButton>(100, 50, 75, 25, "Ignore", 23).Cancel = true;
    dialog.AddAt<TButton>(200, 50, 75, 25, "Ignore All", 24);
    // The same dialog is shown for each case, so the focus is put back on the edit each time. The
    // Shift+Tab case depends on it: from the edit it wraps to "Ignore All", and Return then
    // presses that focused button instead of the default one.
    dialog.OnShow = [&] { edit.SetFocus(); };
    const std::pair<TNotifyEvent, TModalResult> cases[] = {
        {[&] { driver.Click("Ignore All"); }, 24},
        {[&] { driver.Key(vkReturn); }, 22},
        {[&] { driver.Key(vkEscape); }, 23},
        {[&] { driver.Key(vkTab, {.Shift = true}), driver.Key(vkReturn); }, 24},
        {[&] { driver.WindowOf(dialog).RequestClose(); }, mrCancel},
    };
    for (const auto& answer : cases) {
        driver.WhenModal([&](TForm&) {
            answer.first();
            EXPECT_FALSE(dialog.IsOpen());
        });
        EXPECT_EQ(dialog.ShowModal(&form), answer.second);
    }

    // Without a display nobody could answer, so `ShowModal` has to return by itself; no answer is
    // queued here.
    driver.Desktop.DisplayPresent = false;
    EXPECT_EQ(dialog.ShowModal(), mrCancel);
}

TEST_F(Forms, AModalFormIsCentredAndKeepsInputFromEveryEditor)
{
    TForm other;
    other.SetBounds(500, 0, 100, 100);
    driver.Open(other);
    for (TForm* editor : {&form, &other}) {
        editor->OnMouseDown = Logs("press");
        editor->OnFileDrop = Logs("files");
        editor->OnKeyDown = Logs<bool>("key");
    }
    form.Defer(Logs("deferred"));
    TForm dialog;
    dialog.SetSize(100, 60);
    driver.WhenModal([&](TForm&) {
        // Centred on the owner: (400 - 100) / 2 = 150 and (300 - 60) / 2 = 120.
        EXPECT_EQ(dialog.ClientToScreen({}), form.ClientToScreen({150, 120}));
        for (TForm* editor : {&form, &other}) {
            driver.ClickAt(*editor, {1, 1});
            driver.Desktop.DropFiles({"kick.wav"}, editor->ClientToScreen({1, 1}));
            editor->SendKeyDown({.Key = 'A'});
        }
        driver.Advance();
    });

    dialog.ShowModal(&form);
    // Clicks, files and keys for both forms were swallowed, owner or not, but the call deferred
    // before the dialog opened still came through.
    EXPECT_THAT(TakeLog(), ElementsAre("deferred"));

    driver.Key('A');
    driver.Click(other);
    EXPECT_THAT(log, ElementsAre("key", "press"));
}

TEST_F(Forms, AnOverlayLeavesTheFocusAloneAndClosesWithItsOwner)
{
    TForm overlay;
    overlay.SetBounds(700, 500, 40, 16);
    overlay.SetColor(clWhite);
    overlay.OnClose = Logs("overlay closed");
    form.OnClose = Logs("form closed");
    form.SetFocus();

    ASSERT_TRUE(overlay.ShowOverlay(&form));
    overlay.SetBounds(710, 520, 45, 16);
    // Moving an open overlay moves its window: 710 + 45 = 755 and 520 + 16 = 536. The pixel at
    // {44, 15} is the last one of the new size and lies beyond the old width of 40, so it is white
    // only if the added part was painted.
    EXPECT_EQ(driver.WindowOf(overlay).Bounds(), (TRect{710, 520, 755, 536}));
    EXPECT_EQ(driver.ColorAt(overlay, {44, 15}), clWhite);
    EXPECT_EQ(driver.Desktop.FocusedWindow(), &driver.WindowOf(form));

    form.Close();
    // Closing a closed form does nothing, so each entry appears once.
    form.Close();
    EXPECT_THAT(log, ElementsAre("overlay closed", "form closed"));
    EXPECT_THAT(driver.Desktop.VisibleWindows(), IsEmpty());
}

TEST_F(Forms, AnInputBoxAnswersTheTypedTextOrTheDefault)
{
    driver.WhenModal([&](TForm&) {
        driver.SaveScreenshot("input-box");
        driver.Type("Toms");
        driver.Key(vkReturn);
    });
    EXPECT_EQ(InputBox("Rename", "Update Directory Display Name", "Drums"), "Toms");

    // Escape discards what was typed and answers the default.
    driver.WhenModal([&](TForm&) { driver.Type("Toms"), driver.Key(vkEscape); });
    EXPECT_EQ(InputBox("Rename", "Update Directory Display Name", "Drums"), "Drums");
}

TEST_F(Forms, TheCpuTimerSumsItsActiveStretchesAndShowsTheLongest)
{
    std::int64_t microseconds = 0;
    // The timer reads nanoseconds, so the microseconds are multiplied by 1000.
    TCpuTimer timer([&] { return microseconds * 1000; });
    driver.Attach(timer.Window());
    const auto run = [&](int length) {
        timer.StartTimer();
        microseconds += length;
        timer.PauseTimer();
        // Time that passes while paused must not appear in any sum.
        microseconds += 9000;
    };

    // The first two stretches make 1500 + 250 = 1750 microseconds, the maximum of 1.750 ms. The
    // 7000 are reset before `StopTimer` could count them, and the last 500 give the current 0.500
    // ms. The maximum outlives the reset.
    run(1500);
    run(250);
    timer.StopTimer();
    run(7000);
    driver.Click("Reset");
    run(500);
    timer.StopTimer();
    driver.Advance(200ms);

    EXPECT_THAT(driver.Find<TMemo>().Lines(), ElementsAre("Time(ms): 0.500", "Max Time(ms): 1.750"));
    EXPECT_EQ(driver.WindowOf(timer.Window()).Bounds(), (TRect{1620, 70, 1920, 370}));
}

} // namespace
} // namespace kestu::forms
