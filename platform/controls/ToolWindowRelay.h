#pragma once
// The windows of TTF_SUBCLASS tools: the tooltip takes their mouse messages itself by
// subclassing them, so their program need not relay anything. A window stays subclassed
// until it is destroyed; tooltips that are gone by then are passed over.

#include "platform/user/UserTypes.h"

#include <map>
#include <vector>

namespace platform::controls {

class ToolWindowRelay {
public:
    static void Watch(HWND window, HWND tooltip);

private:
    struct Watched {
        WNDPROC original = nullptr;
        std::vector<HWND> tooltips;
    };
    static std::map<HWND, Watched>& Windows();
    static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
};

} // namespace platform::controls
