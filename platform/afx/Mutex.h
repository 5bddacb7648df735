#pragma once
// A mutex of the class library. Mutexes of one name share one lock within the process (no
// other process draws into our windows, so nothing is shared between processes); an unnamed
// mutex has a lock of its own. The lock is recursive: the thread that holds it may take it
// again, and must release it as often.

#include "platform/base/WinTypes.h"

#include <memory>
#include <mutex>

class CMutex {
public:
    explicit CMutex(BOOL bInitiallyOwn = FALSE, LPCWSTR lpszName = nullptr);
    // Releases what the constructor took when it was asked to own the mutex.
    ~CMutex();
    CMutex(const CMutex&) = delete;
    CMutex& operator=(const CMutex&) = delete;

    // Waits without a time limit: dwTimeout is ignored.
    BOOL Lock(DWORD dwTimeout = 0xFFFFFFFF);
    BOOL Unlock();

private:
    std::shared_ptr<std::recursive_mutex> m_lock;
    bool m_ownedAtStart = false;
};
