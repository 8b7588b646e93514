// close_box <pid>: does on the X server of $DISPLAY what a window manager does when the user
// clicks a window's close box: it sends each top-level window of process <pid> that takes part in
// the WM_DELETE_WINDOW protocol that message. Exit code 0 when a window was told, 1 when the
// process has none (yet), 2 when the X server cannot be reached.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

namespace {

bool owned_by(Display* display, Window window, Atom pid_atom, unsigned long pid) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &left, &data) !=
            Success || !data)
        return false;
    const bool owned = format == 32 && count == 1 && *reinterpret_cast<unsigned long*>(data) == pid;
    XFree(data);
    return owned;
}

bool takes_delete(Display* display, Window window, Atom delete_atom) {
    Atom* protocols = nullptr;
    int count = 0;
    if (!XGetWMProtocols(display, window, &protocols, &count)) return false;
    bool takes = false;
    for (int i = 0; i < count; ++i) takes = takes || protocols[i] == delete_atom;
    XFree(protocols);
    return takes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: close_box <pid>\n");
        return 2;
    }
    const unsigned long pid = std::strtoul(argv[1], nullptr, 10);
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 2;
    const Atom pid_atom = XInternAtom(display, "_NET_WM_PID", False);
    const Atom protocols_atom = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom delete_atom = XInternAtom(display, "WM_DELETE_WINDOW", False);
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    int told = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count; ++i) {
            XWindowAttributes attributes{};
            if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable) continue;
            if (!owned_by(display, children[i], pid_atom, pid) || !takes_delete(display, children[i], delete_atom)) continue;
            XEvent event{};
            event.xclient.type = ClientMessage;
            event.xclient.window = children[i];
            event.xclient.message_type = protocols_atom;
            event.xclient.format = 32;
            event.xclient.data.l[0] = static_cast<long>(delete_atom);
            event.xclient.data.l[1] = CurrentTime;
            XSendEvent(display, children[i], False, NoEventMask, &event);
            ++told;
        }
        XFree(children);
    }
    XCloseDisplay(display);
    return told > 0 ? 0 : 1;
}
