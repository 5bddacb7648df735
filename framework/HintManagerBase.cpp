/*
 * Keeps one entry per hint window in a map keyed by its interface pointer, so derived managers can
 * go from a CWnd back to the hint source by a linear scan.
 */
#include "framework/HintManagerBase.h"

void CVNHintManagerBase::AddWindow(IVNHintWindow* window) {
    if (!window)
        return;
    auto& entry = m_entries[window];
    // Registering again keeps the entry and only refreshes its window.
    if (!entry)
        entry = NewEntry();
    entry->hintWindow = window;
    entry->wnd = window->GetHintWnd();
}

void CVNHintManagerBase::RemoveWindow(IVNHintWindow* window) {
    m_entries.erase(window);
}

CVNHintManagerBase::Entry* CVNHintManagerBase::FindByWnd(const CWnd* wnd) const {
    if (!wnd)
        return nullptr;
    for (const auto& [window, entry] : m_entries)
        if (entry->wnd == wnd)
            return entry.get();
    return nullptr;
}
