#include "framework/DDECommandQueue.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/WinApp.h"
#include "platform/afx/Wnd.h"

bool CVNDDECommandQueue::IsModal() const {
    CWnd* main = m_mainWindow != nullptr ? m_mainWindow : AfxGetMainWnd();
    return main != nullptr && main->GetSafeHwnd() != nullptr && !main->IsWindowEnabled();
}

bool CVNDDECommandQueue::Run(const CString& command) {
    CWinApp* app = AfxGetApp();
    if (app == nullptr) {
        return false;
    }
    // The handler may change the text it is given.
    CString text = command;
    const bool done = app->OnDDECommand(text.GetBuffer()) != FALSE;
    text.ReleaseBuffer();
    return done;
}

bool CVNDDECommandQueue::OnExecute(const CString& command) {
    if (HoldsBack()) {
        m_queue.push_back(command);
        return true;
    }
    RunQueued();
    return Run(command);
}

int CVNDDECommandQueue::RunQueued() {
    int ran = 0;
    // A command may open a modal dialog of its own; the rest then waits for that to close.
    while (!m_queue.empty() && !IsModal()) {
        const CString command = m_queue.front();
        m_queue.erase(m_queue.begin());
        Run(command);
        ++ran;
    }
    return ran;
}
