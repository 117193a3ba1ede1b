#pragma once

#include "compositing/JuxDiv.h"
#include "compositing/JuxPanel.h"
#include "compositing/KavrinContainer.h"
#include "dialogs/ModalShadow.h"
#include "forms/Button.h"
#include "forms/Label.h"

namespace kestu::dialogs {

/// The size of the text when it is wrapped to at most `maxWidth`.
forms::TRect CalcWrappedTextRect(const forms::TFont& font, std::string_view text, int maxWidth);

/// A dialog inside a form: a framed panel with a text above a row of buttons. It sizes itself to its text, but never
/// beyond its parent, and stands centred, two fifths of the way down.
class TPluginDialogForm : public forms::TControl {
public:
    /// Sizes and places the dialog in its parent; this happens again whenever the parent is resized.
    void Arrange();
    /// Removes the dialog and its shadow, which are disposed of, and hands the focus to the dialog beneath.
    void CloseDialog();

    void FocusFirstControl();
    /// Both wrap around, and take the first control when none has the focus.
    void FocusNextControl() { MoveFocus(1); }
    void FocusPreviousControl() { MoveFocus(-1); }
    TControl* FindFocusedControl() const;

    /// In place of the size or the position that `Arrange` would find.
    std::optional<forms::TPoint> CustomSize, CustomPosition;
    forms::TWeak<TModalShadow> ModalShadow;

protected:
    static constexpr int Gap = 8;
    static constexpr int ButtonWidth = 97;
    static constexpr int ButtonHeight = 28;

    explicit TPluginDialogForm(std::string text);

    const std::string& Text() const { return fText->Caption(); }
    /// Adds a row above those added before, below the text.
    compositing::TJuxDiv& AddRow(int height);
    /// What Enter and Escape do.
    virtual void Accept() = 0;
    virtual void Cancel() = 0;

    bool KeyDown(const forms::TKeyEvent& event) override;
    void Paint(forms::TCanvas& canvas) override;
    // These stop here, and do not climb to the editor.
    bool MouseWheelUp(const forms::TMouseEvent&) override { return true; }
    bool MouseWheelDown(const forms::TMouseEvent&) override { return true; }
    bool FileDrop(const forms::TFileDropEvent&) override { return true; }
    void ParentResized() override { Arrange(); }

    std::vector<TControl*> TabOrderControlList;

private:
    class TCorners;

    forms::TPoint NaturalSize() const;
    void MoveFocus(int step);

    compositing::TJuxPanel* fFace = nullptr;
    forms::TLabel* fText = nullptr;
    TCorners* fCorners = nullptr;
    int fRowsHeight = 0;
};

} // namespace kestu::dialogs
