/*
 * Turns the program's arguments into a CommandLine: a file to open, or an exit code with the text
 * to print. Nothing is printed or opened here; that is left to the caller. Help and version return
 * at once, while an unknown option is held until the remaining arguments have been read.
 */
#include "shell/command_line.h"

#include "platform/base/text_convert.h"
#include "texts/localization.h"

namespace {

const wchar_t* usage_text() {
    return current_language() == 1
               ? L"Использование: tallimo [ФАЙЛ.kbx]\n"
                 L"Открывает в окне Tallimo файл расчета ФАЙЛ.kbx, а без него - последний открытый файл.\n"
                 L"Если Tallimo уже запущен, файл передается ему, и его окно выходит на передний план.\n"
                 L"\n"
                 L"  --help     показать эту справку и выйти\n"
                 L"  --version  показать версию и выйти\n"
                 L"  --         дальше идет имя файла, даже если оно начинается с \"-\"\n"
                 L"\n"
                 L"Те же расчеты без окна: tallimo-cli --help\n"
               : L"Usage: tallimo [FILE.kbx]\n"
                 L"Opens the calculation file FILE.kbx in the Tallimo window, or without one the newest\n"
                 L"recent file. A Tallimo that runs already is handed the file and comes forward.\n"
                 L"\n"
                 L"  --help     show this help and exit\n"
                 L"  --version  show the version and exit\n"
                 L"  --         what follows is the file's name, even if it starts with \"-\"\n"
                 L"\n"
                 L"The same calculations without a window: tallimo-cli --help\n";
}

// The option is echoed byte for byte as it was given; only the program's own wording goes through
// to_utf8.
std::string refusal(const std::string& what) {
    const std::wstring text = current_language() == 1 ? L"tallimo: неизвестный параметр " : L"tallimo: unknown option ";
    return to_utf8(text) + what + "\n\n" + to_utf8(usage_text());
}

}  // namespace

CommandLine read_command_line(std::span<const std::string> args) {
    CommandLine line;
    std::string refused;
    // Turned off by the first "--", after which "--help" or even another "--" is taken as a file
    // name.
    bool options = true;
    for (const std::string& arg : args) {
        if (options && arg == "--") {
            options = false;
        } else if (options && (arg == "--help" || arg == "-h")) {
            line.exit_code = 0;
            line.out = to_utf8(usage_text());
            return line;
        } else if (options && arg == "--version") {
            line.exit_code = 0;
            line.out = "tallimo " TALLIMO_VERSION "\n";
            return line;
        } else if (options && arg.size() > 1 && arg[0] == '-') {
            // The loop goes on after a refusal, so "-x --help" still shows the help with exit code
            // 0. Of several unknown options the first is reported.
            if (refused.empty()) refused = arg;
        } else if (line.file.empty()) {
            // A lone "-" is too short to be an option and lands here as a file name.
            line.file = arg;
        }
    }
    if (!refused.empty()) {
        // The file may be set as well: "-x a.kbx" gives exit code 2 and a.kbx, so the exit code
        // has to be looked at first.
        line.exit_code = 2;
        line.err = refusal(refused);
    }
    return line;
}
