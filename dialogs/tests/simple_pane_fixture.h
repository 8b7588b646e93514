// The simple calculation pane in a main window of the tests' own, with its rates, clock and
// settings fixed, for the tests that drive it.
#pragma once

#include "dialogs/simple_calc_dlg.h"
#include "dialogs/tests/pane_test_support.h"
#include "platform/base/tests/fixed_clock.h"
#include "rates/rate_tables.h"
#include "resources/resource.h"
#include "dialogs/app_state.h"
#include "texts/localization.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace simple_pane_tests {

using pane_tests::click;
using pane_tests::type_over;

inline std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void write_file(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

// A simple calculation file as the program writes it, with the fields a case changes.
struct FileFields {
    std::string start = "20.4.2024", end = "20.5.2024";
    int id_percent = 0;
    std::string ymd_percent = "12.000000";
    int denom_days = 365;
    std::string amount = "1000.000000";
    int nds_enable = 0;
    std::string nds_percent = "18.000000";
    int calc_first_day = 0, calc_Saturday = 1, cond = 0;
};

inline std::string simple_file(const FileFields& f) {
    return "ver=1\nid_calc=SimpleCalc\nstart_date=" + f.start + "\nend_date=" + f.end +
           "\nid_percent=" + std::to_string(f.id_percent) + "\nymd_percent=" + f.ymd_percent +
           "\ndenom_days=" + std::to_string(f.denom_days) + "\namount=" + f.amount +
           "\nnds_enable=" + std::to_string(f.nds_enable) + "\nnds_percent=" + f.nds_percent +
           "\ncalc_first_day=" + std::to_string(f.calc_first_day) + "\ncalc_Saturday=" + std::to_string(f.calc_Saturday) +
           "\ncond=" + std::to_string(f.cond) + "\n";
}

class SimplePaneTest : public ::testing::Test {
protected:
    void SetUp() override { open_pane(0); }
    void TearDown() override { close_pane(); }

    void open_pane(int language, int menu_bar_id = 0) {
        // The program's texts and the layer's (the pickers' dates) in one language, as a run has them.
        set_current_language(language);
        platform_set_language(language);
        fix_clock_at(2024, 5, 20, 12);
        saved_rates_ = app_rate_tables();
        app_rate_tables().refinancing_rates = {13.0, 12.5, 12.0};
        app_rate_tables().vat_rates = {18.0, 10.0, 0.0};
        set_main_menu_bar_height(26);
        frame_ = pane_tests::make_frame(menu_bar_id);
        pane_ = std::make_unique<SimpleCalcDlg>();
        pane_->show(frame_);
        ASSERT_TRUE(pane_->hwnd);
        window_test_hooks::run_until_idle();
    }
    void close_pane() {
        test_hooks::stop_answering_message_boxes();
        pane_->destroy();
        pane_.reset();
        DestroyWindow(frame_);
        window_test_hooks::run_until_idle();
        app_rate_tables() = saved_rates_;
        set_current_language(0);
        platform_set_language(0);
    }

    HWND dlg() const { return pane_->hwnd; }
    HWND item(int id) const { return GetDlgItem(dlg(), id); }
    std::wstring text(int id) const { return pane_tests::text_of(dlg(), id); }
    bool checked(int id) const { return SendMessageW(item(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    bool enabled(int id) const { return IsWindowEnabled(item(id)); }
    SYSTEMTIME picker_date(int id) const {
        SYSTEMTIME st{};
        SendMessageW(item(id), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st));
        return st;
    }
    std::vector<std::wstring> messages() const {
        return ui_input::message_box_texts();
    }
    std::filesystem::path file(const char* name) const { return settings_.folder() / name; }
    int load(const std::filesystem::path& path) { return pane_->load(path.wstring()); }
    // The pane's keypad, once a number field has had the focus.
    HWND keypad_window() const {
        for (HWND child = GetWindow(dlg(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            wchar_t name[32] = {};
            GetClassNameW(child, name, 32);
            if (std::wstring(name) == L"QorKeyPad") return child;
        }
        return nullptr;
    }

    // The example of the simple calculation: 1000 over the 30 days from 20 April to 20 May 2024 at
    // 12 % a year.
    void enter_example() {
        type_over(item(IDC_SIMPLE_AMOUNT), QStringLiteral("1000"));
        type_over(item(IDC_SIMPLE_YEAR_RATE), QStringLiteral("12"));
        // Typed as it is written, day first; the picker moves on from part to part by itself.
        SetFocus(item(IDC_SIMPLE_START_DATE));
        QTest::keyClicks(platform::window::widget_of(item(IDC_SIMPLE_START_DATE)), QStringLiteral("20042024"));
        window_test_hooks::run_until_idle();
    }

    pane_tests::IsolatedSettings settings_;
    RateTables saved_rates_;
    HWND frame_ = nullptr;
    std::unique_ptr<SimpleCalcDlg> pane_;
};

}  // namespace simple_pane_tests
