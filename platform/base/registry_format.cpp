#include "platform/base/registry_format.h"

#include "platform/base/text_convert.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {

constexpr std::wstring_view kRoot = L"HKEY_CURRENT_USER";
constexpr std::string_view kHeader = "Windows Registry Editor Version 5.00";
constexpr std::wstring_view kHeaderWide = L"Windows Registry Editor Version 5.00";

// Letter case is folded for the scripts a user's file names and settings are written in: Latin
// (with Latin-1) and Cyrillic.
wchar_t fold(wchar_t c) {
    if (c >= L'A' && c <= L'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    return c;
}

bool is_string_type(DWORD type) {
    return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

std::wstring units_of(const std::vector<BYTE>& data) {
    std::wstring units(data.size() / sizeof(wchar_t), L'\0');
    if (!units.empty()) std::memcpy(units.data(), data.data(), units.size() * sizeof(wchar_t));
    return units;
}

std::vector<BYTE> bytes_of(std::wstring_view units) {
    std::vector<BYTE> data(units.size() * sizeof(wchar_t));
    if (!data.empty()) std::memcpy(data.data(), units.data(), data.size());
    return data;
}

// A single string ends at its first terminator; a string list ends at its first empty string.
std::wstring terminated(DWORD type, std::wstring_view units) {
    if (type != REG_MULTI_SZ) {
        std::wstring text(units.substr(0, units.find(L'\0')));
        text += L'\0';
        return text;
    }
    std::wstring list;
    std::size_t pos = 0;
    while (pos < units.size()) {
        const std::size_t end = std::min(units.find(L'\0', pos), units.size());
        if (end == pos) break;
        list.append(units.substr(pos, end - pos));
        list += L'\0';
        pos = end + 1;
    }
    list += L'\0';
    return list;
}

std::vector<BYTE> utf16le_of(std::wstring_view units) {
    std::vector<BYTE> out;
    for (char16_t u : to_utf16(units)) {
        out.push_back(static_cast<BYTE>(u & 0xFF));
        out.push_back(static_cast<BYTE>(u >> 8));
    }
    return out;
}

std::wstring units_of_utf16le(const BYTE* data, std::size_t size) {
    std::u16string units(size / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    return from_utf16(units);
}

std::wstring_view trim(std::wstring_view s) {
    const auto first = s.find_first_not_of(L" \t");
    if (first == std::wstring_view::npos) return {};
    const auto last = s.find_last_not_of(L" \t");
    return s.substr(first, last - first + 1);
}

// A quoted name or text with `\\` and `\"` escapes, starting at s[pos] == '"'.
bool parse_quoted(std::wstring_view s, std::size_t& pos, std::wstring& out) {
    if (pos >= s.size() || s[pos] != L'"') return false;
    for (++pos; pos < s.size(); ++pos) {
        if (s[pos] == L'"') {
            ++pos;
            return true;
        }
        if (s[pos] == L'\\' && pos + 1 < s.size()) ++pos;
        out += s[pos];
    }
    return false;
}

int hex_digit(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

// A hexadecimal number of 1 to max_digits digits making up all of s.
std::optional<DWORD> parse_hex_number(std::wstring_view s, std::size_t max_digits) {
    s = trim(s);
    if (s.empty() || s.size() > max_digits) return std::nullopt;
    DWORD v = 0;
    for (wchar_t c : s) {
        const int d = hex_digit(c);
        if (d < 0) return std::nullopt;
        v = (v << 4) | static_cast<DWORD>(d);
    }
    return v;
}

// Comma-separated bytes ("0c,00,ff"); an empty list is no bytes.
std::optional<std::vector<BYTE>> parse_hex_bytes(std::wstring_view s) {
    std::vector<BYTE> bytes;
    s = trim(s);
    if (s.empty()) return bytes;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t comma = std::min(s.find(L',', pos), s.size());
        const auto byte = parse_hex_number(s.substr(pos, comma - pos), 2);
        if (!byte) return std::nullopt;
        bytes.push_back(static_cast<BYTE>(*byte));
        if (comma == s.size()) return bytes;
        pos = comma + 1;
    }
}

// The data after `=`: "text", dword:..., hex:... or hex(type):...
std::optional<RegistryValue> parse_data(std::wstring_view name, std::wstring_view s) {
    if (!s.empty() && s[0] == L'"') {
        std::size_t pos = 0;
        std::wstring text;
        if (!parse_quoted(s, pos, text) || !trim(s.substr(pos)).empty()) return std::nullopt;
        // A NUL typed into the quotes ends the string there, as it does for every string a caller
        // stores; kept, it would be read back only until the next write cut it off.
        text.resize(std::min(text.find(L'\0'), text.size()));
        text += L'\0';
        return RegistryValue{std::wstring(name), REG_SZ, bytes_of(text)};
    }
    if (s.starts_with(L"dword:")) {
        const auto v = parse_hex_number(s.substr(6), 8);
        if (!v) return std::nullopt;
        DWORD dw = *v;
        return make_value(name, REG_DWORD, reinterpret_cast<const BYTE*>(&dw), sizeof dw);
    }
    DWORD type = REG_BINARY;
    std::size_t colon = 0;
    if (s.starts_with(L"hex:")) {
        colon = 3;
    } else if (s.starts_with(L"hex(")) {
        const auto close = s.find(L')');
        if (close == std::wstring_view::npos || close + 1 >= s.size() || s[close + 1] != L':')
            return std::nullopt;
        const auto t = parse_hex_number(s.substr(4, close - 4), 8);
        if (!t) return std::nullopt;
        type = *t;
        colon = close + 1;
    } else {
        return std::nullopt;
    }
    const auto bytes = parse_hex_bytes(s.substr(colon + 1));
    if (!bytes) return std::nullopt;
    if (is_string_type(type)) {
        // Strings in hex form are UTF-16LE, as every registry export writes them.
        const std::wstring units = units_of_utf16le(bytes->data(), bytes->size());
        return RegistryValue{std::wstring(name), type, bytes_of(terminated(type, units))};
    }
    return RegistryValue{std::wstring(name), type, *bytes};
}

std::optional<RegistryValue> parse_value_line(std::wstring_view line) {
    std::wstring name;
    std::size_t pos = 0;
    if (line[0] == L'@') {
        pos = 1;
    } else if (!parse_quoted(line, pos, name)) {
        return std::nullopt;
    }
    const std::wstring_view rest = trim(line.substr(pos));
    if (rest.empty() || rest[0] != L'=') return std::nullopt;
    return parse_data(name, trim(rest.substr(1)));
}

std::wstring decode(std::string_view text) {
    if (text.size() >= 2 && static_cast<unsigned char>(text[0]) == 0xFF &&
        static_cast<unsigned char>(text[1]) == 0xFE)
        return units_of_utf16le(reinterpret_cast<const BYTE*>(text.data()) + 2, text.size() - 2);
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    return from_utf8(text);
}

// The file's lines with hex continuations (a line ending in `\`) joined. A value whose
// continuation was cut off by the end of the file is left out rather than kept half.
std::vector<std::wstring> logical_lines(std::wstring_view text) {
    std::vector<std::wstring> lines;
    std::wstring current;
    bool continuing = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = std::min(text.find(L'\n', pos), text.size());
        std::wstring_view line = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == L'\r') line.remove_suffix(1);
        line = trim(line);
        if (continuing) {
            current += line;
        } else {
            current = line;
        }
        continuing = !current.empty() && current.back() == L'\\';
        if (continuing) {
            current.pop_back();
        } else {
            lines.push_back(std::move(current));
        }
    }
    return lines;
}

std::string quoted(std::wstring_view s) {
    std::string out = "\"";
    for (char c : to_utf8(s)) {
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

void append_hex(std::string& out, std::string_view prefix, const std::vector<BYTE>& bytes) {
    out += prefix;
    std::size_t column = prefix.size();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
        out += hex;
        column += 2;
        if (i + 1 == bytes.size()) break;
        out += ',';
        ++column;
        // Long data is wrapped the way registry exports wrap it, to keep lines readable.
        if (column >= 76) {
            out += "\\\n  ";
            column = 2;
        }
    }
    out += '\n';
}

void append_value(std::string& out, const RegistryValue& v) {
    const std::string name = v.name.empty() ? std::string("@") : quoted(v.name);
    if (v.type == REG_SZ) {
        const std::wstring units = units_of(v.data);
        const std::wstring_view text = std::wstring_view(units).substr(0, units.find(L'\0'));
        // A line break cannot stand inside a quoted text, so such a string is written in hex.
        if (text.find_first_of(L"\r\n") == std::wstring_view::npos) {
            out += name + "=" + quoted(text) + "\n";
            return;
        }
    }
    if (v.type == REG_DWORD && v.data.size() == sizeof(DWORD)) {
        DWORD dw = 0;
        std::memcpy(&dw, v.data.data(), sizeof dw);
        char hex[24];
        std::snprintf(hex, sizeof hex, "=dword:%08x\n", dw);
        out += name + hex;
        return;
    }
    char prefix[32];
    if (v.type == REG_BINARY)
        std::snprintf(prefix, sizeof prefix, "=hex:");
    else
        std::snprintf(prefix, sizeof prefix, "=hex(%x):", v.type);
    append_hex(out, name + prefix, is_string_type(v.type) ? utf16le_of(units_of(v.data)) : v.data);
}

}  // namespace

bool same_registry_name(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (fold(a[i]) != fold(b[i])) return false;
    return true;
}

std::wstring normalize_key_path(std::wstring_view path) {
    std::wstring out;
    std::size_t pos = 0;
    while (pos <= path.size()) {
        const std::size_t end = std::min(path.find(L'\\', pos), path.size());
        if (end > pos) {
            if (!out.empty()) out += L'\\';
            out.append(path.substr(pos, end - pos));
        }
        pos = end + 1;
    }
    return out;
}

RegistryKey* find_key(RegistryTree& tree, std::wstring_view path) {
    for (auto& k : tree.keys)
        if (same_registry_name(k.path, path)) return &k;
    return nullptr;
}

RegistryKey& ensure_key(RegistryTree& tree, std::wstring_view path) {
    // The keys above are created first, so the file lists every key before its subkeys.
    for (std::size_t sep = path.find(L'\\'); sep != std::wstring_view::npos; sep = path.find(L'\\', sep + 1))
        if (!find_key(tree, path.substr(0, sep))) tree.keys.push_back({std::wstring(path.substr(0, sep)), {}});
    if (RegistryKey* k = find_key(tree, path)) return *k;
    tree.keys.push_back({std::wstring(path), {}});
    return tree.keys.back();
}

RegistryValue* find_value(RegistryKey& key, std::wstring_view name) {
    for (auto& v : key.values)
        if (same_registry_name(v.name, name)) return &v;
    return nullptr;
}

void set_value(RegistryKey& key, RegistryValue value) {
    if (RegistryValue* v = find_value(key, value.name)) {
        // The stored spelling of the name stays, as with any case-insensitive registry.
        v->type = value.type;
        v->data = std::move(value.data);
    } else {
        key.values.push_back(std::move(value));
    }
}

RegistryValue make_value(std::wstring_view name, DWORD type, const BYTE* data, DWORD size) {
    RegistryValue v{std::wstring(name), type, {}};
    if (is_string_type(type)) {
        std::wstring units(size / sizeof(wchar_t), L'\0');
        if (!units.empty()) std::memcpy(units.data(), data, units.size() * sizeof(wchar_t));
        v.data = bytes_of(terminated(type, units));
    } else if (size) {
        v.data.assign(data, data + size);
    }
    return v;
}

bool is_registry_text(std::string_view text) {
    for (const std::wstring& line : logical_lines(decode(text)))
        if (line == kHeaderWide || line == L"REGEDIT4") return true;
    return !parse_registry(text).keys.empty();
}

RegistryTree parse_registry(std::string_view text) {
    RegistryTree tree;
    // The index of the section's key (an index, since later sections may grow the list); none
    // outside our root.
    constexpr std::size_t kNoSection = static_cast<std::size_t>(-1);
    std::size_t current = kNoSection;
    for (const std::wstring& line : logical_lines(decode(text))) {
        if (line.empty() || line[0] == L';') continue;
        if (line[0] == L'[') {
            current = kNoSection;
            const auto close = line.rfind(L']');
            if (close == std::wstring::npos) continue;
            const std::wstring_view inner = std::wstring_view(line).substr(1, close - 1);
            const auto sep = inner.find(L'\\');
            if (!same_registry_name(inner.substr(0, sep), kRoot)) continue;
            const std::wstring path =
                sep == std::wstring_view::npos ? std::wstring() : normalize_key_path(inner.substr(sep + 1));
            current = static_cast<std::size_t>(&ensure_key(tree, path) - tree.keys.data());
            continue;
        }
        if (current == kNoSection) continue;
        if (auto value = parse_value_line(line)) set_value(tree.keys[current], std::move(*value));
    }
    return tree;
}

std::string format_registry(const RegistryTree& tree) {
    std::string out(kHeader);
    out += "\n\n";
    for (const auto& key : tree.keys) {
        if (key.path.empty() && key.values.empty()) continue;
        out += "[" + to_utf8(kRoot) + (key.path.empty() ? "" : "\\" + to_utf8(key.path)) + "]\n";
        for (const auto& v : key.values) append_value(out, v);
        out += '\n';
    }
    return out;
}
