#include "platform/base/base_api.h"
#include "platform/base/registry_format.h"
#include "platform/base/tests/temp_registry.h"
#include "platform/base/text_convert.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr const wchar_t* kAppKey = L"Software\\Brenmar\\Velk";

std::vector<BYTE> bytes(std::initializer_list<int> list) {
    std::vector<BYTE> out;
    for (int b : list) out.push_back(static_cast<BYTE>(b));
    return out;
}

std::vector<BYTE> wide_bytes(std::wstring_view units) {
    std::vector<BYTE> out(units.size() * sizeof(wchar_t));
    std::memcpy(out.data(), units.data(), out.size());
    return out;
}

template <class T>
std::vector<BYTE> raw_bytes(T v) {
    std::vector<BYTE> out(sizeof v);
    std::memcpy(out.data(), &v, sizeof v);
    return out;
}

LONG set(const wchar_t* subkey, const wchar_t* name, DWORD type, const std::vector<BYTE>& data) {
    HKEY key = nullptr;
    LONG rc = RegCreateKeyExW(HKEY_CURRENT_USER, subkey, 0, nullptr, REG_OPTION_NON_VOLATILE, 0, nullptr, &key,
                              nullptr);
    if (rc != ERROR_SUCCESS) return rc;
    rc = RegSetValueExW(key, name, 0, type, data.data(), static_cast<DWORD>(data.size()));
    RegCloseKey(key);
    return rc;
}

struct Stored {
    LONG rc;
    DWORD type;
    std::vector<BYTE> data;
};

Stored query(const wchar_t* subkey, const wchar_t* name) {
    HKEY key = nullptr;
    Stored s{RegOpenKeyExW(HKEY_CURRENT_USER, subkey, 0, KEY_READ, &key), REG_NONE, {}};
    if (s.rc != ERROR_SUCCESS) return s;
    DWORD size = 0;
    s.rc = RegQueryValueExW(key, name, nullptr, &s.type, nullptr, &size);
    if (s.rc == ERROR_SUCCESS) {
        s.data.resize(size);
        s.rc = RegQueryValueExW(key, name, nullptr, &s.type, s.data.data(), &size);
    }
    RegCloseKey(key);
    return s;
}

std::optional<DWORD> dword_of(const wchar_t* name) {
    const Stored s = query(kAppKey, name);
    if (s.rc != ERROR_SUCCESS || s.type != REG_DWORD || s.data.size() != 4) return std::nullopt;
    DWORD v = 0;
    std::memcpy(&v, s.data.data(), 4);
    return v;
}

// Files in the folder other than stores and their lock files.
std::vector<std::string> temporary_files(const std::filesystem::path& folder) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const auto name = entry.path().filename().string();
        if (!name.ends_with(".reg") && !name.ends_with(".reg.lock")) found.push_back(name);
    }
    return found;
}

struct TypeCase {
    const char* what;
    const wchar_t* name;
    DWORD type;
    std::vector<BYTE> data;
    const char* line;  // how the value stands in the store's text
};

// Every value type survives a write and a fresh read of the file with its type and bytes, and is
// written in the export format a registry editor reads.
TEST(Registry, EveryTypeRoundTripsThroughTheFile) {
    TempRegistry reg;
    std::vector<BYTE> long_blob(100);
    for (std::size_t i = 0; i < long_blob.size(); ++i) long_blob[i] = static_cast<BYTE>(i);
    const TypeCase cases[] = {
        {"language", L"Lang", REG_DWORD, raw_bytes<DWORD>(12), "\"Lang\"=dword:0000000c"},
        {"path with backslashes and quotes", L"Last file0", REG_SZ,
         wide_bytes(std::wstring_view(L"C:\\Docs\\\"Иванов\".kbx", 21)),
         "\"Last file0\"=\"C:\\\\Docs\\\\\\\"Иванов\\\".kbx\""},
        {"default value", L"", REG_SZ, wide_bytes(std::wstring_view(L"x", 2)), "@=\"x\""},
        {"text with a line break", L"Note", REG_SZ, wide_bytes(std::wstring_view(L"a\r\nb", 5)),
         "\"Note\"=hex(1):61,00,0d,00,0a,00,62,00,00,00"},
        {"binary", L"Blob", REG_BINARY, bytes({0x00, 0xFF, 0x10}), "\"Blob\"=hex:00,ff,10"},
        {"empty binary", L"Empty", REG_BINARY, {}, "\"Empty\"=hex:"},
        {"expandable text", L"Home", REG_EXPAND_SZ, wide_bytes(std::wstring_view(L"%HOME%", 7)),
         "\"Home\"=hex(2):25,00,48,00,4f,00,4d,00,45,00,25,00,00,00"},
        {"string list", L"List", REG_MULTI_SZ, wide_bytes(std::wstring_view(L"a\0бв\0", 6)),
         "\"List\"=hex(7):61,00,00,00,31,04,32,04,00,00,00,00"},
        {"64-bit number", L"Big", REG_QWORD, raw_bytes<std::uint64_t>(0x0102030405060708),
         "\"Big\"=hex(b):08,07,06,05,04,03,02,01"},
        {"dword of two bytes", L"Short", REG_DWORD, bytes({1, 2}), "\"Short\"=hex(4):01,02"},
        {"long binary", L"Long", REG_BINARY, long_blob, "\"Long\"=hex:00,01,02"},
    };
    for (const auto& c : cases) ASSERT_EQ(set(kAppKey, c.name, c.type, c.data), ERROR_SUCCESS) << c.what;

    const std::string text = reg.text();
    EXPECT_TRUE(text.starts_with("Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software]\n"));
    EXPECT_NE(text.find("[HKEY_CURRENT_USER\\Software\\Brenmar\\Velk]\n"), std::string::npos);
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
    for (const auto& c : cases) {
        EXPECT_NE(text.find(std::string(c.line)), std::string::npos) << c.what << "\n" << text;
        const Stored s = query(kAppKey, c.name);
        EXPECT_EQ(s.rc, ERROR_SUCCESS) << c.what;
        EXPECT_EQ(s.type, c.type) << c.what;
        EXPECT_EQ(s.data, c.data) << c.what;
    }
}

// Strings come back as whole, terminated strings whatever the caller handed over.
TEST(Registry, StringsAreStoredTerminated) {
    TempRegistry reg;
    const struct {
        const char* what;
        DWORD type;
        std::vector<BYTE> given;
        std::wstring_view read;
    } cases[] = {
        {"no terminator", REG_SZ, wide_bytes(L"12"), std::wstring_view(L"12", 3)},
        {"half a character at the end", REG_SZ, [] { auto b = wide_bytes(L"7"); b.push_back(1); return b; }(),
         std::wstring_view(L"7", 2)},
        {"text after the terminator", REG_SZ, wide_bytes(std::wstring_view(L"ab\0cd", 5)),
         std::wstring_view(L"ab", 3)},
        {"nothing at all", REG_SZ, {}, std::wstring_view(L"", 1)},
        {"list without its final terminator", REG_MULTI_SZ, wide_bytes(std::wstring_view(L"a\0b", 3)),
         std::wstring_view(L"a\0b\0", 5)},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(set(kAppKey, L"V", c.type, c.given), ERROR_SUCCESS) << c.what;
        const Stored s = query(kAppKey, L"V");
        EXPECT_EQ(s.type, c.type) << c.what;
        EXPECT_EQ(s.data, wide_bytes(c.read)) << c.what;
    }
}

TEST(Registry, MissingKeysAndValuesAndBadHandles) {
    TempRegistry reg;
    HKEY key = reinterpret_cast<HKEY>(1);
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kAppKey, 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key, nullptr);
    EXPECT_FALSE(std::filesystem::exists(reg.file())) << "opening must not create the store";

    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kAppKey, 0, nullptr, 0, 0, nullptr, &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    DWORD type = 0, size = 4;
    BYTE data[4];
    EXPECT_EQ(RegQueryValueExW(key, L"Lang", nullptr, &type, data, &size), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteValueW(key, L"Lang"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    // The key itself persists, a parent opens, and a second create finds it.
    HKEY parent = nullptr, again = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Brenmar", 0, KEY_READ, &parent), ERROR_SUCCESS);
    EXPECT_EQ(RegCreateKeyExW(parent, L"velk", 0, nullptr, 0, 0, nullptr, &again, &disposition), ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY) << "key names ignore case";
    EXPECT_EQ(RegSetValueExW(again, L"Lang", 0, REG_DWORD, raw_bytes<DWORD>(1).data(), 4), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValueW(again, L"LANG"), ERROR_SUCCESS);
    EXPECT_EQ(query(kAppKey, L"Lang").rc, ERROR_FILE_NOT_FOUND);
    RegCloseKey(again);
    RegCloseKey(parent);

    // A closed handle is no longer a key.
    EXPECT_EQ(RegQueryValueExW(key, L"Lang", nullptr, &type, data, &size), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegSetValueExW(key, L"Lang", 0, REG_DWORD, data, 4), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
}

TEST(Registry, SizeQueriesAndShortBuffers) {
    TempRegistry reg;
    const std::wstring_view path(L"/home/user/долг.kbx", 20);
    ASSERT_EQ(set(kAppKey, L"Last file0", REG_SZ, wide_bytes(path)), ERROR_SUCCESS);
    const DWORD needed = static_cast<DWORD>(path.size() * sizeof(wchar_t));

    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kAppKey, 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD type = REG_DWORD, size = 0;
    EXPECT_EQ(RegQueryValueExW(key, L"Last file0", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, needed);
    EXPECT_EQ(type, REG_SZ) << "the stored type replaces the caller's preset";

    std::vector<BYTE> buf(needed, 0xAA);
    size = needed - 1;
    EXPECT_EQ(RegQueryValueExW(key, L"Last file0", nullptr, &type, buf.data(), &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, needed);
    size = needed;
    EXPECT_EQ(RegQueryValueExW(key, L"Last file0", nullptr, &type, buf.data(), &size), ERROR_SUCCESS);
    EXPECT_EQ(buf, wide_bytes(path));
    EXPECT_EQ(RegQueryValueExW(key, L"Last file0", nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(RegQueryValueExW(key, L"Last file0", nullptr, &type, buf.data(), nullptr), ERROR_INVALID_PARAMETER);
    RegCloseKey(key);
}

struct DamagedCase {
    const char* what;
    std::string text;
    std::map<std::wstring, DWORD> readable;
    std::vector<std::wstring> lost;
};

std::string utf16_file(const std::wstring& text) {
    std::string out = "\xFF\xFE";
    for (char16_t u : to_utf16(text)) {
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>(u >> 8);
    }
    return out;
}

// A damaged or hand-edited store gives up only the lines it cannot read, and the next write keeps
// what was readable.
TEST(Registry, DamagedStoreReadsAsFarAsItCan) {
    const std::string head = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Brenmar\\Velk]\n";
    const DamagedCase cases[] = {
        {"garbage between values", head + "\"A\"=dword:00000001\nnot a value\n\"B\"=dword:zz\n\"C\"=dword:00000003\n",
         {{L"A", 1}, {L"C", 3}}, {L"B"}},
        {"cut in the middle of a line", head + "\"A\"=dword:00000001\n\"B\"=dwo", {{L"A", 1}}, {L"B"}},
        {"hex continuation cut off", head + "\"A\"=dword:00000001\n\"Bin\"=hex:01,02,\\\n", {{L"A", 1}}, {L"Bin"}},
        {"unterminated quote", head + "\"A\"=\"12\n\"C\"=dword:00000003\n", {{L"C", 3}}, {L"A"}},
        {"values outside the user's root",
         "\"X\"=dword:00000001\n[HKEY_LOCAL_MACHINE\\Software\\Brenmar\\Velk]\n\"Y\"=dword:00000002\n" + head +
             "\"A\"=dword:00000001\n",
         {{L"A", 1}}, {L"X", L"Y"}},
        {"broken section header ends the section", head + "\"A\"=dword:00000001\n[HKEY_CURRENT_USER\\Other\n\"C\"=dword:3\n",
         {{L"A", 1}}, {L"C"}},
        {"binary noise", std::string("\x00\xFF\xFE\x80\n\x1b[2J\n", 9) + head + "\"A\"=dword:00000001\n", {{L"A", 1}}, {}},
        {"no header, CRLF and a byte-order mark",
         "\xEF\xBB\xBF[HKEY_CURRENT_USER\\Software\\Brenmar\\Velk]\r\n\"A\"=dword:00000001\r\n", {{L"A", 1}}, {}},
        {"UTF-16 export", utf16_file(L"Windows Registry Editor Version 5.00\r\n\r\n"
                                     L"[HKEY_CURRENT_USER\\Software\\Brenmar\\Velk]\r\n\"A\"=dword:00000001\r\n"),
         {{L"A", 1}}, {}},
        {"empty file", "", {}, {L"A"}},
    };
    for (const auto& c : cases) {
        TempRegistry reg;
        reg.write_text(c.text);
        for (const auto& [name, value] : c.readable) EXPECT_EQ(dword_of(name.c_str()), value) << c.what;
        for (const auto& name : c.lost) EXPECT_EQ(query(kAppKey, name.c_str()).rc, ERROR_FILE_NOT_FOUND) << c.what;

        ASSERT_EQ(set(kAppKey, L"New", REG_DWORD, raw_bytes<DWORD>(9)), ERROR_SUCCESS) << c.what;
        EXPECT_EQ(dword_of(L"New"), 9u) << c.what;
        for (const auto& [name, value] : c.readable) EXPECT_EQ(dword_of(name.c_str()), value) << c.what;
    }
}

// A reader never sees a half-written store: while another process keeps rewriting it, every
// read is a whole file, and no temporary file is left behind.
TEST(Registry, WritesAreAtomic) {
    TempRegistry reg;
    ASSERT_EQ(set(kAppKey, L"Start", REG_DWORD, raw_bytes<DWORD>(0)), ERROR_SUCCESS);
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        bool ok = true;
        for (DWORD i = 0; i < 200; ++i) {
            // Values of growing length, so a partial file would be told apart by its end.
            std::wstring name = L"Value " + std::to_wstring(i);
            ok = ok && set(kAppKey, name.c_str(), REG_BINARY, std::vector<BYTE>(i % 50, 0x5A)) == ERROR_SUCCESS;
        }
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    while (waitpid(writer, &status, WNOHANG) == 0) {
        const std::string text = reg.text();
        ASSERT_EQ(format_registry(parse_registry(text)), text) << "a partly written store was seen";
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(query(kAppKey, L"Value 199").data, std::vector<BYTE>(199 % 50, 0x5A));
    EXPECT_EQ(temporary_files(reg.folder()), std::vector<std::string>{});
}

TEST(Registry, FailedWriteIsReportedAndChangesNothing) {
    TempRegistry reg;
    ASSERT_EQ(set(kAppKey, L"Lang", REG_DWORD, raw_bytes<DWORD>(1)), ERROR_SUCCESS);
    // A folder standing where the store should be: the new file cannot replace it.
    const auto blocked = reg.folder() / "blocked.reg";
    std::filesystem::create_directory(blocked);
    test_hooks::set_registry_file(blocked.string());
    EXPECT_NE(set(kAppKey, L"Lang", REG_DWORD, raw_bytes<DWORD>(0)), ERROR_SUCCESS);
    // A store whose folder cannot be made.
    test_hooks::set_registry_file((reg.file() / "under-a-file.reg").string());
    EXPECT_NE(set(kAppKey, L"Lang", REG_DWORD, raw_bytes<DWORD>(0)), ERROR_SUCCESS);

    test_hooks::set_registry_file(reg.file().string());
    EXPECT_EQ(dword_of(L"Lang"), 1u);
    EXPECT_EQ(temporary_files(reg.folder()), std::vector<std::string>{});
}

// Several processes writing the same key at once lose nothing, and a key opened afterwards sees
// what the other processes wrote.
TEST(Registry, ConcurrentWritersLoseNoValue) {
    TempRegistry reg;
    ASSERT_EQ(set(kAppKey, L"Lang", REG_DWORD, raw_bytes<DWORD>(1)), ERROR_SUCCESS);
    ASSERT_EQ(dword_of(L"Lang"), 1u);  // this process has read the store before the others write

    constexpr int kWriters = 4, kValuesEach = 25;
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    std::vector<pid_t> writers;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(gate[1]);
            char c;
            (void)!read(gate[0], &c, 1);  // all start together once the gate closes
            bool ok = true;
            for (int i = 0; i < kValuesEach; ++i) {
                const std::wstring name = L"W" + std::to_wstring(w) + L"-" + std::to_wstring(i);
                ok = ok && set(kAppKey, name.c_str(), REG_DWORD, raw_bytes<DWORD>(w * 100 + i)) == ERROR_SUCCESS;
            }
            _exit(ok ? 0 : 1);
        }
        writers.push_back(pid);
    }
    close(gate[0]);
    close(gate[1]);
    for (pid_t pid : writers) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(dword_of(L"Lang"), 1u);
    for (int w = 0; w < kWriters; ++w)
        for (int i = 0; i < kValuesEach; ++i) {
            const std::wstring name = L"W" + std::to_wstring(w) + L"-" + std::to_wstring(i);
            EXPECT_EQ(dword_of(name.c_str()), static_cast<DWORD>(w * 100 + i)) << to_utf8(name);
        }
}

TEST(Registry, StoreLocationFollowsTheEnvironment) {
    TempRegistry reg;
    test_hooks::set_registry_file("");
    const char* saved_file = std::getenv("TALLIMO_REGISTRY_FILE");
    const char* saved_config = std::getenv("XDG_CONFIG_HOME");
    const std::string keep_file = saved_file ? saved_file : "", keep_config = saved_config ? saved_config : "";

    unsetenv("TALLIMO_REGISTRY_FILE");
    setenv("XDG_CONFIG_HOME", reg.folder().c_str(), 1);
    ASSERT_EQ(set(kAppKey, L"Lang", REG_DWORD, raw_bytes<DWORD>(1)), ERROR_SUCCESS);
    EXPECT_TRUE(std::filesystem::exists(reg.folder() / "tallimo" / "registry.reg"));

    const auto chosen = reg.folder() / "chosen.reg";
    setenv("TALLIMO_REGISTRY_FILE", chosen.c_str(), 1);
    ASSERT_EQ(set(kAppKey, L"Lang", REG_DWORD, raw_bytes<DWORD>(0)), ERROR_SUCCESS);
    EXPECT_TRUE(std::filesystem::exists(chosen));

    saved_file ? setenv("TALLIMO_REGISTRY_FILE", keep_file.c_str(), 1) : unsetenv("TALLIMO_REGISTRY_FILE");
    saved_config ? setenv("XDG_CONFIG_HOME", keep_config.c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
