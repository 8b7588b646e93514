#include "dialogs/data_notice_box.h"

void DataNoticeBox::tell(HWND owner, const std::vector<std::wstring>& notices) {
    std::wstring text;
    for (const std::wstring& notice : notices)
        if (!notice.empty() && told_.insert(notice).second) text += (text.empty() ? L"" : L"\n\n") + notice;
    if (!text.empty()) MessageBoxW(owner, text.c_str(), L"Tallimo", MB_OK | MB_ICONINFORMATION);
}
