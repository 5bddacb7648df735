/*
 * Keeps the listener list and each listener's m_timeScale back pointer in step, so a listener is
 * in at most one list at a time. The three Fire methods differ only in the call they hand to
 * ForEachEnabled, which walks the list.
 */
#include "app/KTTimeScaleEventManager.h"

#include "app/KTTimeScaleEventListener.h"

#include <algorithm>

CKTTimeScaleEventManager::~CKTTimeScaleEventManager() {
    for (CKTTimeScaleEventListener* listener : m_listeners) {
        listener->m_timeScale = nullptr;
    }
}

void CKTTimeScaleEventManager::AddListener(CKTTimeScaleEventListener* listener) {
    if (listener == nullptr ||
        std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end()) {
        return;
    }
    if (listener->m_timeScale != nullptr) {
        // Must run before the new pointer is set below, since RemoveListener clears m_timeScale.
        listener->m_timeScale->RemoveListener(listener);
    }
    m_listeners.push_back(listener);
    listener->m_timeScale = this;
}

void CKTTimeScaleEventManager::RemoveListener(CKTTimeScaleEventListener* listener) {
    const auto found = std::find(m_listeners.begin(), m_listeners.end(), listener);
    // A listener that is not in this list, null included, is left untouched.
    if (found != m_listeners.end()) {
        listener->m_timeScale = nullptr;
        m_listeners.erase(found);
    }
}

// A listener that leaves while another is told is not told.
template <class Tell> void CKTTimeScaleEventManager::ForEachEnabled(const Tell& tell) {
    // Walks a copy, because a listener may add or remove others while being told, which would
    // invalidate iterators into m_listeners. One added during the round is first told in the next.
    const std::vector<CKTTimeScaleEventListener*> listeners = m_listeners;
    for (CKTTimeScaleEventListener* listener : listeners) {
        if (listener->m_timeScale == this && listener->IsEnabled()) {
            tell(*listener);
        }
    }
}

void CKTTimeScaleEventManager::FireScaleChanged() {
    ForEachEnabled([](CKTTimeScaleEventListener& listener) { listener.OnScaleChanged(); });
}

void CKTTimeScaleEventManager::FireOriginChanged(double oldOrigin) {
    ForEachEnabled(
        [oldOrigin](CKTTimeScaleEventListener& listener) { listener.OnOriginChanged(oldOrigin); });
}

void CKTTimeScaleEventManager::FireVisibleRangeChanged(double start, double finish) {
    ForEachEnabled([start, finish](CKTTimeScaleEventListener& listener) {
        listener.OnVisibleRangeChanged(start, finish);
    });
}
