/*
 * Measures a dialog template by walking its fields, copies just those bytes and patches the copy's
 * style so that a child template can run as a pop-up. run_pane_modal passes the localized bytes to
 * template_size, the copy to make_popup, and the patched copy to DialogBoxIndirectParamW. Both
 * helpers read through TemplateWalker, whose failure flag stays set once a read or skip passes the
 * end. A failed walk therefore gives size 0, and the run stops with -1 before anything is copied
 * or patched.
 */
#include "dialogs/pane_modal.h"

#include "dialogs/localized_template.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// This word has two uses: at offset 2 it tells the extended layout from the standard one, and at
// the start of a name field it says that an ordinal follows instead of text.
constexpr WORD kOrdinalMarker = 0xFFFF;
// The extended layout starts with its version (1) and this signature.
constexpr std::size_t kSignatureOffset = 2;
constexpr std::size_t kExtendedHeader = 26;
constexpr std::size_t kStandardHeader = 18;
constexpr std::size_t kExtendedStyleOffset = 12;
constexpr std::size_t kStandardStyleOffset = 0;
constexpr std::size_t kExtendedCountOffset = 16;
constexpr std::size_t kStandardCountOffset = 8;
constexpr std::size_t kExtendedFontFields = 6;  // point size, weight, italic, character set
constexpr std::size_t kStandardFontFields = 2;  // point size
constexpr std::size_t kExtendedItemHeader = 24;
constexpr std::size_t kStandardItemHeader = 18;
constexpr std::size_t kItemAlignment = 4;

// Reads a template's little-endian fields within the bytes it may use. Template strings are
// UTF-16 words whatever the width of wchar_t. A read past the end marks the walk as failed.
class TemplateWalker {
public:
    // A null template counts as zero bytes, so the first read fails instead of touching the
    // pointer.
    TemplateWalker(const void* tmpl, std::size_t available)
        : bytes_(static_cast<const unsigned char*>(tmpl)), available_(tmpl != nullptr ? available : 0) {}

    bool fits() const { return fits_; }
    std::size_t position() const { return position_; }

    // Reads at an absolute offset without moving the position; past the end it gives 0.
    WORD word_at(std::size_t offset) {
        if (offset + 2 > available_) return fail<WORD>();
        return static_cast<WORD>(bytes_[offset] | (bytes_[offset + 1] << 8));
    }
    DWORD dword_at(std::size_t offset) {
        return static_cast<DWORD>(word_at(offset)) | (static_cast<DWORD>(word_at(offset + 2)) << 16);
    }

    void skip(std::size_t count) {
        position_ += count;
        if (position_ > available_) fail<int>();
    }
    // Offsets count from the template's start: at 26 this skips (4 - 2) % 4 = 2 bytes to 28, and
    // at 28 the outer remainder turns 4 into 0.
    void align() { skip((kItemAlignment - position_ % kItemAlignment) % kItemAlignment); }
    void skip_string() {
        while (fits_ && next_word() != 0) {
        }
    }
    // A resource name field: the marker and an ordinal, or a string.
    void skip_name() {
        // The marker is only peeked at, so the 4 bytes cover it and its ordinal. An empty name is
        // a single zero word, which skip_string consumes.
        if (word_at(position_) == kOrdinalMarker) skip(4);
        else skip_string();
    }
    WORD next_word() {
        const WORD value = word_at(position_);
        skip(2);
        return value;
    }

private:
    template <typename T>
    T fail() {
        fits_ = false;
        return T{};
    }

    const unsigned char* bytes_;
    std::size_t available_;
    std::size_t position_ = 0;
    bool fits_ = true;
};

bool is_extended(TemplateWalker& walker) { return walker.word_at(kSignatureOffset) == kOrdinalMarker; }

std::size_t style_offset(bool extended) { return extended ? kExtendedStyleOffset : kStandardStyleOffset; }

// A child template becomes a pop-up: WS_CHILD goes, WS_POPUP comes, every other bit stays.
void make_popup(std::vector<unsigned char>& copy) {
    // Needs a copy that template_size has accepted: the four style bytes are written back without
    // a range check.
    TemplateWalker walker(copy.data(), copy.size());
    const std::size_t offset = style_offset(is_extended(walker));
    const DWORD style = (walker.dword_at(offset) & ~WS_CHILD) | WS_POPUP;
    for (std::size_t i = 0; i < 4; ++i) copy[offset + i] = static_cast<unsigned char>(style >> (8 * i));
}

}  // namespace

std::size_t template_size(const void* tmpl, std::size_t available) {
    TemplateWalker walker(tmpl, available);
    const bool extended = is_extended(walker);
    const DWORD style = walker.dword_at(style_offset(extended));
    const WORD count = walker.word_at(extended ? kExtendedCountOffset : kStandardCountOffset);
    walker.skip(extended ? kExtendedHeader : kStandardHeader);
    walker.skip_name();    // menu
    walker.skip_name();    // window class
    walker.skip_string();  // title
    if (style & DS_SETFONT) {
        walker.skip(extended ? kExtendedFontFields : kStandardFontFields);
        walker.skip_string();
    }
    // Items start on 4-byte boundaries, so alignment comes before each header and no padding is
    // counted after the last. Testing fits() ends the loop early when the count promises more
    // items than the bytes hold.
    for (WORD i = 0; i < count && walker.fits(); ++i) {
        walker.align();
        walker.skip(extended ? kExtendedItemHeader : kStandardItemHeader);
        walker.skip_name();  // class
        walker.skip_name();  // title
        walker.skip(walker.next_word());
    }
    return walker.fits() ? walker.position() : 0;
}

INT_PTR run_pane_modal(int template_id, HWND owner, DLGPROC proc, LPARAM param) {
    const auto bytes = localized_template_bytes(template_id);
    const std::size_t size = template_size(bytes.data(), bytes.size());
    if (size == 0) return -1;
    const auto* tmpl = reinterpret_cast<const unsigned char*>(bytes.data());
    std::vector<unsigned char> copy(tmpl, tmpl + size);
    make_popup(copy);
    return DialogBoxIndirectParamW(platform_instance(), reinterpret_cast<LPCDLGTEMPLATEW>(copy.data()), owner, proc, param);
}
