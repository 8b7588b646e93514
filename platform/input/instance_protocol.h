// What two running copies of the program say to each other over the per-user local socket: a
// request to find a top-level window by class and title, and a request to post a message to the
// window found. Every frame is read here with its length and contents checked, so a malformed or
// hostile frame is refused before anything acts on it.
#pragma once

#include "platform/window/window_api.h"

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace platform::input {

// A frame is its payload's length (4 bytes, big-endian) followed by the payload; no payload of a
// valid request or answer is longer than the largest block of data with its header.
constexpr std::uint32_t max_payload = kMaxCrossingCopyData + 64;

// A null class or title matches any, as with FindWindowW.
struct FindRequest {
    std::optional<std::wstring> class_name;
    std::optional<std::wstring> title;
};

// The window is named by the number the answering copy gave for it.
struct PostRequest {
    std::uint64_t window = 0;
    UINT message = 0;
    WPARAM wparam = 0;
    LPARAM lparam = 0;
};

// WM_COPYDATA sent to the window: the block's number and its bytes, copied.
struct CopyDataRequest {
    std::uint64_t window = 0;
    std::uint64_t kind = 0;
    QByteArray data;
};

using Request = std::variant<FindRequest, PostRequest, CopyDataRequest>;

// Empty for a find whose class name or title is too long to travel (over 256 bytes in UTF-8):
// such a window is not looked for in other copies; and for a block of data over the limit.
QByteArray encode(const Request& request);
// The whole frame (length included); nothing when it is malformed.
std::optional<Request> decode_request(const QByteArray& frame);

// The answer to a find is the window's number (0: none), to a post whether it was queued.
QByteArray encode_found(std::uint64_t window);
QByteArray encode_posted(bool posted);
std::optional<std::uint64_t> decode_found(const QByteArray& frame);
std::optional<bool> decode_posted(const QByteArray& frame);

// Where the bytes received so far stand: the frame is still coming, it has come whole, or they
// cannot be one frame (a length out of bounds, or more bytes than the length says).
enum class FrameProgress { partial, whole, broken };
FrameProgress frame_progress(const QByteArray& received);

// Only what the program posts to another copy of itself crosses: WM_USER with both parameters
// zero (bring your current pane forward). Anything else could carry a pointer or ask for an
// action no other copy has any business asking for.
bool may_cross(const PostRequest& request);
bool may_cross(const CopyDataRequest& request);

}  // namespace platform::input
