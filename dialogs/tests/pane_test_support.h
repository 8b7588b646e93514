// What the calculator tests share besides the days tests' helpers (modal dialogs, soft keys,
// pictures): the pen on a window as the user's input reaches it, the program's own message loop
// (which turns key presses into characters), and a registry file and temporary folder of the
// test's own.
#pragma once

#include "platform/base/tests/temp_registry.h"
#include "platform/base/test_hooks.h"
#include "platform/platform.h"
#include "platform/services/date_forms.h"
#include "platform/window/window_system.h"
#include "platform/window/window_test_hooks.h"
#include "dialogs/tests/rates_ui_support.h"
#include "dialogs/dialog_utils.h"
#include "texts/localization.h"
#include "shell/tests/ui_input.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <optional>
#include <string>

namespace pane_tests {

// The window-system window that shows a layer window, and a point of the layer window's client
// area in that window's coordinates: input fed there is routed by Qt as the user's is.
inline QWindow* system_window_of(HWND hwnd) {
    QWidget* widget = platform::window::widget_of(hwnd);
    return widget ? widget->window()->windowHandle() : nullptr;
}

inline QPoint in_system_window(HWND hwnd, QPoint client) {
    QWidget* widget = platform::window::widget_of(hwnd);
    return widget->mapTo(widget->window(), client);
}

// A tap of the pen at a point of the window's client area.
inline void tap(HWND hwnd, QPoint client) {
    QTest::mouseClick(system_window_of(hwnd), Qt::LeftButton, {}, in_system_window(hwnd, client));
}

// Numbers as a user types them into any number field, and what each reads as; none for a text
// that is refused with "Waiting real number".
struct TypedNumber {
    const char* typed;
    std::optional<double> read;
};
inline const TypedNumber kTypedNumbers[] = {
    {"1 234 567,89", 1234567.89}, {"1234567,89", 1234567.89}, {"1 234 567.89", 1234567.89},
    {"12abc", std::nullopt},      {"1,2,3", std::nullopt},
};

// The largest amount a field must show whole: the largest whose kopecks a double still holds
// exactly (2^53 kopecks), 90 071 992 547 409.92.
inline constexpr double kLargestAmount = 9007199254740992.0 / 100.0;

// The width of text a field's line shows at once: its box less the frame and the line's margins.
inline int visible_text_width(const QLineEdit& line) {
    QStyleOptionFrame option;
    option.initFrom(&line);
    option.lineWidth = line.hasFrame() ? line.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &line) : 0;
    const QRect contents = line.style()->subElementRect(QStyle::SE_LineEditContents, &option, &line);
    const QMargins margins = line.textMargins();
    constexpr int kLineMargins = 2 * 2;  // the line edit keeps 2 pixels clear at each end
    return contents.width() - margins.left() - margins.right() - kLineMargins;
}

// Whether a field (an edit, or a combo box's edit part) shows the whole of its text.
inline bool shows_whole_text(HWND field) {
    const auto* line = qobject_cast<const QLineEdit*>(platform::window::widget_of(ui_input::edit_of(field)));
    return line && line->fontMetrics().horizontalAdvance(line->text()) <= visible_text_width(*line);
}

// A window's rectangle in the client coordinates of `parent`.
inline RECT rect_in(HWND parent, HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    POINT a{r.left, r.top}, b{r.right, r.bottom};
    ScreenToClient(parent, &a);
    ScreenToClient(parent, &b);
    return {a.x, a.y, b.x, b.y};
}

// The keypad shown over `parent` lies inside its client area above the lowest `reserved` pixels
// (the soft keys) and covers none of the `kept_free` windows (the field, the results).
inline void expect_keypad_clear(HWND parent, HWND pad, std::initializer_list<HWND> kept_free, int reserved) {
    ASSERT_TRUE(pad && IsWindowVisible(pad)) << "the keypad is up";
    const RECT at = rect_in(parent, pad);
    RECT client{};
    GetClientRect(parent, &client);
    EXPECT_TRUE(at.left >= 0 && at.top >= 0 && at.right <= client.right && at.bottom <= client.bottom - reserved)
        << "at " << at.left << "," << at.top << " in " << client.right << "x" << client.bottom << " less " << reserved;
    for (HWND w : kept_free) {
        const RECT r = rect_in(parent, w);
        EXPECT_FALSE(at.left < r.right && r.left < at.right && at.top < r.bottom && r.top < at.bottom)
            << "the keypad covers control " << GetDlgCtrlID(w);
    }
}

// A top-level window on the work area that stands for the main window, with
// a soft-key bar as well (menu_bar_id, an English id: the main window's is IDR_MAIN_MENUBAR).
inline HWND make_frame(int menu_bar_id = 0) {
    HWND frame = ui_input::stand_in_main_window();
    EXPECT_NE(frame, nullptr);
    if (menu_bar_id) {
        EXPECT_TRUE(create_soft_key_bar(frame, menu_bar_id));
    }
    return frame;
}

// A tap in the middle of a control (a button, a radio, a check box).
inline void click(HWND control) {
    RECT r{};
    GetClientRect(control, &r);
    tap(control, QPoint(r.right / 2, r.bottom / 2));
    window_test_hooks::run_until_idle();
}

using ui_input::type_over;

inline std::wstring text_of(HWND dlg, int id) { return ui_input::text_of(GetDlgItem(dlg, id)); }

// Where the day ('d'), month ('M') or year ('y') stands among the fields of the short date.
inline int date_field_position(QChar letter) {
    static const QRegularExpression fields(QStringLiteral("'[^']*'|d+|M+|y+"));
    int position = 0;
    for (auto it = fields.globalMatch(platform::services::short_date_format()); it.hasNext();) {
        const QString field = it.next().captured();
        if (field.startsWith(u'\'') || field.startsWith(QStringLiteral("ddd"))) continue;
        if (field.at(0) == letter) return position;
        ++position;
    }
    return -1;
}

// The user steps one field of a date picker up or down with the arrow keys.
inline void step_date(HWND picker, QChar field, int steps) {
    SetFocus(picker);
    QWidget* widget = platform::window::widget_of(picker);
    for (int i = 0; i < 3; ++i) QTest::keyClick(widget, Qt::Key_Left);
    for (int i = 0; i < date_field_position(field); ++i) QTest::keyClick(widget, Qt::Key_Right);
    for (int i = 0; i < (steps < 0 ? -steps : steps); ++i) QTest::keyClick(widget, steps < 0 ? Qt::Key_Down : Qt::Key_Up);
    window_test_hooks::run_until_idle();
}

// Delivers what is queued through a loop like the program's: key presses become characters.
inline void run_message_loop() {
    window_test_hooks::run_until_idle();
    PostQuitMessage(0);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// A registry store and a folder of the test's own, removed when the test ends; the date pickers
// registered, as the program does at start.
class IsolatedSettings {
public:
    IsolatedSettings() { ui_input::register_controls(); }
    ~IsolatedSettings() { test_hooks::clear_system_time(); }
    const std::filesystem::path& folder() const { return registry_.folder(); }

private:
    TempRegistry registry_;
};

}  // namespace pane_tests
