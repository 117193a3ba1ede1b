#pragma once

#include "forms/CheckBox.h"
#include "forms/Form.h"

#include <array>

namespace kestu::dialogs {

/// Asks which engine of a multi-engine kit file to import. Engines count from 0.
class TSelectGuruEngineDialog : public forms::TForm {
public:
    static constexpr int EngineCount = 8;

    TSelectGuruEngineDialog();

    void SetEngineSampleCount(int engineIndex, int sampleCount);
    int GetEngineIndex() const;

private:
    std::vector<forms::TRadioButton*> fOptions;
};

/// Runs that dialog: the chosen engine, or nothing when the user cancels or cannot be asked.
std::optional<int> ChooseGuruEngine(const std::array<int, TSelectGuruEngineDialog::EngineCount>& sampleCounts);

} // namespace kestu::dialogs
