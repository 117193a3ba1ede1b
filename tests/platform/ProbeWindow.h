/*
 * Opens a window through the current window system and turns what its listener is told into short
 * strings that a test can compare. Most handlers format their event and pass it to Note, which
 * stores it and then calls React. Mouse moves, typed text, focus and paints go to fields of their
 * own, which Take does not clear. A test sets Picture, Items and UsedKey to decide what the window
 * shows and answers.
 */
#pragma once

#include "platform/window/WindowSystem.h"

#include <algorithm>
#include <utility>

namespace kestu::test {

/// A visible window that shows `Picture` and writes down what happens to it.
class TProbeWindow final : public platform::IWindowListener {
    using TMouseEvent = platform::TMouseEvent;
    using TKeyEvent = platform::TKeyEvent;

public:
    explicit TProbeWindow(const platform::TWindowOptions& options)
        : Picture(options.Bounds.Width(), options.Bounds.Height(), 0xFF204060),
          Window(platform::WindowSystem().OpenWindow(options, *this))
    {
        // Shown only once Window is set, because OnPaint draws through it and may run before
        // SetVisible returns.
        if (Window)
            Window->SetVisible(true);
    }

    // Null when no window was opened, so check Window first where that can happen.
    platform::IWindow* operator->() const { return Window.get(); }
    /// The events since the last call, but for moves, paints and changes of focus.
    std::vector<std::string> Take() { return std::exchange(Events, {}); }
    // Compares whole strings, modifiers included, and sees only events that have not been taken.
    bool Saw(const std::string& event) const { return std::count(Events.begin(), Events.end(), event) > 0; }

    platform::TBitmap Picture;
    std::unique_ptr<platform::IWindow> Window;
    std::vector<std::string> Events;
    std::vector<platform::TRect> Painted;
    std::vector<platform::TAccessibleItem> Items;
    std::string Typed;
    platform::TPoint Mouse;
    bool Focused = false;
    // OnKeyDown reports this key as used; with vkNone it reports none.
    platform::TVirtualKey UsedKey = platform::vkNone;
    /// Called with each event after it is written down.
    std::function<void(const std::string&)> React;

private:
    static std::string Name(platform::TPoint pos) { return std::to_string(pos.X) + "," + std::to_string(pos.Y); }
    static std::string Name(platform::TShiftState shift)
    {
        return std::string(shift.Shift ? " shift" : "") + (shift.Ctrl ? " ctrl" : "") + (shift.Alt ? " alt" : "");
    }
    // A left press at 10,20 with Shift held gives "left 10,20 shift". The button is the index into
    // the names, so its values must run left, right, middle from 0.
    static std::string Name(const TMouseEvent& event)
    {
        const char* const buttons[] = {"left ", "right ", "middle "};
        return buttons[event.Button] + Name(event.Pos) + Name(event.Shift);
    }
    void Note(const std::string& event)
    {
        // Stored before React runs, so a React that calls Saw or Take finds the event.
        Events.push_back(event);
        if (React)
            React(event);
    }

    void OnPaint(const platform::TRect& area) override
    {
        Painted.push_back(area);
        Window->Blit(Picture, area);
    }
    void OnResize(int width, int height) override { Note("resize " + Name(platform::TPoint{width, height})); }
    void OnCloseRequest() override { Note("close"); }
    void OnDestroyed() override { Note("destroyed"); }
    void OnMouseDown(const TMouseEvent& event) override
    {
        Note((event.DoubleClick ? "double " : "down ") + Name(event));
    }
    void OnMouseUp(const TMouseEvent& event) override { Note("up " + Name(event)); }
    void OnMouseMove(const TMouseEvent& event) override { Mouse = event.Pos; }
    void OnMouseWheel(const TMouseEvent& event) override
    {
        Note("wheel " + std::to_string(event.WheelDelta) + " " + Name(event.Pos));
    }
    void OnMouseLeave() override { Note("leave"); }
    void OnCaptureLost() override { Note("capture lost"); }
    bool OnKeyDown(const TKeyEvent& event) override
    {
        // Shift, Ctrl and Alt have neighbouring codes. They are not noted alone, but appear behind
        // the key pressed with them.
        if (event.Key < platform::vkShift || event.Key > platform::vkMenu)
            Note("key " + std::to_string(event.Key) + Name(event.Shift));
        return event.Key != platform::vkNone && event.Key == UsedKey;
    }
    // Appended, so text that arrives in pieces ends up whole.
    void OnText(std::string_view text) override { Typed += text; }
    void OnFocusChanged(bool focused) override { Focused = focused; }
    void OnFilesDropped(const std::vector<std::string>& files, platform::TPoint pos, platform::TShiftState) override
    {
        for (const std::string& file : files)
            Note("drop " + Name(pos) + " " + file);
    }
    void OnFileDragEnd() override { Note("drag end"); }
    std::vector<platform::TAccessibleItem> AccessibleItems() override { return Items; }
};

} // namespace kestu::test
