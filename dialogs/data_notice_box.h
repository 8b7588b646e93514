// What the data files do not vouch for in a figure a pane has just shown, told in one information
// box: the figure stands and the user goes on. Each notice is told once by a pane, however often
// its calculation is made again.
#pragma once

#include "platform/platform.h"

#include <set>
#include <string>
#include <vector>

class DataNoticeBox {
public:
    // The notices not told yet, in one box over owner; nothing when all were told before.
    void tell(HWND owner, const std::vector<std::wstring>& notices);

private:
    std::set<std::wstring> told_;
};
