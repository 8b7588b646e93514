// The registry store's parser. Whatever a store file holds, what it yields is written back by the
// store so that reading the written file gives the same keys and values again: a write never
// loses or changes a value it read.
#include "fuzz/fuzz_input.h"
#include "platform/base/registry_format.h"

#include <string_view>

namespace {

// The key a store keeps in its text: the root without values leaves no section.
bool kept(const RegistryKey& key) { return !key.path.empty() || !key.values.empty(); }

bool same_values(const RegistryKey& a, const RegistryKey& b)
{
    if (a.values.size() != b.values.size()) return false;
    for (std::size_t i = 0; i < a.values.size(); ++i) {
        const RegistryValue& x = a.values[i];
        const RegistryValue& y = b.values[i];
        if (x.name != y.name || x.type != y.type || x.data != y.data) return false;
    }
    return true;
}

bool same_trees(const RegistryTree& a, const RegistryTree& b)
{
    std::vector<const RegistryKey*> ka, kb;
    for (const RegistryKey& k : a.keys)
        if (kept(k)) ka.push_back(&k);
    for (const RegistryKey& k : b.keys)
        if (kept(k)) kb.push_back(&k);
    if (ka.size() != kb.size()) return false;
    for (std::size_t i = 0; i < ka.size(); ++i)
        if (ka[i]->path != kb[i]->path || !same_values(*ka[i], *kb[i])) return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const RegistryTree tree = parse_registry(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string text = format_registry(tree);
    const RegistryTree again = parse_registry(text);
    FUZZ_CHECK(same_trees(tree, again));
    FUZZ_CHECK(format_registry(again) == text);
    return 0;
}
