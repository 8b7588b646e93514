// Every date picker of the program, in the panes and in the dialogs they open, takes a date typed
// as the running language writes it, day first: "31032009" typed while a February is in view is
// 31 March 2009, never a day cut to the February.
#include "tests/reliability/app/program_fixture.h"

#include "dialogs/app_state.h"
#include "dialogs/tests/pane_test_support.h"
#include "dialogs/tests/rates_ui_support.h"
#include "dialogs/tests/summary_pane_fixture.h"
#include "platform/window/window_system.h"

#include <QTest>

#include <string>

namespace {

using reliability_app::ProgramTest;

enum Pane { kSummary = 0, kSimple = 1, kStateTax = 2, kDays = 3 };

// What a picker holds, as "31.3.2009", or "no date".
std::string picked(HWND picker) {
    SYSTEMTIME st{};
    if (SendMessageW(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)) != GDT_VALID) return "no date";
    return std::to_string(st.wDay) + "." + std::to_string(st.wMonth) + "." + std::to_string(st.wYear);
}

// The user types 31 March 2009, day first, into a picker that shows 15 February 2009.
void type_day_first(HWND picker) {
    SYSTEMTIME february{};
    february.wYear = 2009;
    february.wMonth = 2;
    february.wDay = 15;
    SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&february));
    SetFocus(picker);
    window_test_hooks::run_until_idle();
    QTest::keyClicks(platform::window::widget_of(picker), QStringLiteral("31032009"));
    window_test_hooks::run_until_idle();
}

class TypedDates : public ProgramTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        store_dword(L"RussianLaw", 1);  // for the state tax pane
        set_current_language(GetParam());
        platform_set_language(GetParam());
        start_program();
    }
    void TearDown() override {
        for (CalcWnd* pane : app_panes()) pane->modified = false;
        ProgramTest::TearDown();
        set_current_language(0);
        platform_set_language(0);
    }
    HWND item(int pane, int id) const { return GetDlgItem(app_panes()[static_cast<std::size_t>(pane)]->hwnd, id); }
    // Types into each of the dialog's pickers; what each then holds.
    static void type_into_each(HWND dialog, std::initializer_list<int> pickers) {
        for (int id : pickers) {
            type_day_first(GetDlgItem(dialog, id));
            EXPECT_EQ(picked(GetDlgItem(dialog, id)), "31.3.2009") << id;
        }
    }
};

TEST_P(TypedDates, EveryPickerTakesADateTypedDayFirst) {
    const struct {
        int command, pane;
        std::initializer_list<int> pickers;
    } panes[] = {
        {IDM_SIMPLE_CALC, kSimple, {IDC_SIMPLE_START_DATE, IDC_SIMPLE_END_DATE}},
        {IDM_DAYS_CALC, kDays, {IDC_DAYS_START, IDC_DAYS_END}},
        {IDM_STATE_TAX, kStateTax, {IDC_STATE_TAX_FILING_DATE}},
        {IDM_SUMMARY_CALC, kSummary, {IDC_SUMMARY_END_DATE}},
    };
    for (const auto& p : panes) {
        command(p.command);
        type_into_each(app_panes()[static_cast<std::size_t>(p.pane)]->hwnd, p.pickers);
    }

    // The days dialog the simple pane opens.
    command(IDM_SIMPLE_CALC);
    bool seen = false;
    rates_ui::when_dialog_is_up([&](HWND dialog) {
        type_into_each(dialog, {IDC_DAYS_START, IDC_DAYS_END});
        seen = true;
        rates_ui::tap_soft_key(dialog, 1);
    });
    pane_tests::click(item(kSimple, IDC_SIMPLE_DAYS_DIALOG));
    EXPECT_TRUE(seen) << "the days dialog";

    // The record editor's two pages, the document's date ticked first; and the key-rate dialog's
    // moratorium.
    command(IDM_SUMMARY_CALC);
    seen = false;
    rates_ui::when_dialog_is_up([&](HWND sheet) {
        type_into_each(summary_test::page_with(sheet, IDC_DEBT_AMOUNT), {IDC_DEBT_DATE});
        summary_test::tap_tab(sheet, 1);
        HWND document = summary_test::page_with(sheet, IDC_DOC_NUMBER);
        summary_test::tap(GetDlgItem(document, IDC_DOC_DATE), QPoint(9, 11));
        type_into_each(document, {IDC_DOC_DATE});
        seen = true;
        rates_ui::tap_soft_key(sheet, 1);
    });
    pane_tests::click(item(kSummary, IDC_RECORD_ADD));
    EXPECT_TRUE(seen) << "the record editor";
    seen = false;
    rates_ui::when_dialog_is_up([&](HWND dialog) {
        pane_tests::click(GetDlgItem(dialog, IDC_KEY_RATE_MORATORIUM));
        type_into_each(dialog, {IDC_KEY_RATE_MORATORIUM_FROM, IDC_KEY_RATE_MORATORIUM_TO});
        seen = true;
        rates_ui::tap_soft_key(dialog, 1);
    });
    command(IDM_KEY_RATE_PERIODS);
    EXPECT_TRUE(seen) << "the key-rate dialog";
}

INSTANTIATE_TEST_SUITE_P(Languages, TypedDates, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param ? std::string("russian") : std::string("english"); });

}  // namespace
