#pragma once
// Makes the application's accelerator tables customisable: the tables of the MDI document
// templates and of the main frame are replaced at run time, kept in the registry under
// "%sRXKKeyboard-%d" (the template's resource id, 0 for the frame) and put back at the next
// start. Optional: the workspace holds one only when the application enables it.

#include "platform/base/String.h"
#include "platform/user/MenuTypes.h"

#include <vector>

class CFrameWnd;
class CMultiDocTemplate;

class CRXKMKeyboardManager {
public:
    CRXKMKeyboardManager();
    virtual ~CRXKMKeyboardManager();
    CRXKMKeyboardManager(const CRXKMKeyboardManager&) = delete;
    CRXKMKeyboardManager& operator=(const CRXKMKeyboardManager&) = delete;

    // Always TRUE: a table nothing was stored for keeps the resource's.
    BOOL LoadState(LPCWSTR lpszProfileName = nullptr, CFrameWnd* pDefaultFrame = nullptr);
    BOOL SaveState(LPCWSTR lpszProfileName = nullptr, CFrameWnd* pDefaultFrame = nullptr);
    // A new table of the entries for the template, else for the frame (else the main window);
    // FALSE, and nothing changed, when it cannot be made or has nowhere to go.
    BOOL UpdateAcceleratorTable(CMultiDocTemplate* pTemplate, LPACCEL lpAccel, int nSize,
                                CFrameWnd* pDefaultFrame = nullptr);
    // Every table as its resource has it.
    void ResetAll();

private:
    // The stored entries of one table (whole records only), forbidden commands cleared.
    BOOL LoadAcceleratorState(LPCWSTR lpszProfileName, UINT uiResId, HACCEL& hAccelTable);
    BOOL SaveAcceleratorState(LPCWSTR lpszProfileName, UINT uiResId, HACCEL hAccelTable);
};

// The manager that exists now, or null.
CRXKMKeyboardManager* RXKMGetKeyboardManager();
