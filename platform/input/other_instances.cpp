// The other-instance channel on plain local stream sockets. Each copy listens at
// <runtime folder>/tallimo-instances/<process id>; the folder is made private to the user
// (mode 0700) and is refused when it is not, and each connection's peer is checked with
// SO_PEERCRED, so another user can neither find our windows nor post to them. The listening
// socket and the connections it accepts never block: Qt's loop reads them as their bytes come,
// in whatever loop runs (a modal dialog's too).
#include "platform/input/other_instances.h"

#include "platform/input/input_test_hooks.h"
#include "platform/input/instance_protocol.h"
#include "platform/input/local_socket.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace platform::input {
namespace {

// A copy that does not answer within this long is taken as not there; a start must not hang on
// a copy that is stuck.
constexpr std::chrono::milliseconds answer_wait{2000};

// A window found in another copy: the socket of that copy and the window's number there.
struct OtherWindow {
    std::string socket;
    std::uint64_t window;
};

// A request of another copy, read as its bytes come.
struct Incoming {
    Descriptor connection;
    std::unique_ptr<QSocketNotifier> readable;
    QByteArray received;
};

struct Service {
    std::string folder_override;
    Descriptor listening;
    std::unique_ptr<QSocketNotifier> acceptable;
    std::string socket_path;  // for removing the socket when the process ends
    std::map<std::uint64_t, Incoming> incoming;
    std::uint64_t next_incoming = 0;
    std::vector<OtherWindow> others;
    std::set<HWND> copy_data_windows;  // windows that take WM_COPYDATA from other copies
    bool answering = false;   // a request of another copy is being handled
    bool started = false;     // the program started the service
};

// Never destroyed: the notifiers must not be torn down after Qt's own statics at exit; the
// socket file is removed by remove_own_socket instead.
Service& service() {
    static Service* s = new Service;
    return *s;
}

QString instance_folder() {
    if (!service().folder_override.empty()) return QString::fromStdString(service().folder_override);
    static const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QString() : runtime + "/tallimo-instances";
}

std::string path_of(const QString& path) { return QFile::encodeName(path).toStdString(); }

// A folder that only this user can enter: a real directory (not a link), ours, and closed to
// group and others.
bool folder_is_private(const QString& folder, bool create) {
    if (folder.isEmpty()) return false;
    const std::string path = path_of(folder);
    if (create && ::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

// Only a socket of this user is the program's to remove; a file, a folder or another user's
// socket under the same name stays where it is.
bool is_own_socket(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == ::geteuid();
}

bool is_local_top_level(HWND hwnd) {
    return IsWindow(hwnd) && !GetParent(hwnd) && !(static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)) & WS_CHILD);
}

bool takes_copy_data(HWND hwnd) {
    std::set<HWND>& windows = service().copy_data_windows;
    std::erase_if(windows, [](HWND w) { return !IsWindow(w); });  // handles are never reused
    return windows.contains(hwnd);
}

// The window is given the block on the next round of this copy's loop, not while the other copy
// waits for the answer: what the window does with it (a prompt, say) may take the user's time.
bool take_copy_data(const CopyDataRequest& copy) {
    HWND target = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(copy.window));
    if (!may_cross(copy) || !is_local_top_level(target) || !takes_copy_data(target)) return false;
    QTimer::singleShot(0, QCoreApplication::instance(), [target, copy] {
        if (!takes_copy_data(target)) return;
        QByteArray bytes = copy.data;
        COPYDATASTRUCT block{static_cast<ULONG_PTR>(copy.kind), static_cast<DWORD>(bytes.size()),
                             bytes.isEmpty() ? nullptr : bytes.data()};
        SendMessageW(target, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&block));
    });
    return true;
}

QByteArray answer(const Request& request) {
    if (const auto* find = std::get_if<FindRequest>(&request)) {
        // Only this copy's own windows: asking the other copies from here could go round in
        // circles between two copies that wait for each other.
        service().answering = true;
        HWND found = FindWindowW(find->class_name ? find->class_name->c_str() : nullptr,
                                 find->title ? find->title->c_str() : nullptr);
        service().answering = false;
        return encode_found(reinterpret_cast<std::uint64_t>(found));
    }
    if (const auto* copy = std::get_if<CopyDataRequest>(&request)) return encode_posted(take_copy_data(*copy));
    const auto& post = std::get<PostRequest>(request);
    HWND target = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(post.window));
    const bool posted = may_cross(post) && is_local_top_level(target) &&
                        PostMessageW(target, post.message, post.wparam, post.lparam);
    return encode_posted(posted);
}

// Hangs up. The notifier may be the one whose signal is being handled, so it goes later.
void finish(std::uint64_t id) {
    auto& incoming = service().incoming;
    const auto it = incoming.find(id);
    if (it == incoming.end()) return;
    it->second.readable->setEnabled(false);
    it->second.readable.release()->deleteLater();
    incoming.erase(it);
}

// One request per connection: read one frame, answer it, hang up. A frame that is too long or
// malformed ends the connection without an answer, and so does a peer that hangs up first.
void read_request(std::uint64_t id) {
    const auto it = service().incoming.find(id);
    if (it == service().incoming.end()) return;
    Incoming& in = it->second;
    switch (read_arrived(in.connection.get(), &in.received)) {
        case Received::more_to_come: return;  // read when the rest comes
        case Received::broken: return finish(id);
        case Received::whole: break;
    }
    if (const std::optional<Request> request = decode_request(in.received)) {
        const QByteArray reply = answer(*request);
        // The answer is a few bytes, which a fresh connection always has room for.
        (void)::send(in.connection.get(), reply.constData(), static_cast<std::size_t>(reply.size()),
                     MSG_NOSIGNAL | MSG_DONTWAIT);
    }
    finish(id);
}

// A peer that keeps its connection open without finishing its request is dropped after this.
void serve(Descriptor connection) {
    Service& s = service();
    const std::uint64_t id = s.next_incoming++;
    Incoming& in = s.incoming[id];
    in.readable = std::make_unique<QSocketNotifier>(connection.get(), QSocketNotifier::Read);
    in.connection = std::move(connection);
    QObject::connect(in.readable.get(), &QSocketNotifier::activated, [id] { read_request(id); });
    QTimer::singleShot(2 * answer_wait, in.readable.get(), [id] { finish(id); });
}

void accept_connections() {
    for (;;) {
        Descriptor connection = accept_waiting(service().listening.get());
        if (!connection.valid()) return;
        if (peer_is_same_user(connection.get())) serve(std::move(connection));
    }
}

void remove_own_socket() {
    if (!service().socket_path.empty()) ::unlink(service().socket_path.c_str());
}

void stop_service() {
    Service& s = service();
    s.acceptable.reset();
    if (!s.listening.valid()) return;
    s.listening = Descriptor();
    remove_own_socket();
    s.socket_path.clear();
}

// A socket left behind by a copy that ended without removing it: nobody listens, the process
// with its number is gone, and the socket is ours.
void remove_if_stale(const std::string& socket, const QString& pid) {
    if (is_own_socket(socket) && !QFile::exists("/proc/" + pid)) ::unlink(socket.c_str());
}

enum class Asked { answered, not_there, failed };

// Sends one request to a copy and waits for its answer frame, all within the answer's time.
Asked ask(const std::string& socket, const QByteArray& request, QByteArray* reply) {
    const Deadline deadline = std::chrono::steady_clock::now() + answer_wait;
    Descriptor connection;
    switch (connect_to(socket, deadline, &connection)) {
        case Reached::nobody_listens: return Asked::not_there;
        case Reached::failed: return Asked::failed;
        case Reached::connected: break;
    }
    if (!peer_is_same_user(connection.get()) || !send_all(connection.get(), request, deadline)) return Asked::failed;
    return receive_frame(connection.get(), deadline, reply) ? Asked::answered : Asked::failed;
}

HWND handle_of(std::size_t index) { return reinterpret_cast<HWND>(((index + 1) << 4) | 2); }

void listen_for_other_copies() {
    if (!QCoreApplication::instance()) return;
    stop_service();
    const QString folder = instance_folder();
    if (!folder_is_private(folder, true)) return;
    const std::string path = path_of(folder + "/" + QString::number(QCoreApplication::applicationPid()));
    // A socket of ours with our number can only be left by an ended process. Anything else
    // there is not ours: then this copy listens nowhere and is not found.
    if (is_own_socket(path)) ::unlink(path.c_str());
    Descriptor listening = listen_at(path);
    if (!listening.valid()) return;
    Service& s = service();
    s.listening = std::move(listening);
    s.acceptable = std::make_unique<QSocketNotifier>(s.listening.get(), QSocketNotifier::Read);
    QObject::connect(s.acceptable.get(), &QSocketNotifier::activated, [] { accept_connections(); });
    static const bool cleanup_registered = std::atexit(remove_own_socket) == 0;
    (void)cleanup_registered;
    s.socket_path = path;
}

}  // namespace

void start_instance_service() {
    service().started = true;
    listen_for_other_copies();
}

HWND find_other_instance_window(LPCWSTR class_name, LPCWSTR title) {
    Service& s = service();
    if (s.answering || !QCoreApplication::instance()) return nullptr;
    const QString folder = instance_folder();
    if (!folder_is_private(folder, false)) return nullptr;
    const QString own = QString::number(QCoreApplication::applicationPid());
    FindRequest find;
    if (class_name) find.class_name = std::wstring(class_name);
    if (title) find.title = std::wstring(title);
    const QByteArray request = encode(find);
    if (request.isEmpty()) return nullptr;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot, QDir::Name)) {
        bool numeric = false;
        name.toLongLong(&numeric);
        if (!numeric || name == own) continue;
        const std::string socket = path_of(dir.filePath(name));
        QByteArray reply;
        const Asked asked = ask(socket, request, &reply);
        if (asked == Asked::not_there) remove_if_stale(socket, name);
        if (asked != Asked::answered) continue;
        const std::optional<std::uint64_t> window = decode_found(reply);
        if (!window || *window == 0) continue;
        for (std::size_t i = 0; i < s.others.size(); ++i)
            if (s.others[i].socket == socket && s.others[i].window == *window) return handle_of(i);
        s.others.push_back({socket, *window});
        return handle_of(s.others.size() - 1);
    }
    return nullptr;
}

bool is_other_instance_window(HWND hwnd) {
    const auto value = reinterpret_cast<ULONG_PTR>(hwnd);
    return (value & 0xF) == 2 && value >> 4 >= 1 && value >> 4 <= service().others.size();
}

namespace {

const OtherWindow& other_window(HWND hwnd) { return service().others[(reinterpret_cast<ULONG_PTR>(hwnd) >> 4) - 1]; }

// Whether the other copy took the request (an empty one is never sent).
BOOL taken(const OtherWindow& other, const QByteArray& request) {
    QByteArray reply;
    if (request.isEmpty() || ask(other.socket, request, &reply) != Asked::answered) return FALSE;
    const std::optional<bool> posted = decode_posted(reply);
    return posted && *posted ? TRUE : FALSE;
}

}  // namespace

BOOL post_to_other_instance(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (!is_other_instance_window(hwnd)) return FALSE;
    const OtherWindow& other = other_window(hwnd);
    const PostRequest post{other.window, msg, wp, lp};
    return may_cross(post) ? taken(other, encode(post)) : FALSE;
}

LRESULT send_to_other_instance(HWND hwnd, UINT msg, WPARAM, LPARAM lp) {
    if (!is_other_instance_window(hwnd) || msg != WM_COPYDATA || !lp) return FALSE;
    const auto* block = reinterpret_cast<const COPYDATASTRUCT*>(lp);
    if (block->cbData > kMaxCrossingCopyData || (block->cbData > 0 && !block->lpData)) return FALSE;
    const OtherWindow& other = other_window(hwnd);
    CopyDataRequest copy{other.window, block->dwData,
                         QByteArray(static_cast<const char*>(block->lpData), static_cast<qsizetype>(block->cbData))};
    return taken(other, encode(copy));
}

}  // namespace platform::input

using namespace platform::input;

BOOL ChangeWindowMessageFilterEx(HWND hwnd, UINT msg, DWORD action, void*) {
    if (msg != WM_COPYDATA || !is_local_top_level(hwnd)) return FALSE;
    std::set<HWND>& windows = service().copy_data_windows;
    if (action == MSGFLT_ALLOW) {
        windows.insert(hwnd);
    } else if (action == MSGFLT_DISALLOW || action == MSGFLT_RESET) {
        windows.erase(hwnd);
    } else {
        return FALSE;
    }
    return TRUE;
}

namespace input_test_hooks {

void set_instance_folder(const std::string& path) {
    auto& s = platform::input::service();
    s.folder_override = path;
    s.others.clear();
    if (!path.empty() || s.started)
        platform::input::listen_for_other_copies();
    else
        platform::input::stop_service();
}

std::string instance_socket_path() { return platform::input::service().socket_path; }

}  // namespace input_test_hooks
