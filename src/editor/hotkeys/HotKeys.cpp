#include "editor/hotkeys/HotKeys.h"

namespace kestu::editor {

using namespace platform;

namespace {

enum TKeyModifier { kmNone, kmShift, kmCtrl };

struct THotKey {
    TKeyModifier Modifier;
    TVirtualKey Key;
    THotKeyFunction FunctionID;
    /// So many keys in a row have so many commands in a row.
    int Count = 1;
};

constexpr THotKey DefaultHotKeys[] = {
    {kmNone, vkReturn, hkLoadFiles},
    {kmShift, vkReturn, hkReplaceWithFiles},
    {kmNone, vkLeft, hkLeft},
    {kmNone, vkRight, hkRight},
    {kmNone, vkUp, hkUp},
    {kmNone, vkDown, hkDown},
    {kmNone, vkPrior, hkPageUp},
    {kmNone, vkNext, hkPageDown},
    {kmShift, vkUp, hkExtendSelectionUp},
    {kmShift, vkDown, hkExtendSelectionDown},
    {kmCtrl, 'A', hkSelectAllPads},
    {kmNone, vkDelete, hkDelete},
    {kmNone, 'A', hkPadLeft},
    {kmNone, 'D', hkPadRight},
    {kmNone, 'W', hkPadUp},
    {kmNone, 'S', hkPadDown},
    {kmCtrl, 'X', hkCut},
    {kmCtrl, 'C', hkCopy},
    {kmCtrl, 'V', hkPaste},
    {kmNone, vkTab, hkNextLayerMode},
    {kmShift, vkTab, hkPreviousLayerMode},
    {kmNone, vkF2, hkRenamePad},
    {kmNone, vkF5, hkToggleBrowser},
    {kmNone, vkF6, hkTogglePreview},
    {kmNone, vkF7, hkToggleAutoSelect},
    {kmNone, vkF9, hkShowMainPage},
    {kmNone, vkF10, hkShowModSetupPage},
    {kmNone, vkEnd, hkTriggerPad},
    {kmNone, '1', hkChooseLayer, 8},
    {kmShift, '1', hkToggleLayer, 8},
    {kmCtrl, vkLeftBracket, hkPreviousKit},
    {kmCtrl, vkRightBracket, hkNextKit},
    {kmShift, 'B', hkPreviousKit},
    {kmShift, 'N', hkNextKit},
    {kmNone, 'B', hkPreviousSample},
    {kmNone, 'N', hkNextSample},
};

} // namespace

std::optional<THotKeyFunction> FindHotKey(const TKeyEvent& key)
{
    for (const THotKey& hotKey : DefaultHotKeys) {
        const int step = key.Key - hotKey.Key;
        if (step >= 0 && step < hotKey.Count && !key.Shift.Alt && key.Shift.Shift == (hotKey.Modifier == kmShift) &&
            key.Shift.Ctrl == (hotKey.Modifier == kmCtrl))
            return static_cast<THotKeyFunction>(hotKey.FunctionID + step);
    }
    return std::nullopt;
}

} // namespace kestu::editor
