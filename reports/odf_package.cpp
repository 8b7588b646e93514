/*
 * Writes a zip archive into a string in one pass. Each entry goes out as a local header, its path
 * and its data, while a Written record remembers what the directory at the end must repeat. The
 * data is packed before its header is written, so the sizes and the checksum are known by then.
 * Numbers go through put16 and put32, low byte first, as the format demands.
 */
#include "reports/odf_package.h"

#include <QByteArray>
#include <QDateTime>

#include <array>
#include <cstdint>

namespace {

// The usual zip checksum, taken a byte at a time from a table that is built on the first call.
// Empty data gives 0, as the start value and the final inversion cancel out.
std::uint32_t crc32_of(const std::string& data) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int bit = 0; bit < 8; ++bit)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : data)
        crc = table[(crc ^ static_cast<unsigned char>(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// The raw deflate stream of the data: Qt's compressed form less its length in front, the zlib
// header and the checksum behind.
std::string deflated(const std::string& data) {
    const QByteArray z = qCompress(reinterpret_cast<const uchar*>(data.data()), static_cast<qsizetype>(data.size()), 6);
    // The 6 bytes skipped are Qt's 4-byte length and the 2-byte zlib header; the 10 taken off the
    // size are these and the 4-byte checksum at the end.
    return std::string(z.constData() + 6, static_cast<std::size_t>(z.size() - 10));
}

// Higher bits are dropped: 0x12345 is written as the bytes 45 23.
void put16(std::string& out, std::uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// What the directory repeats of an entry; offset is where its local header starts in the archive.
struct Written {
    std::string path;
    std::uint16_t method;
    std::uint32_t crc, packed, size, offset;
};

}  // namespace

std::string odf_package(const std::string& mimetype, const std::vector<OdfEntry>& entries) {
    // The time of every entry, in the archive's MS-DOS form.
    const QDateTime now = QDateTime::currentDateTime();
    // Hours start at bit 11, minutes at bit 5, and seconds count in twos: 13:45:30 gives 13 * 2048
    // + 45 * 32 + 15 = 28079.
    const std::uint32_t time = static_cast<std::uint32_t>(now.time().hour() << 11 | now.time().minute() << 5 | now.time().second() / 2);
    // Years count from 1980 and start at bit 9, so 5 March 2024 gives 44 * 512 + 3 * 32 + 5 =
    // 22629. A clock set before 1980 is held at year 0, as a negative one would spoil the other
    // bits.
    const std::uint32_t date =
        static_cast<std::uint32_t>(std::max(now.date().year() - 1980, 0) << 9 | now.date().month() << 5 | now.date().day());

    std::string out;
    std::vector<Written> directory;
    const auto add = [&](const std::string& path, const std::string& data, bool stored) {
        const std::string packed = stored ? data : deflated(data);
        // The offset is the archive's size at this moment, so the record has to be made before the
        // header is written. The checksum and the size are of the data before packing.
        const Written w{path, static_cast<std::uint16_t>(stored ? 0 : 8), crc32_of(data), static_cast<std::uint32_t>(packed.size()),
                        static_cast<std::uint32_t>(data.size()), static_cast<std::uint32_t>(out.size())};
        put32(out, 0x04034B50);
        put16(out, 20);  // the version needed to read it: deflate
        put16(out, 0);   // no flags: the sizes stand here
        put16(out, w.method);
        put16(out, time);
        put16(out, date);
        put32(out, w.crc);
        put32(out, w.packed);
        put32(out, w.size);
        put16(out, static_cast<std::uint32_t>(path.size()));
        put16(out, 0);  // no extra field, so the mimetype's text starts at byte 38
        out += path;
        out += packed;
        directory.push_back(w);
    };
    add("mimetype", mimetype, true);
    for (const OdfEntry& e : entries)
        add(e.path, e.data, false);

    const std::uint32_t start = static_cast<std::uint32_t>(out.size());
    for (const Written& w : directory) {
        put32(out, 0x02014B50);
        put16(out, 20);  // made by: MS-DOS attributes, version 2.0
        put16(out, 20);
        put16(out, 0);
        put16(out, w.method);
        put16(out, time);
        put16(out, date);
        put32(out, w.crc);
        put32(out, w.packed);
        put32(out, w.size);
        put16(out, static_cast<std::uint32_t>(w.path.size()));
        put16(out, 0);  // extra field
        put16(out, 0);  // comment
        put16(out, 0);  // disk
        put16(out, 0);  // internal attributes
        put32(out, 0);  // external attributes
        put32(out, w.offset);
        out += w.path;
    }
    // Taken before the end record is written, which is not part of the directory's size.
    const std::uint32_t size = static_cast<std::uint32_t>(out.size()) - start;
    put32(out, 0x06054B50);
    put16(out, 0);
    put16(out, 0);
    // The count stands twice: the entries on this disk and those in all, the same for an archive
    // in one piece.
    put16(out, static_cast<std::uint32_t>(directory.size()));
    put16(out, static_cast<std::uint32_t>(directory.size()));
    put32(out, size);
    put32(out, start);
    put16(out, 0);
    return out;
}
