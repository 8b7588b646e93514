// The simple calculation pane from its real template, driven as a user drives it: typing into its
// fields, clicking its radios and buttons, stepping its date pickers, tapping the keypad; then
// reading what the controls show. Also its files, and what is and is not a change of the user's.
#include "dialogs/tests/simple_pane_fixture.h"
#include "files/io_error.h"
#include "panes/figure_text.h"
#include "resources/resource.h"
#include "dialogs/app_state.h"
#include "texts/localization.h"
#include "settings/registry_settings.h"

#include <QApplication>
#include <QListWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace simple_pane_tests;

TEST_F(SimplePaneTest, ANewCalculationShowsTodayTheFirstRateInItsThreeFormsAndNoFigures) {
    EXPECT_EQ(text(IDC_SIMPLE_AMOUNT), L"");
    for (int id : {IDC_SIMPLE_START_DATE, IDC_SIMPLE_END_DATE}) {
        const SYSTEMTIME d = picker_date(id);
        // The date is packed into one number for the comparison: 2024 x 10000 + 5 x 100 + 20 =
        // 20240520, the day the test's clock shows.
        EXPECT_EQ(d.wYear * 10000 + d.wMonth * 100 + d.wDay, 20240520) << id;
    }
    EXPECT_TRUE(checked(IDC_SIMPLE_PER_YEAR));
    EXPECT_FALSE(checked(IDC_SIMPLE_PER_MONTH));
    EXPECT_FALSE(checked(IDC_SIMPLE_PER_DAY));
    EXPECT_EQ(text(IDC_SIMPLE_YEAR_RATE), L"13.00");
    // The other two forms are derived from the year's rate: 13 / 12 = 1.083 with two decimals, and
    // 13 / 365 = 0.0356 with three.
    EXPECT_EQ(text(IDC_SIMPLE_MONTH_RATE), L"1.08");
    EXPECT_EQ(text(IDC_SIMPLE_DAY_RATE), L"0.036");
    std::vector<std::wstring> list;
    for (int i = 0; i < SendMessageW(item(IDC_SIMPLE_YEAR_RATE), CB_GETCOUNT, 0, 0); ++i) {
        // CB_GETLBTEXT writes without knowing the buffer's size, so the array must stay longer
        // than the longest entry.
        wchar_t entry[32] = {};
        SendMessageW(item(IDC_SIMPLE_YEAR_RATE), CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(entry));
        list.push_back(entry);
    }
    EXPECT_EQ(list, (std::vector<std::wstring>{L"13.00", L"12.50", L"12.00"}));
    EXPECT_TRUE(enabled(IDC_SIMPLE_YEAR_RATE));
    // The field of the chosen kind alone takes input; the other two show converted values.
    EXPECT_FALSE(enabled(IDC_SIMPLE_MONTH_RATE));
    EXPECT_FALSE(enabled(IDC_SIMPLE_DAY_RATE));
    EXPECT_TRUE(enabled(IDC_SIMPLE_FORMULA));
    EXPECT_EQ(text(IDC_SIMPLE_VAT), L"VAT 18.0%");
    EXPECT_FALSE(checked(IDC_SIMPLE_VAT));
    EXPECT_FALSE(enabled(IDC_SIMPLE_VAT_DIALOG));
    for (int id : {IDC_SIMPLE_DAYS, IDC_SIMPLE_INTEREST, IDC_SIMPLE_TOTAL}) EXPECT_EQ(text(id), L"") << id;
    EXPECT_FALSE(IsWindowVisible(item(IDC_SIMPLE_INTEREST_TAX))) << "no state tax outside Russian law";
    EXPECT_FALSE(IsWindowVisible(item(IDC_SIMPLE_TOTAL_TAX)));
    EXPECT_FALSE(pane_->modified);
}

TEST_F(SimplePaneTest, TheExampleGivesItsFiguresWithAndWithoutVat) {
    enter_example();
    // Checked before Calculation is pressed, since the day count follows the pickers by itself.
    // From 20.4.2024 to 20.5.2024 is 30 days.
    EXPECT_EQ(text(IDC_SIMPLE_DAYS), L"30") << "the pickers' days are counted while they change";
    EXPECT_EQ(text(IDC_SIMPLE_MONTH_RATE), L"1.00");
    // 12 / 12 = 1.00 a month and 12 / 365 = 0.0329 a day.
    EXPECT_EQ(text(IDC_SIMPLE_DAY_RATE), L"0.033");

    // The VAT check box clicked on, then off again.
    const struct {
        bool vat;
        // Without VAT, 1000 x 12 / 100 x 30 / 365 = 9.863. With VAT at 18% the interest is divided
        // by 1.18, which gives 8.358. The year counts as 365 days although 2024 is a leap year.
        std::wstring interest, total;
    } figures[] = {{true, L"8.36", L"1,008.36"}, {false, L"9.86", L"1,009.86"}};
    for (const auto& f : figures) {
        // Each pass clicks the box once and so toggles it. The array must therefore run from on to
        // off, starting from the unchecked box.
        click(item(IDC_SIMPLE_VAT));
        EXPECT_EQ(enabled(IDC_SIMPLE_VAT_DIALOG), f.vat);
        click(item(IDC_SIMPLE_CALCULATE));
        EXPECT_EQ(text(IDC_SIMPLE_DAYS), L"30");
        EXPECT_EQ(text(IDC_SIMPLE_INTEREST), f.interest) << f.vat;
        EXPECT_EQ(text(IDC_SIMPLE_TOTAL), f.total) << f.vat;
    }
    EXPECT_TRUE(pane_->modified);
    EXPECT_TRUE(messages().empty());
}

// Enter in a field of the pane presses its default button, Calculation, as a keyboard user
// expects of a form; the key comes as the desktop sends it, not through the dialog manager's call.
TEST_F(SimplePaneTest, EnterInAFieldCalculates) {
    enter_example();
    for (const int id : {IDC_SIMPLE_AMOUNT, IDC_SIMPLE_YEAR_RATE, IDC_SIMPLE_START_DATE, IDC_SIMPLE_END_DATE}) {
        // The interest is blanked before each key press, so the 9.86 read below has to come from
        // this press and not from the previous field's.
        SetDlgItemTextW(dlg(), IDC_SIMPLE_INTEREST, L"");
        // The key goes to the inner edit that edit_of finds, because a combo box holds its typing
        // in a window of its own.
        HWND field = ui_input::edit_of(item(id));
        SetFocus(field);
        window_test_hooks::run_until_idle();
        QTest::keyClick(platform::window::widget_of(field), Qt::Key_Return);
        window_test_hooks::run_until_idle();
        EXPECT_EQ(text(IDC_SIMPLE_INTEREST), L"9.86") << id;
        EXPECT_EQ(text(IDC_SIMPLE_TOTAL), L"1,009.86") << id;
    }
    EXPECT_TRUE(messages().empty());
}

// The steps run on one pane without a reset, so a step with radio 0 keeps the kind chosen before
// it. The typed field keeps its text as typed ("24", not "24.00"), and the other two are rewritten
// with fixed decimals.
TEST_F(SimplePaneTest, EachRateFieldKeepsTheOtherTwoInStepWhileTheUserTypes) {
    struct Step {
        const char* what;
        int radio;  // 0: none clicked
        int field;
        const char* typed;
        std::wstring year, month, day;
    } steps[] = {
        {"24 a year", 0, IDC_SIMPLE_YEAR_RATE, "24", L"24", L"2.00", L"0.066"},
        {"a decimal comma a year", 0, IDC_SIMPLE_YEAR_RATE, "12,5", L"12,5", L"1.04", L"0.034"},
        {"1.5 a month", IDC_SIMPLE_PER_MONTH, IDC_SIMPLE_MONTH_RATE, "1.5", L"18.00", L"1.5", L"0.049"},
        {"0.05 a day", IDC_SIMPLE_PER_DAY, IDC_SIMPLE_DAY_RATE, "0.05", L"18.25", L"1.52", L"0.05"},
        {"no number a day", 0, IDC_SIMPLE_DAY_RATE, "x", L"0.00", L"0.00", L"x"},
    };
    for (const Step& s : steps) {
        if (s.radio) click(item(s.radio));
        type_over(item(s.field), QString::fromLatin1(s.typed));
        EXPECT_EQ(text(IDC_SIMPLE_YEAR_RATE), s.year) << s.what;
        EXPECT_EQ(text(IDC_SIMPLE_MONTH_RATE), s.month) << s.what;
        EXPECT_EQ(text(IDC_SIMPLE_DAY_RATE), s.day) << s.what;
        EXPECT_TRUE(messages().empty()) << s.what << ": the synchronisation reads without a word";
    }
    // These checks rest on the last steps having left the per-day kind chosen.
    EXPECT_TRUE(enabled(IDC_SIMPLE_DAY_RATE));
    EXPECT_FALSE(enabled(IDC_SIMPLE_YEAR_RATE));
    EXPECT_FALSE(enabled(IDC_SIMPLE_FORMULA)) << "a daily rate has no formula";
    EXPECT_TRUE(pane_->modified) << "typing a rate is the user's change";
}

TEST_F(SimplePaneTest, ChoosingARateFromTheListPutsItInTheFieldAndSynchronises) {
    HWND combo = item(IDC_SIMPLE_YEAR_RATE);
    SetFocus(combo);
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    QListWidget* list = nullptr;
    // The opened list is looked for in the whole window, and the visible one is taken because
    // other lists may exist there hidden.
    for (QListWidget* l : platform::window::widget_of(combo)->window()->findChildren<QListWidget*>())
        if (l->isVisible()) list = l;
    ASSERT_NE(list, nullptr);
    // Row 1 is the second rate, 12.50. The mouse goes to the list's viewport because item
    // rectangles are in the viewport's coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    window_test_hooks::run_until_idle();
    EXPECT_EQ(text(IDC_SIMPLE_YEAR_RATE), L"12.50");
    EXPECT_EQ(text(IDC_SIMPLE_MONTH_RATE), L"1.04");
    EXPECT_EQ(text(IDC_SIMPLE_DAY_RATE), L"0.034");
    EXPECT_TRUE(pane_->modified);
}

TEST_F(SimplePaneTest, TheDenominatorFollowsTheKindOnlyWhenTheKindChanges) {
    // A monthly rate over a 31-day month, from a file.
    FileFields f;
    f.id_percent = 1;
    f.ymd_percent = "1.500000";
    f.denom_days = 31;
    write_file(file("monthly.kbx"), simple_file(f));
    ASSERT_EQ(load(file("monthly.kbx")), IO_Error::Success);
    EXPECT_TRUE(checked(IDC_SIMPLE_PER_MONTH));
    EXPECT_EQ(text(IDC_SIMPLE_MONTH_RATE), L"1.50");
    EXPECT_EQ(text(IDC_SIMPLE_YEAR_RATE), L"18.00");
    // The day's rate shown comes from the year's, 18 / 365 = 0.0493. The file's 31 days have no
    // part in it, since 1.5 / 31 would show 0.048. They do count in the interest below.
    EXPECT_EQ(text(IDC_SIMPLE_DAY_RATE), L"0.049");
    // 30 days x 1000 x 1.5 / 31 / 100
    EXPECT_EQ(text(IDC_SIMPLE_INTEREST), L"14.52");

    struct Step {
        const char* what;
        int radio;
        int denom;
        std::wstring interest;
    } steps[] = {
        {"the checked kind clicked again keeps 31", IDC_SIMPLE_PER_MONTH, 31, L"14.52"},
        {"per year resets it to 365", IDC_SIMPLE_PER_YEAR, 365, L"14.79"},
        {"back to per month gives 30", IDC_SIMPLE_PER_MONTH, 30, L"15.00"},
        {"per day gives 1, with the daily rate as shown", IDC_SIMPLE_PER_DAY, 1, L"14.70"},
    };
    for (const Step& s : steps) {
        click(item(s.radio));
        // Checked before Calculation is pressed: the click on the radio itself sets the
        // denominator.
        EXPECT_EQ(pane_->calc.denom_days, s.denom) << s.what;
        click(item(IDC_SIMPLE_CALCULATE));
        EXPECT_EQ(text(IDC_SIMPLE_INTEREST), s.interest) << s.what;
    }
}

TEST_F(SimplePaneTest, AFieldThatHoldsNoNumberStopsTheCalculationWithItsMessage) {
    enter_example();
    click(item(IDC_SIMPLE_CALCULATE));
    // A good result is put on screen first, so that the refusals below can be seen to leave it
    // there.
    ASSERT_EQ(text(IDC_SIMPLE_INTEREST), L"9.86");
    pane_->modified = false;
    test_hooks::answer_message_boxes(IDOK);

    for (int field : {IDC_SIMPLE_AMOUNT, IDC_SIMPLE_YEAR_RATE}) {
        // Both fields are typed in each round, one bad and one good, so the second round does not
        // stop at the first round's bad amount.
        type_over(item(IDC_SIMPLE_AMOUNT), field == IDC_SIMPLE_AMOUNT ? QStringLiteral("abc") : QStringLiteral("1000"));
        type_over(item(IDC_SIMPLE_YEAR_RATE), field == IDC_SIMPLE_YEAR_RATE ? QStringLiteral("abc") : QStringLiteral("12"));
        click(item(IDC_SIMPLE_CALCULATE));
        const auto calls = test_hooks::message_box_calls();
        ASSERT_EQ(calls.size(), 1u) << field;
        EXPECT_EQ(calls[0].text, L"Waiting real number");
        EXPECT_EQ(calls[0].caption, L"Error");
        // The mask 0xF0 keeps the icon bits of the box's type and drops its buttons.
        EXPECT_EQ(calls[0].type & 0xF0, MB_ICONERROR);
        // The year's rate is a combo box, where the focus sits in a child edit, so a child of the
        // field counts too.
        EXPECT_TRUE(GetFocus() == item(field) || IsChild(item(field), GetFocus())) << "the focus is on the field";
        EXPECT_EQ(text(IDC_SIMPLE_INTEREST), L"9.86") << "nothing computed";
        EXPECT_TRUE(pane_->modified) << "the button marks the calculation modified whatever came of it";
        // Set again so that the next round's list of boxes starts empty and its count of one
        // holds.
        test_hooks::answer_message_boxes(IDOK);
    }

    type_over(item(IDC_SIMPLE_YEAR_RATE), QStringLiteral("12"));
    type_over(item(IDC_SIMPLE_AMOUNT), QString());
    click(item(IDC_SIMPLE_CALCULATE));
    EXPECT_TRUE(messages().empty()) << "an empty amount is 0";
    EXPECT_EQ(text(IDC_SIMPLE_INTEREST), L"0.00");
    EXPECT_EQ(text(IDC_SIMPLE_TOTAL), L"0.00");
}

TEST_F(SimplePaneTest, AnOriginDateAfterThePayOffDateIsRefusedOnTheButtonOnly) {
    enter_example();
    click(item(IDC_SIMPLE_CALCULATE));
    ASSERT_EQ(text(IDC_SIMPLE_INTEREST), L"9.86");
    test_hooks::answer_message_boxes(IDOK);

    // Two months back turns 20.5.2024 into 20.3.2024, a month before the origin date.
    pane_tests::step_date(item(IDC_SIMPLE_END_DATE), u'M', -2);
    EXPECT_EQ(text(IDC_SIMPLE_DAYS), L"0") << "counted from the pay-off date alone";
    click(item(IDC_SIMPLE_CALCULATE));
    const auto calls = test_hooks::message_box_calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, L"Create debt date greater discharge of debt date");
    EXPECT_EQ(calls[0].caption, L"Error");
    // Reversed dates bring a warning icon, while an unreadable number brings an error icon under
    // the same caption.
    EXPECT_EQ(calls[0].type & 0xF0, MB_ICONWARNING);
    EXPECT_EQ(text(IDC_SIMPLE_INTEREST), L"9.86") << "the results stay";
    EXPECT_EQ(text(IDC_SIMPLE_TOTAL), L"1,009.86");
    EXPECT_EQ(text(IDC_SIMPLE_DAYS), L"0");

    // Starts a new list of boxes, so the check for silence below does not see the warning from the
    // button.
    test_hooks::answer_message_boxes(IDOK);
    // Reading the fields does not compare the dates; that check belongs to the Calculation button,
    // so a reversed pair can still be saved.
    EXPECT_TRUE(pane_->fields_read());
    EXPECT_EQ(pane_->save(file("reversed.kbx").wstring()), IO_Error::Success);
    EXPECT_TRUE(messages().empty()) << "a save keeps the dates as they are, without the warning";
    EXPECT_NE(read_file(file("reversed.kbx")).find("start_date=20.4.2024\nend_date=20.3.2024\n"), std::string::npos);
}

TEST_F(SimplePaneTest, ASavedCalculationOpensAgainAsItWasAndAFailedOpenChangesNothing) {
    enter_example();
    click(item(IDC_SIMPLE_VAT));
    // Changing the kind sets the denominator to 30, which is the denom_days=30 expected in the
    // file.
    click(item(IDC_SIMPLE_PER_MONTH));
    type_over(item(IDC_SIMPLE_MONTH_RATE), QStringLiteral("1.234"));
    type_over(item(IDC_SIMPLE_AMOUNT), QStringLiteral("1000.005"));
    ASSERT_TRUE(pane_->fields_read());
    const std::filesystem::path path = file("example.kbx");
    ASSERT_EQ(pane_->save(path.wstring()), IO_Error::Success);
    EXPECT_FALSE(pane_->modified);
    EXPECT_EQ(pane_->file_name, path.wstring());
    const std::wstring interest = text(IDC_SIMPLE_INTEREST);
    // The whole file is compared, so a change in the order of its lines or in the six decimals of
    // its numbers fails here.
    EXPECT_EQ(read_file(path),
              "ver=1\nid_calc=SimpleCalc\nstart_date=20.4.2024\nend_date=20.5.2024\nid_percent=1\n"
              "ymd_percent=1.234000\ndenom_days=30\namount=1000.005000\nnds_enable=1\nnds_percent=18.000000\n"
              "calc_first_day=0\ncalc_Saturday=1\ncond=0\n");

    // The pane is emptied before the load, so the values checked afterwards must come from the
    // file and not from what was left in the controls.
    pane_->new_calc();
    EXPECT_EQ(text(IDC_SIMPLE_AMOUNT), L"");
    EXPECT_TRUE(pane_->file_name.empty());
    ASSERT_EQ(load(path), IO_Error::Success);
    EXPECT_FALSE(pane_->modified) << "what the program writes into its fields is no change of the user's";
    EXPECT_EQ(text(IDC_SIMPLE_AMOUNT), L"1000.005") << "a figure the usual two decimals would round stays whole";
    EXPECT_EQ(text(IDC_SIMPLE_MONTH_RATE), L"1.234");
    EXPECT_TRUE(checked(IDC_SIMPLE_PER_MONTH));
    EXPECT_TRUE(checked(IDC_SIMPLE_VAT));
    EXPECT_EQ(text(IDC_SIMPLE_INTEREST), interest) << "opened and computed silently";
    EXPECT_EQ(text(IDC_SIMPLE_DAYS), L"30");

    struct Broken {
        const char* what;
        std::string content;
        int code;
    } broken[] = {
        {"a damaged rate line", "ver=1\nid_calc=SimpleCalc\nstart_date=1.1.2020\nend_date=2.2.2020\nid_percent=0\nymd_percent=x\n", IO_Error::WrongFormat},
        {"another kind", "ver=1\nid_calc=DaysCalc\n", IO_Error::WrongCalcId},
        {"a later version", "ver=2\nid_calc=SimpleCalc\n", IO_Error::WrongVersion},
    };
    // A copy by value, so it keeps the state from before the failed loads.
    const SimpleCalc before = pane_->calc;
    for (const Broken& b : broken) {
        write_file(file("broken.kbx"), b.content);
        EXPECT_EQ(load(file("broken.kbx")), b.code) << b.what;
        EXPECT_EQ(pane_->file_name, path.wstring()) << b.what;
        EXPECT_EQ(compare_dates(pane_->calc.start_date, before.start_date), 0) << b.what;
        EXPECT_EQ(pane_->calc.id_percent, before.id_percent) << b.what;
        EXPECT_EQ(text(IDC_SIMPLE_AMOUNT), L"1000.005") << b.what;
    }
    EXPECT_EQ(load(file("absent.kbx")), IO_Error::OpenFailed);
}

TEST_F(SimplePaneTest, AFieldThatDoesNotReadIsNotSaved) {
    enter_example();
    const std::filesystem::path path = file("refused.kbx");
    test_hooks::answer_message_boxes(IDOK);
    type_over(item(IDC_SIMPLE_YEAR_RATE), QStringLiteral("twelve"));
    EXPECT_FALSE(pane_->fields_read());
    EXPECT_EQ(messages(), std::vector<std::wstring>{L"Waiting real number"});
    // The save refuses by itself too, so a caller that ignores the result of fields_read still
    // writes no file.
    EXPECT_NE(pane_->save(path.wstring()), IO_Error::Success);
    EXPECT_FALSE(std::filesystem::exists(path)) << "nothing written";
    EXPECT_TRUE(pane_->modified);
}

TEST_F(SimplePaneTest, AFileWithAVatRateOfMinusOneHundredShowsNoFigures) {
    FileFields f;
    f.nds_enable = 1;
    f.nds_percent = "-100.000000";
    write_file(file("vat.kbx"), simple_file(f));
    ASSERT_EQ(load(file("vat.kbx")), IO_Error::Success);
    // VAT divides by 1 + rate / 100, which is 0 for a rate of -100. The pane shows a dash for both
    // figures instead of a quotient.
    EXPECT_EQ(text(IDC_SIMPLE_INTEREST), L"\u2014");
    EXPECT_EQ(text(IDC_SIMPLE_TOTAL), L"\u2014");
    EXPECT_EQ(text(IDC_SIMPLE_VAT), L"VAT -100.0%");
}

// The actions share one pane and run in order. The click on the checked kind, for instance, relies
// on the new calculation having left "per year" chosen.
TEST_F(SimplePaneTest, OnlyTheUsersOwnChangesMarkTheCalculationModified) {
    struct Action {
        const char* what;
        std::function<void()> act;
        bool marks;
    };
    const std::vector<Action> actions{
        {"a new calculation", [&] { pane_->new_calc(); }, false},
        {"the data files read again", [&] { pane_->data_files_reloaded(); }, false},
        {"the checked kind clicked again", [&] { click(item(IDC_SIMPLE_PER_YEAR)); }, false},
        {"the focus moved", [&] { SetFocus(item(IDC_SIMPLE_AMOUNT)); }, false},
        {"an amount typed", [&] { type_over(item(IDC_SIMPLE_AMOUNT), QStringLiteral("5")); }, true},
        {"a rate typed", [&] { type_over(item(IDC_SIMPLE_YEAR_RATE), QStringLiteral("7")); }, true},
        {"another kind", [&] { click(item(IDC_SIMPLE_PER_MONTH)); }, true},
        {"VAT switched on", [&] { click(item(IDC_SIMPLE_VAT)); }, true},
        {"a date stepped", [&] { pane_tests::step_date(item(IDC_SIMPLE_END_DATE), u'd', 1); }, true},
        {"the Calculation button", [&] { click(item(IDC_SIMPLE_CALCULATE)); }, true},
    };
    for (const Action& a : actions) {
        // Cleared before each action, so a mark left by one cannot pass for the work of the next.
        pane_->modified = false;
        a.act();
        EXPECT_EQ(pane_->modified, a.marks) << a.what;
    }
}

// The keypad comes up when the user taps a number field, never when the focus arrives by the
// keyboard or from the program; it then leaves the field, the results and the soft keys in view,
// and its keys type into the field.
TEST_F(SimplePaneTest, TheKeypadComesWithATapOnANumberFieldAndTypesIntoIt) {
    // Points on the keypad in its own coordinates: (42, 37) and (42, 75). They share a column and
    // lie two rows of 19 apart, so a change in the keypad's layout has to be carried over here.
    const QPoint five{1 + 28 + 13, 9 + 19 + 9}, point{1 + 28 + 13, 9 + 57 + 9};
    const auto keypad_up = [this] { return keypad_window() && IsWindowVisible(keypad_window()); };
    SetFocus(item(IDC_SIMPLE_AMOUNT));
    window_test_hooks::run_until_idle();
    EXPECT_FALSE(keypad_up()) << "the program's own focus brings no keypad";
    // Shift+Tab leaves the field and Tab comes back to it, so the focus truly arrives by the
    // keyboard.
    ui_input::key(item(IDC_SIMPLE_AMOUNT), Qt::Key_Backtab);
    ui_input::key(GetFocus(), Qt::Key_Tab);
    EXPECT_EQ(GetFocus(), item(IDC_SIMPLE_AMOUNT));
    EXPECT_FALSE(keypad_up()) << "nor does the Tab key";

    for (int field : {IDC_SIMPLE_AMOUNT, IDC_SIMPLE_YEAR_RATE, IDC_SIMPLE_MONTH_RATE, IDC_SIMPLE_DAY_RATE}) {
        // The month's and the day's fields are disabled until their kind is chosen. The year's
        // field comes before these clicks because they would disable it.
        if (field == IDC_SIMPLE_MONTH_RATE) click(item(IDC_SIMPLE_PER_MONTH));
        if (field == IDC_SIMPLE_DAY_RATE) click(item(IDC_SIMPLE_PER_DAY));
        type_over(item(field), QString());
        // The focus is moved away first, so each round begins without the field's focus and the
        // tap is what brings the keypad up.
        SetFocus(item(IDC_SIMPLE_CALCULATE));
        window_test_hooks::run_until_idle();
        HWND edit = ui_input::edit_of(item(field));
        ui_input::tap(edit);
        HWND pad = keypad_window();
        // The field being typed into and the three results must stay uncovered by the keypad.
        pane_tests::expect_keypad_clear(dlg(), pad,
                                        {item(field), item(IDC_SIMPLE_DAYS), item(IDC_SIMPLE_INTEREST), item(IDC_SIMPLE_TOTAL)},
                                        26);
        if (!pad) continue;
        // Remembered before the keys are tapped, to show that typing on the keypad leaves the
        // focus where the tap put it.
        HWND focus = GetFocus();
        for (QPoint key : {five, point, five}) {
            pane_tests::tap(pad, key);
            pane_tests::run_message_loop();
        }
        // The field was emptied above, so the text is exactly the three keys: 5, point, 5.
        EXPECT_EQ(text(field), L"5.5") << field;
        EXPECT_EQ(GetFocus(), focus) << "the keypad never takes the focus";
        EXPECT_TRUE(IsWindowVisible(pad));
        SetFocus(item(IDC_SIMPLE_CALCULATE));
        window_test_hooks::run_until_idle();
        EXPECT_FALSE(IsWindowVisible(pad)) << "it goes with the field's focus";
        if (field == IDC_SIMPLE_YEAR_RATE) {
            // 5.5 / 12 = 0.458, shown with two decimals.
            EXPECT_EQ(text(IDC_SIMPLE_MONTH_RATE), L"0.46") << "the keypad's keys synchronise the rates like typing";
        }
    }
}

TEST_F(SimplePaneTest, AClosedPaneComesBackWithItsCalculation) {
    enter_example();
    click(item(IDC_SIMPLE_CALCULATE));
    // The old handle is kept because the pane clears its own on closing, and IsWindow needs the
    // old value to show that the window is gone.
    HWND old = dlg();
    SendMessageW(old, WM_CLOSE, 0, 0);
    window_test_hooks::run_until_idle();
    EXPECT_FALSE(IsWindow(old));
    EXPECT_EQ(pane_->hwnd, nullptr);
    pane_->show(frame_);
    ASSERT_TRUE(pane_->hwnd);
    // The amount outlives the window in the pane. The program writes it into the new field, so it
    // comes back grouped and with two decimals instead of as typed.
    EXPECT_EQ(text(IDC_SIMPLE_AMOUNT), L"1,000.00");
    EXPECT_EQ(rates_ui::picker_date(dlg(), IDC_SIMPLE_START_DATE), "20.4.2024");
    ui_input::tap(item(IDC_SIMPLE_AMOUNT));
    EXPECT_TRUE(IsWindowVisible(keypad_window())) << "a new keypad for the new window";
}

TEST_F(SimplePaneTest, TheStateTaxButtonsFollowTheLawSetting) {
    EXPECT_FALSE(IsWindowVisible(item(IDC_SIMPLE_TOTAL_TAX)));
    ASSERT_TRUE(reg_set_dword(HKEY_CURRENT_USER, kProgramKey, L"RussianLaw", 1));
    // The registry value alone changes nothing on screen. This command makes the open pane follow
    // it, so the value has to be written first.
    SendMessageW(dlg(), WM_COMMAND, IDM_RUSSIAN_LAW, 0);
    EXPECT_TRUE(IsWindowVisible(item(IDC_SIMPLE_INTEREST_TAX)));
    EXPECT_TRUE(IsWindowVisible(item(IDC_SIMPLE_TOTAL_TAX)));
    ASSERT_TRUE(reg_set_dword(HKEY_CURRENT_USER, kProgramKey, L"RussianLaw", 0));
    // Here no command is sent; hiding and showing the pane is enough for the new value to take
    // effect.
    pane_->hide();
    pane_->show(frame_);
    EXPECT_FALSE(IsWindowVisible(item(IDC_SIMPLE_INTEREST_TAX))) << "showing the pane again asks again";
}

TEST_F(SimplePaneTest, NewRatesFillTheListAgainAndTheFiguresAreCountedAgainUnmarked) {
    enter_example();
    click(item(IDC_SIMPLE_CALCULATE));
    pane_->modified = false;
    // The new list has two rates and neither is 12, so the 12 still in the field is the user's
    // text and not a list entry.
    app_rate_tables().refinancing_rates = {16.0, 21.0};
    pane_->data_files_reloaded();
    EXPECT_EQ(SendMessageW(item(IDC_SIMPLE_YEAR_RATE), CB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(text(IDC_SIMPLE_YEAR_RATE), L"12") << "what the user typed stays";
    EXPECT_EQ(text(IDC_SIMPLE_INTEREST), L"9.86");
    EXPECT_FALSE(pane_->modified);

    type_over(item(IDC_SIMPLE_AMOUNT), QStringLiteral("abc"));
    // The focus is put on the button so that a reload which moved it to the unreadable amount
    // would be noticed.
    SetFocus(item(IDC_SIMPLE_CALCULATE));
    pane_->modified = false;
    pane_->data_files_reloaded();
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(GetFocus(), item(IDC_SIMPLE_CALCULATE)) << "a read no one asked for leaves the focus";
    // The amount no longer reads, so the earlier 9.86 would not belong to what the fields show,
    // and the figure is cleared.
    EXPECT_EQ(text(IDC_SIMPLE_INTEREST), L"") << "no stale figure";
}

TEST_F(SimplePaneTest, TheVatAndStateTaxDialogsReadTheirFiguresWithoutAWord) {
    ASSERT_TRUE(reg_set_dword(HKEY_CURRENT_USER, kProgramKey, L"RussianLaw", 1));
    SendMessageW(dlg(), WM_COMMAND, IDM_RUSSIAN_LAW, 0);
    click(item(IDC_SIMPLE_VAT));
    // An amount that does not read makes the Calculation button complain. These three buttons must
    // open their dialogs with it in silence.
    type_over(item(IDC_SIMPLE_AMOUNT), QStringLiteral("abc"));
    test_hooks::answer_message_boxes(IDOK);
    for (int button : {IDC_SIMPLE_VAT_DIALOG, IDC_SIMPLE_INTEREST_TAX, IDC_SIMPLE_TOTAL_TAX}) {
        SetFocus(item(button));
        // The dialog opens over the pane; the user closes it with OK.
        rates_ui::when_dialog_is_up([](HWND dialog) { rates_ui::tap_soft_key(dialog, 0); });
        click(item(button));
        EXPECT_EQ(GetFocus(), item(button)) << button << ": the focus stays";
    }
    EXPECT_TRUE(messages().empty());
}

// Both languages: every control inside the pane, none over another, every text within its
// control; and the pictures of the pane with the example's figures and of the keypad over a field.
class SimplePaneLanguageTest : public SimplePaneTest, public ::testing::WithParamInterface<int> {
protected:
    // Replaces the base fixture's SetUp, so the pane is opened once, in the parameter's language
    // and with the main menu bar whose height the layout test needs.
    void SetUp() override { open_pane(GetParam(), IDR_MAIN_MENUBAR); }

    // A control as the layout checks see it, with its rectangle in the pane's client coordinates.
    struct Control {
        int id;
        std::wstring class_name, text;
        RECT rect;
    };
    std::vector<Control> controls() const {
        std::vector<Control> all;
        for (HWND child = GetWindow(dlg(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            wchar_t name[64] = {}, title[128] = {};
            GetClassNameW(child, name, 64);
            GetWindowTextW(child, title, 128);
            RECT r{};
            GetWindowRect(child, &r);
            // GetWindowRect answers in screen coordinates, so both corners are converted before
            // they are compared with the pane's client area.
            POINT a{r.left, r.top}, b{r.right, r.bottom};
            ScreenToClient(dlg(), &a);
            ScreenToClient(dlg(), &b);
            // The keypad is a child of the pane too but is meant to lie over the other controls,
            // so it is left out of the overlap checks.
            if (std::wstring(name) != L"QorKeyPad") all.push_back({GetDlgCtrlID(child), name, title, {a.x, a.y, b.x, b.y}});
        }
        return all;
    }
};

TEST_P(SimplePaneLanguageTest, EveryControlAndTextFitsTheHandheldsScreen) {
    ASSERT_TRUE(reg_set_dword(HKEY_CURRENT_USER, kProgramKey, L"RussianLaw", 1));
    SendMessageW(dlg(), WM_COMMAND, IDM_RUSSIAN_LAW, 0);
    RECT client{};
    GetClientRect(dlg(), &client);
    const auto all = controls();
    // The exact count keeps the loops below from passing on an empty list. A control added to the
    // template or removed from it has to be counted here.
    ASSERT_EQ(all.size(), 27u);
    HDC dc = GetDC(dlg());
    // Text is measured in the pane's own font; the context's default font would give other widths.
    HGDIOBJ old_font = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(dlg(), WM_GETFONT, 0, 0)));
    for (const Control& c : all) {
        const std::string name = std::to_string(c.id) + " " + QString::fromStdWString(c.text).toStdString();
        EXPECT_GE(c.rect.left, 0) << name;
        EXPECT_GE(c.rect.top, 25) << name << " stays below the title line";
        EXPECT_LE(c.rect.right, client.right) << name;
        EXPECT_LE(c.rect.bottom, client.bottom - main_menu_bar_height()) << name << " stays above the soft keys";
        SIZE extent{};
        GetTextExtentPoint32W(dc, c.text.c_str(), static_cast<int>(c.text.size()), &extent);
        // The number of text lines the control's height has room for: a control 30 high with text
        // 14 high counts 2. The divisor is kept at 1 or more because empty text may measure 0
        // high.
        const int lines = (c.rect.bottom - c.rect.top) / std::max<LONG>(extent.cy, 1);
        // A push button's frame and a check box's or radio's box take room from the text.
        const auto kind = GetWindowLongW(GetDlgItem(dlg(), c.id), GWL_STYLE) & 0xF;
        const int taken = c.class_name != L"Button" ? 0 : kind == BS_AUTOCHECKBOX || kind == BS_AUTORADIOBUTTON ? 16 : 6;
        if (!c.text.empty() && c.id != IDC_SIMPLE_YEAR_RATE) {
            // Text that may wrap gets its width times the number of lines, so this compares total
            // lengths and ignores where words break. A control lower than one line still counts as
            // one.
            EXPECT_LE(extent.cx, (c.rect.right - c.rect.left - taken) * std::max(lines, 1)) << name << " is cut";
        }
        for (const Control& other : all) {
            if (&other == &c) continue;
            // Group boxes surround other controls on purpose. They are recognised by being wider
            // than 150, so an ordinary control that wide would drop out of the overlap check too.
            const bool group_box = c.rect.right - c.rect.left > 150 || other.rect.right - other.rect.left > 150;
            // The comparisons are strict, so controls that merely touch do not overlap: one ending
            // at 50 and the next starting at 50 pass.
            const bool overlap = c.rect.left < other.rect.right && other.rect.left < c.rect.right &&
                                 c.rect.top < other.rect.bottom && other.rect.top < c.rect.bottom;
            const bool list_part = c.id == IDC_SIMPLE_YEAR_RATE || other.id == IDC_SIMPLE_YEAR_RATE;
            if (!group_box && !list_part) {
                EXPECT_FALSE(overlap) << name << " lies over " << other.id;
            }
        }
    }
    // The old font goes back before the context is released, so the pane's font is not left
    // selected in it.
    SelectObject(dc, old_font);
    ReleaseDC(dlg(), dc);
}

// The two state-tax buttons open the calculator over the pane, and say so as the result
// dialog's do.
TEST_P(SimplePaneLanguageTest, TheStateTaxButtonsSayTheyOpenADialog) {
    const std::wstring expected = GetParam() ? L"Госпошлина..." : L"State tax...";
    EXPECT_EQ(text(IDC_SIMPLE_INTEREST_TAX), expected);
    EXPECT_EQ(text(IDC_SIMPLE_TOTAL_TAX), expected);
}

TEST_P(SimplePaneLanguageTest, PicturesOfThePaneWithTheExampleAndOfTheKeypadOverAField) {
    const std::string language = GetParam() ? "ru" : "en";
    ASSERT_TRUE(reg_set_dword(HKEY_CURRENT_USER, kProgramKey, L"RussianLaw", 1));
    SendMessageW(dlg(), WM_COMMAND, IDM_RUSSIAN_LAW, 0);
    enter_example();
    click(item(IDC_SIMPLE_VAT));
    click(item(IDC_SIMPLE_CALCULATE));
    // Russian groups thousands with a no-break space and uses a decimal comma. The VAT label below
    // keeps its point in both languages.
    EXPECT_EQ(text(IDC_SIMPLE_TOTAL), GetParam() ? L"1\u00A0008,36" : L"1,008.36");
    EXPECT_EQ(text(IDC_SIMPLE_VAT), GetParam() ? L"с НДС 18.0%" : L"VAT 18.0%");
    window_test_hooks::run_until_idle();
    rates_ui::keep_screen_picture("simple_example_" + language);

    // The keypad is brought up after the first picture, so that picture shows the pane without it.
    ui_input::tap(item(IDC_SIMPLE_AMOUNT));
    ASSERT_TRUE(IsWindowVisible(keypad_window()));
    rates_ui::keep_screen_picture("keypad_amount_" + language);
}

// Every figure the pane shows is whole, up to the largest amount a number holds to the kopeck: a
// 10-digit debt, that largest amount itself, an interest and a total as large; grouped as the
// language writes money. Saved and opened again, the amount comes back grouped and whole, and an
// edit of the grouped text reads as the user sees it.
TEST_P(SimplePaneLanguageTest, EveryFigureIsWholeUpToTheLargestAmount) {
    const std::string language = GetParam() ? "ru" : "en";
    ASSERT_TRUE(reg_set_dword(HKEY_CURRENT_USER, kProgramKey, L"RussianLaw", 1));
    SendMessageW(dlg(), WM_COMMAND, IDM_RUSSIAN_LAW, 0);
    const struct {
        const char* amount;
        const char* yearly_rate;  // over the example's 30 days
        double read;
    } cases[] = {
        {"7557584910.55", "16", 7557584910.55},
        {"90071992547409.92", "0", pane_tests::kLargestAmount},
        {"45000000000000", "1216.67", 45000000000000.0},  // an interest as large as the amount
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        // Run for each case to bring back the example's dates, since the pane still holds the
        // calculation loaded in the case before.
        enter_example();
        type_over(item(IDC_SIMPLE_AMOUNT), QString::fromLatin1(c.amount));
        type_over(item(IDC_SIMPLE_YEAR_RATE), QString::fromLatin1(c.yearly_rate));
        click(item(IDC_SIMPLE_CALCULATE));
        EXPECT_TRUE(messages().empty());
        for (int id : {IDC_SIMPLE_AMOUNT, IDC_SIMPLE_INTEREST, IDC_SIMPLE_TOTAL})
            EXPECT_TRUE(pane_tests::shows_whole_text(item(id))) << id << " " << QString::fromStdWString(text(id)).toStdString();
        if (c.read == 7557584910.55) rates_ui::keep_screen_picture("simple_ten_digit_" + language);

        const std::filesystem::path path = file("large.kbx");
        ASSERT_EQ(pane_->save(path.wstring()), IO_Error::Success);
        // The pane is emptied between saving and loading, so the amount shown next is the file's.
        pane_->new_calc();
        ASSERT_EQ(load(path), IO_Error::Success);
        EXPECT_EQ(text(IDC_SIMPLE_AMOUNT), written_figure_text(c.read));
        EXPECT_TRUE(pane_tests::shows_whole_text(item(IDC_SIMPLE_AMOUNT)));
        click(item(IDC_SIMPLE_CALCULATE));
        EXPECT_TRUE(messages().empty());
        // Compared exactly, because a grouped text read back with the slightest loss would be a
        // different number.
        EXPECT_EQ(pane_->calc.amount, c.read) << "the grouped amount reads back as it was";
    }

    // The user changes the last kopeck of a grouped amount: the rest reads as it stands.
    SetFocus(item(IDC_SIMPLE_AMOUNT));
    QWidget* amount = platform::window::widget_of(ui_input::edit_of(item(IDC_SIMPLE_AMOUNT)));
    QTest::keyClick(amount, Qt::Key_End);
    // Removes the last 0 of the kopecks, and the 1 typed next makes them .01. The grouping signs
    // before them stay in the text and must still be read.
    QTest::keyClick(amount, Qt::Key_Backspace);
    QTest::keyClicks(amount, QStringLiteral("1"));
    click(item(IDC_SIMPLE_CALCULATE));
    EXPECT_TRUE(messages().empty());
    // Doubles of this size lie 1/128 apart, so .01 and .00 are different values and the exact
    // comparison does tell them apart.
    EXPECT_EQ(pane_->calc.amount, 45000000000000.01);
}

INSTANTIATE_TEST_SUITE_P(Languages, SimplePaneLanguageTest, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param ? std::string("russian") : std::string("english"); });


// Each number field of the pane reads the whole of what is typed, as a Russian or an English user
// writes a number, or refuses it with the message and the focus.
TEST_F(SimplePaneTest, EveryNumberFieldReadsTheWholeTypedNumber) {
    // A number field with the radio that enables it. The amount accepts input under any kind and
    // is paired with the yearly one.
    struct Field {
        int id, kind;
    };
    for (const Field f : {Field{IDC_SIMPLE_AMOUNT, IDC_SIMPLE_PER_YEAR}, Field{IDC_SIMPLE_YEAR_RATE, IDC_SIMPLE_PER_YEAR},
                          Field{IDC_SIMPLE_MONTH_RATE, IDC_SIMPLE_PER_MONTH}, Field{IDC_SIMPLE_DAY_RATE, IDC_SIMPLE_PER_DAY}}) {
        for (const pane_tests::TypedNumber& n : pane_tests::kTypedNumbers) {
            SCOPED_TRACE(std::to_string(f.id) + ": " + n.typed);
            enter_example();
            // The kind is chosen before typing because a rate field is disabled under the other
            // kinds.
            click(item(f.kind));
            // A rate field starts from a readable 12, whatever the change of kind converted into
            // it.
            if (f.id != IDC_SIMPLE_AMOUNT) type_over(item(f.id), QStringLiteral("12"));
            type_over(item(f.id), QString::fromUtf8(n.typed));
            test_hooks::answer_message_boxes(IDOK);
            click(item(IDC_SIMPLE_CALCULATE));
            if (n.read) {
                EXPECT_TRUE(messages().empty());
                // ymd_percent holds the rate in the chosen kind, so the typed number is expected
                // there without conversion.
                EXPECT_DOUBLE_EQ(f.id == IDC_SIMPLE_AMOUNT ? pane_->calc.amount : pane_->calc.ymd_percent, *n.read);
            } else {
                EXPECT_EQ(messages(), std::vector<std::wstring>{L"Waiting real number"});
                // The focus must be in the inner edit itself, so the user can correct the number
                // at once.
                EXPECT_EQ(GetFocus(), ui_input::edit_of(item(f.id)));
            }
            test_hooks::stop_answering_message_boxes();
        }
    }
}

// A working-day count past the last year whose transfers the holidays file lists is told once
// after the calculation, which stands; a count the file covers says nothing.
TEST_F(SimplePaneTest, AWorkingDayCountPastTheHolidaysFileIsToldOnce) {
    // The file's one entry is for 2027, which makes 2027 the last year it covers.
    write_file(file("holidays.txt"), "ver=1\n[holidays]\n22.2.2027-2027\n[workdays]\n");
    ASSERT_EQ(app_calcs().read_holidays_file(file("holidays.txt").wstring()), 0);
    for (const int language : {0, 1}) {
        // The pane is opened anew for each language, and each of the two rounds expects the
        // message once.
        close_pane();
        open_pane(language);
        test_hooks::answer_message_boxes(IDOK);
        // The first period ends inside 2027 and must stay silent. The other two run into 2028, and
        // together they may bring one message.
        for (const char* end : {"31.12.2027", "31.1.2028", "29.2.2028"}) {
            FileFields fields;
            fields.start = "1.12.2027";
            fields.end = end;
            // This condition makes the calculation count working days, the case in which the
            // holidays file matters.
            fields.cond = 4;
            write_file(file("working.kbx"), simple_file(fields));
            ASSERT_EQ(load(file("working.kbx")), 0);
            click(item(IDC_SIMPLE_CALCULATE));
            // Checked within the loop, because the messages gathered after the later periods could
            // not show which of them spoke.
            if (std::string(end) == "31.12.2027") EXPECT_TRUE(messages().empty()) << "the file covers 2027";
        }
        const std::vector<std::wstring> told = messages();
        ASSERT_EQ(told.size(), 1u) << "told once, however often the calculation is made";
        EXPECT_NE(told[0].find(language == 0 ? L"Days off after 2027" : L"Выходные дни после 2027 года"), std::wstring::npos)
            << told[0];
        EXPECT_FALSE(text(IDC_SIMPLE_INTEREST).empty()) << "the figures stand";
        test_hooks::stop_answering_message_boxes();
    }
    // The calculations read through app_calcs() are shared, so a file without entries is read at
    // the end to keep the 2027 one from reaching later tests.
    write_file(file("none.txt"), "ver=1\n[holidays]\n[workdays]\n");
    ASSERT_EQ(app_calcs().read_holidays_file(file("none.txt").wstring()), 0);
}

}  // namespace
