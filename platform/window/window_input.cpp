// Qt's events turned into messages: the host widget of the program's own windows with its
// painted surface, the input watch that sends every window's mouse, key, focus and paint events
// through its current procedure first, DefWindowProcW, and painting.
#include "platform/window/window_internal.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <vector>

namespace platform::window {
namespace {

class HostWidget : public QWidget {
public:
    explicit HostWidget(QWidget* parent) : QWidget(parent) {
        // paintEvent covers the whole widget with the surface, so Qt need not clear the background
        // first.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::NoFocus);
    }

    // The surface keeps the window's picture between paints, as the screen does for a window:
    // WM_PAINT and GetDC draw into it, Qt shows it.
    // Whether the surface is the window's size at the screen's scale (else the next paint or
    // drawing makes it so, with the whole window to be painted).
    bool surface_fits() const {
        const qreal ratio = devicePixelRatioF();
        return surface.size() == size() * ratio && surface.devicePixelRatio() == ratio;
    }

    void ensure_surface() {
        if (surface_fits()) return;
        const qreal ratio = devicePixelRatioF();
        const QSize needed = size() * ratio;
        QImage fresh(needed.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        fresh.setDevicePixelRatio(ratio);
        fresh.fill(Qt::white);
        if (!surface.isNull()) {
            QPainter p(&fresh);
            p.drawImage(0, 0, surface);
        }
        surface = fresh;
        invalid = QRegion(rect());
    }

    QImage surface;
    // Part still owed a WM_PAINT, in widget coordinates. While it is empty, a Qt paint just shows
    // the surface again.
    QRegion invalid;
    // Set while a Qt paint event is sending WM_PAINT. EndPaint and ReleaseDC then skip update(),
    // because paintEvent follows at once and another request would only cause a further paint.
    bool in_paint = false;

protected:
    // Rect by rect of what is to be painted: the part of a window its child windows leave, drawn
    // at once under that clip, was blended span by span, shared out to a pool of threads started
    // for the first paint; under a clip of one rect the surface's lines are copied.
    void paintEvent(QPaintEvent* event) override {
        QPainter p(this);
        const qreal ratio = surface.devicePixelRatio();
        for (const QRect& r : event->region()) {
            p.setClipRect(r);
            p.drawImage(r, surface, QRectF(QPointF(r.topLeft()) * ratio, QSizeF(r.size()) * ratio));
        }
    }
};

// Gives null for a Qt control and for a null widget, which is how callers tell the two kinds of
// window apart.
HostWidget* as_host(QWidget* widget) { return dynamic_cast<HostWidget*>(widget); }

// A stack, because a procedure handling one event can set off another, such as a focus change
// during a tap. The last entry is the innermost message.
std::vector<InputInFlight>& in_flight() {
    static std::vector<InputInFlight> stack;
    return stack;
}

int depth = 0;
// While true, the input watch lets every event through untouched, so a key made from a program's
// message is not turned back into a message.
bool delivering_synthetic = false;

// Where the input being handled now comes from.
INPUT_MESSAGE_SOURCE current_source{IMDT_UNAVAILABLE, IMO_UNAVAILABLE};

class SourceScope {
public:
    explicit SourceScope(INPUT_MESSAGE_DEVICE_TYPE device)
        : saved_(current_source) {
        current_source = {device, device == IMDT_UNAVAILABLE ? IMO_UNAVAILABLE : IMO_HARDWARE};
    }
    ~SourceScope() { current_source = saved_; }
    SourceScope(const SourceScope&) = delete;
    SourceScope& operator=(const SourceScope&) = delete;

private:
    INPUT_MESSAGE_SOURCE saved_;
};

// The focus came with a tap or click, by the keyboard (Tab, a shortcut), or from the program.
INPUT_MESSAGE_DEVICE_TYPE device_of(Qt::FocusReason reason) {
    switch (reason) {
        case Qt::MouseFocusReason: return IMDT_MOUSE;
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason: return IMDT_KEYBOARD;
        default: return current_source.deviceType;
    }
}

// Digits, letters and function keys map by offset: Qt::Key_C is two past Qt::Key_A, giving 0x43. A
// key without a mapping gives 0, and its WM_KEYDOWN is still sent with that 0.
BYTE virtual_key(int qt_key) {
    if (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9) return static_cast<BYTE>(0x30 + qt_key - Qt::Key_0);
    if (qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) return static_cast<BYTE>(0x41 + qt_key - Qt::Key_A);
    if (qt_key >= Qt::Key_F1 && qt_key <= Qt::Key_F12) return static_cast<BYTE>(VK_F1 + qt_key - Qt::Key_F1);
    switch (qt_key) {
        case Qt::Key_Backspace: return VK_BACK;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return VK_TAB;
        case Qt::Key_Return:
        case Qt::Key_Enter: return VK_RETURN;
        case Qt::Key_Escape: return VK_ESCAPE;
        case Qt::Key_Space: return VK_SPACE;
        case Qt::Key_PageUp: return VK_PRIOR;
        case Qt::Key_PageDown: return VK_NEXT;
        case Qt::Key_End: return VK_END;
        case Qt::Key_Home: return VK_HOME;
        case Qt::Key_Left: return VK_LEFT;
        case Qt::Key_Up: return VK_UP;
        case Qt::Key_Right: return VK_RIGHT;
        case Qt::Key_Down: return VK_DOWN;
        case Qt::Key_Delete: return VK_DELETE;
        case Qt::Key_Shift: return VK_SHIFT;
        case Qt::Key_Control: return VK_CONTROL;
        case Qt::Key_Alt: return VK_MENU;
        case Qt::Key_Period: return VK_OEM_PERIOD;
        case Qt::Key_Minus: return VK_OEM_MINUS;
        case Qt::Key_Comma: return VK_OEM_COMMA;
        case Qt::Key_Plus:
        case Qt::Key_Equal: return VK_OEM_PLUS;
        default: return 0;
    }
}

// Inverts virtual_key by trying candidate keys, so the two tables cannot drift apart for those
// listed. Where two Qt keys share a code, the listed one wins: VK_RETURN gives Key_Return, not
// Key_Enter. Function keys and modifiers are not candidates and give 0.
int qt_key_of(WPARAM vk) {
    if (vk >= 0x30 && vk <= 0x39) return Qt::Key_0 + static_cast<int>(vk - 0x30);
    if (vk >= 0x41 && vk <= 0x5A) return Qt::Key_A + static_cast<int>(vk - 0x41);
    for (int key : {Qt::Key_Backspace, Qt::Key_Tab, Qt::Key_Return, Qt::Key_Escape, Qt::Key_Space, Qt::Key_PageUp,
                    Qt::Key_PageDown, Qt::Key_End, Qt::Key_Home, Qt::Key_Left, Qt::Key_Up, Qt::Key_Right,
                    Qt::Key_Down, Qt::Key_Delete, Qt::Key_Period, Qt::Key_Minus, Qt::Key_Comma, Qt::Key_Plus})
        if (virtual_key(key) == vk) return key;
    return 0;
}

// Upper and lower case share one Qt key; the difference survives in the event's text. Other
// characters get Key_unknown, which does not stop deliver_key from sending them.
int qt_key_of_char(wchar_t ch) {
    if (ch >= L'0' && ch <= L'9') return Qt::Key_0 + (ch - L'0');
    if (ch >= L'a' && ch <= L'z') return Qt::Key_A + (ch - L'a');
    if (ch >= L'A' && ch <= L'Z') return Qt::Key_A + (ch - L'A');
    if (ch == L'.') return Qt::Key_Period;
    if (ch == L'-') return Qt::Key_Minus;
    if (ch == L' ') return Qt::Key_Space;
    return Qt::Key_unknown;
}

// Either button is reported as the left one, in line with the button messages. Qt's buttons() no
// longer includes the button being released, so a plain tap's WM_LBUTTONUP carries no MK_LBUTTON.
WPARAM mouse_keys(const QMouseEvent* e) {
    WPARAM keys = 0;
    if (e->buttons() & (Qt::LeftButton | Qt::RightButton)) keys |= MK_LBUTTON;
    if (e->modifiers() & Qt::ShiftModifier) keys |= MK_SHIFT;
    if (e->modifiers() & Qt::ControlModifier) keys |= MK_CONTROL;
    return keys;
}

// Each coordinate keeps its low 16 bits, so a drag to x = -5 travels as 0xFFFB and has to be read
// back as a signed 16-bit value.
LPARAM point_param(const QPoint& p) { return MAKELPARAM(static_cast<WORD>(p.x()), static_cast<WORD>(p.y())); }

// Sends one message of a Qt event through the window's procedure; true when it reached
// DefWindowProcW.
bool route(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    in_flight().push_back({hwnd, msg, false});
    SendMessageW(hwnd, msg, wp, lp);
    // Read from the stack again instead of through a reference kept from the push: nested events
    // may have grown the vector and moved its entries.
    const bool passed = in_flight().back().passed;
    in_flight().pop_back();
    return passed;
}

// Delivers a key message sent by the program as the Qt key event a keyboard would give.
void deliver_key(QWidget* widget, UINT msg, WPARAM wp) {
    QString text;
    int key = 0;
    if (msg == WM_CHAR) {
        const wchar_t ch = static_cast<wchar_t>(wp);
        if (ch < 0x20 || ch == 0x7F) return;  // control characters act through their key
        text = QString::fromWCharArray(&ch, 1);
        key = qt_key_of_char(ch);
    } else {
        key = qt_key_of(wp);
        if (!key) return;
    }
    // WM_KEYDOWN arrives here with empty text and WM_CHAR with its character, so sending both to
    // an edit field types the character once.
    QKeyEvent event(msg == WM_KEYUP ? QEvent::KeyRelease : QEvent::KeyPress, key, Qt::NoModifier, text);
    delivering_synthetic = true;
    QApplication::sendEvent(widget, &event);
    delivering_synthetic = false;
}

class InputWatch : public QObject {
public:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (delivering_synthetic) return false;
        HWND hwnd = window_of_own_widget(qobject_cast<QWidget*>(object));
        Window* w = find_window(hwnd);
        if (!w) return false;
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseMove:
                return mouse(w, static_cast<QMouseEvent*>(event));
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
                return key(w, static_cast<QKeyEvent*>(event));
            // A menu dropping over a field leaves the focus where it is, as the handheld's do.
            case QEvent::FocusIn: {
                const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
                if (reason == Qt::PopupFocusReason) return false;
                const SourceScope source(device_of(reason));
                route(hwnd, WM_SETFOCUS, 0, 0);
                return false;
            }
            case QEvent::FocusOut:
                if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
                    route(hwnd, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window_of(QApplication::focusWidget())), 0);
                return false;
            case QEvent::Paint:
                return paint(w);
            case QEvent::ContextMenu:
                // The program's context menus come from the tap-and-hold gesture.
                return true;
            default:
                return false;
        }
    }

private:
    static bool mouse(Window* w, QMouseEvent* e) {
        HWND hwnd = w->handle;
        const bool left = e->button() == Qt::LeftButton;
        const bool right = e->button() == Qt::RightButton;
        UINT msg = 0;
        switch (e->type()) {
            case QEvent::MouseButtonPress:
                if (HWND top = top_level_of(hwnd); top != active_window() && !find_window(top)->menu_bar_owner)
                    activate_window(top);
                // The handheld knows only the pen: the right button taps too, and the gesture
                // recogniser tells it apart.
                msg = left || right ? WM_LBUTTONDOWN : 0;
                break;
            case QEvent::MouseButtonDblClick:
                msg = !left ? 0 : (w->cls->wc.style & CS_DBLCLKS) || !w->host ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
                break;
            case QEvent::MouseButtonRelease:
                msg = left || right ? WM_LBUTTONUP : 0;
                break;
            default:
                msg = WM_MOUSEMOVE;
                break;
        }
        const bool host = w->host;  // the procedure may destroy the window
        if (!msg) return host;
        const SourceScope source(IMDT_MOUSE);
        const bool passed = route(hwnd, msg, mouse_keys(e), point_param(e->position().toPoint()));
        // A host widget has no behaviour of its own, and the event must not reach the parent's.
        return host || !passed || !IsWindow(hwnd);
    }

    static bool key(Window* w, QKeyEvent* e) {
        HWND hwnd = w->handle;
        const SourceScope source(IMDT_KEYBOARD);
        const BYTE vk = virtual_key(e->key());
        const LPARAM flags = e->type() == QEvent::KeyRelease ? static_cast<LPARAM>(0xC0000001) : 1;
        if (e->type() == QEvent::KeyPress && translate_user_accelerator(hwnd, vk, e->text(), e->modifiers()))
            return true;
        if (e->type() == QEvent::KeyPress &&
            (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape) &&
            handle_dialog_key(hwnd, e->key()))
            return true;
        if (e->type() == QEvent::KeyPress && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
            handle_pane_enter(hwnd))
            return true;
        bool passed = route(hwnd, e->type() == QEvent::KeyRelease ? WM_KEYUP : WM_KEYDOWN, vk, flags);
        if (passed && e->type() == QEvent::KeyPress && IsWindow(hwnd)) {
            for (QChar c : e->text())
                if (c.unicode() >= 0x20 && c.unicode() != 0x7F) passed = route(hwnd, WM_CHAR, c.unicode(), flags) && passed;
        }
        if (!IsWindow(hwnd)) return true;
        return !passed;
    }

    static bool paint(Window* w) {
        HWND hwnd = w->handle;
        if (HostWidget* host = as_host(w->widget)) {
            host->ensure_surface();
            // An expose with nothing invalid sends no WM_PAINT; the false returned below lets
            // paintEvent show the kept surface.
            if (!host->invalid.isEmpty()) {
                host->in_paint = true;
                route(hwnd, WM_PAINT, 0, 0);
                // Cleared here as well as in BeginPaint, so a procedure that answers WM_PAINT
                // without calling BeginPaint is not asked again at each expose.
                if (find_window(hwnd)) host->invalid = QRegion();
                host->in_paint = false;
            }
            return false;
        }
        // A control whose procedure painted it without passing WM_PAINT on must not be painted
        // over by Qt, so the event stops here.
        return !route(hwnd, WM_PAINT, 0, 0);
    }
};

InputWatch* input_watch() {
    static InputWatch* watch = new InputWatch;
    return watch;
}

// What a control's device context draws into outside its paint event: the control paints
// itself, so such drawing shows nowhere.
QImage* scratch_image() {
    static QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    return &image;
}

}  // namespace

QWidget* make_host_widget(QWidget* parent) { return new HostWidget(parent); }

bool is_host_widget(const QWidget* widget) { return dynamic_cast<const HostWidget*>(widget) != nullptr; }

void name_for_screen_readers(Window* w) {
    // A window the program draws itself (the keypad, a dialog) is known to a screen reader by
    // its window text; the controls name themselves from what they show.
    if (w->host && w->widget) w->widget->setAccessibleName(QString::fromStdWString(w->text));
}

void watch_widget_input(QWidget* widget) { widget->installEventFilter(input_watch()); }

// Records the region and asks Qt for a paint; the input watch turns that paint into WM_PAINT.
// Nothing is drawn at this point.
void invalidate_host(QWidget* host, const QRegion& region) {
    if (HostWidget* h = as_host(host)) {
        h->invalid += region;
        h->update(region.boundingRect());
    }
}

QRegion take_invalid_region(QWidget* host) {
    HostWidget* h = as_host(host);
    if (!h) return {};
    QRegion r = h->invalid;
    h->invalid = QRegion();
    return r;
}

bool host_needs_paint(QWidget* host) {
    HostWidget* h = as_host(host);
    if (!h) return false;
    // A surface still to be made is painted whole, unless the window has no area at all.
    return h->surface_fits() ? !h->invalid.isEmpty() : !h->rect().isEmpty();
}

// Keeps the count that procedure_depth reports; nested calls add up, and a null procedure gives 0
// without being counted.
LRESULT call_procedure(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (!proc) return 0;
    ++depth;
    const LRESULT result = proc(hwnd, msg, wp, lp);
    --depth;
    return result;
}

int procedure_depth() { return depth; }

// Counts as a running procedure for the lifetime of the object, for code that does not go through
// call_procedure.
ProcedureScope::ProcedureScope() { ++depth; }
ProcedureScope::~ProcedureScope() { --depth; }

// Points into the stack, so it holds only until the next message is routed or the current one
// returns.
InputInFlight* input_in_flight() { return in_flight().empty() ? nullptr : &in_flight().back(); }

// Searches the whole stack, not just the top: a window still counts while its handler waits on an
// event for another window. Focus and paint messages count too, as they take the same route.
bool handling_user_input(HWND hwnd) {
    for (const InputInFlight& i : in_flight())
        if (i.hwnd == hwnd) return true;
    return false;
}

}  // namespace platform::window

using namespace platform::window;

BOOL GetCurrentInputMessageSource(INPUT_MESSAGE_SOURCE* source) {
    if (!source) return FALSE;
    *source = current_source;
    return TRUE;
}

namespace {

bool is_input_message(UINT msg) {
    return (msg >= WM_MOUSEMOVE && msg <= WM_RBUTTONUP) || msg == WM_KEYDOWN || msg == WM_KEYUP || msg == WM_CHAR ||
           msg == WM_SETFOCUS || msg == WM_KILLFOCUS || msg == WM_PAINT;
}

HBRUSH class_brush(const Window* w) {
    HBRUSH brush = w->cls->wc.hbrBackground;
    // A system colour index plus one may stand in for a brush.
    const ULONG_PTR value = reinterpret_cast<ULONG_PTR>(brush);
    // For example, COLOR_WINDOW is 5 and is stored as 6, which becomes system brush 5 here. A null
    // brush falls through and means no background is erased.
    if (value > 0 && value <= 31) return GetSysColorBrush(static_cast<int>(value - 1));
    return brush;
}

}  // namespace

LRESULT DefWindowProcW(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    Window* w = find_window(hwnd);
    if (!w) return 0;
    if (is_input_message(msg)) {
        // A window with its own surface that does not paint itself still has its background
        // erased, as a dialog without a paint procedure shows its background colour.
        if (msg == WM_PAINT && w->host) {
            // BeginPaint does the work by sending WM_ERASEBKGND and clearing the invalid region.
            // The in-flight entry is not marked as passed, which is fine because a host's paint
            // ignores that result.
            PAINTSTRUCT ps;
            BeginPaint(hwnd, &ps);
            EndPaint(hwnd, &ps);
            return 0;
        }
        InputInFlight* input = input_in_flight();
        // Message and window must both match the innermost event. A WM_CHAR the program sends
        // while handling WM_KEYDOWN does not match, and so goes on to deliver_key below.
        if (input && input->msg == msg && find_window(input->hwnd) == w) {
            input->passed = true;
            // Focus moves only for a tap the procedure passed on, so a procedure can keep a tap
            // from taking the focus.
            if (msg == WM_LBUTTONDOWN && w->focus_on_tap && w->widget && w->widget->isEnabled() &&
                !w->widget->hasFocus())
                w->widget->setFocus(Qt::MouseFocusReason);
            return 0;
        }
        // A key message the program sent itself has no Qt event behind it, so a control is given
        // one to act on.
        if ((msg == WM_KEYDOWN || msg == WM_KEYUP || msg == WM_CHAR) && !w->host && w->widget) {
            deliver_key(w->widget, msg, wp);
            return 0;
        }
        return 0;
    }
    switch (msg) {
        case WM_NCCREATE:
            return TRUE;
        case WM_QUERYENDSESSION:
            return TRUE;  // a window that does not care lets the session end
        case WM_ERASEBKGND: {
            HBRUSH brush = class_brush(w);
            RECT rc;
            // Returning 0 tells BeginPaint that nothing was erased, and it then sets fErase for
            // the program.
            if (!brush || !GetClientRect(hwnd, &rc)) return 0;
            FillRect(reinterpret_cast<HDC>(wp), &rc, brush);
            return 1;
        }
        case WM_SETTEXT:
            w->text = lp ? reinterpret_cast<LPCWSTR>(lp) : L"";
            name_for_screen_readers(w);
            if (!w->parent) screen_window_changed();
            return TRUE;
        case WM_GETTEXT: {
            auto* buffer = reinterpret_cast<LPWSTR>(lp);
            const int size = static_cast<int>(wp);
            if (!buffer || size <= 0) return 0;
            // One place is kept for the terminator: a buffer of 5 and the text "Hello!" give n =
            // 4, so "Hell" and a null are stored and 4 is returned.
            const int n = std::min<int>(static_cast<int>(w->text.size()), size - 1);
            std::wmemcpy(buffer, w->text.data(), n);
            buffer[n] = L'\0';
            return n;
        }
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(w->text.size());
        case WM_CLOSE:
            DestroyWindow(hwnd);
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(wp) != WA_INACTIVE) restore_focus_on_activation(hwnd);
            return 0;
        case WM_CONTEXTMENU:
            // Climbs one parent at a time, since a parent that does not handle it comes back here,
            // and ends at a window without a parent.
            if (w->parent) return SendMessageW(w->parent, WM_CONTEXTMENU, wp, lp);
            return 0;
        default:
            return 0;
    }
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL) {
    Window* w = find_window(hwnd);
    if (!w || !w->widget) return FALSE;
    // A RECT excludes its right and bottom edges while QRect's corner points are included, hence
    // the minus one: 0 to 10 becomes 0 to 9, still 10 pixels wide. A null rect means the whole
    // widget.
    const QRect area = rect ? QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1))
                            : w->widget->rect();
    if (w->host)
        invalidate_host(w->widget, QRegion(area));
    else
        w->widget->update(area);
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
    Window* w = find_window(hwnd);
    if (!w || !w->widget) return FALSE;
    // Only a host keeps an invalid region of its own; for a control the call succeeds without
    // changing anything.
    if (HostWidget* h = as_host(w->widget)) {
        if (rect)
            h->invalid -= QRegion(QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1)));
        else
            h->invalid = QRegion();
    }
    return TRUE;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
    Window* w = find_window(hwnd);
    if (!w || !w->widget || !ps) return nullptr;
    *ps = PAINTSTRUCT{};
    HDC dc = nullptr;
    if (HostWidget* host = as_host(w->widget)) {
        host->ensure_surface();
        // Taking the region also validates the window. If nothing was invalid, as when BeginPaint
        // is called out of turn, the whole widget is offered for painting.
        QRegion region = take_invalid_region(host);
        const QRect bounds = region.isEmpty() ? host->rect() : region.boundingRect();
        // Back to exclusive edges: a right bound of 9 becomes 10.
        ps->rcPaint = RECT{bounds.left(), bounds.top(), bounds.right() + 1, bounds.bottom() + 1};
        dc = platform::gdi::dc_over_device(&host->surface, host);
        ps->hdc = dc;
        ps->fErase = SendMessageW(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
    } else {
        InputInFlight* input = input_in_flight();
        // Qt allows painting on a widget only during its paint event, so the control itself is the
        // target only while its WM_PAINT is the innermost message. Otherwise drawing goes to the
        // scratch image.
        const bool painting = input && input->msg == WM_PAINT && find_window(input->hwnd) == w;
        dc = painting ? platform::gdi::dc_over_device(w->widget, w->widget)
                      : platform::gdi::dc_over_device(scratch_image(), nullptr);
        ps->hdc = dc;
        ps->rcPaint = RECT{0, 0, w->widget->width(), w->widget->height()};
        ps->fErase = TRUE;
    }
    return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
    if (!ps || !ps->hdc) return FALSE;
    platform::gdi::release_dc(ps->hdc);
    // Outside a Qt paint event, the finished drawing is only in the surface, and update() is what
    // brings it to the screen.
    if (Window* w = find_window(hwnd))
        if (HostWidget* host = as_host(w->widget); host && !host->in_paint) host->update();
    return TRUE;
}

// Drawing through this context leaves the invalid region alone and becomes visible after ReleaseDC
// asks Qt for a paint.
HDC GetDC(HWND hwnd) {
    Window* w = find_window(hwnd);
    if (!w || !w->widget) return nullptr;
    if (HostWidget* host = as_host(w->widget)) {
        host->ensure_surface();
        return platform::gdi::dc_over_device(&host->surface, host);
    }
    return platform::gdi::dc_over_device(scratch_image(), nullptr);
}

int ReleaseDC(HWND hwnd, HDC dc) {
    if (!dc) return 0;
    platform::gdi::release_dc(dc);
    if (Window* w = find_window(hwnd))
        if (HostWidget* host = as_host(w->widget); host && !host->in_paint) host->update();
    return 1;
}
