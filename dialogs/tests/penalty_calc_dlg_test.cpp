// The penalty pane driven as its user drives it: debts and payments typed into the entry editor,
// the rule set chosen in the settings, the end date typed, the totals read off the pane, the
// breakdown of a debt, and the calculation saved and opened again.
#include "dialogs/penalty_calc_dlg.h"
#include "dialogs/tests/summary_pane_fixture.h"

#include "dialogs/list_cells.h"
#include "files/calc_files.h"
#include "platform/base/tests/fixed_clock.h"
#include "platform/base/text_convert.h"
#include "platform/services/services_test_hooks.h"
#include "platform/window/window_test_hooks.h"
#include "dialogs/app_state.h"
#include "texts/localization.h"

#include <QDir>

#include <cstdlib>
#include <filesystem>

#include <memory>
#include <string>
#include <vector>

namespace summary_test {
namespace {

using Calls = std::vector<test_hooks::MessageBoxCall>;

class PenaltyPaneTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        language_ = GetParam();
        set_current_language(language_);
        platform_set_language(language_);
        fix_clock_at(2025, 3, 31, 10);
        ASSERT_TRUE(ui_input::register_controls(ICC_DATE_CLASSES | ICC_LISTVIEW_CLASSES));
        main_ = ui_input::stand_in_main_window();
        ASSERT_NE(main_, nullptr);
        pane_ = std::make_unique<PenaltyCalcDlg>();
        pane_->show(main_);
        ShowWindow(pane_->hwnd, SW_SHOW);
        window_test_hooks::run_until_idle();
        ASSERT_NE(pane_->hwnd, nullptr);
    }
    void TearDown() override {
        if (pane_) pane_->destroy();
        pane_.reset();
        if (main_) DestroyWindow(main_);
        window_test_hooks::run_until_idle();
        test_hooks::stop_answering_message_boxes();
        test_hooks::clear_system_time();
        set_current_language(0);
        platform_set_language(0);
    }

    // The OK beside Cancel (its Russian О is Cyrillic), and the one OK of a dialog.
    const char* ok() const { return language_ ? "ОK" : "OK"; }
    static const char* ok_alone() { return "OK"; }
    HWND control(int id) const { return GetDlgItem(pane_->hwnd, id); }
    std::wstring text(int id) const { return item_text(pane_->hwnd, id); }

    // Add, then the entry typed into the editor's page (pictured when named) and OK.
    void add(bool payment, int day, int month, int year, const char* amount, const char* document, const char* shot = nullptr) {
        when_modal([=, this](HWND sheet) {
            HWND page = page_with(sheet, IDC_ENTRY_AMOUNT);
            ASSERT_NE(page, nullptr);
            if (payment) {
                HWND kind = GetDlgItem(page, IDC_ENTRY_KIND);
                SetFocus(kind);
                key(kind, Qt::Key_Down);
            }
            type_date(GetDlgItem(page, IDC_ENTRY_DATE), day, month, year);
            retype(GetDlgItem(page, IDC_ENTRY_AMOUNT), QString::fromUtf8(amount));
            retype(GetDlgItem(page, IDC_ENTRY_DOCUMENT), QString::fromUtf8(document));
            if (shot) picture(shot);
            soft_key(ok());
        });
        tap(control(IDC_RECORD_ADD));
    }
    // The settings opened, the set of this place in the list chosen by keys (pictured when named), and OK.
    void choose_rules(int downs, const char* shot = nullptr) {
        when_modal([=, this](HWND dlg) {
            HWND sets = GetDlgItem(dlg, IDC_PENALTY_RULE_SET);
            SetFocus(sets);
            key(sets, Qt::Key_Home);
            for (int i = 0; i < downs; ++i) key(sets, Qt::Key_Down);
            if (shot) picture(shot);
            soft_key(ok_alone());
        });
        tap(control(IDC_PENALTY_SETTINGS));
    }
    std::vector<std::wstring> rows() const {
        HWND list = control(IDC_PENALTY_LIST);
        std::vector<std::wstring> out;
        const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
        for (int r = 0; r < count; ++r) {
            std::wstring row;
            for (int c = 0; c < 4; ++c) {
                wchar_t cell[100] = {};
                LVITEMW item{};
                item.iSubItem = c;
                item.pszText = cell;
                item.cchTextMax = 100;
                SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(r), reinterpret_cast<LPARAM>(&item));
                row += (c ? L" | " : L"") + std::wstring(cell);
            }
            out.push_back(row);
        }
        return out;
    }
    // The sum's word and figure, and the debt left, as the pane shows them.
    std::vector<std::wstring> totals() const { return {text(IDC_PENALTY_SUM_LABEL), text(IDC_PENALTY_SUM), text(IDC_PENALTY_LEFT)}; }
    void picture(const char* name) {
        const QString folder = QString::fromStdString(window_test_hooks::pictures_folder(registry_.folder().string()));
        const QString path = QDir(folder).filePath(QStringLiteral("penalty_%1_%2.png").arg(name, language_ ? "ru" : "en"));
        window_test_hooks::run_until_idle();
        EXPECT_TRUE(window_test_hooks::save_screen_png(path.toStdString()));
    }
    std::wstring file(const char* name) const { return wide((registry_.folder() / name).string()); }
    std::wstring in_form(const wchar_t* english, const wchar_t* russian) const { return language_ ? russian : english; }

    TempRegistry registry_;
    std::unique_ptr<PenaltyCalcDlg> pane_;
    HWND main_ = nullptr;
    int language_ = 0;
};

// A debt of 100 000 due Monday 10.3.2025 and half of it paid on 20.3.2025, to 31.3.2025: under
// art. 395 at the key rate of 21 % a year 100 000 x 10 / 365 x 21 % = 575.34 and 50 000 x 11 /
// 365 x 21 % = 316.44; under a contract's 0.1 % a day 1 000.00 and 550.00. The pane reads the
// shipped Russian holidays and rates whatever law the program follows.
TEST_P(PenaltyPaneTest, DebtsAndPaymentsTypedInGiveTheTotalsOfTheRuleSetChosen) {
    EXPECT_EQ(text(IDC_PENALTY_RULES), in_form(L"Art. 395 interest", L"Проценты по ст. 395 ГК РФ"));
    EXPECT_FALSE(IsWindowEnabled(control(IDC_PENALTY_BREAKDOWN))) << "no debt yet";
    add(false, 10, 3, 2025, "100 000", "bill 1");
    add(true, 20, 3, 2025, "50000,00", "п/п 17", "entry");
    EXPECT_EQ(rows(), (std::vector<std::wstring>{in_form(L"10.03.2025 | 100,000.00 | 891.78 | bill 1", L"10.03.2025 | 100\u00A0000,00 | 891,78 | bill 1"),
                                                 L"20.03.2025 | " + in_form(L"-50,000.00", L"-50\u00A0000,00") + L" |  | п/п 17"}));
    EXPECT_EQ(totals(), (std::vector<std::wstring>{in_form(L"Interest", L"Проценты"), in_form(L"891.78", L"891,78"),
                                                   in_form(L"50,000.00", L"50\u00A0000,00")}));
    EXPECT_TRUE(pane_->modified);
    picture("pane");

    choose_rules(1, "settings");  // the contract's percent a day
    EXPECT_EQ(text(IDC_PENALTY_RULES), in_form(L"Contract, percent a day", L"Договорная, процент в день"));
    EXPECT_EQ(totals(), (std::vector<std::wstring>{in_form(L"Penalty", L"Неустойка"), in_form(L"1,550.00", L"1\u00A0550,00"),
                                                   in_form(L"50,000.00", L"50\u00A0000,00")}));
    EXPECT_EQ(pane_->calculation().rules, "contract");

    // The end date typed back to the day of payment: the payment's day is the last day charged.
    type_date(control(IDC_PENALTY_END_DATE), 20, 3, 2025);
    EXPECT_EQ(text(IDC_PENALTY_SUM), in_form(L"1,000.00", L"1\u00A0000,00"));
}

// The worked art. 395 claim: due Saturday 4.11.2023, moved past Monday 6.11 (a day off of the
// Russian calendar) to 7.11, 100 000 paid on 15.3.2024, to 15.9.2025: 56 616.36, as the engine's
// report of it says, though the program follows no country's law here.
TEST_P(PenaltyPaneTest, TheRussianCalendarMovesTheDueDate) {
    add(false, 4, 11, 2023, "250000", "act 7");
    add(true, 15, 3, 2024, "100000", "");
    type_date(control(IDC_PENALTY_END_DATE), 15, 9, 2025);
    EXPECT_EQ(text(IDC_PENALTY_SUM), in_form(L"56,616.36", L"56\u00A0616,36"));
}

// A row tapped, then Edit: the editor shows the entry, and a new date moves it to its place; Delete,
// confirmed, takes the selected row away and leaves Edit and Delete greyed.
TEST_P(PenaltyPaneTest, ARowEditedAndDeleted) {
    add(false, 10, 3, 2025, "1000", "first");
    add(false, 17, 3, 2025, "2000", "second");
    ASSERT_EQ(rows().size(), 2u);
    const int line = widget(control(IDC_PENALTY_LIST))->fontMetrics().height();
    tap(control(IDC_PENALTY_LIST), QPoint(20, line + 6 + (line + 4) + (line + 4) / 2));  // the second row
    EXPECT_EQ(pane_->model().selected(), 1);
    std::wstring shown_amount;
    when_modal([&](HWND sheet) {
        HWND page = page_with(sheet, IDC_ENTRY_AMOUNT);
        ASSERT_NE(page, nullptr);
        shown_amount = item_text(page, IDC_ENTRY_AMOUNT);
        type_date(GetDlgItem(page, IDC_ENTRY_DATE), 3, 3, 2025);
        soft_key(ok());
    });
    tap(control(IDC_RECORD_EDIT));
    EXPECT_EQ(shown_amount, L"2000.00");
    const std::vector<std::wstring> after_edit = rows();
    ASSERT_EQ(after_edit.size(), 2u);
    EXPECT_EQ(after_edit[0].substr(0, 10), L"03.03.2025");
    EXPECT_NE(after_edit[0].find(L"second"), std::wstring::npos);

    test_hooks::answer_message_boxes(IDYES);
    tap(control(IDC_RECORD_DELETE));
    const std::vector<std::wstring> after_delete = rows();
    ASSERT_EQ(after_delete.size(), 1u);
    EXPECT_NE(after_delete[0].find(L"first"), std::wstring::npos);
    EXPECT_EQ(test_hooks::message_box_calls().size(), 1u) << "Delete asks first";
    EXPECT_FALSE(IsWindowEnabled(control(IDC_RECORD_EDIT)));
    EXPECT_FALSE(IsWindowEnabled(control(IDC_RECORD_DELETE)));
}

// A cap typed in the settings cuts the sum: 1 % of the debt of 100 000 is 1 000.00 of the 1 550.00
// the contract's 0.1 % a day comes to; a cap that is no cap keeps the settings open.
TEST_P(PenaltyPaneTest, ACapTypedInTheSettings) {
    add(false, 10, 3, 2025, "100 000", "bill 1");
    add(true, 20, 3, 2025, "50000", "");
    choose_rules(1);
    ASSERT_EQ(text(IDC_PENALTY_SUM), in_form(L"1,550.00", L"1\u00A0550,00"));
    test_hooks::answer_message_boxes(IDOK);
    std::vector<bool> still_open;
    when_modal([&](HWND dlg) {
        EXPECT_EQ(item_text(dlg, IDC_PENALTY_CAP), L"") << "the contract set has no cap of its own";
        retype(GetDlgItem(dlg, IDC_PENALTY_CAP), QStringLiteral("ten"));
        soft_key(ok_alone());
        still_open.push_back(IsWindow(dlg) && IsWindowVisible(dlg));
        retype(GetDlgItem(dlg, IDC_PENALTY_CAP), QStringLiteral("1%"));
        soft_key(ok_alone());
    });
    tap(control(IDC_PENALTY_SETTINGS));
    EXPECT_EQ(still_open, std::vector<bool>{true});
    EXPECT_EQ(test_hooks::message_box_calls().size(), 1u);
    EXPECT_EQ(text(IDC_PENALTY_SUM), in_form(L"1,000.00", L"1\u00A0000,00"));
    ASSERT_TRUE(pane_->calculation().cap.has_value());
    EXPECT_EQ(pane_->calculation().cap->kind, PenaltyCap::Kind::PercentOfDebt);
}

// An amount that is no sum keeps the editor open with "Waiting real number"; nothing is added.
TEST_P(PenaltyPaneTest, AnAmountThatIsNoSumIsRefused) {
    test_hooks::answer_message_boxes(IDOK);
    std::vector<bool> still_open;
    for (const char* typed : {"12abc", "0", "-5"}) {
        when_modal([&, typed](HWND sheet) {
            HWND page = page_with(sheet, IDC_ENTRY_AMOUNT);
            ASSERT_NE(page, nullptr);
            retype(GetDlgItem(page, IDC_ENTRY_AMOUNT), QString::fromUtf8(typed));
            soft_key(ok());
            still_open.push_back(IsWindow(sheet) && IsWindowVisible(sheet));
            soft_key(language_ ? "Отмена" : "Cancel");
        });
        tap(control(IDC_RECORD_ADD));
    }
    EXPECT_EQ(still_open, (std::vector<bool>{true, true, true}));
    const Calls calls = test_hooks::message_box_calls();
    ASSERT_EQ(calls.size(), 3u);
    for (const auto& call : calls) EXPECT_EQ(call.text, message_text(Message::WaitingReal));
    EXPECT_TRUE(rows().empty());
}

// "..." opens on the selected row's debt: its stretches, and the formula of the one tapped.
TEST_P(PenaltyPaneTest, TheBreakdownOfTheSelectedDebt) {
    add(false, 3, 3, 2025, "1000", "first");
    add(false, 10, 3, 2025, "100 000", "second");
    add(true, 20, 3, 2025, "50000", "second");
    ASSERT_EQ(rows().size(), 3u);
    pane_->model().select(1);
    std::vector<std::wstring> debts, stretches;
    std::wstring formula;
    when_modal([&](HWND dlg) {
        HWND combo = GetDlgItem(dlg, IDC_BREAKDOWN_DEBT);
        for (int i = 0; i < static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0)); ++i) {
            wchar_t item[100] = {};
            SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item));
            debts.push_back(item);
        }
        debts.push_back(std::to_wstring(SendMessageW(combo, CB_GETCURSEL, 0, 0)));
        HWND list = GetDlgItem(dlg, IDC_BREAKDOWN_LIST);
        for (int r = 0; r < static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); ++r) {
            std::wstring row;
            for (int c = 0; c < 4; ++c) {
                wchar_t cell[100] = {};
                LVITEMW item{};
                item.iSubItem = c;
                item.pszText = cell;
                item.cchTextMax = 100;
                SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(r), reinterpret_cast<LPARAM>(&item));
                row += (c ? L" | " : L"") + std::wstring(cell);
            }
            stretches.push_back(row);
        }
        select_list_row(list, 1);
        window_test_hooks::run_until_idle();
        formula = item_text(dlg, IDC_BREAKDOWN_FORMULA);
        picture("breakdown");
        soft_key(ok_alone());
    });
    tap(control(IDC_PENALTY_BREAKDOWN));
    EXPECT_EQ(debts, (std::vector<std::wstring>{in_form(L"03.03.2025  1,000.00  first", L"03.03.2025  1\u00A0000,00  first"),
                                                in_form(L"10.03.2025  100,000.00  second", L"10.03.2025  100\u00A0000,00  second"),
                                                L"1"}));
    EXPECT_EQ(stretches, (std::vector<std::wstring>{in_form(L"11.03.2025 | 20.03.2025 | 10 | 575.34", L"11.03.2025 | 20.03.2025 | 10 | 575,34"),
                                                    in_form(L"21.03.2025 | 31.03.2025 | 11 | 316.44", L"21.03.2025 | 31.03.2025 | 11 | 316,44")}));
    EXPECT_EQ(formula, in_form(L"21.03.2025 – 31.03.2025: 50,000.00 × 11 × 21% / 365\u00A0=\u00A0316.44",
                               L"21.03.2025 – 31.03.2025: 50\u00A0000,00 × 11 × 21% / 365\u00A0=\u00A0316,44"));
}

// Saved and opened again, the calculation is the same: entries, set, options, end date and the
// report's header; a file of another kind is refused and leaves the pane as it was.
TEST_P(PenaltyPaneTest, SavedAndOpenedAgain) {
    add(false, 10, 3, 2025, "100 000", "bill 1");
    add(true, 20, 3, 2025, "50000", "");
    choose_rules(1);
    pane_->calculation().report_header.court = L"Арбитражный суд города Москвы";
    const std::vector<std::wstring> shown = rows();
    const std::wstring path = file("penalty.kbx");
    ASSERT_EQ(pane_->save(path), 0);
    EXPECT_FALSE(pane_->modified);
    pane_->new_calc();
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(pane_->calculation().rules, "395");

    ASSERT_EQ(pane_->load(path), 0);
    EXPECT_EQ(rows(), shown);
    EXPECT_EQ(pane_->calculation().rules, "contract");
    EXPECT_EQ(pane_->calculation().report_header.court, L"Арбитражный суд города Москвы");
    EXPECT_EQ(text(IDC_PENALTY_SUM), in_form(L"1,550.00", L"1\u00A0550,00"));
    EXPECT_EQ(pane_->file_name, path);

    const std::wstring days = file("days.kbx");
    write_file((registry_.folder() / "days.kbx").string(), "ver=1\nid_calc=DaysCalc\n");
    EXPECT_EQ(pane_->load(days), IO_Error::WrongCalcId);
    EXPECT_EQ(rows(), shown);
    EXPECT_EQ(pane_->file_name, path);
}

// "Report..." of the pane: the dialog offers the rule set's title, the court typed there stands on
// the report with the acts and the set's word for its sum, and the calculation keeps the header.
TEST_P(PenaltyPaneTest, TheReportFromThePane) {
    add(false, 4, 11, 2023, "250000", "act 7");
    add(true, 15, 3, 2024, "100000", "");
    type_date(control(IDC_PENALTY_END_DATE), 15, 9, 2025);
    pane_->modified = false;
    struct Output {
        int radio;
        const char* name;
    };
    for (const Output& output : {Output{IDC_REPORT_HTML, "claim.html"}, Output{IDC_REPORT_PDF, "claim.pdf"}}) {
        const std::wstring path = file(output.name);
        test_hooks::answer_file_dialogs(path);
        std::wstring offered;
        when_modal([&](HWND dialog) {
            offered = item_text(dialog, IDC_REPORT_TITLE);
            retype(GetDlgItem(dialog, IDC_REPORT_COURT), QStringLiteral("Арбитражный суд города Москвы"));
            tap(GetDlgItem(dialog, output.radio));
            soft_key(ok());
        });
        test_hooks::answer_message_boxes(IDOK);
        pane_->show_report();
        window_test_hooks::run_until_idle();
        for (const auto& call : test_hooks::message_box_calls()) ADD_FAILURE() << to_utf8(call.text);
        test_hooks::stop_answering_message_boxes();
        EXPECT_EQ(offered, in_form(L"Interest under art. 395 of the Civil Code",
                                   L"Проценты за пользование чужими денежными средствами (ст. 395 ГК РФ)"));
        const std::string written = file_bytes(to_utf8(path));
        if (output.radio == IDC_REPORT_HTML) {
            for (const char* seen : {"Арбитражный суд города Москвы", language_ ? "п. 1 ст. 395 ГК РФ" : "Civil Code art. 395 p. 1",
                                     language_ ? "Проценты" : "Interest", language_ ? "56\u00A0616,36" : "56,616.36"})
                EXPECT_NE(written.find(seen), std::string::npos) << seen;
        } else {
            EXPECT_EQ(written.substr(0, 5), "%PDF-");
            // The picture of its first page is drawn from this copy.
            if (std::getenv("TALLIMO_SHOTS_DIR"))
                std::filesystem::copy_file(native_path(path),
                                           std::filesystem::path(std::getenv("TALLIMO_SHOTS_DIR")) /
                                               (std::string("penalty_report_pane_") + (language_ ? "ru" : "en") + ".pdf"),
                                           std::filesystem::copy_options::overwrite_existing);
        }
    }
    EXPECT_TRUE(pane_->modified) << "the header is the calculation's";
    EXPECT_EQ(pane_->calculation().report_header.court, L"Арбитражный суд города Москвы");
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, PenaltyPaneTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) { return info.param ? "Russian" : "English"; });

}  // namespace
}  // namespace summary_test
