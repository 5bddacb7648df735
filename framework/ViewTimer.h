#pragma once
// Periodic timers for views, each on a thread of its own: the callback runs on that thread
// every period until the timer is killed. Ids start at 1; 0 means no timer.

#include "framework/TimerIFace.h"

// The callback gets the timer's id and `user`; answers the id, 0 when the period is 0.
UINT StartViewTimer(UINT periodMs, LPTIMECALLBACK callback, DWORD_PTR user);
// Waits until a running callback of the timer has returned; 0 when it existed, else 1.
UINT StopViewTimer(UINT timerId);
