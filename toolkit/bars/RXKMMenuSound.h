#pragma once
// Menu sounds played on a worker thread, so the user-interface thread never waits for the
// sound system. The request word is the only channel: the interface thread writes the latest
// request, the worker takes it (and leaves 0) every 5 ms, so requests between two polls play
// once. The worker starts on the first request and runs until a stop request or the end of
// the process, when it is joined.

#include "platform/base/WinTypes.h"

class CRXKMMenuSound {
public:
    enum { Stop = -1, Idle = 0, MenuCommand = 1, MenuPopup = 2 };

    static void Request(int nSound);
    static BOOL IsWorkerStarted();

    static BOOL m_bEnableSounds;
};
