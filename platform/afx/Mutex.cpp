/*
 * Wraps a shared recursive lock that mutexes of the same name find through a table in the process.
 * The constructor picks the lock and may take it at once; the destructor then releases that one
 * hold, so both must run on the same thread.
 */
#include "platform/afx/Mutex.h"

#include <map>
#include <string>

namespace {

// Named locks live as long as some mutex of that name does.
std::shared_ptr<std::recursive_mutex> NamedLock(const wchar_t* name) {
    static std::mutex guard;
    static std::map<std::wstring, std::weak_ptr<std::recursive_mutex>> locks;
    std::lock_guard<std::mutex> hold(guard);
    // The table holds weak pointers, so it does not keep a lock alive; an expired slot is filled
    // again below.
    std::weak_ptr<std::recursive_mutex>& slot = locks[name];
    std::shared_ptr<std::recursive_mutex> lock = slot.lock();
    if (lock == nullptr) {
        lock = std::make_shared<std::recursive_mutex>();
        slot = lock;
    }
    return lock;
}

} // namespace

CMutex::CMutex(BOOL bInitiallyOwn, LPCWSTR lpszName)
    : m_lock(lpszName != nullptr && *lpszName != L'\0' ? NamedLock(lpszName)
                                                       : std::make_shared<std::recursive_mutex>()) {
    if (bInitiallyOwn) {
        m_lock->lock();
        m_ownedAtStart = true;
    }
}

CMutex::~CMutex() {
    if (m_ownedAtStart)
        m_lock->unlock();
}

BOOL CMutex::Lock(DWORD) {
    m_lock->lock();
    return TRUE;
}

BOOL CMutex::Unlock() {
    m_lock->unlock();
    return TRUE;
}
