#pragma once

#include "compositing/JuxWinControl.h"

namespace kestu::compositing {

/// A transparent box that only holds other controls.
class TJuxDiv : public TJuxWinControl {
public:
    TJuxDiv() { SetTransparent(true); }

protected:
    void PaintToBackBuffer() override { BackBuffer().KavrinInterface().ClearAll({0, 255, 255, 255}); }
};

} // namespace kestu::compositing
