#pragma once
// Periodic callbacks for views: the view's OnTimer is told with the timer's id.

#include "platform/base/WinTypes.h"

using LPTIMECALLBACK = void (*)(UINT timerId, UINT message, DWORD_PTR user, DWORD_PTR, DWORD_PTR);

class CVNTimerIFace {
public:
    virtual ~CVNTimerIFace() = default;
    virtual UINT StartTimer(UINT delayMs, LPTIMECALLBACK callback) = 0;
    virtual UINT StopTimer(UINT timerId) = 0;
    virtual void OnTimer(UINT timerId) = 0;
};
