#pragma once
// Holds a mutex for the length of a scope (or between Lock and Unlock); the destructor lets
// go of a lock still held.

#include "platform/base/WinTypes.h"

class CMutex;

class CSingleLock {
public:
    explicit CSingleLock(CMutex* pObject, BOOL bInitialLock = FALSE);
    virtual ~CSingleLock();
    CSingleLock(const CSingleLock&) = delete;
    CSingleLock& operator=(const CSingleLock&) = delete;

    // TRUE at once when this lock holds the mutex already.
    BOOL Lock(DWORD dwTimeout = 0xFFFFFFFF);
    BOOL Unlock();
    BOOL IsLocked() const { return m_locked; }

private:
    CMutex* m_object;
    bool m_locked = false;
};
