#pragma once

#include "editor/EditorFixture.h"
#include "editor/browser/Browser.h"

namespace kestu::editor {

/// An editor whose browser is worked by the captions of its rows.
class TBrowserFixture : public TEditorFixture {
protected:
    using TTexts = std::vector<std::string>;

    /// Makes a folder of the test the next root of the browser.
    void AddRoot(const std::string& name)
    {
        Options().AddSampleDir(name, Globals.Folder.MakeFolder(name));
        Options().NotifyOptionsChanged();
        Advance();
    }

    TBrowserTree& Tree() { return Window->Browser().Tree(); }

    TTexts Rows()
    {
        TTexts rows;
        for (const auto* node = Tree().GetFirstNode(); node; node = Tree().GetNextVisible(*node))
            rows.push_back(node->Caption());
        return rows;
    }

    TTexts SelectedRows()
    {
        TTexts rows;
        for (int index = 0; index < Tree().SelectedCount(); ++index)
            rows.push_back(Tree().GetSelected(index)->Caption());
        return rows;
    }

    TPoint PlaceOfRow(const std::string& caption)
    {
        for (const auto* node = Tree().GetFirstNode(); node; node = Tree().GetNextVisible(*node))
            if (node->Caption() == caption)
                return Tree().NodeRect(*node).TopLeft() + TPoint{8, 6};
        throw std::runtime_error("The browser has no row \"" + caption + "\".");
    }

    void ClickRow(const std::string& caption, TShiftState keys = {})
    {
        ClickAt(Tree(), PlaceOfRow(caption), platform::mbLeft, keys);
    }
    void RightClickRow(const std::string& caption) { ClickAt(Tree(), PlaceOfRow(caption), platform::mbRight); }

    /// The length of the file that was auditioned last; 0 when none was.
    int AuditionedFrames() { return Effect.AudioPreviewPlayer().SampleInfo().SampleFrames; }
};

} // namespace kestu::editor
