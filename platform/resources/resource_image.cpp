#include "platform/resources/resource_image.h"

#include "platform/resources/res_reader.h"

#include <cwchar>
#include <deque>
#include <string>

namespace {

// A resource type or name: a number, or a name as written in the .rc (names are upper case there
// and found without regard to case).
struct ResourceKey {
    bool is_number = true;
    WORD number = 0;
    std::u16string name;
};

struct ResourceEntry {
    ResourceKey type;
    ResourceKey name;
    WORD language = 0;
    std::span<const std::byte> data;
};

// Entries live at stable addresses (an HRSRC is the entry's address) for the whole run.
std::deque<ResourceEntry>& entries() {
    static std::deque<ResourceEntry> all;
    return all;
}

HMODULE executable_module() {
    static char anchor;
    return reinterpret_cast<HMODULE>(&anchor);
}

bool read_key(const ResReader& in, std::size_t& at, std::size_t end, ResourceKey& key) {
    if (at + 2 > end) return false;
    if (in.u16(at) == 0xFFFF) {
        if (at + 4 > end) return false;
        key.is_number = true;
        key.number = in.u16(at + 2);
        at += 4;
        return true;
    }
    key.is_number = false;
    return in.string16(at, end, key.name);
}

char16_t upper(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c; }

bool key_matches(const ResourceKey& key, LPCWSTR wanted) {
    if (IS_INTRESOURCE(wanted)) return key.is_number && key.number == static_cast<WORD>(reinterpret_cast<ULONG_PTR>(wanted));
    // "#123" names the number 123.
    if (wanted[0] == L'#') {
        wchar_t* end = nullptr;
        const unsigned long n = std::wcstoul(wanted + 1, &end, 10);
        return key.is_number && end != wanted + 1 && *end == L'\0' && n == key.number;
    }
    if (key.is_number) return false;
    std::size_t i = 0;
    for (; wanted[i] != L'\0'; ++i) {
        if (i >= key.name.size() || static_cast<wchar_t>(upper(key.name[i])) != static_cast<wchar_t>(upper(static_cast<char16_t>(wanted[i]))))
            return false;
    }
    return i == key.name.size();
}

bool module_ok(HMODULE module) { return module == nullptr || module == executable_module(); }

HRSRC handle_of(const ResourceEntry& entry) { return reinterpret_cast<HRSRC>(const_cast<ResourceEntry*>(&entry)); }
const ResourceEntry* entry_of(HRSRC resource) { return reinterpret_cast<const ResourceEntry*>(resource); }

}  // namespace

bool register_resource_image(std::span<const std::byte> res_bytes) {
    const ResReader in(res_bytes);
    std::vector<ResourceEntry> found;
    std::size_t at = 0;
    while (at < res_bytes.size()) {
        if (at + 8 > res_bytes.size()) return false;
        const DWORD data_size = in.u32(at);
        const DWORD header_size = in.u32(at + 4);
        const std::size_t header_end = at + header_size;
        if (header_size < 24 || header_end > res_bytes.size() || data_size > res_bytes.size() - header_end) return false;
        ResourceEntry entry;
        std::size_t field = at + 8;
        if (!read_key(in, field, header_end, entry.type) || !read_key(in, field, header_end, entry.name)) return false;
        field = align4(field);
        // DataVersion (4), MemoryFlags (2), LanguageId (2), Version (4), Characteristics (4).
        if (field + 16 > header_end) return false;
        entry.language = in.u16(field + 6);
        entry.data = res_bytes.subspan(header_end, data_size);
        // The image starts with an empty entry (type 0) that only marks the file as 32-bit.
        if (!(entry.type.is_number && entry.type.number == 0)) found.push_back(std::move(entry));
        at = align4(header_end + data_size);
    }
    for (auto& entry : found) entries().push_back(std::move(entry));
    return true;
}

HMODULE GetModuleHandleW(LPCWSTR module_name) { return module_name == nullptr ? executable_module() : nullptr; }

std::vector<HRSRC> find_resources(HMODULE module, LPCWSTR type, LPCWSTR name) {
    std::vector<HRSRC> english;
    std::vector<HRSRC> others;
    if (!module_ok(module) || type == nullptr || name == nullptr) return english;
    for (const auto& entry : entries()) {
        if (!key_matches(entry.type, type) || !key_matches(entry.name, name)) continue;
        (entry.language == LANG_ID_ENGLISH_US ? english : others).push_back(handle_of(entry));
    }
    english.insert(english.end(), others.begin(), others.end());
    return english;
}

HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type) {
    const auto all = find_resources(module, type, name);
    return all.empty() ? nullptr : all.front();
}

HRSRC FindResourceExW(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language) {
    const auto all = find_resources(module, type, name);
    const auto pick = [&](auto matches) -> HRSRC {
        for (HRSRC r : all)
            if (matches(entry_of(r)->language)) return r;
        return nullptr;
    };
    if (HRSRC r = pick([&](WORD l) { return l == language; })) return r;
    if (HRSRC r = pick([&](WORD l) { return PRIMARYLANGID(l) == PRIMARYLANGID(language); })) return r;
    if (HRSRC r = pick([](WORD l) { return l == LANG_ID_NEUTRAL; })) return r;
    return all.empty() ? nullptr : all.front();
}

HGLOBAL LoadResource(HMODULE module, HRSRC resource) {
    if (!module_ok(module) || resource == nullptr) return nullptr;
    return const_cast<std::byte*>(entry_of(resource)->data.data());
}

LPVOID LockResource(HGLOBAL loaded) { return loaded; }

DWORD SizeofResource(HMODULE module, HRSRC resource) {
    if (!module_ok(module) || resource == nullptr) return 0;
    return static_cast<DWORD>(entry_of(resource)->data.size());
}

WORD resource_language(HRSRC resource) { return resource == nullptr ? 0 : entry_of(resource)->language; }

std::span<const std::byte> resource_bytes(HRSRC resource) {
    return resource == nullptr ? std::span<const std::byte>{} : entry_of(resource)->data;
}
