// Feeds files to a fuzz target's entry point without libFuzzer: every file named on the command
// line, and every file inside each folder named (a missing one holds none), in name order. A
// broken property aborts with its message, and the file being fed is named first, so the test
// shows the input to look at.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::vector<std::uint8_t> bytes_of(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path arg = argv[i];
        // A target without regression inputs yet has no folder for them.
        if (!std::filesystem::exists(arg)) continue;
        if (!std::filesystem::is_directory(arg)) {
            inputs.push_back(arg);
            continue;
        }
        for (const auto& entry : std::filesystem::directory_iterator(arg))
            if (entry.is_regular_file()) inputs.push_back(entry.path());
    }
    std::sort(inputs.begin(), inputs.end());
    if (inputs.empty()) {
        std::fprintf(stderr, "no inputs\n");
        return 1;
    }
    for (const auto& path : inputs) {
        std::fprintf(stderr, "%s\n", path.c_str());
        const std::vector<std::uint8_t> data = bytes_of(path);
        // An empty file is handed over as no bytes at a valid address, as libFuzzer does.
        static const std::uint8_t nothing = 0;
        LLVMFuzzerTestOneInput(data.empty() ? &nothing : data.data(), data.size());
    }
    std::fprintf(stderr, "%zu inputs\n", inputs.size());
    return 0;
}
