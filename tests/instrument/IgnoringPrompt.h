#pragma once

#include "shared/FileFinder.h"

#include <functional>
#include <string>
#include <vector>

namespace kestu::test {

/// Ignores every missing file, after noting the question and doing what the host's event loop might do behind a dialog.
class TIgnoringPrompt : public shared::IMissingFilePrompt {
public:
    /// Each question as "<file> <pad> <layer>".
    std::vector<std::string> Asked;
    std::function<void()> Meanwhile = [] {};

    shared::TMissingFileAnswer AskAboutMissingFile(const std::string& fileName, int pad, int layer) override
    {
        Asked.push_back(fileName + " " + std::to_string(pad) + " " + std::to_string(layer));
        Meanwhile();
        return shared::mfIgnore;
    }
    std::string ChooseFile(const std::string&) override { return {}; }
    std::string ChooseFolder() override { return {}; }
    void BeginSearch(const std::string&) override {}
    void UpdateSearchPath(const std::string&) override {}
    void EndSearch() override {}
};

} // namespace kestu::test
