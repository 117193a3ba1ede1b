/*
 * Pairs a message form that has a single way out with the description that creates it.
 */
#pragma once

#include "dialogs/PluginDialog.h"

namespace kestu::dialogs {

/// A text and "OK".
class TMessageDialogForm : public TPluginDialogForm {
public:
    explicit TMessageDialogForm(std::string dialogText);

    const std::string& DialogText() const { return Text(); }

    // Fires before the dialog closes, and on cancelling too, since `Cancel` goes through `Accept`.
    forms::TNotifyEvent OnOkButton;

protected:
    void Accept() override;
    void Cancel() override { Accept(); }
};

class TMessageDialog : public TPluginDialog {
public:
    std::string Text;

protected:
    std::unique_ptr<TPluginDialogForm> CreateDialogForm() const override
    {
        return std::make_unique<TMessageDialogForm>(Text);
    }
};

} // namespace kestu::dialogs
