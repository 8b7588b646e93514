#include "platform/resources/menu.h"

#include "platform/resources/resource_image.h"
#include "platform/resources/tests/test_resource_ids.h"
#include "resources/resource.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A menu handle destroyed at the end of the test.
struct OwnedMenu {
    HMENU handle;
    explicit OwnedMenu(HMENU h) : handle(h) {}
    ~OwnedMenu() { DestroyMenu(handle); }
    OwnedMenu(const OwnedMenu&) = delete;
    OwnedMenu& operator=(const OwnedMenu&) = delete;
};

std::wstring item_text(HMENU menu, UINT position) {
    wchar_t buffer[64] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING;
    info.dwTypeData = buffer;
    info.cch = 64;
    return GetMenuItemInfoW(menu, position, TRUE, &info) ? std::wstring(buffer) : L"<none>";
}

// One line per item, depth first, indented by level: "-" for a separator, the text and " >" for a
// submenu (its items follow), else the text, the command and its marks ("checked", "grayed",
// "highlighted").
void describe(HMENU menu, const std::wstring& indent, std::vector<std::wstring>& out) {
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        // For a submenu the state's high byte is its item count, so the submenu comes first.
        if (HMENU sub = GetSubMenu(menu, i)) {
            out.push_back(indent + item_text(menu, static_cast<UINT>(i)) + L" >");
            describe(sub, indent + L"  ", out);
            continue;
        }
        const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        if (state & MF_SEPARATOR) {
            out.push_back(indent + L"-");
            continue;
        }
        std::wstring line = indent + item_text(menu, static_cast<UINT>(i));
        line += L" " + std::to_wstring(GetMenuItemID(menu, i));
        if (state & MF_CHECKED) line += L" checked";
        if (state & MF_GRAYED) line += L" grayed";
        if (state & MF_HILITE) line += L" highlighted";
        out.push_back(line);
    }
}

std::vector<std::wstring> describe(HMENU menu) {
    std::vector<std::wstring> out;
    describe(menu, L"", out);
    return out;
}

TEST(Menu, BothTemplateLayoutsLoadIntoTheSameTree) {
    const std::vector<std::wstring> expected = {
        L"File >",
        L"  New 7501",
        L"  Open... 7502 checked",
        L"  -",
        L"  Language >",
        L"    English 7503",
        L"    Russian 7504",
        L"  Grayed 7505 grayed",
        L"  Exit 7506",
        L"Second >",
        L"  Plain 7508",
    };
    for (UINT id : {TEST_IDR_MENU, TEST_IDR_MENUEX}) {
        SCOPED_TRACE(id);
        OwnedMenu menu(LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id)));
        ASSERT_NE(menu.handle, nullptr);
        EXPECT_EQ(describe(menu.handle), expected);
        // The in-memory form of the same template gives the same tree.
        OwnedMenu again(LoadMenuIndirectW(LockResource(LoadResource(nullptr, FindResourceW(nullptr, MAKEINTRESOURCEW(id), RT_MENU)))));
        EXPECT_EQ(describe(again.handle), expected);
    }
    EXPECT_EQ(LoadMenuW(nullptr, MAKEINTRESOURCEW(7999)), nullptr);
}

// Code finds the recent files, the language and the law submenus and the State tax item by their
// positions, so the whole tree is part of the contract, in both languages.
TEST(Menu, ProgramMainMenuHasItsTreeInBothLanguages) {
    const std::vector<std::wstring> english = {
        L"Menu >", L"  &New 40011", L"  &Open... 40042", L"  -", L"  &Save 40012", L"  Save &As... 40013", L"  -",
        L"  &Recent files >", L"    1 40052", L"  -",
        L"  &Language >", L"    &English 40064", L"    &Russian 40065", L"  -",
        L"  La&w >", L"    &Russian Law 40067", L"  -",
        L"  &Help >", L"    &About... 40014", L"    -", L"    &Help... 40016", L"  -",
        L"  E&xit 40005",
        L"Calculation >", L"  &Summary calculation 40045", L"  S&imple calculation 40020", L"  S&tate tax 40021",
        L"  &Days calculation 40022", L"  &VAT calculation 40047", L"  &Penalty calculation 40080", L"  -", L"  &Calculation settings... 40023",
        L"  &Key rate periods... 40070", L"  &Report... 40071", L"  S&ervice >", L"    &Day transfer 40062", L"    &Rates 40063",
    };
    const std::vector<std::wstring> russian = {
        L"Меню >", L"  &Новый 40011", L"  &Открыть... 40042", L"  -", L"  &Сохранить 40012",
        L"  Сохранить &как... 40013", L"  -",
        L"  &Последние открытые >", L"    1 40052", L"  -",
        L"  &Язык >", L"    &Английский 40064", L"    &Русский 40065", L"  -",
        L"  П&раво >", L"    &Российское право 40067", L"  -",
        L"  Спр&авка >", L"    &О программе... 40014", L"    -", L"    &Помощь... 40016", L"  -",
        L"  &Выход 40005",
        L"Расчет >", L"  &Сводный расчет 40045", L"  &Простой расчет 40020", L"  &Госпошлина 40021",
        L"  Подсчет &дней 40022", L"  Расчет &НДС 40047", L"  Расчет н&еустойки 40080", L"  -", L"  Сво&йства расчета... 40023",
        L"  Периоды &ключевой ставки... 40070", L"  &Отчет... 40071", L"  Се&рвис >", L"    &Переносы дней 40062", L"    &Ставки 40063",
    };
    struct Case {
        UINT id;
        const std::vector<std::wstring>& tree;
    };
    for (const Case& c : {Case{IDR_MAIN_MENU, english}, Case{IDR_MAIN_MENU + RUSSIAN_ID_OFFSET, russian}}) {
        SCOPED_TRACE(c.id);
        OwnedMenu menu(LoadMenuW(nullptr, MAKEINTRESOURCEW(c.id)));
        ASSERT_NE(menu.handle, nullptr);
        EXPECT_EQ(describe(menu.handle), c.tree);
    }
    // The context menus: one popup each.
    OwnedMenu records(LoadMenuW(nullptr, MAKEINTRESOURCEW(IDR_RECORD_MENU + RUSSIAN_ID_OFFSET)));
    EXPECT_EQ(describe(GetSubMenu(records.handle, 0)),
              (std::vector<std::wstring>{L"&Добавить 1001", L"&Изменить 1003", L"&Удалить 1002", L"-",
                                         L"&Периоды ключевой ставки... 40070"}));
    OwnedMenu edit(LoadMenuW(nullptr, MAKEINTRESOURCEW(IDR_EDIT_MENU)));
    EXPECT_EQ(describe(GetSubMenu(edit.handle, 0)), (std::vector<std::wstring>{L"&Copy 40042", L"&Paste 40043"}));
}

TEST(Menu, CheckAndGrayRoundTrips) {
    OwnedMenu menu(LoadMenuW(nullptr, MAKEINTRESOURCEW(TEST_IDR_MENU)));
    HMENU file = GetSubMenu(menu.handle, 0);
    struct Case {
        const char* name;
        bool check;  // CheckMenuItem, else EnableMenuItem
        HMENU where;
        UINT item;
        UINT flags;
        DWORD previous;
        UINT state_after;  // GetMenuState by command from the top menu; masked to check and gray
    };
    const Case cases[] = {
        {"check New by command", true, file, TEST_CMD_NEW, MF_BYCOMMAND | MF_CHECKED, MF_UNCHECKED, MF_CHECKED},
        {"check it again", true, file, TEST_CMD_NEW, MF_BYCOMMAND | MF_CHECKED, MF_CHECKED, MF_CHECKED},
        {"uncheck Open by position", true, file, 1, MF_BYPOSITION | MF_UNCHECKED, MF_CHECKED, MF_UNCHECKED},
        {"check Russian from the top menu, through the submenus", true, menu.handle, TEST_CMD_RUSSIAN, MF_CHECKED,
         MF_UNCHECKED, MF_CHECKED},
        {"gray Exit", false, file, TEST_CMD_EXIT, MF_GRAYED, MF_ENABLED, MF_GRAYED},
        {"enable the grayed item", false, file, TEST_CMD_GRAYED, MF_ENABLED, MF_GRAYED, MF_ENABLED},
        {"disable without graying", false, file, TEST_CMD_NEW, MF_DISABLED, MF_ENABLED, MF_DISABLED},
        {"gray it as well", false, file, TEST_CMD_NEW, MF_GRAYED | MF_DISABLED, MF_DISABLED, MF_GRAYED | MF_DISABLED},
        {"a command not in the menu", true, file, 7999, MF_CHECKED, 0xFFFFFFFF, 0xFFFFFFFF},
        {"a position past the end", false, file, 40, MF_BYPOSITION | MF_GRAYED, 0xFFFFFFFF, 0xFFFFFFFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DWORD previous = c.check ? CheckMenuItem(c.where, c.item, c.flags)
                                       : static_cast<DWORD>(EnableMenuItem(c.where, c.item, c.flags));
        EXPECT_EQ(previous, c.previous);
        const UINT command = (c.flags & MF_BYPOSITION) ? GetMenuItemID(c.where, static_cast<int>(c.item)) : c.item;
        const UINT state = GetMenuState(menu.handle, command, MF_BYCOMMAND);
        const UINT mask = c.check ? MF_CHECKED : MF_GRAYED | MF_DISABLED;
        EXPECT_EQ(state == 0xFFFFFFFF ? state : state & mask, c.state_after);
    }
}

TEST(Menu, ItemInformationReadsAndWritesWhatTheMaskNames) {
    OwnedMenu menu(LoadMenuW(nullptr, MAKEINTRESOURCEW(TEST_IDR_MENU)));
    HMENU file = GetSubMenu(menu.handle, 0);

    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
    ASSERT_TRUE(GetMenuItemInfoW(file, 3, TRUE, &info));
    EXPECT_EQ(info.hSubMenu, GetSubMenu(file, 3));
    EXPECT_EQ(info.cch, 8u) << "no buffer: only the length of \"Language\"";

    struct TextCase {
        const char* name;
        UINT cch;
        std::wstring text;
        UINT cch_after;
    };
    const TextCase texts[] = {
        {"room for all", 20, L"Open...", 7},
        {"cut to the room, terminator kept", 5, L"Open", 4},
        {"room for the terminator only", 1, L"", 0},
    };
    for (const auto& t : texts) {
        SCOPED_TRACE(t.name);
        wchar_t buffer[32];
        std::fill(std::begin(buffer), std::end(buffer), L'Z');
        MENUITEMINFOW one{};
        one.cbSize = sizeof one;
        one.fMask = MIIM_STRING;
        one.dwTypeData = buffer;
        one.cch = t.cch;
        ASSERT_TRUE(GetMenuItemInfoW(file, TEST_CMD_OPEN, FALSE, &one));
        EXPECT_EQ(std::wstring(buffer), t.text);
        EXPECT_EQ(one.cch, t.cch_after);
        EXPECT_EQ(buffer[t.cch], L'Z');
    }

    // The State tax item's command is read by position with the size of the handheld's record.
    struct SizeCase {
        const char* name;
        UINT cb_size;
        bool accepted;
    };
    const SizeCase sizes[] = {
        {"the handheld's record", 44, true},
        {"this build's record", sizeof(MENUITEMINFOW), true},
        {"shorter than either", 43, false},
    };
    for (const auto& c : sizes) {
        SCOPED_TRACE(c.name);
        MENUITEMINFOW by_position{};
        by_position.cbSize = c.cb_size;
        by_position.fMask = MIIM_ID;
        EXPECT_EQ(GetMenuItemInfoW(file, 1, TRUE, &by_position) != FALSE, c.accepted);
        EXPECT_EQ(by_position.wID, c.accepted ? static_cast<UINT>(TEST_CMD_OPEN) : 0u);
    }

    MENUITEMINFOW change{};
    change.cbSize = sizeof change;
    change.fMask = MIIM_STRING | MIIM_ID | MIIM_STATE | MIIM_DATA;
    change.dwTypeData = const_cast<LPWSTR>(L"Renamed");
    change.wID = 7600;
    change.fState = MFS_CHECKED | MFS_GRAYED;
    change.dwItemData = 42;
    ASSERT_TRUE(SetMenuItemInfoW(file, TEST_CMD_NEW, FALSE, &change));
    EXPECT_EQ(item_text(file, 0), L"Renamed");
    EXPECT_EQ(GetMenuItemID(file, 0), 7600u);
    EXPECT_EQ(GetMenuState(file, 7600, MF_BYCOMMAND) & (MF_CHECKED | MF_GRAYED), MF_CHECKED | MF_GRAYED);
    MENUITEMINFOW data{};
    data.cbSize = sizeof data;
    data.fMask = MIIM_DATA;
    ASSERT_TRUE(GetMenuItemInfoW(file, 7600, FALSE, &data));
    EXPECT_EQ(data.dwItemData, 42u);

    MENUITEMINFOW too_small = change;
    too_small.cbSize = 8;
    EXPECT_FALSE(SetMenuItemInfoW(file, 7600, FALSE, &too_small));
    EXPECT_FALSE(GetMenuItemInfoW(file, 7999, FALSE, &data));
    EXPECT_FALSE(GetMenuItemInfoW(nullptr, 0, TRUE, &data));
}

// The State tax item of the Calculation menu comes and goes with the law setting, and the recent
// files replace the items of their submenu.
TEST(Menu, ItemsAreInsertedAndDeletedAtRunTime) {
    OwnedMenu menu(LoadMenuW(nullptr, MAKEINTRESOURCEW(IDR_MAIN_MENU)));
    HMENU calc = GetSubMenu(menu.handle, 1);
    ASSERT_TRUE(DeleteMenu(calc, 2, MF_BYPOSITION));
    EXPECT_EQ(GetMenuItemCount(calc), 10);
    EXPECT_EQ(GetMenuItemID(calc, 2), static_cast<UINT>(IDM_DAYS_CALC));
    ASSERT_TRUE(InsertMenuW(calc, 2, MF_BYPOSITION | MF_STRING, IDM_STATE_TAX, L"State tax"));
    EXPECT_EQ(GetMenuItemID(calc, 2), static_cast<UINT>(IDM_STATE_TAX));
    EXPECT_EQ(item_text(calc, 2), L"State tax");
    EXPECT_EQ(GetMenuItemID(calc, 3), static_cast<UINT>(IDM_DAYS_CALC));

    HMENU recent = GetSubMenu(GetSubMenu(menu.handle, 0), 6);
    while (DeleteMenu(recent, 0, MF_BYPOSITION)) {
    }
    EXPECT_EQ(GetMenuItemCount(recent), 0);
    for (const wchar_t* name : {L"newest.kbx", L"", L"oldest.kbx"})
        AppendMenuW(recent, MF_STRING, static_cast<UINT_PTR>(IDM_RECENT_FIRST + GetMenuItemCount(recent)), name);
    EXPECT_EQ(describe(recent), (std::vector<std::wstring>{L"newest.kbx 45000", L" 45001", L"oldest.kbx 45002"}));

    HMENU popup = CreatePopupMenu();
    struct Case {
        const char* name;
        std::function<BOOL()> change;
        BOOL result;
        std::vector<std::wstring> after;
    };
    const std::vector<std::wstring> five = {L"newest.kbx 45000", L"before 7700", L" 45001", L"oldest.kbx 45002", L"-"};
    const std::vector<std::wstring> with_submenu = {L"newest.kbx 45000", L"before 7700", L" 45001",
                                                    L"oldest.kbx 45002", L"-", L"More >"};
    const std::vector<std::wstring> deleted = {L"newest.kbx 45000", L" 45001", L"oldest.kbx 45002", L"-", L"More >"};
    const Case cases[] = {
        {"insert before a command", [&] { return InsertMenuW(recent, 45001, MF_BYCOMMAND | MF_STRING, 7700, L"before"); },
         TRUE, {L"newest.kbx 45000", L"before 7700", L" 45001", L"oldest.kbx 45002"}},
        {"insert past the end appends", [&] { return InsertMenuW(recent, 99, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr); },
         TRUE, five},
        {"insert before a command that is not there", [&] { return InsertMenuW(recent, 7999, MF_BYCOMMAND, 7701, L"x"); },
         FALSE, five},
        {"append a submenu", [&] { return AppendMenuW(recent, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), L"More"); },
         TRUE, with_submenu},
        {"a menu cannot hold itself",
         [&] { return AppendMenuW(popup, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), L"Loop"); }, FALSE, with_submenu},
        {"nor the menu it sits in",
         [&] { return AppendMenuW(popup, MF_POPUP, reinterpret_cast<UINT_PTR>(recent), L"Loop"); }, FALSE, with_submenu},
        {"delete by command", [&] { return DeleteMenu(recent, 7700, MF_BYCOMMAND); }, TRUE, deleted},
        {"delete a command that is not there", [&] { return DeleteMenu(recent, 7700, MF_BYCOMMAND); }, FALSE, deleted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.change(), c.result);
        EXPECT_EQ(describe(recent), c.after);
    }
    EXPECT_EQ(GetMenuItemCount(popup), 0);
}

TEST(Menu, DeleteFreesASubmenuRemoveHandsItBack) {
    HMENU top = CreateMenu();
    HMENU kept = CreatePopupMenu();
    HMENU freed = CreatePopupMenu();
    HMENU nested = CreatePopupMenu();
    AppendMenuW(freed, MF_POPUP, reinterpret_cast<UINT_PTR>(nested), L"Nested");
    AppendMenuW(top, MF_POPUP, reinterpret_cast<UINT_PTR>(kept), L"Kept");
    AppendMenuW(top, MF_POPUP, reinterpret_cast<UINT_PTR>(freed), L"Freed");

    ASSERT_TRUE(RemoveMenu(top, 0, MF_BYPOSITION));
    EXPECT_TRUE(IsMenu(kept));
    ASSERT_TRUE(DeleteMenu(top, 0, MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(freed));
    EXPECT_FALSE(IsMenu(nested));
    EXPECT_EQ(GetMenuItemCount(top), 0);

    AppendMenuW(top, MF_POPUP, reinterpret_cast<UINT_PTR>(kept), L"Kept again");
    ASSERT_TRUE(DestroyMenu(top));
    EXPECT_FALSE(IsMenu(kept));
    EXPECT_FALSE(DestroyMenu(top));
    EXPECT_EQ(GetMenuItemCount(top), -1);
    EXPECT_FALSE(AppendMenuW(top, MF_STRING, 1, L"gone"));
}

}  // namespace
