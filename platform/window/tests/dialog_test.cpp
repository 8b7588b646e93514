// Dialogs from templates built here: controls where the template puts them, both layouts read
// alike, the WM_INITDIALOG focus rule, Enter and Escape, a modal dialog over a disabled owner
// with the queue still flowing, and a template whose style byte was rewritten.
#include "platform/controls/control_messages.h"
#include "platform/window/dialog_template.h"
#include "platform/window/tests/template_builder.h"
#include "platform/window/tests/window_test_support.h"

#include <QApplication>
#include <QTest>

using namespace window_tests;

namespace {

constexpr WORD kButton = 0x80, kEdit = 0x81, kStatic = 0x82;

DialogLayout sample_layout(bool extended, DWORD style) {
    return DialogLayout{extended, style | DS_SETFONT, L"Sample", 0, 0, 160, 100,
                      {
                          {L"", kStatic, L"Amount", WS_VISIBLE, 4, 6, 40, 8, 0xFFFF},
                          {L"TestEdit", 0, L"", WS_VISIBLE | WS_TABSTOP | WS_BORDER, 10, 20, 50, 12, 1001},
                          {L"TestEdit", 0, L"", WS_VISIBLE | WS_TABSTOP, 10, 36, 50, 12, 1002},
                          {L"", kButton, L"Calculation", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 70, 40, 40, 14, 1024},
                          {L"", kButton, L"Other", WS_VISIBLE | WS_TABSTOP, 70, 60, 40, 14, 1025},
                      }};
}

TEST(DialogTemplate, BothLayoutsReadIntoTheSameDialogAndACutTemplateIsRefused) {
    for (bool extended : {false, true}) {
        DialogLayout layout = sample_layout(extended, WS_CHILD);
        layout.items[0].title_ordinal = 101;  // an icon's resource number
        layout.items[4].creation_data = {1, 2, 3};
        layout.title = L"Образец \U0001F4B0";  // a character beyond 16 bits travels as a pair
        const std::vector<BYTE> bytes = TemplateBuilder::build(layout);
        auto t = platform::window::parse_dialog_template(bytes.data(), bytes.size());
        ASSERT_TRUE(t) << "extended " << extended;
        EXPECT_EQ(t->extended, extended);
        EXPECT_EQ(t->style, WS_CHILD | DS_SETFONT);
        EXPECT_EQ(t->title, layout.title);
        EXPECT_EQ(t->face, L"Tahoma");
        EXPECT_EQ(t->point_size, 8);
        ASSERT_EQ(t->items.size(), layout.items.size());
        EXPECT_EQ(t->items[0].window_class.ordinal, kStatic);
        EXPECT_EQ(t->items[0].title.ordinal, 101);
        EXPECT_EQ(t->items[1].window_class.name, L"TestEdit");
        EXPECT_EQ(t->items[3].style & BS_TYPEMASK, BS_DEFPUSHBUTTON);
        EXPECT_EQ(t->items[3].id, 1024u);
        EXPECT_EQ(t->items[3].title.name, L"Calculation");
        EXPECT_EQ(t->items[4].creation_data, (std::vector<BYTE>{1, 2, 3}));
        EXPECT_EQ(t->size, bytes.size());
        for (std::size_t cut : {std::size_t{10}, bytes.size() / 2, bytes.size() - 1})
            EXPECT_FALSE(platform::window::parse_dialog_template(bytes.data(), cut)) << "cut at " << cut;
    }
}

class DialogTest : public WindowTest {};

INT_PTR quiet_proc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG ? TRUE : FALSE; }

TEST_F(DialogTest, ControlsStandWhereTheTemplatePutsThemInDialogUnitsOfTheDialogFont) {
    HWND main = top_level();
    for (bool extended : {false, true}) {
        const auto bytes = TemplateBuilder::build(sample_layout(extended, WS_CHILD | WS_VISIBLE));
        HWND dialog = CreateDialogIndirectParamW(nullptr, TemplateBuilder::as_template(bytes), main, quiet_proc, 0);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(GetParent(dialog), main);
        EXPECT_TRUE(IsChild(main, dialog)) << "a child template is embedded in its parent";
        EXPECT_TRUE(IsWindowVisible(dialog));
        struct Expect {
            int id;
            RECT client;  // 4 horizontal units and 8 vertical units are 6 and 13 pixels
        } rows[] = {{1001, {15, 33, 90, 53}}, {1002, {15, 59, 90, 79}}, {1024, {105, 65, 165, 88}}};
        for (const Expect& e : rows) {
            HWND item = GetDlgItem(dialog, e.id);
            ASSERT_TRUE(item) << e.id;
            RECT r, d;
            GetWindowRect(item, &r);
            GetWindowRect(dialog, &d);
            EXPECT_EQ(r.left - d.left, e.client.left) << e.id;
            EXPECT_EQ(r.top - d.top, e.client.top) << e.id;
            EXPECT_EQ(r.right - d.left, e.client.right) << e.id;
            EXPECT_EQ(r.bottom - d.top, e.client.bottom) << e.id;
        }
        RECT client;
        GetClientRect(dialog, &client);
        EXPECT_EQ(client.right, 240) << "160 units fill the handheld's width";
        wchar_t text[32];
        GetDlgItemTextW(dialog, 1024, text, 32);
        EXPECT_STREQ(text, L"Calculation");
        EXPECT_EQ(LOWORD(SendMessageW(dialog, DM_GETDEFID, 0, 0)), 1024);
        EXPECT_NE(SendMessageW(dialog, WM_GETFONT, 0, 0), 0);
        DestroyWindow(dialog);
    }
}

// The focus rule: TRUE gives the focus to the first tab stop, FALSE leaves it where the
// procedure put it.
struct FocusCase {
    const char* name;
    bool answer_true;
    bool modal;
    int expected_focus;
};
int init_focus_param = 0;
bool init_answer = true;
LPARAM init_seen_param = 0;
int focus_after_init = 0;
LONG_PTR user_data_after_init = 0;
INT_PTR focus_proc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_APP) {
        focus_after_init = GetDlgCtrlID(GetFocus());
        user_data_after_init = GetWindowLongW(dialog, DWL_USER);
        EndDialog(dialog, IDOK);
        return TRUE;
    }
    if (msg != WM_INITDIALOG) return FALSE;
    init_focus_param = GetDlgCtrlID(reinterpret_cast<HWND>(wp));
    init_seen_param = lp;
    SetWindowLongW(dialog, DWL_USER, lp);
    PostMessageW(dialog, WM_APP, 0, 0);
    if (init_answer) return TRUE;
    SetFocus(GetDlgItem(dialog, 1025));
    return FALSE;
}

class FocusRuleTest : public DialogTest, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(FocusRuleTest, InitDialogAnswerDecidesWhoHasTheFocus) {
    const FocusCase& c = GetParam();
    HWND main = top_level();
    init_answer = c.answer_true;
    focus_after_init = 0;
    const auto bytes = TemplateBuilder::build(sample_layout(false, c.modal ? WS_POPUP : WS_CHILD | WS_VISIBLE));
    if (c.modal) {
        DialogBoxIndirectParamW(nullptr, TemplateBuilder::as_template(bytes), main, focus_proc, 4711);
    } else {
        HWND dialog = CreateDialogIndirectParamW(nullptr, TemplateBuilder::as_template(bytes), main, focus_proc, 4711);
        ASSERT_TRUE(dialog);
        window_test_hooks::run_until_idle();
        DestroyWindow(dialog);
    }
    EXPECT_EQ(init_seen_param, 4711);
    EXPECT_EQ(user_data_after_init, 4711) << "the creation parameter kept in the user data";
    EXPECT_EQ(init_focus_param, 1001) << "wParam names the first tab stop";
    EXPECT_EQ(focus_after_init, c.expected_focus);
}

INSTANTIATE_TEST_SUITE_P(Rule, FocusRuleTest,
                         ::testing::Values(FocusCase{"true_gives_first_tab_stop", true, false, 1001},
                                           FocusCase{"false_keeps_the_procedures_choice", false, false, 1025},
                                           FocusCase{"modal_true_gives_first_tab_stop", true, true, 1001},
                                           FocusCase{"modal_false_keeps_the_procedures_choice", false, true, 1025}),
                         [](const auto& info) { return std::string(info.param.name); });

// Modal dialogs: keys, the owner, the queue.
struct ModalRun {
    int focus_id = 0;
    Qt::Key key = Qt::Key_Return;
    std::vector<int> commands;
    bool owner_enabled_inside = true;
    bool dialog_alive_after_end = false;
    HWND dialog = nullptr;
    HWND owner = nullptr;
} run;

INT_PTR modal_proc(HWND dialog, UINT msg, WPARAM wp, LPARAM) {
    switch (msg) {
        case WM_INITDIALOG:
            run.dialog = dialog;
            PostMessageW(dialog, WM_APP, 0, 0);
            return TRUE;
        case WM_APP: {
            run.owner_enabled_inside = IsWindowEnabled(run.owner);
            HWND target = run.focus_id ? GetDlgItem(dialog, run.focus_id) : GetDlgItem(dialog, 1001);
            SetFocus(target);
            QTest::keyClick(QApplication::focusWidget(), run.key);
            return TRUE;
        }
        case WM_APP + 1:
            EndDialog(dialog, 42);
            run.dialog_alive_after_end = IsWindow(dialog);
            return TRUE;
        case WM_COMMAND:
            run.commands.push_back(LOWORD(wp));
            EndDialog(dialog, LOWORD(wp));
            return TRUE;
        default:
            return FALSE;
    }
}

struct KeyCase {
    const char* name;
    int focus_id;
    Qt::Key key;
    int expected_command;
};

class DialogKeyTest : public DialogTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DialogKeyTest, EnterPressesTheDefaultButtonOrTheFocusedOneAndEscapeCancels) {
    const KeyCase& c = GetParam();
    run = ModalRun{};
    run.owner = top_level();
    run.focus_id = c.focus_id;
    run.key = c.key;
    const auto bytes = TemplateBuilder::build(sample_layout(true, WS_POPUP));
    const INT_PTR result = DialogBoxIndirectParamW(nullptr, TemplateBuilder::as_template(bytes), run.owner, modal_proc, 0);
    EXPECT_EQ(result, c.expected_command);
    EXPECT_EQ(run.commands, std::vector<int>{c.expected_command});
    EXPECT_FALSE(run.owner_enabled_inside);
    EXPECT_TRUE(IsWindowEnabled(run.owner));
    EXPECT_FALSE(IsWindow(run.dialog));
}

INSTANTIATE_TEST_SUITE_P(Keys, DialogKeyTest,
                         ::testing::Values(KeyCase{"enter_in_a_field_is_the_default_button", 1001, Qt::Key_Return, 1024},
                                           KeyCase{"enter_on_a_button_is_that_button", 1025, Qt::Key_Return, 1025},
                                           KeyCase{"escape_is_cancel", 1002, Qt::Key_Escape, IDCANCEL}),
                         [](const auto& info) { return std::string(info.param.name); });

// A page of a property sheet is a child dialog with DS_CONTROL inside the modal sheet: Enter and
// Escape in its fields reach the sheet, and a focused push button of the page is the page's.
struct PageRun {
    std::vector<std::string> commands;
    HWND page = nullptr;
    int focus_id = 0;
    Qt::Key key = Qt::Key_Return;
} page_run;

INT_PTR page_proc(HWND page, UINT msg, WPARAM wp, LPARAM) {
    if (msg != WM_COMMAND) return FALSE;
    page_run.commands.push_back("page " + std::to_string(LOWORD(wp)));
    EndDialog(GetParent(page), 0);
    return TRUE;
}

INT_PTR sheet_proc(HWND sheet, UINT msg, WPARAM wp, LPARAM) {
    switch (msg) {
        case WM_INITDIALOG: {
            const auto page = TemplateBuilder::build(DialogLayout{
                true, WS_CHILD | WS_VISIBLE | DS_CONTROL | DS_SETFONT, L"Debt", 0, 0, 160, 80,
                {{L"TestEdit", 0, L"", WS_VISIBLE | WS_TABSTOP | WS_BORDER, 10, 20, 50, 12, 1051},
                 {L"", kButton, L"Formula...", WS_VISIBLE | WS_TABSTOP, 70, 20, 40, 14, 1025}}});
            page_run.page = CreateDialogIndirectParamW(nullptr, TemplateBuilder::as_template(page), sheet, page_proc, 0);
            PostMessageW(sheet, WM_APP, 0, 0);
            return TRUE;
        }
        case WM_APP:
            SetFocus(GetDlgItem(page_run.page, page_run.focus_id));
            QTest::keyClick(QApplication::focusWidget(), page_run.key);
            PostMessageW(sheet, WM_APP + 1, 0, 0);  // ends the sheet when the key did nothing
            return TRUE;
        case WM_APP + 1:
            EndDialog(sheet, -5);
            return TRUE;
        case WM_COMMAND:
            page_run.commands.push_back("sheet " + std::to_string(LOWORD(wp)));
            EndDialog(sheet, LOWORD(wp));
            return TRUE;
        default:
            return FALSE;
    }
}

TEST_F(DialogTest, EnterAndEscapeInAPageReachTheSheetAndAPagesButtonIsThePages) {
    struct Case {
        const char* name;
        int focus_id;
        Qt::Key key;
        std::vector<std::string> commands;
    };
    const Case cases[] = {
        {"enter in a page's field is the sheet's OK", 1051, Qt::Key_Return, {"sheet 1"}},
        {"escape in a page's field is the sheet's Cancel", 1051, Qt::Key_Escape, {"sheet 2"}},
        {"enter on a page's button presses it for the page", 1025, Qt::Key_Return, {"page 1025"}},
    };
    HWND owner = top_level();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        page_run = PageRun{};
        page_run.focus_id = c.focus_id;
        page_run.key = c.key;
        const auto sheet = TemplateBuilder::build(DialogLayout{true, WS_POPUP | DS_SETFONT, L"Add record", 0, 0, 160, 100, {}});
        DialogBoxIndirectParamW(nullptr, TemplateBuilder::as_template(sheet), owner, sheet_proc, 0);
        EXPECT_EQ(page_run.commands, c.commands);
    }
}

// The owner's side of the modal run: its posted message arrives while the dialog is up, and a
// tap on it does nothing.
bool owner_saw_post = false;
bool owner_got_command = false;
LRESULT owner_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_USER) {
        owner_saw_post = true;
        run.owner_enabled_inside = IsWindowEnabled(hwnd);
        QTest::mouseClick(platform::window::widget_of(GetDlgItem(hwnd, 5)), Qt::LeftButton);
        PostMessageW(run.dialog, WM_APP + 1, 0, 0);
        return 0;
    }
    if (msg == WM_COMMAND) owner_got_command = true;
    return DefWindowProcW(hwnd, msg, wp, lp);
}

INT_PTR waiting_proc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_INITDIALOG) {
        run.dialog = dialog;
        return TRUE;
    }
    return msg == WM_APP + 1 ? modal_proc(dialog, msg, wp, lp) : FALSE;
}

TEST_F(DialogTest, AModalDialogBlocksItsOwnerAndReturnsItsEndDialogValueWhilePostedMessagesFlow) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = owner_proc;
    wc.lpszClassName = L"TestOwner";
    RegisterClassW(&wc);
    run = ModalRun{};
    owner_saw_post = owner_got_command = false;
    run.owner = keep(CreateWindowExW(0, L"TestOwner", L"Owner", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                                     CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr));
    child(run.owner, L"TestButton", 5, 10, 250, 60, 20);
    PostMessageW(run.owner, WM_USER, 0, 0);

    const auto bytes = TemplateBuilder::build(sample_layout(false, WS_POPUP));
    const INT_PTR result = DialogBoxIndirectParamW(nullptr, TemplateBuilder::as_template(bytes), run.owner, waiting_proc, 0);

    EXPECT_EQ(result, 42);
    EXPECT_TRUE(owner_saw_post) << "posted messages are delivered by the modal loop";
    EXPECT_FALSE(run.owner_enabled_inside);
    EXPECT_FALSE(owner_got_command) << "the disabled owner ignores taps";
    EXPECT_TRUE(run.dialog_alive_after_end) << "EndDialog only marks the dialog";
    EXPECT_FALSE(IsWindow(run.dialog));
    EXPECT_TRUE(IsWindowEnabled(run.owner));
    EXPECT_EQ(GetActiveWindow(), run.owner);
}

// The pane framework runs a child template as a modal dialog by rewriting the top byte of its
// style in a copy: the copy must behave as a pop-up over its owner.
struct RewriteSeen {
    bool child_style = true;
    bool is_child_of_owner = true;
    HWND parent = nullptr;
} rewrite;
INT_PTR rewrite_proc(HWND dialog, UINT msg, WPARAM, LPARAM) {
    if (msg != WM_INITDIALOG) return FALSE;
    rewrite.child_style = GetWindowLongW(dialog, GWL_STYLE) & WS_CHILD;
    rewrite.is_child_of_owner = IsChild(run.owner, dialog);
    rewrite.parent = GetParent(dialog);
    PostMessageW(dialog, WM_COMMAND, 7, 0);
    return TRUE;
}
INT_PTR end_on_command(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_COMMAND) return EndDialog(dialog, LOWORD(wp));
    return rewrite_proc(dialog, msg, wp, lp);
}

TEST_F(DialogTest, ATemplateRewrittenFromChildToPopupRunsAsAPopupOverItsOwner) {
    run = ModalRun{};
    run.owner = top_level();
    std::vector<BYTE> bytes = TemplateBuilder::build(sample_layout(false, WS_CHILD | WS_VISIBLE | WS_GROUP));
    bytes[3] = static_cast<BYTE>((bytes[3] & 0x3F) | 0x80);
    const INT_PTR result = DialogBoxIndirectParamW(nullptr, TemplateBuilder::as_template(bytes), run.owner, end_on_command, 0);
    EXPECT_EQ(result, 7);
    EXPECT_FALSE(rewrite.child_style);
    EXPECT_FALSE(rewrite.is_child_of_owner);
    EXPECT_EQ(rewrite.parent, run.owner) << "a pop-up's parent is its owner";
}

// With the real controls: focus moving between two fields and typing reach the dialog procedure
// as the notifications, in the original platform's order.
std::vector<std::pair<int, int>> notifications;
INT_PTR notify_proc(HWND, UINT msg, WPARAM wp, LPARAM) {
    if (msg == WM_INITDIALOG) return TRUE;
    if (msg == WM_COMMAND) notifications.emplace_back(LOWORD(wp), HIWORD(wp));
    return FALSE;
}

TEST_F(DialogTest, FocusChangesAndTypingInTheRealControlsArriveInOrder) {
    HWND main = top_level();
    DialogLayout layout = sample_layout(false, WS_CHILD | WS_VISIBLE);
    layout.items[1].class_name = L"", layout.items[1].class_ordinal = kEdit;
    layout.items[2].class_name = L"", layout.items[2].class_ordinal = kEdit;
    const auto bytes = TemplateBuilder::build(layout);
    HWND dialog = CreateDialogIndirectParamW(nullptr, TemplateBuilder::as_template(bytes), main, notify_proc, 0);
    ASSERT_TRUE(dialog);
    ASSERT_EQ(GetFocus(), GetDlgItem(dialog, 1001));
    notifications.clear();

    QTest::mouseClick(platform::window::widget_of(GetDlgItem(dialog, 1002)), Qt::LeftButton);
    QTest::keyClicks(QApplication::focusWidget(), "7");
    QTest::mouseClick(platform::window::widget_of(GetDlgItem(dialog, 1024)), Qt::LeftButton);

    const std::vector<std::pair<int, int>> expected{
        {1001, EN_KILLFOCUS}, {1002, EN_SETFOCUS},  // the field left first, then the one entered
        {1002, EN_UPDATE},    {1002, EN_CHANGE},    // one typed character
        {1002, EN_KILLFOCUS}, {1024, BN_CLICKED},   // the button takes the tap
    };
    EXPECT_EQ(notifications, expected);
    wchar_t text[8];
    GetDlgItemTextW(dialog, 1002, text, 8);
    EXPECT_STREQ(text, L"7");
}

}  // namespace

namespace {

// Templates from the resource compiler, found and loaded the way the panes load theirs.
class ResourceDialogTest : public WindowTest, public ::testing::WithParamInterface<int> {};

TEST_P(ResourceDialogTest, ACompiledTemplateMakesItsControlsWithTheirClassesTextsAndPlaces) {
    HWND main = top_level();
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(GetParam()), RT_DIALOG);
    ASSERT_TRUE(found);
    auto tmpl = static_cast<LPCDLGTEMPLATEW>(LockResource(LoadResource(nullptr, found)));
    HWND dialog = CreateDialogIndirectParamW(nullptr, tmpl, main, quiet_proc, 0);
    ASSERT_TRUE(dialog);

    struct Row {
        int id;
        const wchar_t* class_name;
        const wchar_t* text;
        int left, top;
    } rows[] = {
        {8101, L"Edit", L"", 120, 7},
        {8102, L"Button", L"Sunday", 8, 36},
        {8103, L"combobox", L"", 8, 59},
        {8104, L"Button", L"Calculation", 150, 65},
    };
    RECT d;
    GetWindowRect(dialog, &d);
    for (const Row& r : rows) {
        HWND item = GetDlgItem(dialog, r.id);
        ASSERT_TRUE(item) << r.id;
        wchar_t buffer[64];
        GetClassNameW(item, buffer, 64);
        EXPECT_EQ(wcscasecmp(buffer, r.class_name), 0) << r.id;
        GetWindowTextW(item, buffer, 64);
        EXPECT_STREQ(buffer, r.text) << r.id;
        RECT rc;
        GetWindowRect(item, &rc);
        EXPECT_EQ(rc.left - d.left, r.left) << r.id;
        EXPECT_EQ(rc.top - d.top, r.top) << r.id;
    }
    HWND label = GetWindow(dialog, GW_CHILD);
    wchar_t text[32];
    GetWindowTextW(label, text, 32);
    EXPECT_STREQ(text, L"Количество дней") << "UTF-8 in the .rc reaches the screen as Cyrillic";
    EXPECT_EQ(LOWORD(SendMessageW(dialog, DM_GETDEFID, 0, 0)), 8104);
    wchar_t edit_class[16];
    GetClassNameW(GetWindow(GetDlgItem(dialog, 8103), GW_CHILD), edit_class, 16);
    EXPECT_EQ(wcscasecmp(edit_class, L"Edit"), 0) << "a drop-down combo box has its edit part as first child";
    DestroyWindow(dialog);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ResourceDialogTest, ::testing::Values(9101, 9102),
                         [](const auto& info) { return info.param == 9101 ? std::string("standard") : std::string("extended"); });

}  // namespace

namespace {

// A value for the sender goes through DWL_MSGRESULT: kept across messages the procedure handles
// on the way, and never left over for the next message.
INT_PTR result_proc(HWND dialog, UINT msg, WPARAM wp, LPARAM) {
    switch (msg) {
        case WM_INITDIALOG:
            return TRUE;
        case WM_NOTIFY:
            SetWindowLongW(dialog, DWL_MSGRESULT, static_cast<LONG_PTR>(wp));
            SendMessageW(dialog, WM_APP, 0, 0);  // handled on the way, with a result of its own
            return TRUE;
        case WM_APP:
            SetWindowLongW(dialog, DWL_MSGRESULT, -1);
            return TRUE;
        case WM_APP + 1:
            return TRUE;  // handled, nothing to say
        default:
            return FALSE;
    }
}

TEST_F(DialogTest, TheSenderGetsTheResultTheProcedureLeftInMsgResult) {
    HWND main = top_level();
    const auto bytes = TemplateBuilder::build(sample_layout(false, WS_CHILD | WS_VISIBLE));
    HWND dialog = CreateDialogIndirectParamW(nullptr, TemplateBuilder::as_template(bytes), main, result_proc, 0);
    ASSERT_TRUE(dialog);
    NMHDR header{};
    EXPECT_EQ(SendMessageW(dialog, WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&header)), 7);
    EXPECT_EQ(SendMessageW(dialog, WM_APP + 1, 0, 0), 0);
    EXPECT_EQ(SendMessageW(dialog, WM_APP, 0, 0), -1);
    DestroyWindow(dialog);
}

}  // namespace

namespace {

// The program's own shape: the main loop dispatches a command that runs a modal dialog; what is
// posted meanwhile reaches its window inside the dialog's loop, not after it.
std::vector<std::string> flow;
INT_PTR flow_dialog_proc(HWND dialog, UINT msg, WPARAM, LPARAM) {
    if (msg == WM_INITDIALOG) {
        PostMessageW(run.owner, WM_USER + 5, 0, 0);
        PostMessageW(dialog, WM_APP + 2, 0, 0);
        return TRUE;
    }
    if (msg == WM_APP + 2) {
        flow.push_back("dialog ends");
        EndDialog(dialog, 3);
        return TRUE;
    }
    return FALSE;
}
LRESULT flow_owner_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_COMMAND) {
        const auto bytes = TemplateBuilder::build(sample_layout(false, WS_POPUP));
        const INT_PTR result = DialogBoxIndirectParamW(nullptr, TemplateBuilder::as_template(bytes), hwnd, flow_dialog_proc, 0);
        flow.push_back("dialog returned " + std::to_string(result));
        PostQuitMessage(0);
        return 0;
    }
    if (msg == WM_USER + 5) {
        flow.push_back(IsWindowEnabled(hwnd) ? "posted, owner enabled" : "posted, owner disabled");
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

TEST_F(DialogTest, UnderTheMainLoopAModalDialogsLoopDeliversWhatIsPostedMeanwhile) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = flow_owner_proc;
    wc.lpszClassName = L"TestFlowOwner";
    RegisterClassW(&wc);
    run = ModalRun{};
    flow.clear();
    run.owner = keep(CreateWindowExW(0, L"TestFlowOwner", L"Owner", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                                     CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr));
    PostMessageW(run.owner, WM_COMMAND, 40020, 0);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    EXPECT_EQ(flow, (std::vector<std::string>{"posted, owner disabled", "dialog ends", "dialog returned 3"}));
}

}  // namespace

namespace {

// Bringing the program forward while a modal dialog keeps its main window disabled brings the
// dialog, which the user must answer first, not the window behind it.
struct ForwardSeen {
    HWND active_after_whole_program = nullptr;
    HWND active_after_window = nullptr;
} forward;

INT_PTR bring_owner_forward_proc(HWND dialog, UINT msg, WPARAM, LPARAM) {
    if (msg == WM_INITDIALOG) {
        PostMessageW(dialog, WM_APP + 2, 0, 0);
        return TRUE;
    }
    if (msg != WM_APP + 2) return FALSE;
    HWND owner = GetWindow(dialog, GW_OWNER);
    SetForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<ULONG_PTR>(owner) | 1));
    forward.active_after_whole_program = GetActiveWindow() == dialog ? dialog : nullptr;
    SetForegroundWindow(owner);
    forward.active_after_window = GetActiveWindow() == dialog ? dialog : nullptr;
    EndDialog(dialog, 1);
    return TRUE;
}

TEST_F(DialogTest, BringingTheOwnerForwardWhileAModalDialogIsUpBringsTheDialog) {
    forward = ForwardSeen{};
    HWND owner = top_level();
    const auto bytes = TemplateBuilder::build(sample_layout(false, WS_POPUP));
    ASSERT_EQ(DialogBoxIndirectParamW(nullptr, TemplateBuilder::as_template(bytes), owner, bring_owner_forward_proc, 0), 1);
    EXPECT_NE(forward.active_after_whole_program, nullptr);
    EXPECT_NE(forward.active_after_window, nullptr);
    EXPECT_EQ(GetActiveWindow(), owner) << "the owner comes back once the dialog has ended";
}

}  // namespace
