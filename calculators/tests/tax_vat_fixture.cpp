#include "calculators/tests/tax_vat_fixture.h"

#include "platform/window/device_screen.h"
#include "platform/window/window_system.h"
#include "platform/window/window_test_hooks.h"
#include "resources/resource.h"
#include "shell/app_state.h"
#include "shell/localization.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QTimer>
#include <QWidget>
#include <QtTest/QTest>

namespace pane_tests {

namespace {
QWidget* widget(HWND hwnd) { return platform::window::widget_of(hwnd); }

LRESULT host_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProcW(hwnd, msg, wp, lp); }
}  // namespace

std::wstring text_of(HWND dlg, int id) {
    HWND control = GetDlgItem(dlg, id);
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

bool visible(HWND dlg, int id) { return IsWindowVisible(GetDlgItem(dlg, id)); }

void click(HWND dlg, int id) {
    QWidget* w = widget(GetDlgItem(dlg, id));
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    window_test_hooks::run_until_idle();
}

void tap_screen(QPoint at) {
    QWidget* screen = platform::window::device_screen_widget();
    const qreal scale = screen->width() / static_cast<qreal>(platform::window::kScreenWidth);
    const QPoint scaled(static_cast<int>(at.x() * scale), static_cast<int>(at.y() * scale));
    QWidget* target = screen->childAt(scaled);
    if (!target) target = screen;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(screen, scaled));
    window_test_hooks::run_until_idle();
}

void type_into(HWND dlg, int id, const QString& keys) {
    HWND field = GetDlgItem(dlg, id);
    if (HWND edit_part = GetWindow(field, GW_CHILD)) field = edit_part;
    QWidget* w = widget(field);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_Delete);
    for (QChar c : keys) {
        if (c.unicode() < 0x80)
            QTest::keyClick(w, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    window_test_hooks::run_until_idle();
}

void choose_item(HWND dlg, int id, int row) {
    QWidget* combo = widget(GetDlgItem(dlg, id));
    QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(combo->width() - 4, combo->height() / 2));
    window_test_hooks::run_until_idle();
    for (QListWidget* list : combo->window()->findChildren<QListWidget*>(QStringLiteral("combo_list"))) {
        if (!list->isVisible()) continue;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
        window_test_hooks::run_until_idle();
        return;
    }
    ADD_FAILURE() << "the list of " << id << " did not drop";
}

std::vector<std::wstring> items_of(HWND dlg, int id) {
    std::vector<std::wstring> all;
    const auto n = SendDlgItemMessageW(dlg, id, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
        std::wstring item(static_cast<std::size_t>(SendDlgItemMessageW(dlg, id, CB_GETLBTEXTLEN, i, 0)) + 1, L'\0');
        item.resize(static_cast<std::size_t>(
            SendDlgItemMessageW(dlg, id, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()))));
        all.push_back(item);
    }
    return all;
}

HWND child_of_class(HWND dlg, const wchar_t* class_name) {
    for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        wchar_t name[64] = {};
        GetClassNameW(c, name, 64);
        if (std::wstring(name) == class_name) return c;
    }
    return nullptr;
}

void inside_next_modal(std::function<void(HWND dialog)> act) {
    // The modal loop runs Qt's events: the timer fires once the dialog is up and has the focus.
    QTimer::singleShot(0, [act = std::move(act)] {
        window_test_hooks::run_until_idle();
        act(GetParent(GetFocus()));
    });
}

void PaneTest::SetUp() {
    use_language(0);
    app_rate_tables().vat_rates = {18.0, 10.0, 0.0};
    static const bool registered = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = host_proc;
        wc.lpszClassName = L"PaneTestHost";
        return RegisterClassW(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    host_ = CreateWindowExW(0, L"PaneTestHost", L"Tallimo", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(host_, nullptr);
    SHMENUBARINFO bar{};
    bar.cbSize = 36;
    bar.hwndParent = host_;
    bar.nToolBarId = static_cast<UINT>(localized_id(IDR_MAIN_MENUBAR));
    bar.hInstRes = GetModuleHandleW(nullptr);
    ASSERT_TRUE(SHCreateMenuBar(&bar));
    RECT rect{};
    GetWindowRect(bar.hwndMB, &rect);
    set_main_menu_bar_height(rect.bottom - rect.top);
    set_main_window(host_);
    QApplication::setActiveWindow(widget(host_)->window());
    window_test_hooks::run_until_idle();
}

void PaneTest::TearDown() {
    set_main_window(nullptr);
    if (IsWindow(host_)) DestroyWindow(host_);
    window_test_hooks::run_until_idle();
    test_hooks::stop_answering_message_boxes();
    use_language(0);
}

void PaneTest::use_language(int language) {
    language_ = language;
    set_current_language(language);
    platform_set_language(language);
}

void PaneTest::picture(const std::string& name) const {
    window_test_hooks::run_until_idle();
    EXPECT_FALSE(window_test_hooks::screen_picture().isNull());
    const QString dir = QString::fromLocal8Bit(qgetenv("TALLIMO_SHOTS_DIR"));
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    const std::string path = (dir + "/").toStdString() + name + (language_ ? "_ru" : "_en") + ".png";
    EXPECT_TRUE(window_test_hooks::save_screen_png(path)) << path;
}

void PaneTest::picture_next_modal(const std::string& name) const {
    inside_next_modal([this, name](HWND dialog) {
        picture(name);
        EndDialog(dialog, IDOK);
    });
}

}  // namespace pane_tests
