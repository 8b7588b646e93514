// The dialog utilities on a real dialog from a template: numbers typed by the user, figures of
// any size, the Copy/Paste popup of edit fields, the link label, the date picker's "no date".
#include "dialogs/dialog_utils.h"

#include "platform/services/services_test_hooks.h"
#include "platform/window/window_system.h"
#include "platform/window/window_test_hooks.h"
#include "resources/resource.h"
#include "shell/tests/ui_input.h"
#include "shell/tests/test_templates.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <tuple>
#include <string>
#include <vector>

namespace {

using shell_test::ShellTest;

// Answering TRUE to WM_INITDIALOG leaves the first focus to the dialog manager, and FALSE to the
// rest gives every other message its default handling. The tests therefore see what the utilities
// do, with no help from the dialog itself.
INT_PTR fields_proc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG ? TRUE : FALSE; }

QWidget* widget(HWND hwnd) { return platform::window::widget_of(hwnd); }

using ui_input::text_of;

// Puts the text on the clipboard as CF_UNICODETEXT. The ASSERT leaves only this helper when the
// clipboard cannot be opened: the test is marked failed but its body goes on.
void put_on_clipboard(HWND owner, const std::wstring& text) {
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    // A LMEM_FIXED block's handle is its address, so it is filled without locking. One more
    // character is allocated for the terminator: "5" takes two wchar_t.
    auto* block = static_cast<wchar_t*>(LocalAlloc(LMEM_FIXED, (text.size() + 1) * sizeof(wchar_t)));
    std::copy(text.begin(), text.end(), block);
    block[text.size()] = L'\0';
    // The clipboard owns the block from here on, so it is not freed here.
    SetClipboardData(CF_UNICODETEXT, block);
    CloseClipboard();
}

// The clipboard's text and the byte size of its block.
std::pair<std::wstring, std::size_t> clipboard_contents(HWND owner) {
    std::pair<std::wstring, std::size_t> contents;
    // A clipboard that cannot be opened gives an empty text and a size of 0, the same as one
    // without text.
    if (!OpenClipboard(owner)) return contents;
    if (HANDLE block = GetClipboardData(CF_UNICODETEXT)) {
        // The text is copied while the clipboard is still open, because the block belongs to the
        // clipboard and may go once it is closed. Reading the handle as a pointer relies on a
        // fixed block.
        contents.first = static_cast<const wchar_t*>(block);
        contents.second = LocalSize(block);
    }
    CloseClipboard();
    return contents;
}

class DialogUtilsTest : public ShellTest {
protected:
    // The order matters: the date picker's class must be registered before the template that uses
    // it is turned into a dialog, and the queue is drained last so that each test starts with a
    // settled window.
    void SetUp() override {
        ShellTest::SetUp();
        // The 8 is the structure's own size in bytes, two 32-bit fields.
        const INITCOMMONCONTROLSEX init{8, ICC_DATE_CLASSES};
        InitCommonControlsEx(&init);
        dlg_ = CreateDialogIndirectParamW(nullptr, shell_test::test_template(TEST_IDD_FIELDS), nullptr, fields_proc, 0);
        // A fatal failure in SetUp skips the test's body but TearDown still runs, then with a null
        // `dlg_`.
        ASSERT_NE(dlg_, nullptr);
        window_test_hooks::run_until_idle();
    }
    void TearDown() override {
        // Prepared answers are dropped first, so that none set by one test is left for the next.
        test_hooks::stop_answering_message_boxes();
        DestroyWindow(dlg_);
        ShellTest::TearDown();
    }

    HWND item(int id) const { return GetDlgItem(dlg_, id); }

    // Types into the field as the user does: it is emptied and the keys are pressed.
    void type_into(int id, const QString& keys) {
        SetDlgItemTextW(dlg_, id, L"");
        SetFocus(item(id));
        QTest::keyClicks(widget(item(id)), keys);
        window_test_hooks::run_until_idle();
    }

    // Opens the field's popup with the context gesture; `act` runs while it is up.
    void with_edit_menu(HWND field, const std::function<void(QMenu*)>& act) {
        bool shown = false;
        // The callback is queued before the click, because the popup may keep control in its own
        // event loop until it closes; a zero timer then fires inside that loop. It captures locals
        // by reference, so it has to run before this function returns.
        QTimer::singleShot(0, [&] {
            QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            shown = menu != nullptr;
            if (menu) act(menu);
        });
        QTest::mouseClick(widget(field), Qt::RightButton, {}, QPoint(5, 5));
        window_test_hooks::run_until_idle();
        EXPECT_TRUE(shown) << "the popup came up";
    }

    // Finds an item by its text with the "&" mnemonic marks removed, so "&Copy" matches "Copy". A
    // missing item is reported as a failure and gives null, which `choose` checks before clicking.
    static QAction* action(QMenu* menu, const QString& text) {
        for (QAction* a : menu->actions())
            if (QString(a->text()).remove(QLatin1Char('&')) == text) return a;
        ADD_FAILURE() << "no item " << text.toStdString();
        return nullptr;
    }

    // The click waits for another zero timer, so it comes after the callback that asked for it has
    // returned. The menu and the text are captured by value since the parameters are gone by then.
    // Clicking the item's rectangle goes through the menu's own mouse handling, which triggering
    // the action would bypass.
    static void choose(QMenu* menu, const QString& text) {
        QTimer::singleShot(0, [menu, text] {
            if (QAction* a = action(menu, text)) QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
        });
    }

    HWND dlg_ = nullptr;
};

// `show_message` is passed on to read_number, while `read` is the answer expected from it. A
// message box is expected only when the first is true and the second false.
struct NumberCase {
    const char* name;
    const char* typed;
    bool show_message;
    bool read;
    double value;  // the value read, or the preset kept
};

TEST_F(DialogUtilsTest, ReadNumberTakesWhatTheUserMeantAndRefusesTheRest) {
    // The preset equals none of the numbers accepted below, so finding it in `out` proves that a
    // refused field wrote nothing. As a sum of powers of two it is exact, and can be compared with
    // EXPECT_EQ.
    constexpr double kPreset = -3.25;
    const NumberCase cases[] = {
        {"a point", "12.5", true, true, 12.5},
        {"a decimal comma", "12,5", true, true, 12.5},
        {"leading blanks", "   7", true, true, 7},
        {"text after the number", "12abc", true, false, kPreset},
        {"a Russian figure in groups", "1 234 567,89", true, true, 1234567.89},
        {"two decimal commas", "1,2,3", true, false, kPreset},
        {"a negative figure", "-0,75", true, true, -0.75},
        {"an empty field", "", true, false, kPreset},
        {"letters", "abc", true, false, kPreset},
        {"letters read silently", "abc", false, false, kPreset},
        {"not a number", "nan", true, false, kPreset},
        {"infinity", "inf", true, false, kPreset},
        {"beyond the largest double", "1e999", true, false, kPreset},
    };
    // A comma counts as the decimal point and blanks may separate groups, so "1 234 567,89" gives
    // 1234567.89. "1,2,3" has two decimal commas and is refused whole, not read as 1.2; likewise
    // "12abc" does not give 12.
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.name);
        type_into(TEST_IDC_AMOUNT, QString::fromUtf8(c.typed));
        // The focus is moved away from the amount first; otherwise a refusal that puts it back
        // there could not be told from one that leaves it alone.
        SetFocus(item(TEST_IDC_CHECK));
        // Answering is begun anew for each case, since the count of boxes below is for this one
        // read. The answer must be ready before the call, because a modal box would wait for it.
        test_hooks::stop_answering_message_boxes();
        test_hooks::answer_message_boxes(IDOK);
        double out = kPreset;

        EXPECT_EQ(read_number(dlg_, TEST_IDC_AMOUNT, out, c.show_message), c.read);

        EXPECT_EQ(out, c.value);
        const auto boxes = test_hooks::message_box_calls();
        if (!c.read && c.show_message) {
            // Fatal, because the lines after it index the first box.
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, L"Waiting real number");
            EXPECT_EQ(boxes[0].caption, L"Error");
            EXPECT_EQ(boxes[0].type, MB_ICONERROR);
            EXPECT_EQ(boxes[0].owner, dlg_);
        } else {
            EXPECT_TRUE(boxes.empty());
        }
        // This covers the silent refusal too: with `show_message` false no box appears, yet the
        // focus still goes to the amount.
        EXPECT_EQ(GetFocus(), c.read ? item(TEST_IDC_CHECK) : item(TEST_IDC_AMOUNT)) << "a refused field gets the focus";
    }
}

TEST_F(DialogUtilsTest, TheRussianMessageInRussian) {
    // Language 1 is Russian, and it is set before the read because the message is chosen while
    // reading fails.
    set_current_language(1);
    type_into(TEST_IDC_AMOUNT, "x");
    test_hooks::answer_message_boxes(IDOK);
    double out = 0;
    // The fourth argument is left out, so this also checks that showing the message is the
    // default.
    EXPECT_FALSE(read_number(dlg_, TEST_IDC_AMOUNT, out));
    const auto boxes = test_hooks::message_box_calls();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"Ожидается вещественное число");
    EXPECT_EQ(boxes[0].caption, L"Ошибка");
}

// Widens character by character, which is enough for the ASCII digits, sign and point that printf
// writes here.
std::wstring widened(const char* text) { return std::wstring(text, text + std::char_traits<char>::length(text)); }

TEST_F(DialogUtilsTest, FiguresOfAnySizeAreShownWhole) {
    // 400 characters hold the longest figure printed: -1.7e308 with three decimals takes a sign,
    // 309 digits, a point and 3 decimals, 314 in all, and the terminator.
    std::vector<char> expected(400);
    std::snprintf(expected.data(), expected.size(), "%.2f", 1e300);
    set_item_real(dlg_, TEST_IDC_AMOUNT, 1e300);
    EXPECT_EQ(text_of(item(TEST_IDC_AMOUNT)), widened(expected.data()));
    // 1e300 has 301 digits before the point; with the point and two decimals that makes 304. The
    // length is checked on its own so that a cut in both texts alike could not pass.
    EXPECT_EQ(text_of(item(TEST_IDC_AMOUNT)).size(), 304u);

    std::snprintf(expected.data(), expected.size(), "%.3f", -1.7e308);
    set_item_real(dlg_, TEST_IDC_AMOUNT, -1.7e308, L"%.3lf");
    EXPECT_EQ(text_of(item(TEST_IDC_AMOUNT)), widened(expected.data()));

    set_item_real(dlg_, TEST_IDC_AMOUNT, 1234.5);
    EXPECT_EQ(text_of(item(TEST_IDC_AMOUNT)), L"1234.50");
    // The smallest int is written as a difference because 2147483648 does not fit an int as a
    // literal.
    set_item_int(dlg_, TEST_IDC_AMOUNT, -2147483647 - 1);
    EXPECT_EQ(text_of(item(TEST_IDC_AMOUNT)), L"-2147483648");
    // The format asks for 70000 decimals, 70002 characters with "1.", and the field is expected to
    // end up empty: part of a figure would read as a different number.
    set_item_real(dlg_, TEST_IDC_AMOUNT, 1.0, L"%.70000lf");
    EXPECT_EQ(text_of(item(TEST_IDC_AMOUNT)), L"") << "a figure beyond any field is not cut short";
}

TEST_F(DialogUtilsTest, SetItemTextLimitsTheFieldToOneLessThanTheLimit) {
    // The limit counts the terminator, as a buffer size does: 5 allows four characters, so after
    // "abc" there is room for one more.
    set_item_text(dlg_, TEST_IDC_AMOUNT, L"abc", 5);
    EXPECT_EQ(text_of(item(TEST_IDC_AMOUNT)), L"abc");
    SetFocus(item(TEST_IDC_AMOUNT));
    // The caret is put behind "abc" so that the keys append. Of "defg" only the "d" fits.
    SendMessageW(item(TEST_IDC_AMOUNT), EM_SETSEL, 3, 3);
    QTest::keyClicks(widget(item(TEST_IDC_AMOUNT)), "defg");
    EXPECT_EQ(text_of(item(TEST_IDC_AMOUNT)), L"abcd");

    const std::wstring long_text(1000, L'7');
    // No limit is given here, so all 1000 characters must arrive, and read_item_string has to
    // bring them back without a fixed buffer cutting them.
    set_item_text(dlg_, TEST_IDC_READ_ONLY, long_text.c_str());
    std::wstring read;
    EXPECT_EQ(read_item_string(dlg_, TEST_IDC_READ_ONLY, read), long_text);
    // A buffer of four takes three characters and the terminator, so the long text is cut to
    // "777".
    wchar_t small[4] = {};
    EXPECT_EQ(std::wstring(get_item_text(dlg_, TEST_IDC_READ_ONLY, small, 4)), L"777");
}

// An edit field has a single line, so the pasted text ends at the first line break. The caret
// stands behind the typed "ab", which makes the result "abfirst".
TEST_F(DialogUtilsTest, PasteInsertsTheFirstLineOnly) {
    HWND field = item(TEST_IDC_AMOUNT);
    attach_edit_menu(field);
    type_into(TEST_IDC_AMOUNT, "ab");
    put_on_clipboard(field, L"first\r\nsecond");

    with_edit_menu(field, [](QMenu* menu) { choose(menu, "Paste"); });

    EXPECT_EQ(text_of(field), L"abfirst");
}

TEST_F(DialogUtilsTest, CopyTakesTheWholeSelectionOfALongField) {
    HWND field = item(TEST_IDC_AMOUNT);
    attach_edit_menu(field);
    std::wstring long_text;
    // 60 times five digits makes 300 characters, long enough to show a short fixed buffer in the
    // copying code.
    for (int i = 0; i < 60; ++i) long_text += L"12345";
    SetWindowTextW(field, long_text.c_str());
    // Selecting from 1 leaves out the first character, so copying the selection (299 characters)
    // differs from copying the whole field.
    SendMessageW(field, EM_SETSEL, 1, static_cast<LPARAM>(long_text.size()));

    with_edit_menu(field, [](QMenu* menu) { choose(menu, "Copy"); });

    const auto [text, bytes] = clipboard_contents(field);
    EXPECT_EQ(text, long_text.substr(1));
    // The block's size is compared too: 299 characters and the terminator take 300 wchar_t, which
    // happens to be the length of the full text.
    EXPECT_EQ(bytes, long_text.size() * sizeof(wchar_t)) << "the characters and the terminator";
}

TEST_F(DialogUtilsTest, CopyOfAnEmptySelectionLeavesTheClipboardAlone) {
    HWND field = item(TEST_IDC_AMOUNT);
    attach_edit_menu(field);
    SetWindowTextW(field, L"12345");
    put_on_clipboard(field, L"kept");
    SendMessageW(field, EM_SETSEL, 2, 2);

    // The command is sent straight to the field, because the popup grays Copy when nothing is
    // selected and could not deliver it. The handler itself must therefore leave the clipboard as
    // it was instead of emptying it.
    SendMessageW(field, WM_COMMAND, IDM_COPY, 0);

    EXPECT_EQ(clipboard_contents(field).first, L"kept");
    EXPECT_EQ(text_of(field), L"12345");
}

// In the table Copy follows the selection alone, even in a read-only field, while Paste needs both
// text on the clipboard and a field that can be changed.
struct PopupCase {
    const char* name;
    int field;
    bool select;
    bool clipboard_text;
    bool copy_enabled;
    bool paste_enabled;
};

TEST_F(DialogUtilsTest, ThePopupGraysWhatCannotBeDone) {
    const PopupCase cases[] = {
        {"a selection and text to paste", TEST_IDC_AMOUNT, true, true, true, true},
        {"no selection", TEST_IDC_AMOUNT, false, true, false, true},
        {"an empty clipboard", TEST_IDC_AMOUNT, true, false, true, false},
        {"a read-only field", TEST_IDC_READ_ONLY, false, true, false, false},
        {"a read-only field with a selection", TEST_IDC_READ_ONLY, true, true, true, false},
    };
    for (const PopupCase& c : cases) {
        SCOPED_TRACE(c.name);
        HWND field = item(c.field);
        // The amount field is attached anew in three of the cases, so attaching twice must not
        // disturb the popup.
        attach_edit_menu(field);
        SetWindowTextW(field, L"987");
        // Selects "98" of "987", or nothing when both ends are 0.
        SendMessageW(field, EM_SETSEL, 0, c.select ? 2 : 0);
        if (c.clipboard_text) {
            put_on_clipboard(field, L"5");
        } else {
            // Emptied explicitly, because the text put there by an earlier case would otherwise
            // still be offered.
            ASSERT_TRUE(OpenClipboard(field));
            EmptyClipboard();
            CloseClipboard();
        }
        bool copy = false, paste = false;
        // The states are copied out while the menu is up and compared after it has gone. The menu
        // has to be closed here, since nothing else in this test would end it.
        with_edit_menu(field, [&](QMenu* menu) {
            copy = action(menu, "Copy")->isEnabled();
            paste = action(menu, "Paste")->isEnabled();
            menu->close();
        });
        EXPECT_EQ(copy, c.copy_enabled);
        EXPECT_EQ(paste, c.paste_enabled);
        EXPECT_EQ(text_of(field), L"987") << "a dismissed popup changes nothing";
    }
}

TEST_F(DialogUtilsTest, TheComboBoxsEditPartGetsThePopup) {
    HWND rate = item(TEST_IDC_RATE);
    attach_edit_menu(rate);
    SetWindowTextW(rate, L"7.75");
    put_on_clipboard(rate, L"8.25\nlater");
    // The popup belongs to the edit window inside the combo box, its first child, so the gesture
    // goes there although the combo box was the one attached.
    HWND edit_part = GetWindow(rate, GW_CHILD);
    // 0 to -1 selects everything, so the paste replaces "7.75" instead of adding to it. The
    // clipboard's text is cut at a bare line feed as well as at "\r\n".
    SendMessageW(edit_part, EM_SETSEL, 0, -1);

    with_edit_menu(edit_part, [](QMenu* menu) { choose(menu, "Paste"); });

    EXPECT_EQ(text_of(rate), L"8.25");
}

TEST_F(DialogUtilsTest, AMailLinkShowsTheAddressAndOpensTheWholeText) {
    HWND mail = item(TEST_IDC_LINK);
    HWND plain = item(TEST_IDC_PLAIN_LINK);
    SetWindowTextW(mail, L"mailto:office@example.org");
    // The second label has the address without the prefix, and serves as the picture the mail link
    // must match. Equal pictures also require the two labels to be of equal size.
    SetWindowTextW(plain, L"office@example.org");
    make_hyperlink(mail);
    make_hyperlink(plain);
    test_hooks::record_shell_execute();

    // Both pictures are taken before the click, so nothing the click changes in one label can make
    // them differ.
    const QImage mail_shown = widget(mail)->grab().toImage();
    const QImage plain_shown = widget(plain)->grab().toImage();
    QTest::mouseClick(widget(mail), Qt::LeftButton);
    window_test_hooks::run_until_idle();

    EXPECT_EQ(mail_shown, plain_shown) << "both show the address alone";
    // One pixel of pure blue is enough, since the edges of smoothed letters are blends of blue and
    // the background.
    bool blue = false;
    for (int y = 0; y < mail_shown.height() && !blue; ++y)
        for (int x = 0; x < mail_shown.width() && !blue; ++x) blue = mail_shown.pixelColor(x, y) == QColor(0, 0, 255);
    EXPECT_TRUE(blue) << "a link is drawn in blue";
    // The calls are fetched before recording stops. The file must still have the "mailto:" that
    // the label hides, because that prefix is what makes the system open a mail program.
    const auto calls = test_hooks::shell_execute_calls();
    test_hooks::stop_recording_shell_execute();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].verb, L"open");
    EXPECT_EQ(calls[0].file, L"mailto:office@example.org");
    EXPECT_EQ(calls[0].owner, mail);
    EXPECT_EQ(calls[0].show, SW_SHOW);
}

TEST_F(DialogUtilsTest, APickerWithoutADateAnswersNotValid) {
    // The third value is the day of the week, left at 0; the fourth is the day, so this is 31
    // March 2009.
    const SYSTEMTIME date{2009, 3, 0, 31, 0, 0, 0, 0};
    SYSTEMTIME out{};
    bool valid = false;

    set_date(dlg_, TEST_IDC_DATE, date);
    get_date(dlg_, TEST_IDC_DATE, out, &valid);
    EXPECT_TRUE(valid);
    // Only year, month and day are compared, as the picker may fill in the day of the week.
    EXPECT_EQ(std::tuple(out.wYear, out.wMonth, out.wDay), std::tuple(2009, 3, 31));

    // The last argument false clears the date. `valid` is still true from the read above, so
    // get_date must actively set it to false.
    set_date(dlg_, TEST_IDC_DATE, date, false);
    get_date(dlg_, TEST_IDC_DATE, out, &valid);
    EXPECT_FALSE(valid);
    get_date(dlg_, TEST_IDC_DATE, out);  // the flag is optional
}

TEST_F(DialogUtilsTest, TheShortDateIsTheLocalesWhole) {
    const SYSTEMTIME date{2009, 12, 0, 31, 0, 0, 0, 0};
    // The string starts with other text to show that it is replaced, not appended to.
    std::wstring text = L"left over";
    const wchar_t* shown = format_short_date(date, text);
    // The pointer returned is the string's own buffer, so it holds only until `text` changes.
    EXPECT_EQ(shown, text.c_str());
    // 31 can be neither the month nor part of 2009, so the day is found whatever order the locale
    // uses.
    EXPECT_NE(text.find(L"31"), std::wstring::npos) << std::string(text.begin(), text.end());
    EXPECT_EQ(text.find(L'\0'), std::wstring::npos) << "no terminator inside the text";
    // 31 February does not exist. The failure must give an empty text, not the date left from the
    // call above.
    const SYSTEMTIME invalid{2009, 2, 0, 31, 0, 0, 0, 0};
    EXPECT_STREQ(format_short_date(invalid, text), L"");
}

TEST_F(DialogUtilsTest, ChecksCombosAndEnabling) {
    set_check(dlg_, TEST_IDC_CHECK, true);
    EXPECT_TRUE(is_checked(dlg_, TEST_IDC_CHECK));
    set_check(dlg_, TEST_IDC_CHECK, false);
    EXPECT_FALSE(is_checked(dlg_, TEST_IDC_CHECK));
    // -1 is the answer while nothing is selected; 0 is a real selection, the first item, so
    // callers must not test it as a truth value.
    EXPECT_EQ(get_combo_selection(dlg_, TEST_IDC_RATE), -1);
    SendMessageW(item(TEST_IDC_RATE), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"7.75"));
    SendMessageW(item(TEST_IDC_RATE), CB_SETCURSEL, 0, 0);
    EXPECT_EQ(get_combo_selection(dlg_, TEST_IDC_RATE), 0);
    enable_item(dlg_, TEST_IDC_AMOUNT, false);
    EXPECT_FALSE(IsWindowEnabled(item(TEST_IDC_AMOUNT)));
    enable_item(dlg_, TEST_IDC_AMOUNT, true);
    EXPECT_TRUE(IsWindowEnabled(item(TEST_IDC_AMOUNT)));
}

TEST_F(DialogUtilsTest, TheSheetCallbackKeepsACaptionOfAnyLength) {
    EXPECT_EQ(property_sheet_callback(dlg_, PSCB_GETVERSION, 0), COMCTL32_VERSION);
    // The caption is longer than the sheet's title buffer, which forces the cut checked below.
    const std::wstring caption(400, L'Ж');
    PROPSHEETHEADER header{};
    header.pszCaption = caption.c_str();
    // The callback takes the caption from the header at PSCB_INITIALIZED and hands it out at
    // PSCB_GETTITLE, so the two must come in this order.
    EXPECT_EQ(property_sheet_callback(dlg_, PSCB_INITIALIZED, reinterpret_cast<LPARAM>(&header)), 0);
    // Eight characters beyond the buffer are filled with "#". The title may use kSheetTitleLength
    // - 1 characters and the terminator, so the "#" at index kSheetTitleLength must survive.
    std::vector<wchar_t> title(kSheetTitleLength + 8, L'#');
    EXPECT_EQ(property_sheet_callback(dlg_, PSCB_GETTITLE, reinterpret_cast<LPARAM>(title.data())), 0);
    EXPECT_EQ(std::wstring(title.data()), caption.substr(0, kSheetTitleLength - 1));
    EXPECT_EQ(title[kSheetTitleLength], L'#') << "nothing written past the sheet's buffer";
}

TEST_F(DialogUtilsTest, APropertyPageDescribesItsTemplate) {
    PROPSHEETPAGE page{};
    // Set beforehand to show that fill_property_page leaves alone the fields it has no value for.
    page.pszTitle = L"kept";
    fill_property_page(platform_instance(), 2007, fields_proc, 77, page);
    EXPECT_EQ(page.dwSize, 40u);
    EXPECT_EQ(page.dwFlags, 0u);
    // The template is given by number: MAKEINTRESOURCEW carries the id in the pointer itself, so
    // the pointers are compared, not any text.
    EXPECT_EQ(page.pszTemplate, MAKEINTRESOURCEW(2007));
    EXPECT_EQ(page.pfnDlgProc, &fields_proc);
    EXPECT_EQ(page.lParam, 77);
    EXPECT_STREQ(page.pszTitle, L"kept");
}

TEST_F(DialogUtilsTest, ScreenRectangleToClient) {
    RECT field{};
    GetWindowRect(item(TEST_IDC_READ_ONLY), &field);
    // The conversion works in place, so a copy is passed and the screen rectangle stays for the
    // expected size. Left and top become 0 because this control's client area starts at its
    // window's corner.
    RECT rect = field;
    EXPECT_TRUE(screen_rect_to_client(item(TEST_IDC_READ_ONLY), rect));
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.right, field.right - field.left);
    EXPECT_EQ(rect.bottom, field.bottom - field.top);
}

TEST_F(DialogUtilsTest, TheBoldSystemFont) {
    HFONT bold = bold_system_font();
    ASSERT_NE(bold, nullptr);
    LOGFONTW description{};
    GetObjectW(bold, sizeof(description), &description);
    EXPECT_EQ(description.lfWeight, FW_BOLD);
    // The font belongs to the caller, who deletes it.
    DeleteObject(bold);
}

// The record editor's way of running a sheet: pages described by fill_property_page, the
// program's callback giving the handheld look, the caption as the title and the soft keys of the
// running language.
struct SheetSeen {
    HWND sheet = nullptr;
    std::wstring title;
    std::vector<QString> keys;
    RECT rect{};
    int pages_made = 0;
    LPARAM object = 0;
};
// Shared by the page procedure and the timer's function, neither of which can be handed an object
// of the test. Each case resets it before running its sheet.
SheetSeen sheet_seen;

// Everything is noted down before the click, because the last soft key is Cancel and ends the
// sheet. Without soft keys nothing is clicked here.
void look_at_sheet_then_cancel() {
    sheet_seen.title = text_of(sheet_seen.sheet);
    GetWindowRect(sheet_seen.sheet, &sheet_seen.rect);
    const QList<QPushButton*> keys = shell_test::soft_keys_of(sheet_seen.sheet);
    for (QPushButton* key : keys) sheet_seen.keys.push_back(key->text());
    if (!keys.isEmpty()) QTest::mouseClick(keys.back(), Qt::LeftButton);
}

// At WM_INITDIALOG `lp` points to the page's description, and its lParam is the value given to
// fill_property_page. The sheet is the page's parent.
INT_PTR sheet_page_proc(HWND page, UINT msg, WPARAM, LPARAM lp) {
    if (msg != WM_INITDIALOG) return FALSE;
    ++sheet_seen.pages_made;
    sheet_seen.object = reinterpret_cast<const PROPSHEETPAGE*>(lp)->lParam;
    sheet_seen.sheet = GetParent(page);
    // Looking waits for a zero timer, since the sheet is still being built while its page
    // initialises.
    QTimer::singleShot(0, look_at_sheet_then_cancel);
    return TRUE;
}

struct SheetCase {
    const char* name;
    int language;
    std::vector<QString> keys;
};

TEST_F(DialogUtilsTest, ASheetRunsFullScreenWithItsCaptionAndSoftKeys) {
    const SheetCase cases[] = {
        {"english", 0, {"OK", "Cancel"}},
        {"russian", 1, {"ОK", "Отмена"}},
    };
    // 11 characters and 300 "x" make 311, more than the title is expected to hold.
    const std::wstring caption = L"Add record " + std::wstring(300, L'x');
    for (const SheetCase& c : cases) {
        SCOPED_TRACE(c.name);
        set_current_language(c.language);
        // Without this reset the second language would add its keys to the first one's list and
        // count its page as the second.
        sheet_seen = {};
        PROPSHEETPAGE page{};
        fill_property_page(platform_instance(), TEST_IDD_STANDARD_PANE, sheet_page_proc, 99, page);
        PROPSHEETHEADER header{};
        header.dwSize = 40;
        // The first flag makes the sheet read `ppsp` as page descriptions rather than handles;
        // without the second `pfnCallback` is not called.
        header.dwFlags = PSH_PROPSHEETPAGE | PSH_USECALLBACK | PSH_MAXIMIZE;
        header.hwndParent = dlg_;
        header.hInstance = platform_instance();
        header.pszCaption = caption.c_str();
        header.nPages = 1;
        header.ppsp = &page;
        header.pfnCallback = property_sheet_callback;

        // The call returns only when the sheet has ended, so the page, header and caption on the
        // stack outlive it. Cancel gives 0.
        EXPECT_EQ(PropertySheet(&header), 0) << "cancelled";

        EXPECT_EQ(sheet_seen.pages_made, 1);
        EXPECT_EQ(sheet_seen.object, 99);
        EXPECT_EQ(sheet_seen.title, caption.substr(0, kSheetTitleLength - 1)) << "as much as the sheet's title holds";
        EXPECT_EQ(sheet_seen.keys, c.keys);
        // The sheet takes the full width of 240 and leaves 26 free above and below, from 26 to
        // 294, which makes it 268 high.
        EXPECT_EQ(sheet_seen.rect.left, 0);
        EXPECT_EQ(sheet_seen.rect.right, 240);
        EXPECT_EQ(sheet_seen.rect.top, 26);
        EXPECT_EQ(sheet_seen.rect.bottom, 320 - 26);
    }
}

}  // namespace
