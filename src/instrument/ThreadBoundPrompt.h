#pragma once

#include "shared/FileFinder.h"

#include <functional>
#include <memory>
#include <thread>

namespace kestu::instrument {

/// Passes on only what comes from the thread that made it. A host may restore its project on any thread, the audio
/// thread included, and there a missing file is passed over without a dialog. `onUnasked` is told of it, so that the
/// user can learn of the loss before saving the project without that layer.
class TThreadBoundPrompt final : public shared::IMissingFilePrompt {
public:
    using TOnUnasked = std::function<void(const std::string& fileName)>;

    TThreadBoundPrompt(std::shared_ptr<shared::IMissingFilePrompt> prompt, TOnUnasked onUnasked)
        : fPrompt(std::move(prompt)), fOnUnasked(std::move(onUnasked))
    {}

    shared::TMissingFileAnswer AskAboutMissingFile(const std::string& fileName, int pad, int layer) override
    {
        if (MayShow())
            return fPrompt->AskAboutMissingFile(fileName, pad, layer);
        fOnUnasked(fileName);
        return shared::mfIgnore;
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
    const TOnUnasked fOnUnasked;
    const std::thread::id fThread = std::this_thread::get_id();
};

} // namespace kestu::instrument
