#pragma once

#include "forms/CheckBox.h"
#include "forms/ComboBox.h"
#include "shared/KestuOptions.h"

namespace kestu::editor {

/// The first page of the options dialog: the switches, the number of outputs, embedding and conversion.
class TGeneralPage : public forms::TControl {
public:
    TGeneralPage(const shared::TKestuOptions& options, bool outputsAreFixed);

    void WriteTo(shared::TKestuOptions& options) const;

private:
    void AddOutputList(int numOutputs, bool isShown);
    void AddEmbedGroup(shared::TEmbedSamples embed);
    void AddQualityGroup(shared::TSampleLoadQuality quality);

    std::vector<forms::TCheckBox*> fSwitches;
    forms::TComboBox* fOutputs = nullptr;
    /// In the order of TEmbedSamples.
    std::vector<forms::TRadioButton*> fEmbedChoices;
    forms::TRadioButton* fHighQuality = nullptr;
};

} // namespace kestu::editor
