// The window records behind the handles, shared by the files of the window layer.
#pragma once

#include "platform/window/device_screen.h"
#include "platform/window/window_system.h"

#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace platform::window {

struct WindowClass {
    std::wstring name;
    WNDCLASSW wc{};          // lpszClassName points into `name`
    WidgetFactory factory;   // empty for the program's own classes: they get a host widget
};

struct DialogState;  // dialog_manager.cpp

// A part of a window the program draws itself, as a screen reader hears it (SetAccessiblePartsW).
struct DrawnPart {
    QRect rect;  // in the window's client area
    QString name;
};

struct Window {
    HWND handle = nullptr;
    const WindowClass* cls = nullptr;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD ex_style = 0;
    UINT_PTR id = 0;             // a child's control id
    HWND parent = nullptr;       // a child's parent
    HWND owner = nullptr;        // a top-level window's owner
    std::vector<HWND> children;  // in creation order: the first is GW_CHILD
    std::wstring text;
    LONG_PTR user_data = 0;
    std::vector<LONG_PTR> extra;  // one value per 4 bytes of extra window bytes
    HINSTANCE instance = nullptr;
    QPointer<QWidget> widget;
    bool host = false;            // the widget is a host widget of the layer
    bool focus_on_tap = false;    // a control that takes the focus when tapped
    bool destroying = false;
    HWND menu_bar = nullptr;      // the soft-key bar made for this window
    HWND menu_bar_owner = nullptr;  // set on a soft-key bar: the window it belongs to
    HWND saved_focus = nullptr;   // a top-level window's focus while another one is active
    bool done_button = false;     // the title strip shows "ok" while this window is active
    std::vector<DrawnPart> drawn_parts;
    std::unique_ptr<DialogState> dialog;
    Window();
    ~Window();
};

// The record of a live window; null for a destroyed or unknown handle. A handle with its lowest
// bit set names the same window.
Window* find_window(HWND hwnd);
const WindowClass* find_class(LPCWSTR name);

// The top-level windows in creation order.
std::vector<HWND> top_level_windows();
// Connects the session manager's save request to ask_windows_to_end_session, and its order to
// quit, SIGTERM and SIGHUP to end_session (at start-up).
void watch_session_end();
// The window's top-level ancestor (itself for a top-level window).
HWND top_level_of(HWND hwnd);

// The region of a host widget still waiting for WM_PAINT (its surface keeps the window's picture
// that BeginPaint and GetDC draw into).
void invalidate_host(QWidget* host, const QRegion& region);
QRegion take_invalid_region(QWidget* host);
bool host_needs_paint(QWidget* host);

// The window whose own widget this is (the parents are not searched, unlike window_of).
HWND window_of_own_widget(const QWidget* widget);

// Makes the host widget of a window of the program's own classes.
QWidget* make_host_widget(QWidget* parent);
bool is_host_widget(const QWidget* widget);
// Makes Qt's events on the widget reach the window's procedure first.
void watch_widget_input(QWidget* widget);
// Gives a host widget its window's text as the name screen readers say.
void name_for_screen_readers(Window* w);
// Lets screen readers hear the parts of the windows the program draws itself (at start).
void install_drawn_parts_reader();

// Calls a window procedure, keeping count of the procedures running (so the queue knows whether
// the main loop is waiting or a nested loop runs inside a procedure).
LRESULT call_procedure(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
int procedure_depth();
// Whether the quit is posted and the loop that waits is the main loop's GetMessageW, which then
// hands it out next.
bool main_loop_ends();
// Counts as a running procedure: Qt-side handlers that may open a menu or a box use it, so that
// posted messages keep flowing while they wait.
struct ProcedureScope {
    ProcedureScope();
    ~ProcedureScope();
    ProcedureScope(const ProcedureScope&) = delete;
    ProcedureScope& operator=(const ProcedureScope&) = delete;
};
// A key the user pressed, tried against the main loop's accelerator table.
bool translate_user_accelerator(HWND hwnd, BYTE vk, const QString& text, Qt::KeyboardModifiers mods);

// The message queue's delivery inside any loop that is not GetMessageW's.
void dispatch_posted_messages();
bool has_posted_messages();
// Runs Qt's events until `done` gives true, delivering posted messages meanwhile.
void run_modal_loop(const std::function<bool()>& done);

// The Qt event now being turned into messages for `hwnd`, and whether a message of it reached
// DefWindowProcW (so Qt may handle the event).
struct InputInFlight {
    HWND hwnd;
    UINT msg;
    bool passed;
};
InputInFlight* input_in_flight();

// Keeps the device screen's title strip and soft-key bar in step with the active window.
void screen_window_changed();
QWidget* screen_desktop();  // the parent widget of top-level windows
RECT work_area();

// The top-level window now active, and making one active.
HWND active_window();
void activate_window(HWND hwnd);
void restore_focus_on_activation(HWND hwnd);
// Before a window is hidden or destroyed: a focus inside it goes to its parent.
void move_focus_out_of(HWND hwnd);

// Dialog handling the generic window code relies on.
// The dialog's own long values (DWL_MSGRESULT, DWL_DLGPROC, DWL_USER): returns the value at
// `index`, and stores `*new_value` there when it is given.
LONG_PTR dialog_long(Window* dialog, int index, const LONG_PTR* new_value);
bool handle_dialog_key(HWND focus, int qt_key);  // Enter and Escape in a dialog
// Enter in a modeless dialog, as the program's loop hands its pane's keys to the dialog manager:
// the default button (or the focused push button) is pressed; false when the key is the control's.
bool handle_pane_enter(HWND focus);

// Makes MessageBoxW show the layer's boxes (message_box.cpp), at start.
void install_message_box_presenter();
// The soft-key bar's window class, registered at start.
void register_shell_classes();
// Whether holding the pen down is recognised as the context gesture (the right button always is).
bool hold_gesture_enabled();
void set_hold_gesture_enabled(bool enabled);

}  // namespace platform::window
