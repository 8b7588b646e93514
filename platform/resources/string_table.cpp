#include "platform/resources/string_table.h"

#include "platform/base/text_convert.h"
#include "platform/resources/res_reader.h"
#include "platform/resources/resource_image.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace {

using Block = std::array<std::wstring, 16>;

// A block of 16 strings: each is a 16-bit length and that many UTF-16 units, no terminator.
// Decoded once; the wide strings stay put for the rest of the run, so a pointer to one (the
// buffer-size-0 form of LoadStringW) stays valid.
const Block& decoded_block(HRSRC resource) {
    static std::unordered_map<HRSRC, Block> blocks;
    auto [it, inserted] = blocks.try_emplace(resource);
    if (inserted) {
        const ResReader in(resource_bytes(resource));
        std::size_t at = 0;
        for (auto& text : it->second) {
            if (!in.has(at, 2)) break;
            const std::size_t length = in.u16(at);
            at += 2;
            if (!in.has(at, length * 2)) break;
            std::u16string units(length, u'\0');
            for (std::size_t i = 0; i < length; ++i) units[i] = static_cast<char16_t>(in.u16(at + 2 * i));
            text = from_utf16(units);
            at += length * 2;
        }
    }
    return it->second;
}

const std::wstring* find_string(HINSTANCE instance, UINT id) {
    if (id > 0xFFFF) return nullptr;
    const auto block_id = MAKEINTRESOURCEW(id / 16 + 1);
    for (HRSRC resource : find_resources(instance, RT_STRING, block_id)) {
        const std::wstring& text = decoded_block(resource)[id % 16];
        if (!text.empty()) return &text;
    }
    return nullptr;
}

}  // namespace

int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int buffer_size) {
    if (buffer == nullptr || buffer_size < 0) return 0;
    const std::wstring* text = find_string(instance, id);
    if (buffer_size == 0) {
        if (text == nullptr) return 0;
        *reinterpret_cast<const wchar_t**>(buffer) = text->c_str();
        return static_cast<int>(text->size());
    }
    if (text == nullptr) {
        buffer[0] = L'\0';
        return 0;
    }
    const std::size_t count = std::min(text->size(), static_cast<std::size_t>(buffer_size - 1));
    text->copy(buffer, count);
    buffer[count] = L'\0';
    return static_cast<int>(count);
}
