#pragma once

#include "controls/VstBitmapReference.h"
#include "controls/VstCustomControl.h"

namespace kestu::controls {

/// A button made of skin images, with a lamp that only `SetIsButtonOn` switches.
class TVstAnimationButton : public TVstCustomControl {
public:
    explicit TVstAnimationButton(std::string caption = {});

    bool IsButtonOn() const { return fIsButtonOn; }
    void SetIsButtonOn(bool isOn) { Change(fIsButtonOn, isOn); }
    const std::string& Caption() const { return fCaption; }
    void SetCaption(std::string caption) { Change(fCaption, std::move(caption)); }

    /// The images for off and on, and those that replace them under the mouse when they are assigned.
    TVstBitmapReference ButtonBackground{*this};
    TVstBitmapReference ButtonOn{*this};
    TVstBitmapReference ButtonOffWhileMouseOver{*this};
    TVstBitmapReference ButtonOnWhileMouseOver{*this};

protected:
    void DrawControl() override;

private:
    std::string fCaption;
    bool fIsButtonOn = false;
};

} // namespace kestu::controls
