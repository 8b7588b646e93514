// _wfopen: files opened by wide path. Paths built the program's way may use `\` between folders;
// here it is the folder separator too.
#include "platform/base/base_api.h"
#include "platform/base/text_convert.h"

#include <algorithm>

std::FILE* _wfopen(const wchar_t* path, const wchar_t* mode) {
    if (!path || !mode || !*path) return nullptr;
    std::wstring p(path);
    std::replace(p.begin(), p.end(), L'\\', L'/');
    return std::fopen(to_utf8(p).c_str(), to_utf8(mode).c_str());
}
