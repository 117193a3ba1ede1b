/*
 * Destroys, closes and throws from inside running handlers, and checks that event delivery carries
 * on without touching what is gone. `ArmHandler` and `SendEveryKindOfEvent` work as a pair: the
 * first puts an action into one numbered handler, the second sends input that reaches whichever
 * was armed, and callers count upwards until no handler is left. The other tests cover objects
 * that vanish while input, timers, deferred calls or nested dialogs still refer to them, and
 * exceptions on their way to `OnException`.
 */
#include "forms/Button.h"
#include "forms/FormFixture.h"
#include "forms/Timer.h"

namespace kestu::forms {

using namespace std::chrono_literals;

namespace {

using namespace platform;
using namespace testing;

using Lifetimes = test::TFormFixture;
using Timers = test::TFormFixture;
using Exceptions = test::TFormFixture;

/// Has one handler do `action`, and answers the name of that handler; null after the last.
const char* ArmHandler(TControl& control, int which, const TNotifyEvent& action)
{
    const auto act = [action](const auto&...) { action(); };
    // For events that want an answer: the action runs first, then false declines the event.
    const auto actAndDecline = [action](const auto&) { return action(), false; };
    // Defaults that let the later events happen at all: the press takes the focus for the key and
    // begins the drag, and the drag is accepted so that it can end in a drop. Cases 2 and 6
    // replace one of these defaults.
    control.OnMouseDown = [&control](const TMouseEvent&) {
        control.SetFocus();
        control.BeginDrag(5);
    };
    control.OnDragOver = [](const TDragEvent&) { return true; };
    switch (which) {
    case 0: return control.OnMouseEnter = act, "enter";
    case 1: return control.OnMouseMove = act, "move";
    case 2: return control.OnMouseDown = act, "down";
    case 3: return control.OnClick = act, "click";
    case 4: return control.OnMouseUp = act, "up";
    case 5: return control.OnDblClick = act, "double click";
    case 6: return control.OnDragOver = actAndDecline, "drag over";
    case 7: return control.OnDragDrop = act, "drop";
    case 8: return control.OnEndDrag = act, "end of drag";
    case 9: return control.OnMouseWheelUp = actAndDecline, "wheel";
    case 10: return control.OnKeyDown = actAndDecline, "key";
    case 11: return control.OnFileDrop = act, "files";
    case 12: return control.OnMouseLeave = act, "leave";
    // Not an event but a queued call, which runs only when the desktop's clock is advanced.
    case 13: return control.Defer(action), "deferred call";
    // Null ends the callers' loops, so the case numbers must stay without gaps; a new case
    // directly after the last is picked up by both tests.
    default: return nullptr;
    }
}

// Must reach each handler that `ArmHandler` knows, so a new kind of handler there needs its event
// here. The move to the screen's origin brings the leave, and the final advance runs the deferred
// call. `pos` is a copy in screen coordinates, so it stays usable after the control or its form
// has been destroyed halfway through.
void SendEveryKindOfEvent(THeadlessWindowSystem& desktop, TPoint pos)
{
    desktop.DoubleClick(pos);
    desktop.Drag(pos, pos + TPoint{10, 0});
    desktop.TurnWheel(2);
    desktop.PressKey('A');
    desktop.DropFiles({"kick.wav"}, pos);
    desktop.MoveMouse({});
    desktop.Advance(10ms);
}

TEST_F(Lifetimes, AnyHandlerMayDestroyItsControlOrItsForm)
{
    for (const bool destroysForm : {false, true})
        for (int which = 0;; ++which) {
            auto victim = std::make_unique<TForm>();
            auto control = std::make_unique<TControl>();
            victim->SetSize(100, 100);
            control->SetSize(100, 100);
            // The control has a parent but is still owned by its own pointer, so a dying form must
            // leave it alive; otherwise it would be deleted twice.
            control->SetParent(victim.get());
            driver.Open(*victim);
            const char* handler = ArmHandler(*control, which, [&] { destroysForm ? victim.reset() : control.reset(); });
            if (!handler)
                break;

            SendEveryKindOfEvent(driver.Desktop, control->ClientToScreen({50, 50}));

            // A null pointer shows that the armed handler really ran; if its event never arrived,
            // the pointer would still be set.
            EXPECT_TRUE(destroysForm ? !victim : !control) << handler;
        }
}

TEST_F(Lifetimes, AControlMayGoWhileItIsPressedDraggedOrFocused)
{
    auto& target = form.AddAt<TControl>(100, 0, 50, 50);
    target.OnDragOver = [](const TDragEvent&) { return true; };
    target.OnDragDrop = Logs("drop");
    target.OnClick = Logs("click");
    form.OnKeyDown = Logs<bool>("key");
    auto& source = form.AddAt<TControl>(0, 0, 50, 50);
    source.TabStop = true;
    source.OnMouseDown = [&](const TMouseEvent&) { source.BeginDrag(5); };
    TTimer timer(&source);
    timer.OnTimer = Logs("tick");
    timer.Start(10ms);
    // After the press and the move, the source is pressed and being dragged, with a running timer
    // and, one line later, a pending deferred call.
    driver.Press(source);
    driver.MoveTo(target);
    source.Defer(Logs("deferred"));

    // `source` must not be used from here on, while `timer` outlives the control it was made for.
    // The release over the target then brings neither a drop nor a click, and 50 ms pass without a
    // tick although the interval is 10 ms.
    source.Free();
    driver.MoveBy(1, 1);
    driver.Release();
    driver.Advance(50ms);
    driver.Key('A');
    driver.Click(target);

    EXPECT_THAT(log, ElementsAre("key", "click"));
}

TEST_F(Lifetimes, AnEditorClosedUnderTwoDialogsStaysUntilItsHandlerReturns)
{
    auto editor = std::make_unique<TForm>();
    editor->SetSize(100, 100);
    driver.Open(*editor);
    // Watches the editor without keeping it alive, since `editor` itself gives up ownership below.
    const TWeak<TForm> watched = editor.get();
    auto& button = editor->Add<TButton>("Load");
    button.OnClick = [&] {
        TForm dialog;
        dialog.SetSize(100, 100);
        dialog.Add<TButton>("More").OnClick = [] { EXPECT_EQ(TForm().ShowModal(), mrCancel); };
        EXPECT_EQ(dialog.ShowModal(), mrCancel);
        // Both dialogs were cancelled by the closing of the editor. It is closed by now, but still
        // exists because its button's handler is running.
        ASSERT_TRUE(watched);
        EXPECT_FALSE(watched->IsOpen());

        // Once the editor is closed, another dialog opened from its handler is cancelled without
        // being shown, so this entry must not turn up in the log.
        dialog.OnShow = Logs("a further dialog opened");
        EXPECT_EQ(dialog.ShowModal(), mrCancel);
        log.emplace_back("returned");
    };
    // The answers are used in order: "More" in the first dialog opens the second, and the second
    // answer closes the editor beneath both.
    driver.AnswerModal("More");
    driver.WhenModal([&](TForm&) {
        editor->Close();
        Dispose(std::move(editor));
        // The one window left is the fixture's own form; the editor's and both dialogs' are gone
        // at once.
        EXPECT_EQ(driver.Desktop.VisibleWindows().size(), 1U);
    });

    driver.Click(button);

    EXPECT_THAT(log, ElementsAre("returned"));
    EXPECT_FALSE(watched);
}

TEST(Disposal, WaitsForTheOutermostHandlerAndKeepsItsOrder)
{
    std::string order;
    struct TWitness {
        std::string& Order;
        char Mark;
        ~TWitness() { Order += Mark; }
    };
    const auto dispose = [&](char mark) { Dispose(std::unique_ptr<TWitness>(new TWitness{order, mark})); };

    // No handler is running, so this one is destroyed on the spot.
    dispose('a');
    {
        const THandlerScope outer;
        // The end of this nested handler does not release 'b'; it waits for `outer` to end and
        // then goes before 'c', in the order of disposal.
        TForm::RunHandlerOf(nullptr, [&] { dispose('b'); });
        dispose('c');
        EXPECT_EQ(order, "a");
    }
    EXPECT_EQ(order, "abc");
}

TEST_F(Timers, RepeatOrFireOnceAndRestWhileTheFormIsClosed)
{
    TTimer repeating(&form);
    auto once = std::make_unique<TTimer>(&form);
    repeating.OnTimer = Logs("tick");
    // A one-shot timer is already disabled when its handler runs, so the handler may start it
    // again or, as here, destroy it. The closure is still used after the reset, so a running
    // handler has to outlive its timer.
    once->OnTimer = [&] {
        EXPECT_FALSE(once->Enabled());
        EXPECT_EQ(CurrentForm(), &form);
        once.reset();
        log.emplace_back("once");
    };
    repeating.Start(100ms);
    once->StartOnce(50ms);
    form.Defer(Logs("deferred"));
    // Neither starting a timer nor deferring a call runs anything immediately.
    EXPECT_THAT(log, IsEmpty());

    driver.Advance(40ms);
    // Starting again replaces the 50 ms deadline: 40 + 110 = 150. The clock then stops at 40 + 259
    // = 299, so the ticks come at 100 and 200 with "once" between them, and the tick at 300 is
    // just not reached.
    once->StartOnce(110ms);
    driver.Advance(259ms);
    EXPECT_THAT(TakeLog(), ElementsAre("deferred", "tick", "once", "tick"));

    form.Defer(Logs("deferred"));
    form.Close();
    // Long enough for five ticks, but a closed form gets neither these nor its deferred call.
    driver.Advance(500ms);
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(Timers, RestForAControlThatAHandlerFreedWhileThatHandlerRunsADialog)
{
    auto& freed = form.AddAt<TControl>(0, 0, 10, 10);
    TTimer timer(&freed);
    timer.OnTimer = Logs("tick");
    timer.Start(10ms);
    auto& remove = form.AddAt<TButton>(50, 50, 75, 25, "Remove");
    remove.OnClick = [&] {
        freed.Defer(Logs("deferred"));
        freed.Free();
        TForm dialog;
        dialog.SetSize(100, 100);
        dialog.ShowModal();
    };
    driver.WhenModal([&](TForm&) {
        // Would be ten ticks at 10 ms each. The handler that freed the control is still waiting in
        // `ShowModal`, so the timer has to rest from the `Free` on, not from the handler's end.
        driver.Advance(100ms);
        log.emplace_back("dialog");
    });

    // Lets the timer tick once, which proves that it was running before the control went.
    driver.Advance(10ms);
    driver.Click(remove);

    EXPECT_THAT(log, ElementsAre("tick", "dialog"));
}

TEST_F(Exceptions, FromAnyHandlerReachTheFormsOwnerAndLeaveTheMouseFree)
{
    form.OnException = [&](const std::string& message) {
        log.push_back(message);
        // Even a reporter that throws must not break the delivery of later events.
        throw std::runtime_error("the message box failed too");
    };
    for (int which = 0;; ++which) {
        TControl control;
        control.SetSize(100, 100);
        control.SetParent(&form);
        const char* handler = ArmHandler(control, which, [] { throw std::runtime_error("failed"); });
        if (!handler)
            break;

        SendEveryKindOfEvent(driver.Desktop, control.ClientToScreen({50, 50}));

        // The number of reports is left open, because one round may call the same handler several
        // times, as with moves.
        EXPECT_THAT(TakeLog(), AllOf(Not(IsEmpty()), Each("failed"))) << handler;
        EXPECT_FALSE(control.MouseCapture()) << handler;
    }
}

TEST_F(Exceptions, FromMenusAndDialogsReachTheFormThatOpenedThem)
{
    form.OnException = [&](const std::string& message) { log.push_back(message); };
    // The thrown value is not a `std::exception` and has no message, hence "Unknown error."; the
    // menu still reports its closing afterwards.
    form.PopupMenu({{.Caption = "Fail", .OnClick = [] { throw 42; }}}, Logs("closed"));
    driver.ChooseMenuItem({"Fail"});

    TForm dialog;
    dialog.SetSize(100, 100);
    dialog.Add<TButton>("Fail").OnClick = [] { throw std::runtime_error("in the dialog"); };
    driver.AnswerModal("Fail");
    dialog.ShowModal(&form);

    EXPECT_THAT(log, ElementsAre("Unknown error.", "closed", "in the dialog"));
}

TEST_F(Exceptions, ThatRecurAtEveryTickOrPaintAreReportedOnce)
{
    class TFailingPainter : public TControl {
        void Paint(TCanvas&) override { throw std::runtime_error("paint"); }
    };
    form.OnException = [&](const std::string& message) {
        log.push_back(message);
        // Asks for another paint from within the report, so without the limit of one report a
        // failing `Paint` would go on reporting itself.
        form.Invalidate();
    };
    form.AddAt<TFailingPainter>(0, 0, 10, 10);
    TTimer timer(&form);
    timer.OnTimer = [] { throw std::runtime_error("tick"); };
    timer.Start(100ms);

    driver.Advance(0ms);
    // Ten ticks fail in this time, but only the first is reported.
    driver.Advance(1000ms);

    EXPECT_THAT(log, ElementsAre("paint", "tick"));
}

} // namespace
} // namespace kestu::forms
