#pragma once

#include "platform/linux/XcbConnection.h"
#include "platform/window/Input.h"

#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon.h>

namespace kestu::platform {

/// The modifiers and buttons in the state of an X event.
TShiftState ShiftStateOf(std::uint16_t state);

/// Turns the server's key codes into keys and text by the user's layout.
class TXcbKeyboard {
public:
    explicit TXcbKeyboard(TXcbConnection& connection);

    /// Follows changes of the layout; answers whether the event was one.
    bool Handle(const xcb_generic_event_t& event);
    /// The key that is pressed, whatever the modifiers make it type.
    TVirtualKey KeyOf(xcb_keycode_t code, std::uint16_t state);
    /// What a press types. A dead key types nothing, and changes what the next one does.
    std::string TextOf(xcb_keycode_t code, std::uint16_t state);
    bool IsKeyDown(TVirtualKey key);

private:
    template <class T>
    using TOwned = std::unique_ptr<T, void (*)(T*)>;

    void LoadLayout();
    void LoadComposeRules();
    xkb_keysym_t SymbolOf(xcb_keycode_t code, std::uint16_t state);

    TXcbConnection& fConnection;
    std::uint8_t fEventType = 0;
    TOwned<xkb_context> fContext;
    TOwned<xkb_keymap> fKeymap{nullptr, xkb_keymap_unref};
    TOwned<xkb_state> fState{nullptr, xkb_state_unref};
    TOwned<xkb_compose_state> fCompose{nullptr, xkb_compose_state_unref};
};

} // namespace kestu::platform
