// The summary pane and its dialogs as the user sees them, in English and Russian: every text
// and figure whole on the device screen. The pictures go to TALLIMO_SHOTS_DIR when it is set.
#include "dialogs/tests/summary_pane_fixture.h"
#include "dialogs/tests/pane_test_support.h"

#include "platform/window/window_test_hooks.h"
#include "panes/figure_text.h"
#include "settings/registry_settings.h"

#include <QFontMetrics>
#include <QStringList>
#include <QWidget>

namespace summary_test {
namespace {

class ScreensTest : public SummaryPaneTest {
protected:
    void enter_several_records() {
        add_record(1, 2, 2024, "1000", false, "16");
        add_record(15, 3, 2024, "250", true, "16");
        add_record(28, 12, 2024, "12500.5", false, "21");
        type_date(control(IDC_SUMMARY_END_DATE), 30, 6, 2025);
    }
    // The width a cell's text needs in the list: the text and 3 pixels either side.
    int needed(const std::wstring& text) const {
        return widget(control(IDC_SUMMARY_LIST))->fontMetrics().horizontalAdvance(QString::fromStdWString(text)) + 6;
    }
    int column_width(int column) const {
        return static_cast<int>(SendMessageW(control(IDC_SUMMARY_LIST), LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
    }
};

// Every child control lies inside its window, and no label's text is wider than its box.
void expect_whole(HWND dlg) {
    RECT client{};
    GetClientRect(dlg, &client);
    for (HWND child = GetWindow(dlg, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child)) continue;
        RECT r{};
        GetWindowRect(child, &r);
        POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
        ScreenToClient(dlg, &corners[0]);
        ScreenToClient(dlg, &corners[1]);
        const std::wstring text = text_of(child);
        EXPECT_GE(corners[0].x, 0) << QString::fromStdWString(text).toStdString();
        EXPECT_LE(corners[1].x, client.right) << QString::fromStdWString(text).toStdString();
        EXPECT_LE(corners[1].y, client.bottom) << QString::fromStdWString(text).toStdString();
        wchar_t kind[32] = {};
        GetClassNameW(child, kind, 32);
        if (std::wstring(kind) != L"Static" && std::wstring(kind) != L"STATIC") continue;
        const QWidget* label = widget(child);
        const QRect needed = label->fontMetrics().boundingRect(label->rect(), Qt::TextWordWrap, QString::fromStdWString(text));
        EXPECT_LE(needed.height(), label->height()) << QString::fromStdWString(text).toStdString();
        EXPECT_LE(needed.width(), label->width()) << QString::fromStdWString(text).toStdString();
    }
}

TEST_F(ScreensTest, ThePaneWithSeveralRecords) {
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        start(language);
        enter_several_records();
        tap_row(1);
        const std::vector<std::wstring> shown = rows();
        ASSERT_EQ(shown.size(), 3u);
        // The date column holds the locale's short date; all four columns fit the list.
        EXPECT_GE(column_width(0), needed(short_date(28, 12, 2024)));
        RECT list{};
        GetClientRect(control(IDC_SUMMARY_LIST), &list);
        EXPECT_LE(column_width(0) + column_width(1) + column_width(2) + column_width(3), list.right);
        // Each figure is whole in its column, the grouped thousands with it.
        for (const std::wstring& row : shown) {
            const QStringList cells = QString::fromStdWString(row).split(QStringLiteral(" | "));
            ASSERT_EQ(cells.size(), 4);
            for (int column = 1; column < 4; ++column)
                EXPECT_GE(column_width(column), needed(cells[column].toStdWString())) << cells[column].toStdString();
        }
        expect_whole(pane());
        picture("pane");
        stop();
    }
}

// Ten-digit amounts: the figure columns are wider together than the list, which scrolls
// sideways; the date and the running debt stay in view together, each figure whole.
TEST_F(ScreensTest, TenDigitAmountsKeepTheDateAndTheDebtInView) {
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        start(language);
        add_record(1, 2, 2024, "7557584910.55", false, "16");
        add_record(15, 3, 2024, "1234567890.12", true, "16");
        type_date(control(IDC_SUMMARY_END_DATE), 30, 6, 2025);
        const std::vector<std::wstring> shown = rows();
        ASSERT_EQ(shown.size(), 2u);
        RECT list{};
        GetClientRect(control(IDC_SUMMARY_LIST), &list);
        EXPECT_LE(column_width(0) + column_width(1), list.right);
        for (const std::wstring& row : shown) {
            const QStringList cells = QString::fromStdWString(row).split(QStringLiteral(" | "));
            ASSERT_EQ(cells.size(), 4);
            for (int column = 1; column < 4; ++column)
                EXPECT_GE(column_width(column), needed(cells[column].toStdWString())) << cells[column].toStdString();
        }
        EXPECT_EQ(shown[0].substr(shown[0].find(L" | ") + 3, 16), language ? L"7\u00A0557\u00A0584\u00A0910,55" : L"7,557,584,910.55");
        picture("ten_digit_amounts");
        stop();
    }
}

// The largest amount a number holds to the kopeck, written by the user into the editor: the
// total, the result dialog's figures and the editor's amount opened again show it whole, grouped.
TEST_F(ScreensTest, TheLargestAmountIsWholeInTheTotalTheResultAndTheEditor) {
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        start(language);
        add_record(1, 2, 2024, "45000000000000", false, "16");
        add_record(1, 3, 2024, "45071992547409.92", false, "0");
        EXPECT_TRUE(pane_tests::shows_whole_text(control(IDC_SUMMARY_TOTAL))) << QString::fromStdWString(total()).toStdString();
        when_modal([&](HWND dlg) {
            for (int id : {IDC_RESULT_DEBT, IDC_RESULT_INTEREST, IDC_RESULT_DEBT_WITH_INTEREST})
                EXPECT_TRUE(pane_tests::shows_whole_text(GetDlgItem(dlg, id))) << id;
            EXPECT_EQ(item_text(dlg, IDC_RESULT_DEBT), written_figure_text(pane_tests::kLargestAmount));
            soft_key("OK");
        });
        tap(control(IDC_SUMMARY_RESULT));
        tap_row(1);
        when_modal([&](HWND sheet) {
            HWND amount = GetDlgItem(page_with(sheet, IDC_DEBT_AMOUNT), IDC_DEBT_AMOUNT);
            EXPECT_EQ(text_of(amount), written_figure_text(45071992547409.92));
            EXPECT_TRUE(pane_tests::shows_whole_text(amount));
            soft_key(language ? "ОK" : "OK");
        });
        tap(control(IDC_RECORD_EDIT));
        EXPECT_EQ(pane_->calculation().records[1].amount, 45071992547409.92) << "the grouped amount reads back as it was";
        stop();
    }
}

TEST_F(ScreensTest, TheEditorPagesAndTheSettings) {
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        start(language);
        add_record(1, 2, 2024, "1000", false, "16");
        tap_row(0);
        const char* cancel = language ? "Отмена" : "Cancel";
        when_modal([&](HWND sheet) {
            expect_whole(page_with(sheet, IDC_DEBT_AMOUNT));
            picture("editor_debt");
            tap_tab(sheet, 1);
            HWND document = page_with(sheet, IDC_DOC_NUMBER);
            retype(GetDlgItem(document, IDC_DOC_NUMBER), QStringLiteral("17/2"));
            expect_whole(document);
            picture("editor_document");
            soft_key(cancel);
        });
        tap(control(IDC_RECORD_EDIT));
        when_modal([&](HWND dlg) {
            tap(GetDlgItem(dlg, IDC_SETTINGS_VAT_INCLUDED));
            expect_whole(dlg);
            picture("settings");
            soft_key("OK");
        });
        tap(control(IDC_SUMMARY_SETTINGS));
        reg_set_dword(HKEY_CURRENT_USER, kProgramKey, L"RussianLaw", 1);
        when_modal([&](HWND dlg) {
            expect_whole(dlg);
            picture("result");
            soft_key("OK");
        });
        tap(control(IDC_SUMMARY_RESULT));
        stop();
    }
}

}  // namespace
}  // namespace summary_test
