// Local stream sockets with plain POSIX calls. Waiting is done with poll against a deadline, and
// connecting with the socket's send timeout, which bounds a connect to a copy whose queue of
// connections is full because it no longer accepts.
#include "platform/input/local_socket.h"

#include "platform/input/instance_protocol.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

namespace platform::input {
namespace {

// The address of a socket file. A socket address holds a path of 107 bytes at most, which a
// deep runtime folder passes; such a path is reached through the folder opened on its own
// (/proc/self/fd/<folder>/<name>), which names the very same file, whatever the folder's length.
// The folder stays open while the address is in use.
class SocketAddress {
public:
    explicit SocketAddress(const std::string& path) {
        address_.sun_family = AF_UNIX;
        if (path.empty()) return;
        if (path.size() < sizeof address_.sun_path) {
            set(path);
            return;
        }
        const std::size_t slash = path.rfind('/');
        if (slash == std::string::npos || slash == 0) return;
        folder_ = Descriptor(::open(path.substr(0, slash).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (folder_.valid()) set("/proc/self/fd/" + std::to_string(folder_.get()) + path.substr(slash));
    }

    bool valid() const { return valid_; }
    const sockaddr* get() const { return reinterpret_cast<const sockaddr*>(&address_); }
    socklen_t size() const { return sizeof address_; }

private:
    void set(const std::string& path) {
        if (path.size() >= sizeof address_.sun_path) return;
        std::memcpy(address_.sun_path, path.data(), path.size());
        valid_ = true;
    }

    sockaddr_un address_{};
    Descriptor folder_;
    bool valid_ = false;
};

int milliseconds_left(Deadline deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Waits until the socket is ready for `events`; false when the deadline passed first or the
// socket failed.
bool wait_for(int fd, short events, Deadline deadline) {
    for (;;) {
        pollfd watched{fd, events, 0};
        const int ready = ::poll(&watched, 1, milliseconds_left(deadline));
        if (ready > 0) return (watched.revents & (events | POLLHUP)) != 0;
        if (ready == 0 || errno != EINTR) return false;
    }
}

bool set_send_timeout(int fd, Deadline deadline) {
    const int ms = milliseconds_left(deadline);
    if (ms == 0) return false;
    const timeval timeout{ms / 1000, (ms % 1000) * 1000};
    return ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout) == 0;
}

}  // namespace

Descriptor::~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
}

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.release();
    }
    return *this;
}

int Descriptor::release() { return std::exchange(fd_, -1); }

Descriptor listen_at(const std::string& path) {
    const SocketAddress address(path);
    if (!address.valid()) return {};
    Descriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!fd.valid()) return {};
    if (::bind(fd.get(), address.get(), address.size()) != 0) return {};
    if (::chmod(path.c_str(), 0600) != 0 || ::listen(fd.get(), SOMAXCONN) != 0) {
        ::unlink(path.c_str());  // made just now, by this call
        return {};
    }
    return fd;
}

Descriptor accept_waiting(int listening) {
    for (;;) {
        const int fd = ::accept4(listening, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd >= 0 || errno != EINTR) return Descriptor(fd);
    }
}

Reached connect_to(const std::string& path, Deadline deadline, Descriptor* connected) {
    const SocketAddress address(path);
    if (!address.valid()) return Reached::failed;
    Descriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd.valid() || !set_send_timeout(fd.get(), deadline)) return Reached::failed;
    if (::connect(fd.get(), address.get(), address.size()) != 0)
        return errno == ECONNREFUSED || errno == ENOENT ? Reached::nobody_listens : Reached::failed;
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags | O_NONBLOCK) != 0) return Reached::failed;
    *connected = std::move(fd);
    return Reached::connected;
}

bool peer_is_same_user(int fd) {
    ucred peer{};
    socklen_t size = sizeof peer;
    if (fd < 0 || ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return false;
    return size == sizeof peer && peer.uid == ::geteuid();
}

bool send_all(int fd, const QByteArray& bytes, Deadline deadline) {
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        // A peer that has hung up must not end this process with SIGPIPE.
        const ssize_t n = ::send(fd, bytes.constData() + sent, static_cast<std::size_t>(bytes.size() - sent),
                                 MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            sent += n;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!wait_for(fd, POLLOUT, deadline)) return false;
        } else {
            return false;
        }
    }
    return true;
}

Received read_arrived(int fd, QByteArray* received) {
    // One byte past the longest frame is enough to see that the bytes are not one frame.
    const qsizetype most = static_cast<qsizetype>(max_payload) + 5;
    char chunk[4096];
    for (;;) {
        const FrameProgress progress = frame_progress(*received);
        if (progress == FrameProgress::broken) return Received::broken;
        if (progress == FrameProgress::whole) return Received::whole;
        const auto wanted = static_cast<std::size_t>(std::min<qsizetype>(sizeof chunk, most - received->size()));
        const ssize_t n = ::recv(fd, chunk, wanted, MSG_DONTWAIT);
        if (n > 0) {
            received->append(chunk, n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return Received::more_to_come;
        } else {
            return Received::broken;  // hung up before the frame was whole
        }
    }
}

bool receive_frame(int fd, Deadline deadline, QByteArray* frame) {
    QByteArray received;
    for (;;) {
        switch (read_arrived(fd, &received)) {
            case Received::whole: *frame = received; return true;
            case Received::broken: return false;
            case Received::more_to_come:
                if (!wait_for(fd, POLLIN, deadline)) return false;
                break;
        }
    }
}

}  // namespace platform::input
