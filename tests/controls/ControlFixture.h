#pragma once

#include "controls/VstPanel.h"
#include "forms/FormDriver.h"
#include "support/Pictures.h"

#include <gmock/gmock.h>

namespace kestu::controls {

using namespace platform;
using test::InkBounds;
using test::SolidImage;

inline constexpr TPixel White = 0xFFFFFFFF, Black = 0xFF000000, Red = 0xFFFF0000, Green = 0xFF00FF00, Blue = 0xFF0000FF;

/// An open form filled by a white panel.
class TControlFixture : public testing::Test, public test::TFormDriver {
protected:
    TControlFixture()
    {
        Form.SetSize(500, 400);
        Form.SetFont({});
        Panel.SetColor(clWhite);
        Open(Form);
    }

    template <class T>
    T& Place(int width, int height)
    {
        return Panel.AddAt<T>(20, 30, width, height);
    }

    THeadlessWindow& Window() { return *Desktop.Find(Form.Handle()); }

    /// What the window shows where the control is.
    TBitmap Look(const forms::TControl& control)
    {
        TBitmap look(control.Width(), control.Height());
        look.Copy(Window().Pixels(), control.ClientRect().Moved(control.ClientToForm({})), {});
        return look;
    }

    forms::TForm Form;
    TVstPanel& Panel = Form.AddAt<TVstPanel>(0, 0, 500, 400);
};

} // namespace kestu::controls
