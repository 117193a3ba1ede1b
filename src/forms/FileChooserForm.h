/*
 * Declares a modal form for browsing folders and naming a path, driven by one request that sets
 * its kind, texts and file types. The constructor builds the controls and enters the first folder,
 * and the private methods then answer their events.
 */
#pragma once

#include "forms/ComboBox.h"
#include "forms/Edit.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "platform/window/WindowSystem.h"

namespace kestu::forms {

class TFolderList;

/// The open, save and folder dialog for systems that have none of their own.
class TFileChooserForm : public TForm {
public:
    explicit TFileChooserForm(platform::TChooserRequest request);

    /// After `ShowModal` has answered `mrOk`.
    const std::string& ChosenPath() const { return fChosenPath; }

private:
    bool ChoosesFolder() const { return fRequest.Kind == platform::ckFolder; }
    TControl& AddRow(TAlign align, int height);
    void BuildPlaceRow();
    void BuildList();
    void BuildNameRows();
    void BuildButtonRow(TControl& rows);

    void Enter(std::string_view folder);
    void GoUp();
    void Refresh();
    void TakeSelectedName();
    void Accept();
    void AcceptFileToOpen(const std::string& path);
    void AcceptFileToSave(const std::string& path);
    void Finish(std::string path);
    std::string TypedPath() const;
    std::string WithDefaultExt(const std::string& path) const;
    std::string Mask() const;

    platform::TChooserRequest fRequest;
    // Canonical and without a trailing separator once Enter has accepted a folder.
    std::string fFolder;
    std::string fChosenPath;
    // These pointers refer to controls added to this form or its rows; they are null until the
    // Build methods have run.
    TLabel* fPlace = nullptr;
    TFolderList* fList = nullptr;
    TEdit* fName = nullptr;
    // Stays null when the request has no file types.
    TComboBox* fTypes = nullptr;
    TLabel* fProblem = nullptr;
};

} // namespace kestu::forms
