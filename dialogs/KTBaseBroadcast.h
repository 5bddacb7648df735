#pragma once
// A broadcaster of the dialogs: its listeners in the order they joined, each once, and a
// changed flag its owner raises when a value differs. Going first, it lets its listeners go
// without deleting them.

#include "dialogs/KTBaseListener.h"

class CKTBaseBroadcast {
public:
    CKTBaseBroadcast() = default;
    CKTBaseBroadcast(const CKTBaseBroadcast&) = delete;
    CKTBaseBroadcast& operator=(const CKTBaseBroadcast&) = delete;
    virtual ~CKTBaseBroadcast() = default;

    void AddListener(CKTBaseListener* listener) {
        if (listener != nullptr)
            m_listeners.Add(listener);
    }
    void RemoveListener(CKTBaseListener* listener) {
        if (listener != nullptr)
            m_listeners.Remove(listener);
    }

    bool IsChanged() const { return m_changed; }
    void SetChanged(bool changed = true) { m_changed = changed; }

protected:
    const CKTBaseListenerList& GetListeners() const { return m_listeners; }

private:
    CKTBaseListenerList m_listeners{this};
    bool m_changed = false;
};
