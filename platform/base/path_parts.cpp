#include "platform/base/path_parts.h"

std::wstring file_name_of(std::wstring_view path) {
    const std::size_t cut = path.find_last_of(L"/\\");
    return std::wstring(cut == std::wstring_view::npos ? path : path.substr(cut + 1));
}

std::wstring file_stem_of(std::wstring_view path) {
    const std::wstring name = file_name_of(path);
    if (name == L"." || name == L"..") return name;
    const std::size_t dot = name.rfind(L'.');
    return dot == std::wstring::npos || dot == 0 ? name : name.substr(0, dot);
}
