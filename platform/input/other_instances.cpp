// The other-instance channel on QLocalServer / QLocalSocket. Each copy listens at
// <runtime folder>/tallimo-instances/<process id>; the folder is made private to the user
// (mode 0700) and is refused when it is not, and each connection's peer is checked with
// SO_PEERCRED, so another user can neither find our windows nor post to them.
#include "platform/input/other_instances.h"

#include "platform/input/input_test_hooks.h"
#include "platform/input/instance_protocol.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace platform::input {
namespace {

// A copy that does not answer within this long is taken as not there; a start must not hang on
// a copy that is stuck.
constexpr int answer_wait_ms = 2000;

// A window found in another copy: the socket of that copy and the window's number there.
struct OtherWindow {
    QString socket;
    std::uint64_t window;
};

struct Service {
    std::string folder_override;
    std::unique_ptr<QLocalServer> server;
    std::string socket_path;  // for removing the socket when the process ends
    std::vector<OtherWindow> others;
    std::set<HWND> copy_data_windows;  // windows that take WM_COPYDATA from other copies
    bool answering = false;   // a request of another copy is being handled
    bool started = false;     // the program started the service
};

// Never destroyed: the server must not be torn down after Qt's own statics at exit; the socket
// file is removed by remove_own_socket instead.
Service& service() {
    static Service* s = new Service;
    return *s;
}

QString instance_folder() {
    if (!service().folder_override.empty()) return QString::fromStdString(service().folder_override);
    static const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QString() : runtime + "/tallimo-instances";
}

// A folder that only this user can enter: a real directory (not a link), ours, and closed to
// group and others.
bool folder_is_private(const QString& folder, bool create) {
    if (folder.isEmpty()) return false;
    const QByteArray path = QFile::encodeName(folder);
    if (create && ::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) return false;
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

bool peer_is_same_user(qintptr descriptor) {
    struct ucred peer {};
    socklen_t size = sizeof peer;
    if (descriptor < 0 || ::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0)
        return false;
    return size == sizeof peer && peer.uid == ::geteuid();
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

void drop(QLocalSocket* socket) {
    socket->abort();
    socket->deleteLater();
}

// One request per connection: read one frame, answer it, hang up. A frame that is too long or
// malformed ends the connection without an answer, and so does a peer that keeps it open
// without finishing its request.
void serve(QLocalSocket* socket) {
    QTimer::singleShot(2 * answer_wait_ms, socket, [socket] { drop(socket); });
    auto buffer = std::make_shared<QByteArray>();
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, buffer] {
        buffer->append(socket->readAll());
        const FrameProgress progress = frame_progress(*buffer);
        if (progress == FrameProgress::partial) return;
        if (progress == FrameProgress::broken) {
            drop(socket);
            return;
        }
        const std::optional<Request> request = decode_request(*buffer);
        buffer->clear();
        if (!request) {
            drop(socket);
            return;
        }
        QObject::disconnect(socket, &QLocalSocket::readyRead, socket, nullptr);  // one request only
        socket->write(answer(*request));
        socket->disconnectFromServer();
    });
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
}

void accept_connections(QLocalServer* server) {
    while (QLocalSocket* socket = server->nextPendingConnection()) {
        if (!peer_is_same_user(socket->socketDescriptor())) {
            drop(socket);
            continue;
        }
        serve(socket);
    }
}

void remove_own_socket() {
    if (!service().socket_path.empty()) ::unlink(service().socket_path.c_str());
}

void stop_service() {
    Service& s = service();
    if (!s.server) return;
    s.server->close();
    s.server.reset();
    s.socket_path.clear();
}

// A socket left behind by a copy that ended without removing it: nobody listens, and no process
// has its number any more.
void remove_if_stale(const QString& socket, const QString& pid) {
    struct stat st {};
    if (::lstat(QFile::encodeName(socket).constData(), &st) != 0 || !S_ISSOCK(st.st_mode)) return;
    if (!QFileInfo::exists("/proc/" + pid)) QFile::remove(socket);
}

enum class Asked { answered, not_there, failed };

// Sends one request to a copy and waits for its answer frame.
Asked ask(const QString& socket_name, const QByteArray& request, QByteArray* reply) {
    QLocalSocket socket;
    socket.connectToServer(socket_name);
    if (!socket.waitForConnected(answer_wait_ms)) {
        const auto error = socket.error();
        return error == QLocalSocket::ConnectionRefusedError || error == QLocalSocket::ServerNotFoundError
                   ? Asked::not_there
                   : Asked::failed;
    }
    if (!peer_is_same_user(socket.socketDescriptor())) return Asked::failed;
    socket.write(request);
    if (!socket.waitForBytesWritten(answer_wait_ms)) return Asked::failed;
    QByteArray buffer;
    for (;;) {
        const FrameProgress progress = frame_progress(buffer);
        if (progress == FrameProgress::broken) return Asked::failed;
        if (progress == FrameProgress::whole) break;
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(answer_wait_ms)) return Asked::failed;
        buffer.append(socket.read(static_cast<qint64>(max_payload) + 8 - buffer.size()));
    }
    *reply = buffer;
    return Asked::answered;
}

HWND handle_of(std::size_t index) { return reinterpret_cast<HWND>(((index + 1) << 4) | 2); }

void listen_for_other_copies() {
    if (!QCoreApplication::instance()) return;
    stop_service();
    const QString folder = instance_folder();
    if (!folder_is_private(folder, true)) return;
    const QString path = folder + "/" + QString::number(QCoreApplication::applicationPid());
    // A socket with our number can only be left from an ended process.
    QLocalServer::removeServer(path);
    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(path)) return;
    QLocalServer* raw = server.get();
    QObject::connect(raw, &QLocalServer::newConnection, raw, [raw] { accept_connections(raw); });
    Service& s = service();
    s.server = std::move(server);
    static const bool cleanup_registered = std::atexit(remove_own_socket) == 0;
    (void)cleanup_registered;
    s.socket_path = QFile::encodeName(path).toStdString();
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
        const QString socket = dir.filePath(name);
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
