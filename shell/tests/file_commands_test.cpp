// New, Open, Save and Save As with the recent-files list and the save-changes prompt, on the main
// window over test panes, with the file dialogs and message boxes answered.
#include "shell/tests/main_window_fixture.h"

#include "files/io_error.h"
#include "platform/base/test_hooks.h"
#include "platform/base/text_convert.h"
#include "platform/services/services_test_hooks.h"
#include "platform/window/device_screen.h"
#include "platform/window/window_test_hooks.h"
#include "resources/resource.h"
#include "shell/file_commands.h"
#include "shell/handed_file.h"

#include <QWidget>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

using FileCommands = MainWindowTest;

HMENU recent_menu(ShellState& shell) { return GetSubMenu(shell.file_menu, 6); }

TEST_F(FileCommands, RecentFilesKeepTheEightNewestAndWriteThemAtOnce) {
    start();
    std::vector<std::wstring> paths;
    for (int i = 1; i <= 9; ++i) {
        paths.push_back(calc_file("calc" + std::to_string(i) + ".kbx", i % 2 ? CalcKind::Summary : CalcKind::Days));
        test_hooks::answer_file_dialogs(paths.back());
        command(IDM_OPEN);
    }
    EXPECT_TRUE(box_texts().empty());
    // The store holds the eight newest, number 0 the oldest, written as the list changed.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(stored_string(L"Last file" + std::to_wstring(i)), paths[i + 1]) << i;
    EXPECT_EQ(item_texts(recent_menu(shell())),
              (std::vector<std::wstring>{L"calc9.kbx", L"calc8.kbx", L"calc7.kbx", L"calc6.kbx", L"calc5.kbx",
                                         L"calc4.kbx", L"calc3.kbx", L"calc2.kbx"}));

    // The same file again moves to the top and stays one entry.
    test_hooks::answer_file_dialogs(paths[4]);
    command(IDM_OPEN);
    EXPECT_EQ(shell().recent.entries().size(), 8u);
    EXPECT_EQ(shell().recent.most_recent(), paths[4]);
    EXPECT_EQ(item_texts(recent_menu(shell())).front(), L"calc5.kbx");
    EXPECT_EQ(std::ranges::count(shell().recent.entries(), paths[4]), 1);

    // Its second item (calc9) opens from the menu into the summary pane.
    command(IDM_RECENT_FIRST + 1);
    EXPECT_EQ(summary.file_name, paths[8]);
    EXPECT_EQ(shell().recent.most_recent(), paths[8]);
}

TEST_F(FileCommands, ARecentFileThatWentAwayIsReportedAndDropped) {
    const std::wstring kept = calc_file("kept.kbx", CalcKind::Simple);
    const std::wstring gone = calc_file("gone.kbx", CalcKind::Days);
    store_string(L"Last file0", gone);
    store_string(L"Last file1", kept);
    start();
    open_startup_file(shell(), L"");
    // At start the newest (kept) was opened.
    EXPECT_EQ(simple.file_name, kept);
    fs::remove(native_path(gone));
    command(IDM_RECENT_FIRST + 1);
    EXPECT_EQ(box_texts(), std::vector<std::wstring>{L"Can't open file\n" + gone});
    EXPECT_EQ(test_hooks::message_box_calls()[0].owner, main);
    EXPECT_EQ(shell().recent.entries(), std::vector<std::wstring>{kept});
    EXPECT_EQ(item_texts(recent_menu(shell())), std::vector<std::wstring>{L"kept.kbx"});
    EXPECT_EQ(stored_string(L"Last file0"), kept);
    EXPECT_EQ(stored_string(L"Last file1"), std::nullopt);
    EXPECT_TRUE(days.loads.empty()) << "no pane is offered a file that is not there";
}

TEST_F(FileCommands, DamagedValuesInTheStoreArePassedOver) {
    const std::wstring first = calc_file("first&second.kbx", CalcKind::Summary);
    const std::wstring third = calc_file("third.kbx", CalcKind::Summary);
    store_string(L"Last file0", first);
    store_dword(L"Last file1", 7);
    const BYTE odd[] = {0x41, 0, 0};
    HKEY key = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Brenmar\\Velk", 0, nullptr, 0, 0, nullptr, &key, nullptr);
    RegSetValueExW(key, L"Last file2", 0, REG_BINARY, odd, sizeof odd);
    RegCloseKey(key);
    store_string(L"Last file4", third);
    start();
    open_startup_file(shell(), L"");
    EXPECT_EQ(shell().recent.entries(), (std::vector<std::wstring>{first, third}));
    // A '&' in a name shows as itself.
    EXPECT_EQ(summary.file_name, third);
    EXPECT_EQ(item_texts(recent_menu(shell())), (std::vector<std::wstring>{L"third.kbx", L"first&&second.kbx"}));
    // The start-up open wrote the list back whole, without the damaged values.
    EXPECT_EQ(stored_string(L"Last file0"), first);
    EXPECT_EQ(stored_string(L"Last file1"), third);
    EXPECT_EQ(stored_dword(L"Last file2"), std::nullopt);
    EXPECT_EQ(stored_string(L"Last file4"), std::nullopt);
}

TEST_F(FileCommands, SaveAsAsksWithTheCurrentNameAndBeforeReplacing) {
    start();
    const std::wstring first = path_of("first.kbx");
    // Save on a calculation never saved asks for a name.
    summary.modified = true;
    test_hooks::answer_file_dialogs(first);
    command(IDM_SAVE);
    ASSERT_EQ(test_hooks::file_dialog_calls().size(), 1u);
    const auto asked = test_hooks::file_dialog_calls()[0];
    EXPECT_TRUE(asked.save);
    EXPECT_EQ(asked.title, L"Save calculation");
    EXPECT_EQ(asked.initial_name, L"");
    EXPECT_EQ(asked.default_extension, L"kbx");
    EXPECT_TRUE(asked.flags & OFN_OVERWRITEPROMPT);
    EXPECT_EQ(asked.filters, (std::vector<test_hooks::FileFilter>{{L"Calculation (*.kbx)", L"*.kbx"}}));
    EXPECT_EQ(summary.saves, std::vector<std::wstring>{first});
    EXPECT_FALSE(summary.modified);
    EXPECT_EQ(shell().recent.most_recent(), first) << "a written file is the newest recent file";

    // Save with a name writes it without asking; Save As starts from that name.
    command(IDM_SAVE);
    EXPECT_EQ(test_hooks::file_dialog_calls().size(), 1u);
    EXPECT_EQ(summary.saves.size(), 2u);
    test_hooks::answer_file_dialogs(L"");
    command(IDM_SAVE_AS);
    ASSERT_EQ(test_hooks::file_dialog_calls().size(), 1u) << "the hook was answered anew";
    EXPECT_EQ(test_hooks::file_dialog_calls()[0].initial_name, first);
    EXPECT_EQ(summary.saves.size(), 2u) << "a cancelled Save As writes nothing";

    // A failed write is reported and leaves the calculation modified.
    summary.modified = true;
    summary.failing_save = IO_Error::IoError;
    command(IDM_SAVE);
    EXPECT_EQ(box_texts(), std::vector<std::wstring>{L"IO Error"});
    EXPECT_TRUE(summary.modified);
}

TEST_F(FileCommands, OpenAsksOnlyForExistingFiles) {
    start();
    test_hooks::answer_file_dialogs(path_of("nowhere.kbx"));
    command(IDM_OPEN);
    ASSERT_EQ(test_hooks::file_dialog_calls().size(), 1u);
    const auto asked = test_hooks::file_dialog_calls()[0];
    EXPECT_FALSE(asked.save);
    EXPECT_EQ(asked.title, L"Open calculation");
    EXPECT_TRUE(asked.flags & OFN_FILEMUSTEXIST);
    EXPECT_TRUE(summary.loads.empty());
}

// The Open and Save As dialogs start in the folder of the calculation in front of the user, else in
// that of the file used last; with neither, in the user's documents (never the program's folder).
TEST_F(FileCommands, TheFileDialogsOpenInTheCalculationsFolderElseTheLastOneUsed) {
    start();
    const auto folder_asked = [this](int which) {
        test_hooks::answer_file_dialogs(L"");
        command(which);
        const auto calls = test_hooks::file_dialog_calls();
        return calls.empty() ? std::wstring(L"(none)") : calls.back().initial_folder;
    };
    EXPECT_NE(folder_asked(IDM_OPEN), from_utf8(program_folder.string()));
    const std::wstring used = path_of("last/used.kbx");
    fs::create_directories(native_path(path_of("last")));
    shell().recent.add(used);
    EXPECT_EQ(folder_asked(IDM_OPEN), path_of("last"));
    EXPECT_EQ(folder_asked(IDM_SAVE_AS), path_of("last")) << "a calculation never saved";
    const std::wstring own = calc_file("own.kbx", CalcKind::Summary);
    test_hooks::answer_file_dialogs(own);
    command(IDM_OPEN);
    EXPECT_EQ(summary.file_name, own);
    shell().recent.add(used);
    EXPECT_EQ(folder_asked(IDM_OPEN), from_utf8(folder.path().string()));
    EXPECT_EQ(folder_asked(IDM_SAVE_AS), from_utf8(folder.path().string()));
}

// The desktop's title of the screen names the file of the calculation in front, once it has one.
TEST_F(FileCommands, TheDesktopTitleNamesTheCalculationsFile) {
    start();
    QWidget* screen = platform::window::device_screen_widget();
    EXPECT_EQ(screen->windowTitle().toStdWString(), L"Tallimo");
    const std::wstring claim = calc_file("claim.kbx", CalcKind::Summary);
    test_hooks::answer_file_dialogs(claim);
    command(IDM_OPEN);
    EXPECT_EQ(screen->windowTitle().toStdWString(), L"claim.kbx — Tallimo");
    summary.modified = true;
    test_hooks::answer_file_dialogs(path_of("other.kbx"));
    command(IDM_SAVE_AS);
    EXPECT_EQ(screen->windowTitle().toStdWString(), L"other.kbx — Tallimo");
}

// Each kind of file opens in the pane of its kind, whose menu item is then marked, and stands
// first in the recent files and in the desktop's title.
TEST_F(FileCommands, EachKindOpensInItsOwnPane) {
    start();
    struct KindCase {
        CalcKind kind;
        TestPane& pane;
        int command;
    };
    const KindCase cases[] = {{CalcKind::Penalty, penalty, IDM_PENALTY_CALC}, {CalcKind::Days, days, IDM_DAYS_CALC},
                              {CalcKind::Simple, simple, IDM_SIMPLE_CALC}, {CalcKind::Summary, summary, IDM_SUMMARY_CALC}};
    QWidget* screen = platform::window::device_screen_widget();
    for (const KindCase& c : cases) {
        const std::wstring name = L"kind" + std::to_wstring(static_cast<int>(c.kind)) + L".kbx";
        const std::wstring file = calc_file(to_utf8(name), c.kind);
        test_hooks::answer_file_dialogs(file);
        command(IDM_OPEN);
        EXPECT_TRUE(box_texts().empty()) << to_utf8(name);
        EXPECT_EQ(c.pane.file_name, file);
        EXPECT_EQ(shell().manager->current_calc(), &c.pane);
        EXPECT_TRUE(GetMenuState(shell().calculation_menu, c.command, MF_BYCOMMAND) & MF_CHECKED);
        EXPECT_EQ(shell().recent.most_recent(), file);
        EXPECT_EQ(screen->windowTitle().toStdWString(), name + L" — Tallimo");
    }
}

// The save-changes prompt before New, with each answer.
struct PromptCase {
    const char* name;
    int answer;
    bool has_file;      // else Save goes through Save As (answered with a name)
    bool save_as_name;  // Save As is answered with a name, else cancelled
    int save_fails;     // the code the save answers, 0 for a save that works
    bool ready;
    bool saved;         // the pane was written
    bool renewed;       // New went on
    std::vector<std::wstring> boxes;
};

class SaveChangesPrompt : public MainWindowTest, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(SaveChangesPrompt, NewGoesOnOnlyWhenNothingTheUserKeepsIsLost) {
    const PromptCase& c = GetParam();
    start();
    command(IDM_DAYS_CALC);
    days.modified = true;
    if (c.has_file) days.file_name = path_of("days.kbx");
    days.failing_save = c.save_fails;
    days.ready = c.ready;
    const int resets = days.new_calcs;
    test_hooks::answer_message_boxes(c.answer);
    test_hooks::answer_file_dialogs(c.save_as_name ? path_of("named.kbx") : L"");
    command(IDM_NEW);
    EXPECT_EQ(!days.saves.empty() && c.save_fails == 0, c.saved);
    EXPECT_EQ(days.new_calcs > resets, c.renewed);
    std::vector<std::wstring> boxes{L"Save changes?"};
    boxes.insert(boxes.end(), c.boxes.begin(), c.boxes.end());
    EXPECT_EQ(box_texts(), boxes);
    const auto prompt = test_hooks::message_box_calls().at(0);
    EXPECT_EQ(prompt.caption, L"Days calculation");
    EXPECT_EQ(prompt.owner, main);
    EXPECT_EQ(prompt.type, static_cast<UINT>(MB_YESNOCANCEL | MB_ICONQUESTION));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SaveChangesPrompt,
    ::testing::Values(PromptCase{"Yes", IDYES, true, false, 0, true, true, true, {}},
                      PromptCase{"YesWithoutNameSavesAs", IDYES, false, true, 0, true, true, true, {}},
                      PromptCase{"YesButSaveAsCancelled", IDYES, false, false, 0, true, false, false, {}},
                      PromptCase{"YesButTheWriteFails", IDYES, true, false, IO_Error::IoError, true, false, false,
                                 {L"IO Error"}},
                      PromptCase{"YesButNotReady", IDYES, true, false, 0, false, false, false, {}},
                      PromptCase{"No", IDNO, true, false, 0, true, false, true, {}},
                      PromptCase{"Cancel", IDCANCEL, true, false, 0, true, false, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileCommands, OpeningAFileOfAnotherKindLeavesAModifiedCalculationAlone) {
    start();
    summary.modified = true;
    const std::wstring days_file = calc_file("days.kbx", CalcKind::Days);
    test_hooks::answer_message_boxes(IDCANCEL);
    test_hooks::answer_file_dialogs(days_file);
    command(IDM_OPEN);
    EXPECT_TRUE(box_texts().empty()) << "only the pane that takes the file is asked";
    EXPECT_TRUE(summary.loads.empty());
    EXPECT_TRUE(summary.modified);
    EXPECT_EQ(days.file_name, days_file);
    EXPECT_EQ(shell().manager->current_calc(), &days);
    // The menu follows the pane now shown.
    EXPECT_TRUE(GetMenuState(shell().calculation_menu, IDM_DAYS_CALC, MF_BYCOMMAND) & MF_CHECKED);

    // A modified pane of the file's own kind is asked; Cancel keeps it.
    days.modified = true;
    const std::wstring other = calc_file("other.kbx", CalcKind::Days);
    test_hooks::answer_file_dialogs(other);
    command(IDM_OPEN);
    EXPECT_EQ(box_texts(), std::vector<std::wstring>{L"Save changes?"});
    EXPECT_EQ(days.file_name, days_file);
    EXPECT_EQ(shell().recent.most_recent(), days_file);
}

TEST_F(FileCommands, AFailedLoadIsReportedAndChangesNoList) {
    start();
    const std::wstring file = calc_file("broken.kbx", CalcKind::Days);
    days.failing_load = IO_Error::WrongFormat;
    test_hooks::answer_file_dialogs(file);
    command(IDM_OPEN);
    EXPECT_EQ(box_texts(), std::vector<std::wstring>{L"Wrong file format\n" + file});
    EXPECT_TRUE(shell().recent.entries().empty());
    EXPECT_EQ(days.file_name, L"");

    // Files whose first lines name no kind are refused before any pane is offered them.
    std::ofstream(native_path(path_of("vat.kbx"))) << "ver=1\nid_calc=VatCalc\n";
    std::ofstream(native_path(path_of("v2.kbx"))) << "ver=2\nid_calc=DaysCalc\n";
    for (const char* name : {"vat.kbx", "v2.kbx"}) {
        test_hooks::answer_file_dialogs(path_of(name));
        command(IDM_OPEN);
    }
    EXPECT_EQ(box_texts(),
              (std::vector<std::wstring>{L"Wrong file format\n" + file, L"Wrong Calculation ID", L"Wrong file version"}));
    EXPECT_EQ(days.loads.size(), 1u);
    EXPECT_TRUE(summary.loads.empty() && simple.loads.empty());
}

TEST_F(FileCommands, NewSaveAndSaveAsDoNothingOnPanesThatAreNoDocuments) {
    start();
    command(IDM_VAT_CALC);
    vat.modified = true;
    test_hooks::answer_file_dialogs(path_of("vat.kbx"));
    for (int id : {IDM_NEW, IDM_SAVE, IDM_SAVE_AS}) command(id);
    EXPECT_TRUE(test_hooks::file_dialog_calls().empty());
    EXPECT_TRUE(box_texts().empty());
    EXPECT_EQ(vat.new_calcs, 1) << "only the reset at start";
}

TEST_F(FileCommands, TheStartUpFileIsTakenFromTheWorkingFolderAndAnyLength) {
    start();
    const std::wstring file = calc_file("start.kbx", CalcKind::Simple);
    const fs::path before = fs::current_path();
    fs::current_path(folder.path());
    open_startup_file(shell(), L"start.kbx");
    fs::current_path(before);
    EXPECT_EQ(simple.file_name, file);
    EXPECT_EQ(shell().recent.most_recent(), file);

    // A path longer than the platform holds is refused whole, never opened cut.
    const std::wstring endless = path_of(std::string(5000, 'x') + ".kbx");
    open_startup_file(shell(), endless);
    EXPECT_EQ(box_texts(), std::vector<std::wstring>{L"Can't open file\n" + endless});
    EXPECT_EQ(test_hooks::message_box_calls()[0].owner, main);
    EXPECT_EQ(shell().recent.most_recent(), file);
}

// A file opened from the desktop while the program runs: the second start hands the running
// copy its path, which opens it as Open does, the save-changes prompt first. While a modal
// dialog runs the file waits for it to close; a block that names no file is refused.
TEST_F(FileCommands, AHandedFileOpensAsOpenDoesOnceNoDialogIsInTheWay) {
    start();
    const auto hand = [&](ULONG_PTR kind, std::string bytes) {
        COPYDATASTRUCT block{kind, static_cast<DWORD>(bytes.size()), bytes.data()};
        return SendMessageW(main, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&block));
    };
    const std::wstring first = calc_file("Расчет 1.kbx", CalcKind::Days);
    days.modified = true;
    test_hooks::answer_message_boxes(IDCANCEL);
    EXPECT_TRUE(hand(kHandedFileData, to_utf8(first)));
    EXPECT_EQ(box_texts(), std::vector<std::wstring>{L"Save changes?"});
    EXPECT_EQ(days.file_name, L"");
    EXPECT_TRUE(days.modified);

    test_hooks::answer_message_boxes(IDNO);
    EXPECT_TRUE(hand(kHandedFileData, to_utf8(first)));
    EXPECT_EQ(days.file_name, first);
    EXPECT_EQ(shell().manager->current_calc(), &days);
    EXPECT_EQ(shell().recent.most_recent(), first);

    const std::wstring second = calc_file("second.kbx", CalcKind::Simple);
    EnableWindow(main, FALSE);  // as a modal dialog does
    EXPECT_TRUE(hand(kHandedFileData, to_utf8(second)));
    window_test_hooks::run_until_idle();
    EXPECT_EQ(simple.file_name, L"");
    EnableWindow(main, TRUE);
    window_test_hooks::run_until_idle();
    EXPECT_EQ(simple.file_name, second);
    EXPECT_EQ(shell().manager->current_calc(), &simple);

    const std::wstring third = calc_file("third.kbx", CalcKind::Summary);
    EXPECT_FALSE(hand(kHandedFileData + 1, to_utf8(third)));
    EXPECT_FALSE(hand(kHandedFileData, to_utf8(third) + std::string(1, '\0') + "x"));
    EXPECT_FALSE(hand(kHandedFileData, ""));
    window_test_hooks::run_until_idle();
    EXPECT_TRUE(summary.loads.empty());
}

}  // namespace
