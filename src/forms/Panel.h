#pragma once

#include "forms/CaptionControl.h"

namespace kestu::forms {

/// A box filled with its colour. A plain `TControl` is one that shows nothing.
class TPanel : public TControl {
protected:
    void Paint(TCanvas& canvas) override;
};

/// A frame with a caption in its top edge.
class TGroupBox : public TCaptionControl {
public:
    explicit TGroupBox(std::string caption = {});

protected:
    void Paint(TCanvas& canvas) override;
};

} // namespace kestu::forms
