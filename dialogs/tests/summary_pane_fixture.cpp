/*
 * Drives the summary pane with key events and mouse clicks on the widgets behind its windows, and
 * reads back what it shows. A test calls start() for a pane with a fixed language, clock and
 * rates, then types, taps and opens dialogs; the language kept there later picks the soft-key
 * label and the picture's name. Work inside a dialog is scheduled with when_modal before the
 * action that opens it, and the helpers that click let the event loop settle before they return.
 * stop() takes the pane down, and TearDown also resets the language, the clock and the message
 * boxes.
 */
#include "dialogs/tests/summary_pane_fixture.h"

#include "platform/base/tests/fixed_clock.h"
#include "platform/services/date_forms.h"
#include "platform/window/device_screen.h"
#include "platform/window/window_system.h"
#include "platform/window/window_test_hooks.h"
#include "dialogs/app_state.h"
#include "texts/localization.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTimer>

#include <fstream>
#include <iterator>

namespace summary_test {

QWidget* widget(HWND hwnd) { return platform::window::widget_of(hwnd); }

// Typed key by key; a letter that no key of the test keyboard names (Cyrillic) comes as the
// text of a key event, as an input method gives it.
void type_text(HWND hwnd, const QString& text) {
    ASSERT_NE(widget(hwnd), nullptr);
    for (QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClicks(widget(hwnd), QString(c));
        } else {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(widget(hwnd), &press);
            QApplication::sendEvent(widget(hwnd), &release);
        }
    }
    window_test_hooks::run_until_idle();
}

void retype(HWND field, const QString& text) {
    // A combo box is typed into through its edit part.
    HWND edit = ui_input::edit_of(field);
    SetFocus(edit);
    window_test_hooks::run_until_idle();
    key(edit, Qt::Key_End);
    // The length is read once, before anything is deleted. Backspace removes what stands before
    // the caret, which is why End is pressed first: "18.00" takes five.
    for (int n = GetWindowTextLengthW(edit); n > 0; --n) key(edit, Qt::Key_Backspace);
    type_text(edit, text);
}

void soft_key(const char* label) {
    for (QPushButton* button : platform::window::device_screen_widget()->findChildren<QPushButton*>()) {
        if (!button->isVisible() || button->text() != QString::fromUtf8(label)) continue;
        QTest::mouseClick(button, Qt::LeftButton);
        window_test_hooks::run_until_idle();
        // The click may have closed the dialog and deleted buttons that are still in the list, so
        // the search must not go on.
        return;
    }
    ADD_FAILURE() << "no soft key " << label;
}

void type_date(HWND picker, int day, int month, int year) {
    const QString format = platform::services::short_date_format();
    SetFocus(picker);
    window_test_hooks::run_until_idle();
    // Follows the short date format in force: dd.MM.yyyy gives d, M, y and M/d/yyyy gives M, d, y,
    // each letter counting once, at its first place.
    QString order;
    for (QChar c : format)
        if ((c == u'd' || c == u'M' || c == u'y') && !order.contains(c)) order += c;
    for (QChar field : order) {
        // Leading zeros fill each part, so 1.7.2009 is typed as 01, 07 and 2009 when the day comes
        // first.
        const int value = field == u'd' ? day : field == u'M' ? month : year;
        // Each part moves on to the next by itself once its digits are typed.
        QTest::keyClicks(widget(picker), QString::number(value).rightJustified(field == u'y' ? 4 : 2, u'0'));
    }
}

void choose_in_calendar(HWND picker, int day) {
    QWidget* w = widget(picker);
    tap(picker, QPoint(w->width() - 6, w->height() / 2));
    auto* calendar = w->window()->findChild<QCalendarWidget*>(QStringLiteral("date_picker_calendar"));
    ASSERT_NE(calendar, nullptr);
    auto* view = calendar->findChild<QTableView*>();
    ASSERT_NE(view, nullptr);
    QAbstractItemModel* model = view->model();
    // The first row names the weekdays; the days of the month shown are in the rows below it.
    for (int r = 1; r < model->rowCount(); ++r)
        for (int c = 0; c < model->columnCount(); ++c) {
            const QModelIndex index = model->index(r, c);
            // Row 1 may begin with the end of the month before, and the last rows may hold the
            // start of the next. So a 31 in row 1 and a 3 in row 6 are passed over, and a number
            // that appears twice is clicked in the month shown.
            const bool this_month = !(r == 1 && model->data(index).toInt() > 7) && !(r > 4 && model->data(index).toInt() < 15);
            if (!this_month || model->data(index).toInt() != day) continue;
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(index).center());
            window_test_hooks::run_until_idle();
            return;
        }
    ADD_FAILURE() << "no day " << day << " in the calendar";
}

std::wstring item_text(HWND dlg, int id) { return text_of(GetDlgItem(dlg, id)); }

std::wstring short_date(int day, int month, int year) {
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(year);
    st.wMonth = static_cast<WORD>(month);
    st.wDay = static_cast<WORD>(day);
    wchar_t text[100] = {};
    GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, text, 100);
    return text;
}

// Call this just before the action that opens the dialog. The zero timer fires in the dialog's own
// event loop while that action is still waiting; if the loop turned earlier, the steps would get
// whatever window was active then.
void when_modal(std::function<void(HWND modal)> steps) {
    QTimer::singleShot(0, [steps = std::move(steps)] {
        window_test_hooks::run_until_idle();
        HWND modal = GetActiveWindow();
        steps(modal);
        // Steps that failed half-way may have left the dialog open: it is cancelled.
        if (::testing::Test::HasFailure() && IsWindow(modal)) {
            // The action that opened the dialog returns only once it closes, so one left open
            // would hold up the whole test.
            SendMessageW(modal, WM_COMMAND, IDCANCEL, 0);
            window_test_hooks::run_until_idle();
        }
    });
}

HWND page_with(HWND sheet, int id) {
    for (HWND child = GetWindow(sheet, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (GetDlgItem(child, id)) return child;
    return nullptr;
}

void tap_tab(HWND sheet, int index) {
    auto* tabs = widget(sheet)->findChild<QTabBar*>(QStringLiteral("property_sheet_tabs"));
    ASSERT_NE(tabs, nullptr);
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(index).center());
    window_test_hooks::run_until_idle();
}

// Needs a popup menu that is already open. The optional list gets each item with + for enabled or
// - for disabled, as in "Report...+", and the loop runs on past a match so that it is complete. If
// the item is missing or disabled the menu is closed without a failure, so the caller has to check
// the outcome.
void choose_in_menu(const QString& text, std::vector<std::string>* seen) {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* chosen = nullptr;
    for (QAction* action : menu->actions()) {
        // The item as it reads, without the "&" that underlines its key letter.
        const QString shown = QString(action->text()).remove(QLatin1Char('&'));
        if (seen) seen->push_back(shown.toStdString() + (action->isEnabled() ? "+" : "-"));
        if (shown == text) chosen = action;
    }
    if (chosen && chosen->isEnabled()) {
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(chosen).center());
    } else {
        menu->close();
    }
    window_test_hooks::run_until_idle();
}

ComplexCalcDlg& SummaryPaneTest::start(int language) {
    language_ = language;
    set_current_language(language);
    platform_set_language(language);
    fix_clock_at(2024, 3, 15, 10);
    // The date pickers, as the program's start registers them, and the summary's list.
    EXPECT_TRUE(ui_input::register_controls(ICC_DATE_CLASSES | ICC_LISTVIEW_CLASSES));
    // Set before the pane is made, like the language and the clock, so that it comes up with them.
    // The key rates are not touched, so a test can set those before start().
    app_rate_tables().refinancing_rates = {13.0, 12.0, 10.5};
    app_rate_tables().vat_rates = {18.0, 10.0};
    main_ = ui_input::stand_in_main_window();
    EXPECT_NE(main_, nullptr);
    pane_ = std::make_unique<ComplexCalcDlg>();
    pane_->show(main_);
    ShowWindow(pane_->hwnd, SW_SHOW);
    window_test_hooks::run_until_idle();
    EXPECT_NE(pane_->hwnd, nullptr);
    return *pane_;
}

// The pane goes before the window it stands in. The null checks let a test call this itself and
// TearDown call it again, even when no pane was started.
void SummaryPaneTest::stop() {
    if (pane_) pane_->destroy();
    pane_.reset();
    if (main_) DestroyWindow(main_);
    main_ = nullptr;
    window_test_hooks::run_until_idle();
}

void SummaryPaneTest::TearDown() {
    stop();
    test_hooks::stop_answering_message_boxes();
    test_hooks::clear_system_time();
    set_current_language(0);
    platform_set_language(0);
}

std::vector<std::wstring> SummaryPaneTest::rows() const {
    HWND list = control(IDC_SUMMARY_LIST);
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

QPoint SummaryPaneTest::row_point(int row) const {
    // The heading is a line and 6 pixels high, each row a line and 4.
    const int line = widget(control(IDC_SUMMARY_LIST))->fontMetrics().height();
    // With a line of 16 pixels the heading takes 22 and each row 20, so row 0 is hit at 32 and row
    // 1 at 52. This holds only while the list is not scrolled.
    return QPoint(20, line + 6 + row * (line + 4) + (line + 4) / 2);
}

void SummaryPaneTest::add(std::function<void(HWND sheet)> steps) {
    when_modal(std::move(steps));
    tap(control(IDC_RECORD_ADD));
}

void SummaryPaneTest::add_record(int day, int month, int year, const char* amount, bool decrease, const char* yearly_rate) {
    // The two labels look alike but differ: the Russian one begins with a Cyrillic letter, and
    // soft_key compares the text exactly.
    const char* ok = language_ ? "ОK" : "OK";
    add([=](HWND sheet) {
        HWND page = page_with(sheet, IDC_DEBT_AMOUNT);
        ASSERT_NE(page, nullptr);
        type_date(GetDlgItem(page, IDC_DEBT_DATE), day, month, year);
        retype(GetDlgItem(page, IDC_DEBT_AMOUNT), QString::fromUtf8(amount));
        if (decrease) {
            HWND direction = GetDlgItem(page, IDC_DEBT_DIRECTION);
            SetFocus(direction);
            key(direction, Qt::Key_Down);
        }
        retype(GetDlgItem(page, IDC_DEBT_YEARLY_RATE), QString::fromUtf8(yearly_rate));
        soft_key(ok);
    });
}

void SummaryPaneTest::picture(const char* name) {
    const QString folder = QString::fromStdString(window_test_hooks::pictures_folder(registry_.folder().string()));
    const QString path = QDir(folder).filePath(QStringLiteral("summary_%1_%2.png").arg(name, language_ ? "ru" : "en"));
    window_test_hooks::run_until_idle();
    EXPECT_TRUE(window_test_hooks::save_screen_png(path.toStdString()));
}

// Amounts carry their sign, so a payment is written as "-100000.000000". Every record gets 10 % a
// year on 365 days and empty document fields, and the count comes from the vector, so it agrees
// with the records that follow.
std::string summary_file(bool nds_enable, const char* nds_percent, const char* end_date, std::vector<FileRecord> records) {
    std::string text = std::string("ver=1\nid_calc=ComplexCalc\nnds_enable=") + (nds_enable ? "1" : "0") +
                       "\nnds_percent=" + nds_percent + "\ncalc_Saturday=1\ncond=0\nend_date=" + end_date +
                       "\ncount_recs=" + std::to_string(records.size()) + "\n";
    for (const FileRecord& r : records)
        text += std::string("date=") + r.date + "\nid_percent=0\nymd_percent=10.000000\ndenom_days=365\namount=" +
                r.amount + "\ndoc_name=\ndoc_number=\ndoc_date=0.0.0\ndoc_rem=\n";
    return text;
}

std::string file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary that closes at the end of the statement, so the file is complete when
// this returns.
void write_file(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::wstring wide(const std::string& path) { return QString::fromStdString(path).toStdWString(); }

}  // namespace summary_test
