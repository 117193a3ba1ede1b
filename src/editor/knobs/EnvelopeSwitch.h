#pragma once

#include "controls/VstAnimationButton.h"
#include "controls/VstLabel.h"
#include "editor/Region.h"

namespace kestu::editor {

/// The lamp and the heading above an envelope's knobs. A click on either switches the envelope of the selection.
class TEnvelopeSwitch : public TRegion {
public:
    /// `kind` is pnAmpEnvIsOn or pnPitchEnvIsOn.
    TEnvelopeSwitch(TEditorWindow& window, instrument::TParName kind, forms::TControl& panel, int sectionTop);

    void Refresh() override { fLamp.SetIsButtonOn(IsOn()); }
    void ApplySkin(const TSkin& skin) override;

private:
    bool IsAmplitude() const { return fKind == instrument::pnAmpEnvIsOn; }
    bool IsOn() const;
    void SwitchMouseDown(const forms::TMouseEvent& event);

    const instrument::TParName fKind;
    controls::TVstAnimationButton& fLamp;
    controls::TVstLabel& fHeading;
};

} // namespace kestu::editor
