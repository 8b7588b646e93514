// Running the built tallimo-cli the way a script does, in a folder of the test's own, with its
// own registry file, and catching what it prints.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

struct CliRun {
    int status = -1;     // the exit status; -1 when the program did not exit normally
    std::string out;     // standard output
    std::string err;     // standard error
};

class CliSandbox {
public:
    // A fresh temporary folder with an empty registry file in it; removed again by the destructor.
    CliSandbox();
    ~CliSandbox();
    CliSandbox(const CliSandbox&) = delete;
    CliSandbox& operator=(const CliSandbox&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    // A file of the folder with that text; its path.
    std::string write_file(const std::string& name, const std::string& text) const;
    // Stores the program's settings "Lang" and "RussianLaw" in the registry file of the sandbox.
    void store_settings(int lang, int russian_law) const;

    // Runs the executable (the built one unless another is given) with these arguments.
    CliRun run(const std::vector<std::string>& args) const;
    CliRun run_program(const std::filesystem::path& program, const std::vector<std::string>& args) const;

private:
    std::filesystem::path folder_;
    std::filesystem::path registry_;
};

// The built executable and the folder it lies in.
std::filesystem::path cli_program();
