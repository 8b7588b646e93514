// "Key rate periods..." and "Report..." in the summary pane, with real input: the periods filled in
// show in the list with the totals the engine gives, a second filling doubles nothing, a refusal
// changes nothing; the report of the pane's figures saved from the menu and from the result dialog.
#include "files/calc_files.h"
#include "panes/figure_text.h"
#include "platform/services/services_test_hooks.h"
#include "platform/window/window_test_hooks.h"
#include "dialogs/tests/rates_ui_support.h"
#include "dialogs/app_state.h"
#include "texts/localization.h"
#include "summary/key_rate_fill.h"
#include "dialogs/tests/summary_pane_fixture.h"

#include <QApplication>
#include <QMenu>
#include <QProcess>
#include <QTimer>

#include <cstdio>
#include <filesystem>

namespace {

using namespace summary_test;

// The key rate of the help's example: 21 % until 8.6.2025, 20 % from 9.6.2025, 18 % from 28.7.2025.
const std::vector<DatedRate> kKeyRates = {{{28, 10, 2024}, 21.0}, {{9, 6, 2025}, 20.0}, {{28, 7, 2025}, 18.0}};

// Runs steps on the dialog that holds the control once it is the active window, however many
// turns of the loops it takes to come up (a command that opens it after another dialog closed).
void when_dialog_with(int control, std::function<void(HWND dialog)> steps) {
    auto* waiting = new QTimer;
    QObject::connect(waiting, &QTimer::timeout, [waiting, control, steps = std::move(steps)] {
        HWND active = GetActiveWindow();
        if (!active || !GetDlgItem(active, control)) return;
        waiting->stop();
        waiting->deleteLater();
        steps(active);
    });
    waiting->start(10);
}

// "300,000.00": a figure as the English report writes it.
std::string grouped(const std::string& figure) {
    std::string text = figure;
    for (std::size_t at = text.find('.'); at > 3 && text[at - 4] != '-'; at -= 3)
        text.insert(at - 3, ",");
    return text;
}

std::string money(double figure) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", figure);
    return text;
}

class SummaryKeyRate : public SummaryPaneTest {
protected:
    void SetUp() override {
        saved_rates_ = app_rate_tables();
        app_rate_tables().key_rates = kKeyRates;
    }
    void TearDown() override {
        test_hooks::stop_answering_file_dialogs();
        SummaryPaneTest::TearDown();
        app_rate_tables() = saved_rates_;
    }

    // The debt and the payment of the help's example, to 31.7.2025.
    std::string example_file() {
        const std::string path = file("claim.kbx");
        write_file(path, summary_file(false, "18.000000", "31.7.2025", {{"1.4.2025", "300000.000000"}, {"16.6.2025", "-100000.000000"}}));
        return path;
    }

    // The dialog is answered OK as it opens.
    void fill_with_ok() {
        when_modal([](HWND dialog) { rates_ui::tap_soft_key(dialog, 0); });
        pane_->fill_key_rate_periods();
        window_test_hooks::run_until_idle();
    }

    RateTables saved_rates_;
};

TEST_F(SummaryKeyRate, FilledPeriodsShowWithTheEnginesTotalsAndAreNeverDoubled) {
    for (const int language : {0, 1}) {
        ComplexCalcDlg& calc = start(language);
        const std::string path = example_file();
        ASSERT_EQ(calc.load(wide(path)), 0);
        tap_row(1);  // the payment
        ASSERT_EQ(calc.selected_index(), 1);

        ComplexCalc expected;
        ASSERT_EQ(read_complex_calc(wide(path), expected, app_rate_tables()), IO_Error::Success);
        ASSERT_EQ(::fill_key_rate_periods(expected, kKeyRates, KeyRateFillOptions{}).status, KeyRateFillStatus::Filled);
        const SummaryTotals totals = compute_summary(expected, app_calcs());

        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE(run);
            fill_with_ok();
            EXPECT_EQ(rows().size(), expected.records.size());
            EXPECT_EQ(rows().size(), 4u) << "two rate changes inserted";
            EXPECT_DOUBLE_EQ(calc.totals().debt_with_interest(), totals.debt_with_interest());
            EXPECT_EQ(total(), written_figure_text(totals.debt_with_interest()));
            EXPECT_EQ(money(calc.totals().total_interest), "17939.73") << "the help's worked example";
            EXPECT_TRUE(calc.modified);
            // The payment stays the selected record; it now stands after the rate change of 8.6.2025.
            ASSERT_GE(calc.selected_index(), 0);
            EXPECT_EQ(calc.calculation().records[static_cast<std::size_t>(calc.selected_index())].amount, -100000.0);
        }
        picture("key_rate_filled");
        stop();
    }
}

TEST_F(SummaryKeyRate, ARefusalShowsWhyAndChangesNothing) {
    ComplexCalcDlg& calc = start();
    const std::string path = file("early.kbx");
    // The debt begins before the table's first rate.
    write_file(path, summary_file(false, "18.000000", "31.7.2025", {{"1.4.2020", "1000.000000"}}));
    ASSERT_EQ(calc.load(wide(path)), 0);
    const std::vector<std::wstring> before = rows();
    const std::wstring total_before = total();
    test_hooks::answer_message_boxes(IDOK);
    fill_with_ok();
    ASSERT_EQ(test_hooks::message_box_calls().size(), 1u);
    EXPECT_EQ(test_hooks::message_box_calls()[0].text, key_rate_fill_message(KeyRateFillStatus::BeforeTable));
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(total(), total_before);
    EXPECT_FALSE(calc.modified);

    // Cancel in the dialog changes nothing either.
    when_modal([](HWND dialog) { rates_ui::tap_soft_key(dialog, 1); });
    calc.fill_key_rate_periods();
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(test_hooks::message_box_calls().size(), 1u);
}

TEST_F(SummaryKeyRate, TheRecordListsContextMenuFillsThePeriodsIn) {
    ComplexCalcDlg& calc = start();
    ASSERT_EQ(calc.load(wide(example_file())), 0);
    // The dialog opens from the menu's command; it is answered once it is the active window.
    when_dialog_with(IDC_KEY_RATE_YEARLY, [](HWND dialog) { rates_ui::tap_soft_key(dialog, 0); });
    std::vector<std::string> seen;
    QTimer::singleShot(0, [&] { choose_in_menu(QString::fromStdWString(L"Key rate periods..."), &seen); });
    QTest::mouseClick(widget(control(IDC_SUMMARY_LIST)), Qt::RightButton, Qt::NoModifier, row_point(0));
    for (int turn = 0; turn < 100 && rows().size() != 4u; ++turn) window_test_hooks::run_until_idle();
    EXPECT_EQ(rows().size(), 4u);
    EXPECT_TRUE(calc.modified);
}

std::string pdf_text(const std::string& path) {
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QString::fromStdString(path), QStringLiteral("-")});
    tool.waitForFinished(30000);
    return tool.readAllStandardOutput().toStdString();
}

// The report, from the menu or from the result dialog's button, holds the pane's own figures.
TEST_F(SummaryKeyRate, TheReportHoldsThePanesFiguresFromTheMenuAndTheResultDialog) {
    ComplexCalcDlg& calc = start();
    ASSERT_EQ(calc.load(wide(example_file())), 0);
    fill_with_ok();
    const std::string interest = money(calc.totals().total_interest);
    const std::string with_interest = money(calc.totals().debt_with_interest());
    struct Case {
        int radio;
        const char* name;
        bool from_result_dialog;
        bool pdf;
        bool totals;  // the CSV is the table alone
    };
    const Case cases[] = {
        {IDC_REPORT_HTML, "claim.html", false, false, true},
        {IDC_REPORT_CSV, "claim.csv", false, false, false},
        {IDC_REPORT_PDF, "claim.pdf", true, true, true},
    };
    for (const Case& c : cases) {
        const std::string out = file(c.name);
        test_hooks::answer_file_dialogs(wide(out));
        const auto choose = [radio = c.radio](HWND dialog) {
            rates_ui::tap(GetDlgItem(dialog, radio));
            rates_ui::tap_soft_key(dialog, 0);
        };
        if (c.from_result_dialog) {
            when_modal([&](HWND result) {
                when_dialog_with(IDC_REPORT_PDF, choose);
                rates_ui::tap(GetDlgItem(result, IDC_RESULT_REPORT));
            });
            tap(control(IDC_SUMMARY_RESULT));
        } else {
            when_modal(choose);
            calc.show_report();
        }
        window_test_hooks::run_until_idle();
        ASSERT_TRUE(std::filesystem::exists(out)) << c.name;
        const std::string text = c.pdf ? pdf_text(out) : file_bytes(out);
        // The table alone (CSV) writes its figures as plain numbers and sums only the interest.
        const auto shown = [&c](const std::string& figure) { return c.totals ? grouped(figure) : figure; };
        for (const std::string& figure : {std::string("300000.00"), std::string("11736.99"), std::string("394.52"), interest})
            EXPECT_NE(text.find(shown(figure)), std::string::npos) << figure << " in " << c.name;
        EXPECT_EQ(text.find(shown(with_interest)) != std::string::npos, c.totals) << with_interest << " in " << c.name;
        EXPECT_EQ(test_hooks::file_dialog_calls().at(0).initial_name,
                  std::filesystem::path(c.name).replace_extension().wstring() + std::filesystem::path(c.name).extension().wstring())
            << "the calculation's own name";
    }
}

}  // namespace
