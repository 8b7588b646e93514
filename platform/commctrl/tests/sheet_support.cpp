#include "sheet_support.h"

#include "commctrl_test_ids.h"

#include "platform/platform.h"
#include "platform/window/pocket_shell.h"
#include "platform/window/window_test_hooks.h"

#include <QApplication>
#include <QPushButton>
#include <QTabBar>

#include <cwchar>

namespace commctrl_test {

namespace {

constexpr UINT kMenuBarOkCancel = 2201;
constexpr UINT kRussianOffset = 1000;

struct TestPage {
    std::string name;
    std::wstring amount;
    HWND hwnd = nullptr;
};

SheetRun* g_run = nullptr;
std::vector<Step> g_steps;
TestPage* g_pages[2] = {};
const PROPSHEETHEADERW* g_header = nullptr;
int g_language = 0;
wchar_t g_title[kSheetTitleLength];

const char* code_name(UINT code) {
    switch (code) {
    case PSN_SETACTIVE: return "PSN_SETACTIVE";
    case PSN_KILLACTIVE: return "PSN_KILLACTIVE";
    case PSN_APPLY: return "PSN_APPLY";
    case PSN_RESET: return "PSN_RESET";
    default: return "PSN_?";
    }
}

INT_PTR page_proc(HWND hwnd, UINT msg, WPARAM, LPARAM lp) {
    auto* page = reinterpret_cast<TestPage*>(GetWindowLongW(hwnd, DWL_USER));
    if (msg == WM_INITDIALOG) {
        const auto* record = reinterpret_cast<const PROPSHEETPAGEW*>(lp);
        page = reinterpret_cast<TestPage*>(record->lParam);
        if (page == g_pages[0] || page == g_pages[1]) ++g_run->pages_with_their_object;
        SetWindowLongW(hwnd, DWL_USER, reinterpret_cast<LONG_PTR>(page));
        page->hwnd = hwnd;
        g_run->log.push_back(page->name + " made");
        SetDlgItemTextW(hwnd, CC_IDC_AMOUNT, page->amount.c_str());
        return TRUE;
    }
    if (msg == WM_NOTIFY && page) {
        const auto* note = reinterpret_cast<const PSHNOTIFY*>(lp);
        if (note->hdr.hwndFrom != GetParent(hwnd)) ++g_run->notes_from_elsewhere;
        std::string line = page->name + " " + code_name(note->hdr.code);
        wchar_t text[32] = {};
        GetDlgItemTextW(hwnd, CC_IDC_AMOUNT, text, 32);
        // "bad" is refused on OK; "stay" will not let the page be left.
        if ((note->hdr.code == PSN_APPLY && std::wcscmp(text, L"bad") == 0) ||
            (note->hdr.code == PSN_KILLACTIVE && std::wcscmp(text, L"stay") == 0)) {
            SetWindowLongW(hwnd, DWL_MSGRESULT, note->hdr.code == PSN_APPLY ? PSNRET_INVALID : TRUE);
            line += " refused";
        }
        g_run->log.push_back(line);
        return TRUE;
    }
    return FALSE;
}

// The record editor's callback: the handheld look, full screen, "OK" and "Cancel", the caption.
int sheet_callback(HWND hwnd, UINT msg, LPARAM lp) {
    switch (msg) {
    case PSCB_GETVERSION:
        g_run->callback_log.push_back(hwnd ? "version with a window" : "version");
        return version_answer();
    case PSCB_INITIALIZED: {
        const auto* header = reinterpret_cast<const PROPSHEETHEADERW*>(lp);
        g_run->callback_log.push_back(header == g_header ? "initialized with the header" : "initialized");
        g_run->sheet = hwnd;
        SHINITDLGINFO init{SHIDIM_FLAGS, hwnd, SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN};
        SHInitDialog(&init);
        SHMENUBARINFO bar{};
        bar.cbSize = 36;
        bar.hwndParent = hwnd;
        bar.nToolBarId = kMenuBarOkCancel + (g_language ? kRussianOffset : 0);
        bar.hInstRes = platform_instance();
        SHCreateMenuBar(&bar);
        g_run->bar = bar.hwndMB;
        std::wcsncpy(g_title, header->pszCaption, kSheetTitleLength - 1);
        return 0;
    }
    case PSCB_GETTITLE:
        g_run->callback_log.push_back("title");
        std::wcscpy(reinterpret_cast<wchar_t*>(lp), g_title);
        return 0;
    default:
        return 0;
    }
}

// Plays the steps inside the sheet's loop; a sheet the steps left open is cancelled, so a
// failing case ends (with PSN_RESET in its log) instead of waiting for a user.
LRESULT script_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg != WM_USER) return DefWindowProcW(hwnd, msg, wp, lp);
    for (const Step& step : g_steps) step(*g_run);
    if (IsWindow(g_run->sheet)) SendMessageW(g_run->sheet, WM_COMMAND, IDCANCEL, 0);
    return 0;
}

QTabBar* tabs_of(HWND sheet) {
    return widget(sheet)->findChild<QTabBar*>(QStringLiteral("property_sheet_tabs"));
}

}  // namespace

int& version_answer() {
    static int answer = COMCTL32_VERSION;
    return answer;
}

Step tap_tab(int index) {
    return [index](SheetRun& run) {
        QTabBar* tabs = tabs_of(run.sheet);
        ASSERT_NE(tabs, nullptr);
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(index).center());
        window_test_hooks::run_until_idle();
    };
}

Step soft_key(const char* label) {
    return [label](SheetRun& run) {
        ASSERT_NE(widget(run.bar), nullptr);
        for (QPushButton* button : widget(run.bar)->findChildren<QPushButton*>()) {
            if (button->text() != QString::fromUtf8(label)) continue;
            QTest::mouseClick(button, Qt::LeftButton);
            window_test_hooks::run_until_idle();
            return;
        }
        FAIL() << "no soft key " << label;
    };
}

Step note_shown() {
    return [](SheetRun& run) {
        const QTabBar* tabs = tabs_of(run.sheet);
        for (TestPage* page : g_pages)
            if (page->hwnd && IsWindowVisible(page->hwnd))
                run.log.push_back("shown: " + page->name + ", tab " + std::to_string(tabs ? tabs->currentIndex() : -1));
    };
}

Step type_amount(const char* text) {
    return [text](SheetRun&) {
        HWND edit = GetDlgItem(g_pages[0]->hwnd, CC_IDC_AMOUNT);
        ASSERT_NE(widget(edit), nullptr);
        tap(edit);
        key(edit, Qt::Key_End);
        for (int n = GetWindowTextLengthW(edit); n > 0; --n) key(edit, Qt::Key_Backspace);
        type(edit, QString::fromUtf8(text));
    };
}

Step enter_in_amount() {
    return [](SheetRun&) {
        HWND edit = GetDlgItem(g_pages[0]->hwnd, CC_IDC_AMOUNT);
        ASSERT_NE(widget(edit), nullptr);
        tap(edit);
        key(edit, Qt::Key_Return);
    };
}

Step key_in_page(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    return [key, modifiers](SheetRun&) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, key, modifiers);
        window_test_hooks::run_until_idle();
    };
}

Step look_at_sheet() {
    return [](SheetRun& run) {
        run.title = window_text(run.sheet);
        GetWindowRect(run.sheet, &run.sheet_rect);
        const QTabBar* tabs = tabs_of(run.sheet);
        const int height = widget(run.sheet)->height();
        run.tabs_at_bottom = tabs && tabs->geometry().bottom() == height - 1;
        HWND page = g_pages[0]->hwnd;
        RECT sheet_rect{}, page_rect{};
        GetClientRect(run.sheet, &sheet_rect);
        GetClientRect(page, &page_rect);
        const DWORD style = static_cast<DWORD>(GetWindowLongW(page, GWL_STYLE));
        run.page_is_child_filling_sheet = tabs && (style & WS_CHILD) && !(style & WS_CAPTION) &&
                                          page_rect.right == sheet_rect.right &&
                                          page_rect.bottom == sheet_rect.bottom - tabs->height();
        run.soft_keys_shown = widget(run.bar) && widget(run.bar)->isVisible();
    };
}

Step save_screen(std::string path) {
    return [path](SheetRun&) {
        window_test_hooks::run_until_idle();
        EXPECT_TRUE(window_test_hooks::save_screen_png(path));
    };
}

void SheetTest::SetUp() {
    CommctrlFixture::SetUp();
    static const bool registered = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = script_proc;
        wc.lpszClassName = L"CommctrlTestScript";
        return RegisterClassW(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    script_ = CreateWindowExW(0, L"CommctrlTestScript", L"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
}

void SheetTest::TearDown() {
    DestroyWindow(script_);
    CommctrlFixture::TearDown();
}

SheetRun SheetTest::run_sheet(UINT start_page, const wchar_t* debt_amount, std::vector<Step> steps, int language) {
    SheetRun run;
    TestPage debt{"Debt", debt_amount}, document{"Document", L""};
    g_run = &run;
    g_steps = std::move(steps);
    g_pages[0] = &debt;
    g_pages[1] = &document;
    g_language = language;
    const UINT offset = language ? kRussianOffset : 0;
    PROPSHEETPAGEW pages[2] = {};
    const UINT templates[2] = {CC_IDD_DEBT_PAGE, CC_IDD_DOCUMENT_PAGE};
    TestPage* objects[2] = {&debt, &document};
    for (int i = 0; i < 2; ++i) {
        pages[i].dwSize = 40;
        pages[i].hInstance = platform_instance();
        pages[i].pszTemplate = MAKEINTRESOURCEW(templates[i] + offset);
        pages[i].pfnDlgProc = page_proc;
        pages[i].lParam = reinterpret_cast<LPARAM>(objects[i]);
    }
    PROPSHEETHEADERW header{};
    header.dwSize = 40;
    header.dwFlags = PSH_PROPSHEETPAGE | PSH_USECALLBACK | PSH_MAXIMIZE;
    header.hwndParent = parent_;
    header.hInstance = platform_instance();
    header.pszCaption = language ? L"Добавить запись" : L"Add record";
    header.nPages = 2;
    header.nStartPage = start_page;
    header.ppsp = pages;
    header.pfnCallback = sheet_callback;
    g_header = &header;
    PostMessageW(script_, WM_USER, 0, 0);
    run.result = PropertySheetW(&header);
    window_test_hooks::run_until_idle();
    g_run = nullptr;
    g_pages[0] = g_pages[1] = nullptr;
    return run;
}

}  // namespace commctrl_test
