// Combo boxes: choosing from the list, typing into the edit part, the program's changes to the
// list, and what the parent hears of each.
#include "control_fixture.h"

#include <QAccessible>
#include <QListWidget>

namespace controls_test {
namespace {

QListWidget* open_list(HWND combo) {
    for (QListWidget* list : widget(combo)->window()->findChildren<QListWidget*>(QStringLiteral("combo_list")))
        if (list->isVisible())
            return list;
    return nullptr;
}

// A tap on the arrow drops the list; a drop-down list drops wherever it is tapped.
void tap_arrow(HWND combo) {
    QWidget* w = widget(combo);
    click(combo, QPoint(w->width() - 4, w->height() / 2));
}

void tap_row(HWND combo, int row) {
    QListWidget* list = open_list(combo);
    ASSERT_NE(list, nullptr) << "the list is not down";
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

HWND edit_part(HWND combo) { return GetWindow(combo, GW_CHILD); }

std::vector<std::wstring> items(HWND combo) {
    std::vector<std::wstring> all;
    const auto n = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
        std::wstring item(static_cast<std::size_t>(SendMessageW(combo, CB_GETLBTEXTLEN, i, 0)) + 1, L'\0');
        item.resize(static_cast<std::size_t>(SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()))));
        all.push_back(item);
    }
    return all;
}

class ComboPanel : public ControlFixture {
public:
    HWND make_combo(DWORD kind, const std::string& name, std::initializer_list<const wchar_t*> items,
                    QRect where = {10, 10, 120, 100}) {
        HWND combo = make(L"COMBOBOX", L"", WS_TABSTOP | WS_VSCROLL | kind, name, where);
        for (const wchar_t* item : items)
            SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        return combo;
    }
};

struct ChoiceCase {
    const char* name;
    DWORD kind;
    std::function<void(ComboPanel&, HWND)> choose_second;
    Notes expected_notes;
    // An edit part still shows the old item; a drop-down list's text is its selected item.
    const wchar_t* shown_at_selchange;
};

void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.name; }

class ComboChoice : public ComboPanel, public ::testing::WithParamInterface<ChoiceCase> {};

// The refinancing rates of the simple calculation: the field shows a typed rate, the user
// picks the second rate of the list.
TEST_P(ComboChoice, ParentHearsBeforeTheFieldShowsTheItem) {
    const ChoiceCase& c = GetParam();
    HWND rate = make_combo(c.kind, "rate", {L"13.00", L"8.25", L"7.75"});
    SendMessageW(rate, CB_SETCURSEL, 0, 0);
    SetFocus(rate);
    take_notes();
    std::wstring shown_at_selchange;
    LRESULT selection_at_selchange = -2;
    on_note([&](const std::string& note) {
        if (note == "rate CBN_SELCHANGE") {
            shown_at_selchange = text_of(rate);
            selection_at_selchange = SendMessageW(rate, CB_GETCURSEL, 0, 0);
        }
    });

    c.choose_second(*this, rate);

    EXPECT_EQ(take_notes(), c.expected_notes);
    EXPECT_EQ(selection_at_selchange, 1);
    EXPECT_EQ(shown_at_selchange, c.shown_at_selchange);
    EXPECT_EQ(text_of(rate), L"8.25");
    EXPECT_EQ(SendMessageW(rate, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(SendMessageW(rate, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    EXPECT_EQ(open_list(rate), nullptr);
}

const Notes kTapChoice = {"rate CBN_DROPDOWN", "rate CBN_SELCHANGE", "rate CBN_CLOSEUP"};

INSTANTIATE_TEST_SUITE_P(
    Cases, ComboChoice,
    ::testing::Values(
        ChoiceCase{"tap_with_edit_part", CBS_DROPDOWN,
                   [](ComboPanel&, HWND c) {
                       tap_arrow(c);
                       tap_row(c, 1);
                   },
                   kTapChoice, L"13.00"},
        ChoiceCase{"tap_drop_down_list", CBS_DROPDOWNLIST,
                   [](ComboPanel&, HWND c) {
                       click(c);
                       tap_row(c, 1);
                   },
                   kTapChoice, L"8.25"},
        ChoiceCase{"down_arrow_in_the_edit_part", CBS_DROPDOWN,
                   [](ComboPanel&, HWND c) { QTest::keyClick(widget(edit_part(c)), Qt::Key_Down); },
                   {"rate CBN_SELCHANGE"}, L"13.00"},
        ChoiceCase{"down_arrow_on_a_drop_down_list", CBS_DROPDOWNLIST,
                   [](ComboPanel&, HWND c) { QTest::keyClick(widget(c), Qt::Key_Down); }, {"rate CBN_SELCHANGE"},
                   L"8.25"},
        ChoiceCase{"program_drops_the_list_user_taps", CBS_DROPDOWN,
                   [](ComboPanel&, HWND c) {
                       SendMessageW(c, CB_SHOWDROPDOWN, TRUE, 0);
                       tap_row(c, 1);
                   },
                   kTapChoice, L"13.00"}),
    [](const auto& info) { return std::string(info.param.name); });

struct EditPartCase {
    const char* name;
    std::function<void(HWND combo)> act;
    const wchar_t* expected_text;
    Notes expected_notes;
};

void PrintTo(const EditPartCase& c, std::ostream* out) { *out << c.name; }

class ComboEditPart : public ComboPanel, public ::testing::WithParamInterface<EditPartCase> {};

// The VAT rate field of the calculation settings: a drop-down with an edit part, not sorted.
TEST_P(ComboEditPart, UsersEditingIsHeardProgramsIsNot) {
    const EditPartCase& c = GetParam();
    HWND vat = make_combo(CBS_DROPDOWN | CBS_AUTOHSCROLL, "vat", {L"18.00", L"10.00"});
    SetWindowTextW(vat, L"18.00");
    SetFocus(vat);
    SendMessageW(vat, CB_SETEDITSEL, 0, MAKELPARAM(5, 5));
    take_notes();

    c.act(vat);

    EXPECT_EQ(text_of(vat), c.expected_text);
    EXPECT_EQ(text_of(edit_part(vat)), c.expected_text);
    EXPECT_EQ(take_notes(), c.expected_notes);
}

const Notes kOneEdit = {"vat CBN_EDITUPDATE", "vat CBN_EDITCHANGE"};

INSTANTIATE_TEST_SUITE_P(
    Cases, ComboEditPart,
    ::testing::Values(
        EditPartCase{"typing", [](HWND c) { type(edit_part(c), "5"); }, L"18.005", kOneEdit},
        EditPartCase{"keypad_digit", [](HWND) { keypad({'5'}); }, L"18.005", kOneEdit},
        EditPartCase{"backspace", [](HWND c) { QTest::keyClick(widget(edit_part(c)), Qt::Key_Backspace); }, L"18.0",
                     kOneEdit},
        EditPartCase{"paste_into_the_edit_part",
                     [](HWND c) {
                         SendMessageW(c, CB_SETEDITSEL, 0, MAKELPARAM(0, static_cast<WORD>(-1)));
                         SendMessageW(edit_part(c), EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(L"20"));
                     },
                     L"20", kOneEdit},
        EditPartCase{"typing_past_the_limit",
                     [](HWND c) {
                         SetWindowTextW(c, L"");
                         SendMessageW(c, CB_LIMITTEXT, 5, 0);
                         type(edit_part(c), "1234567");
                     },
                     L"12345",
                     {"vat CBN_EDITUPDATE", "vat CBN_EDITCHANGE", "vat CBN_EDITUPDATE", "vat CBN_EDITCHANGE",
                      "vat CBN_EDITUPDATE", "vat CBN_EDITCHANGE", "vat CBN_EDITUPDATE", "vat CBN_EDITCHANGE",
                      "vat CBN_EDITUPDATE", "vat CBN_EDITCHANGE"}},
        EditPartCase{"program_sets_the_text", [](HWND c) { SetWindowTextW(c, L"20.00"); }, L"20.00", Notes{}},
        EditPartCase{"program_selects_an_item", [](HWND c) { SendMessageW(c, CB_SETCURSEL, 1, 0); }, L"10.00", Notes{}},
        EditPartCase{"program_empties_the_list", [](HWND c) { SendMessageW(c, CB_RESETCONTENT, 0, 0); }, L"", Notes{}},
        EditPartCase{"program_adds_items",
                     [](HWND c) { SendMessageW(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"20.00")); }, L"18.00",
                     Notes{}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ListCase {
    const char* name;
    DWORD style;
    std::function<void(HWND combo)> act;
    std::vector<std::wstring> expected_items;
    LRESULT expected_selection;
    const wchar_t* expected_text;
};

void PrintTo(const ListCase& c, std::ostream* out) { *out << c.name; }

class ComboList : public ComboPanel, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ComboList, KeepsItemsAndSelection) {
    const ListCase& c = GetParam();
    HWND combo = make_combo(c.style, "list", {});
    take_notes();
    c.act(combo);
    EXPECT_EQ(items(combo), c.expected_items);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), c.expected_selection);
    EXPECT_EQ(text_of(combo), c.expected_text);
    EXPECT_EQ(take_notes(), Notes{}) << "the program's changes to the list are not announced";
}

LRESULT add(HWND c, const wchar_t* text) { return SendMessageW(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)); }
LRESULT insert(HWND c, WPARAM at, const wchar_t* text) {
    return SendMessageW(c, CB_INSERTSTRING, at, reinterpret_cast<LPARAM>(text));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ComboList,
    ::testing::Values(
        ListCase{"sorted_document_names_ignore_case", CBS_DROPDOWN | CBS_SORT,
                 [](HWND c) {
                     EXPECT_EQ(add(c, L"Договор"), 0);
                     EXPECT_EQ(add(c, L"акт"), 0);
                     EXPECT_EQ(add(c, L"Счет"), 2);
                     EXPECT_EQ(add(c, L"Акт сверки"), 1);
                 },
                 {L"акт", L"Акт сверки", L"Договор", L"Счет"}, CB_ERR, L""},
        ListCase{"sorted_list_keeps_the_chosen_document_shown", CBS_DROPDOWN | CBS_SORT,
                 [](HWND c) {
                     add(c, L"bill");
                     SendMessageW(c, CB_SETCURSEL, 0, 0);
                     for (const wchar_t* name : {L"invoice", L"act", L"contract", L"waybill"})
                         add(c, name);
                 },
                 {L"act", L"bill", L"contract", L"invoice", L"waybill"}, 1, L"bill"},
        ListCase{"unsorted_rates_keep_file_order", CBS_DROPDOWN,
                 [](HWND c) {
                     add(c, L"13.00");
                     add(c, L"8.25");
                     EXPECT_EQ(insert(c, 0, L"14.00"), 0);
                     EXPECT_EQ(insert(c, static_cast<WPARAM>(-1), L"7.75"), 3);
                     EXPECT_EQ(insert(c, 9, L"1.00"), CB_ERR);
                 },
                 {L"14.00", L"13.00", L"8.25", L"7.75"}, CB_ERR, L""},
        ListCase{"selection_follows_its_item", CBS_DROPDOWNLIST,
                 [](HWND c) {
                     add(c, L"b");
                     add(c, L"c");
                     SendMessageW(c, CB_SETCURSEL, 1, 0);
                     insert(c, 0, L"a");
                     EXPECT_EQ(SendMessageW(c, CB_DELETESTRING, 1, 0), 2);
                 },
                 {L"a", L"c"}, 1, L"c"},
        ListCase{"deleting_the_selected_item", CBS_DROPDOWNLIST,
                 [](HWND c) {
                     add(c, L"a");
                     add(c, L"b");
                     SendMessageW(c, CB_SETCURSEL, 1, 0);
                     SendMessageW(c, CB_DELETESTRING, 1, 0);
                     EXPECT_EQ(SendMessageW(c, CB_DELETESTRING, 5, 0), CB_ERR);
                 },
                 {L"a"}, CB_ERR, L""},
        ListCase{"selection_out_of_range_clears_it", CBS_DROPDOWN,
                 [](HWND c) {
                     add(c, L"18.00");
                     SendMessageW(c, CB_SETCURSEL, 0, 0);
                     EXPECT_EQ(SendMessageW(c, CB_SETCURSEL, 3, 0), CB_ERR);
                 },
                 {L"18.00"}, CB_ERR, L""},
        ListCase{"text_of_a_drop_down_list_picks_its_item", CBS_DROPDOWNLIST,
                 [](HWND c) {
                     add(c, L"18.00");
                     add(c, L"10.00");
                     EXPECT_EQ(SendMessageW(c, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"10.00")), TRUE);
                     EXPECT_EQ(SendMessageW(c, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"20.00")), CB_ERR);
                 },
                 {L"18.00", L"10.00"}, 1, L"10.00"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComboPanel, FindsExactItemsWithoutRegardToCase) {
    HWND combo = make_combo(CBS_DROPDOWN | CBS_SORT, "documents", {L"Договор", L"Счет", L"Акт"});
    const auto find = [combo](WPARAM after, const wchar_t* text) {
        return SendMessageW(combo, CB_FINDSTRINGEXACT, after, reinterpret_cast<LPARAM>(text));
    };
    EXPECT_EQ(find(static_cast<WPARAM>(-1), L"счет"), 2);
    EXPECT_EQ(find(static_cast<WPARAM>(-1), L"Сче"), CB_ERR);
    EXPECT_EQ(find(2, L"акт"), 0) << "the search goes on from the start after the last item";
    EXPECT_EQ(SendMessageW(combo, CB_GETLBTEXTLEN, 7, 0), CB_ERR);
}

TEST_F(ComboPanel, EditPartIsTheFirstChildEditWindow) {
    HWND rate = make_combo(CBS_DROPDOWN, "rate", {});
    HWND list = make_combo(CBS_DROPDOWNLIST, "kind", {});
    wchar_t name[32] = {};
    GetClassNameW(rate, name, 32);
    EXPECT_EQ(std::wstring(name), L"combobox");
    ASSERT_NE(edit_part(rate), nullptr);
    GetClassNameW(edit_part(rate), name, 32);
    EXPECT_EQ(std::wstring(name), L"Edit");
    EXPECT_EQ(GetParent(edit_part(rate)), rate);
    EXPECT_EQ(edit_part(list), nullptr) << "a drop-down list has no edit part";

    // The combo box is as high as its field, whatever height it was made with (that is the list's).
    RECT combo_rect{}, edit_rect{};
    GetWindowRect(rate, &combo_rect);
    GetWindowRect(edit_part(rate), &edit_rect);
    EXPECT_LT(combo_rect.bottom - combo_rect.top, 40);
    EXPECT_GE(edit_rect.top, combo_rect.top);
    EXPECT_LE(edit_rect.bottom, combo_rect.bottom);
}

// While the list is down, Enter and Escape belong to the combo box, not to the dialog's buttons.
TEST_F(ComboPanel, EnterAndEscapeCloseADroppedList) {
    HWND rate = make_combo(CBS_DROPDOWN, "rate", {L"13.00", L"8.25"});
    HWND kind = make_combo(CBS_DROPDOWNLIST, "kind", {L"per year", L"per month"}, {10, 40, 120, 80});
    struct Case {
        HWND combo;
        HWND focused;
        Qt::Key key;
    };
    for (const Case& c : {Case{rate, edit_part(rate), Qt::Key_Escape}, Case{rate, edit_part(rate), Qt::Key_Return},
                          Case{kind, kind, Qt::Key_Escape}}) {
        SetFocus(c.combo);
        SendMessageW(c.combo, CB_SHOWDROPDOWN, TRUE, 0);
        EXPECT_TRUE(SendMessageW(c.focused, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS);
        take_notes();
        QTest::keyClick(widget(c.focused), c.key);
        const std::string name = c.combo == rate ? "rate" : "kind";
        EXPECT_EQ(take_notes(), Notes{name + " CBN_CLOSEUP"});
        EXPECT_EQ(SendMessageW(c.combo, CB_GETDROPPEDSTATE, 0, 0), FALSE);
        EXPECT_FALSE(SendMessageW(c.focused, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS);
    }
}

// A screen reader hears the dropped list by its field's name, and each item where it is drawn
// (the device screen is drawn larger than Qt's pixels): inside the list, one under the other,
// the point in the middle of each finding it.
TEST_F(ComboPanel, ADroppedListIsHeardByItsFieldWithItsItemsWhereTheyAre) {
    HWND rate = make_combo(CBS_DROPDOWN, "rate", {L"13.00", L"8.25", L"7.75"});
    widget(rate)->setAccessibleName(QStringLiteral("per year"));
    SendMessageW(rate, CB_SHOWDROPDOWN, TRUE, 0);
    QListWidget* list = open_list(rate);
    ASSERT_TRUE(list);
    QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(list);
    ASSERT_TRUE(heard);
    EXPECT_EQ(heard->text(QAccessible::Name), QStringLiteral("per year"));
    ASSERT_EQ(heard->childCount(), 3);
    const double scale = list->devicePixelRatioF();
    EXPECT_EQ(heard->rect().size(), list->size() * scale);
    int previous_bottom = heard->rect().top();
    for (int row = 0; row < 3; ++row) {
        QAccessibleInterface* item = heard->child(row);
        EXPECT_EQ(item->text(QAccessible::Name), QString::fromWCharArray(items(rate)[static_cast<std::size_t>(row)].c_str()));
        EXPECT_TRUE(heard->rect().contains(item->rect())) << "row " << row;
        EXPECT_GE(item->rect().top(), previous_bottom) << "row " << row;
        previous_bottom = item->rect().bottom();
        EXPECT_EQ(heard->childAt(item->rect().center().x(), item->rect().center().y()), item) << "row " << row;
        EXPECT_EQ(heard->child(row), item) << "the same row each time it is asked for";
    }
    SendMessageW(rate, CB_SHOWDROPDOWN, FALSE, 0);
}

// Alt with Down or Up drops the list and closes it again, as F4 does, the choice unchanged; a plain
// arrow steps through the items.
TEST_F(ComboPanel, AltWithAnArrowDropsAndClosesTheList) {
    HWND rate = make_combo(CBS_DROPDOWN, "rate", {L"13.00", L"8.25"});
    HWND kind = make_combo(CBS_DROPDOWNLIST, "kind", {L"per year", L"per month"}, {10, 40, 120, 80});
    SendMessageW(kind, CB_SETCURSEL, 0, 0);
    for (const auto& [combo, focused] : {std::pair{rate, edit_part(rate)}, std::pair{kind, kind}}) {
        SetFocus(combo);
        const LRESULT chosen = SendMessageW(combo, CB_GETCURSEL, 0, 0);
        QTest::keyClick(widget(focused), Qt::Key_Down, Qt::AltModifier);
        EXPECT_EQ(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0), TRUE);
        EXPECT_TRUE(open_list(combo));
        QTest::keyClick(widget(focused), Qt::Key_Up, Qt::AltModifier);
        EXPECT_EQ(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0), FALSE);
        EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), chosen) << "Alt with an arrow chooses nothing";
    }
    QTest::keyClick(widget(kind), Qt::Key_Down);
    EXPECT_EQ(SendMessageW(kind, CB_GETCURSEL, 0, 0), 1) << "a plain arrow still steps";
}

// The simple calculation disables the yearly rate for the other kinds and still writes into it.
TEST_F(ComboPanel, DisabledComboTakesTheProgramsTextButNoInput) {
    HWND rate = make_combo(CBS_DROPDOWN, "rate", {L"13.00", L"8.25"});
    EnableWindow(rate, FALSE);
    EXPECT_FALSE(IsWindowEnabled(edit_part(rate))) << "the edit part goes with its combo box";
    SetWindowTextW(rate, L"18.00");
    take_notes();

    tap_arrow(rate);
    click(edit_part(rate));
    QTest::keyClick(widget(edit_part(rate)), Qt::Key_Down);
    type(edit_part(rate), "5");

    EXPECT_EQ(take_notes(), Notes{});
    EXPECT_EQ(text_of(rate), L"18.00");
    EXPECT_EQ(SendMessageW(rate, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(SendMessageW(rate, CB_GETDROPPEDSTATE, 0, 0), FALSE);

    EnableWindow(rate, TRUE);
    EXPECT_TRUE(IsWindowEnabled(edit_part(rate)));
    EXPECT_EQ(take_notes(), Notes{});
}

// Focus moving between fields: the field losing it speaks first. Dropping a list does not move
// the focus; a tap elsewhere closes it.
TEST_F(ComboPanel, FocusNotificationsInOrder) {
    HWND amount = make(L"EDIT", L"", WS_BORDER | WS_TABSTOP, "amount", {10, 10, 100, 22});
    HWND rate = make_combo(CBS_DROPDOWN, "rate", {L"13.00", L"8.25"}, {10, 40, 100, 80});
    HWND kind = make_combo(CBS_DROPDOWNLIST, "kind", {L"per year", L"per month"}, {10, 70, 100, 80});
    HWND calculation = make(L"BUTTON", L"Calculation", WS_TABSTOP | BS_PUSHBUTTON, "calculation", {10, 200, 100, 24});
    take_notes();

    struct Step {
        const char* what;
        std::function<void()> act;
        Notes expected;
    };
    const Step steps[] = {
        {"tap the amount", [&] { click(amount); }, {"amount EN_SETFOCUS"}},
        {"tap the rate's field", [&] { click(edit_part(rate)); }, {"amount EN_KILLFOCUS", "rate CBN_SETFOCUS"}},
        {"drop the rate list", [&] { tap_arrow(rate); }, {"rate CBN_DROPDOWN"}},
        {"choose a rate", [&] { tap_row(rate, 1); }, {"rate CBN_SELCHANGE", "rate CBN_CLOSEUP"}},
        {"tap the kind", [&] { click(kind); }, {"rate CBN_KILLFOCUS", "kind CBN_SETFOCUS", "kind CBN_DROPDOWN"}},
        {"tap the amount while the kind list is down", [&] { click(amount); },
         {"kind CBN_CLOSEUP", "kind CBN_KILLFOCUS", "amount EN_SETFOCUS"}},
        {"program moves the focus", [&] { SetFocus(rate); }, {"amount EN_KILLFOCUS", "rate CBN_SETFOCUS"}},
        {"tap the button", [&] { click(calculation); }, {"rate CBN_KILLFOCUS", "calculation BN_CLICKED"}},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(take_notes(), step.expected) << step.what;
    }
    EXPECT_EQ(GetFocus(), calculation);
}

}  // namespace
}  // namespace controls_test
