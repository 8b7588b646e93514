/*
 * Builds a smaller TrueType file in memory from the tables of a loaded font. It first finds the
 * glyphs to keep, following composites to their parts, then writes new outline data and a new
 * index to it, and last joins these with the copied tables behind a fresh table directory. Glyph
 * numbers do not change, so the metrics and the references inside composites can be copied as they
 * are. Numbers are read and written high byte first, as the format demands.
 */
#include "reports/truetype_subset.h"

#include <QByteArray>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

std::uint32_t be16(const QByteArray& data, qsizetype at) {
    // Reading past the end gives 0, so a table cut short yields zeros and no access outside the
    // data.
    if (at + 2 > data.size())
        return 0;
    return static_cast<std::uint32_t>(static_cast<unsigned char>(data[at]) << 8 | static_cast<unsigned char>(data[at + 1]));
}
std::uint32_t be32(const QByteArray& data, qsizetype at) { return be16(data, at) << 16 | be16(data, at + 2); }

void put16(std::string& out, std::uint32_t v) {
    out += static_cast<char>((v >> 8) & 0xFF);
    out += static_cast<char>(v & 0xFF);
}
void put32(std::string& out, std::uint32_t v) {
    put16(out, v >> 16);
    put16(out, v & 0xFFFF);
}

// Adds the table up as big-endian 32-bit words, modulo 2^32; a last incomplete word counts as if
// filled with zeros.
std::uint32_t checksum(const std::string& table) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < table.size(); i += 4) {
        std::uint32_t word = 0;
        for (std::size_t b = 0; b < 4; ++b)
            word = word << 8 | (i + b < table.size() ? static_cast<unsigned char>(table[i + b]) : 0u);
        sum += word;
    }
    return sum;
}

// The glyphs a composite glyph is made of.
std::vector<quint32> components(const QByteArray& glyph) {
    std::vector<quint32> parts;
    // A negative contour count marks a composite glyph; its parts begin after the 10-byte glyph
    // header.
    if (glyph.size() < 10 || static_cast<std::int16_t>(be16(glyph, 0)) >= 0)
        return parts;
    constexpr std::uint32_t kWords = 0x0001, kScale = 0x0008, kMore = 0x0020, kXYScale = 0x0040, kTwoByTwo = 0x0080;
    qsizetype at = 10;
    // The flags start as kMore only to enter the loop; after that each part says whether another
    // follows.
    for (std::uint32_t flags = kMore; flags & kMore && at + 4 <= glyph.size();) {
        flags = be16(glyph, at);
        parts.push_back(be16(glyph, at + 2));
        // A part's length depends on its flags: with word arguments and separate x and y scales it
        // takes 4 + 4 + 4 = 12 bytes.
        at += 4 + (flags & kWords ? 4 : 2);
        at += flags & kScale ? 2 : flags & kXYScale ? 4 : flags & kTwoByTwo ? 8 : 0;
    }
    return parts;
}

}  // namespace

std::string truetype_subset(const QRawFont& font, const std::set<quint32>& drawn) {
    const QByteArray head = font.fontTable("head"), maxp = font.fontTable("maxp"), loca = font.fontTable("loca"),
                     glyf = font.fontTable("glyf");
    if (head.size() < 54 || maxp.size() < 6 || loca.isEmpty() || glyf.isEmpty())
        return {};
    const bool long_offsets = be16(head, 50) == 1;
    const std::uint32_t count = be16(maxp, 4);
    const auto offset = [&](std::uint32_t glyph) -> qsizetype {
        // The short index stores offsets halved, so a stored 256 means byte 512.
        const std::uint32_t o = long_offsets ? be32(loca, glyph * 4) : be16(loca, glyph * 2) * 2;
        return std::min<qsizetype>(o, glyf.size());
    };
    const auto glyph_data = [&](std::uint32_t glyph) {
        // Guards against an index that runs backwards: the length becomes 0, never negative.
        const qsizetype from = offset(glyph), to = std::max(from, offset(glyph + 1));
        return glyf.mid(from, to - from);
    };

    // The drawn glyphs, the missing-glyph box, and every glyph a composite is made of.
    std::vector<bool> kept(count, false);
    std::vector<quint32> work(drawn.begin(), drawn.end());
    work.push_back(0);
    while (!work.empty()) {
        const quint32 g = work.back();
        work.pop_back();
        // Skipping glyphs already kept also ends the loop when composites refer to each other in a
        // circle.
        if (g >= count || kept[g])
            continue;
        kept[g] = true;
        for (const quint32 part : components(glyph_data(g)))
            work.push_back(part);
    }

    std::string new_glyf, new_loca;
    for (std::uint32_t g = 0; g < count; ++g) {
        // Written for dropped glyphs too: two equal offsets in a row mean an empty glyph, which
        // keeps the numbering intact.
        put32(new_loca, static_cast<std::uint32_t>(new_glyf.size()));
        if (!kept[g])
            continue;
        const QByteArray data = glyph_data(g);
        new_glyf.append(data.constData(), static_cast<std::size_t>(data.size()));
        // The outer remainder turns a padding of 4 into 0 when the data is already aligned.
        new_glyf.append((4 - new_glyf.size() % 4) % 4, '\0');
    }
    // The index needs one entry more than there are glyphs, to give the last one its end.
    put32(new_loca, static_cast<std::uint32_t>(new_glyf.size()));
    std::string new_head(head.constData(), static_cast<std::size_t>(head.size()));
    std::fill_n(new_head.begin() + 8, 4, '\0');  // the whole file's checksum adjustment: not needed to draw
    new_head[50] = 0;
    new_head[51] = 1;  // long offsets in the glyph index

    std::vector<std::pair<std::string, std::string>> tables;  // by tag, in the order of their tags
    const auto table = [&](const char* tag) {
        const QByteArray data = font.fontTable(tag);
        return std::string(data.constData(), static_cast<std::size_t>(data.size()));
    };
    // The directory must be sorted by tag, and this list already is; tables the font lacks are
    // left out.
    for (const char* tag : {"cvt ", "fpgm", "glyf", "head", "hhea", "hmtx", "loca", "maxp", "prep"}) {
        const std::string name(tag);
        std::string data = name == "glyf" ? new_glyf : name == "head" ? new_head : name == "loca" ? new_loca : table(tag);
        if (!data.empty())
            tables.push_back({name, std::move(data)});
    }

    std::string out;
    const auto n = static_cast<std::uint32_t>(tables.size());
    std::uint32_t power = 1, log = 0;
    // Finds the largest power of two not above the table count, for the directory's search fields:
    // 9 tables give 8 and 3, so 128, 3 and 144 - 128 = 16 are written.
    while (power * 2 <= n) {
        power *= 2;
        ++log;
    }
    put32(out, 0x00010000);
    put16(out, n);
    put16(out, power * 16);
    put16(out, log);
    put16(out, n * 16 - power * 16);
    // The first table follows the 12-byte header and 16 bytes for each directory entry: 156 for 9
    // tables.
    std::uint32_t at = 12 + 16 * n;
    for (const auto& [tag, data] : tables) {
        out += tag;
        put32(out, checksum(data));
        put32(out, at);
        put32(out, static_cast<std::uint32_t>(data.size()));
        // Steps by the padded length, while the entry records the true one; the padding written
        // below must match, or later offsets would be wrong.
        at += static_cast<std::uint32_t>((data.size() + 3) / 4 * 4);
    }
    for (const auto& [tag, data] : tables) {
        out += data;
        out.append((4 - data.size() % 4) % 4, '\0');
    }
    return out;
}
