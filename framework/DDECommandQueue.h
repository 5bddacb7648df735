#pragma once
// The main frame's queue of shell commands ("[open(...)]" and the like, arriving over the
// single-instance channel where the shell would use DDE). A command that arrives while a modal
// dialog has disabled the main window waits in the queue, in arrival order, and runs once the
// window is enabled again; one that arrives otherwise runs at once through the application's
// OnDDECommand. Every command is acknowledged, also one that only waits.

#include "platform/base/String.h"

#include <vector>

class CWnd;

class CVNDDECommandQueue {
public:
    // The main window the modal state is read from; null means the application's.
    explicit CVNDDECommandQueue(CWnd* mainWindow = nullptr) : m_mainWindow(mainWindow) {}

    // True: the command ran or waits. Runs what already waits first, so the order holds.
    bool OnExecute(const CString& command);
    // Runs the waiting commands once the main window is enabled; the application calls it when
    // it is idle. Answers how many ran.
    int RunQueued();
    void SetQueueing(bool on) { m_queueing = on; }
    const std::vector<CString>& GetQueue() const { return m_queue; }

private:
    bool IsModal() const;
    static void Run(const CString& command);

    CWnd* m_mainWindow;
    std::vector<CString> m_queue;
    bool m_queueing = true;
};
