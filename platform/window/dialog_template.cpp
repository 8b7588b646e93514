// Reading dialog templates. Every field is read byte by byte with its bounds checked, since a
// template may sit at any address and a damaged one must fail cleanly rather than read on.
#include "platform/window/dialog_template.h"
#include "platform/base/text_convert.h"
#include "platform/window/dialog_api.h"

namespace platform::window {
namespace {

class Reader {
public:
    Reader(const BYTE* bytes, std::size_t limit) : bytes_(bytes), limit_(limit) {}

    bool ok() const { return ok_; }
    std::size_t position() const { return pos_; }

    WORD word() {
        if (!need(2)) return 0;
        WORD v = static_cast<WORD>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
        pos_ += 2;
        return v;
    }
    DWORD dword() {
        const DWORD lo = word();
        const DWORD hi = word();
        return lo | (hi << 16);
    }
    short sword() { return static_cast<short>(word()); }
    BYTE byte() {
        if (!need(1)) return 0;
        return bytes_[pos_++];
    }
    void skip(std::size_t n) {
        if (need(n)) pos_ += n;
    }
    void align(std::size_t to) {
        const std::size_t rem = pos_ % to;
        if (rem) skip(to - rem);
    }

    // A NUL-terminated UTF-16 string, whose first unit may have been read already.
    std::wstring string(std::u16string units = {}) {
        while (ok_) {
            const WORD unit = word();
            if (!ok_ || unit == 0) break;
            units.push_back(static_cast<char16_t>(unit));
        }
        return from_utf16(units);
    }

    NameOrOrdinal name_or_ordinal() {
        NameOrOrdinal out;
        const WORD first = word();
        if (first == 0xFFFF)
            out.ordinal = word();
        else if (first != 0)
            out.name = string(std::u16string(1, static_cast<char16_t>(first)));
        return out;
    }

private:
    bool need(std::size_t n) {
        if (!ok_ || n > limit_ - pos_) {
            ok_ = false;
            return false;
        }
        return true;
    }

    const BYTE* bytes_;
    std::size_t limit_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

}  // namespace

std::wstring predefined_class_name(WORD ordinal) {
    switch (ordinal) {
        case 0x0080: return L"BUTTON";
        case 0x0081: return L"EDIT";
        case 0x0082: return L"STATIC";
        case 0x0083: return L"LISTBOX";
        case 0x0084: return L"SCROLLBAR";
        case 0x0085: return L"COMBOBOX";
        default: return {};
    }
}

std::optional<DialogTemplate> parse_dialog_template(const BYTE* bytes, std::size_t limit) {
    if (!bytes) return std::nullopt;
    Reader r(bytes, limit);
    DialogTemplate t;
    WORD count = 0;
    {
        Reader peek(bytes, limit);
        peek.word();
        t.extended = peek.word() == 0xFFFF && peek.ok();
    }
    if (t.extended) {
        r.skip(4);  // version and signature
        r.dword();  // help id
        t.ex_style = r.dword();
        t.style = r.dword();
    } else {
        t.style = r.dword();
        t.ex_style = r.dword();
    }
    count = r.word();
    t.x = r.sword();
    t.y = r.sword();
    t.cx = r.sword();
    t.cy = r.sword();
    t.menu = r.name_or_ordinal();
    t.window_class = r.name_or_ordinal();
    t.title = r.string();
    if (t.style & DS_SETFONT) {
        t.has_font = true;
        t.point_size = r.word();
        if (t.extended) {
            t.weight = r.word();
            t.italic = r.byte() != 0;
            t.charset = r.byte();
        }
        t.face = r.string();
    }
    for (WORD i = 0; i < count && r.ok(); ++i) {
        r.align(4);
        DialogItemTemplate item;
        if (t.extended) {
            r.dword();  // help id
            item.ex_style = r.dword();
            item.style = r.dword();
        } else {
            item.style = r.dword();
            item.ex_style = r.dword();
        }
        item.x = r.sword();
        item.y = r.sword();
        item.cx = r.sword();
        item.cy = r.sword();
        item.id = t.extended ? r.dword() : r.word();
        item.window_class = r.name_or_ordinal();
        item.title = r.name_or_ordinal();
        const WORD extra = r.word();
        for (WORD b = 0; b < extra && r.ok(); ++b) item.creation_data.push_back(r.byte());
        t.items.push_back(std::move(item));
    }
    if (!r.ok()) return std::nullopt;
    t.size = r.position();
    return t;
}

}  // namespace platform::window
