// The keypad draws its face once into a back buffer shared by every keypad and copies it to the
// window at each paint; only a key under the pen is drawn straight onto the window, in its
// pressed look, so the buffer always holds the normal face.
#include "dialogs/key_pad.h"

#include "dialogs/dialog_object.h"
#include "dialogs/dialog_utils.h"
#include "texts/localization.h"

#include <array>
#include <string>
#include <vector>

namespace {

constexpr wchar_t kClassName[] = L"QorKeyPad";
constexpr int kWidth = 141;
constexpr int kHeight = 85;

// The drag bar along the top; the grid below it, and right of its first row the close key, as
// large as any other key.
constexpr RECT kDragBar{1, 1, 139, 6};
constexpr int kGridTop = 9;

enum KeyCode {
    KeyPoint = 10,
    KeyMinus = 11,
    KeyLeft = 12,
    KeyRight = 13,
    KeyBackspace = 14,
    KeyTab = 16,
    KeyClose = 17,
};

struct KeyPadKey {
    int left, top, width, height;
    int code;
    COLORREF colour;
};

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kLightRed = RGB(255, 170, 150);

// The codes of the 4 x 4 grid, row by row.
constexpr int kGridCodes[4][4] = {
    {7, 8, 9, KeyBackspace},
    {4, 5, 6, KeyMinus},
    {1, 2, 3, KeyTab},
    {0, KeyPoint, KeyLeft, KeyRight},
};

// Digits, the point and the minus are white; the keys that edit or move are light red.
constexpr COLORREF key_colour(int code) { return code <= KeyMinus ? kWhite : kLightRed; }

constexpr std::array<KeyPadKey, 17> make_key_table() {
    std::array<KeyPadKey, 17> keys{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            const int code = kGridCodes[i][j];
            keys[static_cast<std::size_t>(i * 4 + j)] = {1 + 28 * j, kGridTop + 19 * i, 27, 18, code, key_colour(code)};
        }
    keys[16] = {1 + 28 * 4, kGridTop, 27, 18, KeyClose, key_colour(KeyClose)};
    return keys;
}

constexpr std::array<KeyPadKey, 17> kKeys = make_key_table();

// The decimal separator of the running language: a point in English, a comma in Russian.
bool comma_language() { return current_language() == 1; }

// The virtual key a key sends; the close key sends none.
BYTE virtual_key(int code) {
    if (code == KeyPoint && comma_language()) return VK_OEM_COMMA;
    static const struct {
        int code;
        BYTE vk;
    } kSpecial[] = {
        {KeyPoint, VK_OEM_PERIOD}, {KeyMinus, VK_OEM_MINUS}, {KeyLeft, VK_LEFT},
        {KeyRight, VK_RIGHT},      {KeyBackspace, VK_BACK},  {KeyTab, VK_TAB},
    };
    if (code >= 0 && code <= 9) return static_cast<BYTE>('0' + code);
    for (const auto& s : kSpecial)
        if (s.code == code) return s.vk;
    return 0;
}

// What a screen reader calls a key: a digit by itself, the other keys by what they do.
std::wstring key_name(int code) {
    if (code >= 0 && code <= 9) return std::wstring(1, static_cast<wchar_t>(L'0' + code));
    static const struct {
        int code;
        Message name;
    } kNames[] = {
        {KeyPoint, Message::KeyDecimalSeparator}, {KeyMinus, Message::KeyMinus}, {KeyLeft, Message::KeyLeft},
        {KeyRight, Message::KeyRight},  {KeyBackspace, Message::KeyBackspace}, {KeyTab, Message::KeyNextField},
        {KeyClose, Message::KeyCloseKeypad},
    };
    for (const auto& n : kNames)
        if (n.code == code) return message_text(n.name);
    return {};
}

// The keys as push buttons a screen reader can press, each at its place on the keypad.
void name_keys_for_screen_readers(HWND window) {
    std::array<std::wstring, kKeys.size()> names;
    std::array<ACCESSIBLEPARTW, kKeys.size()> parts{};
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        const KeyPadKey& k = kKeys[i];
        names[i] = key_name(k.code);
        parts[i] = {{k.left, k.top, k.left + k.width, k.top + k.height}, names[i].c_str()};
    }
    SetAccessiblePartsW(window, parts.data(), static_cast<UINT>(parts.size()));
}

// The first key whose rectangle, edges included, holds the point; -1 for none.
int hit_test(int x, int y) {
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        const KeyPadKey& k = kKeys[i];
        if (x >= k.left && x <= k.left + k.width && y >= k.top && y <= k.top + k.height) return static_cast<int>(i);
    }
    return -1;
}

bool on_drag_bar(int x, int y) {
    return x >= kDragBar.left && x <= kDragBar.right && y >= kDragBar.top && y <= kDragBar.bottom;
}

// What every keypad shares. Made when first needed (never before the window layer runs) and
// freed when the last keypad window goes, so nothing is left for the end of the process.
struct SharedFace {
    HFONT font = nullptr;
    HDC buffer = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ buffer_old_bitmap = nullptr;
    int live_windows = 0;
    bool class_registered = false;
};

SharedFace& shared() {
    static SharedFace face;
    return face;
}

HFONT key_font() {
    SharedFace& s = shared();
    if (!s.font) s.font = bold_system_font();
    return s.font;
}

void free_back_buffer() {
    SharedFace& s = shared();
    if (!s.buffer) return;
    SelectObject(s.buffer, s.buffer_old_bitmap);
    DeleteObject(s.bitmap);
    DeleteDC(s.buffer);
    s.buffer = nullptr;
    s.bitmap = nullptr;
    s.buffer_old_bitmap = nullptr;
}

void free_shared_face() {
    free_back_buffer();
    SharedFace& s = shared();
    if (s.font) DeleteObject(s.font);
    s.font = nullptr;
}

void line(HDC dc, int x1, int y1, int x2, int y2) {
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

// The symbol on a key, in the key's pen (and text colour for the characters).
void draw_face(HDC dc, const KeyPadKey& k) {
    const int L = k.left, T = k.top, R = k.left + k.width, H = k.height, M = k.top + k.height / 2;
    switch (k.code) {
        case KeyLeft:
            line(dc, L + 12, M - 3, L + 7, M);
            line(dc, L + 7, M, L + 12, M + 3);
            line(dc, L + 7, M, R - 7, M);
            break;
        case KeyRight:
            line(dc, R - 12, M - 3, R - 7, M);
            line(dc, R - 7, M, R - 12, M + 3);
            line(dc, R - 7, M, L + 7, M);
            break;
        case KeyBackspace: {
            const POINT arrow[] = {{L + 12, M - 4}, {L + 8, M},     {L + 12, M + 4}, {L + 12, M + 2},
                                   {R - 8, M + 2},  {R - 8, M - 2}, {L + 12, M - 2}};
            HGDIOBJ old_brush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
            Polygon(dc, arrow, static_cast<int>(std::size(arrow)));
            SelectObject(dc, old_brush);
            break;
        }
        case KeyTab:
            line(dc, R - 12, M - 3, R - 8, M);
            line(dc, R - 8, M, R - 12, M + 3);
            line(dc, R - 8, M, L + 8, M);
            line(dc, R - 7, M - 3, R - 7, M + 3);
            break;
        case KeyClose: {
            // A cross in the middle of the key.
            const int C = L + k.width / 2;
            line(dc, C - 4, M - 4, C + 5, M + 5);
            line(dc, C - 4, M + 4, C + 5, M - 5);
            break;
        }
        default: {
            const wchar_t point = comma_language() ? L',' : L'.';
            const wchar_t text[2] = {k.code == KeyPoint ? point : k.code == KeyMinus ? L'-' : static_cast<wchar_t>(L'0' + k.code),
                                     L'\0'};
            RECT cell{L, T, R, T + H};
            DrawTextW(dc, text, -1, &cell, DT_CENTER | DT_VCENTER);
            break;
        }
    }
}

// One key: its colour with black lines, or pressed, black with white lines.
void draw_key(HDC dc, const KeyPadKey& k, bool pressed) {
    HBRUSH brush = CreateSolidBrush(pressed ? kBlack : k.colour);
    HPEN pen = CreatePen(PS_SOLID, 1, pressed ? kWhite : kBlack);
    HGDIOBJ old_brush = SelectObject(dc, brush);
    HGDIOBJ old_pen = SelectObject(dc, pen);
    HGDIOBJ old_font = SelectObject(dc, key_font());
    const COLORREF old_text = SetTextColor(dc, pressed ? kWhite : kBlack);
    const int old_mode = SetBkMode(dc, TRANSPARENT);

    RoundRect(dc, k.left, k.top, k.left + k.width, k.top + k.height, 5, 5);
    draw_face(dc, k);

    SetBkMode(dc, old_mode);
    SetTextColor(dc, old_text);
    SelectObject(dc, old_font);
    SelectObject(dc, old_pen);
    SelectObject(dc, old_brush);
    DeleteObject(pen);
    DeleteObject(brush);
}

// The keypad's whole face in its normal look: white, the blue drag bar, the keys.
void make_back_buffer(HDC window_dc) {
    SharedFace& s = shared();
    s.buffer = CreateCompatibleDC(window_dc);
    s.bitmap = CreateCompatibleBitmap(window_dc, kWidth, kHeight);
    s.buffer_old_bitmap = SelectObject(s.buffer, s.bitmap);

    HGDIOBJ old_pen = SelectObject(s.buffer, GetStockObject(WHITE_PEN));
    HGDIOBJ old_brush = SelectObject(s.buffer, GetStockObject(WHITE_BRUSH));
    Rectangle(s.buffer, 0, 0, kWidth, kHeight);
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    SelectObject(s.buffer, blue);
    RoundRect(s.buffer, kDragBar.left, kDragBar.top, kDragBar.right, kDragBar.bottom, 2, 2);
    SelectObject(s.buffer, old_brush);
    SelectObject(s.buffer, old_pen);
    DeleteObject(blue);

    for (const KeyPadKey& k : kKeys) draw_key(s.buffer, k, false);
}

void draw_key_on_window(HWND hwnd, int index, bool pressed) {
    HDC dc = GetDC(hwnd);
    draw_key(dc, kKeys[static_cast<std::size_t>(index)], pressed);
    ReleaseDC(hwnd, dc);
}

void register_class(WNDPROC proc) {
    SharedFace& s = shared();
    if (s.class_registered) return;
    WNDCLASSW wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = proc;
    wc.cbWndExtra = 4;  // the keypad object (one pointer-sized slot)
    wc.hInstance = platform_instance();
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = kClassName;
    s.class_registered = RegisterClassW(&wc) != 0;
}

}  // namespace

KeyPad::KeyPad() = default;

KeyPad::~KeyPad() {
    // Normally the window went with its owner's; one still alive must not keep a pointer to us.
    if (window) DestroyWindow(window);
}

void KeyPad::show_at(HWND new_parent, int x, int y) {
    if (!window || parent != new_parent) {
        if (window) DestroyWindow(window);
        register_class(window_proc);
        parent = new_parent;
        RECT client{};
        GetClientRect(parent, &client);
        if (x == -1) x = client.right - kWidth;
        if (y == -1) y = client.bottom - kHeight;
        window = CreateWindowExW(0, kClassName, message_text(Message::Keypad), WS_CHILD, x, y, kWidth, kHeight, parent,
                                 nullptr, platform_instance(), this);
        if (!window) return;
        ++shared().live_windows;
        name_keys_for_screen_readers(window);
    }
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
}

namespace {

// A window's rectangle in the client coordinates of `parent`.
RECT rect_in(HWND parent, HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    ScreenToClient(parent, &corners[0]);
    ScreenToClient(parent, &corners[1]);
    return {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

bool overlap(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool inside(const RECT& r, const RECT& area) {
    return r.left >= area.left && r.top >= area.top && r.right <= area.right && r.bottom <= area.bottom;
}

RECT keypad_rect(int x, int y) { return {x, y, x + kWidth, y + kHeight}; }

bool tapped() {
    INPUT_MESSAGE_SOURCE source{};
    return GetCurrentInputMessageSource(&source) &&
           (source.deviceType == IMDT_MOUSE || source.deviceType == IMDT_TOUCH || source.deviceType == IMDT_PEN);
}

}  // namespace

void KeyPad::show_for_field(HWND new_parent, HWND field, const std::vector<HWND>& kept_free, int reserved_bottom) {
    if (!tapped()) return;
    RECT area{};
    GetClientRect(new_parent, &area);
    area.bottom -= reserved_bottom;
    const RECT at_field = rect_in(new_parent, field);
    std::vector<RECT> free{at_field};
    for (HWND w : kept_free)
        if (w && IsWindowVisible(w)) free.push_back(rect_in(new_parent, w));
    const auto covers_nothing = [&](const RECT& r) {
        if (!inside(r, area)) return false;
        for (const RECT& f : free)
            if (overlap(r, f)) return false;
        return true;
    };
    if (window && parent == new_parent && dragged &&
        covers_nothing(rect_in(new_parent, window))) {
        show_at(new_parent, 0, 0);  // stays where it was dragged
        return;
    }
    // Of the places that cover nothing to keep free, the one nearest the field; where every place
    // covers something, the one that covers least, never the field itself.
    const auto covered = [&](const RECT& r) {
        int count = 0;
        for (std::size_t i = 0; i < free.size(); ++i)
            if (overlap(r, free[i])) count += i == 0 ? 1000 : 1;
        return count;
    };
    const int field_x = (at_field.left + at_field.right) / 2, field_y = (at_field.top + at_field.bottom) / 2;
    POINT chosen{area.right - kWidth, area.bottom - kHeight};
    long best = -1;
    constexpr int kStep = 4;
    for (int y = area.bottom - kHeight; y >= area.top; y -= kStep)
        for (int x = area.right - kWidth; x >= area.left; x -= kStep) {
            const RECT r = keypad_rect(x, y);
            const long dx = (x + kWidth / 2) - field_x, dy = (y + kHeight / 2) - field_y;
            const long score = covered(r) * 1000000L + dx * dx + dy * dy;
            if (best < 0 || score < best) {
                best = score;
                chosen = {x, y};
            }
        }
    show_at(new_parent, chosen.x, chosen.y);
    if (window) SetWindowPos(window, HWND_TOP, chosen.x, chosen.y, 0, 0, SWP_NOSIZE);
    dragged = false;
}

void KeyPad::hide() {
    if (window) ShowWindow(window, SW_HIDE);
}

void KeyPad::close() {
    if (window) DestroyWindow(window);
    free_back_buffer();
}

void KeyPad::forget_window() {
    window = nullptr;
    dragged = false;
    pressed = -1;
    dragging = false;
}

void KeyPad::paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    if (!shared().buffer) make_back_buffer(dc);
    BitBlt(dc, 0, 0, kWidth, kHeight, shared().buffer, 0, 0, SRCCOPY);
    EndPaint(window, &ps);
}

void KeyPad::pen_down(int x, int y) {
    if (on_drag_bar(x, y)) {
        dragging = true;
        drag_origin = {x, y};
        SetCapture(window);
    }
    pressed = hit_test(x, y);
    if (pressed == -1) return;
    draw_key_on_window(window, pressed, true);
    SetCapture(window);
}

void KeyPad::pen_move(int x, int y) {
    if (!dragging) return;
    RECT at{};
    GetWindowRect(window, &at);
    POINT corner{at.left, at.top};
    ScreenToClient(parent, &corner);
    RECT client{};
    GetClientRect(parent, &client);
    int left = corner.x + x - drag_origin.x;
    int top = corner.y + y - drag_origin.y;
    if (left < 0) left = 0;
    if (top < 0) top = 0;
    if (left > client.right - kWidth) left = client.right - kWidth;
    if (top > client.bottom - kHeight) top = client.bottom - kHeight;
    SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    dragged = true;
}

void KeyPad::pen_up(int x, int y) {
    if (dragging) {
        ReleaseCapture();
        dragging = false;
        return;
    }
    const int key = pressed;
    // A stray release (the capture lost meanwhile) must not send the key a second time.
    pressed = -1;
    if (key == -1) return;
    draw_key_on_window(window, key, false);
    ReleaseCapture();
    if (hit_test(x, y) != key) return;
    const int code = kKeys[static_cast<std::size_t>(key)].code;
    if (code == KeyClose) {
        close();
        return;
    }
    // The release first and then the press, both silent, as the device's own keypad sends them.
    keybd_event(virtual_key(code), 0, KEYEVENTF_KEYUP | KEYEVENTF_SILENT, 0);
    keybd_event(virtual_key(code), 0, KEYEVENTF_SILENT, 0);
}

LRESULT KeyPad::window_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto* pad = window_object<KeyPad>(hwnd, msg, lp);
    if (!pad) return DefWindowProcW(hwnd, msg, wp, lp);
    switch (msg) {
        case WM_PAINT:
            pad->paint();
            return 0;
        case WM_LBUTTONDOWN:
            // The pen's point taken unsigned: a point left of or above the keypad hits nothing.
            pad->pen_down(LOWORD(static_cast<DWORD_PTR>(lp)), HIWORD(static_cast<DWORD_PTR>(lp)));
            return 0;
        case WM_MOUSEMOVE:
            pad->pen_move(GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
            return 0;
        case WM_LBUTTONUP:
            pad->pen_up(GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
            return 0;
        case WM_NCDESTROY:
            SetWindowLongW(hwnd, 0, 0);
            if (pad->window == hwnd) pad->forget_window();
            if (--shared().live_windows == 0) free_shared_face();
            return DefWindowProcW(hwnd, msg, wp, lp);
        default:
            return DefWindowProcW(hwnd, msg, wp, lp);
    }
}
