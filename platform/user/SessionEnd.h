#pragma once
// The end of the session (SIGTERM, a log-out), taken as the system takes a log-out whatever
// runs: menus, drags and other tracking give way at once, as when a box comes up over them;
// at the next turn of a modal loop or of the main loop every main window is asked whether the
// session may end (WM_QUERYENDSESSION, where the program asks about changed work, over any
// dialog that is up). When all agree they hear WM_ENDSESSION, every modal loop gives way as
// cancelled, and once none is left the main windows are closed. When one refuses, nothing
// else changes and the dialogs stay as they were.

#include "platform/user/UserTypes.h"

namespace platform::user {

class SessionEnd {
public:
    // The session asks the program to end.
    void Ask();
    // At the top of every turn of a modal loop and of the main loop: asks the question that
    // waits, and answers whether a modal loop must give way now (the end was agreed). With no
    // modal loop left the main windows close instead, and the answer is false.
    bool GivesWay();

    // A modal loop runs while one of these lives.
    class ModalLoop {
    public:
        ModalLoop();
        ~ModalLoop();
        ModalLoop(const ModalLoop&) = delete;
        ModalLoop& operator=(const ModalLoop&) = delete;
    };

private:
    // Whether every main window lets the session end; each hears the outcome.
    static bool AskMainWindows();
    static void CloseMainWindows();

    bool m_asked = false;  // waits for a loop's turn
    bool m_asking = false; // the main windows are being asked
    bool m_ending = false; // agreed: the modal loops give way, then the main windows close
    int m_modalLoops = 0;
};

} // namespace platform::user
