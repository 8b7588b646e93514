// Bounds-checked little-endian reading of resource bytes, shared by the resource parsers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

constexpr std::size_t align4(std::size_t offset) { return (offset + 3) & ~std::size_t{3}; }

class ResReader {
public:
    explicit ResReader(std::span<const std::byte> bytes) : bytes_(bytes) {}

    std::size_t size() const { return bytes_.size(); }
    bool has(std::size_t at, std::size_t count) const { return at <= bytes_.size() && count <= bytes_.size() - at; }
    // Callers check `has` first; reads outside the bytes give 0.
    std::uint16_t u16(std::size_t at) const {
        if (!has(at, 2)) return 0;
        return static_cast<std::uint16_t>(std::to_integer<unsigned>(bytes_[at]) | (std::to_integer<unsigned>(bytes_[at + 1]) << 8));
    }
    std::uint32_t u32(std::size_t at) const { return u16(at) | (static_cast<std::uint32_t>(u16(at + 2)) << 16); }
    std::uint8_t u8(std::size_t at) const { return has(at, 1) ? std::to_integer<std::uint8_t>(bytes_[at]) : 0; }

    // Reads a NUL-terminated UTF-16 string starting at `at`, ending before `end`; moves `at` past
    // the terminator. False when no terminator comes before `end`.
    bool string16(std::size_t& at, std::size_t end, std::u16string& out) const {
        out.clear();
        if (end > bytes_.size()) end = bytes_.size();
        for (std::size_t i = at; i + 2 <= end; i += 2) {
            const char16_t c = static_cast<char16_t>(u16(i));
            if (c == 0) {
                at = i + 2;
                return true;
            }
            out.push_back(c);
        }
        return false;
    }

private:
    std::span<const std::byte> bytes_;
};
