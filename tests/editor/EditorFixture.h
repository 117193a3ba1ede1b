#pragma once

#include "editor/EditorWindow.h"
#include "forms/FormDriver.h"
#include "instrument/RecordingHost.h"
#include "support/ScopedGlobals.h"

#include <gmock/gmock.h>

namespace kestu::editor {

/// An instance with its editor open on a headless desktop, in the shipped skin, with the browser shown.
/// A test that needs other options, files or skins arranges them and then calls Reopen.
class TEditorFixture : public testing::Test, protected test::TFormDriver {
protected:
    TEditorFixture();

    /// Closes the editor, and opens it again as the plug-in does.
    void Reopen();
    /// Lets one refresh pass.
    void Tick() { Advance(std::chrono::milliseconds(100)); }

    static shared::TKestuOptions& Options() { return shared::GetGlobals().Options; }
    engine::TLayerManager& Layers(int pad)
    {
        return Effect.MutablePads()[static_cast<std::size_t>(pad)].LayerManager();
    }
    /// The control of the pad with this place in the grid, counted by rows from the top left.
    TControl& PadControl(int place) { return Find("Pad" + std::to_string(place)); }

    /// Writes a sample of a decaying tone below the test's folder, and answers its path.
    std::string WriteSample(const std::string& name, int frames = 4410);
    /// Loads samples named "a.wav", "b.wav" and so on into a pad, and lets the editor notice.
    void LoadLayers(int pad, int count);
    /// The samples of a pad by the first letters of their names: "abc".
    std::string LayerLetters(int pad);

    /// The text of the status line.
    std::string StatusText();
    /// Closes the in-window message and answers its text; empty when none is shown.
    std::string TakeMessage();

    test::TScopedGlobals Globals;
    instrument::TMasterEffect Effect;
    test::TRecordingHost Host{Effect};
    std::unique_ptr<TEditorWindow> Window;
};

} // namespace kestu::editor
