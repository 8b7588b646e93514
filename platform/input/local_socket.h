// The few calls the other-instance channel makes on local (AF_UNIX) stream sockets, each bounded
// in time where it waits for the other side, so that a copy that is stuck never holds up another.
#pragma once

#include <QByteArray>

#include <chrono>
#include <string>

namespace platform::input {

using Deadline = std::chrono::steady_clock::time_point;

// A socket descriptor, closed when it goes.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor();
    Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    int release();

private:
    int fd_ = -1;
};

// A socket listening at `path` (of any length), accepting without blocking; invalid when the path
// is taken. The socket file is open to its user alone.
Descriptor listen_at(const std::string& path);
// The next connection waiting on a listening socket (non-blocking, closed on exec); invalid when
// none is waiting.
Descriptor accept_waiting(int listening);

enum class Reached { connected, nobody_listens, failed };
// Connects to the socket at `path` before the deadline; nobody_listens when nothing listens
// there (no file, or a socket left by a process that has ended).
Reached connect_to(const std::string& path, Deadline deadline, Descriptor* connected);

// Whether the process at the other end runs as this process's user.
bool peer_is_same_user(int fd);

// Writes all of `bytes` before the deadline.
bool send_all(int fd, const QByteArray& bytes, Deadline deadline);
// Adds to `received` what has come of one frame of the channel, without waiting: whole once the
// frame is, more_to_come while the rest is still on its way, broken for bytes that cannot be one
// frame (see frame_progress) and for the other side hanging up first.
enum class Received { whole, more_to_come, broken };
Received read_arrived(int fd, QByteArray* received);
// Reads one whole frame before the deadline; false when it is broken or time runs out.
bool receive_frame(int fd, Deadline deadline, QByteArray* frame);

}  // namespace platform::input
