#pragma once

#include "instrument/MasterEffect.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace kestu::instrument {

using TStatesByPad = std::map<int, std::vector<std::string>>;

/// What each pad would save of itself, and (at -1) the instrument's own keys of its state: a load that fails part of
/// the way is seen pad by pad.
inline TStatesByPad StatesByPad(TMasterEffect& effect)
{
    TStatesByPad state;
    const auto add = [&](int index, const shared::TAutoFile& document) {
        for (const auto& item : document.ItemList())
            if (index >= 0 || !item.Name.starts_with("Pad"))
                state[index].push_back(item.Name + "=" + item.Data);
    };
    shared::TAutoFile chunk;
    EXPECT_TRUE(chunk.LoadFromMemoryStream(effect.GetChunk()));
    add(-1, chunk);
    for (int i = 0; i < shared::PadCount; ++i) {
        shared::TAutoFile pad;
        effect.Pads()[i].Save("", pad, {.EmbedSamples = false, .BaseFolder = {}, .AsUnlocked = true});
        add(i, pad);
    }
    return state;
}

/// Each pad as it was or as the load makes it, and the instrument's own keys as they were.
inline ::testing::AssertionResult IsOldOrNew(const TStatesByPad& now, const TStatesByPad& old, const TStatesByPad& next)
{
    if (now.at(-1) != old.at(-1))
        return ::testing::AssertionFailure() << "the instrument's own keys have changed";
    for (int pad = 0; pad < shared::PadCount; ++pad)
        if (now.at(pad) != old.at(pad) && now.at(pad) != next.at(pad))
            return ::testing::AssertionFailure() << "pad " << pad << " is neither the old one nor the new one";
    return ::testing::AssertionSuccess();
}

} // namespace kestu::instrument
