#include "platform/resources/resource_image.h"

#include "platform/resources/tests/test_resource_ids.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<std::byte> g_kept_images[16];
int g_kept_count = 0;

// Images registered by a test must outlive it: the layer keeps pointers into them.
std::span<const std::byte> keep(std::vector<std::byte> bytes) {
    auto& slot = g_kept_images[g_kept_count++ % 16];
    slot = std::move(bytes);
    return slot;
}

void put16(std::vector<std::byte>& out, unsigned v) {
    out.push_back(std::byte(v & 0xFF));
    out.push_back(std::byte((v >> 8) & 0xFF));
}
void put32(std::vector<std::byte>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}
void pad4(std::vector<std::byte>& out) {
    while (out.size() % 4 != 0) out.push_back(std::byte{0});
}

// One resource record of a .res image: type and name as numbers, or the name as text.
void add_record(std::vector<std::byte>& out, WORD type, const std::u16string& name, WORD name_number, WORD language,
                const std::string& data) {
    std::vector<std::byte> header;
    put16(header, 0xFFFF);
    put16(header, type);
    if (name.empty()) {
        put16(header, 0xFFFF);
        put16(header, name_number);
    } else {
        for (char16_t c : name) put16(header, c);
        put16(header, 0);
    }
    pad4(header);
    put32(header, 0);         // data version
    put16(header, 0x1030);    // memory flags
    put16(header, language);
    put32(header, 0);         // version
    put32(header, 0);         // characteristics
    put32(out, static_cast<std::uint32_t>(data.size()));
    put32(out, static_cast<std::uint32_t>(header.size() + 8));
    out.insert(out.end(), header.begin(), header.end());
    for (char c : data) out.push_back(std::byte(c));
    pad4(out);
}

std::string bytes_of(HRSRC resource) {
    const auto* p = static_cast<const char*>(LockResource(LoadResource(nullptr, resource)));
    return std::string(p, SizeofResource(nullptr, resource));
}

std::uint32_t dword_at(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}
std::uint16_t word_at(const std::string& bytes, std::size_t at) {
    std::uint16_t v = 0;
    std::memcpy(&v, bytes.data() + at, 2);
    return v;
}
std::u16string text_at(const std::string& bytes, std::size_t at) {
    std::u16string out;
    for (; word_at(bytes, at) != 0; at += 2) out.push_back(static_cast<char16_t>(word_at(bytes, at)));
    return out;
}

struct DialogCase {
    const char* name;
    UINT id;
    WORD language;
    bool extended;
    std::u16string caption;
};

TEST(ResourceImage, DialogTemplatesOfBothLayoutsAreFoundWithTheirBytesIntact) {
    const DialogCase cases[] = {
        {"standard layout, English", TEST_IDD_STANDARD, LANG_ID_ENGLISH_US, false, u"Standard"},
        {"extended layout, Russian copy", TEST_IDD_EXTENDED + TEST_RUSSIAN_OFFSET, LANG_ID_RUSSIAN, true, u"Расширенный"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HRSRC found = FindResourceW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(c.id), RT_DIALOG);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(resource_language(found), c.language);
        const std::string bytes = bytes_of(found);
        // The style is the compiled STYLE with DS_SETFONT (0x40) added for the FONT line; two
        // controls; the caption follows the empty menu and class fields.
        if (c.extended) {
            EXPECT_EQ(word_at(bytes, 0), 1);
            EXPECT_EQ(word_at(bytes, 2), 0xFFFF);
            EXPECT_EQ(dword_at(bytes, 12), 0x80C80040u);
            EXPECT_EQ(word_at(bytes, 16), 2);
            EXPECT_EQ(text_at(bytes, 30), c.caption);
        } else {
            EXPECT_EQ(dword_at(bytes, 0), 0x80C80040u);
            EXPECT_EQ(word_at(bytes, 8), 2);
            EXPECT_EQ(text_at(bytes, 22), c.caption);
        }
        // The template is 32-bit aligned in the image, as dialog code expects of it.
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(LockResource(LoadResource(nullptr, found))) % 4, 0u);
    }
    // Each language lives under its own id only.
    EXPECT_EQ(FindResourceW(nullptr, MAKEINTRESOURCEW(TEST_IDD_EXTENDED), RT_DIALOG), nullptr);
    EXPECT_EQ(FindResourceW(nullptr, MAKEINTRESOURCEW(TEST_IDD_STANDARD), RT_MENU), nullptr);
}

TEST(ResourceImage, LooksUpByNumberByNameAndByLanguage) {
    std::vector<std::byte> image;
    add_record(image, 0, u"", 0, 0, "");  // the leading empty record of every image
    add_record(image, 10, u"", 9998, LANG_ID_RUSSIAN, "russian");
    add_record(image, 10, u"", 9998, LANG_ID_ENGLISH_US, "english");
    add_record(image, 10, u"NOTES", 0, LANG_ID_NEUTRAL, "named");
    ASSERT_TRUE(register_resource_image(keep(image)));

    struct Case {
        const char* name;
        LPCWSTR id;
        int language;  // -1: FindResourceW
        const char* expected;
    };
    const Case cases[] = {
        {"no language asked: US English first", MAKEINTRESOURCEW(9998), -1, "english"},
        {"Russian asked", MAKEINTRESOURCEW(9998), LANG_ID_RUSSIAN, "russian"},
        {"another Russian sublanguage falls to Russian", MAKEINTRESOURCEW(9998), MAKELANGID(0x19, 2), "russian"},
        {"a language not there falls to English", MAKEINTRESOURCEW(9998), MAKELANGID(0x07, 1), "english"},
        {"by name, any case", L"notes", -1, "named"},
        {"by name, asked in English, found neutral", L"NOTES", LANG_ID_ENGLISH_US, "named"},
        {"a number written as #text", L"#9998", -1, "english"},
        {"a name not there", L"OTHER", -1, nullptr},
        {"#text that is not a number", L"#99x", -1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HRSRC found = c.language < 0 ? FindResourceW(nullptr, c.id, RT_RCDATA)
                                     : FindResourceExW(nullptr, RT_RCDATA, c.id, static_cast<WORD>(c.language));
        if (c.expected == nullptr) {
            EXPECT_EQ(found, nullptr);
        } else {
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(bytes_of(found), c.expected);
        }
    }
    // Only the executable's module holds resources.
    EXPECT_EQ(FindResourceW(reinterpret_cast<HMODULE>(&image), MAKEINTRESOURCEW(9998), RT_RCDATA), nullptr);
    EXPECT_EQ(GetModuleHandleW(L"coredll.dll"), nullptr);
}

TEST(ResourceImage, ADamagedImageIsRefusedWhole) {
    std::vector<std::byte> good;
    add_record(good, 0, u"", 0, 0, "");
    add_record(good, 10, u"", 9990, LANG_ID_ENGLISH_US, "first");
    const std::size_t second = good.size();
    add_record(good, 10, u"", 9991, LANG_ID_ENGLISH_US, "second record");

    struct Case {
        const char* name;
        std::vector<std::byte> bytes;
    };
    auto cut = [&](std::size_t size) { return std::vector<std::byte>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size)); };
    auto patched = [&](std::size_t at, std::uint32_t value) {
        std::vector<std::byte> b = good;
        std::memcpy(b.data() + at, &value, 4);
        return b;
    };
    std::vector<std::byte> unterminated = good;
    // The second record's name as text that never ends within its header.
    {
        std::vector<std::byte> bad;
        add_record(bad, 10, u"ABCDEFGH", 0, 0, "");
        for (std::size_t i = 12; i < bad.size(); ++i) bad[i] = std::byte{0x41};
        unterminated.insert(unterminated.end(), bad.begin(), bad.end());
    }
    const Case cases[] = {
        {"cut inside the second record's header", cut(second + 12)},
        {"cut inside the second record's data", cut(good.size() - 8)},
        {"data size past the end", patched(second, 0x10000)},
        {"header size past the end", patched(second + 4, 0x10000)},
        {"header too small for its fields", patched(second + 4, 12)},
        {"a name with no terminator", unterminated},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(register_resource_image(keep(c.bytes)));
        // Nothing of a refused image is registered, not even its sound first record.
        EXPECT_EQ(FindResourceW(nullptr, MAKEINTRESOURCEW(9990), RT_RCDATA), nullptr);
    }
}

}  // namespace
