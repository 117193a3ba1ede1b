/*
 * Keeps the data offered under each X selection, and fetches what other programs offer. Offer
 * stores the data and makes the connection's mailbox window the owner; Serve then answers a
 * request by writing a property on the asking window and sending it a notification. The other way
 * round, Request has the owner write to a property of the mailbox, which TakeAnswer reads and
 * deletes. Read joins these two with a wait.
 */
#include "platform/linux/XcbSelections.h"

#include <algorithm>

namespace kestu::platform {
namespace {

/// The owner may be the host, which cannot answer while we wait on its thread.
constexpr std::chrono::milliseconds SelectionPatience(1000);
// Room for the fixed fields of the request that carries the data, which count towards the server's
// limit too.
constexpr std::size_t RequestHeaderBytes = 64;

} // namespace

void TXcbSelections::Offer(xcb_atom_t selection, std::vector<xcb_atom_t> types, std::string data)
{
    fOffers[selection] = {std::move(types), std::move(data)};
    xcb_set_selection_owner(fConnection.Get(), fConnection.Mailbox(), selection, XCB_CURRENT_TIME);
    fConnection.Sync();
}

void TXcbSelections::Clear(xcb_atom_t selection)
{
    fOffers.erase(selection);
    xcb_set_selection_owner(fConnection.Get(), XCB_NONE, selection, XCB_CURRENT_TIME);
    fConnection.Sync();
}

void TXcbSelections::WithdrawAll()
{
    while (!fOffers.empty()) {
        const xcb_atom_t selection = fOffers.begin()->first;
        // Another program may have taken the selection since, and Clear would empty it for that
        // program.
        if (Owns(selection))
            Clear(selection);
        // Drops an offer that was skipped above; without this the loop would not end.
        fOffers.erase(selection);
    }
}

bool TXcbSelections::Owns(xcb_atom_t selection)
{
    const auto reply = fConnection.Ask(xcb_get_selection_owner, xcb_get_selection_owner_reply, selection);
    return reply && reply->owner == fConnection.Mailbox();
}

std::string TXcbSelections::Read(xcb_atom_t selection, xcb_atom_t type)
{
    // Our own offer is read straight from memory, so this wait never depends on Serve being
    // called.
    if (Owns(selection)) {
        const TOffer& offer = fOffers[selection];
        return std::count(offer.Types.begin(), offer.Types.end(), type) > 0 ? offer.Data : std::string();
    }
    Request(selection, type, XCB_CURRENT_TIME);
    const auto isAnswer = [&](const xcb_generic_event_t& event) {
        const auto answer = EventAs<xcb_selection_notify_event_t>(event);
        // The property is not compared, so a refusal ends the wait as well, and TakeAnswer makes
        // it an empty string.
        return TypeOf(event) == XCB_SELECTION_NOTIFY && answer.selection == selection && answer.target == type;
    };
    const TXcbEvent answer = fConnection.WaitFor(isAnswer, SelectionPatience);
    return answer ? TakeAnswer(EventAs<xcb_selection_notify_event_t>(*answer)) : std::string();
}

void TXcbSelections::Request(xcb_atom_t selection, xcb_atom_t type, xcb_timestamp_t time)
{
    // The answer goes to a property named after the selection, so that a paste and a drop cannot get mixed up.
    xcb_convert_selection(fConnection.Get(), fConnection.Mailbox(), selection, type, selection, time);
    fConnection.Flush();
}

std::string TXcbSelections::TakeAnswer(const xcb_selection_notify_event_t& answer)
{
    if (answer.property == XCB_NONE)
        return {};
    std::string data = fConnection.Text(fConnection.Mailbox(), answer.property);
    xcb_delete_property(fConnection.Get(), fConnection.Mailbox(), answer.property);
    return data;
}

void TXcbSelections::Serve(const xcb_selection_request_event_t& request)
{
    // By the ICCCM, an older client may name no property, and the target's name then serves as
    // one.
    const xcb_atom_t property = request.property != XCB_NONE ? request.property : request.target;
    xcb_selection_notify_event_t answer{};
    answer.response_type = XCB_SELECTION_NOTIFY;
    answer.time = request.time;
    answer.requestor = request.requestor;
    answer.selection = request.selection;
    answer.target = request.target;
    // The property stays XCB_NONE on failure, which means a refusal. The notification goes out
    // either way, and only after the data is written.
    if (Deliver(request, property))
        answer.property = property;
    fConnection.Send(request.requestor, answer);
}

bool TXcbSelections::Deliver(const xcb_selection_request_event_t& request, xcb_atom_t property)
{
    const auto found = fOffers.find(request.selection);
    if (found == fOffers.end())
        return false;
    const TOffer& offer = found->second;
    if (request.target == fConnection.Atom("TARGETS")) {
        auto types = offer.Types;
        types.push_back(request.target);
        fConnection.SetWords(request.requestor, property, XCB_ATOM_ATOM, types);
        return true;
    }
    // A request that is too long would close the connection.
    const std::size_t maxBytes = std::size_t{xcb_get_maximum_request_length(fConnection.Get())} * 4;
    // The limit is counted in units of four bytes: 65535 units are 262140 bytes, which leaves
    // 262076 for the data.
    if (std::count(offer.Types.begin(), offer.Types.end(), request.target) == 0 ||
        offer.Data.size() + RequestHeaderBytes > maxBytes)
        return false;
    fConnection.SetText(request.requestor, property, request.target, offer.Data);
    return true;
}

} // namespace kestu::platform
