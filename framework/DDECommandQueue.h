#pragma once
// The main frame's queue of shell commands ("[open(...)]" and the like, arriving over the
// single-instance channel where the shell would use DDE). A command that arrives while a modal
// dialog has disabled the main window waits in the queue, in arrival order, and runs once the
// window is enabled again; one that arrives otherwise runs at once through the application's
// OnDDECommand.

#include "platform/base/String.h"

#include <vector>

class CWnd;

class CVNDDECommandQueue {
public:
    // The main window the modal state is read from; null means the application's.
    explicit CVNDDECommandQueue(CWnd* mainWindow = nullptr) : m_mainWindow(mainWindow) {}

    // True: the command waits, or ran and was carried out. Runs what already waits first, so
    // the order holds.
    bool OnExecute(const CString& command);
    // Whether a command arriving now would wait.
    bool HoldsBack() const { return m_queueing && IsModal(); }
    // Runs the waiting commands once the main window is enabled; the application calls it when
    // it is idle. Answers how many ran.
    int RunQueued();
    void SetQueueing(bool on) { m_queueing = on; }
    const std::vector<CString>& GetQueue() const { return m_queue; }

private:
    bool IsModal() const;
    static bool Run(const CString& command);

    CWnd* m_mainWindow;
    std::vector<CString> m_queue;
    bool m_queueing = true;
};
