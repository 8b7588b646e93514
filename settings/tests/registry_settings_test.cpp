/*
 * Checks the integer accessors against values stored with raw registry calls, so reading is not
 * proved by the program's own writer alone. Each test makes a TempRegistry before it touches a
 * key, then fills it through store and store_text or through reg_set_dword. The tests go from
 * stored forms to writes and refusals, and end with a store that cannot be written.
 */
#include "settings/registry_settings.h"

#include "platform/base/base_api.h"
#include "platform/base/tests/temp_registry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const wchar_t* kAppKey = L"Software\\Brenmar\\Velk";

// A failed ASSERT leaves this helper only; the failure is recorded, but the calling test runs on.
void store(const wchar_t* name, DWORD type, const void* data, DWORD size) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kAppKey, 0, nullptr, 0, 0, nullptr, &key, nullptr), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
    RegCloseKey(key);
}

void store_text(const wchar_t* name, DWORD type, const std::wstring& text) {
    // The size is in bytes and includes the terminator: "12" is stored as three characters.
    store(name, type, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

// How each stored form reads as an integer setting, with -7 as the default.
TEST(RegistrySettings, ReadsEachStoredForm) {
    TempRegistry reg;
    const DWORD one = 1, all_bits = 0xFFFFFFFF;
    store(L"RussianLaw", REG_DWORD, &one, sizeof one);
    store(L"AllBits", REG_DWORD, &all_bits, sizeof all_bits);
    store_text(L"Twelve", REG_SZ, L"12");
    store_text(L"Letters", REG_SZ, L"abc");
    // The blanks are skipped, the sign and one digit are taken, and the space before "days" ends
    // the number at -5.
    store_text(L"Padded", REG_EXPAND_SZ, L"  -5 days");
    // Parsing stops at the tenth digit, where 9999999999 has passed the int range, and the result
    // saturates.
    store_text(L"Huge", REG_SZ, L"99999999999999999999");
    store_text(L"Empty", REG_SZ, L"");
    const BYTE blob[] = {1, 0, 0, 0};
    // On a little-endian machine these bytes would read as the number 1, so getting the default
    // shows that the type decides.
    store(L"Blob", REG_BINARY, blob, sizeof blob);
    store_text(L"Long", REG_SZ, std::wstring(600, L'7'));

    // No stored value reads as -7, so that result can only be the default.
    const struct {
        const wchar_t* subkey;
        const wchar_t* name;
        int expected;
    } cases[] = {
        {kAppKey, L"RussianLaw", 1},
        {kAppKey, L"AllBits", -1},
        {kAppKey, L"Twelve", 12},
        {kAppKey, L"Letters", 0},
        {kAppKey, L"Padded", -5},
        {kAppKey, L"Huge", 2147483647},
        {kAppKey, L"Empty", 0},
        {kAppKey, L"Blob", -7},
        {kAppKey, L"Long", -7},  // does not fit the 512-byte buffer
        {kAppKey, L"Missing", -7},
        {L"Software\\Brenmar\\Other", L"RussianLaw", -7},
        {kAppKey, L"", -7},
        {kAppKey, nullptr, -7},
        {L"", L"RussianLaw", -7},
        {nullptr, L"RussianLaw", -7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reg_get_int(HKEY_CURRENT_USER, c.subkey, c.name, -7), c.expected)
            << (c.name ? std::wstring(c.name).size() : 0) << " name chars, subkey "
            << (c.subkey ? std::wstring(c.subkey).size() : 0);
}

TEST(RegistrySettings, WritesDwordsCreatingTheKey) {
    TempRegistry reg;
    EXPECT_TRUE(reg_set_dword(HKEY_CURRENT_USER, kAppKey, L"RussianLaw", 1));
    EXPECT_EQ(reg_get_int(HKEY_CURRENT_USER, kAppKey, L"RussianLaw", 0), 1);
    // Looks at the stored text itself, so the write is confirmed without relying on reg_get_int.
    EXPECT_NE(reg.text().find("\"RussianLaw\"=dword:00000001"), std::string::npos);

    // A text value of the same name becomes a number.
    store_text(L"Lang", REG_SZ, L"1");
    EXPECT_TRUE(reg_set_dword(HKEY_CURRENT_USER, kAppKey, L"Lang", 0));
    DWORD type = REG_NONE;
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kAppKey, 0, 0, &key), ERROR_SUCCESS);
    // Null data and size pointers ask for the type alone.
    EXPECT_EQ(RegQueryValueExW(key, L"Lang", nullptr, &type, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    RegCloseKey(key);

    EXPECT_FALSE(reg_set_dword(HKEY_CURRENT_USER, kAppKey, L"", 1));
    EXPECT_FALSE(reg_set_dword(HKEY_CURRENT_USER, nullptr, L"Lang", 1));
    EXPECT_FALSE(reg_set_dword(reinterpret_cast<HKEY>(0x7777), kAppKey, L"Lang", 1));
    // The refused writes left the earlier 0 in place; a 5 would mean the value had been lost.
    EXPECT_EQ(reg_get_int(HKEY_CURRENT_USER, kAppKey, L"Lang", 5), 0);
}

TEST(RegistrySettings, FailedWriteAnswersFalse) {
    TempRegistry reg;
    // The store's path now treats reg.file() as a folder. With a plain file in that place nothing
    // can be kept there, so the write fails and the read gives its default.
    test_hooks::set_registry_file((reg.file() / "under-a-file.reg").string());
    reg.write_text("");
    EXPECT_FALSE(reg_set_dword(HKEY_CURRENT_USER, kAppKey, L"Lang", 1));
    EXPECT_EQ(reg_get_int(HKEY_CURRENT_USER, kAppKey, L"Lang", 3), 3);
}

}  // namespace
