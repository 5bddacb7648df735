/*
 * Pairs each successful acquisition of a mutex with one release. Lock does nothing more when
 * m_locked is set, so repeated calls still need a single Unlock.
 */
#include "platform/afx/SingleLock.h"

#include "platform/afx/Mutex.h"

CSingleLock::CSingleLock(CMutex* pObject, BOOL bInitialLock) : m_object(pObject) {
    if (bInitialLock)
        Lock();
}

CSingleLock::~CSingleLock() {
    Unlock();
}

BOOL CSingleLock::Lock(DWORD dwTimeout) {
    if (m_object == nullptr)
        return FALSE;
    if (!m_locked)
        m_locked = m_object->Lock(dwTimeout) != FALSE;
    return m_locked ? TRUE : FALSE;
}

BOOL CSingleLock::Unlock() {
    if (!m_locked)
        return FALSE;
    m_locked = false;
    return m_object->Unlock();
}
