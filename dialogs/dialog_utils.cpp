#include "dialogs/dialog_utils.h"

#include "resources/resource.h"
#include "panes/number_reader.h"
#include "texts/localization.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cwchar>
#include <optional>
#include <vector>

namespace {

// The title line: drawn at (10, 5), the rule below it at y = 25.
constexpr int kTitleX = 10;
constexpr int kTitleY = 5;
constexpr int kTitleRuleY = 25;
constexpr DWORD kFullScreenDialogFlags = SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN;
// The record sizes the handheld's own calls expect.
constexpr DWORD kMenuBarInfoSize = 36;
constexpr DWORD kGestureInfoSize = 20;
constexpr DWORD kShellExecuteInfoSize = 60;
constexpr DWORD kPropertyPageSize = 40;
constexpr wchar_t kMailtoPrefix[] = L"mailto:";
constexpr std::size_t kMailtoPrefixLength = 7;

WNDPROC previous_edit_proc = nullptr;
WNDPROC previous_static_proc = nullptr;
std::wstring sheet_title;

std::wstring window_text(HWND wnd) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(wnd)) + 1, L'\0');
    const int copied = GetWindowTextW(wnd, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(std::max(copied, 0)));
    return text;
}

void selection_of(HWND field, DWORD& start, DWORD& end) {
    start = end = 0;
    SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
}

void copy_selection(HWND field) {
    const std::wstring text = window_text(field);
    if (text.empty()) return;
    DWORD start = 0, end = 0;
    selection_of(field, start, end);
    end = std::min<DWORD>(end, static_cast<DWORD>(text.size()));
    if (end <= start || !OpenClipboard(field)) return;
    EmptyClipboard();
    const std::size_t count = end - start;
    auto* block = static_cast<wchar_t*>(LocalAlloc(LMEM_FIXED, (count + 1) * sizeof(wchar_t)));
    if (block != nullptr) {
        std::copy_n(text.data() + start, count, block);
        block[count] = L'\0';
        if (SetClipboardData(CF_UNICODETEXT, block) == nullptr) LocalFree(block);
    }
    CloseClipboard();
}

// The clipboard's text up to its first line end, never reading past the block.
std::wstring clipboard_first_line(HANDLE block) {
    const auto* text = static_cast<const wchar_t*>(block);
    const std::size_t capacity = LocalSize(block) / sizeof(wchar_t);
    const wchar_t* end = std::find_if(text, text + capacity, [](wchar_t c) { return c == L'\0' || c == L'\r' || c == L'\n'; });
    return std::wstring(text, end);
}

void paste_first_line(HWND field) {
    if (!OpenClipboard(field)) return;
    if (HANDLE block = GetClipboardData(CF_UNICODETEXT); block != nullptr) {
        const std::wstring line = clipboard_first_line(block);
        if (!line.empty()) SendMessageW(field, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(line.c_str()));
    }
    CloseClipboard();
}

void gray_unavailable_items(HWND field, HMENU popup) {
    const bool read_only = (GetWindowLongW(field, GWL_STYLE) & ES_READONLY) != 0;
    if (!OpenClipboard(field)) return;
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || read_only) EnableMenuItem(popup, IDM_PASTE, MF_BYCOMMAND | MF_GRAYED);
    DWORD start = 0, end = 0;
    selection_of(field, start, end);
    if (start == end) EnableMenuItem(popup, IDM_COPY, MF_BYCOMMAND | MF_GRAYED);
    CloseClipboard();
}

void show_edit_menu(HWND field, LPARAM tap) {
    HMENU menu = LoadMenuW(platform_instance(), MAKEINTRESOURCEW(localized_id(IDR_EDIT_MENU)));
    if (menu == nullptr) return;
    HMENU popup = GetSubMenu(menu, 0);
    POINT at{GET_X_LPARAM(tap), GET_Y_LPARAM(tap)};
    ClientToScreen(field, &at);
    gray_unavailable_items(field, popup);
    TrackPopupMenuEx(popup, 0, at.x, at.y, field, nullptr);
    DestroyMenu(menu);
}

bool is_context_gesture(HWND field, LPARAM tap) {
    SHRGINFO gesture{};
    gesture.cbSize = kGestureInfoSize;
    gesture.hwndClient = field;
    gesture.ptDown = POINT{GET_X_LPARAM(tap), GET_Y_LPARAM(tap)};
    gesture.dwFlags = SHRG_RETURNCMD;
    return SHRecognizeGesture(&gesture) == GN_CONTEXTMENU;
}

LRESULT edit_menu_proc(HWND field, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_COMMAND:
            if (LOWORD(wp) == IDM_COPY) copy_selection(field);
            else if (LOWORD(wp) == IDM_PASTE) paste_first_line(field);
            break;
        case WM_LBUTTONDOWN: {
            if (is_context_gesture(field, lp)) {
                show_edit_menu(field, lp);
                return 0;
            }
            // A tap on the field that has the focus already tells its dialog as a tap that
            // brings the focus does, so the keypad comes up for a field reached by the keyboard.
            const bool had_focus = GetFocus() == field;
            const LRESULT result = CallWindowProcW(previous_edit_proc, field, msg, wp, lp);
            if (had_focus && IsWindow(field) && GetFocus() == field)
                SendMessageW(GetParent(field), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(field), EN_SETFOCUS),
                             reinterpret_cast<LPARAM>(field));
            return result;
        }
    }
    return CallWindowProcW(previous_edit_proc, field, msg, wp, lp);
}

// A "mailto:" link shows the address alone.
const wchar_t* shown_link_text(const std::wstring& text) {
    const bool mail = text.compare(0, kMailtoPrefixLength, kMailtoPrefix) == 0;
    return text.c_str() + (mail ? kMailtoPrefixLength : 0);
}

void paint_link(HWND label) {
    const std::wstring text = window_text(label);
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(label, &ps);
    RECT area{};
    GetClientRect(label, &area);
    FillRect(dc, &area, GetSysColorBrush(COLOR_STATIC | SYS_COLOR_INDEX_FLAG));
    HGDIOBJ previous_font = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(label, WM_GETFONT, 0, 0)));
    SetTextColor(dc, RGB(0, 0, 255));
    DrawTextW(dc, shown_link_text(text), -1, &area, DT_CENTER | DT_VCENTER);
    if (previous_font != nullptr) SelectObject(dc, previous_font);
    EndPaint(label, &ps);
}

void open_link(HWND label) { shell_open(label, window_text(label), SW_SHOW); }

LRESULT link_proc(HWND label, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_PAINT:
            paint_link(label);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            open_link(label);
            return 0;
    }
    return CallWindowProcW(previous_static_proc, label, msg, wp, lp);
}

// Saves the class's own procedure the first time, then puts `proc` in its place.
void subclass(HWND control, WNDPROC& previous, WNDPROC proc) {
    if (previous == nullptr) previous = reinterpret_cast<WNDPROC>(GetWindowLongW(control, GWL_WNDPROC));
    SetWindowLongW(control, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(proc));
}

HFONT bold_copy_of(HGDIOBJ font) {
    LOGFONTW description{};
    GetObjectW(font, sizeof(description), &description);
    description.lfWeight = FW_BOLD;
    return CreateFontIndirectW(&description);
}

void init_sheet(HWND sheet, LPARAM header) {
    init_fullscreen_dialog(sheet, IDR_MENUBAR_OK_CANCEL);
    const auto* caller_header = reinterpret_cast<const PROPSHEETHEADERW*>(header);
    sheet_title = caller_header != nullptr && caller_header->pszCaption != nullptr ? caller_header->pszCaption : L"";
}

// The sheet's title request brings a buffer of kSheetTitleLength characters.
void give_sheet_title(LPARAM buffer) {
    auto* out = reinterpret_cast<wchar_t*>(buffer);
    if (out == nullptr) return;
    const std::size_t count = std::min<std::size_t>(sheet_title.size(), kSheetTitleLength - 1);
    std::copy_n(sheet_title.data(), count, out);
    out[count] = L'\0';
}

}  // namespace

void set_item_int(HWND dlg, int id, int value, const wchar_t* format) {
    SetDlgItemTextW(dlg, id, format_figure(format, value).c_str());
}

void set_item_real(HWND dlg, int id, double value, const wchar_t* format) {
    SetDlgItemTextW(dlg, id, format_figure(format, value).c_str());
}

void set_item_text(HWND dlg, int id, const wchar_t* text, int limit) {
    SetDlgItemTextW(dlg, id, text);
    if (limit != 0) SendDlgItemMessageW(dlg, id, EM_LIMITTEXT, static_cast<WPARAM>(limit - 1), 0);
}

wchar_t* get_item_text(HWND dlg, int id, wchar_t* buffer, int size) {
    SendDlgItemMessageW(dlg, id, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer));
    return buffer;
}

std::wstring& read_item_string(HWND dlg, int id, std::wstring& out) {
    out = window_text(GetDlgItem(dlg, id));
    return out;
}

void refuse_number(HWND dlg, int id) {
    HWND field = GetDlgItem(dlg, id);
    SetFocus(field);
    MessageBoxW(dlg, message_text(Message::WaitingReal), message_text(Message::Error), MB_ICONERROR);
    // The message box took the focus; the field gets it back for the correction.
    SetFocus(field);
}

bool read_number(HWND dlg, int id, double& out, bool show_message) {
    std::wstring text;
    if (const std::optional<double> value = read_number_text(read_item_string(dlg, id, text))) {
        out = *value;
        return true;
    }
    if (show_message)
        refuse_number(dlg, id);
    else
        SetFocus(GetDlgItem(dlg, id));
    return false;
}

bool read_number_quietly(HWND dlg, int id, double& out) {
    HWND focused = GetFocus();
    if (read_number(dlg, id, out, false)) return true;
    if (GetFocus() != focused) SetFocus(focused);
    return false;
}

void set_check(HWND dlg, int id, bool flag) {
    SendDlgItemMessageW(dlg, id, BM_SETCHECK, flag ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool is_checked(HWND dlg, int id) { return SendDlgItemMessageW(dlg, id, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void enable_item(HWND dlg, int id, bool flag) { EnableWindow(GetDlgItem(dlg, id), flag ? TRUE : FALSE); }

int get_combo_selection(HWND dlg, int id) { return static_cast<int>(SendDlgItemMessageW(dlg, id, CB_GETCURSEL, 0, 0)); }

void get_date(HWND dlg, int id, SYSTEMTIME& out, bool* valid) {
    const LRESULT kind = SendDlgItemMessageW(dlg, id, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&out));
    if (valid != nullptr) *valid = kind == GDT_VALID;
}

std::optional<CalcDate> notified_date(const NMHDR& note) {
    const auto& change = reinterpret_cast<const NMDATETIMECHANGE&>(note);
    if (change.dwFlags != GDT_VALID) return std::nullopt;
    return from_system_time(change.st);
}

void set_date(HWND dlg, int id, const SYSTEMTIME& date, bool has_date) {
    SYSTEMTIME copy = date;
    SendDlgItemMessageW(dlg, id, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&copy));
    if (!has_date) SendDlgItemMessageW(dlg, id, DTM_SETSYSTEMTIME, GDT_NONE, reinterpret_cast<LPARAM>(&copy));
}

const wchar_t* format_short_date(const SYSTEMTIME& date, std::wstring& out) {
    // Nearly every short date fits this room, and is then formatted once, not measured first:
    // lists of thousands of dates are filled through here.
    out.assign(32, L'\0');
    int written = GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &date, nullptr, out.data(), static_cast<int>(out.size()));
    if (written == 0) {
        const int needed = GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &date, nullptr, nullptr, 0);
        out.assign(static_cast<std::size_t>(std::max(needed, 1)), L'\0');
        written = needed > 0 ? GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &date, nullptr, out.data(), needed) : 0;
    }
    out.resize(static_cast<std::size_t>(std::max(written - 1, 0)));
    return out.c_str();
}

void paint_pane_title(HWND wnd, HDC dc, const wchar_t* text, bool with_line) {
    // A screen reader calls a pane by the title drawn on it: its window text, which a child
    // window shows nowhere else.
    wchar_t current[128] = {};
    GetWindowTextW(wnd, current, 128);
    if ((GetWindowLongW(wnd, GWL_STYLE) & WS_CHILD) && std::wcscmp(current, text) != 0) SetWindowTextW(wnd, text);
    HGDIOBJ own_font = reinterpret_cast<HGDIOBJ>(SendMessageW(wnd, WM_GETFONT, 0, 0));
    HFONT bold = bold_copy_of(own_font != nullptr ? own_font : GetStockObject(SYSTEM_FONT));
    HGDIOBJ previous_font = SelectObject(dc, bold);
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHT | SYS_COLOR_INDEX_FLAG));
    ExtTextOutW(dc, kTitleX, kTitleY, 0, nullptr, text, static_cast<UINT>(std::wcslen(text)), nullptr);
    SelectObject(dc, previous_font);
    DeleteObject(bold);
    if (!with_line) return;
    RECT area{};
    GetClientRect(wnd, &area);
    MoveToEx(dc, 0, kTitleRuleY, nullptr);
    LineTo(dc, area.right, kTitleRuleY);
}

void attach_edit_menu(HWND control) {
    wchar_t class_name[100] = {};
    GetClassNameW(control, class_name, 100);
    if (std::wcscmp(class_name, L"combobox") == 0) control = GetWindow(control, GW_CHILD);
    if (control == nullptr) return;
    subclass(control, previous_edit_proc, edit_menu_proc);
}

void make_hyperlink(HWND control) { subclass(control, previous_static_proc, link_proc); }

HFONT bold_system_font() { return bold_copy_of(GetStockObject(SYSTEM_FONT)); }

bool screen_rect_to_client(HWND wnd, RECT& rect) {
    POINT top_left{rect.left, rect.top};
    POINT bottom_right{rect.right, rect.bottom};
    const bool converted = ScreenToClient(wnd, &top_left) && ScreenToClient(wnd, &bottom_right);
    rect = RECT{top_left.x, top_left.y, bottom_right.x, bottom_right.y};
    return converted;
}

void fill_property_page(HINSTANCE instance, int template_id, DLGPROC proc, LPARAM object, PROPSHEETPAGE& page) {
    page.dwSize = kPropertyPageSize;
    page.dwFlags = 0;
    page.hInstance = instance;
    page.pszTemplate = MAKEINTRESOURCEW(template_id);
    page.pszIcon = nullptr;
    page.pfnDlgProc = proc;
    page.lParam = object;
}

int property_sheet_callback(HWND sheet, UINT code, LPARAM lp) {
    switch (code) {
        case PSCB_GETVERSION:
            return COMCTL32_VERSION;
        case PSCB_INITIALIZED:
            init_sheet(sheet, lp);
            return 0;
        case PSCB_GETTITLE:
            give_sheet_title(lp);
            return 0;
    }
    return 0;
}

void init_fullscreen_dialog(HWND dlg, int menubar_id) {
    SHINITDLGINFO init{};
    init.dwMask = SHIDIM_FLAGS;
    init.hDlg = dlg;
    init.dwFlags = kFullScreenDialogFlags;
    SHInitDialog(&init);
    create_soft_key_bar(dlg, menubar_id);
}

void place_pane_window(HWND window) {
    RECT parent{};
    GetWindowRect(GetParent(window), &parent);
    MoveWindow(window, 0, 0, parent.right - parent.left, parent.bottom - parent.top, FALSE);
    SetForegroundWindow(window);
}

HWND create_soft_key_bar(HWND parent, int menubar_id) {
    SHMENUBARINFO bar{};
    bar.cbSize = kMenuBarInfoSize;
    bar.hwndParent = parent;
    bar.nToolBarId = static_cast<UINT>(localized_id(menubar_id));
    bar.hInstRes = platform_instance();
    return SHCreateMenuBar(&bar) ? bar.hwndMB : nullptr;
}

bool shell_open(HWND owner, const std::wstring& target, int show) {
    SHELLEXECUTEINFOW info{};
    info.cbSize = kShellExecuteInfoSize;
    info.hwnd = owner;
    info.lpVerb = L"open";
    info.lpFile = target.c_str();
    info.lpParameters = L"";
    info.lpDirectory = L"";
    info.nShow = show;
    info.hInstApp = platform_instance();
    return ShellExecuteEx(&info) != FALSE;
}
