#pragma once

#include "dialogs/PluginDialogForm.h"
#include "forms/Form.h"

namespace kestu::dialogs {

/// Describes an in-window dialog and shows it. The form takes copies, so this may go as soon as it has been shown.
class TPluginDialog {
public:
    virtual ~TPluginDialog() = default;

    /// The form that it answers belongs to `topLevelForm`, and frees itself when it closes.
    TPluginDialogForm& ShowInWindow_WithAutoFree(forms::TForm& topLevelForm, bool showModalShadow,
                                                 bool allowModalCancel) const;

    bool UseCustomSize = false;
    int DialogWidth = 0;
    int DialogHeight = 0;
    bool UseCustomPosition = false;
    int DialogLeft = 0;
    int DialogTop = 0;

protected:
    virtual std::unique_ptr<TPluginDialogForm> CreateDialogForm() const = 0;
};

} // namespace kestu::dialogs
