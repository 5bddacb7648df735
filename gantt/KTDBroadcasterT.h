#pragma once
// The registration shared by the host's three broadcasters and their listeners: a listener
// knows at most one broadcaster of its kind, is told it when added and null when removed, and
// leaves by itself when destroyed; a broadcaster that goes first lets its listeners go.
// Listeners are called in the order they were added.

#include <algorithm>
#include <vector>

template <class TListener> class CKTDBroadcasterT;

template <class TBroadcaster> class CKTDListenerT {
public:
    CKTDListenerT() = default;
    CKTDListenerT(const CKTDListenerT&) = delete;
    CKTDListenerT& operator=(const CKTDListenerT&) = delete;
    virtual ~CKTDListenerT() = default;

    virtual void SetBroadcaster(TBroadcaster* broadcaster) { m_broadcaster = broadcaster; }
    TBroadcaster* GetBroadcaster() const { return m_broadcaster; }

protected:
    // Called by the concrete listener's destructor, while its own part still exists.
    template <class TSelf> void LeaveBroadcaster(TSelf* self) {
        if (m_broadcaster != nullptr) {
            m_broadcaster->RemoveListener(self);
        }
    }

private:
    TBroadcaster* m_broadcaster = nullptr;
};

template <class TListener> class CKTDBroadcasterT {
public:
    CKTDBroadcasterT() = default;
    CKTDBroadcasterT(const CKTDBroadcasterT&) = delete;
    CKTDBroadcasterT& operator=(const CKTDBroadcasterT&) = delete;
    virtual ~CKTDBroadcasterT() {
        for (TListener* listener : m_listeners) {
            listener->SetBroadcaster(nullptr);
        }
    }

protected:
    template <class TSelf> void AddTo(TSelf* self, TListener* listener) {
        if (listener == nullptr) {
            return;
        }
        if (std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end()) {
            m_listeners.push_back(listener);
        }
        listener->SetBroadcaster(self);
    }
    void RemoveFrom(TListener* listener) {
        const auto found = std::find(m_listeners.begin(), m_listeners.end(), listener);
        if (found != m_listeners.end()) {
            listener->SetBroadcaster(nullptr);
            m_listeners.erase(found);
        }
    }
    template <class Tell> void ForEach(const Tell& tell) {
        for (TListener* listener : std::vector<TListener*>(m_listeners)) {
            tell(*listener);
        }
    }

private:
    std::vector<TListener*> m_listeners;
};
