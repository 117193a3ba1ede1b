#pragma once

#include "forms/Control.h"

namespace kestu::forms {

/// A drop-down list, 21 high at first.
class TComboBox : public TControl {
public:
    explicit TComboBox(std::vector<std::string> items = {});

    const std::vector<std::string>& Items() const { return fItems; }
    /// -1 for none. Setting it fires nothing.
    int ItemIndex() const { return fItemIndex; }
    void SetItemIndex(int index);
    /// The selected item, or nothing.
    std::string Text() const;

    /// The user picked another item.
    TNotifyEvent OnChange;

protected:
    void Paint(TCanvas& canvas) override;
    void MouseDown(const TMouseEvent& event) override;
    bool KeyDown(const TKeyEvent& event) override;

private:
    void DropDown();
    void Pick(int index);

    std::vector<std::string> fItems;
    int fItemIndex = -1;
};

} // namespace kestu::forms
