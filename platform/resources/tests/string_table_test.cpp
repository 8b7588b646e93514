#include "platform/resources/string_table.h"

#include "platform/resources/resource_image.h"
#include "platform/resources/tests/test_resource_ids.h"
#include "resources/resource.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct StringCase {
    const char* name;
    UINT id;
    int buffer_size;
    int expected_length;
    std::wstring expected;
};

TEST(StringTable, LoadStringCopiesTheStringInTheBufferAndItsLanguage) {
    const StringCase cases[] = {
        {"English label", TEST_IDS_OK, 100, 2, L"OK"},
        {"Russian copy: a Cyrillic O then a Latin K", TEST_IDS_OK + TEST_RUSSIAN_OFFSET, 100, 2, L"\u041EK"},
        {"Russian word", TEST_IDS_CANCEL + TEST_RUSSIAN_OFFSET, 100, 6, L"Отмена"},
        {"cut to the buffer, terminator kept", TEST_IDS_LONG, 6, 5, L"Calcu"},
        {"a buffer of one holds only the terminator", TEST_IDS_LONG, 1, 0, L""},
        {"a character outside the 16-bit range is one wide character", TEST_IDS_CLEF, 100, 11, L"Clef \U0001D11E sign"},
        {"an id missing from a block that exists", TEST_IDS_MENU + 1, 100, 0, L""},
        {"an id whose block does not exist", 7900, 100, 0, L""},
        {"program: title", IDS_APP_TITLE, 100, 7, L"Tallimo"},
        {"program: window class", IDS_WINDOW_CLASS, 100, 4, L"VELK"},
        {"program: Help", IDS_HELP, 100, 4, L"Help"},
        {"program: Menu", IDS_MENU, 100, 4, L"Menu"},
        {"program: Russian Menu", IDS_MENU + RUSSIAN_ID_OFFSET, 100, 4, L"Меню"},
        {"program: Russian OK beside Cancel", IDS_OK_OF_TWO + RUSSIAN_ID_OFFSET, 100, 2, L"\u041EK"},
        {"program: Russian lone OK is Latin", IDS_OK + RUSSIAN_ID_OFFSET, 100, 2, L"OK"},
        {"program: Russian Cancel", IDS_CANCEL + RUSSIAN_ID_OFFSET, 100, 6, L"Отмена"},
        {"program: Russian Calculation", IDS_CALCULATION + RUSSIAN_ID_OFFSET, 100, 6, L"Расчет"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::wstring buffer(110, L'Z');
        const int length = LoadStringW(GetModuleHandleW(nullptr), c.id, buffer.data(), c.buffer_size);
        EXPECT_EQ(length, c.expected_length);
        EXPECT_EQ(std::wstring(buffer.c_str()), c.expected);
        // Nothing is written past the buffer the caller gave.
        EXPECT_EQ(buffer[static_cast<std::size_t>(c.buffer_size)], L'Z');
    }
}

TEST(StringTable, ABufferSizeOfZeroGivesTheStringItself) {
    const wchar_t* first = nullptr;
    ASSERT_EQ(LoadStringW(nullptr, TEST_IDS_LONG, reinterpret_cast<LPWSTR>(&first), 0), 20);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(std::wstring(first, 20), L"Calculation settings");
    // The same string, read-only and in place for the whole run.
    const wchar_t* again = nullptr;
    LoadStringW(nullptr, TEST_IDS_LONG, reinterpret_cast<LPWSTR>(&again), 0);
    EXPECT_EQ(again, first);

    const wchar_t* missing = nullptr;
    EXPECT_EQ(LoadStringW(nullptr, 7900, reinterpret_cast<LPWSTR>(&missing), 0), 0);
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(LoadStringW(nullptr, TEST_IDS_OK, nullptr, 10), 0);
}

}  // namespace
