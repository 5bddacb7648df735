/*
 * Saves and restores the layout of control bars, either in the application's registry settings or
 * in an archive. In the settings each bar has a numbered section and a summary section holds the
 * count; in an archive the bars follow a count in one stream. Both ways of loading replace the
 * current list. Reading settings goes through ReadOnlySection, writing them through the
 * application's WriteProfileInt.
 */
#include "platform/afx/DockState.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/WinApp.h"
#include "platform/base/Archive.h"
#include "platform/base/Registry.h"

IMPLEMENT_SERIAL(CDockState, CObject, 1)

namespace {

CString BarSection(LPCWSTR lpszProfileName, int nIndex) {
    CString section;
    // Profile "Layout" and index 0 give "Layout-Bar0"; loading and saving must build the same
    // name.
    section.Format(L"%s-Bar%d", lpszProfileName, nIndex);
    return section;
}

CString SummarySection(LPCWSTR lpszProfileName) {
    return CString(lpszProfileName) + L"-Summary";
}

// A section of the application's settings opened for reading only, never created: reading a
// saved layout must not add a key for every section it looks for.
class ReadOnlySection {
public:
    explicit ReadOnlySection(LPCWSTR section) {
        // The application's key is needed just to open the section and is closed again here; the
        // section's own key stays usable after that.
        if (HKEY app = AfxGetApp()->GetAppRegistryKey()) {
            if (::RegOpenKeyExW(app, section, 0, KEY_READ, &m_key) != ERROR_SUCCESS)
                m_key = nullptr;
            ::RegCloseKey(app);
        }
    }
    ~ReadOnlySection() {
        if (m_key)
            ::RegCloseKey(m_key);
    }
    ReadOnlySection(const ReadOnlySection&) = delete;
    ReadOnlySection& operator=(const ReadOnlySection&) = delete;

    bool Exists() const { return m_key != nullptr; }
    DWORD Int(LPCWSTR entry, DWORD fallback) const {
        DWORD type = 0;
        DWORD value = 0;
        DWORD size = sizeof(value);
        // A value of another type or size counts as missing, so the caller gets its fallback.
        if (!m_key ||
            ::RegQueryValueExW(m_key, entry, nullptr, &type, reinterpret_cast<BYTE*>(&value),
                               &size) != ERROR_SUCCESS ||
            type != REG_DWORD || size != sizeof(value))
            return fallback;
        return value;
    }

private:
    HKEY m_key = nullptr;
};

} // namespace

BOOL CControlBarInfo::LoadState(LPCWSTR lpszProfileName, int nIndex) {
    const ReadOnlySection section(BarSection(lpszProfileName, nIndex));
    m_nBarID = section.Int(L"BarID", 0);
    // A missing section and a missing BarID both read as 0, so 0 cannot serve as a bar's id.
    if (m_nBarID == 0)
        return FALSE;
    m_bVisible = section.Int(L"Visible", TRUE) != 0;
    m_bFloating = section.Int(L"Floating", FALSE) != 0;
    m_bHorz = section.Int(L"Horz", TRUE) != 0;
    // The position passes through a DWORD: -1 is stored as 0xFFFFFFFF and the cast brings it back,
    // so negative coordinates survive.
    m_pointPos.x = static_cast<int>(section.Int(L"XPos", static_cast<DWORD>(-1)));
    m_pointPos.y = static_cast<int>(section.Int(L"YPos", static_cast<DWORD>(-1)));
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
    // A stored count above 0x7FFFFFFF turns negative here, and the loop below then does not run.
    const int count =
        static_cast<int>(ReadOnlySection(SummarySection(lpszProfileName)).Int(L"Bars", 0));
    // The count comes from the registry and may be anything: the sections that exist end the
    // loop, not the count.
    for (int i = 0; i < count; ++i) {
        CControlBarInfo info;
        if (!info.LoadState(lpszProfileName, i))
            break;
        m_arrBarInfo.push_back(info);
    }
}

void CDockState::SaveState(LPCWSTR lpszProfileName) const {
    for (std::size_t i = 0; i < m_arrBarInfo.size(); ++i)
        m_arrBarInfo[i].SaveState(lpszProfileName, static_cast<int>(i));
    // Sections of an earlier, longer layout are not removed; after five bars, saving three leaves
    // Bar3 and Bar4 behind, and the count of 3 keeps them from being read.
    AfxGetApp()->WriteProfileInt(SummarySection(lpszProfileName), L"Bars",
                                 static_cast<int>(m_arrBarInfo.size()));
}

void CDockState::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << static_cast<WORD>(m_arrBarInfo.size());
        for (const CControlBarInfo& info : m_arrBarInfo) {
            // Field order and widths are the archive's format: the reading loop below must take a
            // DWORD, three BYTEs and the point in the same order.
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
