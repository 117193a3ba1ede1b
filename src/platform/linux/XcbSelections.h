#pragma once

#include "platform/linux/XcbConnection.h"

namespace kestu::platform {

/// Passes data to and from other programs: the clipboard's, and that of a drag.
class TXcbSelections {
public:
    explicit TXcbSelections(TXcbConnection& connection) : fConnection(connection) {}

    /// Takes the selection, and gives `data` to whoever asks for one of the types.
    void Offer(xcb_atom_t selection, std::vector<xcb_atom_t> types, std::string data);
    /// Empties the selection, whoever has it.
    void Clear(xcb_atom_t selection);
    /// Gives up what we offer. Without idle calls we could not answer, and whoever pastes would hang.
    void WithdrawAll();

    /// Asks the selection's owner and waits a moment for its answer; empty when none comes.
    std::string Read(xcb_atom_t selection, xcb_atom_t type);
    /// The same without waiting: the answer is an event, whose data `TakeAnswer` gives.
    void Request(xcb_atom_t selection, xcb_atom_t type, xcb_timestamp_t time);
    std::string TakeAnswer(const xcb_selection_notify_event_t& answer);

    void Serve(const xcb_selection_request_event_t& request);

private:
    struct TOffer {
        std::vector<xcb_atom_t> Types;
        std::string Data;
    };

    bool Owns(xcb_atom_t selection);
    bool Deliver(const xcb_selection_request_event_t& request, xcb_atom_t property);

    TXcbConnection& fConnection;
    std::map<xcb_atom_t, TOffer> fOffers;
};

} // namespace kestu::platform
