#pragma once

#include "forms/ListBox.h"

namespace kestu::forms {

/// Lists a folder by name, its sub-folders first. Hidden entries are left out.
class TFolderList : public TListBox {
public:
    /// Shows the files that fit the mask; none for an empty mask.
    void ShowFolder(std::string_view folder, std::string_view mask);
    void SelectName(std::string_view name);
    /// Empty without a selection.
    std::string SelectedName() const;
    bool IsFolderSelected() const { return ItemIndex() >= 0 && ItemIndex() < fFolderCount; }

protected:
    void PaintItem(TCanvas& canvas, int index, const TRect& area) override;

private:
    int fFolderCount = 0;
};

} // namespace kestu::forms
