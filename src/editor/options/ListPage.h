#pragma once

#include "forms/Edit.h"
#include "forms/ListBox.h"
#include "shared/TextInfoBundle.h"

namespace kestu::editor {

enum TListKind { lkFolders, lkPrograms };

/// A page of the options dialog that edits a copy of one list of named folders or programs.
class TListPage : public forms::TControl {
public:
    TListPage(TListKind kind, shared::TTextInfoBundle entries);

    const shared::TTextInfoBundle& Entries() const { return fEntries; }

private:
    /// Null when no line is selected.
    shared::TTextInfo* SelectedEntry();
    void RefreshList();
    void AddNewButtonClick();
    void DeleteButtonClick();
    void RenameButtonClick();

    const TListKind fKind;
    shared::TTextInfoBundle fEntries;
    forms::TListBox& fPaths = AddAt<forms::TListBox>(27, 35, 547, 182);
    forms::TEdit& fDisplayName = AddAt<forms::TEdit>(105, 227, 469, 21);
};

} // namespace kestu::editor
