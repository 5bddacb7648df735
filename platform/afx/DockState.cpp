#include "platform/afx/DockState.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/WinApp.h"
#include "platform/base/Archive.h"

IMPLEMENT_SERIAL(CDockState, CObject, 1)

namespace {

CString BarSection(LPCWSTR lpszProfileName, int nIndex) {
    CString section;
    section.Format(L"%s-Bar%d", lpszProfileName, nIndex);
    return section;
}

CString SummarySection(LPCWSTR lpszProfileName) {
    return CString(lpszProfileName) + L"-Summary";
}

} // namespace

BOOL CControlBarInfo::LoadState(LPCWSTR lpszProfileName, int nIndex) {
    CWinApp* app = AfxGetApp();
    const CString section = BarSection(lpszProfileName, nIndex);
    m_nBarID = app->GetProfileInt(section, L"BarID", 0);
    if (m_nBarID == 0)
        return FALSE;
    m_bVisible = app->GetProfileInt(section, L"Visible", TRUE) != 0;
    m_bFloating = app->GetProfileInt(section, L"Floating", FALSE) != 0;
    m_bHorz = app->GetProfileInt(section, L"Horz", TRUE) != 0;
    m_pointPos.x = static_cast<int>(app->GetProfileInt(section, L"XPos", -1));
    m_pointPos.y = static_cast<int>(app->GetProfileInt(section, L"YPos", -1));
    return TRUE;
}

BOOL CControlBarInfo::SaveState(LPCWSTR lpszProfileName, int nIndex) const {
    CWinApp* app = AfxGetApp();
    const CString section = BarSection(lpszProfileName, nIndex);
    return app->WriteProfileInt(section, L"BarID", static_cast<int>(m_nBarID)) &&
           app->WriteProfileInt(section, L"Visible", m_bVisible) &&
           app->WriteProfileInt(section, L"Floating", m_bFloating) &&
           app->WriteProfileInt(section, L"Horz", m_bHorz) &&
           app->WriteProfileInt(section, L"XPos", m_pointPos.x) &&
           app->WriteProfileInt(section, L"YPos", m_pointPos.y);
}

void CDockState::LoadState(LPCWSTR lpszProfileName) {
    Clear();
    const int count =
        static_cast<int>(AfxGetApp()->GetProfileInt(SummarySection(lpszProfileName), L"Bars", 0));
    for (int i = 0; i < count; ++i) {
        CControlBarInfo info;
        if (info.LoadState(lpszProfileName, i))
            m_arrBarInfo.push_back(info);
    }
}

void CDockState::SaveState(LPCWSTR lpszProfileName) const {
    for (std::size_t i = 0; i < m_arrBarInfo.size(); ++i)
        m_arrBarInfo[i].SaveState(lpszProfileName, static_cast<int>(i));
    AfxGetApp()->WriteProfileInt(SummarySection(lpszProfileName), L"Bars",
                                 static_cast<int>(m_arrBarInfo.size()));
}

void CDockState::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << static_cast<WORD>(m_arrBarInfo.size());
        for (const CControlBarInfo& info : m_arrBarInfo) {
            ar << static_cast<DWORD>(info.m_nBarID) << static_cast<BYTE>(info.m_bVisible)
               << static_cast<BYTE>(info.m_bFloating) << static_cast<BYTE>(info.m_bHorz)
               << info.m_pointPos;
        }
        return;
    }
    Clear();
    WORD count = 0;
    ar >> count;
    for (WORD i = 0; i < count; ++i) {
        CControlBarInfo info;
        DWORD id = 0;
        BYTE visible = 0;
        BYTE floating = 0;
        BYTE horz = 0;
        ar >> id >> visible >> floating >> horz >> info.m_pointPos;
        info.m_nBarID = id;
        info.m_bVisible = visible;
        info.m_bFloating = floating;
        info.m_bHorz = horz;
        m_arrBarInfo.push_back(info);
    }
}
