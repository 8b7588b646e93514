// What the calculation-file tests share: a temporary folder of their own and whole-file access.
#pragma once

#include "platform/base/tests/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

class KbxTempFolder {
public:
    const std::filesystem::path& path() const { return folder_.path(); }
    std::filesystem::path file(std::string_view name) const { return path() / name; }
    // The wide path the readers and writers take.
    std::wstring wide(std::string_view name) const { return file(name).wstring(); }
    // Writes the bytes as the file `name` and gives its wide path.
    std::wstring put(std::string_view name, std::string_view bytes) const
    {
        std::ofstream(file(name), std::ios::binary) << bytes;
        return wide(name);
    }

private:
    TempFolder folder_{"tallimo-kbx"};
};

inline std::string file_bytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A golden file of tests/data.
inline std::string golden(std::string_view name)
{
    return file_bytes(std::filesystem::path(TALLIMO_FILES_TEST_DATA) / name);
}
