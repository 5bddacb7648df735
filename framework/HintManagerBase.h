#pragma once
// The registry of the windows that show hints: one entry per hint window with the window it
// belongs to, and the manual-hint flag.

#include "framework/HintManager.h"
#include "framework/HintWindow.h"

#include <map>
#include <memory>

class CVNHintManagerBase : public IVNHintManager {
public:
    struct Entry {
        IVNHintWindow* hintWindow = nullptr;
        CWnd* wnd = nullptr;
    };

    void AddWindow(IVNHintWindow* window) override;
    void RemoveWindow(IVNHintWindow* window) override;
    void Activate(IVNHintWindow*, bool) override {}
    void Update(IVNHintWindow*, int, int) override {}
    void Deactivate(IVNHintWindow*) override {}
    void BeginManualHint(IVNHintWindow*) override { m_manual = true; }
    void ShowHintAt(IVNHintWindow*, const CString&, int, int) override {}
    void EndManualHint(IVNHintWindow*) override { m_manual = false; }
    bool IsManualMode() override { return m_manual; }
    void SetAutoPopDelay(int) override {}
    void SetInitialDelay(int) override {}
    void SetReshowDelay(int) override {}
    virtual std::unique_ptr<Entry> NewEntry() { return std::make_unique<Entry>(); }

    bool IsRegistered(IVNHintWindow* window) const { return m_entries.count(window) != 0; }
    // The entry whose window is `wnd`, or null.
    Entry* FindByWnd(const CWnd* wnd) const;

protected:
    std::map<IVNHintWindow*, std::unique_ptr<Entry>> m_entries;
    bool m_manual = false;
};
