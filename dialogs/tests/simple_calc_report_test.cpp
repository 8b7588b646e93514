// "Report..." of the simple calculation: the report dialog chosen with real taps, the file it
// writes holding the pane's figures in every format, a file that cannot be written, and printing.
#include "dialogs/tests/simple_pane_fixture.h"
#include "platform/services/services_test_hooks.h"
#include "dialogs/tests/rates_ui_support.h"
#include "dialogs/report_dlg.h"
#include "reports/tests/worked_example.h"

#include <QProcess>

namespace {

using namespace simple_pane_tests;

// Lets pdftotext write to standard output (the "-" argument) and waits up to 30 seconds for it. If
// the tool cannot be started the text is empty, so the searches for figures in it fail.
std::string pdf_text(const std::filesystem::path& path) {
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QString::fromStdString(path.string()), QStringLiteral("-")});
    tool.waitForFinished(30000);
    return report_example::plain_spaces(tool.readAllStandardOutput().toStdString());
}

class SimpleReport : public SimplePaneTest {
protected:
    // The scripted answers are withdrawn before the base class takes the pane down, so they do not
    // carry over into the next test.
    void TearDown() override {
        test_hooks::stop_answering_file_dialogs();
        test_hooks::stop_answering_print_dialogs();
        SimplePaneTest::TearDown();
    }

    // "Report..." with the way of the radio tapped and OK.
    void report_by(int radio) {
        // The taps are arranged first because the report dialog is modal and show_report does not
        // return until it is closed.
        rates_ui::when_dialog_is_up([radio](HWND dialog) {
            rates_ui::tap(GetDlgItem(dialog, radio));
            rates_ui::tap_soft_key(dialog, 0);
        });
        pane_->show_report();
        // Lets work still queued after the dialog finish, so that callers can look at files and
        // recorded calls straight away.
        window_test_hooks::run_until_idle();
    }
};

// The example: 1000 over 30 days at 12 % a year is 9.86 of interest, in the report's words; the
// table alone (CSV) has no total with the interest, and its figures are plain numbers.
const std::vector<std::string> kFigures = {"1,000.00", "30", "9.86", "1,009.86"};
const std::vector<std::string> kRussianFigures = {"1 000,00", "30", "9,86", "1 009,86 руб."};
const std::vector<std::string> kTableFigures = {"1000.00", "30", "9.86"};
// With an empty list the search loop runs zero times, so for ODT the test checks that the file
// exists and how the file dialog was called, not the text.
const std::vector<std::string> kNoFigures;

TEST_F(SimpleReport, EachFormatWritesThePanesFigures) {
    struct Case {
        int radio;
        const char* name;
        const wchar_t* extension;
        bool pdf;
        const std::vector<std::string>& figures;
    };
    const Case cases[] = {
        {IDC_REPORT_PDF, "claim", L"pdf", true, kFigures},
        {IDC_REPORT_ODT, "claim", L"odt", false, kNoFigures},  // its text: the report tests
        {IDC_REPORT_HTML, "claim", L"html", false, kFigures},
        {IDC_REPORT_CSV, "claim", L"csv", false, kTableFigures},
    };
    enter_example();
    for (const Case& c : cases) {
        // The name typed without extension gets the format's.
        test_hooks::answer_file_dialogs((settings_.folder() / c.name).wstring());
        report_by(c.radio);
        // For the PDF case this gives "claim" + "." + "pdf", the name the report is expected to
        // build from the bare "claim" answered above.
        const std::filesystem::path written = settings_.folder() / (std::string(c.name) + "." +
                                                                    std::filesystem::path(c.extension).string());
        ASSERT_TRUE(std::filesystem::exists(written)) << written;
        // A PDF has to go through the text extractor, while the other formats are searched as they
        // lie on disk.
        const std::string text = c.pdf ? pdf_text(written) : read_file(written);
        for (const std::string& figure : c.figures) EXPECT_NE(text.find(figure), std::string::npos) << figure << " in " << written;
        // Exactly one call is expected in every pass, which relies on the record starting afresh
        // when new answers are set at the top of the loop.
        const auto asked = test_hooks::file_dialog_calls();
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_TRUE(asked[0].save);
        EXPECT_EQ(asked[0].default_extension, c.extension);
        EXPECT_TRUE(asked[0].flags & OFN_OVERWRITEPROMPT);
        ASSERT_EQ(asked[0].filters.size(), 1u);
        EXPECT_NE(asked[0].filters[0].patterns.find(c.extension), std::wstring::npos);
        EXPECT_EQ(asked[0].initial_name, L"report." + std::wstring(c.extension)) << "a calculation never saved";
        std::filesystem::remove(written);
    }
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(pane_->modified) << "the figures were calculated from the fields";
}

// The header typed in the dialog stands on the report and stays with the calculation: the pane
// is modified, its file keeps it, and the dialog shows it again once the file is opened.
TEST_F(SimpleReport, TheHeaderTypedInTheDialogIsPrintedAndKeptWithTheCalculation) {
    // Language 0 is English and 1 Russian. The pane is reopened in each pass so that a header or
    // title from the first language cannot reach the second.
    for (const int language : {0, 1}) {
        close_pane();
        open_pane(language);
        enter_example();
        const std::filesystem::path out = settings_.folder() / "claim.html";
        test_hooks::answer_file_dialogs(out.wstring());
        std::wstring offered_title;
        rates_ui::when_dialog_is_up([&](HWND dialog) {
            wchar_t text[200];
            // GetDlgItemTextW returns 0 for an empty field as well as on failure; both are taken
            // as an empty string.
            offered_title = GetDlgItemTextW(dialog, IDC_REPORT_TITLE, text, 200) ? text : L"";
            type_over(GetDlgItem(dialog, IDC_REPORT_COURT), QStringLiteral("Moscow Arbitration Court"));
            type_over(GetDlgItem(dialog, IDC_REPORT_SIGNED_BY), QStringLiteral("I. Ivanov"));
            rates_ui::tap(GetDlgItem(dialog, IDC_REPORT_HTML));
            rates_ui::tap_soft_key(dialog, 0);
        });
        pane_->show_report();
        window_test_hooks::run_until_idle();
        EXPECT_EQ(offered_title, language ? L"Простой расчет" : L"Simple calculation") << "the title by what is computed";
        const std::string html = read_file(out);
        EXPECT_NE(html.find("Moscow Arbitration Court"), std::string::npos);
        EXPECT_NE(html.find("I. Ivanov"), std::string::npos);
        EXPECT_TRUE(pane_->modified);

        // From here on the header must survive a round trip: it is saved, the pane is closed, and
        // a new pane loads the file. What the dialog then shows can come only from the file, not
        // from the old pane's memory.
        const std::filesystem::path saved = file("claim.kbx");
        ASSERT_EQ(pane_->save(saved.wstring()), 0);
        EXPECT_NE(read_file(saved).find("report_court=Moscow Arbitration Court\n"), std::string::npos);
        close_pane();
        open_pane(language);
        ASSERT_EQ(load(saved), 0);
        std::wstring court, title;
        rates_ui::when_dialog_is_up([&](HWND dialog) {
            wchar_t text[200];
            court = GetDlgItemTextW(dialog, IDC_REPORT_COURT, text, 200) ? text : L"";
            title = GetDlgItemTextW(dialog, IDC_REPORT_TITLE, text, 200) ? text : L"";
            // Soft key 1 is Cancel, so the dialog is opened just to read its fields, and the
            // freshly loaded pane must stay unmodified.
            rates_ui::tap_soft_key(dialog, 1);
        });
        pane_->show_report();
        EXPECT_EQ(court, L"Moscow Arbitration Court");
        EXPECT_EQ(title, offered_title) << "an untouched title is not kept";
        EXPECT_FALSE(pane_->modified) << "a cancelled dialog changes nothing";
        std::filesystem::remove(out);
    }
}

// The folder exists when the answer is prepared and is removed before the report is made, so the
// chosen path has lost its parent by the time of writing. That the folder is still absent
// afterwards also proves that no file was left in it.
TEST_F(SimpleReport, AFolderThatWentAwayShowsTheFileErrorAndWritesNothing) {
    enter_example();
    test_hooks::answer_message_boxes(IDOK);
    for (const int radio : {IDC_REPORT_PDF, IDC_REPORT_HTML, IDC_REPORT_CSV}) {
        const std::filesystem::path gone = settings_.folder() / "gone";
        std::filesystem::create_directory(gone);
        test_hooks::answer_file_dialogs((gone / "claim.txt").wstring());
        std::filesystem::remove(gone);
        report_by(radio);
        EXPECT_FALSE(std::filesystem::exists(gone)) << radio;
        ASSERT_FALSE(messages().empty()) << radio;
        const std::wstring shown = messages().back();
        EXPECT_TRUE(shown == file_error_text(1) || shown == file_error_text(4)) << radio;
    }
    // Messages add up over the loop: three formats, one error box each, with no second box for the
    // same failure.
    EXPECT_EQ(messages().size(), 3u);
}

TEST_F(SimpleReport, PrintsThroughThePrintDialog) {
    for (const int language : {0, 1}) {
        close_pane();
        open_pane(language);
        enter_example();
        // Each language prints to its own file, so the second pass cannot pass by reading the
        // first one's output.
        const std::filesystem::path printed = settings_.folder() / ("printed" + std::to_string(language) + ".pdf");
        test_hooks::answer_print_dialogs(printed.wstring());
        report_by(IDC_REPORT_PRINT);
        const std::string text = pdf_text(printed);
        for (const std::string& figure : language ? kRussianFigures : kFigures)
            EXPECT_NE(text.find(figure), std::string::npos) << figure << "\n" << text;
        EXPECT_NE(text.find(language ? "Страница 1 из 1" : "Page 1 of 1"), std::string::npos) << text;
        // Printing must go through the print dialog once per pass and never ask for a file name,
        // unlike the four file formats.
        ASSERT_EQ(test_hooks::print_calls().size(), 1u);
        EXPECT_TRUE(test_hooks::file_dialog_calls().empty());
    }
}

TEST_F(SimpleReport, CancelMakesNothingAndTheDialogFitsInBothLanguages) {
    for (const int language : {0, 1}) {
        close_pane();
        open_pane(language);
        enter_example();
        // An answer is ready although no file dialog is expected: if one did open after Cancel, it
        // would be recorded and fail the check below instead of waiting for a user.
        test_hooks::answer_file_dialogs((settings_.folder() / "never").wstring());
        rates_ui::when_dialog_is_up([language](HWND dialog) {
            rates_ui::keep_screen_picture(language ? "report_dialog_ru" : "report_dialog_en");
            rates_ui::tap_soft_key(dialog, 1);
        });
        pane_->show_report();
        EXPECT_TRUE(test_hooks::file_dialog_calls().empty());
    }
}

}  // namespace
