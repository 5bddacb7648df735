#pragma once
// What the class library keeps for the user-interface thread (the only thread that runs it):
// the running thread and application objects, the window being created, the message being
// handled, and the module that resources come from.

#include "platform/base/String.h"
#include "platform/user/UserTypes.h"

#include <vector>

class CFrameWnd;
class CWinApp;
class CWinThread;
class CWnd;

namespace platform::afx {

struct ThreadState {
    CWinApp* app = nullptr;
    CWinThread* thread = nullptr;
    // The object whose window CreateWindowEx is making; it is attached at HCBT_CREATEWND.
    CWnd* windowInit = nullptr;
    HHOOK cbtHook = nullptr;
    int creating = 0;
    // The message a window procedure of the library is handling (for Default()).
    MSG lastSent{};
    HINSTANCE resourceHandle = nullptr;
    // The window whose controls' notifications are held back (during UpdateData).
    HWND lockoutNotifyWindow = nullptr;
    // The program's arguments after its name.
    std::vector<CString> arguments;
    // Every frame window that exists, for idle-time updates.
    std::vector<CFrameWnd*> frames;
};

ThreadState& State();

} // namespace platform::afx
