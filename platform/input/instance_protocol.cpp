// The frames of the other-instance channel, written and read field by field in network byte
// order. Reading never trusts a length it has not checked against what is there.
#include "platform/input/instance_protocol.h"

#include <QString>
#include <QStringDecoder>

namespace platform::input {
namespace {

constexpr char kind_find = 'F';
constexpr char kind_post = 'P';
constexpr char kind_copy_data = 'C';
constexpr char kind_found = 'W';
constexpr char kind_posted = 'A';
constexpr std::uint16_t null_text = 0xFFFF;
constexpr std::uint16_t max_text_bytes = 256;  // a class name or a title, in UTF-8

// How many bytes the frame that `buffer` starts with takes, once its length is known; nothing
// while fewer than 4 bytes have come, 0 when the length is out of bounds.
std::optional<std::uint32_t> frame_size(const QByteArray& buffer) {
    if (buffer.size() < 4) return std::nullopt;
    std::uint32_t length = 0;
    for (int i = 0; i < 4; ++i) length = (length << 8) | static_cast<unsigned char>(buffer[i]);
    return length > max_payload ? 0 : length + 4;
}

class Writer {
public:
    void byte(char b) { payload.append(b); }
    void number(std::uint64_t value, int bytes) {
        for (int i = bytes - 1; i >= 0; --i) payload.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
    // False for a text too long to travel; cutting it could make it match another name.
    bool text(const std::optional<std::wstring>& t) {
        if (!t) {
            number(null_text, 2);
            return true;
        }
        const QByteArray utf8 = QString::fromStdWString(*t).toUtf8();
        if (utf8.size() > max_text_bytes) return false;
        number(static_cast<std::uint64_t>(utf8.size()), 2);
        payload.append(utf8);
        return true;
    }
    void block(const QByteArray& bytes) {
        number(static_cast<std::uint64_t>(bytes.size()), 4);
        payload.append(bytes);
    }
    QByteArray frame() const {
        Writer w;
        w.number(static_cast<std::uint64_t>(payload.size()), 4);
        return w.payload + payload;
    }

private:
    QByteArray payload;
};

class Reader {
public:
    explicit Reader(const QByteArray& frame) : data(frame), at(4), ok(frame_progress(frame) == FrameProgress::whole) {}
    bool finished() const { return ok && at == data.size(); }
    char byte() {
        if (!need(1)) return 0;
        return data[at++];
    }
    std::uint64_t number(int bytes) {
        if (!need(bytes)) return 0;
        std::uint64_t value = 0;
        for (int i = 0; i < bytes; ++i) value = (value << 8) | static_cast<unsigned char>(data[at++]);
        return value;
    }
    std::optional<std::wstring> text() {
        const auto length = static_cast<std::uint16_t>(number(2));
        if (!ok || length == null_text) return std::nullopt;
        if (length > max_text_bytes || !need(length)) {
            ok = false;
            return std::nullopt;
        }
        const QByteArray bytes = data.mid(at, length);
        at += length;
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = utf8(bytes);
        if (utf8.hasError() || decoded.contains(QChar(0))) ok = false;
        return decoded.toStdWString();
    }
    QByteArray block() {
        const std::uint64_t length = number(4);
        if (length > kMaxCrossingCopyData || !need(static_cast<qsizetype>(length))) {
            ok = false;
            return {};
        }
        const QByteArray bytes = data.mid(at, static_cast<qsizetype>(length));
        at += static_cast<qsizetype>(length);
        return bytes;
    }

private:
    bool need(qsizetype n) {
        if (ok && data.size() - at >= n) return true;
        ok = false;
        return false;
    }
    const QByteArray& data;
    qsizetype at = 0;
    bool ok = false;
};

}  // namespace

FrameProgress frame_progress(const QByteArray& received) {
    const std::optional<std::uint32_t> size = frame_size(received);
    if (!size) return FrameProgress::partial;
    if (*size == 0 || received.size() > static_cast<qsizetype>(*size)) return FrameProgress::broken;
    return received.size() == static_cast<qsizetype>(*size) ? FrameProgress::whole : FrameProgress::partial;
}

QByteArray encode(const Request& request) {
    Writer w;
    if (const auto* find = std::get_if<FindRequest>(&request)) {
        w.byte(kind_find);
        if (!w.text(find->class_name) || !w.text(find->title)) return {};
    } else if (const auto* copy = std::get_if<CopyDataRequest>(&request)) {
        if (!may_cross(*copy)) return {};
        w.byte(kind_copy_data);
        w.number(copy->window, 8);
        w.number(copy->kind, 8);
        w.block(copy->data);
    } else {
        const auto& post = std::get<PostRequest>(request);
        w.byte(kind_post);
        w.number(post.window, 8);
        w.number(post.message, 4);
        w.number(static_cast<std::uint64_t>(post.wparam), 8);
        w.number(static_cast<std::uint64_t>(post.lparam), 8);
    }
    return w.frame();
}

std::optional<Request> decode_request(const QByteArray& frame) {
    Reader r(frame);
    const char kind = r.byte();
    Request request;
    if (kind == kind_find) {
        FindRequest find;
        find.class_name = r.text();
        find.title = r.text();
        request = find;
    } else if (kind == kind_post) {
        PostRequest post;
        post.window = r.number(8);
        post.message = static_cast<UINT>(r.number(4));
        post.wparam = static_cast<WPARAM>(r.number(8));
        post.lparam = static_cast<LPARAM>(r.number(8));
        request = post;
    } else if (kind == kind_copy_data) {
        CopyDataRequest copy;
        copy.window = r.number(8);
        copy.kind = r.number(8);
        copy.data = r.block();
        request = copy;
    } else {
        return std::nullopt;
    }
    if (!r.finished()) return std::nullopt;
    return request;
}

QByteArray encode_found(std::uint64_t window) {
    Writer w;
    w.byte(kind_found);
    w.number(window, 8);
    return w.frame();
}

QByteArray encode_posted(bool posted) {
    Writer w;
    w.byte(kind_posted);
    w.byte(posted ? 1 : 0);
    return w.frame();
}

std::optional<std::uint64_t> decode_found(const QByteArray& frame) {
    Reader r(frame);
    if (r.byte() != kind_found) return std::nullopt;
    const std::uint64_t window = r.number(8);
    if (!r.finished()) return std::nullopt;
    return window;
}

std::optional<bool> decode_posted(const QByteArray& frame) {
    Reader r(frame);
    if (r.byte() != kind_posted) return std::nullopt;
    const char posted = r.byte();
    if (!r.finished() || (posted != 0 && posted != 1)) return std::nullopt;
    return posted == 1;
}

bool may_cross(const PostRequest& request) {
    return request.message == WM_USER && request.wparam == 0 && request.lparam == 0;
}

bool may_cross(const CopyDataRequest& request) { return request.data.size() <= static_cast<qsizetype>(kMaxCrossingCopyData); }

}  // namespace platform::input
