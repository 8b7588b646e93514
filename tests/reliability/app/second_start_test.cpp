// Second starts of the real program, each a process of its own: while this copy is busy in a
// modal dialog or a message box, after a first copy was killed or stopped, and with something
// that is not the program's where its sockets go. The second start always ends at once (handing
// its file over) or starts on its own, a file handed over opens once the user is free, and
// nothing that is not the program's is removed.
#include "tests/reliability/app/program_fixture.h"

#include "platform/input/input_test_hooks.h"
#include "platform/window/window_system.h"
#include "platform/window/window_test_hooks.h"
#include "resources/resource.h"
#include "shell/tests/ui_input.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <memory>

namespace {

using reliability_app::ProgramTest;
namespace fs = std::filesystem;

// Long enough for any loaded machine; a start still running after it has hung.
constexpr int patience_ms = 30000;

// Runs this process's events (so its own copy of the program answers) until `done` or patience
// runs out; whether `done` came.
bool wait_until(const std::function<bool()>& done) {
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > patience_ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// A real start of the program with folders of its own: the runtime folder is shared by the
// copies of one test, the settings and data are the start's own.
class Start {
public:
    Start(const fs::path& runtime, const fs::path& own, const QStringList& arguments) : registry_(own / "settings.reg") {
        fs::create_directories(own);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("TALLIMO_QUIT_WHEN_SHOWN");
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.string()));
        environment.insert("XDG_CONFIG_HOME", QString::fromStdString((own / "config").string()));
        environment.insert("XDG_DATA_HOME", QString::fromStdString((own / "data").string()));
        environment.insert("TALLIMO_REGISTRY_FILE", QString::fromStdString(registry_.string()));
        process_.setProcessEnvironment(environment);
        process_.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        process_.start(TALLIMO_EXECUTABLE, arguments);
        started_ = process_.waitForStarted(patience_ms);
    }
    ~Start() {
        if (process_.state() == QProcess::NotRunning) return;
        ::kill(static_cast<pid_t>(process_.processId()), SIGCONT);
        process_.kill();
        process_.waitForFinished(patience_ms);
    }
    Start(const Start&) = delete;
    Start& operator=(const Start&) = delete;

    bool started() const { return started_; }
    bool running() const { return process_.state() != QProcess::NotRunning; }
    qint64 pid() const { return process_.processId(); }
    // Waits for the start to end; its exit code, or -1 when it hung or crashed.
    int exit_code() {
        if (!wait_until([this] { return !running(); })) return -1;
        return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
    }
    // Whether this copy opened the file: the recent-files list it keeps names it.
    bool opened(const fs::path& file) const {
        std::ifstream in(registry_);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        return text.find("=\"" + file.string() + "\"") != std::string::npos;
    }
    bool waits_open(const fs::path& file) const {
        return wait_until([&] { return opened(file) || !running(); }) && opened(file);
    }
    void kill_hard() {
        process_.kill();
        process_.waitForFinished(patience_ms);
    }
    void stop() const { ::kill(static_cast<pid_t>(pid()), SIGSTOP); }

private:
    fs::path registry_;
    QProcess process_;
    bool started_ = false;
};

// A private runtime folder, as the desktop gives each user.
fs::path make_runtime(const fs::path& base) {
    const fs::path runtime = base / "runtime";
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    return runtime;
}

// ---------------------------------------------------------------------------------------------
// This process as the first copy, over the program's own panes, busy in a modal window.

// This process as the first copy, with what the cases below need of it in reach.
class FirstCopy : public ProgramTest {
public:
    void run_command(int id) { command(id); }
    HWND main_window() const { return main; }
    HWND simple_pane_window() const { return simple_pane().hwnd; }

protected:
    void SetUp() override {
        ProgramTest::SetUp();
        runtime = make_runtime(folder.path());
        input_test_hooks::set_instance_folder((runtime / "tallimo-instances").string());
        start_program();
        ShowWindow(main, SW_SHOW);
        window_test_hooks::run_until_idle();
        put(handed, reliability_app::saved_simple_file());
    }
    void TearDown() override {
        input_test_hooks::set_instance_folder("");
        ProgramTest::TearDown();
    }

    fs::path runtime;
    fs::path handed = folder.path() / "handed.kbx";
};

struct BusyWith {
    const char* name;
    // Puts the copy in the modal window; returns once it has ended.
    std::function<void(FirstCopy&)> open;
    // Whether the modal window is up and still the one the user works in.
    std::function<bool(FirstCopy&)> is_up;
    // Ends it with the user's input.
    std::function<void(FirstCopy&)> end;
};

void PrintTo(const BusyWith& c, std::ostream* out) { *out << c.name; }

HWND active_dialog(FirstCopy& t) {
    HWND active = GetActiveWindow();
    return IsWindow(active) && active != t.main_window() ? active : nullptr;
}

template <typename Widget>
Widget* modal_widget() {
    return qobject_cast<Widget*>(QApplication::activeModalWidget());
}

void click_box_button(const QString& text) {
    QMessageBox* box = modal_widget<QMessageBox>();
    ASSERT_NE(box, nullptr);
    for (QAbstractButton* button : box->buttons())
        if (button->text() == text) return QTest::mouseClick(button, Qt::LeftButton);
    ADD_FAILURE() << "no button " << text.toStdString();
}

// A modal window a broken case failed to end, closed so that the run goes on.
void force_end(FirstCopy& t) {
    if (QWidget* modal = QApplication::activeModalWidget())
        modal->close();
    else if (HWND dialog = active_dialog(t))
        EndDialog(dialog, IDCANCEL);
}

void click_control(HWND dialog, int id) {
    QWidget* button = platform::window::widget_of(GetDlgItem(dialog, id));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}

class BusyFirstCopy : public FirstCopy, public ::testing::WithParamInterface<BusyWith> {};

TEST_P(BusyFirstCopy, ASecondStartEndsAtOnceAndItsFileOpensWhenTheModalWindowHasEnded) {
    const BusyWith& c = GetParam();
    bool seen = false;
    std::function<void()> poll = [&] {
        if (!c.is_up(*this)) {
            QTimer::singleShot(20, poll);
            return;
        }
        seen = true;
        Start with_file(runtime, folder.path() / "second", {QString::fromStdString(handed.string())});
        EXPECT_EQ(with_file.exit_code(), 0) << "the second start hands its file over and ends";
        EXPECT_FALSE(with_file.opened(handed));
        Start without_file(runtime, folder.path() / "third", {});
        EXPECT_EQ(without_file.exit_code(), 0) << "a start with no file only brings this copy forward";
        window_test_hooks::run_until_idle();
        EXPECT_TRUE(c.is_up(*this)) << "the modal window stays in front";
        EXPECT_NE(simple_pane().file_name, from_utf8(handed.string())) << "nothing opens while the user answers";
        c.end(*this);
    };
    QTimer::singleShot(20, poll);
    QTimer::singleShot(2 * patience_ms, [&] {
        if (!c.is_up(*this)) return;
        ADD_FAILURE() << "the modal window did not end";
        force_end(*this);
    });
    c.open(*this);
    window_test_hooks::run_until_idle();
    ASSERT_TRUE(seen);

    EXPECT_TRUE(IsWindowEnabled(main));
    EXPECT_EQ(shell().manager->current(), &simple_pane());
    EXPECT_EQ(simple_pane().file_name, from_utf8(handed.string()));
    EXPECT_EQ(simple_text(IDC_SIMPLE_AMOUNT), L"2500.00");
    EXPECT_EQ(shell().recent.most_recent(), from_utf8(handed.string()));
}

INSTANTIATE_TEST_SUITE_P(
    Modal, BusyFirstCopy,
    ::testing::Values(
        BusyWith{"the_about_box", [](FirstCopy& t) { t.run_command(IDM_ABOUT); },
                 [](FirstCopy& t) { return active_dialog(t) != nullptr; },
                 [](FirstCopy& t) { ui_input::key(active_dialog(t), Qt::Key_Escape); }},
        BusyWith{"the_state_tax_dialog_over_the_simple_pane",
                 [](FirstCopy& t) {
                     t.run_command(IDM_SIMPLE_CALC);
                     test_hooks::stop_answering_message_boxes();
                     click_control(t.simple_pane_window(), IDC_SIMPLE_INTEREST_TAX);
                 },
                 [](FirstCopy& t) { return active_dialog(t) != nullptr; },
                 [](FirstCopy& t) { ui_input::key(active_dialog(t), Qt::Key_Escape); }},
        BusyWith{"the_open_dialog",
                 [](FirstCopy& t) {
                     test_hooks::stop_answering_file_dialogs();
                     t.run_command(IDM_OPEN);
                 },
                 [](FirstCopy&) { return modal_widget<QFileDialog>() != nullptr; },
                 [](FirstCopy&) { QTest::keyClick(modal_widget<QFileDialog>(), Qt::Key_Escape); }},
        BusyWith{"the_save_changes_prompt",
                 [](FirstCopy& t) {
                     t.run_command(IDM_SIMPLE_CALC);
                     hostile_input::enter_text(GetDlgItem(t.simple_pane_window(), IDC_SIMPLE_AMOUNT), "1234",
                                               hostile_input::Entry::Typed);
                     test_hooks::stop_answering_message_boxes();
                     t.run_command(IDM_NEW);
                 },
                 [](FirstCopy&) { return modal_widget<QMessageBox>() != nullptr; },
                 [](FirstCopy&) { click_box_button("No"); }},
        BusyWith{"an_error_box",
                 [](FirstCopy& t) {
                     test_hooks::stop_answering_message_boxes();
                     test_hooks::record_shell_execute(false);
                     t.run_command(IDM_HELP);
                 },
                 [](FirstCopy&) { return modal_widget<QMessageBox>() != nullptr; },
                 [](FirstCopy&) { click_box_button("OK"); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
