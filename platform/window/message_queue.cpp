// The message queue: sent messages call the procedure at once, posted ones wait in one queue
// that GetMessageW hands out in the main loop and that every other loop (modal dialogs, message
// boxes, menus, Qt's own dialogs) delivers itself.
#include "platform/input/other_instances.h"
#include "platform/resources/accelerators.h"
#include "platform/window/window_internal.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>

#include <deque>

namespace platform::window {
namespace {

std::deque<MSG> queue;
bool quit = false;
int quit_code = 0;
// The procedure depth at which each running GetMessageW waits: a wake-up at that depth is
// GetMessageW's to take, anything deeper runs inside a procedure's own loop.
std::vector<int> pump_depths;
HACCEL main_accelerators = nullptr;

const QEvent::Type kWakeEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

class Waker : public QObject {
public:
    bool pending = false;
    bool event(QEvent* e) override {
        if (e->type() != kWakeEvent) return QObject::event(e);
        pending = false;
        if (!pump_depths.empty() && pump_depths.back() == procedure_depth()) return true;
        dispatch_posted_messages();
        return true;
    }
};

Waker* waker() {
    static Waker* w = new Waker;
    return w;
}

void wake() {
    Waker* w = waker();
    if (w->pending || !QCoreApplication::instance()) return;
    w->pending = true;
    QCoreApplication::postEvent(w, new QEvent(kWakeEvent));
}

wchar_t char_of_key(WPARAM vk) {
    if (vk >= '0' && vk <= '9') return static_cast<wchar_t>(vk);
    if (vk >= 'A' && vk <= 'Z') return static_cast<wchar_t>(vk - 'A' + 'a');
    switch (vk) {
        case VK_OEM_PERIOD: return L'.';
        case VK_OEM_MINUS: return L'-';
        case VK_OEM_COMMA: return L',';
        case VK_OEM_PLUS: return L'=';
        case VK_SPACE: return L' ';
        case VK_BACK: return 0x08;
        case VK_TAB: return 0x09;
        case VK_RETURN: return 0x0D;
        case VK_ESCAPE: return 0x1B;
        default: return 0;
    }
}

bool accelerator_matches(const ACCEL& a, UINT msg, WPARAM key, bool ctrl, bool shift, bool alt) {
    if (a.fVirt & FVIRTKEY) {
        return msg == WM_KEYDOWN && a.key == key && ((a.fVirt & FCONTROL) != 0) == ctrl &&
               ((a.fVirt & FSHIFT) != 0) == shift && ((a.fVirt & FALT) != 0) == alt;
    }
    return msg == WM_CHAR && a.key == key && ((a.fVirt & FALT) != 0) == alt;
}

int translate_with(HWND hwnd, HACCEL table, UINT msg, WPARAM key, bool ctrl, bool shift, bool alt) {
    if (!table || !IsWindow(hwnd)) return 0;
    for (const ACCEL& a : accelerator_entries(table)) {
        if (!accelerator_matches(a, msg, key, ctrl, shift, alt)) continue;
        SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
        return 1;
    }
    return 0;
}

}  // namespace

void dispatch_posted_messages() {
    while (!queue.empty()) {
        MSG msg = queue.front();
        queue.pop_front();
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

bool has_posted_messages() { return !queue.empty(); }

bool main_loop_ends() { return quit && pump_depths.size() == 1 && pump_depths.back() == procedure_depth(); }

void run_modal_loop(const std::function<bool()>& done) {
    while (!done()) {
        dispatch_posted_messages();
        if (done()) break;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

// A key the user pressed, offered to the main loop's accelerators as TranslateAcceleratorW
// would see it: only while the main loop is the loop that runs. The command goes to the key's
// top-level window, the window a program's loop names, not to the field inside it that has the key.
bool translate_user_accelerator(HWND key_window, BYTE vk, const QString& text, Qt::KeyboardModifiers mods) {
    if (!main_accelerators || pump_depths.empty() || pump_depths.back() != procedure_depth()) return false;
    HWND hwnd = top_level_of(key_window);
    const bool ctrl = mods & Qt::ControlModifier, shift = mods & Qt::ShiftModifier, alt = mods & Qt::AltModifier;
    if (!ctrl && !alt) return false;  // plain typing is never an accelerator of this program
    if (translate_with(hwnd, main_accelerators, WM_KEYDOWN, vk, ctrl, shift, alt)) return true;
    WPARAM ch = text.isEmpty() ? 0 : text.at(0).unicode();
    if (ctrl && vk >= 'A' && vk <= 'Z') ch = vk - 'A' + 1;
    return ch && translate_with(hwnd, main_accelerators, WM_CHAR, ch, ctrl, shift, alt);
}

}  // namespace platform::window

using namespace platform::window;

LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (platform::input::is_other_instance_window(hwnd)) return platform::input::send_to_other_instance(hwnd, msg, wp, lp);
    Window* w = find_window(hwnd);
    if (!w) return 0;
    return call_procedure(w->proc, w->handle, msg, wp, lp);
}

BOOL PostMessageW(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (platform::input::is_other_instance_window(hwnd)) return platform::input::post_to_other_instance(hwnd, msg, wp, lp);
    if (hwnd && !IsWindow(hwnd)) return FALSE;
    Window* w = find_window(hwnd);
    queue.push_back(MSG{w ? w->handle : nullptr, msg, wp, lp, 0, POINT{0, 0}});
    wake();
    return TRUE;
}

BOOL GetMessageW(MSG* msg, HWND, UINT, UINT) {
    if (!msg) return -1;
    pump_depths.push_back(procedure_depth());
    while (queue.empty() && !quit) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    pump_depths.pop_back();
    if (!queue.empty()) {
        *msg = queue.front();
        queue.pop_front();
        return msg->message == WM_QUIT ? FALSE : TRUE;
    }
    quit = false;
    *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(quit_code), 0, 0, POINT{0, 0}};
    return FALSE;
}

BOOL TranslateMessage(const MSG* msg) {
    if (!msg || msg->message != WM_KEYDOWN) return FALSE;
    const wchar_t ch = char_of_key(msg->wParam);
    if (!ch) return FALSE;
    PostMessageW(msg->hwnd, WM_CHAR, ch, msg->lParam);
    return TRUE;
}

LRESULT DispatchMessageW(const MSG* msg) {
    if (!msg || !msg->hwnd) return 0;
    return SendMessageW(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

void PostQuitMessage(int exit_code) {
    quit = true;
    quit_code = exit_code;
    wake();
}

LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    return call_procedure(proc, hwnd, msg, wp, lp);
}

int TranslateAcceleratorW(HWND hwnd, HACCEL table, MSG* msg) {
    main_accelerators = table;
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_CHAR)) return 0;
    const Qt::KeyboardModifiers mods = QGuiApplication::queryKeyboardModifiers();
    return translate_with(hwnd, table, msg->message, msg->wParam, mods & Qt::ControlModifier,
                          mods & Qt::ShiftModifier, mods & Qt::AltModifier);
}

void keybd_event(BYTE vk, BYTE scan, DWORD flags, ULONG_PTR) {
    HWND target = GetFocus();
    if (!target) target = active_window();
    if (!target) return;
    const bool up = flags & KEYEVENTF_KEYUP;
    const LPARAM lp = static_cast<LPARAM>(1u | (static_cast<DWORD>(scan) << 16) | (up ? 0xC0000000u : 0u));
    PostMessageW(target, up ? WM_KEYUP : WM_KEYDOWN, vk, lp);
}
