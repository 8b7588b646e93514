// A second copy for the other-instance tests, started as its own process: it looks for a
// top-level window by class and title among the copies whose sockets are in the folder given,
// and posts the window found a message, or sends it WM_COPYDATA with the number and text given.
//   instance_probe <folder> <class> <title> <message> <wParam> <lParam>
//   instance_probe <folder> <class> <title> 74 <dwData> <text>
// Exit code: 0 found and posted or sent, 2 wrong use, 3 no window found, 4 found but refused.
#include "platform/input/input_test_hooks.h"
#include "platform/platform.h"

#include <QString>
#include <QtGlobal>

#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    static int qt_argc = 1;
    if (argc != 7) return 2;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    platform_initialize(qt_argc, argv);
    input_test_hooks::set_instance_folder(argv[1]);
    const std::wstring class_name = QString::fromUtf8(argv[2]).toStdWString();
    const std::wstring title = QString::fromUtf8(argv[3]).toStdWString();
    HWND found = FindWindowW(class_name.c_str(), title.c_str());
    if (!found) return 3;
    const auto number = [](const char* text) { return std::strtoll(text, nullptr, 0); };
    if (number(argv[4]) == WM_COPYDATA) {
        std::string text = argv[6];
        COPYDATASTRUCT block{static_cast<ULONG_PTR>(number(argv[5])), static_cast<DWORD>(text.size()), text.data()};
        return SendMessageW(found, WM_COPYDATA, reinterpret_cast<WPARAM>(found), reinterpret_cast<LPARAM>(&block)) ? 0 : 4;
    }
    const BOOL posted = PostMessageW(found, static_cast<UINT>(number(argv[4])), static_cast<WPARAM>(number(argv[5])),
                                     static_cast<LPARAM>(number(argv[6])));
    return posted ? 0 : 4;
}
