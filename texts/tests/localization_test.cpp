/*
 * Checks the message table, the choice of language and its storing in the registry. A fixture
 * points the registry at a temporary file for each test, so that stored values neither come from
 * the user's settings nor reach them. The running language is a global that outlives a test, which
 * is why the fixture saves it and puts it back. Tests of the stored value write it through the
 * registry calls or write_language and read it with read_language, which bypasses the cached
 * language; the table tests switch the cached one with set_current_language.
 */
#include "texts/localization.h"

#include "platform/base/base_api.h"
#include "platform/base/test_hooks.h"
#include "settings/registry_settings.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::string_view_literals;

// Written out in full, so the tests also pin the key's path: a value stored here is seen by
// read_language only if both name the same key.
constexpr const wchar_t* kAppKey = L"Software\\Brenmar\\Velk";

// Each test keeps the registry in a file of its own and restores the language it found.
class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test's name keep test programs running side by side from sharing
        // a registry file.
        path_ = std::filesystem::temp_directory_path() /
                ("tallimo_lang_" + std::to_string(::getpid()) + "_" + info->name() + ".reg");
        // A file left by an earlier run with the same process id would bring stored values into a
        // test that expects none.
        std::filesystem::remove(path_);
        test_hooks::set_registry_file(path_.string());
        // Asked after the registry has been redirected, because the first lookup in the process
        // reads the registry.
        saved_language_ = current_language();
    }
    void TearDown() override
    {
        // Without this a test that ends in Russian would hand that language to the next one.
        set_current_language(saved_language_);
        test_hooks::set_registry_file("");
        std::filesystem::remove(path_);
    }

    std::filesystem::path path_;
    int saved_language_ = 0;
};

// The number is a plain int so that a case can name places outside the table, and the texts are
// views so that the filter keeps its embedded NULs.
struct MessageCase {
    int index;
    std::wstring_view english;
    std::wstring_view russian;
};

// Samples the table by number, so a text inserted or removed in the middle shows up as a shift in
// the later cases. 85 is the first number past the end and -1 the last before the start; both must
// give the empty text.
TEST_F(LocalizationTest, MessagesInBothLanguages)
{
    const MessageCase cases[] = {
        {0, L"Error"sv, L"Ошибка"sv},
        {5, L"In section 'workdays' every work day mast have only one year"sv,
         L"В разделе workdays год у каждого форсированного рабочего дня должен быть один"sv},
        {10, L"Wrong Calculation ID"sv, L"Неверный идентификатор расчета"sv},
        {36, L"Calculation (*.kbx)\0*.kbx\0\0"sv, L"Расчет (*.kbx)\0*.kbx\0\0"sv},
        {38, L"Save calculation"sv, L"Сохранить расчет"sv},
        {39, L""sv, L""sv},
        {43, L""sv, L""sv},
        {44, L"VAT calculation"sv, L"Работа с НДС"sv},
        {55, L"Days calculation: "sv, L"Подсчет дней: "sv},
        {65, L"help\\help.htm"sv, L"help\\help_ru.htm"sv},
        {67, L"VAT %.1f%%"sv, L"с НДС %.1f%%"sv},
        {68, L"* With misprint calculation: %.2lf"sv, L"* С учётом опечатки: %.2lf"sv},
        {69, L"The result is too large to be computed"sv, L"Результат слишком велик, чтобы его вычислить"sv},
        {70, L"Can't save settings: the settings file can't be read or written. Changes made now will not be kept."sv,
         L"Не могу сохранить настройки: файл настроек недоступен для чтения или записи. Сделанные сейчас изменения не сохранятся."sv},
        {71, L"Days\u2026"sv, L"Дни\u2026"sv},
        {74, L"Debts and payments"sv, L"Долги и платежи"sv},
        {75, L"Keypad"sv, L"Клавиатура"sv},
        {82, L"Point"sv, L"Запятая"sv},
        {83, L"Penalty calculation"sv, L"Расчет неустойки"sv},
        {85, L""sv, L""sv},
        {-1, L""sv, L""sv},
    };
    for (int lang : {0, 1}) {
        set_current_language(lang);
        for (const auto& c : cases) {
            const std::wstring_view expected = lang == 0 ? c.english : c.russian;
            // The places past either end of the table are asked for by number.
            const auto message = static_cast<Message>(c.index);
            // Compares the full length: for message 36 the pattern and the closing NULs count as
            // well.
            EXPECT_EQ(message_view(message), expected) << "message " << c.index << ", language " << lang;
            // The plain text stops at the first NUL, and is always terminated.
            EXPECT_EQ(std::wstring_view(message_text(message)), expected.substr(0, expected.find(L'\0')))
                << "message " << c.index << ", language " << lang;
        }
    }
}

TEST_F(LocalizationTest, ResourceIdsFollowTheLanguage)
{
    set_current_language(0);
    EXPECT_EQ(localized_id(2012), 2012);
    set_current_language(1);
    EXPECT_EQ(localized_id(2012), 3012);
    EXPECT_EQ(localized_id(2200), 3200);
}

// The desktop's locale as the environment names it, put back afterwards.
class DesktopLocale {
public:
    // Copies the values, since a pointer from getenv may no longer hold once setenv has run. An
    // unset variable is kept apart from an empty one, so each can be restored as it was.
    DesktopLocale()
    {
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            const char* value = std::getenv(kNames[i]);
            saved_[i] = value ? std::optional<std::string>(value) : std::nullopt;
        }
    }
    // Restoring in the destructor also covers a failed ASSERT, which leaves the test function
    // early.
    ~DesktopLocale()
    {
        for (std::size_t i = 0; i < kNames.size(); ++i)
            saved_[i] ? ::setenv(kNames[i], saved_[i]->c_str(), 1) : ::unsetenv(kNames[i]);
    }
    // A null argument removes the variable, while "" sets it to an empty text; the cases need
    // both.
    void set(const char* all, const char* messages, const char* lang) const
    {
        const char* values[] = {all, messages, lang};
        for (std::size_t i = 0; i < kNames.size(); ++i)
            values[i] ? ::setenv(kNames[i], values[i], 1) : ::unsetenv(kNames[i]);
    }

private:
    // The order matches the parameters of set and the slots of saved_, which are paired by index.
    static constexpr std::array<const char*, 3> kNames = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::array<std::optional<std::string>, 3> saved_;
};

// Until the user chooses, the program speaks the desktop's language: Russian on a Russian
// desktop, English on any other; a stored choice wins over the desktop.
TEST_F(LocalizationTest, TheFirstStartSpeaksTheDesktopsLanguage)
{
    const DesktopLocale desktop;
    // The last three cases test precedence: empty variables are passed over, LC_MESSAGES beats
    // LANG, and LC_ALL beats LANG.
    const struct {
        const char* all;
        const char* messages;
        const char* lang;
        int language;
    } cases[] = {
        {nullptr, nullptr, "ru_RU.UTF-8", 1},
        {nullptr, nullptr, "ru_UA.UTF-8", 1},
        {nullptr, nullptr, "en_US.UTF-8", 0},
        {nullptr, nullptr, "de_DE.UTF-8", 0},
        {nullptr, nullptr, "C.UTF-8", 0},
        {nullptr, nullptr, nullptr, 0},
        {"", "", "ru_RU.UTF-8", 1},
        {nullptr, "en_GB.UTF-8", "ru_RU.UTF-8", 0},
        {"ru_RU.UTF-8", nullptr, "en_US.UTF-8", 1},
    };
    // These two checks must come before the loop, which creates the key; here opening it fails,
    // and the desktop has to decide.
    desktop.set(nullptr, nullptr, "ru_RU.UTF-8");
    EXPECT_EQ(read_language(), 1) << "no application key";
    desktop.set(nullptr, nullptr, "en_US.UTF-8");
    EXPECT_EQ(read_language(), 0) << "no application key";
    for (const auto& c : cases) {
        desktop.set(c.all, c.messages, c.lang);
        const std::string shown = std::string(c.all ? c.all : "-") + " " + (c.messages ? c.messages : "-") + " " +
                                  (c.lang ? c.lang : "-");
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kAppKey, 0, nullptr, 0, 0, nullptr, &key, nullptr), ERROR_SUCCESS);
        // From the second round on, the write_language call of the round before has left a value.
        // Removing it gives the state of a key without a value; in the first round there is
        // nothing to remove, so the result is not checked.
        RegDeleteValueW(key, L"Lang");
        RegCloseKey(key);
        EXPECT_EQ(read_language(), c.language) << "no stored language, " << shown;
        // Stores the opposite of what the desktop says, so the next check cannot pass by falling
        // back to the desktop.
        ASSERT_TRUE(write_language(c.language == 1 ? 0 : 1));
        EXPECT_EQ(read_language(), c.language == 1 ? 0 : 1) << "the stored choice wins, " << shown;
    }
}

TEST_F(LocalizationTest, StoredLanguageIsEnglishUnlessOne)
{
    // The value is read into four bytes whatever its type: the number 1 in them is Russian.
    const auto dword = [](DWORD v) {
        return std::vector<BYTE>{BYTE(v), BYTE(v >> 8), BYTE(v >> 16), BYTE(v >> 24)};
    };
    const std::wstring one = L"1";
    const auto* one_bytes = reinterpret_cast<const BYTE*>(one.c_str());
    // The type is ignored and the bytes decide. Four binary bytes holding 1 mean Russian, eight do
    // not fit and mean English, and the text "1" holds the character's code, 49, not the number 1.
    const struct {
        const char* stored;
        DWORD type;
        std::vector<BYTE> data;
        int language;
    } cases[] = {
        {"0", REG_DWORD, dword(0), 0},
        {"1", REG_DWORD, dword(1), 1},
        {"2", REG_DWORD, dword(2), 0},
        {"7", REG_DWORD, dword(7), 0},
        {"0xFFFFFFFF", REG_DWORD, dword(0xFFFFFFFF), 0},
        {"the text \"1\"", REG_SZ, {one_bytes, one_bytes + (one.size() + 1) * sizeof(wchar_t)}, 0},
        {"1 in four binary bytes", REG_BINARY, dword(1), 1},
        {"1 in eight binary bytes", REG_BINARY, {1, 0, 0, 0, 0, 0, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        HKEY key = nullptr;
        // Opens the key if an earlier round made it, and the value is then overwritten, so no
        // round sees the data of another.
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kAppKey, 0, nullptr, 0, 0, nullptr, &key, nullptr), ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueExW(key, L"Lang", 0, c.type, c.data.data(), static_cast<DWORD>(c.data.size())),
                  ERROR_SUCCESS);
        RegCloseKey(key);
        EXPECT_EQ(read_language(), c.language) << "stored " << c.stored;
    }
}

TEST_F(LocalizationTest, WritingTheLanguageCreatesTheKeyAndLeavesTheRunAlone)
{
    set_current_language(0);
    EXPECT_FALSE(write_language(2));
    // The default of -1 tells an absent value from a stored 0.
    EXPECT_EQ(reg_get_int(HKEY_CURRENT_USER, kAppKey, L"Lang", -1), -1) << "nothing stored for 2";

    EXPECT_TRUE(write_language(1));
    // The store now says Russian while the run stays English: the next two checks would fail if
    // writing also changed the cached language.
    EXPECT_EQ(read_language(), 1);
    EXPECT_EQ(current_language(), 0);
    EXPECT_EQ(std::wstring_view(message_text(Message::Error)), L"Error"sv);

    EXPECT_TRUE(write_language(0));
    EXPECT_EQ(read_language(), 0);
}

// The texts are taken once, in the language of the first lookup, so a later change of the
// language does not reach them.
TEST_F(LocalizationTest, FileErrorTextsAreFetchedOnce)
{
    // An earlier test in the same process may already have fixed these texts, so their language is
    // found out here and not assumed.
    const std::wstring fetched = file_error_text(1);
    set_current_language(0);
    const int fetched_language = fetched == message_text(Message::FileCannotOpen) ? 0 : 1;
    for (int lang : {0, 1}) {
        set_current_language(lang);
        EXPECT_EQ(std::wstring_view(file_error_text(0)), L"OK"sv);
        for (int code = 1; code <= 5; ++code) {
            set_current_language(fetched_language);
            // Code 1 is message 6 + 1 - 1 = 6 and code 5 is message 10. The expected text is taken
            // in the fetched language, then the language under test is set again, so a text looked
            // up afresh would differ in one of the two rounds.
            const std::wstring expected = message_text(static_cast<Message>(static_cast<int>(Message::FileCannotOpen) + code - 1));
            set_current_language(lang);
            EXPECT_EQ(file_error_text(code), expected) << "code " << code << ", language " << lang;
        }
        // 6 is the first code past the array.
        EXPECT_EQ(std::wstring_view(file_error_text(6)), L""sv);
    }
}

}  // namespace
