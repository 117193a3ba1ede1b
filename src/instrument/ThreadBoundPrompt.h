#pragma once

#include "shared/FileFinder.h"

#include <memory>
#include <thread>

namespace kestu::instrument {

/// Passes on only what comes from the thread that made it. A host may restore its project on any thread, the audio
/// thread included, and there a missing file is ignored without a dialog.
class TThreadBoundPrompt final : public shared::IMissingFilePrompt {
public:
    explicit TThreadBoundPrompt(std::shared_ptr<shared::IMissingFilePrompt> prompt) : fPrompt(std::move(prompt)) {}

    shared::TMissingFileAnswer AskAboutMissingFile(const std::string& fileName, int pad, int layer) override
    {
        return MayShow() ? fPrompt->AskAboutMissingFile(fileName, pad, layer) : shared::mfIgnore;
    }

    std::string ChooseFile(const std::string& initialDir) override
    {
        return MayShow() ? fPrompt->ChooseFile(initialDir) : std::string();
    }

    std::string ChooseFolder() override { return MayShow() ? fPrompt->ChooseFolder() : std::string(); }

    void BeginSearch(const std::string& searchInfo) override
    {
        if (MayShow())
            fPrompt->BeginSearch(searchInfo);
    }

    void UpdateSearchPath(const std::string& folder) override
    {
        if (MayShow())
            fPrompt->UpdateSearchPath(folder);
    }

    void EndSearch() override
    {
        if (MayShow())
            fPrompt->EndSearch();
    }

private:
    bool MayShow() const { return fPrompt && std::this_thread::get_id() == fThread; }

    const std::shared_ptr<shared::IMissingFilePrompt> fPrompt;
    const std::thread::id fThread = std::this_thread::get_id();
};

} // namespace kestu::instrument
