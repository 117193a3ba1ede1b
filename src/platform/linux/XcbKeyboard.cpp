/*
 * Turns X key codes into virtual keys and UTF-8 text by means of xkbcommon. The constructor asks
 * the server for the events that tell of a new layout and loads the present one; Handle loads it
 * again whenever such an event arrives. KeyOf, TextOf and IsKeyDown all go through SymbolOf, which
 * sets the shared xkb state afresh from the modifier bits it is given, so nothing about held keys
 * is tracked here. Composition is different: TextOf feeds one compose state that lasts from press
 * to press, so each press must pass through it once and in order.
 */
#include "platform/linux/XcbKeyboard.h"

#include "platform/system/Environment.h"
#include "platform/system/Text.h"

#include <xkbcommon/xkbcommon-x11.h>

// This C header names a field with a keyword of C++.
#pragma GCC diagnostic push
#ifdef __clang__
#pragma GCC diagnostic ignored "-Wkeyword-macro"
#endif
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#pragma GCC diagnostic pop

namespace kestu::platform {
namespace {

/// A run of symbols whose keys follow each other too.
struct TKeyRun {
    // The run covers the symbols from First to First + Count - 1; Key belongs to First itself.
    xkb_keysym_t First;
    TVirtualKey Key;
    unsigned Count = 1;
};

// clang-format off
constexpr TKeyRun KeyRuns[] = {
    {XKB_KEY_a, 'A', 26}, {XKB_KEY_A, 'A', 26}, {XKB_KEY_0, '0', 10}, {XKB_KEY_F1, vkF1, 12},
    {XKB_KEY_KP_0, vkNumpad0, 10}, {XKB_KEY_KP_Multiply, vkMultiply, 6},
    {XKB_KEY_Left, vkLeft, 4}, {XKB_KEY_KP_Left, vkLeft, 4}, {XKB_KEY_Prior, vkPrior, 3}, {XKB_KEY_KP_Prior, vkPrior, 3},
    {XKB_KEY_Home, vkHome}, {XKB_KEY_KP_Home, vkHome}, {XKB_KEY_Insert, vkInsert}, {XKB_KEY_KP_Insert, vkInsert},
    {XKB_KEY_Delete, vkDelete}, {XKB_KEY_KP_Delete, vkDelete}, {XKB_KEY_Return, vkReturn}, {XKB_KEY_KP_Enter, vkReturn},
    {XKB_KEY_BackSpace, vkBack}, {XKB_KEY_Tab, vkTab}, {XKB_KEY_Escape, vkEscape}, {XKB_KEY_space, vkSpace},
    {XKB_KEY_Shift_L, vkShift}, {XKB_KEY_Shift_R, vkShift}, {XKB_KEY_Control_L, vkControl},
    {XKB_KEY_Control_R, vkControl}, {XKB_KEY_Alt_L, vkMenu}, {XKB_KEY_Alt_R, vkMenu}, {XKB_KEY_Menu, vkApps},
    {XKB_KEY_Pause, vkPause}, {XKB_KEY_Print, vkSnapshot}, {XKB_KEY_Num_Lock, vkNumLock},
    {XKB_KEY_Scroll_Lock, vkScroll}, {XKB_KEY_bracketleft, vkLeftBracket}, {XKB_KEY_bracketright, vkRightBracket},
};
// clang-format on

TVirtualKey KeyOfSymbol(xkb_keysym_t symbol)
{
    // For XKB_KEY_c the distance to XKB_KEY_a is 2, which is below 26, so the key is 'A' + 2, or
    // 'C'.
    for (const TKeyRun& run : KeyRuns)
        if (symbol >= run.First && symbol - run.First < run.Count)
            return static_cast<TVirtualKey>(run.Key + (symbol - run.First));
    return vkNone;
}

bool StartsComposing(xkb_keysym_t symbol)
{
    return symbol == XKB_KEY_Multi_key || (symbol >= XKB_KEY_dead_grave && symbol <= XKB_KEY_dead_greek);
}

std::string UserLocale()
{
    // LC_ALL outranks LC_CTYPE, which outranks LANG; a variable that is set but empty is passed
    // over.
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"})
        if (std::string locale = ReadEnvironmentVariable(variable); !locale.empty())
            return locale;
    return "C";
}

} // namespace

TShiftState ShiftStateOf(std::uint16_t state)
{
    const auto held = [state](unsigned mask) { return (state & mask) != 0; };
    // The values go by position. X numbers the middle button 2 and the right one 3, so the mask of
    // button 3 comes before that of button 2.
    return {held(XCB_MOD_MASK_SHIFT), held(XCB_MOD_MASK_CONTROL), held(XCB_MOD_MASK_1),
            held(XCB_BUTTON_MASK_1),  held(XCB_BUTTON_MASK_3),    held(XCB_BUTTON_MASK_2)};
}

TXcbKeyboard::TXcbKeyboard(TXcbConnection& connection)
    : fConnection(connection), fContext(xkb_context_new(XKB_CONTEXT_NO_DEFAULT_INCLUDES), xkb_context_unref)
{
    // After this early return there is no keymap: KeyOf answers vkNone and TextOf an empty string.
    if (!fContext || !connection.IsAlive() ||
        !xkb_x11_setup_xkb_extension(connection.Get(), XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                     XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &fEventType, nullptr))
        return;
    xkb_context_set_log_level(fContext.get(), XKB_LOG_LEVEL_CRITICAL);
    const std::uint16_t events = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY;
    const std::uint16_t parts = XCB_XKB_MAP_PART_KEY_TYPES | XCB_XKB_MAP_PART_KEY_SYMS | XCB_XKB_MAP_PART_MODIFIER_MAP;
    const xcb_xkb_select_events_details_t details{};
    // The same mask names the events to change and those to select in full, so the details can
    // stay zero.
    xcb_xkb_select_events_aux(connection.Get(), XCB_XKB_ID_USE_CORE_KBD, events, 0, events, parts, parts, &details);
    LoadLayout();
}

bool TXcbKeyboard::Handle(const xcb_generic_event_t& event)
{
    // X gives errors the type 0, so a zero left from a missing setup must not be compared with the
    // event's type.
    if (fEventType == 0 || TypeOf(event) != fEventType)
        return false;
    LoadLayout();
    return true;
}

void TXcbKeyboard::LoadLayout()
{
    const std::int32_t device = xkb_x11_get_core_keyboard_device_id(fConnection.Get());
    if (device < 0)
        return;
    // The state belongs to the keymap it was made from, so both are replaced together. If no
    // keymap comes, the state goes too.
    fKeymap.reset(
        xkb_x11_keymap_new_from_device(fContext.get(), fConnection.Get(), device, XKB_KEYMAP_COMPILE_NO_FLAGS));
    fState.reset(fKeymap ? xkb_state_new(fKeymap.get()) : nullptr);
}

void TXcbKeyboard::LoadComposeRules()
{
    const TOwned<xkb_compose_table> table(
        xkb_compose_table_new_from_locale(fContext.get(), UserLocale().c_str(), XKB_COMPOSE_COMPILE_NO_FLAGS),
        xkb_compose_table_unref);
    // Without a table for the locale fCompose stays null, and the next symbol that starts a
    // sequence tries again.
    if (table)
        fCompose.reset(xkb_compose_state_new(table.get(), XKB_COMPOSE_STATE_NO_FLAGS));
}

xkb_keysym_t TXcbKeyboard::SymbolOf(xcb_keycode_t code, std::uint16_t state)
{
    if (!fState)
        return XKB_KEY_NoSymbol;
    // The low eight bits are the modifiers, and bits 13 and 14 the layout: 0x2001 is Shift in
    // layout 1.
    const xkb_mod_mask_t modifiers = state & 0xFFU;
    const xkb_layout_index_t layout = state >> 13U & 3U;
    xkb_state_update_mask(fState.get(), modifiers, 0, 0, 0, 0, layout);
    return xkb_state_key_get_one_sym(fState.get(), code);
}

TVirtualKey TXcbKeyboard::KeyOf(xcb_keycode_t code, std::uint16_t state)
{
    // The symbol as typed comes first, because on the keypad Num Lock decides between a digit and
    // an arrow.
    if (const TVirtualKey key = KeyOfSymbol(SymbolOf(code, state)); key != vkNone || !fKeymap)
        return key;
    // "!" is the key 1, so is "&" where digits need Shift, and a Cyrillic letter is the Latin one that shares its key.
    for (xkb_layout_index_t layout = 0; layout < xkb_keymap_num_layouts_for_key(fKeymap.get(), code); ++layout)
        for (const xkb_level_index_t level : {0U, 1U}) {
            const xkb_keysym_t* symbols = nullptr;
            if (xkb_keymap_key_get_syms_by_level(fKeymap.get(), code, layout, level, &symbols) > 0)
                if (const TVirtualKey key = KeyOfSymbol(symbols[0]); key != vkNone)
                    return key;
        }
    return vkNone;
}

std::string TXcbKeyboard::TextOf(xcb_keycode_t code, std::uint16_t state)
{
    // This returns before the compose state is fed, so a shortcut does not disturb a sequence that
    // has been begun.
    if (const TShiftState shift = ShiftStateOf(state); shift.Ctrl || shift.Alt)
        return {};
    xkb_keysym_t symbol = SymbolOf(code, state);
    if (!fCompose && StartsComposing(symbol))
        LoadComposeRules();
    // With a dead acute and then e, the first press is still composing and gives no symbol, and
    // the second gives é. Modifier keys are ignored by the feed, and a symbol outside any sequence
    // keeps its own meaning.
    if (fCompose && xkb_compose_state_feed(fCompose.get(), symbol) == XKB_COMPOSE_FEED_ACCEPTED &&
        xkb_compose_state_get_status(fCompose.get()) != XKB_COMPOSE_NOTHING)
        symbol = xkb_compose_state_get_one_sym(fCompose.get());

    const char32_t character = xkb_keysym_to_utf32(symbol);
    // Return, Backspace and Escape convert to control characters, and a symbol without a character
    // to 0; none of them counts as text.
    return character < ' ' || character == 0x7F ? std::string() : EncodeUtf8({&character, 1});
}

bool TXcbKeyboard::IsKeyDown(TVirtualKey key)
{
    const auto held = fConnection.Ask(xcb_query_keymap, xcb_query_keymap_reply);
    // The reply has one bit for each key code: code 38 is bit 6 of byte 4. vkNone is left out,
    // since codes with no known symbol map to it as well.
    for (unsigned code = 0; held && key != vkNone && code < 8 * sizeof held->keys; ++code)
        if ((held->keys[code / 8] >> code % 8 & 1) != 0 && KeyOf(static_cast<xcb_keycode_t>(code), 0) == key)
            return true;
    return false;
}

} // namespace kestu::platform
