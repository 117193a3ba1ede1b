#pragma once

#include "forms/Control.h"

namespace kestu::forms {

/// Pages with a row of tabs above them.
class TPageControl : public TControl {
public:
    static constexpr int TabHeight = 24;

    TPageControl();

    /// Answers the page, to be filled with controls. The first page is the active one.
    TControl& AddPage(std::string caption);
    int PageCount() const { return static_cast<int>(fPages.size()); }
    const std::string& PageCaption(int index) const { return fPages.at(static_cast<std::size_t>(index)).Caption; }
    int ActivePageIndex() const { return fActive; }
    void SetActivePageIndex(int index);
    TRect TabRect(int index) const;

protected:
    void Paint(TCanvas& canvas) override;
    void MouseDown(const TMouseEvent& event) override;
    bool KeyDown(const TKeyEvent& event) override;

private:
    struct TPage {
        std::string Caption;
        TControl* Sheet;
    };

    std::vector<TPage> fPages;
    int fActive = -1;
};

} // namespace kestu::forms
