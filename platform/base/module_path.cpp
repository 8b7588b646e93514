// GetModuleFileNameW and the executable's folder, where the program finds its data files.
#include "platform/base/base_api.h"
#include "platform/base/test_hooks.h"
#include "platform/base/text_convert.h"

#include <algorithm>
#include <cwchar>
#include <mutex>
#include <unistd.h>

namespace {

std::mutex module_mutex;
std::wstring module_path_override;

std::wstring executable_path() {
    {
        std::lock_guard lock(module_mutex);
        if (!module_path_override.empty()) return module_path_override;
    }
    // readlink does not say whether it truncated, so grow the buffer until the link fits.
    std::string buf(256, '\0');
    for (;;) {
        const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
        if (n < 0) return {};
        if (static_cast<std::size_t>(n) < buf.size()) {
            buf.resize(static_cast<std::size_t>(n));
            return from_utf8(buf);
        }
        buf.resize(buf.size() * 2);
    }
}

}  // namespace

// There is one module, the executable, so every handle (null or the program's instance) names it.
DWORD GetModuleFileNameW(HMODULE, LPWSTR buffer, DWORD size) {
    if (!buffer || size == 0) return 0;
    const std::wstring path = executable_path();
    // A path that does not fit is cut to size - 1 characters plus the terminator and the full
    // size is returned, so a caller can tell truncation from success.
    const std::size_t copied = std::min<std::size_t>(path.size(), size - 1);
    std::wmemcpy(buffer, path.data(), copied);
    buffer[copied] = L'\0';
    return path.size() < size ? static_cast<DWORD>(copied) : size;
}

std::wstring module_directory() {
    const std::wstring path = executable_path();
    const auto slash = path.find_last_of(L"/\\");
    if (slash == std::wstring::npos) return L".";
    if (slash == 0) return L"/";
    return path.substr(0, slash);
}

namespace test_hooks {

void set_module_path(const std::wstring& path) {
    std::lock_guard lock(module_mutex);
    module_path_override = path;
}

}  // namespace test_hooks
