#pragma once

#include "forms/Form.h"
#include "forms/Label.h"

namespace kestu::dialogs {

/// Tells what a search is looking for, and where. It paints at once, since no events are delivered meanwhile.
class TSearchingDialog : public forms::TForm {
public:
    TSearchingDialog();

    void UpdateSearchInfo(std::string text);
    void UpdateSearchPath(std::string searchPath);

private:
    forms::TLabel& fSearchInfoLabel = AddAt<forms::TLabel>(20, 34, 479, 16);
    forms::TLabel& fSearchLocationLabel = AddAt<forms::TLabel>(20, 62, 479, 16);
    std::int64_t fPaintedAt = 0;
};

} // namespace kestu::dialogs
