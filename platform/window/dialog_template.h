// Dialog templates in memory, in the standard and the extended layout, read into one form.
#pragma once

#include "platform/window/window_api.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace platform::window {

// A name-or-number field of a template: a string, or 0xFFFF and a 16-bit number.
struct NameOrOrdinal {
    std::wstring name;
    WORD ordinal = 0;  // 0 when the field is a string (or empty)
};

struct DialogItemTemplate {
    DWORD style = 0;
    DWORD ex_style = 0;
    short x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    DWORD id = 0;
    NameOrOrdinal window_class;          // predefined classes come as ordinals 0x80..0x85
    NameOrOrdinal title;                 // an ordinal names a resource (a static's icon)
    std::vector<BYTE> creation_data;
};

struct DialogTemplate {
    bool extended = false;
    DWORD style = 0;
    DWORD ex_style = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    NameOrOrdinal menu;
    NameOrOrdinal window_class;
    std::wstring title;
    bool has_font = false;
    WORD point_size = 0;
    WORD weight = 0;
    bool italic = false;
    BYTE charset = 0;
    std::wstring face;
    std::vector<DialogItemTemplate> items;
    std::size_t size = 0;  // bytes from the template's start to the end of its last item
};

// Reads a template of at most `limit` bytes; nothing when it is cut short or malformed.
std::optional<DialogTemplate> parse_dialog_template(const BYTE* bytes, std::size_t limit);

// The class name of a predefined class ordinal ("BUTTON" for 0x80, ...); empty for others.
std::wstring predefined_class_name(WORD ordinal);

}  // namespace platform::window
