#include "toolkit/bars/RXKMToolbarMenuButton.h"

#include "toolkit/bars/RXKMMenuImages.h"
#include "toolkit/bars/RXKMToolBar.h"

#include "platform/base/Archive.h"
#include "platform/base/ArchiveException.h"
#include "platform/user/MenuApi.h"
#include "platform/user/MenuTypes.h"
#include "toolkit/bars/RXKMMenuText.h"
#include "toolkit/bars/RXKMTearOffId.h"
#include "toolkit/bars/RXKMTearOffManager.h"
#include "toolkit/bars/RXKMWorkspace.h"

IMPLEMENT_SERIAL(CRXKMToolbarMenuButton, CRXKMToolbarButton, VERSIONABLE_SCHEMA | 1)

namespace {

// Style bit of an item that starts a new column of its menu.
constexpr UINT kMenuBreakStyle = 0x20000000;
// Menu flag of a sub-menu that tears off.
constexpr UINT kTearOffFlag = 0x20;

} // namespace

CRXKMToolbarMenuButton::CRXKMToolbarMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCWSTR lpszText,
                                               BOOL bUserButton)
    : CRXKMToolbarButton(uiID, iImage, lpszText, bUserButton) {
    CreateFromMenu(hMenu);
}

CRXKMToolbarMenuButton::~CRXKMToolbarMenuButton() {
    RemoveAllSubItems();
    if (m_uiTearOffBarID != 0 && g_pTearOffMenuManager != nullptr) {
        g_pTearOffMenuManager->SetInUse(m_uiTearOffBarID, FALSE);
    }
}

void CRXKMToolbarMenuButton::RemoveAllSubItems() {
    while (!m_listCommands.IsEmpty()) {
        delete m_listCommands.RemoveHead();
    }
}

void CRXKMToolbarMenuButton::SetTearOffId(UINT uiBarID) {
    if (m_uiTearOffBarID == uiBarID) {
        return;
    }
    if (g_pTearOffMenuManager != nullptr) {
        if (m_uiTearOffBarID != 0) {
            g_pTearOffMenuManager->SetInUse(m_uiTearOffBarID, FALSE);
        }
        if (uiBarID != 0) {
            g_pTearOffMenuManager->SetInUse(uiBarID, TRUE);
        }
    }
    m_uiTearOffBarID = uiBarID;
}

void CRXKMToolbarMenuButton::Serialize(CArchive& ar) {
    CRXKMToolbarButton::Serialize(ar);
    if (ar.IsStoring()) {
        // Loading always reads the id, so it is written unless the layout is older than the
        // id itself; without a workspace the version is unknown and counts as current.
        const CRXKMWorkspace* workspace = RXKMGetWorkspace();
        const int major = workspace != nullptr ? workspace->GetDataVersionMajor() : -1;
        const int minor = workspace != nullptr ? workspace->GetDataVersionMinor() : -1;
        if ((major == -1 && minor == -1) || major > 4 || (major == 4 && minor >= 71)) {
            ar << m_uiTearOffBarID;
        }
        ar.WriteCount(m_listCommands.GetCount());
        for (POSITION pos = m_listCommands.GetHeadPosition(); pos != nullptr;) {
            ar.WriteObject(m_listCommands.GetNext(pos));
        }
        return;
    }
    RemoveAllSubItems();
    UINT tearOff = 0;
    ar >> tearOff;
    SetTearOffId(tearOff);
    const DWORD_PTR count = ar.ReadCount();
    for (DWORD_PTR i = 0; i < count; ++i) {
        CObject* item = ar.ReadObject(RUNTIME_CLASS(CRXKMToolbarMenuButton));
        if (item == nullptr) {
            AfxThrowArchiveException(CArchiveException::badIndex);
        }
        m_listCommands.AddTail(item);
    }
}

void CRXKMToolbarMenuButton::CopyFrom(const CRXKMToolbarButton& s) {
    CRXKMToolbarButton::CopyFrom(s);
    const auto* src = dynamic_cast<const CRXKMToolbarMenuButton*>(&s);
    if (src == nullptr) {
        return;
    }
    m_bDefault = src->m_bDefault;
    m_bMenuOnly = src->m_bMenuOnly;
    m_bIsRadio = src->m_bIsRadio;
    m_pWndMessage = src->m_pWndMessage;
    SetTearOffId(src->m_uiTearOffBarID);
    RemoveAllSubItems();
    for (POSITION pos = src->m_listCommands.GetHeadPosition(); pos != nullptr;) {
        const auto* item =
            static_cast<const CRXKMToolbarMenuButton*>(src->m_listCommands.GetNext(pos));
        auto* copy = static_cast<CRXKMToolbarMenuButton*>(item->GetRuntimeClass()->CreateObject());
        copy->CopyFrom(*item);
        m_listCommands.AddTail(copy);
    }
}

BOOL CRXKMToolbarMenuButton::IsSameCommand(const CRXKMToolbarButton& other) const {
    const auto* menu = dynamic_cast<const CRXKMToolbarMenuButton*>(&other);
    const INT_PTR theirCount = menu != nullptr ? menu->m_listCommands.GetCount() : 0;
    if (other.m_nID != m_nID || theirCount != m_listCommands.GetCount()) {
        return FALSE;
    }
    POSITION mine = m_listCommands.GetHeadPosition();
    POSITION theirs = menu != nullptr ? menu->m_listCommands.GetHeadPosition() : nullptr;
    while (mine != nullptr) {
        const auto* a = static_cast<const CRXKMToolbarButton*>(m_listCommands.GetNext(mine));
        const auto* b =
            static_cast<const CRXKMToolbarButton*>(menu->m_listCommands.GetNext(theirs));
        if (a->m_nID != b->m_nID) {
            return FALSE;
        }
    }
    return TRUE;
}

void CRXKMToolbarMenuButton::ResetImageToDefault() {
    CRXKMToolbarButton::ResetImageToDefault();
    for (POSITION pos = m_listCommands.GetHeadPosition(); pos != nullptr;) {
        static_cast<CRXKMToolbarMenuButton*>(m_listCommands.GetNext(pos))->ResetImageToDefault();
    }
}

void CRXKMToolbarMenuButton::CreateFromMenu(HMENU hMenu) {
    RemoveAllSubItems();
    const int count = ::GetMenuItemCount(hMenu);
    const UINT defaultItem = ::GetMenuDefaultItem(hMenu, TRUE, GMDI_USEDISABLED);
    for (int position = 0; position < count; ++position) {
        const UINT id = ::GetMenuItemID(hMenu, position);
        auto* item = new CRXKMToolbarMenuButton;
        item->m_nID = id;
        item->m_strText = RXKMMenuItemText(hMenu, position);
        if (id == static_cast<UINT>(-1)) {
            if (g_pTearOffMenuManager != nullptr) {
                item->SetTearOffId(RXKMExtractTearOffId(item->m_strText));
            }
            item->CreateFromMenu(::GetSubMenu(hMenu, position));
        }
        if (defaultItem == static_cast<UINT>(position)) {
            item->m_bDefault = TRUE;
        }
        if ((::GetMenuState(hMenu, static_cast<UINT>(position), MF_BYPOSITION) & MF_MENUBREAK) !=
            0) {
            item->m_nStyle |= kMenuBreakStyle;
        }
        m_listCommands.AddTail(item);
    }
}

HMENU CRXKMToolbarMenuButton::CreateMenu() const {
    if (m_listCommands.IsEmpty() && m_nID != 0 && m_nID != static_cast<UINT>(-1) && !m_bMenuOnly) {
        return nullptr;
    }
    return CreateMenuOf(m_listCommands);
}

HMENU CRXKMToolbarMenuButton::CreateMenuOf(const CObList& items) {
    HMENU hMenu = ::CreatePopupMenu();
    if (hMenu == nullptr) {
        return nullptr;
    }
    int defaultItem = -1;
    int position = 0;
    for (POSITION pos = items.GetHeadPosition(); pos != nullptr; ++position) {
        const auto* item = static_cast<const CRXKMToolbarButton*>(items.GetNext(pos));
        const auto* menuItem = dynamic_cast<const CRXKMToolbarMenuButton*>(item);
        UINT flags = (item->m_nStyle & kMenuBreakStyle) != 0 ? MF_MENUBREAK : 0;
        if (menuItem != nullptr && menuItem->IsTearOffMenu()) {
            flags |= kTearOffFlag;
        }
        BOOL appended = FALSE;
        if (item->m_nID == 0 || (item->m_nStyle & TBBS_SEPARATOR) != 0) {
            appended = ::AppendMenuW(hMenu, flags | MF_SEPARATOR, 0, nullptr);
        } else if (item->m_nID == static_cast<UINT>(-1) && menuItem != nullptr) {
            HMENU subMenu = menuItem->CreateMenu();
            CString text = item->m_strText;
            if (g_pTearOffMenuManager != nullptr && menuItem->IsTearOffMenu()) {
                RXKMSetTearOffIdText(menuItem->GetTearOffId(), text);
            }
            appended =
                subMenu != nullptr &&
                ::AppendMenuW(hMenu, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(subMenu), text);
            if (!appended && subMenu != nullptr) {
                ::DestroyMenu(subMenu);
            }
        } else {
            appended = ::AppendMenuW(hMenu, flags | MF_STRING, item->m_nID, item->m_strText);
        }
        if (!appended) {
            ::DestroyMenu(hMenu);
            return nullptr;
        }
        if (menuItem != nullptr && menuItem->m_bDefault) {
            defaultItem = position;
        }
    }
    if (defaultItem >= 0) {
        ::SetMenuDefaultItem(hMenu, static_cast<UINT>(defaultItem), TRUE);
    }
    return hMenu;
}

void CRXKMToolbarMenuButton::GetMenuMetrics(int& nImageInset, int& nGlyphWidth) {
    nImageInset = CRXKMToolBar::GetMenuImageSize().cx / 2 + 3;
    nGlyphWidth = CRXKMMenuImages::GetSize().cx;
}
