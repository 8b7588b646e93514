// Single-line fields: what typing and the program's messages leave in the field, and which
// notifications the parent hears of, in order.
#include "control_fixture.h"

#include <QLineEdit>

namespace controls_test {
namespace {

const Notes kOneChange = {"field EN_UPDATE", "field EN_CHANGE"};

Notes changes(int count) {
    Notes notes;
    for (int i = 0; i < count; ++i)
        notes.insert(notes.end(), kOneChange.begin(), kOneChange.end());
    return notes;
}

struct EditCase {
    const char* name;
    const wchar_t* start_text;
    WPARAM limit;  // 0: the default
    bool read_only;
    std::function<void(HWND)> act;
    const wchar_t* expected_text;
    Notes expected_notes;
};

void PrintTo(const EditCase& c, std::ostream* out) { *out << c.name; }

class EditText : public ControlFixture, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditText, LeavesTextAndNotifies) {
    const EditCase& c = GetParam();
    HWND field = make(L"EDIT", c.start_text, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | (c.read_only ? ES_READONLY : 0), "field");
    if (c.limit)
        SendMessageW(field, EM_LIMITTEXT, c.limit, 0);
    SetFocus(field);
    SendMessageW(field, EM_SETSEL, static_cast<WPARAM>(-1), 0);
    SendMessageW(field, EM_SETSEL, wcslen(c.start_text), static_cast<LPARAM>(wcslen(c.start_text)));
    take_notes();

    c.act(field);

    EXPECT_EQ(text_of(field), c.expected_text);
    EXPECT_EQ(take_notes(), c.expected_notes);
}

void typed(HWND field, const char* keys) { type(field, QString::fromUtf8(keys)); }
void set_text(HWND field, const wchar_t* text) { SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)); }
void replace(HWND field, WPARAM from, LPARAM to, const wchar_t* text) {
    SendMessageW(field, EM_SETSEL, from, to);
    SendMessageW(field, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(text));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditText,
    ::testing::Values(
        EditCase{"typing_an_amount", L"", 0, false, [](HWND f) { typed(f, "12.5"); }, L"12.5", changes(4)},
        EditCase{"typing_cyrillic", L"", 0, false, [](HWND f) { typed(f, "Долг"); }, L"Долг", changes(4)},
        EditCase{"backspace_deletes_before_the_caret", L"125", 0, false,
                 [](HWND f) { QTest::keyClick(widget(f), Qt::Key_Backspace); }, L"12", changes(1)},
        EditCase{"keypad_digits_and_point", L"", 0, false, [](HWND) { keypad({'5', VK_OEM_PERIOD, '2'}); }, L"5.2",
                 changes(3)},
        EditCase{"keypad_backspace_and_arrows", L"125", 0, false,
                 [](HWND) { keypad({VK_LEFT, VK_BACK, VK_RIGHT, '0'}); }, L"150", changes(2)},
        EditCase{"typing_stops_at_the_limit", L"", 3, false, [](HWND f) { typed(f, "12345"); }, L"123", changes(3)},
        EditCase{"program_text_may_pass_the_limit", L"", 3, false, [](HWND f) { set_text(f, L"123456"); }, L"123456",
                 changes(1)},
        EditCase{"over_long_text_can_still_be_shortened", L"123456", 3, false,
                 [](HWND f) { QTest::keyClick(widget(f), Qt::Key_Backspace); }, L"12345", changes(1)},
        EditCase{"program_text_by_dialog_item", L"", 0, false,
                 [](HWND f) { SetDlgItemTextW(GetParent(f), GetDlgCtrlID(f), L"1180.00"); }, L"1180.00", changes(1)},
        EditCase{"setting_the_same_text_still_notifies", L"7", 0, false, [](HWND f) { set_text(f, L"7"); }, L"7",
                 changes(1)},
        EditCase{"replacing_the_selection", L"100", 0, false, [](HWND f) { replace(f, 0, 1, L"9"); }, L"900", changes(1)},
        EditCase{"replacing_keeps_what_fits_the_limit", L"12", 4, false, [](HWND f) { replace(f, 2, 2, L"3456"); },
                 L"1234", changes(1)},
        EditCase{"read_only_field_ignores_typing", L"15.25", 0, true, [](HWND f) { typed(f, "9"); }, L"15.25", Notes{}},
        EditCase{"read_only_field_takes_the_program_text", L"15.25", 0, true, [](HWND f) { set_text(f, L"84.75"); },
                 L"84.75", changes(1)},
        EditCase{"read_only_field_takes_a_paste_by_message", L"", 0, true, [](HWND f) { replace(f, 0, 0, L"5"); },
                 L"5", changes(1)},
        EditCase{"read_only_can_be_lifted", L"1", 0, true,
                 [](HWND f) {
                     SendMessageW(f, EM_SETREADONLY, FALSE, 0);
                     typed(f, "2");
                 },
                 L"12", changes(1)}),
    [](const auto& info) { return std::string(info.param.name); });

struct SelectionCase {
    const char* name;
    const wchar_t* text;
    LONG start;
    LONG end;
    DWORD expected_start;
    DWORD expected_end;
};

void PrintTo(const SelectionCase& c, std::ostream* out) { *out << c.name; }

class EditSelection : public ControlFixture, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(EditSelection, ReportsWhatWasSelected) {
    const SelectionCase& c = GetParam();
    HWND field = make(L"EDIT", c.text, WS_BORDER, "field");
    SendMessageW(field, EM_SETSEL, static_cast<WPARAM>(c.start), c.end);
    DWORD start = 99, end = 99;
    const LRESULT both = SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, c.expected_start);
    EXPECT_EQ(end, c.expected_end);
    EXPECT_EQ(LOWORD(static_cast<DWORD_PTR>(both)), c.expected_start);
    EXPECT_EQ(HIWORD(static_cast<DWORD_PTR>(both)), c.expected_end);
    EXPECT_EQ(take_notes(), Notes{});  // selecting is not a change
}

INSTANTIATE_TEST_SUITE_P(Cases, EditSelection,
                         ::testing::Values(SelectionCase{"whole_text", L"1180.00", 0, -1, 0, 7},
                                           SelectionCase{"a_part", L"1180.00", 1, 3, 1, 3},
                                           SelectionCase{"given_backwards", L"1180.00", 3, 1, 1, 3},
                                           SelectionCase{"beyond_the_end", L"18", 1, 40, 1, 2},
                                           SelectionCase{"caret_only", L"18", 1, 1, 1, 1},
                                           SelectionCase{"cyrillic", L"Сумма долга", 6, 11, 6, 11}),
                         [](const auto& info) { return std::string(info.param.name); });

using EditMessages = ControlFixture;

TEST_F(EditMessages, MinusOneStartDropsTheSelection) {
    HWND field = make(L"EDIT", L"1180.00", WS_BORDER, "field");
    SendMessageW(field, EM_SETSEL, 0, -1);
    SendMessageW(field, EM_SETSEL, static_cast<WPARAM>(-1), 0);
    DWORD start = 0, end = 0;
    SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, end);
}

TEST_F(EditMessages, ProgramTextPutsTheCaretAtTheStart) {
    HWND field = make(L"EDIT", L"", WS_BORDER, "field");
    SetWindowTextW(field, L"1180.00");
    DWORD start = 9, end = 9;
    SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 0u);
    // Appending is the program's job: caret to the end, then replace the empty selection.
    SendMessageW(field, EM_SETSEL, 7, 7);
    SendMessageW(field, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(L"5"));
    EXPECT_EQ(text_of(field), L"1180.005");
}

// The text a program copies with WM_GETTEXT into a short buffer is cut, and terminated.
TEST_F(EditMessages, GetTextFitsTheBuffer) {
    HWND field = make(L"EDIT", L"123456", WS_BORDER, "field");
    wchar_t buffer[4] = {L'x', L'x', L'x', L'x'};
    EXPECT_EQ(SendMessageW(field, WM_GETTEXT, 4, reinterpret_cast<LPARAM>(buffer)), 3);
    EXPECT_EQ(std::wstring(buffer), L"123");
    EXPECT_EQ(SendMessageW(field, WM_GETTEXTLENGTH, 0, 0), 6);
}

}  // namespace
}  // namespace controls_test
