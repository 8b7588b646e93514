// A registry store of its own in a fresh temporary folder, for the length of one test.
#pragma once

#include "platform/base/test_hooks.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class TempRegistry {
public:
    TempRegistry() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tallimo-reg-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        file_ = folder_ / "registry.reg";
        test_hooks::set_registry_file(file_.string());
    }
    ~TempRegistry() {
        test_hooks::set_registry_file("");
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    TempRegistry(const TempRegistry&) = delete;
    TempRegistry& operator=(const TempRegistry&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    const std::filesystem::path& file() const { return file_; }

    std::string text() const {
        std::ifstream in(file_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void write_text(const std::string& text) const {
        std::ofstream(file_, std::ios::binary) << text;
    }

private:
    std::filesystem::path folder_;
    std::filesystem::path file_;
};
