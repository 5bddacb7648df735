#pragma once
// The listeners of one broadcaster of the document (the format manager, the workspace
// properties): each listener belongs to at most one list, joins it once, leaves its old list
// when it joins another, and leaves by itself when destroyed; a broadcaster that goes first
// lets its listeners go.

#include <algorithm>
#include <vector>

template <class TListener, class TOwner> class CKTListenerListT;

template <class TListener, class TOwner> class CKTListenerBaseT {
public:
    CKTListenerBaseT() = default;
    CKTListenerBaseT(const CKTListenerBaseT&) = delete;
    CKTListenerBaseT& operator=(const CKTListenerBaseT&) = delete;
    virtual ~CKTListenerBaseT() {
        if (m_list != nullptr) {
            m_list->Remove(this);
        }
    }

    TOwner* GetBroadcaster() const { return m_list != nullptr ? m_list->GetOwner() : nullptr; }

private:
    friend class CKTListenerListT<TListener, TOwner>;
    CKTListenerListT<TListener, TOwner>* m_list = nullptr;
};

template <class TListener, class TOwner> class CKTListenerListT {
public:
    using Base = CKTListenerBaseT<TListener, TOwner>;

    explicit CKTListenerListT(TOwner* owner) : m_owner(owner) {}
    CKTListenerListT(const CKTListenerListT&) = delete;
    CKTListenerListT& operator=(const CKTListenerListT&) = delete;
    ~CKTListenerListT() {
        for (Base* listener : m_listeners) {
            listener->m_list = nullptr;
        }
    }

    TOwner* GetOwner() const { return m_owner; }

    void Add(Base* listener) {
        if (std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end()) {
            return;
        }
        if (listener->m_list != nullptr) {
            listener->m_list->Remove(listener);
        }
        m_listeners.push_back(listener);
        listener->m_list = this;
    }

    void Remove(Base* listener) {
        const auto found = std::find(m_listeners.begin(), m_listeners.end(), listener);
        if (found != m_listeners.end()) {
            m_listeners.erase(found);
            listener->m_list = nullptr;
        }
    }

    // Tells each listener in the order they came; one that leaves while another is told is
    // not told.
    template <class Tell> void ForEach(const Tell& tell) const {
        const std::vector<Base*> listeners = m_listeners;
        for (Base* listener : listeners) {
            if (listener->m_list == this) {
                tell(*static_cast<TListener*>(listener));
            }
        }
    }

private:
    TOwner* m_owner;
    std::vector<Base*> m_listeners;
};
