#pragma once

#include "forms/CaptionControl.h"

namespace kestu::forms {

/// Text over whatever lies beneath. It keeps the size it is given: one line is centred vertically and shortened with
/// an ellipsis; wrapped text starts at the top.
class TLabel : public TCaptionControl {
public:
    using TCaptionControl::TCaptionControl;

    void SetAlignment(TAlignment alignment);
    void SetWordWrap(bool wordWrap);
    /// Shortens a line at its start instead, since the end of a path says most.
    void SetShowsPath(bool showsPath);
    /// Takes the size of the caption on one line.
    void SizeToCaption();

protected:
    void Paint(TCanvas& canvas) override;

private:
    TAlignment fAlignment = taLeftJustify;
    bool fWordWrap = false;
    bool fShowsPath = false;
};

} // namespace kestu::forms
