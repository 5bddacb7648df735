#pragma once
// Small stand-ins for the standard controls the dialog manager works with, registered under
// their class names for the life of a test: "Button" (push buttons that notify their parent,
// automatic check boxes and radio buttons), "Static" and "Edit" (typed characters append to
// its text; the last EM_SETSEL is kept). They answer WM_GETDLGCODE as the real ones do.

#include "platform/user/DialogTypes.h"

class TestControls {
public:
    TestControls();
    ~TestControls();
    TestControls(const TestControls&) = delete;
    TestControls& operator=(const TestControls&) = delete;

    // The selection an edit was last given with EM_SETSEL, as MAKELONG(start, end).
    static LONG_PTR LastSelection(HWND edit);
};
