#pragma once

#include "platform/window/InterfaceLock.h"
#include "shared/FileFinder.h"

#include <atomic>
#include <thread>

namespace kestu::dialogs {

class TSearchingDialog;

/// Gives a `shared::TFileFinder` its dialogs. Any thread may call, and a dialog waits for its turn at the window
/// system (`platform::TInterfaceLock`). Without a display or a turn, or while another thread has forms open, it shows
/// nothing and acts as "Ignore". So does an editor that closes under the dialog.
class TMissingFilePrompt : public shared::IMissingFilePrompt {
public:
    TMissingFilePrompt();
    ~TMissingFilePrompt() override;

    shared::TMissingFileAnswer AskAboutMissingFile(const std::string& fileName, int pad, int layer) override;
    std::string ChooseFile(const std::string& initialDir) override;
    std::string ChooseFolder() override;
    void BeginSearch(const std::string& searchInfo) override;
    void UpdateSearchPath(const std::string& folder) override;
    void EndSearch() override;

private:
    bool ShowsSearch() const { return fSearchThread == std::this_thread::get_id(); }

    /// Only this thread touches the dialog.
    std::atomic<std::thread::id> fSearchThread;
    std::unique_ptr<platform::TInterfaceTurn> fSearchTurn;
    std::unique_ptr<TSearchingDialog> fSearchingDialog;
};

} // namespace kestu::dialogs
