// How the areas of the layer build windows on Qt widgets: control classes with their own widget,
// the window record behind a handle, input passing through the window's procedure, and the
// notifications a control sends to its parent.
//
// Every window owns one QWidget. A class registered with RegisterClassW (the program's own
// classes) gets a host widget that turns Qt's paint, mouse, key, focus and size events into
// messages. A control class registered with register_control_class gets the widget its factory
// makes (a QLineEdit, a QPushButton, ...), and the layer places it at the window's rectangle,
// shows, hides, enables and moves it.
//
// Input: mouse, key, focus and paint events that Qt delivers to a window's widget are first sent
// as messages (WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEMOVE, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN,
// WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_SETFOCUS, WM_KILLFOCUS, WM_PAINT) to the window's CURRENT
// procedure, which may be a subclass. Qt's own handling of the event goes on only when the
// message reaches DefWindowProcW: a control's procedure passes the input messages it does not
// handle itself to DefWindowProcW, exactly as a control of the original platform would, and a
// subclass that does not call the previous procedure swallows the event. A control takes the
// focus from a tap only when the press reaches DefWindowProcW (Tab still reaches the controls
// with WS_TABSTOP). Focus messages are notices: Qt's focus change happens either way; a menu
// dropping over a field sends none. The right mouse button arrives as WM_LBUTTONDOWN/UP, the
// pen being all the handheld has, and SHRecognizeGesture tells it apart as the context gesture;
// Qt's own context menus are not shown. A key message sent by the program itself (no Qt event
// behind it, e.g. from keybd_event) is turned by DefWindowProcW into the matching Qt key event
// for the widget.
#pragma once

#include "platform/window/window_api.h"

#include <functional>

class QWidget;

namespace platform::window {

// Makes the widget of a new control window. `parent` is the parent window's widget (null for a
// top-level window; the layer then puts the widget on the device screen). The factory runs
// before WM_NCCREATE; it may return a widget that already exists (the edit part of a combo box),
// in which case the layer leaves its parent alone but still applies the window's rectangle.
using WidgetFactory = std::function<QWidget*(HWND hwnd, const CREATESTRUCTW& create, QWidget* parent)>;

// Registers a control class ("BUTTON", "EDIT", ...). Like RegisterClassW, but windows of the
// class get the factory's widget instead of a host widget. The class name is compared without
// regard to case; GetClassNameW answers the name as registered here.
ATOM register_control_class(const WNDCLASSW& wc, WidgetFactory make_widget);

// Defined by the controls area: registers the basic control classes. The layer's start-up
// (platform_initialize) calls it once.
void register_control_classes();

// The desktop session is ending: every top-level window is asked with WM_QUERYENDSESSION, as the
// handheld asks before it shuts down, and may keep the session from ending by answering FALSE
// (after asking its user, for example, whether to save). True when every window agreed. The
// layer asks when the session manager lets the program talk to its user.
bool ask_windows_to_end_session();
// The session ends now: every top-level window hears WM_ENDSESSION (a main window then destroys
// itself and posts its quit), and the program ends with exit code 0: by the main loop's own end
// when it is the loop that waits, else at once.
void end_session();

// A modal window's owner: its top-level window is disabled for as long as this lives (when it
// was enabled), so that nothing reaches it until the user has answered; WM_ENABLE tells it when
// it is free again.
class OwnerDisabled {
public:
    explicit OwnerDisabled(HWND owner);
    ~OwnerDisabled();
    OwnerDisabled(const OwnerDisabled&) = delete;
    OwnerDisabled& operator=(const OwnerDisabled&) = delete;
    // The owner's top-level window; null without an owner.
    HWND top() const { return top_; }

private:
    HWND top_;
    bool disabled_;
};

// The parent of a modal dialog Qt makes for an owner (a file or print dialog): the top-level
// widget the owner is on, or the active window without one. Not the owner's own widget, which
// OwnerDisabled disables while the dialog is up and would disable the dialog with it.
QWidget* dialog_parent_of(HWND owner);

// The widget of a window, and the window of a widget (or of its nearest ancestor that has one).
QWidget* widget_of(HWND hwnd);
HWND window_of(const QWidget* widget);

// Sends WM_COMMAND (low word the control's id, high word `code`, lParam the control) to the
// control's parent and returns the parent's answer; nothing happens for a window without parent.
LRESULT notify_parent_command(HWND control, WORD code);

// Sends WM_NOTIFY to the control's parent. hwndFrom, idFrom and code of `header` are filled in
// here; `header` starts the notification's own structure.
LRESULT notify_parent(HWND control, UINT code, NMHDR* header);

// True while the window's procedure is handling a message caused by a Qt input event (so a
// control can tell the user's action from the program's).
bool handling_user_input(HWND hwnd);

}  // namespace platform::window
