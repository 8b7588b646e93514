// The record editor's and the settings dialog's number fields typed and pasted with what a person
// may put there, then OK: the editor stays with "Waiting real number" or the record is stored,
// and neither the list nor the total ever shows "inf" or "nan".
#include "dialogs/tests/summary_pane_fixture.h"
#include "tests/reliability/app/hostile_input_support.h"

#include "platform/window/window_test_hooks.h"

#include <cmath>

namespace {

using hostile_input::Entry;
using summary_test::SummaryPaneTest;

class SummaryHostileInput : public SummaryPaneTest {
protected:
    void expect_sound_pane(const std::string& what) {
        for (const std::wstring& row : rows()) {
            const std::wstring text = hostile_input::lowered(row);
            EXPECT_EQ(text.find(L"inf"), std::wstring::npos) << what;
            EXPECT_EQ(text.find(L"nan"), std::wstring::npos) << what;
        }
        const std::wstring sum = hostile_input::lowered(total());
        EXPECT_EQ(sum.find(L"inf"), std::wstring::npos) << what;
        EXPECT_EQ(sum.find(L"nan"), std::wstring::npos) << what;
    }
};

TEST_F(SummaryHostileInput, EveryNumberFieldOfTheRecordEditorTakesEveryHostileText) {
    struct Field {
        const char* name;
        int id;
        int kind_radio;
    };
    const Field fields[] = {
        {"amount", IDC_DEBT_AMOUNT, IDC_DEBT_PER_YEAR},
        {"yearly rate", IDC_DEBT_YEARLY_RATE, IDC_DEBT_PER_YEAR},
        {"monthly rate", IDC_DEBT_MONTHLY_RATE, IDC_DEBT_PER_MONTH},
        {"daily rate", IDC_DEBT_DAILY_RATE, IDC_DEBT_PER_DAY},
    };
    ComplexCalcDlg& calc = start();
    for (const Field& field : fields) {
        for (const auto& hostile : hostile_input::hostile_texts()) {
            for (Entry entry : {Entry::Typed, Entry::Pasted}) {
                const std::string what = std::string(field.name) + ", " + hostile.name + ", " + hostile_input::entry_name(entry);
                const std::size_t before = calc.calculation().records.size();
                std::vector<std::wstring> said;
                add([&](HWND sheet) {
                    HWND page = summary_test::page_with(sheet, IDC_DEBT_AMOUNT);
                    ASSERT_NE(page, nullptr);
                    summary_test::tap(GetDlgItem(page, field.kind_radio));
                    summary_test::retype(GetDlgItem(page, IDC_DEBT_AMOUNT), QStringLiteral("1000"));
                    summary_test::retype(GetDlgItem(page, IDC_DEBT_MONTHLY_RATE), QStringLiteral("1"));
                    if (field.id != IDC_DEBT_MONTHLY_RATE) summary_test::retype(GetDlgItem(page, field.id), QStringLiteral("12"));
                    hostile_input::enter_text(GetDlgItem(page, field.id), hostile.text, entry);
                    test_hooks::answer_message_boxes(IDOK);
                    summary_test::soft_key("OK");
                    said = ui_input::message_box_texts();
                    // A sheet that said why stays open; the user gives up.
                    window_test_hooks::run_until_idle();
                    if (!said.empty() && IsWindow(sheet)) summary_test::soft_key("Cancel");
                });
                // What the pane said once the record was stored: its figures are too large.
                std::vector<std::wstring> after = ui_input::message_box_texts();
                test_hooks::stop_answering_message_boxes();
                for (std::size_t i = said.size(); i < after.size(); ++i)
                    EXPECT_EQ(after[i], L"The result is too large to be computed") << what;
                for (const std::wstring& text : said) EXPECT_EQ(text, L"Waiting real number") << what;
                EXPECT_EQ(calc.calculation().records.size(), before + (said.empty() ? 1 : 0)) << what;
                expect_sound_pane(what);
            }
        }
    }
}

// The settings dialog's VAT rate with every hostile text, typed and pasted: the dialog stays with
// "Waiting real number" until a rate that can be a VAT rate is typed, or takes the rate; the pane
// then shows no impossible figure, whichever rate it computes with.
TEST_F(SummaryHostileInput, TheVatRateOfTheSettingsTakesEveryHostileText) {
    ComplexCalcDlg& calc = start();
    add_record(1, 1, 2024, "1000", false, "12");
    add_record(1, 6, 2024, "-200", true, "12");
    for (const auto& hostile : hostile_input::hostile_texts()) {
        for (Entry entry : {Entry::Typed, Entry::Pasted}) {
            const std::string what = std::string(hostile.name) + ", " + hostile_input::entry_name(entry);
            test_hooks::answer_message_boxes(IDOK);
            bool refused = false;
            summary_test::when_modal([&](HWND dlg) {
                if (SendDlgItemMessageW(dlg, IDC_SETTINGS_VAT_INCLUDED, BM_GETCHECK, 0, 0) != BST_CHECKED)
                    summary_test::tap(GetDlgItem(dlg, IDC_SETTINGS_VAT_INCLUDED));
                hostile_input::enter_text(GetDlgItem(dlg, IDC_SETTINGS_VAT_RATE), hostile.text, entry);
                summary_test::soft_key("OK");
                // A refused rate was told of, and the dialog waits for another.
                refused = !test_hooks::message_box_calls().empty();
                if (refused) {
                    summary_test::retype(GetDlgItem(dlg, IDC_SETTINGS_VAT_RATE), QStringLiteral("20"));
                    summary_test::soft_key("OK");
                }
            });
            summary_test::tap(control(IDC_SUMMARY_SETTINGS));
            std::vector<std::wstring> said = ui_input::message_box_texts();
            test_hooks::stop_answering_message_boxes();
            EXPECT_EQ(said, refused ? std::vector<std::wstring>{L"Waiting real number"} : std::vector<std::wstring>{}) << what;
            EXPECT_EQ(refused, hostile.text.startsWith(u'-')) << what << ": only a rate that cannot be a VAT rate is refused";
            EXPECT_TRUE(std::isfinite(calc.calculation().settings.nds_percent)) << what;
            EXPECT_GT(100 + calc.calculation().settings.nds_percent, 0) << what;
            expect_sound_pane(what);
        }
    }
}

}  // namespace

namespace {

// An amount and a rate whose interest is too large for a number: a message in the running
// language, and the figures it spoils show "—".
TEST_F(SummaryHostileInput, AnInterestTooLargeForANumberIsToldAndShowsNoFigure) {
    for (int language : {0, 1}) {
        stop();
        start(language);
        test_hooks::answer_message_boxes(IDOK);
        add_record(1, 1, 2020, "1e308", false, "1e300");
        add_record(1, 6, 2020, "1e308", false, "1e300");
        std::vector<std::wstring> said = ui_input::message_box_texts();
        test_hooks::stop_answering_message_boxes();
        // Each record stored while the figures overflow is told of.
        const std::wstring told = language ? L"Результат слишком велик, чтобы его вычислить" : L"The result is too large to be computed";
        EXPECT_EQ(said, std::vector<std::wstring>(2, told));
        EXPECT_EQ(total(), L"—");
        expect_sound_pane("overflow");
    }
}

}  // namespace
