#pragma once

#include "controls/VstBitmapReference.h"
#include "controls/VstCustomControl.h"

namespace kestu::controls {

enum TPadState { psNotSelected, psMultiSelected, psSelected };

/// One drum pad of the grid: an image for its state, its name, and marks for solo, mute, lock and cut groups.
class TVstKestuPad : public TVstCustomControl {
public:
    TPadState PadState() const { return fPadState; }
    void SetPadState(TPadState state) { Change(fPadState, state); }
    bool Triggered() const { return fTriggered; }
    void SetTriggered(bool triggered) { Change(fTriggered, triggered); }
    /// Shows the triggered image until `SetTriggered(false)`.
    void DoTriggerAnimation() { SetTriggered(true); }

    const std::string& Caption() const { return fCaption; }
    void SetCaption(std::string caption) { Change(fCaption, std::move(caption)); }
    bool ShowCaption() const { return fShowCaption; }
    void SetShowCaption(bool show) { Change(fShowCaption, show); }
    TColor CaptionColor() const { return fCaptionColor; }
    void SetCaptionColor(TColor color) { Change(fCaptionColor, color); }

    bool Mute() const { return fMute; }
    void SetMute(bool mute) { Change(fMute, mute); }
    bool Solo() const { return fSolo; }
    void SetSolo(bool solo) { Change(fSolo, solo); }
    bool IsLocked() const { return fIsLocked; }
    void SetIsLocked(bool isLocked) { Change(fIsLocked, isLocked); }
    TColor MuteColor() const { return fMuteColor; }
    void SetMuteColor(TColor color) { Change(fMuteColor, color); }
    TColor SoloColor() const { return fSoloColor; }
    void SetSoloColor(TColor color) { Change(fSoloColor, color); }

    /// Group numbers; 0 for none.
    int Cut() const { return fCut; }
    void SetCut(int group) { Change(fCut, group); }
    int CutBy() const { return fCutBy; }
    void SetCutBy(int group) { Change(fCutBy, group); }

    /// A state whose image is missing does not borrow another's.
    TVstBitmapReference PadBitmap{*this};
    TVstBitmapReference SelectedBitmap{*this};
    TVstBitmapReference MultiSelectedBitmap{*this};
    TVstBitmapReference TriggeredBitmap{*this};

    /// For each step of a drag downwards, and upwards.
    TNotifyEvent OnDecValue, OnIncValue;

protected:
    void DrawControl() override;
    void MouseDown(const TMouseEvent& event) override;
    void MouseMove(const TMouseEvent& event) override;
    void MouseUp(const TMouseEvent& event) override;

private:
    void DrawFace();
    void DrawCaption();
    void DrawMarks();
    void DrawGroupBox(int left, std::string_view prefix, int group);

    TPadState fPadState = psNotSelected;
    bool fTriggered = false;
    std::string fCaption;
    bool fShowCaption = true;
    TColor fCaptionColor = platform::clBlack;
    bool fMute = false;
    bool fSolo = false;
    bool fIsLocked = false;
    TColor fMuteColor = platform::clRed;
    TColor fSoloColor = platform::clYellow;
    int fCut = 0;
    int fCutBy = 0;
    std::optional<int> fDragY; // where the last step fired, during a drag
};

} // namespace kestu::controls
