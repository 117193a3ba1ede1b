/*
 * Runs a private X server and makes it the display of the code under test, with xdotool for input
 * and a GTK program as the other party. Programs run as child processes while this process keeps
 * pumping its own events, since they may wait for its windows to answer. Waiting is done by
 * polling a condition between pumps, up to a fixed patience.
 */
#include "support/linux/VirtualDisplay.h"

#include "platform/linux/XcbConnection.h"

#include <sstream>
#include <thread>

namespace kestu::test {
namespace {

using namespace platform;

constexpr std::int64_t DisplayPatience = 30'000;

// The window's id is printed when the window is mapped, and TGtkPeer reads it as the first line.
// The first four arguments are the bounds and the rest are the files offered in a drag.
constexpr const char* GtkPeerScript = R"(
import os, sys
os.environ.update(NO_AT_BRIDGE="1", GDK_BACKEND="x11", GDK_SCALE="1", GTK_CSD="0")
import gi
gi.require_versions({"Gdk": "3.0", "GdkX11": "3.0", "Gtk": "3.0"})
from gi.repository import GLib
GLib.set_prgname("gtkpeer")
from gi.repository import Gdk, GdkX11, Gtk

def say(*words):
    print(*words, flush=True)

def received(widget, context, x, y, data, *_):
    for uri in data.get_uris():
        say("dropped", GLib.filename_from_uri(uri)[0])

left, top, width, height = map(int, sys.argv[1:5])
window = Gtk.Window(title="GTK peer", default_width=width, default_height=height)
window.move(left, top)
window.drag_source_set(Gdk.ModifierType.BUTTON1_MASK, [], Gdk.DragAction.COPY | Gdk.DragAction.MOVE)
window.drag_source_add_uri_targets()
window.drag_dest_set(Gtk.DestDefaults.ALL, [], Gdk.DragAction.COPY)
window.drag_dest_add_uri_targets()
window.connect("drag-data-get", lambda w, c, data, *_: data.set_uris([GLib.filename_to_uri(f) for f in sys.argv[5:]]))
window.connect("drag-data-received", received)
window.connect("drag-begin", lambda *_: say("dragging"))
window.connect("drag-end", lambda *_: say("ended"))
window.connect("key-press-event", lambda w, event: say("key", Gdk.keyval_name(event.keyval)))
window.connect("map-event", lambda *_: say(window.get_window().get_xid()))
window.show()
Gtk.main()
)";

std::vector<std::string> GtkPeerCommand(const TRect& bounds, const std::vector<std::string>& files)
{
    std::vector<std::string> command{"/usr/bin/python3", "-X", "utf8", "-c", GtkPeerScript};
    for (const int number : {bounds.Left, bounds.Top, bounds.Width(), bounds.Height()})
        command.push_back(std::to_string(number));
    command.insert(command.end(), files.begin(), files.end());
    return command;
}

} // namespace

// The order of the members matters: the server must report its display number on standard output,
// and DISPLAY must hold it, before fSystem is constructed. A first line of "99" gives ":99".
TVirtualDisplay::TVirtualDisplay()
    : Server({"Xvfb", "-displayfd", "1", "-noreset", "-nolisten", "tcp", "-screen", "0", "1280x800x24"}),
      fDisplay("DISPLAY", ":" + Server.FirstLine()), fReplaced(ReplaceWindowSystem(&fSystem))
{}

// The earlier window system is put back while fSystem still exists. The members then go in reverse
// order: the connection, the old DISPLAY, and last the server.
TVirtualDisplay::~TVirtualDisplay()
{
    ReplaceWindowSystem(fReplaced);
}

bool TVirtualDisplay::WaitUntil(const std::function<bool()>& condition)
{
    const std::int64_t deadline = fSystem.Now() + DisplayPatience;
    // The condition is tested after each pump and before the deadline, so one that already holds
    // succeeds even if the pump took long.
    for (fSystem.Pump(); !condition(); fSystem.Pump()) {
        if (fSystem.Now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

std::string TVirtualDisplay::Run(const std::vector<std::string>& arguments)
{
    TChildProcess process(arguments);
    // A program that outlasts the patience is not reported: its output so far is returned, and
    // leaving this method stops it.
    WaitUntil([&] { return process.HasEnded(); });
    fSystem.PointerPos(); // Its answer comes after every event that the server has sent so far.
    fSystem.Pump();
    return process.Output();
}

std::string TVirtualDisplay::Xdotool(std::string_view arguments)
{
    std::vector<std::string> command{"xdotool"};
    // Blanks always separate and quotes have no meaning here, so an argument that contains a blank
    // has to go through Run instead.
    std::istringstream words{std::string(arguments)};
    for (std::string word; words >> word;)
        command.push_back(word);
    return Run(command);
}

void TVirtualDisplay::MoveMouse(TPoint pos)
{
    Xdotool("mousemove " + std::to_string(pos.X) + " " + std::to_string(pos.Y));
}

TBitmap TVirtualDisplay::Screenshot(const TRect& area)
{
    for (int round = 0; round < 2; ++round) { // One to hear what is exposed, one to see it painted.
        fSystem.Pump();
        fSystem.PointerPos();
    }
    return Photograph(area);
}

TBitmap TVirtualDisplay::Photograph(const TRect& area)
{
    // A connection of its own leaves fSystem untouched, which lets other threads take pictures.
    TXcbConnection camera({});
    const auto image = camera.Ask(xcb_get_image, xcb_get_image_reply, XCB_IMAGE_FORMAT_Z_PIXMAP, camera.Root(),
                                  area.Left, area.Top, area.Width(), area.Height(), ~0U);
    // The request fails, for example, when the area reaches beyond the screen, and the picture is
    // then empty.
    if (!image)
        return {};
    TBitmap picture(area.Width(), area.Height());
    std::memcpy(picture.Pixels().data(), xcb_get_image_data(image.get()), picture.Pixels().size_bytes());
    // The screen has a depth of 24 and so supplies no alpha. Or-ing with black makes each pixel
    // opaque and leaves its colours alone.
    for (TPixel& pixel : picture.Pixels())
        pixel |= ColorToPixel(clBlack);
    return picture;
}

// Process is declared before Handle, so it is running when its first line is read. The constructor
// therefore returns only once the window is mapped, and throws if no number arrives.
TGtkPeer::TGtkPeer(const TRect& bounds, const std::vector<std::string>& files)
    : Process(GtkPeerCommand(bounds, files)), Handle(std::stoul(Process.FirstLine()))
{}

} // namespace kestu::test
