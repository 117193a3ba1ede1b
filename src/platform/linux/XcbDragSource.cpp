#include "platform/linux/XcbDragSource.h"

#include "platform/linux/UriList.h"
#include "platform/linux/XcbDesktop.h"

namespace kestu::platform {

TXcbDragSource::TXcbDragSource(TXcbDesktop& desktop) : fDesktop(desktop), fConnection(desktop.Connection) {}

void TXcbDragSource::Start(xcb_window_t source, const std::vector<std::string>& files)
{
    LeaveTarget();
    fSource = source;
    fFiles = files;
    fDesktop.Selections.Offer(fConnection.Atom("XdndSelection"), {fConnection.Atom("text/uri-list")},
                              EncodeUriList(files));
    // Rendering the file may have taken longer than the press lasted.
    if (!fDesktop.Input.GrabForDrag(source))
        Cancel();
}

TXcbDragSource::TTarget TXcbDragSource::TargetAt(TPoint pos)
{
    const auto windows = fConnection.WindowsAt(pos, fConnection.Root());
    if (fDesktop.FileWindowAt(pos, fConnection.Root()) != XCB_NONE)
        return {};
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
        const xcb_window_t recipient = XdndRecipientOf(fConnection, *window);
        if (const std::uint32_t version = fConnection.Word(recipient, fConnection.Atom("XdndAware")))
            return {*window, recipient, std::min(version, XdndVersion)};
    }
    return {};
}

void TXcbDragSource::Move(TPoint pos, xcb_timestamp_t time)
{
    fPos = pos;
    fTime = time;
    if (const TTarget target = TargetAt(pos); target.Window != fTarget.Window) {
        LeaveTarget();
        fTarget = target;
        Tell("XdndEnter", {target.Version << 24, fConnection.Atom("text/uri-list")});
    }
    fTarget.MoveWaits = true;
    Proceed();
}

void TXcbDragSource::Drop(TPoint pos, xcb_timestamp_t time)
{
    Move(pos, time);
    fTarget.DropWaits = true;
    Proceed();
    End(fDesktop.FileWindowAt(pos, fConnection.Root()));
}

void TXcbDragSource::Cancel()
{
    LeaveTarget();
    End(XCB_NONE);
}

void TXcbDragSource::Handle(const xcb_client_message_event_t& message)
{
    if (message.type != fConnection.Atom("XdndStatus") || message.data.data32[0] != fTarget.Window)
        return;
    fTarget.OwesStatus = false;
    fTarget.Accepts = (message.data.data32[1] & 1) != 0;
    Proceed();
}

void TXcbDragSource::Proceed()
{
    if (fTarget.Window == XCB_NONE || fTarget.OwesStatus)
        return;
    if (std::exchange(fTarget.MoveWaits, false)) {
        const std::uint32_t packed = static_cast<std::uint32_t>(fPos.X) << 16 | static_cast<std::uint16_t>(fPos.Y);
        Tell("XdndPosition", {0, packed, fTime, fConnection.Atom("XdndActionCopy")});
        fTarget.OwesStatus = true;
    } else if (fTarget.DropWaits && fTarget.Accepts) {
        Tell("XdndDrop", {0, fTime});
        fTarget = {};
    } else if (fTarget.DropWaits) {
        LeaveTarget();
    }
}

void TXcbDragSource::Tell(const std::string& type, std::array<std::uint32_t, 4> data)
{
    if (fTarget.Window != XCB_NONE)
        fConnection.SendMessage(fTarget.Recipient, fTarget.Window, type,
                                {fConnection.Mailbox(), data[0], data[1], data[2], data[3]});
}

void TXcbDragSource::LeaveTarget()
{
    Tell("XdndLeave");
    fTarget = {};
}

void TXcbDragSource::End(xcb_window_t droppedOn)
{
    const xcb_window_t source = std::exchange(fSource, XCB_NONE);
    fDesktop.Input.Ungrab();
    fDesktop.DropFiles(droppedOn, std::exchange(fFiles, {}), fPos);
    fDesktop.Notify(source, [](IWindowListener& listener) { listener.OnFileDragEnd(); });
}

} // namespace kestu::platform
