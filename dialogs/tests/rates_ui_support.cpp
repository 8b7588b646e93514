/*
 * Helpers that let a test act as the user on real windows and read the controls back, plus a
 * fixture that pins the clock and the language around each test. A modal dialog blocks the call
 * that opens it, so a test queues its actions with when_dialog_is_up first and opens the dialog
 * second. The queued action then runs inside the dialog's own event loop, where tap_soft_key can
 * close it. SetUp and TearDown change process-wide state (clock, language, message box answers),
 * so they have to stay paired.
 */
#include "dialogs/tests/rates_ui_support.h"

#include "calendar/calc_date.h"
#include "platform/base/test_hooks.h"
#include "platform/base/tests/fixed_clock.h"
#include "platform/window/window_system.h"
#include "platform/window/window_test_hooks.h"
#include "texts/localization.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <vector>

namespace rates_ui {

// CalcDate takes day, month, year, the reverse of this function's parameters.
SYSTEMTIME date(int year, int month, int day) {
    return to_system_time(CalcDate{static_cast<std::int16_t>(day), static_cast<std::int16_t>(month),
                                   static_cast<std::int16_t>(year)});
}

std::string date_text(const SYSTEMTIME& st) {
    return std::to_string(st.wDay) + "." + std::to_string(st.wMonth) + "." + std::to_string(st.wYear);
}

bool checked(HWND dialog, int id) { return SendDlgItemMessageW(dialog, id, BM_GETCHECK, 0, 0) == BST_CHECKED; }
bool enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)); }

std::string picker_date(HWND dialog, int id) {
    SYSTEMTIME st{};
    if (SendDlgItemMessageW(dialog, id, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)) != GDT_VALID)
        return "no date";
    return date_text(st);
}

HWND soft_key_bar(HWND dialog) {
    // The bar is a top-level window owned by the dialog, not its child, so the search walks the
    // dialog's top-level siblings and compares owners. Null means none was found.
    for (HWND top = GetWindow(dialog, GW_HWNDFIRST); top; top = GetWindow(top, GW_HWNDNEXT))
        if (GetWindow(top, GW_OWNER) == dialog) return top;
    return nullptr;
}

void tap_soft_key(HWND dialog, int position) {
    HWND bar = soft_key_bar(dialog);
    ASSERT_TRUE(bar) << "the dialog has its soft keys";
    const QList<QPushButton*> keys = platform::window::widget_of(bar)->findChildren<QPushButton*>();
    // Positions count from 0, so with two keys 0 and 1 pass and 2 fails here before at() is
    // reached.
    ASSERT_GT(keys.size(), position);
    QTest::mouseClick(keys.at(position), Qt::LeftButton);
    window_test_hooks::run_until_idle();
}

void when_dialog_is_up(std::function<void(HWND dialog)> act) {
    // The modal loop runs Qt's events: the first turn of it finds the dialog active.
    QTimer::singleShot(0, [act = std::move(act)] {
        window_test_hooks::run_until_idle();
        act(GetActiveWindow());
    });
}

void keep_screen_picture(const std::string& name) {
    window_test_hooks::run_until_idle();
    const std::string folder = window_test_hooks::pictures_folder("");
    if (folder.empty()) return;
    const std::string path = folder + "/" + name + ".png";
    EXPECT_TRUE(window_test_hooks::save_screen_png(path)) << path;
}

void RatesUiTest::SetUp() {
    ASSERT_FALSE(registry.folder().empty());
    // 10:00 UTC is the same day in every time zone a test machine keeps.
    fix_clock_at(2024, 3, 15, 10);
    saved_language_ = current_language();
    use_language(0);

    // The program starts the date pickers' class before its first window, as this does.
    ASSERT_TRUE(ui_input::register_controls());
    main_ = ui_input::stand_in_main_window();
    ASSERT_TRUE(main_);
    window_test_hooks::run_until_idle();
}

void RatesUiTest::TearDown() {
    // TearDown also runs when SetUp stopped at a failed assertion, so main_ may still be null.
    if (main_) DestroyWindow(main_);
    window_test_hooks::run_until_idle();
    test_hooks::stop_answering_message_boxes();
    test_hooks::clear_system_time();
    set_current_language(saved_language_);
    platform_set_language(saved_language_);
}

void RatesUiTest::use_language(int language) {
    set_current_language(language);
    platform_set_language(language);
}

std::wstring RatesUiTest::write_file(const std::string& name, const std::string& text) const {
    const std::filesystem::path path = registry.folder() / name;
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned. Binary mode keeps "\n" as one byte.
    std::ofstream(path, std::ios::binary) << text;
    return path.wstring();
}

std::string RatesUiTest::read_file(const std::wstring& path) const {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace rates_ui
