// Builds dialog templates in memory, in either layout, the way the resource compiler lays them
// out, so tests can make dialogs of their own.
#pragma once

#include "platform/window/dialog_api.h"

#include <cstring>
#include <string>
#include <vector>

namespace window_tests {

struct ItemLayout {
    std::wstring class_name;  // empty: use class_ordinal
    WORD class_ordinal;
    std::wstring title;
    DWORD style;
    short x, y, cx, cy;
    WORD id;
    WORD title_ordinal = 0;          // non-zero: the title is this ordinal
    std::vector<BYTE> creation_data = {};
};

struct DialogLayout {
    bool extended;
    DWORD style;
    std::wstring title;
    short x, y, cx, cy;
    std::vector<ItemLayout> items;
    WORD point_size = 8;
    std::wstring face = L"Tahoma";
};

class TemplateBuilder {
public:
    static std::vector<BYTE> build(const DialogLayout& d) {
        TemplateBuilder b;
        if (d.extended) {
            b.word(1);
            b.word(0xFFFF);
            b.dword(0);  // help id
            b.dword(0);  // extended style
            b.dword(d.style);
        } else {
            b.dword(d.style);
            b.dword(0);
        }
        b.word(static_cast<WORD>(d.items.size()));
        for (short v : {d.x, d.y, d.cx, d.cy}) b.word(static_cast<WORD>(v));
        b.word(0);  // no menu
        b.word(0);  // the dialog class
        b.string(d.title);
        if (d.style & DS_SETFONT) {
            b.word(d.point_size);
            if (d.extended) {
                b.word(FW_NORMAL);
                b.bytes.push_back(0);
                b.bytes.push_back(1);
            }
            b.string(d.face);
        }
        for (const ItemLayout& item : d.items) {
            while (b.bytes.size() % 4) b.bytes.push_back(0);
            if (d.extended) {
                b.dword(0);
                b.dword(0);
                b.dword(item.style);
            } else {
                b.dword(item.style);
                b.dword(0);
            }
            for (short v : {item.x, item.y, item.cx, item.cy}) b.word(static_cast<WORD>(v));
            if (d.extended)
                b.dword(item.id);
            else
                b.word(item.id);
            if (item.class_name.empty()) {
                b.word(0xFFFF);
                b.word(item.class_ordinal);
            } else {
                b.string(item.class_name);
            }
            if (item.title_ordinal) {
                b.word(0xFFFF);
                b.word(item.title_ordinal);
            } else {
                b.string(item.title);
            }
            b.word(static_cast<WORD>(item.creation_data.size()));
            b.bytes.insert(b.bytes.end(), item.creation_data.begin(), item.creation_data.end());
        }
        return b.bytes;
    }

    static LPCDLGTEMPLATEW as_template(const std::vector<BYTE>& bytes) {
        return reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data());
    }

private:
    void word(WORD v) {
        bytes.push_back(static_cast<BYTE>(v & 0xFF));
        bytes.push_back(static_cast<BYTE>(v >> 8));
    }
    void dword(DWORD v) {
        word(static_cast<WORD>(v & 0xFFFF));
        word(static_cast<WORD>(v >> 16));
    }
    void string(const std::wstring& s) {
        for (wchar_t c : s) {
            if (c >= 0x10000) {
                const DWORD v = static_cast<DWORD>(c) - 0x10000;
                word(static_cast<WORD>(0xD800 + (v >> 10)));
                word(static_cast<WORD>(0xDC00 + (v & 0x3FF)));
            } else {
                word(static_cast<WORD>(c));
            }
        }
        word(0);
    }

    std::vector<BYTE> bytes;
};

}  // namespace window_tests
