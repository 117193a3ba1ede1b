#pragma once

#include "forms/ComboBox.h"
#include "forms/Edit.h"
#include "forms/Form.h"
#include "forms/MenuSession.h"
#include "forms/PageControl.h"
#include "platform/headless/HeadlessWindowSystem.h"
#include "platform/system/Environment.h"
#include "platform/system/Paths.h"
#include "support/Pictures.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kestu::test {

/// Works forms on a headless desktop as a person would: all input passes through the window system, so a control that
/// is hidden, covered or behind a dialog gets none. Declare it before the forms, so that it outlives them.
/// Positions are in the coordinates of the control named. What cannot be done throws, which fails the test.
class TFormDriver {
public:
    using TControl = forms::TControl;
    using TForm = forms::TForm;
    using TPoint = platform::TPoint;
    using TShiftState = platform::TShiftState;
    using TMenuPath = std::vector<std::string>;

    platform::THeadlessWindowSystem Desktop;
    /// A frame of the pretended host, for an editor to open in.
    const platform::TWindowHandle HostWindow = Desktop.AddForeignWindow({.Bounds = {200, 100, 1200, 800}});

    /// Shows the form in the host's frame. Unless it has an `OnException`, an exception in it fails the test.
    void Open(TForm& form)
    {
        if (!form.OnException)
            form.OnException = [](const std::string& message) { ADD_FAILURE() << "An event threw: " << message; };
        if (!form.ShowInside(HostWindow))
            throw std::runtime_error("The form did not open.");
        Attach(form);
    }
    /// Works a form that opened in another way.
    void Attach(TForm& form) { fMain = &form; }
    /// The modal form on top, else the form that was opened.
    TForm& ActiveForm() const
    {
        TForm* form = TForm::TopModal() ? TForm::TopModal() : fMain.Get();
        return form ? *form : throw std::runtime_error("No form is open.");
    }

    /// Moves the clock on, running timers and deferred calls, and paints.
    void Advance(std::chrono::milliseconds duration = std::chrono::milliseconds(1))
    {
        Desktop.Advance(duration);
        Desktop.Pump();
    }

    // Finding controls.

    /// The first showing control of the type whose name or caption is `name` (any, when that is empty), or null.
    template <class T = TControl>
    static T* TryFind(const TControl& parent, std::string_view name = {})
    {
        for (TControl* control : parent.Controls()) {
            if (!control->Visible())
                continue;
            auto* typed = dynamic_cast<T*>(control);
            if (typed && (name.empty() || control->Name == name || control->AccessibleName() == name))
                return typed;
            if (T* found = TryFind<T>(*control, name))
                return found;
        }
        return nullptr;
    }
    /// The same in the active form, where it must exist.
    template <class T = TControl>
    T& Find(std::string_view name = {}) const
    {
        T* found = TryFind<T>(ActiveForm(), name);
        return found ? *found : throw std::runtime_error("No control shows \"" + std::string(name) + "\".");
    }

    // The mouse. `keys` are held from a press until its release.

    static TPoint Middle(const TControl& control) { return control.ClientRect().Center(); }
    void MoveTo(const TControl& control, TPoint pos) { Desktop.MoveMouse(control.ClientToScreen(pos)); }
    void MoveTo(const TControl& control) { MoveTo(control, Middle(control)); }
    void MoveBy(int dx, int dy) { Desktop.MoveMouse(Desktop.PointerPos() + TPoint{dx, dy}); }
    /// Never half of a double click.
    void Press(const TControl& control, TPoint pos, platform::TMouseButton button = platform::mbLeft,
               TShiftState keys = {})
    {
        MoveTo(control, pos);
        Desktop.HoldModifiers(keys);
        Desktop.ForgetClicks();
        Desktop.PressButton(button);
    }
    void Press(const TControl& control) { Press(control, Middle(control)); }
    void Release(platform::TMouseButton button = platform::mbLeft)
    {
        Desktop.ReleaseButton(button);
        Desktop.HoldModifiers({});
    }
    void ClickAt(const TControl& control, TPoint pos, platform::TMouseButton button = platform::mbLeft,
                 TShiftState keys = {})
    {
        Press(control, pos, button, keys);
        Release(button);
    }
    void Click(const TControl& control, TShiftState keys = {})
    {
        ClickAt(control, Middle(control), platform::mbLeft, keys);
    }
    void Click(std::string_view name) { Click(Find(name)); }
    void RightClick(const TControl& control) { ClickAt(control, Middle(control), platform::mbRight); }
    void DoubleClick(const TControl& control, TPoint pos) { Desktop.DoubleClick(control.ClientToScreen(pos)); }
    void DoubleClick(const TControl& control) { DoubleClick(control, Middle(control)); }
    /// With the left button, in a few steps.
    void Drag(const TControl& source, TPoint from, const TControl& target, TPoint to, TShiftState keys = {})
    {
        constexpr int Steps = 8;
        const TPoint start = source.ClientToScreen(from);
        const TPoint way = target.ClientToScreen(to) - start;
        Press(source, from, platform::mbLeft, keys);
        for (int step = 1; step <= Steps; ++step)
            Desktop.MoveMouse(start + TPoint{way.X * step / Steps, way.Y * step / Steps});
        Release();
    }
    void Drag(const TControl& source, const TControl& target, TShiftState keys = {})
    {
        Drag(source, Middle(source), target, Middle(target), keys);
    }
    void DragBy(const TControl& control, int dx, int dy, TShiftState keys = {})
    {
        Drag(control, Middle(control), control, Middle(control) + TPoint{dx, dy}, keys);
    }
    /// Positive away from the user.
    void Wheel(const TControl& control, int notches, TShiftState keys = {})
    {
        MoveTo(control);
        Desktop.HoldModifiers(keys);
        Desktop.TurnWheel(notches);
        Desktop.HoldModifiers({});
    }
    void DropFiles(const TControl& control, const std::vector<std::string>& files)
    {
        Desktop.DropFiles(files, control.ClientToScreen(Middle(control)));
    }

    // The keyboard. Keys reach a form once one of its controls has taken the focus.

    void Key(platform::TVirtualKey key, TShiftState keys = {}) { Desktop.PressKey(key, keys); }
    void Type(std::string_view text) { Desktop.Type(text); }
    /// Types over what the edit holds.
    void Fill(const forms::TEdit& edit, std::string_view text)
    {
        Click(edit);
        Key('A', {.Ctrl = true});
        Key(platform::vkDelete);
        Type(text);
    }

    // Menus, drop-down lists and tabs.

    bool IsMenuOpen() const { return ActiveForm().Menu() != nullptr; }
    /// The item of the open menu that the captions lead to.
    const forms::TMenuItem& MenuItem(const TMenuPath& path) const
    {
        const forms::TMenu* items = &Menu().View(0).Items();
        const forms::TMenuItem* item = nullptr;
        for (const std::string& caption : path) {
            item = &(*items)[static_cast<std::size_t>(IndexOf(*items, caption))];
            items = &item->Items;
        }
        return item ? *item : throw std::runtime_error("The menu path is empty.");
    }
    /// What the open menu, or one of its sub-menus, shows; "-" for a separator.
    std::vector<std::string> MenuCaptions(const TMenuPath& path = {}) const
    {
        const forms::TMenuView view(path.empty() ? Menu().View(0).Items() : MenuItem(path).Items, 0, 0);
        std::vector<std::string> captions;
        for (const forms::TMenuItem& item : view.Items())
            captions.push_back(item.Caption);
        return captions;
    }
    /// Clicks the items in turn, scrolling to them where needed.
    void ChooseMenuItem(const TMenuPath& path)
    {
        int level = 0;
        for (const std::string& caption : path)
            Desktop.Click(RevealMenuItem(level++, caption));
    }
    void CloseMenu()
    {
        for (int level = Menu().LevelCount(); level > 0; --level)
            Key(platform::vkEscape);
    }
    void Choose(const forms::TComboBox& list, const std::string& item)
    {
        Click(list);
        ChooseMenuItem({item});
    }
    void ClickTab(const forms::TPageControl& pages, std::string_view caption)
    {
        int index = 0;
        while (pages.PageCaption(index) != caption)
            ++index;
        ClickAt(pages, pages.TabRect(index).Center());
    }

    // Modal forms. Script them before the click that opens them, in the order in which they will open.
    // A form that is still open when the scripts run out is cancelled.

    void WhenModal(std::function<void(TForm&)> script)
    {
        Desktop.WhenModal([this, script = std::move(script)] {
            try {
                script(ActiveForm());
            } catch (const std::exception& error) {
                ADD_FAILURE() << "The script of a modal form threw: " << error.what();
            }
        });
    }
    void AnswerModal(std::string button)
    {
        WhenModal([this, button = std::move(button)](TForm&) { Click(button); });
    }
    /// Types a text into an input box, or a path into a file or folder dialog, and presses Enter.
    void AnswerModalWithText(std::string text)
    {
        WhenModal([this, text = std::move(text)](TForm&) {
            Fill(Find<forms::TEdit>(), text);
            Key(platform::vkReturn);
        });
    }

    // Pixels.

    /// The window that shows the control; its `Blits` tell what was repainted.
    platform::THeadlessWindow& WindowOf(const TControl& control) const
    {
        platform::THeadlessWindow* window = control.Form() ? Desktop.Find(control.Form()->Handle()) : nullptr;
        return window ? *window : throw std::runtime_error("The control is in no window.");
    }
    /// What the user sees in the control's place.
    platform::TBitmap Screenshot(const TControl& control) const
    {
        platform::TBitmap picture(control.Width(), control.Height());
        picture.CopyOpaque(WindowOf(control).Pixels(), control.ClientRect().Moved(control.ClientToForm({})), {});
        return picture;
    }
    platform::TColor ColorAt(const TControl& control, TPoint pos) const
    {
        const TPoint inForm = control.ClientToForm(pos);
        const platform::TRgba color = platform::ToRgba(WindowOf(control).Pixels().Pixel(inForm.X, inForm.Y));
        return platform::MakeColor(color.R, color.G, color.B);
    }
    /// Saves all windows as `name`.png in the folder that KESTU_SCREENSHOTS names, if it is set.
    void SaveScreenshot(const std::string& name)
    {
        if (const std::string folder = platform::ReadEnvironmentVariable("KESTU_SCREENSHOTS"); !folder.empty())
            SavePng(Desktop.Screenshot(), platform::JoinPath(folder, name + ".png"));
    }

private:
    const forms::TMenuSession& Menu() const
    {
        return IsMenuOpen() ? *ActiveForm().Menu() : throw std::runtime_error("No menu is open.");
    }
    static int IndexOf(const forms::TMenu& items, const std::string& caption)
    {
        for (std::size_t index = 0; index < items.size(); ++index)
            if (items[index].Visible && items[index].Caption == caption)
                return static_cast<int>(index);
        throw std::runtime_error("The menu has no item \"" + caption + "\".");
    }
    /// Answers the item's place on the screen.
    TPoint RevealMenuItem(int level, const std::string& caption)
    {
        if (level >= Menu().LevelCount())
            throw std::runtime_error("No sub-menu opened for \"" + caption + "\".");
        const forms::TMenuView& view = Menu().View(level);
        const int index = IndexOf(view.Items(), caption);
        if (!view.IsSelectable(index))
            throw std::runtime_error("The menu item \"" + caption + "\" is disabled.");
        for (int turn = 0; turn < view.Count() && view.ItemAt(view.ItemRect(index).Center()) != index; ++turn) {
            Desktop.MoveMouse(Menu().Origin(level) + view.Bounds().Center());
            Desktop.TurnWheel(view.ItemRect(index).Top < view.Bounds().Center().Y ? 1 : -1);
        }
        return Menu().Origin(level) + view.ItemRect(index).Center();
    }

    forms::TWeak<TForm> fMain;
};

} // namespace kestu::test
