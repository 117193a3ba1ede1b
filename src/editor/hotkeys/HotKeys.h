#pragma once

#include "platform/window/Input.h"

#include <optional>

namespace kestu::editor {

enum THotKeyFunction {
    hkLoadFiles = 2,
    hkLeft,
    hkRight,
    hkUp,
    hkDown,
    hkPadLeft,
    hkPadRight,
    hkPadUp,
    hkPadDown,
    hkToggleBrowser,
    hkSelectAllPads,
    hkDelete,
    hkCut = 17,
    hkCopy,
    hkPaste,
    hkNextLayerMode,
    hkPreviousLayerMode,
    hkRenamePad,
    hkTogglePreview,
    hkToggleAutoSelect,
    hkShowMainPage,
    hkShowModSetupPage,
    hkTriggerPad,
    hkExtendSelectionUp,
    hkExtendSelectionDown,
    hkPageUp,
    hkPageDown,
    hkReplaceWithFiles,
    /// Each of these two is the first of eight, one for each layer.
    hkChooseLayer = 33,
    hkToggleLayer = 41,
    hkPreviousKit = 49,
    hkNextKit,
    hkPreviousSample,
    hkNextSample,
};

/// The command of a key with exactly these modifiers, if it has one.
std::optional<THotKeyFunction> FindHotKey(const platform::TKeyEvent& key);

} // namespace kestu::editor
