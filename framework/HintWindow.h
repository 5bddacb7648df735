#pragma once
// A window that shows hints: it answers the hint text at a client point and names its window.
// Its destructor unregisters it from the hint manager.

#include "platform/base/String.h"

class CWnd;

class IVNHintWindow {
public:
    virtual ~IVNHintWindow();
    // Style 2 is a balloon, anything else an ordinary hint.
    virtual bool GetHint(int x, int y, CString& text, int& style) = 0;
    virtual CWnd* GetHintWnd() = 0;
};
