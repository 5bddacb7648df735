#pragma once
// The registration shared by the grid's scroll, mouse and key channels: a broadcaster keeps
// its listeners, each listener remembers its broadcaster, and whichever goes first unlinks
// the other.

#include <algorithm>
#include <vector>

template <class Listener> class CKTGBroadcasterT;

template <class Listener> class CKTGListenerT {
public:
    virtual ~CKTGListenerT() {
        if (m_broadcaster != nullptr)
            m_broadcaster->RemoveListener(this);
    }
    CKTGBroadcasterT<Listener>* GetBroadcaster() const { return m_broadcaster; }

private:
    friend class CKTGBroadcasterT<Listener>;
    CKTGBroadcasterT<Listener>* m_broadcaster = nullptr;
};

template <class Listener> class CKTGBroadcasterT {
public:
    virtual ~CKTGBroadcasterT() {
        for (CKTGListenerT<Listener>* listener : m_listeners)
            listener->m_broadcaster = nullptr;
    }
    // False when the listener is already registered here.
    bool AddListener(CKTGListenerT<Listener>* listener) {
        if (listener->m_broadcaster == this)
            return false;
        if (listener->m_broadcaster != nullptr)
            listener->m_broadcaster->RemoveListener(listener);
        m_listeners.push_back(listener);
        listener->m_broadcaster = this;
        return true;
    }
    void RemoveListener(CKTGListenerT<Listener>* listener) {
        auto found = std::find(m_listeners.begin(), m_listeners.end(), listener);
        if (found != m_listeners.end())
            m_listeners.erase(found);
        if (listener->m_broadcaster == this)
            listener->m_broadcaster = nullptr;
    }
    std::size_t GetListenerCount() const { return m_listeners.size(); }

protected:
    // A copy, so that a listener may leave while it is called.
    std::vector<Listener*> Listeners() const {
        std::vector<Listener*> out;
        out.reserve(m_listeners.size());
        for (CKTGListenerT<Listener>* listener : m_listeners)
            out.push_back(static_cast<Listener*>(listener));
        return out;
    }

private:
    std::vector<CKTGListenerT<Listener>*> m_listeners;
};
