#pragma once
// The main frame the program's own derives from. Shell commands ("[open(...)]" and the like)
// reach the program through it: one that arrives while a modal dialog is up waits in its queue.

#include "framework/DDECommandQueue.h"
#include "framework/VNWinMainFrame.h"

class CVNMainFrame : public CVNWinMainFrame {
    DECLARE_DYNCREATE(CVNMainFrame)

public:
    // True: the command ran or waits for the modal dialog to close.
    bool OnDDEExecute(const CString& command) { return m_ddeQueue.OnExecute(command); }
    CVNDDECommandQueue& GetDDEQueue() { return m_ddeQueue; }

private:
    CVNDDECommandQueue m_ddeQueue{this};
};
