// The summary pane under a stand-in for the main window, in a language of the test's choosing,
// with its own registry file, temporary folder, rates and a fixed clock, and the real-input
// helpers the tests drive it with: taps, keys and typing through Qt, the soft keys, the list's
// rows and its context menu, and steps played inside the next modal dialog or sheet.
#pragma once

#include "platform/base/test_hooks.h"
#include "platform/base/tests/temp_registry.h"
#include "platform/platform.h"
#include "resources/resource.h"
#include "shell/tests/ui_input.h"
#include "dialogs/complex_calc_dlg.h"

#include <QPoint>
#include <QString>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace summary_test {

QWidget* widget(HWND hwnd);
using ui_input::tap;
using ui_input::key;
// Taps the field, empties it with the keys and types the text.
void retype(HWND field, const QString& text);
// Presses the visible soft key with this label (UTF-8).
void soft_key(const char* label);
// Types the date into a date picker that has not had the focus yet, field by field in the
// order of the locale's short date.
void type_date(HWND picker, int day, int month, int year);
// Taps a day of the month that the picker's drop-down calendar shows, opening it first.
void choose_in_calendar(HWND picker, int day);
// The text of a window or a dialog's control.
using ui_input::text_of;
std::wstring item_text(HWND dlg, int id);
std::wstring short_date(int day, int month, int year);

// Plays `steps` inside the next modal loop, on the window that is active there (the sheet or
// the dialog). Steps that failed are followed by a cancel, so a failing test ends.
void when_modal(std::function<void(HWND modal)> steps);
// The page of a property sheet that holds the control `id`.
HWND page_with(HWND sheet, int id);
// The sheet's tab at this index is tapped.
void tap_tab(HWND sheet, int index);
// Picks the item with this text from the open pop-up menu and reports whether each of its
// items was enabled, in order ("Add+", "Edit-", ...), in `seen`.
void choose_in_menu(const QString& text, std::vector<std::string>* seen);

class SummaryPaneTest : public ::testing::Test {
protected:
    void TearDown() override;

    // Makes the pane in language 0 (English) or 1 (Russian) under a main-window stand-in.
    ComplexCalcDlg& start(int language = 0);
    // Closes the pane's window and forgets the pane.
    void stop();

    HWND pane() const { return pane_->hwnd; }
    HWND control(int id) const { return GetDlgItem(pane_->hwnd, id); }
    // The list's rows, each as its four cells joined by " | ".
    std::vector<std::wstring> rows() const;
    std::wstring total() const { return item_text(pane_->hwnd, IDC_SUMMARY_TOTAL); }
    bool enabled(int id) const { return IsWindowEnabled(control(id)) != FALSE; }
    // The middle of a row's first cell in the list's coordinates; a tap on it.
    QPoint row_point(int row) const;
    void tap_row(int row) { tap(control(IDC_SUMMARY_LIST), row_point(row)); }
    // Add, then the steps inside the record editor.
    void add(std::function<void(HWND sheet)> steps);
    // Types a record into the Debt page and presses OK.
    void add_record(int day, int month, int year, const char* amount, bool decrease, const char* yearly_rate);
    // A picture of the screen as docs/screens/summary_<name>_<en|ru>.png when TALLIMO_SHOTS_DIR
    // names a folder, else in the test's folder.
    void picture(const char* name);
    std::string file(const char* name) const { return (registry_.folder() / name).string(); }

    TempRegistry registry_;
    std::unique_ptr<ComplexCalcDlg> pane_;
    HWND main_ = nullptr;
    int language_ = 0;
};

// A summary calculation file as the program writes it: five-day week, calendar days, the VAT
// setting and end date given, and a block per record (date and amount as written) at 10 % a
// year without a document.
struct FileRecord {
    const char* date;
    const char* amount;
};
std::string summary_file(bool nds_enable, const char* nds_percent, const char* end_date, std::vector<FileRecord> records);

// What a calculation file's bytes are.
std::string file_bytes(const std::string& path);
void write_file(const std::string& path, const std::string& bytes);
std::wstring wide(const std::string& path);

}  // namespace summary_test
