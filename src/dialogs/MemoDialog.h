#pragma once

#include "forms/Button.h"
#include "forms/Form.h"
#include "forms/Memo.h"

namespace kestu::dialogs {

/// A resizable window with lines of text and a button that closes it.
class TMemoDialogForm : public forms::TForm {
public:
    TMemoDialogForm();

    forms::TMemo& MemoText = Add<forms::TMemo>();
    forms::TButton& OkButton = Add<forms::TButton>("Ok", forms::mrOk);

protected:
    void Resized() override;
};

/// Modal; it belongs to `forms::CurrentForm()`.
void ShowMemoDialog(std::string title, std::vector<std::string> lines);

} // namespace kestu::dialogs
