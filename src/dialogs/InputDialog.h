/*
 * Pairs a form that asks for a line of text with the description that creates it.
 */
#pragma once

#include "dialogs/InWindowDialog.h"
#include "dialogs/PluginDialog.h"
#include "forms/Edit.h"

namespace kestu::dialogs {

/// A question, a captioned field, "OK" and "Cancel".
class TInputDialogForm : public TPluginDialogForm {
public:
    TInputDialogForm(std::string inputText, std::string inputLabel, std::string_view defaultValue);

    const std::string& InputText() const { return Text(); }

    // Gets the field's text before the dialog closes; cancelling does not call it.
    TDialogResultCallback OnDialogResult;

protected:
    void Accept() override;
    void Cancel() override { CloseDialog(); }

private:
    // Not owned: the constructor adds the field to a row and keeps its address.
    forms::TEdit* fInputEditControl = nullptr;
};

// Carries the values until `CreateDialogForm` copies them, so changing them later does not reach a
// form already made.
class TInputDialog : public TPluginDialog {
public:
    std::string InputText;
    std::string InputLabel;
    std::string DefaultValue;
    TDialogResultCallback DialogResultHandler;

protected:
    std::unique_ptr<TPluginDialogForm> CreateDialogForm() const override;
};

} // namespace kestu::dialogs
