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

void write_text(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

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
    EXPECT_EQ(simple_text(IDC_SIMPLE_AMOUNT), L"2,500.00");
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

// A running copy that answers but does not take the file leaves the second start to open it
// itself: the file the user asked for opens somewhere.
TEST_F(FirstCopy, AFileTheRunningCopyDoesNotTakeOpensInTheSecondStartItself) {
    ASSERT_TRUE(ChangeWindowMessageFilterEx(main, WM_COPYDATA, MSGFLT_DISALLOW, nullptr));
    Start second(runtime, folder.path() / "second", {QString::fromStdString(handed.string())});
    EXPECT_TRUE(second.waits_open(handed));
    EXPECT_TRUE(second.running());
    window_test_hooks::run_until_idle();
    EXPECT_NE(simple_pane().file_name, from_utf8(handed.string()));
}

// A file whose name is the user's text in any script is handed over whole and opens here.
TEST_F(FirstCopy, AFileOfAnyNameIsHandedOverWhole) {
    const fs::path odd = folder.path() / to_utf8(L"папка № 1 😀") / to_utf8(L"и\u0306ск е\u0308.kbx");
    fs::create_directories(odd.parent_path());
    put(odd, reliability_app::saved_simple_file());
    Start second(runtime, folder.path() / "second", {QString::fromStdString(odd.string())});
    EXPECT_EQ(second.exit_code(), 0) << "handed over";
    EXPECT_TRUE(wait_until([&] { return simple_pane().file_name == from_utf8(odd.string()); }));
    EXPECT_EQ(simple_text(IDC_SIMPLE_AMOUNT), L"2,500.00");
}

// ---------------------------------------------------------------------------------------------
// Every copy a real process: the first killed or stopped, or something else where the sockets go.

class RealStarts : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder.path().empty());
        runtime = make_runtime(folder.path());
        for (const char* name : {"first.kbx", "second.kbx", "third.kbx"})
            write_text(folder.path() / name, reliability_app::saved_simple_file());
    }
    fs::path file(const char* name) const { return folder.path() / name; }
    QStringList with(const char* name) const { return {QString::fromStdString(file(name).string())}; }
    fs::path instances() const { return runtime / "tallimo-instances"; }
    fs::path socket_of(const Start& copy) const { return instances() / std::to_string(copy.pid()); }

    // A start with the second file starts on its own and opens it; a start with the third then
    // hands its file to it and ends.
    void expect_a_new_first_copy_that_takes_over() {
        Start second(runtime, folder.path() / "second", with("second.kbx"));
        ASSERT_TRUE(second.started());
        EXPECT_TRUE(second.waits_open(file("second.kbx"))) << "the new start opens its own file";
        EXPECT_TRUE(second.running());
        EXPECT_TRUE(fs::exists(socket_of(second))) << "and listens";
        Start third(runtime, folder.path() / "third", with("third.kbx"));
        EXPECT_EQ(third.exit_code(), 0);
        EXPECT_FALSE(third.opened(file("third.kbx")));
        EXPECT_TRUE(second.waits_open(file("third.kbx"))) << "the file handed over opens in the running copy";
    }

    TempFolder folder{"second-start"};
    fs::path runtime;
};

struct FirstCopyFate {
    const char* name;
    // What becomes of the first copy once it runs, and of its socket.
    std::function<void(Start& first, const fs::path& socket, std::vector<std::unique_ptr<Start>>& others)> befall;
};

void PrintTo(const FirstCopyFate& c, std::ostream* out) { *out << c.name; }

class FirstCopyGone : public RealStarts, public ::testing::WithParamInterface<FirstCopyFate> {};

TEST_P(FirstCopyGone, TheNextStartStartsAsTheFirstCopyAndTakesTheFollowingOnesFiles) {
    Start first(runtime, folder.path() / "first", with("first.kbx"));
    ASSERT_TRUE(first.waits_open(file("first.kbx")));
    const fs::path socket = socket_of(first);
    ASSERT_TRUE(fs::is_socket(socket));
    std::vector<std::unique_ptr<Start>> others;
    GetParam().befall(first, socket, others);
    expect_a_new_first_copy_that_takes_over();
    EXPECT_FALSE(first.opened(file("second.kbx")));
    EXPECT_FALSE(first.opened(file("third.kbx")));
}

INSTANTIATE_TEST_SUITE_P(
    Fates, FirstCopyGone,
    ::testing::Values(
        FirstCopyFate{"killed_leaving_its_socket",
                      [](Start& first, const fs::path& socket, auto&) {
                          first.kill_hard();
                          ASSERT_TRUE(fs::is_socket(socket)) << "nobody removed it";
                      }},
        FirstCopyFate{"killed_and_its_number_taken_by_a_process_that_does_not_listen",
                      [](Start& first, const fs::path& socket, auto&) {
                          first.kill_hard();
                          static QProcess sleeper;  // ends with the test program
                          if (sleeper.state() == QProcess::NotRunning) {
                              sleeper.start("sleep", {"600"});
                              ASSERT_TRUE(sleeper.waitForStarted());
                          }
                          fs::rename(socket, socket.parent_path() / std::to_string(sleeper.processId()));
                      }},
        FirstCopyFate{"stopped_and_never_answering", [](Start& first, const fs::path&, auto&) { first.stop(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// What is found at a place: its kind, owner, permissions and contents, to see it was left alone.
std::string what_is_at(const fs::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return "nothing";
    std::string text = std::to_string(st.st_mode) + "/" + std::to_string(st.st_uid) + "/" + std::to_string(st.st_ino);
    if (S_ISREG(st.st_mode)) {
        std::ifstream in(path, std::ios::binary);
        text += "/" + std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    return text;
}

// A socket file nobody listens at, as an ended process leaves it.
void leave_socket(const fs::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.string().size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.c_str(), path.string().size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

// A number no process can have.
std::string impossible_pid(int offset) {
    std::ifstream in("/proc/sys/kernel/pid_max");
    long long most = 4194304;
    in >> most;
    return std::to_string(most + 1 + offset);
}

constexpr uid_t another_user = 65534;

struct Foreign {
    const char* name;
    // Puts it in place under the runtime folder; the paths it made, to be found as they were.
    std::function<std::vector<fs::path>(const fs::path& runtime)> make;
    bool channel_works;  // else each start runs on its own
    bool needs_root = false;
};

void PrintTo(const Foreign& c, std::ostream* out) { *out << c.name; }

class ForeignThings : public RealStarts, public ::testing::WithParamInterface<Foreign> {};

TEST_P(ForeignThings, StartsAsUsualAndLeavesWhatIsNotTheProgramsAlone) {
    const Foreign& c = GetParam();
    if (c.needs_root && ::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    const std::vector<fs::path> foreign = c.make(runtime);
    std::vector<std::string> before;
    for (const fs::path& path : foreign) before.push_back(what_is_at(path));

    if (c.channel_works) {
        expect_a_new_first_copy_that_takes_over();
    } else {
        Start second(runtime, folder.path() / "second", with("second.kbx"));
        EXPECT_TRUE(second.waits_open(file("second.kbx")));
        Start third(runtime, folder.path() / "third", with("third.kbx"));
        EXPECT_TRUE(third.waits_open(file("third.kbx"))) << "without a private folder, no copy finds another";
        EXPECT_TRUE(second.running());
    }
    for (std::size_t i = 0; i < foreign.size(); ++i) EXPECT_EQ(what_is_at(foreign[i]), before[i]) << foreign[i];
}

std::vector<fs::path> private_instances_with(const fs::path& runtime, const std::function<void(const fs::path&)>& fill) {
    const fs::path instances = runtime / "tallimo-instances";
    fs::create_directory(instances);
    fs::permissions(instances, fs::perms::owner_all, fs::perm_options::replace);
    fill(instances);
    std::vector<fs::path> made;
    for (const auto& entry : fs::directory_iterator(instances)) made.push_back(entry.path());
    return made;
}

INSTANTIATE_TEST_SUITE_P(
    Things, ForeignThings,
    ::testing::Values(
        Foreign{"a_file_where_the_folder_goes",
                [](const fs::path& runtime) {
                    write_text(runtime / "tallimo-instances", "not a folder");
                    return std::vector<fs::path>{runtime / "tallimo-instances"};
                },
                false},
        Foreign{"a_folder_others_can_enter",
                [](const fs::path& runtime) {
                    const fs::path open = runtime / "tallimo-instances";
                    fs::create_directory(open);
                    fs::permissions(open, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                              fs::perms::others_read | fs::perms::others_exec,
                                    fs::perm_options::replace);
                    leave_socket(open / impossible_pid(0));
                    return std::vector<fs::path>{open, open / impossible_pid(0)};
                },
                false},
        Foreign{"a_link_to_a_private_folder",
                [](const fs::path& runtime) {
                    fs::create_directory(runtime / "elsewhere");
                    fs::permissions(runtime / "elsewhere", fs::perms::owner_all, fs::perm_options::replace);
                    fs::create_directory_symlink(runtime / "elsewhere", runtime / "tallimo-instances");
                    return std::vector<fs::path>{runtime / "tallimo-instances", runtime / "elsewhere"};
                },
                false},
        Foreign{"a_folder_of_another_user",
                [](const fs::path& runtime) {
                    const fs::path theirs = runtime / "tallimo-instances";
                    fs::create_directory(theirs);
                    fs::permissions(theirs, fs::perms::owner_all, fs::perm_options::replace);
                    EXPECT_EQ(::chown(theirs.c_str(), another_user, another_user), 0);
                    return std::vector<fs::path>{theirs};
                },
                false, true},
        Foreign{"files_and_folders_named_like_copies",
                [](const fs::path& runtime) {
                    return private_instances_with(runtime, [](const fs::path& in) {
                        write_text(in / impossible_pid(0), "a file");
                        fs::create_directory(in / impossible_pid(1));
                        write_text(in / "notes", "not a number");
                    });
                },
                true},
        Foreign{"a_socket_of_another_user_nobody_listens_at",
                [](const fs::path& runtime) {
                    return private_instances_with(runtime, [](const fs::path& in) {
                        leave_socket(in / impossible_pid(2));
                        EXPECT_EQ(::lchown((in / impossible_pid(2)).c_str(), another_user, another_user), 0);
                    });
                },
                true, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
