#include "cli_runner.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string read_all(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

fs::path cli_program() { return TALLIMO_CLI_PATH; }

CliSandbox::CliSandbox()
{
    std::string pattern = (fs::temp_directory_path() / "tallimo-cli-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    folder_ = pattern;
    registry_ = folder_ / "registry.reg";
}

CliSandbox::~CliSandbox()
{
    std::error_code ec;
    fs::remove_all(folder_, ec);
}

std::string CliSandbox::write_file(const std::string& name, const std::string& text) const
{
    const fs::path path = folder_ / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

void CliSandbox::store_settings(int lang, int russian_law) const
{
    char text[256];
    std::snprintf(text, sizeof text,
                  "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Brenmar\\Velk]\n"
                  "\"Lang\"=dword:%08x\n\"RussianLaw\"=dword:%08x\n",
                  lang, russian_law);
    std::ofstream(registry_, std::ios::binary) << text;
}

CliRun CliSandbox::run(const std::vector<std::string>& args) const { return run_program(cli_program(), args); }

CliRun CliSandbox::run_program(const fs::path& program, const std::vector<std::string>& args) const
{
    const fs::path out_file = folder_ / "stdout.txt";
    const fs::path err_file = folder_ / "stderr.txt";
    const pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        const int out = open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
            _exit(127);
        // The program's settings are the sandbox's own, whatever the user running the tests has.
        setenv("TALLIMO_REGISTRY_FILE", registry_.c_str(), 1);
        setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
        std::vector<char*> argv;
        std::string name = program.string();
        argv.push_back(name.data());
        std::vector<std::string> copies(args);
        for (std::string& a : copies)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(name.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            throw std::runtime_error("waitpid failed");
    CliRun run;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = read_all(out_file);
    run.err = read_all(err_file);
    return run;
}
