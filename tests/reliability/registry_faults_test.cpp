// The registry store when its file is damaged, unreadable, written by two processes at once or
// left by a writer killed midway: what can be read is read, the rest falls back to defaults,
// values are never lost, and the store is always a whole file.
#include "platform/base/base_api.h"
#include "platform/base/registry_format.h"
#include "platform/base/test_hooks.h"
#include "platform/base/text_convert.h"
#include "settings/registry_settings.h"
#include "tests/reliability/fault_support.h"

#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using reliability::TempFolder;
namespace fs = std::filesystem;

constexpr const wchar_t* kAppKey = L"Software\\Brenmar\\Velk";

// A store as the program writes it: the language, the law switch and two recent files.
constexpr std::string_view kStore =
    "Windows Registry Editor Version 5.00\n"
    "\n"
    "[HKEY_CURRENT_USER\\Software\\Brenmar\\Velk]\n"
    "\"Lang\"=dword:00000001\n"
    "\"RussianLaw\"=dword:00000001\n"
    "\"Last file0\"=\"/home/user/долг.kbx\"\n"
    "\"Last file1\"=\"/home/user/debt.kbx\"\n"
    "\n";

// The store's own file in a fresh folder, for one test.
class StoreFile {
public:
    StoreFile() : file_(folder_ / "registry.reg") { test_hooks::set_registry_file(file_.string()); }
    ~StoreFile() { test_hooks::set_registry_file(""); }
    const fs::path& file() const { return file_; }
    const fs::path& folder() const { return folder_.path(); }

private:
    TempFolder folder_;
    fs::path file_;
};

std::optional<std::wstring> read_text_value(const wchar_t* name)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kAppKey, 0, 0, &key) != ERROR_SUCCESS) return std::nullopt;
    std::vector<wchar_t> text(512, L'\0');
    DWORD type = 0, size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    const LONG rc = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS || type != REG_SZ) return std::nullopt;
    return std::wstring(text.data());
}

int lang() { return reg_get_int(HKEY_CURRENT_USER, kAppKey, L"Lang", 0); }
int russian_law() { return reg_get_int(HKEY_CURRENT_USER, kAppKey, L"RussianLaw", 0); }

// A store file is whole when it is exactly what the store writes for what it holds.
bool whole_store(const std::string& text)
{
    return text.starts_with("Windows Registry Editor Version 5.00\n") && format_registry(parse_registry(text)) == text;
}

std::string cut_before(std::string_view text, std::string_view marker, std::size_t keep = 0)
{
    return std::string(text.substr(0, text.find(marker) + keep));
}

std::string replaced(std::string text, std::string_view what, std::string_view with)
{
    text.replace(text.find(what), what.size(), with);
    return text;
}

// The store as another system exports it, UTF-16 with its byte-order mark, cut after an odd
// number of bytes inside the marker's text.
std::string utf16_cut_inside(std::string_view utf8, std::wstring_view marker)
{
    const std::wstring wide = from_utf8(utf8);
    std::string out = "\xFF\xFE";
    for (const char16_t u : to_utf16(wide)) {
        out.push_back(static_cast<char>(u & 0xFF));
        out.push_back(static_cast<char>(u >> 8));
    }
    return out.substr(0, 2 + 2 * wide.find(marker) + 3);
}

std::string garbage(std::size_t size)
{
    std::string bytes(size, '\0');
    unsigned state = 12345;
    for (char& c : bytes) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 16);
    }
    return bytes;
}

struct DamageCase {
    const char* name;
    std::string text;
    int lang;
    int russian_law;
    std::optional<std::wstring> last_file0;
    std::optional<std::wstring> last_file1;
};

const std::wstring kFile0 = L"/home/user/долг.kbx";
const std::wstring kFile1 = L"/home/user/debt.kbx";

const DamageCase kDamage[] = {
    {"intact", std::string(kStore), 1, 1, kFile0, kFile1},
    {"cut_inside_the_last_value", cut_before(kStore, "debt.kbx"), 1, 1, kFile0, std::nullopt},
    {"cut_inside_a_value_name", cut_before(kStore, "Law\""), 1, 0, std::nullopt, std::nullopt},
    {"cut_inside_a_Cyrillic_letter", cut_before(kStore, "олг", 1), 1, 1, std::nullopt, std::nullopt},
    {"cut_after_the_section_line", cut_before(kStore, "\"Lang"), 0, 0, std::nullopt, std::nullopt},
    {"binary_garbage_between_values", replaced(std::string(kStore), "\"RussianLaw", garbage(300) + "\n\"RussianLaw"), 1, 1,
     kFile0, kFile1},
    {"NULs_over_a_value", replaced(std::string(kStore), "\"Lang\"=dword:00000001", std::string(21, '\0')), 0, 1, kFile0,
     kFile1},
    {"hex_value_cut_at_its_continuation", std::string(kStore) + "[HKEY_CURRENT_USER\\Software\\Brenmar\\Velk]\n\"Placement\"=hex:01,02,\\\n",
     1, 1, kFile0, kFile1},
    {"UTF16_store_cut_at_an_odd_byte", utf16_cut_inside(kStore, L"debt"), 1, 1, kFile0, std::nullopt},
    {"all_garbage", garbage(4096), 0, 0, std::nullopt, std::nullopt},
    {"empty", "", 0, 0, std::nullopt, std::nullopt},
};

void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

class StoreDamage : public ::testing::TestWithParam<DamageCase> {};

// Reading takes what can be read; the next write keeps all of it and leaves a whole store.
TEST_P(StoreDamage, ReadsWhatItCanAndKeepsItOnTheNextWrite)
{
    const DamageCase& c = GetParam();
    StoreFile store;
    reliability::put_file(store.file(), c.text);

    auto expect_values = [&](const char* when) {
        EXPECT_EQ(lang(), c.lang) << when;
        EXPECT_EQ(russian_law(), c.russian_law) << when;
        EXPECT_EQ(read_text_value(L"Last file0"), c.last_file0) << when;
        EXPECT_EQ(read_text_value(L"Last file1"), c.last_file1) << when;
    };
    expect_values("before a write");
    ASSERT_TRUE(reg_set_dword(HKEY_CURRENT_USER, kAppKey, L"Written", 7));
    expect_values("after a write");
    EXPECT_EQ(reg_get_int(HKEY_CURRENT_USER, kAppKey, L"Written", 0), 7);
    EXPECT_TRUE(whole_store(reliability::file_bytes(store.file())));
}

INSTANTIATE_TEST_SUITE_P(Files, StoreDamage, ::testing::ValuesIn(kDamage), [](const auto& info) { return info.param.name; });

// Only a regular file of at most 16 MB is read as the store: a named pipe, a link to a device
// or a huge file gives the defaults at once, counts as a fault, and is not written over. Each
// read runs in a child process with a deadline, so that a read that blocks or never ends fails.
TEST(StoreFaults, OnlyARegularFileOfBoundedSizeIsRead)
{
    struct Case {
        const char* name;
        void (*make)(const fs::path& store);
    };
    const Case cases[] = {
        {"a named pipe", [](const fs::path& store) { ASSERT_EQ(mkfifo(store.c_str(), 0600), 0); }},
        {"a link to /dev/zero", [](const fs::path& store) { fs::create_symlink("/dev/zero", store); }},
        {"a store of 17 MB", [](const fs::path& store) {
             reliability::put_file(store, std::string(kStore) + std::string(17 * 1024 * 1024, ';'));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreFile store;
        c.make(store.file());
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            alarm(20);
            const DWORD faults = registry_store_faults();
            const bool defaults = lang() == 0 && russian_law() == 0;
            const bool refused = !reg_set_dword(HKEY_CURRENT_USER, kAppKey, L"Lang", 1);
            _exit(defaults && refused && registry_store_faults() > faults ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << (WIFSIGNALED(status) ? "the read did not end" : "the store was read or written");
        EXPECT_FALSE(fs::exists(store.folder() / "registry.reg.damaged"));
    }
}

// A store that is no store at all is kept beside it as registry.reg.damaged (the newest such copy
// only), counts as one fault so the user is told, and gives the defaults; the next write makes
// the store whole. A store with some bad lines keeps the rest and is no damaged store.
TEST(StoreFaults, AStoreThatIsNoStoreIsKeptBesideIt)
{
    const std::string cases[] = {"", garbage(4096), cut_before(kStore, "Editor"), "{\"lang\": 1}\n"};
    for (const std::string& text : cases) {
        StoreFile store;
        const fs::path copy = store.folder() / "registry.reg.damaged";
        reliability::put_file(copy, "an older damaged store");
        reliability::put_file(store.file(), text);
        const DWORD faults = registry_store_faults();
        EXPECT_EQ(lang(), 0);
        EXPECT_EQ(registry_store_faults(), faults + 1);
        EXPECT_EQ(reliability::file_bytes(copy), text);
        ASSERT_TRUE(reg_set_dword(HKEY_CURRENT_USER, kAppKey, L"Lang", 1));
        EXPECT_EQ(lang(), 1);
        EXPECT_TRUE(whole_store(reliability::file_bytes(store.file())));
        EXPECT_EQ(registry_store_faults(), faults + 1) << "told once";
        EXPECT_EQ(reliability::file_bytes(copy), text);
    }
    StoreFile store;
    reliability::put_file(store.file(), replaced(std::string(kStore), "\"RussianLaw", garbage(300) + "\n\"RussianLaw"));
    const DWORD faults = registry_store_faults();
    EXPECT_EQ(lang(), 1);
    EXPECT_EQ(registry_store_faults(), faults);
    EXPECT_FALSE(fs::exists(store.folder() / "registry.reg.damaged"));
}

// A store the user may not read gives the defaults, and no write replaces what it could not see.
TEST(StoreFaults, UnreadableStoreGivesDefaultsAndIsNotOverwritten)
{
    StoreFile store;
    reliability::put_file(store.file(), kStore);
    if (reliability::running_as_root()) {
        ASSERT_EQ(chown(store.folder().c_str(), reliability::kNobody, reliability::kNobody), 0);
        ASSERT_EQ(chown(store.file().c_str(), reliability::kNobody, reliability::kNobody), 0);
    }
    chmod(store.file().c_str(), 0);

    // Bit 0: the language read as its default; bit 1: the write was refused.
    const int answer = reliability::run_in_child({.unprivileged = true}, [] {
        return (lang() == 0 ? 1 : 0) | (!reg_set_dword(HKEY_CURRENT_USER, kAppKey, L"Lang", 0) ? 2 : 0);
    });
    EXPECT_EQ(answer, 3);
    chmod(store.file().c_str(), 0600);
    EXPECT_EQ(reliability::file_bytes(store.file()), kStore);
}

// A store that turns unreadable while the program runs keeps answering with what was read of it,
// counts each read and write it refused as a fault, and is not overwritten. A missing store and
// a change that refuses itself are no faults.
TEST(StoreFaults, AStoreTurningUnreadableKeepsWhatWasReadAndCountsItsFaults)
{
    StoreFile store;
    const DWORD before_missing = registry_store_faults();
    EXPECT_EQ(lang(), 0) << "no store yet";
    EXPECT_EQ(registry_store_faults(), before_missing) << "a missing store is no fault";
    reliability::put_file(store.file(), kStore);
    ASSERT_EQ(lang(), 1);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kAppKey, 0, 0, &key), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValueW(key, L"No such value"), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
    EXPECT_EQ(registry_store_faults(), before_missing) << "a change that refused itself is no fault";

    if (reliability::running_as_root()) {
        ASSERT_EQ(chown(store.folder().c_str(), reliability::kNobody, reliability::kNobody), 0);
        ASSERT_EQ(chown(store.file().c_str(), reliability::kNobody, reliability::kNobody), 0);
    }
    chmod(store.file().c_str(), 0);
    // Bit 0: the values as read before; bit 1: the write refused; bit 2: both counted as faults.
    const int answer = reliability::run_in_child({.unprivileged = true}, [] {
        const DWORD before = registry_store_faults();
        const bool kept = lang() == 1 && russian_law() == 1 && read_text_value(L"Last file1") == kFile1;
        const bool refused = !reg_set_dword(HKEY_CURRENT_USER, kAppKey, L"RussianLaw", 0);
        const bool counted = registry_store_faults() >= before + 2;
        return (kept ? 1 : 0) | (refused ? 2 : 0) | (counted ? 4 : 0);
    });
    EXPECT_EQ(answer, 7);
    chmod(store.file().c_str(), 0600);
    EXPECT_EQ(reliability::file_bytes(store.file()), kStore);
}

// kStore as the store itself writes it (with a section for each key above the program's).
void seed_store(const StoreFile& store)
{
    reliability::put_file(store.file(), kStore);
    ASSERT_TRUE(reg_set_dword(HKEY_CURRENT_USER, kAppKey, L"Lang", 1));
    ASSERT_TRUE(whole_store(reliability::file_bytes(store.file())));
}

std::wstring writer_name(int writer) { return L"Writer " + std::to_wstring(writer); }

// Processes that write at the same time lose none of each other's values, and whoever looks at
// the file in the meantime finds a whole store.
TEST(StoreFaults, ProcessesWritingAtOnceLoseNothing)
{
    StoreFile store;
    seed_store(store);
    constexpr int kWriters = 3;
    constexpr int kWrites = 40;
    std::vector<pid_t> writers;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            bool ok = true;
            for (int k = 1; k <= kWrites; ++k)
                ok = reg_set_dword(HKEY_CURRENT_USER, kAppKey, writer_name(w).c_str(), k) && ok;
            _exit(ok ? 0 : 1);
        }
        writers.push_back(pid);
    }
    int whole = 0, broken = 0, running = kWriters;
    while (running > 0) {
        (whole_store(reliability::file_bytes(store.file())) ? whole : broken)++;
        running = 0;
        for (const pid_t pid : writers) running += waitpid(pid, nullptr, WNOHANG) == 0;
    }
    EXPECT_EQ(broken, 0) << "a half-written store was seen (" << whole << " whole ones)";
    for (int w = 0; w < kWriters; ++w)
        EXPECT_EQ(reg_get_int(HKEY_CURRENT_USER, kAppKey, writer_name(w).c_str(), 0), kWrites);
    EXPECT_EQ(lang(), 1);
    EXPECT_EQ(read_text_value(L"Last file0"), kFile0);
    EXPECT_EQ(reliability::names_in(store.folder()), (std::set<std::string>{"registry.reg", "registry.reg.lock"}));
}

// A writer killed at any point of a write leaves the store it found or the one it was writing,
// never a part of either.
TEST(StoreFaults, WriterKilledMidwayLeavesAWholeStore)
{
    StoreFile store;
    seed_store(store);
    const std::vector<BYTE> placement(64 * 1024, 0xAB);
    for (int writes_before_kill : {1, 3, 7}) {
        int progress[2];
        ASSERT_EQ(pipe(progress), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(progress[0]);
            HKEY key = nullptr;
            RegCreateKeyExW(HKEY_CURRENT_USER, kAppKey, 0, nullptr, 0, 0, nullptr, &key, nullptr);
            for (;;) {
                RegSetValueExW(key, L"Placement", 0, REG_BINARY, placement.data(), static_cast<DWORD>(placement.size()));
                if (write(progress[1], "+", 1) != 1) _exit(1);
            }
        }
        close(progress[1]);
        char mark = 0;
        for (int i = 0; i < writes_before_kill; ++i) ASSERT_EQ(read(progress[0], &mark, 1), 1);
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        close(progress[0]);

        const std::string text = reliability::file_bytes(store.file());
        EXPECT_TRUE(whole_store(text)) << "after " << writes_before_kill << " writes";
        EXPECT_EQ(lang(), 1);
        EXPECT_EQ(read_text_value(L"Last file1"), kFile1);
    }
}

} // namespace
