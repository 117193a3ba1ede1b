#pragma once

#include "forms/Control.h"

namespace kestu::forms {

/// A bar that fills from the left as a long task goes on.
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
