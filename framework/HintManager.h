#pragma once
// The process's hint manager: windows register, the manager's tooltip asks the window under
// the cursor for its hint, and a hint can be shown at a chosen point on request.

#include "platform/base/String.h"

class IVNHintWindow;

class IVNHintManager {
public:
    virtual ~IVNHintManager() = default;
    virtual void AddWindow(IVNHintWindow* window) = 0;
    virtual void RemoveWindow(IVNHintWindow* window) = 0;
    virtual void Activate(IVNHintWindow* window, bool on) = 0;
    virtual void Update(IVNHintWindow* window, int first, int second) = 0;
    virtual void Deactivate(IVNHintWindow* window) = 0;
    virtual void BeginManualHint(IVNHintWindow* window) = 0;
    // A negative coordinate puts the hint 15 pixels right of and below the cursor.
    virtual void ShowHintAt(IVNHintWindow* window, const CString& text, int x, int y) = 0;
    virtual void EndManualHint(IVNHintWindow* window) = 0;
    virtual bool IsManualMode() = 0;
    virtual void SetAutoPopDelay(int milliseconds) = 0;
    virtual void SetInitialDelay(int milliseconds) = 0;
    virtual void SetReshowDelay(int milliseconds) = 0;
};
