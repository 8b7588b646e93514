#include "platform/resources/accelerators.h"

#include "platform/resources/res_reader.h"
#include "platform/resources/resource_image.h"

#include <memory>
#include <unordered_map>

namespace {

struct AcceleratorTable {
    std::vector<ACCEL> entries;
};

// Tables are kept per resource for the whole run, so loading one twice gives the same handle.
std::unordered_map<HRSRC, std::unique_ptr<AcceleratorTable>>& tables() {
    static std::unordered_map<HRSRC, std::unique_ptr<AcceleratorTable>> all;
    return all;
}

const AcceleratorTable* table_of(HACCEL handle) {
    for (const auto& [resource, table] : tables())
        if (reinterpret_cast<HACCEL>(table.get()) == handle) return table.get();
    return nullptr;
}

// Each entry is 8 bytes: flags, key, command, padding; the last one has 0x80 in its flags.
constexpr WORD last_entry_flag = 0x80;

}  // namespace

HACCEL LoadAcceleratorsW(HINSTANCE instance, LPCWSTR id) {
    HRSRC resource = FindResourceW(instance, id, RT_ACCELERATOR);
    if (resource == nullptr) return nullptr;
    auto& slot = tables()[resource];
    if (!slot) {
        auto table = std::make_unique<AcceleratorTable>();
        const ResReader in(resource_bytes(resource));
        for (std::size_t at = 0; in.has(at, 8); at += 8) {
            const WORD flags = in.u16(at);
            table->entries.push_back(ACCEL{static_cast<BYTE>(flags & (FVIRTKEY | FNOINVERT | FSHIFT | FCONTROL | FALT)),
                                           in.u16(at + 2), in.u16(at + 4)});
            if (flags & last_entry_flag) break;
        }
        slot = std::move(table);
    }
    return reinterpret_cast<HACCEL>(slot.get());
}

BOOL DestroyAcceleratorTable(HACCEL table) { return table_of(table) != nullptr ? TRUE : FALSE; }

const std::vector<ACCEL>& accelerator_entries(HACCEL handle) {
    static const std::vector<ACCEL> none;
    const AcceleratorTable* table = table_of(handle);
    return table != nullptr ? table->entries : none;
}
