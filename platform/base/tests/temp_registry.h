// A registry store of its own in a fresh temporary folder, for the length of one test.
#pragma once

#include "platform/base/test_hooks.h"
#include "platform/base/tests/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class TempRegistry {
public:
    TempRegistry() { test_hooks::set_registry_file(file_.string()); }
    ~TempRegistry() { test_hooks::set_registry_file(""); }
    TempRegistry(const TempRegistry&) = delete;
    TempRegistry& operator=(const TempRegistry&) = delete;

    const std::filesystem::path& folder() const { return folder_.path(); }
    const std::filesystem::path& file() const { return file_; }

    std::string text() const {
        std::ifstream in(file_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void write_text(const std::string& text) const {
        std::ofstream(file_, std::ios::binary) << text;
    }

private:
    TempFolder folder_{"tallimo-reg"};
    std::filesystem::path file_ = folder_.path() / "registry.reg";
};
