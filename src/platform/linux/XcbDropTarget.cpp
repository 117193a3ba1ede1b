#include "platform/linux/XcbDropTarget.h"

#include "platform/linux/UriList.h"
#include "platform/linux/XcbDesktop.h"

#include <algorithm>

namespace kestu::platform {
namespace {

constexpr std::uint32_t XdndHasTypeList = 1;
constexpr std::uint32_t XdndAccepts = 1;
constexpr std::uint32_t XdndWantsEveryPosition = 2;

} // namespace

xcb_window_t XdndRecipientOf(TXcbConnection& connection, xcb_window_t window)
{
    const xcb_window_t proxy = connection.Word(window, connection.Atom("XdndProxy"));
    return proxy != XCB_NONE && connection.Word(proxy, connection.Atom("XdndProxy")) == proxy ? proxy : window;
}

TXcbDropTarget::TXcbDropTarget(TXcbDesktop& desktop) : fDesktop(desktop), fConnection(desktop.Connection)
{
    const xcb_window_t mailbox = fConnection.Mailbox();
    fConnection.SetWords(mailbox, fConnection.Atom("XdndProxy"), XCB_ATOM_WINDOW, {mailbox});
    fConnection.SetWords(mailbox, fConnection.Atom("XdndAware"), XCB_ATOM_ATOM, {XdndVersion});
}

void TXcbDropTarget::StandProxyFor(const std::set<xcb_window_t>& frames)
{
    const xcb_atom_t proxy = fConnection.Atom("XdndProxy");
    for (const xcb_window_t frame : fProxied)
        if (!frames.contains(frame) && fConnection.Word(frame, proxy) == fConnection.Mailbox())
            xcb_delete_property(fConnection.Get(), frame, proxy);
    for (const xcb_window_t frame : frames)
        if (XdndRecipientOf(fConnection, frame) == frame)
            fConnection.SetWords(frame, proxy, XCB_ATOM_WINDOW, {fConnection.Mailbox()});
    fProxied = frames;
    fConnection.Flush();
}

void TXcbDropTarget::Handle(const xcb_client_message_event_t& message)
{
    if (message.type == fConnection.Atom("XdndEnter"))
        Enter(message);
    if (!fDrag || message.data.data32[0] != fDrag->Source())
        return;
    if (message.type == fConnection.Atom("XdndPosition")) {
        Move(message);
    } else if (message.type == fConnection.Atom("XdndDrop")) {
        Drop(message);
    } else if (message.type == fConnection.Atom("XdndLeave") && !fDrag->IsDropped) {
        LeaveHost();
        fDrag.reset();
    }
}

void TXcbDropTarget::Enter(const xcb_client_message_event_t& message)
{
    const auto& data = message.data.data32;
    const auto types = (data[1] & XdndHasTypeList) != 0 ? fConnection.Words(data[0], fConnection.Atom("XdndTypeList"))
                                                        : std::vector{data[2], data[3], data[4]};
    fDrag = {.Enter = message,
             .OffersFiles = std::count(types.begin(), types.end(), fConnection.Atom("text/uri-list")) > 0};
}

void TXcbDropTarget::Move(const xcb_client_message_event_t& message)
{
    const std::uint32_t packed = message.data.data32[2];
    fDrag->Pos = {static_cast<std::int16_t>(packed >> 16), static_cast<std::int16_t>(packed)};
    // Sought within the addressed window, because the source's icon may lie under the pointer.
    const xcb_window_t addressed = fDrag->Enter.window;
    fDrag->Over = fDrag->OffersFiles ? fDesktop.FileWindowAt(fDrag->Pos, addressed) : xcb_window_t{XCB_NONE};

    if (fDrag->Over == XCB_NONE && fProxied.contains(addressed) &&
        fConnection.Word(addressed, fConnection.Atom("XdndAware")) != 0) {
        if (!std::exchange(fDrag->IsWithHost, true))
            fConnection.Send(addressed, fDrag->Enter);
        fConnection.Send(addressed, message);
        return;
    }
    LeaveHost();
    // Always a copy: after a move the source would delete the files.
    const bool accepts = fDrag->Over != XCB_NONE;
    fConnection.SendMessage(fDrag->Source(), fDrag->Source(), "XdndStatus",
                            {addressed, (accepts ? XdndAccepts : 0) | XdndWantsEveryPosition, 0, 0,
                             accepts ? fConnection.Atom("XdndActionCopy") : 0});
}

void TXcbDropTarget::LeaveHost()
{
    if (std::exchange(fDrag->IsWithHost, false))
        fConnection.SendMessage(fDrag->Enter.window, fDrag->Enter.window, "XdndLeave", {fDrag->Source()});
}

void TXcbDropTarget::Drop(const xcb_client_message_event_t& message)
{
    if (fDrag->IsWithHost) {
        fConnection.Send(fDrag->Enter.window, message);
        fDrag.reset();
    } else if (fDrag->Over == XCB_NONE) {
        Finish(false);
    } else {
        fDrag->IsDropped = true;
        fDesktop.Selections.Request(fConnection.Atom("XdndSelection"), fConnection.Atom("text/uri-list"),
                                    message.data.data32[2]);
    }
}

void TXcbDropTarget::Handle(const xcb_selection_notify_event_t& answer)
{
    if (!fDrag || !fDrag->IsDropped || answer.selection != fConnection.Atom("XdndSelection"))
        return;
    const TDrag drag = *fDrag;
    const auto files = DecodeUriList(fDesktop.Selections.TakeAnswer(answer));
    Finish(!files.empty()); // First, so that the source does not wait for a kit to load.
    if (!files.empty())
        fDesktop.DropFiles(drag.Over, files, drag.Pos);
}

void TXcbDropTarget::Finish(bool accepted)
{
    fConnection.SendMessage(fDrag->Source(), fDrag->Source(), "XdndFinished",
                            {fDrag->Enter.window, accepted, accepted ? fConnection.Atom("XdndActionCopy") : 0});
    fDrag.reset();
}

} // namespace kestu::platform
