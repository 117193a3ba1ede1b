#pragma once

#include "controls/VstPanel.h"
#include "forms/Form.h"
#include "platform/headless/HeadlessWindowSystem.h"
#include "support/Pictures.h"

#include <gmock/gmock.h>

namespace kestu::controls {

using namespace platform;
using test::InkBounds;
using test::SolidImage;

inline constexpr TPixel White = 0xFFFFFFFF, Black = 0xFF000000, Red = 0xFFFF0000, Green = 0xFF00FF00, Blue = 0xFF0000FF;

/// An open form filled by a white panel. Positions are in the coordinates of the control named.
class TControlFixture : public testing::Test {
protected:
    TControlFixture()
    {
        Form.SetBounds(600, 400, 500, 400);
        Form.SetFont({});
        Form.OnException = [](const std::string& message) { ADD_FAILURE() << message; };
        Panel.SetColor(clWhite);
        Form.ShowInPlace();
    }

    template <class T>
    T& Place(int width, int height)
    {
        return Panel.AddAt<T>(20, 30, width, height);
    }

    void MoveTo(const forms::TControl& control, int x, int y) { Desktop.MoveMouse(control.ClientToScreen({x, y})); }
    void MoveBy(int dx, int dy) { Desktop.MoveMouse(Desktop.PointerPos() + TPoint{dx, dy}); }
    void PressAt(const forms::TControl& control, int x, int y, TMouseButton button = mbLeft)
    {
        Desktop.Advance(1000);
        MoveTo(control, x, y);
        Desktop.PressButton(button);
    }

    THeadlessWindow& Window() { return *Desktop.Find(Form.Handle()); }

    /// What the window shows where the control is.
    TBitmap Look(const forms::TControl& control)
    {
        TBitmap look(control.Width(), control.Height());
        look.Copy(Window().Pixels(), control.ClientRect().Moved(control.ClientToForm({})), {});
        return look;
    }

    THeadlessWindowSystem Desktop;
    forms::TForm Form;
    TVstPanel& Panel = Form.AddAt<TVstPanel>(0, 0, 500, 400);
};

} // namespace kestu::controls
