// The soak: thousands of random user actions across the program's panes and the dialogs they open
// (taps on buttons, radios and check boxes, typing and pasting into fields, date picker steps,
// keypad taps, menu commands, New/Open/Save/Save As into a temporary folder), every message box
// answered at random. Nothing may crash or hang, no field may show "inf" or "nan", and at the
// end a saved calculation opens again as the pane showed it.
//
// The count and the time are bounded: TALLIMO_SOAK_ACTIONS (2,500) and TALLIMO_SOAK_SECONDS (20);
// TALLIMO_SOAK_SEED replays a run (the seed of every run is printed).
#include "tests/reliability/app/program_fixture.h"
#include "panes/figure_text.h"
#include "panes/number_reader.h"

#include <QTimer>

#include <chrono>
#include <optional>
#include <cstdlib>
#include <iostream>
#include <random>

namespace {

using hostile_input::Entry;
using reliability_app::ProgramTest;

long setting(const char* name, long fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::strtol(value, nullptr, 10) : fallback;
}

std::wstring class_of(HWND hwnd) {
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    return name;
}

// What the user can act on inside a window: visible, enabled controls of the kinds a person taps
// or types into.
void collect_controls(HWND window, std::vector<HWND>& out) {
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child) || !IsWindowEnabled(child)) continue;
        const std::wstring kind = class_of(child);
        if (kind == L"BUTTON" || kind == L"EDIT" || kind == L"SysDateTimePick32" || kind == L"QorKeyPad") {
            out.push_back(child);
        } else if (kind == L"COMBOBOX") {
            out.push_back(child);
            continue;  // its own field is typed through the combo box
        }
        collect_controls(child, out);
    }
}

class Soak : public ProgramTest {
protected:
    std::mt19937 random;

    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }

    QString some_text() {
        static const char* const texts[] = {"1000", "12,5", "0", "-3", "7.75", "99999999", "0.001", "20", "365", "x"};
        const auto& hostile = hostile_input::hostile_texts();
        if (pick(4) == 0) return hostile[static_cast<std::size_t>(pick(static_cast<int>(hostile.size())))].text;
        return QString::fromLatin1(texts[pick(10)]);
    }

    void act_on(HWND control) {
        const std::wstring kind = class_of(control);
        if (kind == L"BUTTON") {
            pane_tests::click(control);
        } else if (kind == L"EDIT" || kind == L"COMBOBOX") {
            hostile_input::enter_text(control, some_text(), pick(2) ? Entry::Typed : Entry::Pasted);
        } else if (kind == L"SysDateTimePick32") {
            static const QChar fields[] = {u'd', u'M', u'y'};
            pane_tests::step_date(control, fields[pick(3)], pick(7) - 3);
        } else {
            RECT r{};
            GetClientRect(control, &r);
            pane_tests::tap(control, QPoint(pick(std::max<int>(1, r.right)), pick(std::max<int>(1, r.bottom))));
            window_test_hooks::run_until_idle();
        }
    }

    void act_in(HWND window) {
        std::vector<HWND> controls;
        collect_controls(window, controls);
        if (!controls.empty()) act_on(controls[static_cast<std::size_t>(pick(static_cast<int>(controls.size())))]);
    }

    void command_at_random() {
        static const int commands[] = {IDM_NEW, IDM_SAVE, IDM_SAVE_AS, IDM_OPEN, IDM_SUMMARY_CALC, IDM_SIMPLE_CALC,
                                       IDM_STATE_TAX, IDM_DAYS_CALC, IDM_VAT_CALC, IDM_CALC_SETTINGS, IDM_RUSSIAN_LAW,
                                       IDM_ABOUT, IDM_RECENT_FIRST, IDM_RECENT_FIRST + 1, IDM_RECENT_FIRST + 2};
        static const char* const names[] = {"one.kbx", "two.kbx", "three.kbx"};
        test_hooks::answer_file_dialogs(path_of(names[pick(3)]));
        command(commands[pick(static_cast<int>(std::size(commands)))]);
    }

    // A dialog a tap or command put up gets a few actions of its own and is then closed, so the
    // run never waits on a modal loop.
    void watch_modal_dialogs(QTimer& timer) {
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            // Only a window of its own (a modal dialog, a message box), never a pane inside the
            // main window: a person cannot close a pane.
            HWND active = GetActiveWindow();
            if (!active || active == main || !IsWindow(active) || (GetWindowLongW(active, GWL_STYLE) & WS_CHILD)) return;
            if (++modal_turns_ % 4 != 0) {
                act_in(active);
                return;
            }
            SendMessageW(active, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            if (IsWindow(active) && GetActiveWindow() == active) SendMessageW(active, WM_CLOSE, 0, 0);
        });
        timer.start();
    }

    void one_action() {
        static const int answers[] = {IDOK, IDYES, IDNO, IDCANCEL};
        test_hooks::answer_message_boxes(answers[pick(4)]);
        CommonWnd* pane = shell().manager->current();
        if (pick(5) == 0 || !pane || !pane->hwnd)
            command_at_random();
        else
            act_in(pane->hwnd);
        if (pane && pane->hwnd && IsWindow(pane->hwnd)) hostile_input::expect_no_impossible_figure_but_typed(pane->hwnd);
    }

    int modal_turns_ = 0;
};

TEST_F(Soak, RandomUserActionsAcrossAllPanes) {
    const unsigned seed = static_cast<unsigned>(setting("TALLIMO_SOAK_SEED", std::random_device{}()));
    const long actions = setting("TALLIMO_SOAK_ACTIONS", 2500);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(setting("TALLIMO_SOAK_SECONDS", 20));
    std::cout << "soak seed " << seed << " (replay with TALLIMO_SOAK_SEED=" << seed << ")\n";
    SCOPED_TRACE("soak seed " + std::to_string(seed));
    random.seed(seed);
    start_program();
    QTimer modal_watch;
    watch_modal_dialogs(modal_watch);
    long done = 0;
    for (; done < actions && std::chrono::steady_clock::now() < deadline && !HasFatalFailure(); ++done) one_action();
    modal_watch.stop();
    std::cout << "soak: " << done << " actions\n";
    ASSERT_TRUE(IsWindow(main));

    // A calculation saved now opens again as the pane showed it.
    test_hooks::answer_message_boxes(IDNO);
    command(IDM_SIMPLE_CALC);
    CalcWnd& pane = simple_pane();
    ASSERT_EQ(shell().manager->current(), &pane);
    pane_tests::type_over(GetDlgItem(pane.hwnd, IDC_SIMPLE_AMOUNT), QStringLiteral("1234.56"));
    const struct { int field; const char* text; } rates[] = {
        {IDC_SIMPLE_YEAR_RATE, "7.50"}, {IDC_SIMPLE_MONTH_RATE, "0.63"}, {IDC_SIMPLE_DAY_RATE, "0.021"}};
    for (const auto& rate : rates)
        if (IsWindowEnabled(GetDlgItem(pane.hwnd, rate.field)))
            pane_tests::type_over(GetDlgItem(pane.hwnd, rate.field), QString::fromLatin1(rate.text));
    const auto inputs = [&] {
        // The amount as typed or as the pane writes it again, grouped: the same number either way.
        const std::optional<double> amount = read_number_text(simple_text(IDC_SIMPLE_AMOUNT));
        std::vector<std::wstring> texts{amount ? written_figure_text(*amount) : simple_text(IDC_SIMPLE_AMOUNT)};
        for (int id : {IDC_SIMPLE_YEAR_RATE, IDC_SIMPLE_MONTH_RATE, IDC_SIMPLE_DAY_RATE,
                       IDC_SIMPLE_START_DATE, IDC_SIMPLE_END_DATE, IDC_SIMPLE_VAT})
            texts.push_back(simple_text(id));
        for (int id : {IDC_SIMPLE_PER_YEAR, IDC_SIMPLE_PER_MONTH, IDC_SIMPLE_PER_DAY, IDC_SIMPLE_VAT})
            texts.push_back(SendDlgItemMessageW(pane.hwnd, id, BM_GETCHECK, 0, 0) == BST_CHECKED ? L"checked" : L"-");
        return texts;
    };
    const auto shown = inputs();
    test_hooks::answer_message_boxes(IDOK);
    test_hooks::answer_file_dialogs(path_of("final.kbx"));
    command(IDM_SAVE_AS);
    ASSERT_EQ(box_texts(), std::vector<std::wstring>{}) << "the save was refused";
    ASSERT_FALSE(pane.modified);
    command(IDM_NEW);
    ASSERT_EQ(open_from_dialog(folder.path() / "final.kbx"), std::vector<std::wstring>{})
        << bytes_of(folder.path() / "final.kbx");
    EXPECT_EQ(inputs(), shown);
}

}  // namespace
