/*
 * Sets up the editor for the tests and offers helpers that write samples, load layers and read
 * texts back. The skin and the browser's visibility are set before the window is built, because it
 * takes them up when opened. The engine outlives the window, so a reopened editor finds the
 * samples loaded before.
 */
#include "editor/EditorFixture.h"

#include "controls/VstLabel.h"
#include "dialogs/MessageDialog.h"
#include "editor/browser/Browser.h"
#include "support/KitFixtures.h"

#include <cmath>

namespace kestu::editor {

TEditorFixture::TEditorFixture()
{
    Options().CurSkinDirectory = platform::FromStoredPath(KESTU_SHIPPED_DATA "/Skins/Graphite");
    Effect.SetBrowserIsVisible(true);
    Reopen();
}

void TEditorFixture::Reopen()
{
    // Destroys the old window first. Assigning directly would build the new one while the old one
    // was still attached to the engine.
    Window.reset();
    Window = std::make_unique<TEditorWindow>(Effect);
    Open(*Window);
    Window->PostCreateSetup();
    Window->Browser().AddRootNodes();
    Window->UpdateGUI();
    Advance();
}

std::string TEditorFixture::WriteSample(const std::string& name, int frames)
{
    std::vector<float> tone(static_cast<std::size_t>(frames));
    // The tone fades from 0.8 to 0.8 x e^-4, about 0.015, so its start and end look different.
    // With 0 frames the loop does not run and nothing is divided by zero.
    for (int i = 0; i < frames; ++i)
        tone[i] = static_cast<float>(0.8 * std::exp(-4.0 * i / frames) * std::sin(0.03 * i));
    return Globals.Folder.Write(name, test::FloatWaveOf(tone));
}

void TEditorFixture::LoadLayers(int pad, int count)
{
    // File names are shared between pads: loading another pad writes "a.wav" anew. Names stay
    // letters for up to 26 layers.
    for (int layer = 0; layer < count; ++layer)
        Effect.LoadSample(pad, WriteSample("Layers/" + std::string(1, static_cast<char>('a' + layer)) + ".wav"));
    Tick();
}

std::string TEditorFixture::LayerLetters(int pad)
{
    std::string letters;
    for (int layer = 0; layer < Layers(pad).SampleCount(); ++layer)
        letters += Layers(pad).GetSampleName(layer).substr(0, 1);
    return letters;
}

std::string TEditorFixture::StatusText()
{
    return Find<controls::TVstLabel>("InfoText").Caption();
}

std::string TEditorFixture::TakeMessage()
{
    Advance();
    const auto* dialog = TryFind<dialogs::TMessageDialogForm>(*Window);
    if (!dialog)
        return {};
    // Copied before Return closes the dialog and takes the text with it.
    std::string text = dialog->DialogText();
    Key(platform::vkReturn);
    Advance();
    return text;
}

} // namespace kestu::editor
