/*
 * Gives the kit tests a temporary folder, a write-detect-read helper and matchers for kit content
 * and errors. Read goes through format detection, so the name's extension matters as much as the
 * content.
 */
#pragma once

#include "kitfiles/KitFileError.h"
#include "kitfiles/KitReader.h"
#include "support/KitFixtures.h"
#include "support/ScopedGlobals.h"

#include <gmock/gmock.h>

namespace kestu::kitfiles {

using namespace test;
using namespace testing;

class TKitFilesFixture : public Test {
protected:
    /// Writes a kit, detects its format and reads it.
    template <typename TContent>
    TKestuData Read(std::string_view name, const TContent& content, const TEngineChooser& chooser = {}) const
    {
        const std::string path = Folder.Write(name, content);
        return ReadDrumKit(path, GetDrumKitFileType(path), chooser);
    }

    // Declared before Folder and so destroyed after it: the folder is made and removed while
    // Globals still exists.
    const TScopedGlobals Globals;
    const TTempFolder Folder;
};

inline std::string Repeated(const std::string& text, int count)
{
    std::string result;
    for (int i = 0; i < count; ++i)
        result += text;
    return result;
}

inline int CountValidPads(const TKestuData& data)
{
    return static_cast<int>(
        std::count_if(data.Pads.begin(), data.Pads.end(), [](const TPadData& pad) { return pad.DataIsValid; }));
}

// StrEq compares the whole message, so a changed word or full stop fails the test.
inline auto RaisesKitError(const std::string& message)
{
    return ThrowsMessage<EKitFileError>(StrEq(message));
}

} // namespace kestu::kitfiles
