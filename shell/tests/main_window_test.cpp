// The main window over test panes: what the start-up leaves, the menus as the panes change, the
// language and law switches, closing, the message loop's keys, Help and the service files.
#include "shell/tests/main_window_fixture.h"

#include "platform/base/test_hooks.h"
#include "platform/base/text_convert.h"
#include "platform/input/input_test_hooks.h"
#include "platform/services/services_test_hooks.h"
#include "platform/window/window_system.h"
#include "platform/window/window_test_hooks.h"
#include "resources/resource.h"
#include "dialogs/app_state.h"
#include "texts/localization.h"
#include "shell/pane_table.h"
#include "shell/startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using MainWindow = MainWindowTest;

// Both helpers look the item up by its command id, so they hold wherever it stands in the menu,
// while the GetSubMenu calls in the tests go by position.
bool is_checked(HMENU menu, int command) { return GetMenuState(menu, static_cast<UINT>(command), MF_BYCOMMAND) & MF_CHECKED; }
bool is_grayed(HMENU menu, int command) { return GetMenuState(menu, static_cast<UINT>(command), MF_BYCOMMAND) & MF_GRAYED; }

TEST_F(MainWindow, StartsOnTheSummaryPaneWithTheFullMenus) {
    start();
    EXPECT_EQ(main_window(), main);
    EXPECT_EQ(shell().manager->current_calc(), &summary);
    EXPECT_TRUE(IsWindowVisible(summary.hwnd));
    EXPECT_EQ(shown, std::vector<int>{0}) << "the other panes are made when first shown";
    EXPECT_GT(main_menu_bar_height(), 0);
    // Only the sizes are compared, so this holds wherever on the screen the work area begins.
    RECT work{}, window{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    GetWindowRect(main, &window);
    EXPECT_EQ(window.right - window.left, work.right - work.left);
    EXPECT_EQ(window.bottom - window.top, work.bottom - work.top);

    EXPECT_EQ(item_texts(shell().file_menu),
              (std::vector<std::wstring>{L"&New", L"&Open...", L"-", L"&Save", L"Save &As...", L"-", L"&Recent files", L"-",
                                         L"&Language", L"-", L"La&w", L"-", L"&Help", L"-", L"E&xit"}));
    EXPECT_EQ(item_texts(shell().calculation_menu),
              (std::vector<std::wstring>{L"*&Summary calculation", L"S&imple calculation", L"&Days calculation",
                                         L"&VAT calculation", L"&Penalty calculation", L"-", L"&Calculation settings...", L"&Key rate periods...",
                                         L"&Report...", L"S&ervice"}));
    // Submenus are fetched by position with the separators counted: in the file menu 6 is the
    // recent files, 8 the language, 10 the law and 12 the help. An item added above them shifts
    // these numbers here and in the other tests.
    EXPECT_EQ(item_texts(GetSubMenu(shell().file_menu, 8)), (std::vector<std::wstring>{L"*&English", L"&Russian"}));
    EXPECT_EQ(item_texts(GetSubMenu(shell().file_menu, 10)), std::vector<std::wstring>{L"&Russian Law"});
    EXPECT_EQ(item_texts(GetSubMenu(shell().file_menu, 12)), (std::vector<std::wstring>{L"&About...", L"-", L"&Help..."}));
    EXPECT_EQ(item_texts(GetSubMenu(shell().calculation_menu, 9)), (std::vector<std::wstring>{L"&Day transfer", L"&Rates"}));
    EXPECT_TRUE(item_texts(GetSubMenu(shell().file_menu, 6)).empty()) << "no recent files yet";
}

// Only the shell's work-area reset moves the window back onto the work area.
TEST_F(MainWindow, AWorkAreaResetFitsTheWindowAgain) {
    start();
    RECT work{}, window{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // Shrinking the window to 100 by 100 first makes a refit visible: the first message must leave
    // the width at 100, the second must bring back the size of the work area.
    MoveWindow(main, 10, 40, 100, 100, FALSE);
    SendMessageW(main, WM_SETTINGCHANGE, 0x1234, 0);
    GetWindowRect(main, &window);
    EXPECT_EQ(window.right - window.left, 100);
    SendMessageW(main, WM_SETTINGCHANGE, SETTINGCHANGE_RESET, 0);
    GetWindowRect(main, &window);
    EXPECT_EQ(window.right - window.left, work.right - work.left);
    EXPECT_EQ(window.bottom - window.top, work.bottom - work.top);
}

TEST_F(MainWindow, PanesStartFromTheRatesFileNotTheFallbacks) {
    start();
    EXPECT_EQ(app_rate_tables().refinancing_rates, (std::vector<double>{8.25, 7.75}));
    // The rates each pane noted at its reset prove the order of the start-up: the rates file is
    // read before the panes begin their first calculation. Panes not yet shown are reset too,
    // since only the summary pane has been shown by now.
    for (TestPane* pane : test_panes) {
        EXPECT_EQ(pane->new_calcs, 1) << pane->id;
        EXPECT_EQ(pane->rates_at_reset, (std::vector<double>{8.25, 7.75})) << pane->id;
    }
    EXPECT_EQ(app_calcs().holidays().size(), 1u);
}

TEST_F(MainWindow, StartsUnderTheRussianLawWithTheStateTaxItem) {
    // Must be stored before start(), because the start-up picks the menu item, the holidays file
    // and the rates file by this value.
    store_dword(L"RussianLaw", 1);
    start();
    EXPECT_EQ(item_texts(shell().calculation_menu).at(2), L"S&tate tax");
    EXPECT_TRUE(is_checked(GetSubMenu(shell().file_menu, 10), IDM_RUSSIAN_LAW));
    EXPECT_EQ(app_calcs().holidays().size(), 2u) << "holidays_ru.txt";
    EXPECT_EQ(app_rate_tables().refinancing_rates, (std::vector<double>{16, 21}));
}

// The shell tells of a holidays file that could not be read whole, at the start and when the law
// switch reads the other file.
TEST_F(MainWindow, AFaultyHolidaysFileIsToldAtTheStartAndAtTheLawSwitch) {
    // Two different faults, one for each law: the start under the other law meets the wrong
    // version in holidays.txt, and the switch then finds no holidays_ru.txt. The order of the two
    // messages shows which step read which file.
    put_program_file("holidays.txt", "ver=2\n[holidays]\n");
    fs::remove(program_folder / "holidays_ru.txt");
    start();
    command(IDM_RUSSIAN_LAW);
    const auto calls = test_hooks::message_box_calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].text, L"Wrong version holidays file format");
    EXPECT_EQ(calls[1].text, L"Can't open holidays file");
    for (const auto& call : calls) {
        EXPECT_EQ(call.caption, L"Error");
        EXPECT_EQ(call.type, static_cast<UINT>(MB_ICONERROR));
    }
}

// What each pane allows while it is current.
TEST_F(MainWindow, MenuStatesFollowTheCurrentPane) {
    // With the law on, the menu has the state tax item, so the walk through the pane table can
    // reach that pane as well.
    store_dword(L"RussianLaw", 1);
    start();
    for (const PaneEntry& row : pane_table) {
        SCOPED_TRACE(row.id);
        command(row.command);
        EXPECT_EQ(shell().manager->current_id(), row.id);
        // Comparing addresses asks whether both references are the same row of the table. It works
        // because both loops take the rows by reference; with copies no two would match. Just the
        // current pane's item may carry the check mark.
        for (const PaneEntry& other : pane_table)
            EXPECT_EQ(is_checked(shell().calculation_menu, other.command), &other == &row) << other.command;
        EXPECT_EQ(is_grayed(shell().calculation_menu, IDM_CALC_SETTINGS), !row.has_settings);
        for (int id : {IDM_NEW, IDM_SAVE, IDM_SAVE_AS}) EXPECT_EQ(is_grayed(shell().file_menu, id), !row.file_commands) << id;
        EXPECT_FALSE(is_grayed(shell().file_menu, IDM_OPEN));
    }
    // Key rate periods belong to the summary calculation; a report is made of it and of the simple one.
    struct ReportCase {
        int pane_command;
        bool key_rate;
        bool report;
    };
    const ReportCase cases[] = {{IDM_SUMMARY_CALC, true, true},  {IDM_SIMPLE_CALC, false, true}, {IDM_STATE_TAX, false, false},
                                {IDM_DAYS_CALC, false, false}, {IDM_VAT_CALC, false, false}, {IDM_PENALTY_CALC, false, true}};
    // The cases name the panes by command and not by table row, since these two permissions are
    // checked against a list written out here rather than against fields of the pane table.
    for (const ReportCase& c : cases) {
        command(c.pane_command);
        EXPECT_EQ(is_grayed(shell().calculation_menu, IDM_KEY_RATE_PERIODS), !c.key_rate) << c.pane_command;
        EXPECT_EQ(is_grayed(shell().calculation_menu, IDM_REPORT), !c.report) << c.pane_command;
    }
    // The same commands are sent under two panes to show that they go to the current one: each
    // pane's counter ends at 1, and the simple pane's key rate counter stays at 0.
    command(IDM_SIMPLE_CALC);
    command(IDM_CALC_SETTINGS);
    EXPECT_EQ(simple.settings_shown, 1);
    command(IDM_REPORT);
    EXPECT_EQ(simple.reports_shown, 1);
    command(IDM_SUMMARY_CALC);
    command(IDM_KEY_RATE_PERIODS);
    command(IDM_REPORT);
    EXPECT_EQ(summary.key_rate_fills, 1);
    EXPECT_EQ(summary.reports_shown, 1);
    EXPECT_EQ(simple.key_rate_fills, 0);
}

TEST_F(MainWindow, TheLanguageChoiceIsStoredAndAppliesAtTheNextStart) {
    start();
    // The handle is fetched once and used after each choice, so the check mark has to move within
    // the menu already on screen, not in a rebuilt one.
    HMENU languages = GetSubMenu(shell().file_menu, 8);
    command(IDM_LANG_RUSSIAN);
    EXPECT_EQ(stored_dword(L"Lang"), 1u);
    EXPECT_EQ(box_texts(), std::vector<std::wstring>{L"To activate changes you need to overload the program."});
    EXPECT_EQ(current_language(), 0) << "the running program stays English";
    EXPECT_EQ(item_texts(languages), (std::vector<std::wstring>{L"&English", L"*&Russian"}));

    // A notice depends on both the stored and the running language. Russian over a running English
    // gave the first notice; Russian again equals what is stored, so nothing happens; English then
    // stores 0 but equals what runs, so the count stays at 1.
    command(IDM_LANG_RUSSIAN);
    EXPECT_EQ(box_texts().size(), 1u) << "the stored choice again changes nothing";
    command(IDM_LANG_ENGLISH);
    EXPECT_EQ(stored_dword(L"Lang"), 0u) << "Russian and then English leaves English stored";
    EXPECT_EQ(box_texts().size(), 1u) << "English is what runs: no notice";
    EXPECT_EQ(item_texts(languages), (std::vector<std::wstring>{L"*&English", L"&Russian"}));
}

TEST_F(MainWindow, TheLawSwitchReloadsTheDataFilesAndRefreshesThePanes) {
    start();
    command(IDM_SIMPLE_CALC);
    // Cleared before the switch so that the check below can tell whether refreshing the pane marks
    // its calculation as changed, which would bring up a needless save prompt at closing.
    simple.modified = false;
    command(IDM_RUSSIAN_LAW);
    EXPECT_EQ(stored_dword(L"RussianLaw"), 1u);
    EXPECT_EQ(item_texts(shell().calculation_menu).at(2), L"S&tate tax");
    EXPECT_TRUE(is_checked(GetSubMenu(shell().file_menu, 10), IDM_RUSSIAN_LAW));
    EXPECT_EQ(app_calcs().holidays().size(), 2u);
    EXPECT_EQ(app_rate_tables().refinancing_rates, (std::vector<double>{16, 21}));
    // The count covers the panes that were never shown too: at this point only the summary and
    // simple panes have been.
    for (TestPane* pane : test_panes) EXPECT_EQ(pane->reloads, 1) << pane->id;
    EXPECT_FALSE(simple.modified);
    EXPECT_TRUE(box_texts().empty());

    // Off again while the state-tax pane is current: the summary pane takes its place.
    command(IDM_STATE_TAX);
    // The same command turns the law off again, so the stored value goes back to 0 and the first
    // set of files is read once more. The reload counts reach 2, one for each switch.
    command(IDM_RUSSIAN_LAW);
    EXPECT_EQ(stored_dword(L"RussianLaw"), 0u);
    EXPECT_EQ(item_texts(shell().calculation_menu).at(2), L"&Days calculation");
    EXPECT_FALSE(is_checked(GetSubMenu(shell().file_menu, 10), IDM_RUSSIAN_LAW));
    EXPECT_EQ(shell().manager->current_calc(), &summary);
    EXPECT_TRUE(is_checked(shell().calculation_menu, IDM_SUMMARY_CALC));
    EXPECT_EQ(app_calcs().holidays().size(), 1u);
    EXPECT_EQ(app_rate_tables().refinancing_rates, (std::vector<double>{8.25, 7.75}));
    for (TestPane* pane : test_panes) EXPECT_EQ(pane->reloads, 2) << pane->id;
}

TEST_F(MainWindow, ClosingAsksEveryModifiedPaneInTurnAndACancelKeepsRunning) {
    start();
    simple.modified = true;
    days.modified = true;
    // Two panes are modified, and the simple one is asked first. Its Cancel ends the round, so one
    // box is recorded, and the pane that was asked stays current for the user to look at.
    test_hooks::answer_message_boxes(IDCANCEL);
    SendMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(main));
    ASSERT_EQ(test_hooks::message_box_calls().size(), 1u) << "the days pane is not asked after a Cancel";
    EXPECT_EQ(test_hooks::message_box_calls()[0].caption, L"Simple calculation");
    EXPECT_EQ(shell().manager->current_calc(), &simple);
    EXPECT_TRUE(is_checked(shell().calculation_menu, IDM_SIMPLE_CALC)) << "the menu follows the pane asked";

    // Added while the window is still up, because the list is written to the registry on the way
    // out; the last check of the test reads it back.
    const std::wstring recent = calc_file("recent.kbx", CalcKind::Summary);
    shell().recent.add(recent);
    // Setting a new answer also starts the record of boxes afresh. The 2 expected below are
    // therefore the simple and the days pane asked in this second round; with the earlier Cancel
    // kept it would be 3.
    test_hooks::answer_message_boxes(IDNO);
    command(IDM_EXIT);
    EXPECT_EQ(test_hooks::message_box_calls().size(), 2u);
    EXPECT_FALSE(IsWindow(main));
    EXPECT_EQ(summary.hwnd, nullptr);
    EXPECT_EQ(main_window(), nullptr);
    EXPECT_EQ(stored_string(L"Last file0"), recent);
}

// The end of the desktop session asks as Exit does, where the session manager lets the program
// ask; the session manager, not the program, then ends it.
TEST_F(MainWindow, TheEndOfTheSessionRunsTheSaveChangesPrompts) {
    start();
    days.modified = true;
    test_hooks::answer_message_boxes(IDCANCEL);
    EXPECT_FALSE(platform::window::ask_windows_to_end_session());
    EXPECT_EQ(box_texts(), std::vector<std::wstring>{L"Save changes?"});
    // With a file name already set, Yes can save straight to that path. Without one the pane would
    // need a name from a file dialog, and the fixture answers those with an empty path.
    days.file_name = path_of("days.kbx");
    test_hooks::answer_message_boxes(IDYES);
    EXPECT_TRUE(platform::window::ask_windows_to_end_session());
    EXPECT_EQ(days.saves, std::vector<std::wstring>{path_of("days.kbx")});
    // Agreeing to the end of the session does not close the window, unlike Exit in the test above.
    EXPECT_TRUE(IsWindow(main));
}

// The message loop: Enter presses the current pane's default button, and Ctrl+Q typed into one of
// its fields ends the program through the save-changes prompts.
TEST_F(MainWindow, TheLoopsKeysReachThePaneAndTheMainWindow) {
    start();
    HWND field = GetDlgItem(summary.hwnd, kTestPaneField);
    // The focus has to be in a field of the pane, since the test is about keys typed there and not
    // into the main window itself.
    SetFocus(field);
    summary.modified = true;
    test_hooks::answer_message_boxes(IDNO);
    // The keys are queued before the loop starts, because run_message_loop does not return until
    // the program ends. Ctrl+Q waits in a second timer set after Enter, so it comes on a later
    // turn of the loop and looks up the focused widget only then.
    QTimer::singleShot(0, [&] {
        keybd_event(VK_RETURN, 0, 0, 0);
        keybd_event(VK_RETURN, 0, KEYEVENTF_KEYUP, 0);
        QTimer::singleShot(0, [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier); });
    });
    HACCEL table = LoadAcceleratorsW(platform_instance(), MAKEINTRESOURCEW(IDR_ACCELERATORS));
    EXPECT_EQ(run_message_loop(table), 0);
    EXPECT_EQ(summary.default_presses, 1);
    EXPECT_EQ(box_texts(), std::vector<std::wstring>{L"Save changes?"});
    EXPECT_FALSE(IsWindow(main));
    main = nullptr;  // the loop took the quit message already
}

TEST_F(MainWindow, ASecondStartBringsTheCurrentPaneForward) {
    start();
    command(IDM_DAYS_CALC);
    // Hidden first, so that its being visible afterwards can only come from the message. The
    // message is posted, so it takes effect in the idle run that follows.
    ShowWindow(days.hwnd, SW_HIDE);
    PostMessageW(main, WM_USER, 0, 0);
    window_test_hooks::run_until_idle();
    EXPECT_TRUE(IsWindowVisible(days.hwnd));
    EXPECT_EQ(shell().manager->current_calc(), &days);
}

TEST_F(MainWindow, HelpAndTheServiceFilesOpenWithTheDesktop) {
    start();
    command(IDM_HELP);
    command(IDM_DAY_TRANSFER);
    // Switching the law between the two service commands shows that the file is chosen when the
    // command runs: the day transfer opens holidays.txt, the rates open rate_ru.txt. The switch
    // itself opens nothing, hence three calls for four commands.
    command(IDM_RUSSIAN_LAW);
    command(IDM_RATES);
    const auto calls = test_hooks::shell_execute_calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].file, from_utf8((program_folder / "help" / "help.htm").string()));
    // Help is opened from the program's folder, while the two service files are opened as the
    // user's own copies below XDG_DATA_HOME, which the fixture points into the test's folder.
    const fs::path own = user_data / "tallimo";
    EXPECT_EQ(calls[1].file, from_utf8((own / "holidays.txt").string()));
    EXPECT_EQ(calls[2].file, from_utf8((own / "rate_ru.txt").string()));
    EXPECT_TRUE(fs::exists(own / "holidays.txt")) << "the copy is made from the shipped file on first use";
    // One notice for each service file opened; Help and the law switch add none.
    EXPECT_EQ(box_texts(), std::vector<std::wstring>(2, L"To activate changes you need to overload the program."));

    // The desktop cannot open them: "Can't open file" says so.
    test_hooks::record_shell_execute(false);
    // Starts a new record of boxes, so the two notices from before do not appear in the check
    // below.
    test_hooks::answer_message_boxes(IDOK);
    command(IDM_HELP);
    EXPECT_EQ(box_texts(), std::vector<std::wstring>{L"Can't open file"});
}

// A real second start of the program, in a process of its own, finds this window, asks it to come
// forward and ends with 0; the pane shown and its state stay as they were.
TEST_F(MainWindow, ASecondProcessBringsTheFirstForwardAndEndsWithZero) {
    const fs::path runtime = folder.path() / "runtime";
    fs::create_directories(runtime);
    // A runtime folder under the XDG rules belongs to its owner alone, with no access for others.
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    // Has to name the same place the second process works out from XDG_RUNTIME_DIR, set below, or
    // the two copies would not find each other. It is set before start(), so this window is made
    // with the folder already in place.
    input_test_hooks::set_instance_folder((runtime / "tallimo-instances").string());
    start();
    command(IDM_DAYS_CALC);
    days.modified = true;
    ShowWindow(days.hwnd, SW_HIDE);

    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The second process needs no display this way, and a registry file of its own keeps it away
    // from the one this test is using.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.string()));
    environment.insert("TALLIMO_REGISTRY_FILE", QString::fromStdString((folder.path() / "second.reg").string()));
    second.setProcessEnvironment(environment);
    second.start(TALLIMO_EXECUTABLE, {});
    ASSERT_TRUE(second.waitForStarted(10000));
    // This copy answers the second one's questions while it waits.
    QElapsedTimer waited;
    waited.start();
    // Waiting with waitForFinished would block this copy's event loop, and the second process
    // would get no answer. Each turn handles events for at most 50 ms before the state and the 20
    // second limit are looked at again.
    while (second.state() != QProcess::NotRunning && waited.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (second.state() != QProcess::NotRunning) {
        second.kill();
        second.waitForFinished();
        FAIL() << "the second start did not end";
    }
    input_test_hooks::set_instance_folder("");
    window_test_hooks::run_until_idle();
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(IsWindowVisible(days.hwnd));
    EXPECT_EQ(shell().manager->current_calc(), &days);
    EXPECT_TRUE(days.modified);
}

}  // namespace

// A save killed in an earlier run left its new file beside a recent file; the next start removes
// it, and keeps what a copy still running is writing.
TEST_F(MainWindow, TheStartRemovesTheLeftoversOfSavesOfCopiesThatNoLongerRun) {
    // A child that ends at once yields a process id that is known to be dead. It leaves through
    // _exit, so it runs none of the exit handlers or stream flushes it inherited from the test
    // program.
    const pid_t dead = fork();
    ASSERT_GE(dead, 0);
    if (dead == 0) _exit(0);
    // Until it is waited for, an ended child still holds its id and would look alive to a check by
    // process id.
    ASSERT_EQ(waitpid(dead, nullptr, 0), dead);
    const std::wstring recent = calc_file("recent.kbx", CalcKind::Summary);
    // Stored before start(), since the start-up looks for leftovers beside the files on the recent
    // list.
    store_string(L"Last file0", recent);
    // The name carries the id of the process that was saving: for id 4242 it is
    // "recent.kbx.~4242-0". The second file bears id 1, the system's first process, which runs as
    // long as the system does, so its file must stay.
    const std::filesystem::path leftover = to_utf8(recent) + ".~" + std::to_string(dead) + "-0";
    const std::filesystem::path running = to_utf8(recent) + ".~1-0";
    std::ofstream(leftover) << "half a save";
    std::ofstream(running) << "a save under way";
    start();
    EXPECT_FALSE(std::filesystem::exists(leftover));
    EXPECT_TRUE(std::filesystem::exists(running));
}
