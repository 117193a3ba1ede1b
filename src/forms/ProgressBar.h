#pragma once

#include "forms/Control.h"

namespace kestu::forms {

class TProgressBar : public TControl {
public:
    /// From 0 to 100.
    int Position() const { return fPosition; }
    void SetPosition(int position);

protected:
    void Paint(TCanvas& canvas) override;

private:
    int fPosition = 0;
};

} // namespace kestu::forms
