#include "toolkit/docking/RXKMRecentDockInfo.h"

#include "toolkit/docking/RXKMDockBarRow.h"

void CRXKMRecentDockInfo::SetInfo(BOOL bDocked, const CRXKMRecentDockInfo& other) {
    if (bDocked) {
        m_dwRecentAlignmentToFrame = other.m_dwRecentAlignmentToFrame;
        m_rectRecentDocked = other.m_rectRecentDocked;
        m_rectRecentDockedInFrame = other.m_rectRecentDockedInFrame;
    } else {
        m_rectRecentFloatingRect = other.m_rectRecentFloatingRect;
    }
}

void CRXKMRecentDockInfo::SetRecentRow(const CRXKMDockBarRow* pRow) {
    m_nRecentRowSerial = pRow != nullptr ? pRow->GetSerial() : 0;
}

BOOL CRXKMRecentDockInfo::IsRecentRow(const CRXKMDockBarRow* pRow) const {
    return pRow != nullptr && m_nRecentRowSerial != 0 && pRow->GetSerial() == m_nRecentRowSerial;
}
