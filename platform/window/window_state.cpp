// Showing, placing, enabling, focusing and activating windows.
#include "platform/window/window_internal.h"

#include <QApplication>

namespace platform::window {
namespace {

// The top-level window that is active, null when there is none. This handle and `capture` can
// outlive their window, so they are read through active_window() and GetCapture(), which clear one
// whose record is gone. The functions below change them before sending the matching message, so a
// handler that asks already sees the new state.
HWND active = nullptr;
HWND capture = nullptr;

bool is_top_level(const Window* w) { return w && !w->parent; }

// Climbs the owner chain: with A owning B and B owning C, C counts as owned by A. A window is not
// owned by itself.
bool is_owned_by(HWND window, HWND owner) {
    for (Window* w = find_window(window); w && w->owner; w = find_window(w->owner))
        if (w->owner == owner) return true;
    return false;
}

// While a modal dialog keeps `top` disabled, the user must answer it first: the newest visible
// and enabled window that `top` owns (a soft-key bar is not one) comes forward in its place.
HWND window_to_answer_first(HWND top) {
    if (IsWindowEnabled(top)) return top;
    HWND found = top;
    // The list is in creation order and each match replaces the one before, so the newest wins.
    // Without a match `top` itself is returned, though disabled.
    for (HWND other : top_level_windows())
        if (other != top && IsWindowVisible(other) && IsWindowEnabled(other) && !find_window(other)->menu_bar_owner &&
            is_owned_by(other, top))
            found = other;
    return found;
}

// The visible top-level window to activate when the active one goes away.
HWND next_active_candidate(HWND leaving) {
    // A visible owner comes first, so closing a dialog leads back to the window that opened it.
    // Otherwise the newest visible top-level window that is not a soft-key bar is taken, or null.
    Window* w = find_window(leaving);
    if (w && w->owner && IsWindowVisible(w->owner)) return w->owner;
    HWND found = nullptr;
    for (HWND top : top_level_windows())
        if (top != leaving && IsWindowVisible(top) && !find_window(top)->menu_bar_owner) found = top;
    return found;
}

}  // namespace

// Does nothing unless the focus is on the window or below it. SetFocus can run window procedures,
// so callers must look up their record again afterwards.
void move_focus_out_of(HWND hwnd) {
    HWND focus = GetFocus();
    if (!focus || (focus != hwnd && !IsChild(hwnd, focus))) return;
    // The focus goes to the parent, as on the original platform; Qt on its own would hand it to
    // the next field anywhere on the screen.
    Window* w = find_window(hwnd);
    if (w && w->parent && IsWindow(w->parent))
        SetFocus(w->parent);
    else
        SetFocus(nullptr);
}

HWND active_window() {
    if (active && !IsWindow(active)) active = nullptr;
    return active;
}

// Accepts any window and activates its top-level ancestor; a null or unknown handle leaves no
// window active. The window is raised even when it is already active.
void activate_window(HWND hwnd) {
    Window* w = find_window(hwnd);
    hwnd = w ? top_level_of(w->handle) : nullptr;
    w = find_window(hwnd);
    HWND old = active_window();
    if (w && w->widget) w->widget->raise();
    if (hwnd == old) {
        screen_window_changed();
        return;
    }
    if (Window* o = find_window(old)) {
        HWND focus = GetFocus();
        // Only a focus on a child is remembered, for restore_focus_on_activation. A focus on the
        // top-level window itself leaves the earlier value in place.
        if (focus && IsChild(old, focus)) o->saved_focus = focus;
        active = hwnd;
        SendMessageW(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(hwnd));
    }
    // Set here too because the block above is skipped when no window was active. It must precede
    // WA_ACTIVE: the handler may call SetFocus, which activates the window again if it does not
    // find it active.
    active = hwnd;
    if (w) SendMessageW(hwnd, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(old));
    screen_window_changed();
}

// What DefWindowProcW does when a window becomes active: the focus goes back where it was, or to
// the window itself.
void restore_focus_on_activation(HWND hwnd) {
    Window* w = find_window(hwnd);
    if (!w) return;
    HWND focus = GetFocus();
    // A handler that has already placed the focus inside the window keeps its choice.
    if (focus && (focus == hwnd || IsChild(hwnd, focus))) return;
    // The field given the focus while the window was hidden (Qt keeps it as the focus child),
    // then the one that had it when the window was last left.
    HWND chosen = w->widget ? window_of(w->widget->focusWidget()) : nullptr;
    if (!chosen || !IsChild(hwnd, chosen)) chosen = w->saved_focus;
    // IsChild is false for a destroyed window, so an outdated saved_focus falls back to the window
    // itself.
    SetFocus(chosen && IsChild(hwnd, chosen) ? chosen : hwnd);
}

// Relies on top_ being declared before disabled_, whose initialiser reads it. When two of these
// nest on one owner, the inner one finds the window already disabled and leaves it so; only the
// outer one enables it again.
OwnerDisabled::OwnerDisabled(HWND owner) : top_(top_level_of(owner)), disabled_(top_ && IsWindowEnabled(top_)) {
    if (disabled_) EnableWindow(top_, FALSE);
}

OwnerDisabled::~OwnerDisabled() {
    if (disabled_ && IsWindow(top_)) EnableWindow(top_, TRUE);
}

QWidget* dialog_parent_of(HWND owner) {
    QWidget* widget = owner != nullptr ? widget_of(owner) : nullptr;
    return widget != nullptr ? widget->window() : QApplication::activeWindow();
}

}  // namespace platform::window

using namespace platform::window;

// Returns whether the window was visible before, not whether the call worked: the first SW_SHOW of
// a hidden window gives FALSE.
BOOL ShowWindow(HWND hwnd, int command) {
    Window* w = find_window(hwnd);
    if (!w) return FALSE;
    hwnd = w->handle;
    // This is the window's own bit. IsWindowVisible also needs every ancestor to be visible, so
    // the two can differ for a child.
    const bool was_visible = (w->style & WS_VISIBLE) != 0;
    if (command == SW_HIDE) {
        if (!was_visible) return FALSE;
        w->style &= ~WS_VISIBLE;
        SendMessageW(hwnd, WM_SHOWWINDOW, FALSE, 0);
        // The WM_SHOWWINDOW handler may destroy the window, which frees the record, so `w` is
        // fetched again after each step that can run a procedure.
        if (!(w = find_window(hwnd))) return TRUE;
        move_focus_out_of(hwnd);
        if (!(w = find_window(hwnd))) return TRUE;
        if (w->widget) w->widget->hide();
        if (is_top_level(w)) {
            if (active_window() == hwnd) activate_window(next_active_candidate(hwnd));
            screen_window_changed();
        }
        return TRUE;
    }
    if (!was_visible) {
        w->style |= WS_VISIBLE;
        SendMessageW(hwnd, WM_SHOWWINDOW, TRUE, 0);
        if (!(w = find_window(hwnd))) return FALSE;
        if (w->widget) w->widget->show();
    }
    if (is_top_level(w)) {
        // A soft-key bar and the two non-activating commands leave the active window alone; only
        // the title strip and bar are refreshed.
        if (command != SW_SHOWNA && command != SW_SHOWNOACTIVATE && !w->menu_bar_owner)
            activate_window(hwnd);
        else
            screen_window_changed();
    }
    return was_visible ? TRUE : FALSE;
}

// Climbs to the top-level window and stops with FALSE at the first hidden ancestor.
BOOL IsWindowVisible(HWND hwnd) {
    for (Window* w = find_window(hwnd); w; w = find_window(w->parent)) {
        if (!(w->style & WS_VISIBLE)) return FALSE;
        if (!w->parent) return TRUE;
    }
    return FALSE;
}

BOOL UpdateWindow(HWND hwnd) {
    Window* w = find_window(hwnd);
    if (!w) return FALSE;
    // repaint() paints before it returns, where Qt's update() would wait for the event loop. Only
    // a host widget with a region still waiting is painted.
    if (w->widget && w->host && host_needs_paint(w->widget)) w->widget->repaint();
    return TRUE;
}

BOOL SetWindowPos(HWND hwnd, HWND insert_after, int x, int y, int cx, int cy, UINT flags) {
    Window* w = find_window(hwnd);
    if (!w || !w->widget) return FALSE;
    hwnd = w->handle;
    QWidget* widget = w->widget;
    const QRect old = widget->geometry();
    QRect now = old;
    if (!(flags & SWP_NOMOVE)) now.moveTopLeft(QPoint(x, y));
    // Negative sizes become 0.
    if (!(flags & SWP_NOSIZE)) now.setSize(QSize(std::max(cx, 0), std::max(cy, 0)));
    if (now != old) widget->setGeometry(now);
    // A real window in `insert_after` places this one directly beneath it; stackUnder needs both
    // widgets to share a parent.
    if (!(flags & SWP_NOZORDER)) {
        if (insert_after == HWND_BOTTOM)
            widget->lower();
        else if (insert_after == HWND_TOP || insert_after == HWND_TOPMOST || insert_after == HWND_NOTOPMOST)
            widget->raise();
        else if (QWidget* below = widget_of(insert_after))
            widget->stackUnder(below);
    }
    // Sent only for a real change of position. The coordinates are relative to the parent widget
    // and cut to 16 bits: -5 travels as 0xFFFB, which the receiver must read as signed.
    if (now.topLeft() != old.topLeft())
        SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(now.x()), static_cast<WORD>(now.y())));
    if (now.size() != old.size()) {
        if (w->host) invalidate_host(widget, QRegion(0, 0, now.width(), now.height()));
        SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED,
                     MAKELPARAM(static_cast<WORD>(now.width()), static_cast<WORD>(now.height())));
    }
    if (!IsWindow(hwnd)) return TRUE;
    if (flags & SWP_SHOWWINDOW) ShowWindow(hwnd, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    if (flags & SWP_HIDEWINDOW) ShowWindow(hwnd, SW_HIDE);
    if (!(flags & SWP_NOACTIVATE) && !find_window(hwnd)->parent && IsWindowVisible(hwnd)) activate_window(hwnd);
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    // The null `insert_after` equals HWND_TOP, so without SWP_NOZORDER each move would also raise
    // the window.
    return SetWindowPos(hwnd, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// A child is only raised among its siblings; a top-level window is activated, which raises it as
// well.
BOOL BringWindowToTop(HWND hwnd) {
    Window* w = find_window(hwnd);
    if (!w) return FALSE;
    if (w->parent) {
        if (w->widget) w->widget->raise();
    } else {
        activate_window(w->handle);
    }
    return TRUE;
}

// The layer has no separate frame, so this is the client area in device screen coordinates: a 240
// by 26 widget at (0, 294) gives 0, 294, 240, 320.
BOOL GetWindowRect(HWND hwnd, RECT* rect) {
    Window* w = find_window(hwnd);
    if (!w || !w->widget || !rect) return FALSE;
    POINT p{0, 0};
    ClientToScreen(hwnd, &p);
    rect->left = p.x;
    rect->top = p.y;
    rect->right = p.x + w->widget->width();
    rect->bottom = p.y + w->widget->height();
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
    Window* w = find_window(hwnd);
    if (!w || !w->widget || !rect) return FALSE;
    *rect = RECT{0, 0, w->widget->width(), w->widget->height()};
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* point) {
    Window* w = find_window(hwnd);
    if (!w || !w->widget || !point) return FALSE;
    QWidget* desktop = screen_desktop();
    // mapTo needs an ancestor of the widget. A widget outside the device screen uses its own
    // position instead.
    QPoint origin = (desktop && desktop->isAncestorOf(w->widget)) ? w->widget->mapTo(desktop, QPoint(0, 0))
                                                                  : w->widget->pos();
    point->x += origin.x();
    point->y += origin.y();
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* point) {
    // Mapping (0, 0) gives the window's origin, which is then subtracted: with the origin at (10,
    // 40), the point (15, 60) becomes (5, 20).
    POINT origin{0, 0};
    if (!point || !ClientToScreen(hwnd, &origin)) return FALSE;
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    Window* w = find_window(hwnd);
    if (!w) return FALSE;
    hwnd = w->handle;
    const BOOL was_disabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
    // Equal values mean the window is already in the wanted state, so no WM_ENABLE is sent. The
    // result tells whether it was disabled before the call.
    if (was_disabled == !enable) return was_disabled;
    if (enable)
        w->style &= ~WS_DISABLED;
    else
        w->style |= WS_DISABLED;
    if (w->widget) w->widget->setEnabled(enable != FALSE);
    SendMessageW(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return was_disabled;
}

// Looks at the window's own bit only: a child of a disabled parent still counts as enabled.
BOOL IsWindowEnabled(HWND hwnd) {
    Window* w = find_window(hwnd);
    return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

HWND SetFocus(HWND hwnd) {
    HWND previous = GetFocus();
    if (!hwnd) {
        if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
        return previous;
    }
    Window* w = find_window(hwnd);
    if (!w || !w->widget) return nullptr;
    hwnd = w->handle;
    HWND top = top_level_of(hwnd);
    // Activation may put the focus back on the field that had it last, so the requested window
    // gets its focus after this step.
    if (top != active_window()) activate_window(top);
    if (!(w = find_window(hwnd)) || !w->widget) return previous;  // activation may have destroyed it
    // Qt moves the keyboard focus only within its active window. activateWindow is just a request
    // to the desktop, so setActiveWindow makes the change count at once.
    if (QWidget* window = w->widget->window(); window && !window->isActiveWindow()) {
        window->activateWindow();
        QApplication::setActiveWindow(window);
    }
    w->widget->setFocus(Qt::OtherFocusReason);
    return previous;
}

// The focus may sit on an inner widget of a control; window_of climbs to the nearest widget that
// has a window.
HWND GetFocus() { return window_of(QApplication::focusWidget()); }

HWND SetActiveWindow(HWND hwnd) {
    HWND previous = active_window();
    activate_window(hwnd);
    return previous;
}

BOOL SetForegroundWindow(HWND hwnd) {
    HWND top = top_level_of(hwnd);
    if (!top) return FALSE;
    // Bringing a main window forward while its dialog is open activates the dialog instead.
    top = window_to_answer_first(top);
    activate_window(top);
    if (QWidget* widget = widget_of(top)) {
        if (QWidget* window = widget->window()) {
            window->raise();
            window->activateWindow();
        }
    }
    // A message box or a file dialog stays over the screen it belongs to.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
    }
    return TRUE;
}

HWND GetForegroundWindow() { return active_window(); }

HWND SetCapture(HWND hwnd) {
    HWND previous = GetCapture();
    Window* w = find_window(hwnd);
    capture = w ? w->handle : nullptr;
    // Setting the capture to the window that already has it sends no notice. An unknown handle
    // ends the capture.
    if (previous && previous != capture) SendMessageW(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(capture));
    return previous;
}

BOOL ReleaseCapture() {
    HWND previous = GetCapture();
    // Cleared before the message, so a WM_CAPTURECHANGED handler that calls ReleaseCapture itself
    // finds nothing to release and the calls do not repeat.
    capture = nullptr;
    if (previous) SendMessageW(previous, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() {
    if (capture && !IsWindow(capture)) capture = nullptr;
    return capture;
}
