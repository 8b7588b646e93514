// A temporary folder that stands for the executable's folder, with its own registry file, and
// message boxes recorded instead of shown. Tests write real data files into it.
#pragma once

#include "platform/base/test_hooks.h"
#include "platform/base/tests/temp_folder.h"
#include "platform/base/text_convert.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

class DataFileFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder_.empty());
        test_hooks::set_registry_file((folder_ / "registry.reg").string());
        test_hooks::set_module_path(from_utf8((folder_ / "tallimo").string()));
        test_hooks::answer_message_boxes(1);
    }

    void TearDown() override {
        test_hooks::stop_answering_message_boxes();
        test_hooks::set_module_path(L"");
        test_hooks::set_registry_file("");
    }

    // Writes the bytes as they stand (no line-end translation) and gives the file's wide path.
    std::wstring write_file(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path path = folder_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return from_utf8(path.string());
    }

    std::wstring path_of(const std::string& name) const { return from_utf8((folder_ / name).string()); }

    // The texts of the message boxes shown so far.
    std::vector<std::wstring> messages() const {
        std::vector<std::wstring> texts;
        for (const auto& call : test_hooks::message_box_calls())
            texts.push_back(call.text);
        return texts;
    }

    TempFolder temp_{"tallimo-data"};
    const std::filesystem::path folder_ = temp_.path();
};
