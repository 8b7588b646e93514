// Window classes, window records and handles, creation and destruction, the window tree, long
// values and window text.
#include "platform/input/other_instances.h"
#include "platform/window/window_internal.h"

#include <QApplication>
#include <QVariant>

#include <algorithm>
#include <cwctype>
#include <unordered_map>

namespace platform::window {
namespace {

constexpr const char* kHwndProperty = "tallimo_hwnd";

struct Registry {
    std::vector<std::unique_ptr<WindowClass>> classes;
    std::unordered_map<ULONG_PTR, std::unique_ptr<Window>> windows;
    std::vector<HWND> top_levels;  // in creation order
    ULONG_PTR next_id = 1;
};

Registry& registry() {
    static Registry r;
    return r;
}

ULONG_PTR key_of(HWND hwnd) { return reinterpret_cast<ULONG_PTR>(hwnd) & ~ULONG_PTR{1}; }

bool same_name(const std::wstring& a, LPCWSTR b) {
    std::size_t n = std::wcslen(b);
    if (a.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::towlower(a[i]) != std::towlower(b[i])) return false;
    return true;
}

ATOM add_class(const WNDCLASSW& wc, WidgetFactory factory) {
    if (!wc.lpszClassName || IS_INTRESOURCE(wc.lpszClassName) || !*wc.lpszClassName || !wc.lpfnWndProc) return 0;
    if (find_class(wc.lpszClassName)) return 0;  // already registered
    auto& r = registry();
    auto cls = std::make_unique<WindowClass>();
    cls->name = wc.lpszClassName;
    cls->wc = wc;
    cls->wc.lpszClassName = cls->name.c_str();
    cls->factory = std::move(factory);
    r.classes.push_back(std::move(cls));
    return static_cast<ATOM>(0xC000 + r.classes.size() - 1);
}

std::vector<HWND>& siblings_of(Window* w) {
    if (w->parent)
        if (Window* p = find_window(w->parent)) return p->children;
    return registry().top_levels;
}

// A control takes the focus from a tap only in its own handling of the press (DefWindowProcW),
// so a subclass that keeps the press also keeps the focus where it was; Tab reaches the
// controls with WS_TABSTOP.
void apply_focus_policy(Window* w) {
    if (w->host || !w->widget) return;
    if (w->widget->focusPolicy() & Qt::ClickFocus) w->focus_on_tap = true;
    if (!w->focus_on_tap) return;
    w->widget->setFocusPolicy((w->style & WS_TABSTOP) ? Qt::TabFocus : Qt::NoFocus);
}

// The extra window bytes' value at a non-negative index, a multiple of 4; null beyond them.
LONG_PTR* extra_slot(Window* w, int index) {
    if (index < 0 || index % 4 != 0 || static_cast<std::size_t>(index / 4) >= w->extra.size()) return nullptr;
    return &w->extra[static_cast<std::size_t>(index / 4)];
}

void send_destroy(HWND hwnd) {
    Window* w = find_window(hwnd);
    if (!w) return;
    SendMessageW(hwnd, WM_DESTROY, 0, 0);
    w = find_window(hwnd);
    if (!w) return;
    const std::vector<HWND> children = w->children;
    for (HWND child : children) send_destroy(child);
}

void remove_record(HWND hwnd) {
    Window* w = find_window(hwnd);
    if (!w) return;
    const std::vector<HWND> children = w->children;
    for (HWND child : children) remove_record(child);
    SendMessageW(hwnd, WM_NCDESTROY, 0, 0);
    w = find_window(hwnd);
    if (!w) return;
    auto& list = siblings_of(w);
    list.erase(std::remove(list.begin(), list.end(), hwnd), list.end());
    if (w->widget) w->widget->setProperty(kHwndProperty, QVariant());
    registry().windows.erase(key_of(hwnd));
}

}  // namespace

Window* find_window(HWND hwnd) {
    if (!hwnd) return nullptr;
    auto& windows = registry().windows;
    auto it = windows.find(key_of(hwnd));
    return it == windows.end() ? nullptr : it->second.get();
}

const WindowClass* find_class(LPCWSTR name) {
    if (!name) return nullptr;
    auto& classes = registry().classes;
    if (IS_INTRESOURCE(name)) {
        const ULONG_PTR atom = reinterpret_cast<ULONG_PTR>(name);
        if (atom < 0xC000 || atom - 0xC000 >= classes.size()) return nullptr;
        return classes[atom - 0xC000].get();
    }
    for (auto& c : classes)
        if (same_name(c->name, name)) return c.get();
    return nullptr;
}

std::vector<HWND> top_level_windows() { return registry().top_levels; }

HWND top_level_of(HWND hwnd) {
    Window* w = find_window(hwnd);
    while (w && w->parent) {
        Window* p = find_window(w->parent);
        if (!p) break;
        w = p;
    }
    return w ? w->handle : nullptr;
}

ATOM register_control_class(const WNDCLASSW& wc, WidgetFactory make_widget) {
    return add_class(wc, std::move(make_widget));
}

QWidget* widget_of(HWND hwnd) {
    Window* w = find_window(hwnd);
    return w ? w->widget.data() : nullptr;
}

HWND window_of_own_widget(const QWidget* widget) {
    const QVariant v = widget ? widget->property(kHwndProperty) : QVariant();
    if (!v.isValid()) return nullptr;
    HWND h = reinterpret_cast<HWND>(v.value<quintptr>());
    return find_window(h) ? h : nullptr;
}

HWND window_of(const QWidget* widget) {
    for (const QWidget* q = widget; q; q = q->parentWidget())
        if (HWND h = window_of_own_widget(q)) return h;
    return nullptr;
}

LRESULT notify_parent_command(HWND control, WORD code) {
    Window* w = find_window(control);
    if (!w || !w->parent) return 0;
    return SendMessageW(w->parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(w->id), code),
                        reinterpret_cast<LPARAM>(w->handle));
}

LRESULT notify_parent(HWND control, UINT code, NMHDR* header) {
    Window* w = find_window(control);
    if (!w || !w->parent || !header) return 0;
    header->hwndFrom = w->handle;
    header->idFrom = w->id;
    header->code = code;
    return SendMessageW(w->parent, WM_NOTIFY, w->id, reinterpret_cast<LPARAM>(header));
}

}  // namespace platform::window

using namespace platform::window;

ATOM RegisterClassW(const WNDCLASSW* wc) { return wc ? add_class(*wc, {}) : 0; }

BOOL UnregisterClassW(LPCWSTR class_name, HINSTANCE) {
    auto& classes = registry().classes;
    const WindowClass* cls = find_class(class_name);
    if (!cls) return FALSE;
    for (auto& [key, w] : registry().windows)
        if (w->cls == cls) return FALSE;  // still in use
    // Atoms are indexes, so the slot stays; a renamed-away class can no longer be found by name.
    for (auto& c : classes)
        if (c.get() == cls) c->name.clear();
    return TRUE;
}

int GetClassNameW(HWND hwnd, LPWSTR buffer, int size) {
    Window* w = find_window(hwnd);
    if (!w || !buffer || size <= 0) return 0;
    const std::wstring& name = w->cls->name;
    const int n = std::min<int>(static_cast<int>(name.size()), size - 1);
    std::wmemcpy(buffer, name.data(), n);
    buffer[n] = L'\0';
    return n;
}

HWND CreateWindowExW(DWORD ex_style, LPCWSTR class_name, LPCWSTR title, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu_or_id, HINSTANCE instance, LPVOID param) {
    const WindowClass* cls = find_class(class_name);
    if (!cls) return nullptr;
    Window* parent_window = find_window(parent);
    const bool child = (style & WS_CHILD) != 0;
    if (child && !parent_window) return nullptr;

    auto& r = registry();
    auto record = std::make_unique<Window>();
    Window* w = record.get();
    w->handle = reinterpret_cast<HWND>((r.next_id++) << 4);
    w->cls = cls;
    w->proc = cls->wc.lpfnWndProc;
    w->style = style & ~WS_VISIBLE;
    w->ex_style = ex_style;
    w->instance = instance;
    if (child) {
        w->parent = parent_window->handle;
        w->id = reinterpret_cast<UINT_PTR>(menu_or_id);
    } else if (parent_window) {
        w->owner = top_level_of(parent_window->handle);
    }
    if (title && !IS_INTRESOURCE(title)) w->text = title;
    w->extra.assign((std::max(cls->wc.cbWndExtra, 0) + 3) / 4, 0);

    if (x == CW_USEDEFAULT || width == CW_USEDEFAULT) {
        const RECT area = child ? RECT{0, 0, 0, 0} : work_area();
        if (x == CW_USEDEFAULT) {
            x = area.left;
            y = area.top;
        }
        if (width == CW_USEDEFAULT) {
            width = area.right - area.left;
            height = area.bottom - area.top;
        }
    }
    CREATESTRUCTW cs{param, instance, menu_or_id, parent, height, width, y, x, static_cast<LONG>(style),
                     title, cls->name.c_str(), ex_style};

    HWND hwnd = w->handle;
    r.windows.emplace(key_of(hwnd), std::move(record));
    (child ? parent_window->children : r.top_levels).push_back(hwnd);

    QWidget* parent_widget = child ? parent_window->widget.data() : screen_desktop();
    QWidget* widget = nullptr;
    if (cls->factory) {
        widget = cls->factory(hwnd, cs, parent_widget);
    } else {
        widget = make_host_widget(parent_widget);
        w->host = true;
    }
    w = find_window(hwnd);
    if (!w || !widget) {
        if (w) remove_record(hwnd);
        return nullptr;
    }
    w->widget = widget;
    name_for_screen_readers(w);
    widget->setProperty(kHwndProperty, QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(hwnd)));
    widget->hide();
    widget->setGeometry(x, y, std::max(width, 0), std::max(height, 0));
    if (style & WS_DISABLED) widget->setEnabled(false);
    apply_focus_policy(w);
    watch_widget_input(widget);

    if (!SendMessageW(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) ||
        SendMessageW(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (!IsWindow(hwnd)) return nullptr;
    if (style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOW);
    return hwnd;
}

BOOL DestroyWindow(HWND hwnd) {
    Window* w = find_window(hwnd);
    if (!w || w->destroying) return FALSE;
    hwnd = w->handle;
    w->destroying = true;

    // Owned windows go first, then the window's own WM_DESTROY, then its children's.
    std::vector<HWND> owned;
    for (HWND top : registry().top_levels)
        if (Window* o = find_window(top); o && o->owner == hwnd) owned.push_back(top);
    for (HWND o : owned) DestroyWindow(o);

    const bool was_active = active_window() == hwnd;
    if (GetCapture() && (GetCapture() == hwnd || IsChild(hwnd, GetCapture()))) ReleaseCapture();
    move_focus_out_of(hwnd);
    if (!(w = find_window(hwnd))) return TRUE;
    QPointer<QWidget> widget = w->widget;
    if (widget) widget->hide();

    send_destroy(hwnd);
    w = find_window(hwnd);
    const HWND owner = w ? w->owner : nullptr;
    const bool top_level = w && !w->parent;
    remove_record(hwnd);
    // The widget may be in the middle of delivering the event that led here.
    if (widget) widget->deleteLater();

    if (top_level) {
        if (was_active) activate_window(IsWindow(owner) ? owner : nullptr);
        screen_window_changed();
    }
    return TRUE;
}

BOOL IsWindow(HWND hwnd) { return find_window(hwnd) ? TRUE : FALSE; }

HWND GetParent(HWND hwnd) {
    Window* w = find_window(hwnd);
    if (!w) return nullptr;
    return w->parent ? w->parent : w->owner;
}

HWND GetWindow(HWND hwnd, UINT relation) {
    Window* w = find_window(hwnd);
    if (!w) return nullptr;
    if (relation == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
    if (relation == GW_OWNER) return w->owner;
    const std::vector<HWND>& list = siblings_of(w);
    auto it = std::find(list.begin(), list.end(), w->handle);
    if (it == list.end()) return nullptr;
    switch (relation) {
        case GW_HWNDFIRST:
            return list.front();
        case GW_HWNDLAST:
            return list.back();
        case GW_HWNDNEXT:
            return it + 1 == list.end() ? nullptr : *(it + 1);
        case GW_HWNDPREV:
            return it == list.begin() ? nullptr : *(it - 1);
        default:
            return nullptr;
    }
}

HWND GetDlgItem(HWND dialog, int id) {
    Window* w = find_window(dialog);
    if (!w) return nullptr;
    for (HWND child : w->children)
        if (Window* c = find_window(child); c && static_cast<int>(c->id) == id) return child;
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
    Window* w = find_window(hwnd);
    return w && w->parent ? static_cast<int>(w->id) : 0;
}

BOOL IsChild(HWND parent, HWND hwnd) {
    Window* p = find_window(parent);
    Window* w = find_window(hwnd);
    if (!p || !w) return FALSE;
    for (Window* up = find_window(w->parent); up; up = find_window(up->parent))
        if (up == p) return TRUE;
    return FALSE;
}

HWND FindWindowW(LPCWSTR class_name, LPCWSTR title) {
    const WindowClass* cls = class_name ? find_class(class_name) : nullptr;
    // A class this copy never registered may still be another copy's.
    if (class_name && !cls) return platform::input::find_other_instance_window(class_name, title);
    for (HWND top : registry().top_levels) {
        Window* w = find_window(top);
        if (!w || w->destroying) continue;
        if (cls && w->cls != cls) continue;
        if (title && w->text != title) continue;
        return top;
    }
    return platform::input::find_other_instance_window(class_name, title);
}

LONG_PTR GetWindowLongW(HWND hwnd, int index) {
    Window* w = find_window(hwnd);
    if (!w) return 0;
    switch (index) {
        case GWL_WNDPROC:
            return reinterpret_cast<LONG_PTR>(w->proc);
        case GWL_HINSTANCE:
            return reinterpret_cast<LONG_PTR>(w->instance);
        case GWL_HWNDPARENT:
            return reinterpret_cast<LONG_PTR>(w->parent ? w->parent : w->owner);
        case GWL_ID:
            return static_cast<LONG_PTR>(w->id);
        case GWL_STYLE:
            return static_cast<LONG_PTR>(w->style);
        case GWL_EXSTYLE:
            return static_cast<LONG_PTR>(w->ex_style);
        case GWL_USERDATA:
            return w->user_data;
        default:
            break;
    }
    if (w->dialog) return dialog_long(w, index, nullptr);
    const LONG_PTR* slot = extra_slot(w, index);
    return slot ? *slot : 0;
}

LONG_PTR SetWindowLongW(HWND hwnd, int index, LONG_PTR value) {
    Window* w = find_window(hwnd);
    if (!w) return 0;
    LONG_PTR previous = GetWindowLongW(hwnd, index);
    switch (index) {
        case GWL_WNDPROC:
            if (value) w->proc = reinterpret_cast<WNDPROC>(value);
            return previous;
        case GWL_ID:
            w->id = static_cast<UINT_PTR>(value);
            return previous;
        case GWL_USERDATA:
            w->user_data = value;
            return previous;
        case GWL_STYLE:
        case GWL_EXSTYLE: {
            STYLESTRUCT change{static_cast<DWORD>(previous), static_cast<DWORD>(value)};
            SendMessageW(hwnd, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
            if (!(w = find_window(hwnd))) return previous;
            if (index == GWL_STYLE) {
                // Visibility and enabling keep following ShowWindow and EnableWindow.
                const DWORD kept = WS_VISIBLE | WS_DISABLED;
                w->style = (change.styleNew & ~kept) | (w->style & kept);
                apply_focus_policy(w);
            } else {
                w->ex_style = change.styleNew;
            }
            SendMessageW(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
            return previous;
        }
        default:
            break;
    }
    if (w->dialog) {
        dialog_long(w, index, &value);
        return previous;
    }
    LONG_PTR* slot = extra_slot(w, index);
    if (!slot) return 0;
    *slot = value;
    return previous;
}

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text) {
    // A drop-down list answers CB_ERR (-1) for a text it does not hold.
    return SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : L"")) > 0 ? TRUE : FALSE;
}

BOOL SetAccessibleNameW(HWND hwnd, LPCWSTR name) {
    QWidget* widget = widget_of(hwnd);
    if (!widget || !name) return FALSE;
    widget->setAccessibleName(QString::fromWCharArray(name));
    return TRUE;
}

int GetWindowTextW(HWND hwnd, LPWSTR buffer, int size) {
    if (!buffer || size <= 0) return 0;
    buffer[0] = L'\0';
    return static_cast<int>(SendMessageW(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthW(HWND hwnd) { return static_cast<int>(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0)); }

BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text) {
    HWND item = GetDlgItem(dialog, id);
    return item ? SetWindowTextW(item, text) : FALSE;
}

UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int size) {
    HWND item = GetDlgItem(dialog, id);
    if (!item) {
        if (buffer && size > 0) buffer[0] = L'\0';
        return 0;
    }
    return static_cast<UINT>(GetWindowTextW(item, buffer, size));
}

LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT msg, WPARAM wp, LPARAM lp) {
    HWND item = GetDlgItem(dialog, id);
    return item ? SendMessageW(item, msg, wp, lp) : 0;
}
