// Dialogs made from templates: the dialog window with its controls placed in dialog units of the
// dialog font, WM_INITDIALOG and its focus rule, the default dialog handling, Enter and Escape,
// and modal dialogs that disable their owner while the queue keeps flowing.
#include "platform/controls/control_messages.h"
#include "platform/window/dialog_api.h"
#include "platform/window/dialog_labels.h"
#include "platform/window/dialog_template.h"
#include "platform/window/window_internal.h"

#include <cmath>
#include <cstring>

namespace platform::window {

struct DialogState {
    DLGPROC proc = nullptr;
    LONG_PTR msg_result = 0;
    LONG_PTR user = 0;
    INT_PTR result = 0;
    bool ended = false;
    bool modal = false;
    HFONT font = nullptr;
    bool owns_font = false;
    int base_x = 6;
    int base_y = 13;
    WORD default_id = IDOK;
    ~DialogState() {
        if (owns_font && font) DeleteObject(font);
    }
};

// Defined here, where the dialog state it may hold is complete.
Window::Window() = default;
Window::~Window() = default;

namespace {

const wchar_t kDialogClass[] = L"#32770";

void register_dialog_class() {
    static bool done = false;
    if (done) return;
    done = true;
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefDlgProcW;
    wc.lpszClassName = kDialogClass;
    RegisterClassW(&wc);
}

DialogState* state_of(HWND hwnd) {
    Window* w = find_window(hwnd);
    return w ? w->dialog.get() : nullptr;
}

// Push buttons say so when asked what keys they want.
bool is_push_button(HWND hwnd) {
    return SendMessageW(hwnd, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON);
}
bool is_default_button(HWND hwnd) { return SendMessageW(hwnd, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON; }

// What a click on the dialog's button `id` tells the dialog; the button itself may be missing.
void send_click(HWND dialog, WORD id, HWND button) {
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

bool can_take_focus(HWND hwnd) { return IsWindowVisible(hwnd) && IsWindowEnabled(hwnd); }

HWND first_tab_stop(HWND dialog) {
    // The window's own style: the dialog itself may not be shown yet.
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        const auto style = static_cast<DWORD>(GetWindowLongW(c, GWL_STYLE));
        if ((style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED)) return c;
    }
    return nullptr;
}

// The dialog's font: the template's face and size, or the system font. The face is kept as the
// template names it; the layer maps the handheld's faces to a desktop font with Cyrillic.
HFONT make_font(const DialogTemplate& t, bool* owned) {
    *owned = false;
    if (!t.has_font) return static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    LOGFONTW lf{};
    lf.lfHeight = -static_cast<LONG>(std::lround(t.point_size * 96.0 / 72.0));
    lf.lfWeight = t.weight ? t.weight : FW_NORMAL;
    lf.lfItalic = t.italic ? 1 : 0;
    lf.lfCharSet = t.charset;
    const std::size_t n = std::min<std::size_t>(t.face.size(), LF_FACESIZE - 1);
    std::wmemcpy(lf.lfFaceName, t.face.data(), n);
    lf.lfFaceName[n] = L'\0';
    HFONT font = CreateFontIndirectW(&lf);
    *owned = font != nullptr;
    return font ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

// Dialog units follow the handheld's dialog font (Tahoma: 6 x 13 pixels at 8 points) rather
// than the desktop font drawn in its place, so every template keeps the layout it was made for
// on the 240-pixel screen.
void set_base_units(DialogState* s, const DialogTemplate& t) {
    const double points = t.has_font && t.point_size ? t.point_size : 8.0;
    s->base_y = std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0 * 1.207)));
    s->base_x = std::max(1, static_cast<int>(std::lround(s->base_y * 6.0 / 13.0)));
}

int to_pixels(int units, int base, int per) { return static_cast<int>(std::lround(units * static_cast<double>(base) / per)); }

std::wstring item_class(const DialogItemTemplate& item) {
    return item.window_class.ordinal ? predefined_class_name(item.window_class.ordinal) : item.window_class.name;
}

HWND create_dialog(HINSTANCE instance, LPCDLGTEMPLATEW tmpl, HWND parent, DLGPROC proc, LPARAM param, bool modal) {
    // The template's real length is unknown here, as with the original call; the reader still
    // refuses any field that would run past what a template can hold.
    auto parsed = parse_dialog_template(reinterpret_cast<const BYTE*>(tmpl), 0x10000);
    if (!parsed) return nullptr;
    const DialogTemplate& t = *parsed;
    register_dialog_class();

    auto state = std::make_unique<DialogState>();
    state->proc = proc;
    state->modal = modal;
    state->font = make_font(t, &state->owns_font);
    set_base_units(state.get(), t);

    const bool child = (t.style & WS_CHILD) != 0;
    int x = to_pixels(t.x, state->base_x, 4), y = to_pixels(t.y, state->base_y, 8);
    const int w = to_pixels(t.cx, state->base_x, 4), h = to_pixels(t.cy, state->base_y, 8);
    if (!child) {
        const RECT area = work_area();
        if (t.style & (DS_CENTER | DS_CENTERMOUSE)) {
            x = area.left + (area.right - area.left - w) / 2;
            y = area.top + (area.bottom - area.top - h) / 2;
        } else if (!(t.style & DS_ABSALIGN) && parent) {
            POINT origin{0, 0};
            ClientToScreen(top_level_of(parent), &origin);
            x += origin.x;
            y += origin.y;
        }
    }
    HWND dialog = CreateWindowExW(t.ex_style, kDialogClass, t.title.c_str(), t.style & ~WS_VISIBLE, x, y, w, h,
                                  parent, nullptr, instance, nullptr);
    Window* record = find_window(dialog);
    if (!record) return nullptr;
    DialogState* s = state.get();
    record->dialog = std::move(state);

    HWND first_default = nullptr;
    for (const DialogItemTemplate& item : t.items) {
        const std::wstring cls = item_class(item);
        LPCWSTR title = item.title.ordinal ? MAKEINTRESOURCEW(item.title.ordinal) : item.title.name.c_str();
        HWND control = CreateWindowExW(item.ex_style, cls.c_str(), title, item.style | WS_CHILD,
                                       to_pixels(item.x, s->base_x, 4), to_pixels(item.y, s->base_y, 8),
                                       to_pixels(item.cx, s->base_x, 4), to_pixels(item.cy, s->base_y, 8), dialog,
                                       reinterpret_cast<HMENU>(static_cast<UINT_PTR>(static_cast<WORD>(item.id))),
                                       instance,
                                       item.creation_data.empty() ? nullptr : const_cast<BYTE*>(item.creation_data.data()));
        if (!IsWindow(dialog)) return nullptr;
        // A control of a class nobody registered is left out; the rest of the dialog still works.
        if (!control) continue;
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(s->font), FALSE);
        if (!first_default && is_default_button(control)) first_default = control;
    }
    if (first_default) s->default_id = static_cast<WORD>(GetDlgCtrlID(first_default));
    name_fields_after_labels(dialog);

    HWND focus = first_tab_stop(dialog);
    const LRESULT init = SendMessageW(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(focus), param);
    if (!IsWindow(dialog)) return nullptr;
    // A modal dialog ended from WM_INITDIALOG never shows.
    if (((t.style & WS_VISIBLE) || modal) && !(modal && s->ended)) ShowWindow(dialog, SW_SHOW);
    if (init && IsWindow(dialog)) {
        if (HWND now = first_tab_stop(dialog)) SetFocus(now);
    }
    return IsWindow(dialog) ? dialog : nullptr;
}

// A child dialog made with DS_CONTROL (a property page) is part of the dialog around it, so the
// search goes on through it to the modal dialog above.
bool is_part_of_parent_dialog(HWND dialog) {
    const DWORD style = static_cast<DWORD>(GetWindowLongW(dialog, GWL_STYLE));
    return (style & WS_CHILD) && (style & DS_CONTROL);
}

HWND modal_dialog_of(HWND hwnd) {
    for (HWND h = hwnd; h; h = GetParent(h)) {
        DialogState* s = state_of(h);
        if (s && s->modal) return h;
        if (s && is_part_of_parent_dialog(h)) continue;
        if (s || !find_window(h)->parent) return nullptr;
    }
    return nullptr;
}

}  // namespace

LONG_PTR dialog_long(Window* dialog, int index, const LONG_PTR* new_value) {
    DialogState* s = dialog->dialog.get();
    LONG_PTR* slot = nullptr;
    LONG_PTR proc_value = reinterpret_cast<LONG_PTR>(s->proc);
    switch (index) {
        case DWL_MSGRESULT: slot = &s->msg_result; break;
        case DWL_USER: slot = &s->user; break;
        case DWL_DLGPROC:
            if (new_value) s->proc = reinterpret_cast<DLGPROC>(*new_value);
            return proc_value;
        default:
            return 0;
    }
    const LONG_PTR previous = *slot;
    if (new_value) *slot = *new_value;
    return previous;
}

namespace {

// Enter in a dialog: a focused push button is pressed for its own dialog (which may be a page
// inside `dialog`), else the dialog's default button.
void press_for_enter(HWND dialog, HWND focus) {
    if (focus != dialog && state_of(GetParent(focus)) && is_push_button(focus)) {
        if (IsWindowEnabled(focus)) send_click(GetParent(focus), static_cast<WORD>(GetDlgCtrlID(focus)), focus);
        return;
    }
    WORD id = IDOK;
    const LRESULT def = SendMessageW(dialog, DM_GETDEFID, 0, 0);
    if (HIWORD(def) == DC_HASDEFID) id = LOWORD(def);
    HWND button = GetDlgItem(dialog, id);
    if (button && !IsWindowEnabled(button)) return;
    send_click(dialog, id, button);
}

// The modeless dialog around a window (a pane of the program), through the property pages in it;
// null inside a modal dialog or outside any dialog.
HWND modeless_dialog_of(HWND hwnd) {
    for (HWND h = hwnd; h; h = GetParent(h)) {
        DialogState* s = state_of(h);
        if (s && is_part_of_parent_dialog(h)) continue;
        if (s) return s->modal ? nullptr : h;
        if (!find_window(h)->parent) return nullptr;
    }
    return nullptr;
}

}  // namespace

bool handle_dialog_key(HWND focus, int qt_key) {
    HWND dialog = modal_dialog_of(focus);
    if (!dialog) return false;
    if (focus != dialog && (SendMessageW(focus, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS)) return false;
    if (qt_key == Qt::Key_Escape) {
        send_click(dialog, IDCANCEL, GetDlgItem(dialog, IDCANCEL));
        return true;
    }
    press_for_enter(dialog, focus);
    return true;
}

bool handle_pane_enter(HWND focus) {
    HWND dialog = modeless_dialog_of(focus);
    if (!dialog || focus == dialog) return false;
    // A control that takes Enter for itself keeps it: a dropped list or calendar, and a list view,
    // whose Enter opens its row.
    MSG enter{focus, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    if (SendMessageW(focus, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(&enter)) & DLGC_WANTALLKEYS) return false;
    press_for_enter(dialog, focus);
    return true;
}

}  // namespace platform::window

using namespace platform::window;

LRESULT DefDlgProcW(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
    DialogState* s = state_of(dialog);
    if (!s) return DefWindowProcW(dialog, msg, wp, lp);
    INT_PTR handled = 0;
    LONG_PTR result = 0;
    if (s->proc) {
        // Each message starts with an empty result; a message the procedure handles on the way
        // (a box it shows, a notification it sends) leaves the outer message's result alone.
        const LONG_PTR outer = s->msg_result;
        s->msg_result = 0;
        {
            ProcedureScope scope;
            handled = s->proc(dialog, msg, wp, lp);
        }
        if (!(s = state_of(dialog))) return handled;
        result = s->msg_result;
        s->msg_result = outer;
    }
    if (handled) {
        switch (msg) {
            case WM_INITDIALOG:
            case WM_CTLCOLOREDIT:
            case WM_CTLCOLORBTN:
            case WM_CTLCOLORDLG:
            case WM_CTLCOLORSTATIC:
                return handled;
            default:
                return result;
        }
    }
    switch (msg) {
        case WM_INITDIALOG:
            return 0;
        case WM_ERASEBKGND: {
            RECT rc;
            GetClientRect(dialog, &rc);
            FillRect(reinterpret_cast<HDC>(wp), &rc, GetSysColorBrush(COLOR_STATIC));
            return 1;
        }
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(s->font);
        case WM_SETFONT:
            if (s->owns_font && s->font && s->font != reinterpret_cast<HFONT>(wp)) DeleteObject(s->font);
            s->font = reinterpret_cast<HFONT>(wp);
            s->owns_font = false;
            return 0;
        case DM_GETDEFID:
            return MAKELONG(s->default_id, DC_HASDEFID);
        case DM_SETDEFID:
            s->default_id = static_cast<WORD>(wp);
            return TRUE;
        case WM_CLOSE:
            send_click(dialog, IDCANCEL, GetDlgItem(dialog, IDCANCEL));
            return 0;
        case WM_SETFOCUS:
            if (HWND first = first_tab_stop(dialog)) SetFocus(first);
            return 0;
        default:
            return DefWindowProcW(dialog, msg, wp, lp);
    }
}

HWND CreateDialogIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW tmpl, HWND parent, DLGPROC proc, LPARAM param) {
    return create_dialog(instance, tmpl, parent, proc, param, false);
}

INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW tmpl, HWND owner, DLGPROC proc, LPARAM param) {
    HWND owner_top = nullptr;
    HWND dialog = nullptr;
    INT_PTR result = -1;
    {
        // The owner comes back before the dialog goes, so that it is the one that becomes active.
        const OwnerDisabled disabled(owner);
        owner_top = disabled.top();
        dialog = create_dialog(instance, tmpl, owner_top, proc, param, true);
        if (dialog) {
            run_modal_loop([dialog] {
                DialogState* s = state_of(dialog);
                return !s || s->ended;
            });
            if (DialogState* s = state_of(dialog)) result = s->result;
        }
    }
    if (IsWindow(dialog)) DestroyWindow(dialog);
    if (IsWindow(owner_top)) activate_window(owner_top);
    return result;
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
    DialogState* s = state_of(dialog);
    if (!s) return FALSE;
    s->result = result;
    s->ended = true;
    if (!s->modal) ShowWindow(dialog, SW_HIDE);
    return TRUE;
}

BOOL IsDialogMessageW(HWND dialog, MSG* msg) {
    if (!msg || !state_of(dialog) || msg->message != WM_KEYDOWN) return FALSE;
    if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
    if (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE) {
        DialogState* s = state_of(dialog);
        const bool was_modal = s->modal;
        s->modal = true;  // the caller runs this dialog's keys itself
        const bool handled = handle_dialog_key(msg->hwnd, msg->wParam == VK_RETURN ? Qt::Key_Return : Qt::Key_Escape);
        if ((s = state_of(dialog))) s->modal = was_modal;
        return handled ? TRUE : FALSE;
    }
    return FALSE;
}

BOOL MapDialogRect(HWND dialog, RECT* rect) {
    DialogState* s = state_of(dialog);
    if (!s || !rect) return FALSE;
    rect->left = to_pixels(rect->left, s->base_x, 4);
    rect->right = to_pixels(rect->right, s->base_x, 4);
    rect->top = to_pixels(rect->top, s->base_y, 8);
    rect->bottom = to_pixels(rect->bottom, s->base_y, 8);
    return TRUE;
}

LONG GetDialogBaseUnits() { return MAKELONG(6, 13); }

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    std::vector<HWND> stops;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if ((GetWindowLongW(c, GWL_STYLE) & WS_TABSTOP) && can_take_focus(c)) stops.push_back(c);
    if (stops.empty()) return nullptr;
    auto it = std::find(stops.begin(), stops.end(), control);
    if (it == stops.end()) return previous ? stops.back() : stops.front();
    const std::size_t i = static_cast<std::size_t>(it - stops.begin());
    return previous ? stops[(i + stops.size() - 1) % stops.size()] : stops[(i + 1) % stops.size()];
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    if (GetParent(control) != dialog) return nullptr;
    // The group runs from a control with WS_GROUP up to the next control with WS_GROUP.
    std::vector<HWND> children;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) children.push_back(c);
    auto at = std::find(children.begin(), children.end(), control);
    std::size_t start = static_cast<std::size_t>(at - children.begin());
    while (start > 0 && !(GetWindowLongW(children[start], GWL_STYLE) & WS_GROUP)) --start;
    std::size_t end = start + 1;
    while (end < children.size() && !(GetWindowLongW(children[end], GWL_STYLE) & WS_GROUP)) ++end;
    std::vector<HWND> group(children.begin() + static_cast<std::ptrdiff_t>(start),
                            children.begin() + static_cast<std::ptrdiff_t>(end));
    auto it = std::find(group.begin(), group.end(), control);
    const std::size_t i = static_cast<std::size_t>(it - group.begin());
    for (std::size_t step = 1; step <= group.size(); ++step) {
        HWND candidate = previous ? group[(i + group.size() - step) % group.size()] : group[(i + step) % group.size()];
        if (can_take_focus(candidate)) return candidate;
    }
    return control;
}

BOOL CheckRadioButton(HWND dialog, int first_id, int last_id, int check_id) {
    for (int id = first_id; id <= last_id; ++id)
        if (HWND c = GetDlgItem(dialog, id)) SendMessageW(c, BM_SETCHECK, id == check_id ? BST_CHECKED : BST_UNCHECKED, 0);
    return TRUE;
}
