/*
 * Loads a module, gives it a kit, then either runs its editor with live sound or renders the beat
 * into a wave file. main decodes the arguments and turns a std::exception into exit code 1, Run
 * chooses between the two ways, and PlayLive keeps window and player alive together until the
 * editor closes.
 */
#include "host/Beat.h"
#include "host/EditorFrame.h"
#include "host/LivePlayer.h"
#include "platform/system/Text.h"

#include <iostream>

namespace {

using namespace kestu;

constexpr std::string_view Usage =
    "Usage: kestu_host [--render] MODULE KIT WAVE\n"
    "Opens the editor of a VST 2.4 module with the kit loaded, and plays a beat.\n"
    "With --render, or when no editor can be shown, writes the beat into the file WAVE.\n"
    "A KIT of \"-\" loads none.\n";

void PlayLive(host::TInstance& instance)
{
    host::TEditorFrame frame(instance, instance.Text(platform::TEffectRequest::GetProductString));
    // Declared after the frame, so the player is destroyed first, while the frame and the instance
    // still exist.
    const host::TLivePlayer player(instance);
    if (!player.IsAudible())
        std::cout << "There is no sound device, so the editor runs silently." << std::endl;
    frame.Run();
}

void Run(bool render, const std::string& modulePath, const std::string& kitFile, const std::string& waveFile)
{
    const host::TModule module(modulePath);
    // Locals die in reverse order, so the instance is gone before the module unloads the code
    // behind it.
    host::TInstance instance(module);
    if (kitFile != "-")
        host::LoadKit(instance, kitFile);

    if (!render && host::TEditorFrame::CanOpen(instance)) {
        PlayLive(instance);
    } else {
        host::RenderBeat(instance, waveFile);
        std::cout << "The beat is in " << waveFile << '\n';
    }
}

} // namespace

int main(int argc, char** argv)
{
    const bool render = argc > 1 && std::string_view(argv[1]) == "--render";
    const int first = render ? 2 : 1;
    // Exactly three arguments must follow the option, so argc is 5 with --render and 4 without.
    if (argc != first + 3) {
        std::cerr << Usage;
        return 2;
    }
    try {
        // Windows hands the arguments over in its code page.
        const auto argument = [&](int index) { return platform::DecodeStoredText(argv[first + index]); };
        Run(render, argument(0), argument(1), argument(2));
        return 0;
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
