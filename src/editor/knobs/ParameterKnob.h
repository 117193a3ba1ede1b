#pragma once

#include "controls/VstKnob.h"
#include "controls/VstLabel.h"
#include "editor/Region.h"
#include "editor/knobs/KnobBindings.h"

namespace kestu::editor {

/// A knob and its label, bound to one kind of setting. Turning it edits the selection, shows the value in the floating
/// info, and reaches the host as one automation gesture where the kind has a host parameter.
class TParameterKnob : public TRegion {
public:
    TParameterKnob(TEditorWindow& window, const TKnobBinding& binding, forms::TControl& parent, int top, int labelTop);

    void Refresh() override;
    void ApplySkin(const TSkin& skin) override;

    instrument::TParName Kind() const { return fBinding.Kind; }
    /// Whether the left button holds it, and the floating info shows its value.
    bool IsHeld() const { return fIsHeld; }

    void SetCaption(std::string caption) { fLabel.SetCaption(std::move(caption)); }
    void SetLeft(int left);
    void SetVisible(bool visible);
    /// Moves it back to where its binding puts it.
    void ResetLeft() { SetLeft(fBinding.Left); }

private:
    static constexpr int NoHostIndex = -1;

    void KnobMouseDown(const forms::TMouseEvent& event);
    void KnobMouseUp(const forms::TMouseEvent& event);
    void KnobChange();
    bool KnobMouseWheel(float step);
    void KnobResetToDefault();
    std::string KnobInfoText() const;

    TEnvelopeStage Stage() const;
    int HostIndex() const;
    /// Ends the gesture that is open on another host parameter, and begins one on this.
    void MoveGestureTo(int hostIndex);
    void ShowKnobHint();
    void UpdateKnobHint();

    const TKnobBinding& fBinding;
    controls::TVstKnob& fKnob;
    controls::TVstLabel& fLabel;
    int fGestureIndex = NoHostIndex;
    bool fIsHeld = false;
    bool fSkinShowsLabel = true;
};

} // namespace kestu::editor
