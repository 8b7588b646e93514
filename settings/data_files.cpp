/*
 * Turns a data file's name into a path, preferring the copy in the user's folder to the one beside
 * the executable. Paths stay wide strings and become filesystem paths just for the disk calls. An
 * empty string means "no such place" and passes from user_data_folder through user_data_file to
 * ensure_user_data_file.
 */
#include "settings/data_files.h"

#include "platform/base/base_api.h"
#include "platform/base/text_convert.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

fs::path native(const std::wstring& path) { return fs::path(native_path(path)); }

bool is_file(const std::wstring& path) {
    std::error_code ignored;
    // With the error_code overload, a path that cannot be examined counts as no file instead of
    // throwing.
    return !path.empty() && fs::is_regular_file(native(path), ignored);
}

}  // namespace

std::wstring user_data_folder() {
    // Only an absolute XDG_DATA_HOME counts; a relative one would depend on the working folder.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return from_utf8(std::string(xdg) + "/tallimo");
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return from_utf8(std::string(home) + "/.local/share/tallimo");
    return {};
}

std::wstring shipped_data_file(std::wstring_view name) { return module_directory() + L"/" + std::wstring(name); }

std::wstring user_data_file(std::wstring_view name) {
    const std::wstring folder = user_data_folder();
    // An empty folder must stay empty: joined with the name it would point into the root
    // directory.
    return folder.empty() ? folder : folder + L"/" + std::wstring(name);
}

std::wstring data_file_path(std::wstring_view name) {
    const std::wstring own = user_data_file(name);
    return is_file(own) ? own : shipped_data_file(name);
}

std::wstring ensure_user_data_file(std::wstring_view name) {
    const std::wstring own = user_data_file(name);
    if (own.empty() || is_file(own)) return own;
    std::error_code error;
    fs::create_directories(native(user_data_folder()), error);
    if (error) return {};
    // Copied without replacing: a copy another start made meanwhile is kept.
    fs::copy_file(native(shipped_data_file(name)), native(own), fs::copy_options::skip_existing, error);
    // The file's presence decides, not the error code, so a skipped copy counts as success.
    return is_file(own) ? own : std::wstring();
}
