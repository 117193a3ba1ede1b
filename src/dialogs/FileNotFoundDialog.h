#pragma once

#include "forms/Form.h"
#include "forms/Label.h"

namespace kestu::dialogs {

/// Asks what to do about a missing sample. Its buttons end it with a `shared::TMissingFileAnswer`.
class TFileNotFoundDialog2 : public forms::TForm {
public:
    TFileNotFoundDialog2();

    void SetMissingFileName(std::string fileName) { fMissingFileLabel.SetCaption(std::move(fileName)); }
    /// Both count from 0.
    void SetPadAndLayerIndex(int padIndex, int layerIndex);

private:
    forms::TLabel& fMissingFileLabel = Add<forms::TLabel>();
};

} // namespace kestu::dialogs
