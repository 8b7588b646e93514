// A second copy of the program finding the first: FindWindowW by class and title from another
// process, the posted message arriving in the first, and the channel refusing whatever the
// program would never send, from a real second process and from hand-made frames.
#include "platform/input/input_test_hooks.h"
#include "platform/input/instance_protocol.h"
#include "platform/input/local_socket.h"
#include "platform/platform.h"
#include "platform/window/window_test_hooks.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include <string>
#include <vector>

using namespace platform::input;

namespace {

std::vector<UINT>& arrived() {
    static std::vector<UINT> messages;
    return messages;
}

// A block of data as the window received it.
struct Block {
    WPARAM wparam;
    ULONG_PTR kind;
    std::string bytes;
    bool operator==(const Block&) const = default;
};

std::vector<Block>& blocks() {
    static std::vector<Block> received;
    return received;
}

void PrintTo(const Block& b, std::ostream* out) { *out << "{" << b.wparam << ", " << b.kind << ", \"" << b.bytes << "\"}"; }

LRESULT main_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_COPYDATA) {
        const auto* block = reinterpret_cast<const COPYDATASTRUCT*>(lp);
        blocks().push_back({wp, block->dwData, std::string(static_cast<const char*>(block->lpData), block->cbData)});
        return TRUE;
    }
    if (msg == WM_USER || msg == WM_CLOSE) arrived().push_back(msg);
    if (msg == WM_USER || msg == WM_CLOSE) return 0;
    return DefWindowProcW(hwnd, msg, wp, lp);
}

// Runs Qt's events (so this copy answers) until `finished` fires; the limit only keeps a broken
// build from hanging the run.
template <typename Sender, typename Signal>
void wait_for(const Sender* sender, Signal finished) {
    QEventLoop loop;
    QObject::connect(sender, finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
}

// This process as the first copy: the main window "Tallimo" of class "VELK", with a pane, and
// its socket in a folder of the test's own.
class InstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        static const bool registered = [] {
            WNDCLASSW wc{};
            wc.lpfnWndProc = main_proc;
            wc.lpszClassName = L"VELK";
            return RegisterClassW(&wc) != 0;
        }();
        (void)registered;
        ASSERT_TRUE(folder_.isValid());
        input_test_hooks::set_instance_folder(folder_.path().toStdString());
        main_ = CreateWindowExW(0, L"VELK", L"Tallimo", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
        pane_ = CreateWindowExW(0, L"VELK", L"Tallimo", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, main_, nullptr, nullptr,
                                nullptr);
        window_test_hooks::run_until_idle();
        arrived().clear();
        blocks().clear();
    }
    void TearDown() override {
        DestroyWindow(main_);
        window_test_hooks::run_until_idle();
        input_test_hooks::set_instance_folder("");
    }

    // Starts the second copy and lets this one answer until it has ended; its exit code.
    int run_second_copy(const QString& cls, const QString& title, UINT msg, LPARAM lp) {
        return run_probe({cls, title, QString::number(msg), "0", QString::number(lp)});
    }
    // The second copy sends the main window a block of data.
    int send_from_second_copy(ULONG_PTR kind, const QString& text) {
        return run_probe({"VELK", "Tallimo", QString::number(WM_COPYDATA), QString::number(kind), text});
    }
    int run_probe(const QStringList& arguments) { return run_probe_in(folder_.path(), arguments); }
    int run_probe_in(const QString& folder, const QStringList& arguments) {
        QProcess probe;
        probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        probe.start(INSTANCE_PROBE_PATH, QStringList{folder} + arguments);
        if (!probe.waitForStarted()) return -1;
        if (probe.state() != QProcess::NotRunning) wait_for(&probe, &QProcess::finished);
        window_test_hooks::run_until_idle();
        return probe.exitStatus() == QProcess::NormalExit ? probe.exitCode() : -1;
    }

    QTemporaryDir folder_;
    HWND main_ = nullptr;
    HWND pane_ = nullptr;
};

struct SecondStart {
    const char* name;
    const char* cls;
    const char* title;
    UINT msg;
    LPARAM lp;
    int exit_code;  // 0 posted, 3 no window, 4 refused
    std::vector<UINT> arrives;
};

void PrintTo(const SecondStart& c, std::ostream* out) { *out << c.name; }

class SecondStartTest : public InstanceTest, public ::testing::WithParamInterface<SecondStart> {};

TEST_P(SecondStartTest, AnotherProcessFindsTheMainWindowAndOnlyWhatTheProgramPostsArrives) {
    const SecondStart& c = GetParam();
    EXPECT_EQ(run_second_copy(c.cls, c.title, c.msg, c.lp), c.exit_code);
    EXPECT_EQ(arrived(), c.arrives);
    EXPECT_TRUE(IsWindow(main_));
}

INSTANTIATE_TEST_SUITE_P(
    Starts, SecondStartTest,
    ::testing::Values(
        SecondStart{"the_second_start_brings_the_first_forward", "VELK", "Tallimo", WM_USER, 0, 0, {WM_USER}},
        SecondStart{"the_class_matches_without_regard_to_case", "velk", "Tallimo", WM_USER, 0, 0, {WM_USER}},
        SecondStart{"another_title_is_no_window", "VELK", "Tallimo 2", WM_USER, 0, 3, {}},
        SecondStart{"another_class_is_no_window", "VELKA", "Tallimo", WM_USER, 0, 3, {}},
        SecondStart{"a_close_request_never_crosses", "VELK", "Tallimo", WM_CLOSE, 0, 4, {}},
        SecondStart{"a_parameter_never_crosses", "VELK", "Tallimo", WM_USER, 0x1000, 4, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A runtime folder of 200 characters puts the sockets' paths past the 107 bytes a socket address
// holds; the second start finds the first all the same.
TEST_F(InstanceTest, ASecondStartFindsTheFirstUnderARuntimeFolderOfTwoHundredCharacters) {
    QString runtime = folder_.path() + "/a-desktop-session-with-a-long-runtime-folder";
    while (runtime.size() < 200) runtime += "/deeper";
    runtime = runtime.left(200);
    ASSERT_TRUE(QDir().mkpath(runtime));
    const QString instances = runtime + "/tallimo-instances";
    input_test_hooks::set_instance_folder(instances.toStdString());
    EXPECT_GT(input_test_hooks::instance_socket_path().size(), sizeof(sockaddr_un::sun_path));
    EXPECT_EQ(run_probe_in(instances, {"VELK", "Tallimo", QString::number(WM_USER), "0", "0"}), 0);
    EXPECT_EQ(arrived(), std::vector<UINT>{WM_USER});
}

// The path of a file to open, handed by a second start to the running copy: it arrives only in
// a window that asked for such blocks, as they were sent, and only up to the limit.
TEST_F(InstanceTest, ABlockOfDataCrossesOnlyToAWindowThatAskedForItAndOnlyUpToTheLimit) {
    const QString path = QString::fromUtf8("/home/user/Расчеты/claim 2009.kbx");
    EXPECT_EQ(send_from_second_copy(7, path), 4);
    window_test_hooks::run_until_idle();
    EXPECT_TRUE(blocks().empty());

    ASSERT_TRUE(ChangeWindowMessageFilterEx(main_, WM_COPYDATA, MSGFLT_ALLOW, nullptr));
    EXPECT_FALSE(ChangeWindowMessageFilterEx(pane_, WM_COPYDATA, MSGFLT_ALLOW, nullptr));
    EXPECT_FALSE(ChangeWindowMessageFilterEx(main_, WM_CLOSE, MSGFLT_ALLOW, nullptr));
    EXPECT_EQ(send_from_second_copy(7, path), 0);
    const QString longest(static_cast<qsizetype>(kMaxCrossingCopyData), QChar('a'));
    EXPECT_EQ(send_from_second_copy(8, longest), 0);
    EXPECT_EQ(send_from_second_copy(9, longest + "a"), 4);
    window_test_hooks::run_until_idle();
    // The sender's window means nothing in this copy, so it does not come along.
    EXPECT_EQ(blocks(), (std::vector<Block>{{0, 7, path.toStdString()}, {0, 8, longest.toStdString()}}));
    EXPECT_TRUE(arrived().empty());

    blocks().clear();
    ASSERT_TRUE(ChangeWindowMessageFilterEx(main_, WM_COPYDATA, MSGFLT_DISALLOW, nullptr));
    EXPECT_EQ(send_from_second_copy(7, path), 4);
    window_test_hooks::run_until_idle();
    EXPECT_TRUE(blocks().empty());
}

// A socket file nobody listens at any more, as a process that ended without removing it leaves.
void leave_socket(const QString& where) {
    const QByteArray path = QFile::encodeName(where);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(static_cast<std::size_t>(path.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

// A copy that ended without removing its socket must not stand in the way of the next start, and
// the first start that comes by clears its socket away.
TEST_F(InstanceTest, ASocketLeftByAnEndedCopyIsPassedOverAndCleared) {
    QProcess ended;
    ended.start("true", {});
    ASSERT_TRUE(ended.waitForStarted());
    const qint64 pid = ended.processId();
    ASSERT_TRUE(ended.waitForFinished());
    const QString left = folder_.path() + "/" + QString::number(pid);
    leave_socket(left);

    EXPECT_EQ(run_second_copy("VELK", "Tallimo", WM_USER, 0), 0);
    EXPECT_EQ(arrived(), std::vector<UINT>{WM_USER});
    EXPECT_EQ(run_second_copy("VELK", "Nobody's", WM_USER, 0), 3);
    EXPECT_FALSE(QFile::exists(left));
}

// A copy that stopped accepting, its queue of connections full, must not hold up the next start:
// the connect to it gives up in time and the next copy is asked.
TEST_F(InstanceTest, ACopyThatNoLongerAcceptsIsPassedOverInTime) {
    const QByteArray path = QFile::encodeName(folder_.path() + "/1");  // sorts before this copy's number
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    const Descriptor stuck(::socket(AF_UNIX, SOCK_STREAM, 0));
    ASSERT_EQ(::bind(stuck.get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(stuck.get(), 0), 0);
    // Connections nobody accepts fill its queue.
    std::vector<Descriptor> waiting;
    for (int i = 0; i < 4; ++i) {
        waiting.emplace_back(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0));
        ::connect(waiting.back().get(), reinterpret_cast<sockaddr*>(&address), sizeof address);
    }

    EXPECT_EQ(run_second_copy("VELK", "Tallimo", WM_USER, 0), 0);
    EXPECT_EQ(arrived(), std::vector<UINT>{WM_USER});
    EXPECT_TRUE(QFile::exists(folder_.path() + "/1")) << "a copy that is there but stuck is not removed";
}

// The longest title the channel carries is found; a longer one is not looked for, rather than
// cut short into a title that some other window has.
TEST_F(InstanceTest, ATitleTooLongToTravelFindsNoWindowRatherThanAShorterOne) {
    const QString longest(256, QChar('A'));
    const std::wstring title = longest.toStdWString();
    HWND other = CreateWindowExW(0, L"VELK", title.c_str(), WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                 CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(run_second_copy("VELK", longest + "AAAA", WM_USER, 0), 3);
    EXPECT_EQ(run_second_copy("VELK", longest, WM_USER, 0), 0);
    DestroyWindow(other);
}

QByteArray be(std::uint64_t value, int bytes) {
    QByteArray out;
    for (int i = bytes - 1; i >= 0; --i) out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    return out;
}

QByteArray frame_of(const QByteArray& payload) { return be(static_cast<std::uint64_t>(payload.size()), 4) + payload; }

std::uint64_t number_of(HWND hwnd) { return reinterpret_cast<std::uint64_t>(hwnd); }

// Sends the bytes to this process's own socket and reads until it hangs up, running Qt's events
// meanwhile so that this copy answers; what came back.
QByteArray ask_own_socket(const std::string& socket_name, const QByteArray& bytes) {
    const Deadline deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    Descriptor connection;
    EXPECT_EQ(connect_to(socket_name, deadline, &connection), Reached::connected);
    EXPECT_TRUE(send_all(connection.get(), bytes, deadline));
    QByteArray reply;
    while (std::chrono::steady_clock::now() < deadline) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        char chunk[256];
        const ssize_t n = ::recv(connection.get(), chunk, sizeof chunk, MSG_DONTWAIT);
        if (n > 0) reply.append(chunk, n);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) break;
    }
    return reply;
}

struct Frame {
    const char* name;
    std::function<QByteArray(HWND main, HWND pane)> make;
    bool answered;  // else the connection is dropped without a word
    std::function<void(const QByteArray& reply, HWND main)> check;
    std::vector<UINT> arrives;
};

void PrintTo(const Frame& c, std::ostream* out) { *out << c.name; }

class FrameTest : public InstanceTest, public ::testing::WithParamInterface<Frame> {};

TEST_P(FrameTest, TheFirstCopyActsOnlyOnWellFormedRequestsForTheMainWindow) {
    const Frame& c = GetParam();
    const std::string socket_name = input_test_hooks::instance_socket_path();
    ASSERT_FALSE(socket_name.empty());
    const QByteArray reply = ask_own_socket(socket_name, c.make(main_, pane_));
    window_test_hooks::run_until_idle();

    EXPECT_EQ(!reply.isEmpty(), c.answered);
    if (c.check) c.check(reply, main_);
    EXPECT_EQ(arrived(), c.arrives);
    EXPECT_TRUE(IsWindow(main_));
}

auto posted_is(bool expected) {
    return [expected](const QByteArray& reply, HWND) { EXPECT_EQ(decode_posted(reply), std::optional<bool>(expected)); };
}

auto post(UINT msg, LPARAM lp = 0, bool to_pane = false) {
    return [=](HWND main, HWND pane) { return encode(PostRequest{number_of(to_pane ? pane : main), msg, 0, lp}); };
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FrameTest,
    ::testing::Values(
        Frame{"a_find_names_the_main_window",
              [](HWND, HWND) { return encode(FindRequest{L"VELK", L"Tallimo"}); }, true,
              [](const QByteArray& reply, HWND main) { EXPECT_EQ(decode_found(reply), number_of(main)); }, {}},
        Frame{"a_find_for_a_title_nobody_has", [](HWND, HWND) { return encode(FindRequest{L"VELK", L"Other"}); },
              true, [](const QByteArray& reply, HWND) { EXPECT_EQ(decode_found(reply), 0u); }, {}},
        Frame{"the_program_s_own_post_arrives", post(WM_USER), true, posted_is(true), {WM_USER}},
        Frame{"a_post_to_a_pane_is_refused", post(WM_USER, 0, true), true, posted_is(false), {}},
        Frame{"a_post_to_no_window_is_refused",
              [](HWND, HWND) { return encode(PostRequest{0x7777770, WM_USER, 0, 0}); }, true, posted_is(false), {}},
        Frame{"a_close_request_is_refused", post(WM_CLOSE), true, posted_is(false), {}},
        Frame{"a_pointer_in_lparam_is_refused", post(WM_USER, 0x7ffdd000), true, posted_is(false), {}},
        Frame{"an_unknown_request_is_dropped", [](HWND, HWND) { return frame_of("X"); }, false, {}, {}},
        Frame{"a_length_past_any_request_is_dropped",
              [](HWND, HWND) { return be(0x7fffffff, 4) + QByteArray("P"); }, false, {}, {}},
        Frame{"a_title_that_is_not_utf8_is_dropped",
              [](HWND, HWND) { return frame_of(QByteArray("F") + be(4, 2) + "VELK" + be(2, 2) + "\xC3\x28"); },
              false, {}, {}},
        Frame{"a_block_to_a_window_that_did_not_ask_is_refused",
              [](HWND main, HWND) { return encode(CopyDataRequest{number_of(main), 1, "/tmp/a.kbx"}); }, true,
              posted_is(false), {}},
        Frame{"a_block_longer_than_its_frame_is_dropped",
              [](HWND main, HWND) {
                  return frame_of(QByteArray("C") + be(number_of(main), 8) + be(1, 8) + be(100, 4) + "short");
              },
              false, {}, {}},
        Frame{"a_block_over_the_limit_is_dropped",
              [](HWND main, HWND) {
                  const std::uint64_t over = kMaxCrossingCopyData + 1;
                  return frame_of(QByteArray("C") + be(number_of(main), 8) + be(1, 8) + be(over, 4) +
                                  QByteArray(static_cast<qsizetype>(over), 'a'));
              },
              false, {}, {}},
        Frame{"bytes_after_a_post_are_dropped",
              [](HWND main, HWND) {
                  QByteArray post = encode(PostRequest{number_of(main), WM_USER, 0, 0}).mid(4) + "!";
                  return frame_of(post);
              },
              false, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct Folder {
    const char* name;
    std::function<QString(const QString& base)> make;  // the folder to use, made under `base`
};

void PrintTo(const Folder& c, std::ostream* out) { *out << c.name; }

class FolderTest : public InstanceTest, public ::testing::WithParamInterface<Folder> {};

TEST_P(FolderTest, AFolderOthersCouldEnterIsNeitherListenedInNorAsked) {
    const QString folder = GetParam().make(folder_.path());
    input_test_hooks::set_instance_folder(folder.toStdString());
    EXPECT_EQ(input_test_hooks::instance_socket_path(), "");

    QProcess probe;
    probe.start(INSTANCE_PROBE_PATH, {folder, "VELK", "Tallimo", QString::number(WM_USER), "0", "0"});
    ASSERT_TRUE(probe.waitForStarted());
    if (probe.state() != QProcess::NotRunning) wait_for(&probe, &QProcess::finished);
    EXPECT_EQ(probe.exitCode(), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, FolderTest,
    ::testing::Values(Folder{"open_to_the_group_and_others",
                             [](const QString& base) {
                                 const QString f = base + "/open";
                                 QDir().mkdir(f);
                                 QFile::setPermissions(f, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                              QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                                              QFile::ExeOther);
                                 return f;
                             }},
                      Folder{"a_link_to_a_private_folder",
                             [](const QString& base) {
                                 QDir().mkdir(base + "/private");
                                 QFile::link(base + "/private", base + "/link");
                                 return base + "/link";
                             }}),
    [](const auto& info) { return std::string(info.param.name); });

// What may be found where this copy's socket goes, under its own process number: a socket an
// ended copy with the same number left (ours, so it is replaced), or what is not ours, which
// stays as it is while this copy listens nowhere.
struct OwnPlace {
    const char* name;
    std::function<void(const QString& place)> make;
    bool listens;
    bool needs_root = false;
};

void PrintTo(const OwnPlace& c, std::ostream* out) { *out << c.name; }

class OwnPlaceTest : public InstanceTest, public ::testing::WithParamInterface<OwnPlace> {};

// Kind, owner, inode and contents of what is at a place, to see that it was left alone.
std::string what_is_at(const QString& place) {
    struct stat st {};
    if (::lstat(QFile::encodeName(place).constData(), &st) != 0) return "nothing";
    QFile file(place);
    const QByteArray contents = S_ISREG(st.st_mode) && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    return std::to_string(st.st_mode) + "/" + std::to_string(st.st_uid) + "/" + std::to_string(st.st_ino) + "/" +
           contents.toStdString();
}

TEST_P(OwnPlaceTest, WhatIsNotOursAtOurSocketsPlaceStaysAndALeftSocketOfOursIsReplaced) {
    const OwnPlace& c = GetParam();
    if (c.needs_root && ::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    const QString folder = folder_.path() + "/own";
    ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString place = folder + "/" + QString::number(QCoreApplication::applicationPid());
    c.make(place);
    const std::string before = what_is_at(place);

    input_test_hooks::set_instance_folder(folder.toStdString());
    EXPECT_EQ(input_test_hooks::instance_socket_path(), c.listens ? QFile::encodeName(place).toStdString() : "");
    if (!c.listens) {
        EXPECT_EQ(what_is_at(place), before);
    }
    QProcess probe;
    probe.start(INSTANCE_PROBE_PATH, {folder, "VELK", "Tallimo", QString::number(WM_USER), "0", "0"});
    ASSERT_TRUE(probe.waitForStarted());
    if (probe.state() != QProcess::NotRunning) wait_for(&probe, &QProcess::finished);
    EXPECT_EQ(probe.exitCode(), c.listens ? 0 : 3);
}

INSTANTIATE_TEST_SUITE_P(
    Places, OwnPlaceTest,
    ::testing::Values(OwnPlace{"a_socket_an_ended_copy_of_ours_left", leave_socket, true},
                      OwnPlace{"a_file",
                               [](const QString& place) {
                                   QFile file(place);
                                   ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                                   file.write("the user's");
                               },
                               false},
                      OwnPlace{"a_folder", [](const QString& place) { ASSERT_TRUE(QDir().mkdir(place)); }, false},
                      OwnPlace{"a_socket_of_another_user",
                               [](const QString& place) {
                                   leave_socket(place);
                                   ASSERT_EQ(::lchown(QFile::encodeName(place).constData(), 65534, 65534), 0);
                               },
                               false, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
