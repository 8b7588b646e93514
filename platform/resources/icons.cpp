#include "platform/resources/icons.h"

#include "platform/resources/res_reader.h"
#include "platform/resources/resource_image.h"

#include <QByteArray>
#include <QImage>
#include <QPixmap>

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

// One image of a group as the resources hold it: its group entry's size, colours, planes and
// depth, and the RT_ICON resource with its bits.
struct IconSource {
    std::array<char, 8> header;
    HRSRC image;
};

// The images are decoded when the icon is first drawn, not when it is loaded: decoding starts
// Qt's image plugins, which a program that loads its class icon at start need not wait for.
struct IconRecord {
    std::vector<IconSource> sources;
    QIcon icon;  // made on first use, when a GUI application exists
    bool decoded = false;
};

std::unordered_map<HRSRC, std::unique_ptr<IconRecord>>& icons() {
    static std::unordered_map<HRSRC, std::unique_ptr<IconRecord>> all;
    return all;
}

IconRecord* record_of(HICON handle) {
    for (const auto& [group, record] : icons())
        if (reinterpret_cast<HICON>(record.get()) == handle) return record.get();
    return nullptr;
}

void put_u16(QByteArray& out, unsigned v) {
    out.append(static_cast<char>(v & 0xFF));
    out.append(static_cast<char>((v >> 8) & 0xFF));
}
void put_u32(QByteArray& out, std::uint32_t v) {
    put_u16(out, v & 0xFFFF);
    put_u16(out, v >> 16);
}

// One image of a group: a PNG stream, or a device-independent bitmap with its mask. The bitmap
// form is wrapped in a one-image .ico file, which Qt's icon reader understands.
QImage decode_icon_image(const IconSource& source) {
    const std::span<const std::byte> bits = resource_bytes(source.image);
    const QByteArray raw(reinterpret_cast<const char*>(bits.data()), static_cast<qsizetype>(bits.size()));
    if (raw.startsWith("\x89PNG")) return QImage::fromData(raw, "PNG");
    QByteArray file;
    put_u16(file, 0);
    put_u16(file, 1);  // an icon file
    put_u16(file, 1);  // one image
    file.append(source.header.data(), static_cast<qsizetype>(source.header.size()));
    put_u32(file, static_cast<std::uint32_t>(raw.size()));
    put_u32(file, 6 + 16);
    file.append(raw);
    return QImage::fromData(file, "ICO");
}

}  // namespace

HICON LoadIconW(HINSTANCE instance, LPCWSTR id) {
    HRSRC group_resource = FindResourceW(instance, id, RT_GROUP_ICON);
    if (group_resource == nullptr) return nullptr;
    auto& slot = icons()[group_resource];
    if (!slot) {
        auto record = std::make_unique<IconRecord>();
        // The group: reserved, type 1, count, then 14-byte entries (width, height, colours,
        // reserved, planes, bit count, byte size, id of the RT_ICON resource).
        const ResReader group(resource_bytes(group_resource));
        const WORD count = group.has(0, 6) && group.u16(2) == 1 ? group.u16(4) : 0;
        for (WORD i = 0; i < count; ++i) {
            const std::size_t entry = 6 + 14 * std::size_t{i};
            if (!group.has(entry, 14)) break;
            HRSRC image = FindResourceExW(instance, RT_ICON, MAKEINTRESOURCEW(group.u16(entry + 12)),
                                          resource_language(group_resource));
            if (image == nullptr) continue;
            IconSource source{{}, image};
            for (std::size_t b = 0; b < source.header.size(); ++b) source.header[b] = static_cast<char>(group.u8(entry + b));
            record->sources.push_back(source);
        }
        slot = std::move(record);
    }
    if (slot->sources.empty()) return nullptr;
    return reinterpret_cast<HICON>(slot.get());
}

BOOL DestroyIcon(HICON icon) { return record_of(icon) != nullptr ? TRUE : FALSE; }

QIcon icon_image(HICON handle) {
    IconRecord* record = record_of(handle);
    if (record == nullptr) return {};
    if (!record->decoded) {
        record->decoded = true;
        for (const IconSource& source : record->sources)
            if (const QImage image = decode_icon_image(source); !image.isNull())
                record->icon.addPixmap(QPixmap::fromImage(image));
    }
    return record->icon;
}
