/*
 * Keeps the caption, alignment and outline settings of a label. The setters pass through `Change`,
 * and `DrawControl` reads the fields at each paint.
 */
#pragma once

#include "controls/VstGraphicControl.h"

namespace kestu::controls {

/// One line of text, centred vertically, with an optional outline.
class TVstLabel : public TVstGraphicControl {
public:
    // Explicit, so a string does not silently turn into a label; with both defaults it also serves
    // as the default constructor.
    explicit TVstLabel(std::string caption = {}, forms::TAlignment alignment = forms::taLeftJustify)
        : fCaption(std::move(caption)), fAlignment(alignment)
    {}

    const std::string& Caption() const { return fCaption; }
    void SetCaption(std::string caption) { Change(fCaption, std::move(caption)); }
    forms::TAlignment Alignment() const { return fAlignment; }
    void SetAlignment(forms::TAlignment alignment) { Change(fAlignment, alignment); }
    bool Outline() const { return fOutline; }
    void SetOutline(bool outline) { Change(fOutline, outline); }
    TColor OutLineColor() const { return fOutLineColor; }
    // Kept while the outline is off, so the two can be set in either order.
    void SetOutLineColor(TColor color) { Change(fOutLineColor, color); }

protected:
    void DrawControl() override;

private:
    std::string fCaption;
    forms::TAlignment fAlignment;
    bool fOutline = false;
    TColor fOutLineColor = platform::clBlack;
};

} // namespace kestu::controls
