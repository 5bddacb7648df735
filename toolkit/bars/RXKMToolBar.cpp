/*
 * Runs a toolbar made of button objects: loading them from a resource, wrapping and placing them,
 * painting, mouse and key input, customising by drag and drop, and saved state. The buttons sit in
 * one list whose positions serve as indexes everywhere, with the optional chevron last. Layout
 * first measures the buttons, then marks where rows end, then RepositionButtons gives each its
 * rectangle for painting and hit tests. Image strips, sizes and customise mode are shared between
 * bars, while a locked bar draws from strips and sizes of its own.
 */
#include "toolkit/bars/RXKMToolBar.h"

#include "toolkit/bars/RXKMPopupMenu.h"

#include "toolkit/bars/RXKMMeasureDC.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/AfxRes.h"
#include "platform/afx/AfxTypes.h"
#include "platform/afx/Dc.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/Menu.h"
#include "platform/afx/MiniFrameWnd.h"
#include "platform/afx/OleDataObject.h"
#include "platform/afx/OleDataSource.h"
#include "platform/afx/ToolTipCtrl.h"
#include "platform/base/Archive.h"
#include "platform/base/ArchiveException.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"
#include "platform/base/Resources.h"
#include "platform/gdi/UserDraw.h"
#include "platform/user/User.h"
#include "toolkit/bars/CustomizeButton.h"
#include "toolkit/bars/OldToolCmdUI.h"
#include "toolkit/bars/RXKMBarWindowClass.h"
#include "toolkit/bars/RXKMCommandManager.h"
#include "toolkit/bars/RXKMDropDownToolbarButton.h"
#include "toolkit/bars/RXKMFindCommandKey.h"
#include "toolkit/bars/RXKMFrameWnd.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMIsSystemCommand.h"
#include "toolkit/bars/RXKMKeyHelper.h"
#include "toolkit/bars/RXKMMDIFrameWnd.h"
#include "toolkit/bars/RXKMMemDC.h"
#include "toolkit/bars/RXKMMenuText.h"
#include "toolkit/bars/RXKMRegistry.h"
#include "toolkit/bars/RXKMRegistryPath.h"
#include "toolkit/bars/RXKMRegistrySP.h"
#include "toolkit/bars/RXKMToolbarButton.h"
#include "toolkit/bars/RXKMToolbarMenuButton.h"
#include "toolkit/bars/RXKMToolbarSystemMenuButton.h"
#include "toolkit/bars/RXKMUserToolsManager.h"
#include "toolkit/bars/RXKMVisualManager.h"
#include "toolkit/bars/RXKMWorkspace.h"
#include "toolkit/bars/ToolkitRes.h"
#include "toolkit/customize/ButtonAppearanceDlg.h"
#include "toolkit/customize/RXKMToolbarCustomize.h"
#include "toolkit/docking/RXKMDockBar.h"
#include "toolkit/docking/RXKMDockBarRow.h"
#include "toolkit/docking/RXKMMiniFrameWnd.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <memory>
#include <unordered_set>

// The string is what identifies a registered message: the same spelling gives the same number in
// each module, so these spellings must match those of the receivers exactly.
const UINT RXKTOOLBAR_POPUPMENU = RegisterWindowMessageW(L"RXKTOOLBAR_POPUPMENU");
const UINT RXKTOOLBAR_CUSTOMIZE = RegisterWindowMessageW(L"RXKTOOLBAR_CUSTOMIZE");
const UINT RXKTOOLBAR_CREATE = RegisterWindowMessageW(L"RXKTOOLBAR_CREATE");
const UINT RXKTOOLBAR_DELETE = RegisterWindowMessageW(L"RXKTOOLBAR_DELETE");
const UINT RXKTOOLBAR_CUSTOMIZEHELP = RegisterWindowMessageW(L"RXKTOOLBAR_CUSTOMIZEHELP");
const UINT RXKTOOLBAR_RESETTOOLBAR = RegisterWindowMessageW(L"RXKTOOLBAR_RESETTOOLBAR");
const UINT RXKTOOLBAR_RESETMENU = RegisterWindowMessageW(L"RXKTOOLBAR_RESETMENU");
const UINT RXKTOOLBAR_SHOWREGULARMENU = RegisterWindowMessageW(L"RXKTOOLBAR_SHOWREGULARMENU");
const UINT RXKTOOLBAR_RESETCONTEXTMENU = RegisterWindowMessageW(L"RXKTOOLBAR_RESETCONTEXTMENU");
const UINT RXKTOOLBAR_RESETKEYBAORD = RegisterWindowMessageW(L"RXKTOOLBAR_RESETKEYBAORD");
const UINT RXKM_TOLBARCHANGEALIGN = RegisterWindowMessageW(L"RXKM_TOLBARCHANGEALIGN");

IMPLEMENT_SERIAL(CRXKMToolBar, CRXKMBaseToolBar, VERSIONABLE_SCHEMA | 1)

BOOL CRXKMToolBar::m_bShowTooltips = TRUE;
BOOL CRXKMToolBar::m_bShowShortcutKeys = TRUE;
BOOL CRXKMToolBar::m_bLargeIcons = FALSE;
int CRXKMToolBar::m_AnimationType = 0;
BOOL CRXKMToolBar::m_bRecentlyUsedMenus = TRUE;
BOOL CRXKMToolBar::m_bMenuShadows = TRUE;
BOOL CRXKMToolBar::m_bShowAllMenusAfterDelay = TRUE;
// The value -1 means that no colour was set; GetMenuTextColor then answers with the global text
// colour.
COLORREF CRXKMToolBar::m_clrMenuText = static_cast<COLORREF>(-1);
COLORREF CRXKMToolBar::m_clrTextHot = static_cast<COLORREF>(-1);
BOOL CRXKMToolBar::m_bCustomizeMode = FALSE;
CCmdUsageCount CRXKMToolBar::m_UsageCount;
CList<UINT, UINT> CRXKMToolBar::m_lstBasicCommands;
CList<UINT, UINT> CRXKMToolBar::m_lstUnpermittedCommands;
// Null until user images are supplied, so its users test it before drawing, sizing, copying or
// reloading.
CRXKMToolBarImages* CRXKMToolBar::m_pUserImages = nullptr;
CRXKMToolbarDropSource CRXKMToolBar::m_DropSource;
BOOL CRXKMToolBar::m_bAltCustomization = FALSE;
BOOL CRXKMToolBar::m_bAltCustomizeMode = FALSE;
// The plain sizes stay unscaled. The two current sizes below are derived from them, doubled while
// large icons are on, and must be recomputed whenever either changes.
CSize CRXKMToolBar::m_sizeButton{23, 22};
CSize CRXKMToolBar::m_sizeImage{16, 15};
CSize CRXKMToolBar::m_sizeCurButton{23, 22};
CSize CRXKMToolBar::m_sizeCurImage{16, 15};
// A width of -1 marks the menu sizes as unset; menus then use the toolbar sizes.
CSize CRXKMToolBar::m_sizeMenuImage{-1, -1};
CSize CRXKMToolBar::m_sizeMenuButton{-1, -1};
CRXKMToolBarImages CRXKMToolBar::m_Images;
CRXKMToolBarImages CRXKMToolBar::m_ColdImages;
CRXKMToolBarImages CRXKMToolBar::m_DisabledImages;
CRXKMToolBarImages CRXKMToolBar::m_LargeImages;
CRXKMToolBarImages CRXKMToolBar::m_LargeColdImages;
CRXKMToolBarImages CRXKMToolBar::m_LargeDisabledImages;
CRXKMToolBarImages CRXKMToolBar::m_MenuImages;
CRXKMToolBarImages CRXKMToolBar::m_DisabledMenuImages;
// Maps a command to its image index in the shared strip. LoadToolBarEx and SetButtons fill it, and
// buttons made without an image look it up.
CMap<UINT, UINT, int, int> CRXKMToolBar::m_DefaultImages;
// Nonnull means that help mode is on. Prompts and the mouse-leave handling are suspended while it
// is set.
HHOOK CRXKMToolBar::m_hookMouseHelp = nullptr;
CRXKMToolBar* CRXKMToolBar::m_pLastHookedToolbar = nullptr;
CString CRXKMToolBar::m_strToolbarTooltip;

namespace {

constexpr UINT kToolbarResourceType = 241;
// Vertical space between two rows. A separator at the end of a row is drawn as a line in this gap.
constexpr int kRowGap = 5;
// Stands for a length without limit: wrapping to it gives one row, and a layout size equal to it
// is later replaced by the parent's size.
constexpr int kStretched = 32767;
// The layout modes of the class library's control bars.
constexpr DWORD kModeStretch = 0x01;
constexpr DWORD kModeHorz = 0x02;
constexpr DWORD kModeMRUWidth = 0x04;
constexpr DWORD kModeHorzDock = 0x08;
constexpr DWORD kModeVertDock = 0x10;
constexpr DWORD kModeLengthY = 0x20;
constexpr DWORD kModeCommit = 0x40;
// The toolbar-control queries code written for common toolbars sends.
constexpr UINT kGetButton = WM_USER + 23;
constexpr UINT kButtonCount = WM_USER + 24;
constexpr UINT kGetItemRect = WM_USER + 29;
constexpr UINT kGetButtonText = WM_USER + 75;

// A toolbar-control button record as those queries fill it.
struct ToolbarControlButton {
    int iBitmap;
    int idCommand;
    BYTE fsState;
    BYTE fsStyle;
    BYTE bReserved[6];
    DWORD_PTR dwData;
    INT_PTR iString;
};

bool IsSeparator(const CRXKMToolbarButton* pButton) {
    return (pButton->m_nStyle & TBBS_SEPARATOR) != 0;
}

// System commands and the MDI window list's entries have no handler in any command target:
// the window system carries them out. Asked for their state, a frame that disables commands
// without a handler would grey them.
bool HasCommandState(const CRXKMToolbarButton* pButton) {
    const UINT id = pButton->m_nID;
    return !IsSeparator(pButton) && id != 0 && (id < 0xF000 || id >= 0xF1F0) &&
           id < AFX_IDM_FIRST_MDICHILD;
}

} // namespace

BEGIN_MESSAGE_MAP(CRXKMToolBar, CRXKMBaseToolBar)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_CANCELMODE()
ON_WM_CONTEXTMENU()
ON_WM_SYSCOLORCHANGE()
ON_WM_SETTINGCHANGE()
ON_WM_SIZE()
ON_WM_WINDOWPOSCHANGED()
ON_WM_SETCURSOR()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_ERASEBKGND()
ON_WM_NCHITTEST()
ON_WM_MOUSELEAVE()
ON_MESSAGE(WM_HELPHITTEST, &CRXKMToolBar::OnHelpHitTest)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CRXKMToolBar::OnNeedTipText)
ON_MESSAGE(kButtonCount, &CRXKMToolBar::OnGetButtonCount)
ON_MESSAGE(kGetItemRect, &CRXKMToolBar::OnGetItemRect)
ON_MESSAGE(kGetButton, &CRXKMToolBar::OnGetButton)
ON_MESSAGE(kGetButtonText, &CRXKMToolBar::OnGetButtonText)
END_MESSAGE_MAP()

CRXKMToolBar::CRXKMToolBar() = default;

// Both lists own their buttons. The chevron is a member of m_Buttons and has been deleted with it,
// so its pointer is cleared and not deleted again. A bar whose window was never destroyed through
// OnDestroy is still taken out of the class-wide list here.
CRXKMToolBar::~CRXKMToolBar() {
    while (!m_OrigButtons.IsEmpty()) {
        delete m_OrigButtons.RemoveHead();
    }
    while (!m_Buttons.IsEmpty()) {
        delete m_Buttons.RemoveHead();
    }
    m_pCustomizeBtn = nullptr;
    std::erase(AllToolbars(), this);
    if (m_pLastHookedToolbar == this) {
        m_pLastHookedToolbar = nullptr;
    }
}

// ---------------------------------------------------------------------------------------------
// Class-wide options

std::vector<CRXKMToolBar*>& CRXKMToolBar::AllToolbars() {
    // The vector is allocated once and left alive until the process ends, so a bar destroyed
    // during static destruction can still take itself out of it.
    static auto* bars = new std::vector<CRXKMToolBar*>;
    return *bars;
}

BOOL CRXKMToolBar::SaveParameters(LPCWSTR lpszProfileName) {
    CRXKMRegistrySP registrySP;
    CRXKMRegistry& reg = registrySP.Create(FALSE, FALSE);
    if (!reg.CreateKey(
            RXKMGetRegistryKey(L"RXKToolBars", lpszProfileName, L"RXKToolbarParameters"))) {
        return FALSE;
    }
    // Each value only while every earlier one was written.
    return reg.Write(L"Tooltips", m_bShowTooltips) &&
           reg.Write(L"ShortcutKeys", m_bShowShortcutKeys) &&
           reg.Write(L"LargeIcons", m_bLargeIcons) &&
           reg.Write(L"MenuAnimation", m_AnimationType) &&
           reg.Write(L"RecentlyUsedMenus", m_bRecentlyUsedMenus) &&
           reg.Write(L"MenuShadows", m_bMenuShadows) &&
           reg.Write(L"ShowAllMenusAfterDelay", m_bShowAllMenusAfterDelay) &&
           reg.Write(L"Look2000", CRXKMVisualManager::GetInstance()->IsLook2000()) &&
           reg.Write(L"CommandsUsage", static_cast<CObject&>(m_UsageCount));
}

BOOL CRXKMToolBar::LoadParameters(LPCWSTR lpszProfileName) {
    CRXKMRegistrySP registrySP;
    CRXKMRegistry& reg = registrySP.Create(FALSE, TRUE);
    if (!reg.Open(RXKMGetRegistryKey(L"RXKToolBars", lpszProfileName, L"RXKToolbarParameters"))) {
        return FALSE;
    }
    // These two start at 0 and are applied below even if reading stopped before them. The chain
    // ends at the first value that cannot be read; those already read stay in force and the later
    // ones keep what they had, with FALSE as the answer.
    int animation = 0;
    int look2000 = 0;
    const BOOL bResult =
        reg.Read(L"Tooltips", m_bShowTooltips) && reg.Read(L"ShortcutKeys", m_bShowShortcutKeys) &&
        reg.Read(L"LargeIcons", m_bLargeIcons) && reg.Read(L"MenuAnimation", animation) &&
        reg.Read(L"RecentlyUsedMenus", m_bRecentlyUsedMenus) &&
        reg.Read(L"MenuShadows", m_bMenuShadows) &&
        reg.Read(L"ShowAllMenusAfterDelay", m_bShowAllMenusAfterDelay) &&
        reg.Read(L"Look2000", look2000) &&
        reg.Read(L"CommandsUsage", static_cast<CObject&>(m_UsageCount));
    m_AnimationType = animation;
    // The flag already has its new value, but the current sizes and the layouts of the existing
    // bars still follow the old one until this call.
    SetLargeIcons(m_bLargeIcons);
    CRXKMVisualManager::GetInstance()->SetLook2000(look2000);
    return bResult;
}

// Writes through the references in the set, so one body serves the shared sizes and those of a
// locked bar. The large strips get twice the image size whether or not large icons are on, while
// the current sizes follow the flag: 23 by 22 becomes 46 by 44 with it.
void CRXKMToolBar::ApplySizes(const SizeSet& set, SIZE sizeButton, SIZE sizeImage) {
    set.button = sizeButton;
    set.image = sizeImage;
    const int factor = m_bLargeIcons ? 2 : 1;
    set.currentButton = CSize(sizeButton.cx * factor, sizeButton.cy * factor);
    set.currentImage = CSize(sizeImage.cx * factor, sizeImage.cy * factor);
    for (CRXKMToolBarImages* strip : set.normal) {
        strip->SetImageSize(sizeImage);
    }
    for (CRXKMToolBarImages* strip : set.large) {
        strip->SetImageSize(CSize(sizeImage.cx * 2, sizeImage.cy * 2));
    }
}

void CRXKMToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage) {
    ApplySizes({m_sizeButton,
                m_sizeImage,
                m_sizeCurButton,
                m_sizeCurImage,
                {&m_Images, &m_ColdImages, &m_DisabledImages},
                {&m_LargeImages, &m_LargeColdImages, &m_LargeDisabledImages}},
               sizeButton, sizeImage);
    // User images share the toolbar's image size, so a button can switch between a stock image and
    // a user image without changing its size.
    if (m_pUserImages != nullptr) {
        m_pUserImages->SetImageSize(sizeImage);
    }
}

// Touches this bar's own sizes and strips alone; other bars and the shared strips keep theirs.
void CRXKMToolBar::SetOwnSizes(SIZE sizeButton, SIZE sizeImage) {
    ApplySizes({m_sizeButtonLocked,
                m_sizeImageLocked,
                m_sizeCurButtonLocked,
                m_sizeCurImageLocked,
                {&m_ImagesLocked, &m_ColdImagesLocked, &m_DisabledImagesLocked},
                {&m_LargeImagesLocked, &m_LargeColdImagesLocked, &m_LargeDisabledImagesLocked}},
               sizeButton, sizeImage);
}

void CRXKMToolBar::SetMenuSizes(SIZE sizeButton, SIZE sizeImage) {
    m_sizeMenuButton = sizeButton;
    m_sizeMenuImage = sizeImage;
    m_MenuImages.SetImageSize(sizeImage);
    m_DisabledMenuImages.SetImageSize(sizeImage);
}

CSize CRXKMToolBar::GetMenuImageSize() {
    return m_sizeMenuImage.cx == -1 ? m_sizeImage : m_sizeMenuImage;
}

CSize CRXKMToolBar::GetMenuButtonSize() {
    return m_sizeMenuButton.cx == -1 ? m_sizeButton : m_sizeMenuButton;
}

// Recomputes the current sizes before any bar is laid out, since the layout reads them. Locked
// bars hold their own sizes, so they are scaled one by one with the same factor.
void CRXKMToolBar::SetLargeIcons(BOOL bLargeIcons) {
    m_bLargeIcons = bLargeIcons;
    const int factor = bLargeIcons ? 2 : 1;
    m_sizeCurButton = CSize(m_sizeButton.cx * factor, m_sizeButton.cy * factor);
    m_sizeCurImage = CSize(m_sizeImage.cx * factor, m_sizeImage.cy * factor);
    for (CRXKMToolBar* bar : AllToolbars()) {
        if (bar->m_bLocked) {
            bar->m_sizeCurButtonLocked =
                CSize(bar->m_sizeButtonLocked.cx * factor, bar->m_sizeButtonLocked.cy * factor);
            bar->m_sizeCurImageLocked =
                CSize(bar->m_sizeImageLocked.cx * factor, bar->m_sizeImageLocked.cy * factor);
        }
    }
    // A bar may go (or come) while another lays out; walk a copy.
    const std::vector<CRXKMToolBar*> bars = AllToolbars();
    for (CRXKMToolBar* bar : bars) {
        if (bar->GetSafeHwnd() != nullptr) {
            bar->AdjustLayout();
        }
    }
}

void CRXKMToolBar::ResetClassState() {
    for (CRXKMToolBarImages* strip :
         {&m_Images, &m_ColdImages, &m_DisabledImages, &m_LargeImages, &m_LargeColdImages,
          &m_LargeDisabledImages, &m_MenuImages, &m_DisabledMenuImages}) {
        strip->Clear();
    }
    m_DefaultImages.RemoveAll();
    // Cleared before SetSizes, which reads it to scale the current sizes; the current button size
    // thus comes out as 23 by 22 and not doubled.
    m_bLargeIcons = FALSE;
    m_bShowTooltips = TRUE;
    m_bShowShortcutKeys = TRUE;
    m_sizeMenuImage = CSize(-1, -1);
    m_sizeMenuButton = CSize(-1, -1);
    SetSizes(CSize(23, 22), CSize(16, 15));
}

// Switches all bars together and answers FALSE when the mode is already as asked. First the bars
// are told, then the flag changes, then each bar is laid out under the new mode, and last
// everything is repainted.
BOOL CRXKMToolBar::SetCustomizeMode(BOOL bSet) {
    if (m_bCustomizeMode == bSet) {
        return FALSE;
    }
    // A bar may create or destroy others while it changes mode: the walk then starts again.
    std::vector<CRXKMToolBar*> done;
    for (bool restart = true; restart;) {
        restart = false;
        const std::vector<CRXKMToolBar*> bars = AllToolbars();
        for (CRXKMToolBar* bar : bars) {
            // A bar already told is skipped after a restart, so it handles the change once
            // although the walk begins again.
            if (std::find(done.begin(), done.end(), bar) != done.end() ||
                bar->GetSafeHwnd() == nullptr) {
                continue;
            }
            done.push_back(bar);
            bar->OnCustomizeMode(bSet);
            // A different number of bars shows that the copy being walked may hold a bar that is
            // gone, so it must not be used any further.
            if (AllToolbars().size() != bars.size()) {
                restart = true;
                break;
            }
        }
    }
    // Set after the bars were told, so OnCustomizeMode still sees the old mode in this flag, but
    // before AdjustLayout, which shows or hides the chevron and the overflowing buttons by it.
    m_bCustomizeMode = bSet;
    CFrameWnd* frameToLayOut = nullptr;
    for (CRXKMToolBar* bar : AllToolbars()) {
        if (bar->GetSafeHwnd() == nullptr) {
            continue;
        }
        bar->AdjustLayout();
        // Laying out one frame is enough after all bars have new sizes; the first bar with a
        // window supplies it.
        if (frameToLayOut == nullptr) {
            frameToLayOut = bar->GetTopLevelFrame();
        }
    }
    if (frameToLayOut != nullptr) {
        frameToLayOut->RecalcLayout();
    }
    for (CRXKMToolBar* bar : AllToolbars()) {
        if (bar->GetSafeHwnd() != nullptr) {
            bar->RedrawWindow(nullptr, nullptr,
                              RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        }
    }
    return TRUE;
}

// Forgets the pressed, hot and selected buttons, because an index kept from one mode would be
// acted on in the other. Cancelling each button also ends what it has open.
void CRXKMToolBar::OnCustomizeMode(BOOL bSet) {
    m_iButtonCapture = -1;
    m_iHighlighted = -1;
    m_iSelected = -1;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
        auto* button = static_cast<CRXKMToolbarButton*>(m_Buttons.GetNext(pos));
        button->OnCancelMode();
        // A disabled button's control stays as it is, since leaving customise mode must not enable
        // it.
        if ((button->m_nStyle & TBBS_DISABLED) == 0) {
            // Controls on the bar take no input while the bar is being customised.
            button->EnableControl(!bSet);
        }
    }
}

BOOL CRXKMToolBar::IsBasicCommand(UINT uiCmd) {
    return m_lstBasicCommands.Find(uiCmd) != nullptr;
}

void CRXKMToolBar::AddBasicCommand(UINT uiCmd) {
    if (!IsBasicCommand(uiCmd)) {
        m_lstBasicCommands.AddTail(uiCmd);
    }
}

// Decides which commands a menu may hide at first. Without any basic commands nothing counts as
// rare, because the application has not set up the feature; while customising, everything has to
// be visible.
BOOL CRXKMToolBar::IsCommandRarelyUsed(UINT uiCmd) {
    return !m_bCustomizeMode && uiCmd != 0 && uiCmd != static_cast<UINT>(-1) &&
           !RXKMIsSystemCommand(uiCmd) && !m_lstBasicCommands.IsEmpty() && !IsBasicCommand(uiCmd) &&
           !m_UsageCount.IsFrequentlyUsed(uiCmd);
}

BOOL CRXKMToolBar::IsCommandPermitted(UINT uiCmd) {
    return m_lstUnpermittedCommands.Find(uiCmd) == nullptr;
}

void CRXKMToolBar::AddCommandUsage(UINT uiCommand) {
    m_UsageCount.AddCommandUsage(uiCommand);
}

COLORREF CRXKMToolBar::GetMenuTextColor() {
    return m_clrMenuText == static_cast<COLORREF>(-1) ? RXKMGetGlobalData().clrText : m_clrMenuText;
}

int CRXKMToolBar::GetDefaultImage(UINT uiCmd) {
    int image = -1;
    // An id without an entry gives -1, which the callers take as no image.
    return m_DefaultImages.Lookup(uiCmd, image) ? image : -1;
}

// Whether a bar is a user's own is known to the frame, which keeps the range of user toolbar ids;
// under a frame of neither toolkit kind the answer is FALSE.
BOOL CRXKMToolBar::IsUserDefined() const {
    CFrameWnd* frame = GetTopLevelFrame();
    if (auto* mdi = dynamic_cast<CRXKMMDIFrameWnd*>(frame)) {
        return mdi->GetFrameImpl().IsUserToolbarId(this);
    }
    if (auto* sdi = dynamic_cast<CRXKMFrameWnd*>(frame)) {
        return sdi->GetFrameImpl().IsUserToolbarId(this);
    }
    return FALSE;
}

void CRXKMToolBar::RecordDefaultImages() {
    for (POSITION pos = m_DefaultImages.GetStartPosition(); pos != nullptr;) {
        UINT uiCmd = 0;
        int image = -1;
        m_DefaultImages.GetNextAssoc(pos, uiCmd, image);
        RXKMGetCommandManager()->SetCommandImage(uiCmd, image, FALSE);
    }
}

// Collects the buttons of one command across all bars. The list holds pointers to buttons the bars
// own, so the caller must not delete them and must not keep them past a change of those bars.
int CRXKMToolBar::GetCommandButtons(UINT uiCmd, CObList& listButtons) {
    listButtons.RemoveAll();
    for (CRXKMToolBar* bar : AllToolbars()) {
        for (POSITION pos = bar->m_Buttons.GetHeadPosition(); pos != nullptr;) {
            auto* button = static_cast<CRXKMToolbarButton*>(bar->m_Buttons.GetNext(pos));
            if (button->m_nID == uiCmd) {
                listButtons.AddTail(button);
            }
        }
    }
    return static_cast<int>(listButtons.GetCount());
}

// ---------------------------------------------------------------------------------------------
// Creation

BOOL CRXKMToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    return CreateEx(pParentWnd, 0x800, dwStyle, CRect(1, 1, 1, 1), nID);
}

BOOL CRXKMToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders,
                            UINT nID) {
    // Every toolbar gets a gripper style, whatever the caller asked for. The borders are held at 1
    // pixel or more, so values of 0 or less do not remove them.
    dwStyle |= CBRS_GRIPPER;
    rcBorders.left = std::max<LONG>(rcBorders.left, 1);
    rcBorders.top = std::max<LONG>(rcBorders.top, 1);
    SetBorders(rcBorders);
    // Just the control-bar bits are kept here; CalcDynamicLayout and painting read sizing and
    // gripper bits from this member, not from the window.
    m_dwStyle = dwStyle & CBRS_ALL;
    if (nID == AFX_IDW_TOOLBAR) {
        m_dwStyle |= CBRS_HIDE_INPLACE;
    }
    SetAlignment(m_dwStyle & CBRS_ALIGN_ANY);
    // The gripper bit would give the window a dialog frame.
    DWORD windowStyle = (dwStyle & 0xFFFF0000 & ~CBRS_GRIPPER) | dwCtrlStyle | 0x4C;
    windowStyle &= ~0x2UL;
    const CString className = RXKMRegisterBarClass(L"RXKToolBar");
    return CRXKMBaseToolBar::Create(className, windowStyle | (m_dwStyle & CBRS_ALL), CRect(),
                                    pParentWnd, nID, 0);
}

int CRXKMToolBar::OnCreate(CREATESTRUCTW* lpCreateStruct) {
    if (CRXKMBaseToolBar::OnCreate(lpCreateStruct) == -1) {
        return -1;
    }
    RXKMGlobalData& global = RXKMGetGlobalData();
    // The cursors are loaded once by the first bar created and then shared through the global
    // data.
    if (global.hcurStretchHorz == nullptr) {
        global.hcurStretchHorz =
            ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDC_RXKBARRES_STRETCH_HORZ));
        global.hcurStretchVert =
            ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDC_RXKBARRES_STRETCH_VERT));
        global.hcurSizeAll = ::LoadCursorW(nullptr, IDC_SIZEALL);
    }
    m_penDrag.CreatePen(PS_SOLID, 1, global.clrText);
    m_pToolTip = new CToolTipCtrl;
    if (m_pToolTip->Create(this, TTS_ALWAYSTIP)) {
        m_pToolTip->Activate(TRUE);
    } else {
        // Tips are optional: if the control cannot be created the bar works without it, and the
        // tip methods test this pointer for null.
        delete m_pToolTip;
        m_pToolTip = nullptr;
    }
    m_DropTarget.Register(this);
    // A bar joins the class-wide list here, at creation of its window. Walks over the list still
    // test for a window, since a bar can lose it.
    AllToolbars().push_back(this);
    return 0;
}

void CRXKMToolBar::OnDestroy() {
    // Drag and drop is revoked while the window still exists, as its registration is bound to the
    // window handle.
    m_DropTarget.Revoke();
    m_penDrag.DeleteObject();
    if (m_pToolTip != nullptr) {
        m_pToolTip->DestroyWindow();
        delete m_pToolTip;
        m_pToolTip = nullptr;
        // With the control gone its tools are gone too; a count left over would make
        // UpdateTooltips delete tools that a new control does not have.
        m_nTooltipsCount = 0;
    }
    CRXKMBaseToolBar::OnDestroy();
    std::erase(AllToolbars(), this);
    // The help-mode hook would otherwise call into a bar that no longer has a window on the next
    // mouse move.
    if (m_pLastHookedToolbar == this) {
        m_pLastHookedToolbar = nullptr;
    }
}

HWND CRXKMToolBar::GetToolTipWindow() const {
    return m_pToolTip != nullptr ? m_pToolTip->GetSafeHwnd() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Loading from resources

BOOL CRXKMToolBar::LoadBitmap(UINT uiResID, UINT uiColdResID, UINT uiMenuResID, BOOL bLocked,
                              UINT uiDisabledResID, UINT uiMenuDisabledResID) {
    CRXKMToolBarParams params;
    params.m_uiResID = uiResID;
    params.m_uiColdResID = uiColdResID;
    params.m_uiMenuResID = uiMenuResID;
    params.m_uiDisabledResID = uiDisabledResID;
    params.m_uiMenuDisabledResID = uiMenuDisabledResID;
    // Only the strips named by these parameters are set; the large-icon ids keep the defaults of
    // the parameter type.
    return LoadBitmapEx(params, bLocked);
}

BOOL CRXKMToolBar::LoadToolBar(UINT uiResID, UINT uiColdResID, UINT uiMenuResID, BOOL bLocked,
                               UINT uiDisabledResID, UINT uiMenuDisabledResID, UINT uiNormalResID) {
    CRXKMToolBarParams params;
    // The first argument names the button list, this one the bitmap. Left at 0, LoadToolBarEx uses
    // the bitmap with the same id as the button list.
    params.m_uiResID = uiNormalResID;
    params.m_uiColdResID = uiColdResID;
    params.m_uiMenuResID = uiMenuResID;
    params.m_uiDisabledResID = uiDisabledResID;
    params.m_uiMenuDisabledResID = uiMenuDisabledResID;
    return LoadToolBarEx(uiResID, params, bLocked);
}

BOOL CRXKMToolBar::LoadBitmapEx(const CRXKMToolBarParams& params, BOOL bLocked) {
    m_bLocked = bLocked;
    struct Strip {
        UINT id;
        CRXKMToolBarImages* own;
        CRXKMToolBarImages* shared;
    };
    // Pairs each resource id with the two strips it may go to: the bar's own when locked, the
    // shared one otherwise.
    const Strip strips[] = {
        {params.m_uiColdResID, &m_ColdImagesLocked, &m_ColdImages},
        {params.m_uiResID, &m_ImagesLocked, &m_Images},
        {params.m_uiDisabledResID, &m_DisabledImagesLocked, &m_DisabledImages},
        {params.m_uiLargeColdResID, &m_LargeColdImagesLocked, &m_LargeColdImages},
        {params.m_uiLargeResID, &m_LargeImagesLocked, &m_LargeImages},
        {params.m_uiLargeDisabledResID, &m_LargeDisabledImagesLocked, &m_LargeDisabledImages},
        {params.m_uiMenuResID, &m_MenuImagesLocked, &m_MenuImages},
        {params.m_uiMenuDisabledResID, &m_MenuImagesLockedDisabled, &m_DisabledMenuImages},
    };
    for (const Strip& strip : strips) {
        const bool normal = strip.shared == &m_Images;
        // An id of 0 skips an optional strip. The normal strip is loaded in any case, so an id of
        // 0 there counts as a failure if the load refuses it.
        if (strip.id == 0 && !normal) {
            continue;
        }
        if (bLocked) {
            if (!strip.own->Load(strip.id)) {
                return FALSE;
            }
            continue;
        }
        // Several resources end up in one shared strip, so an image index within this resource has
        // to be shifted by the position where the resource starts.
        if (!strip.shared->Load(strip.id, nullptr, TRUE)) {
            return FALSE;
        }
        if (normal) {
            // The start of this resource's images in the shared strip. SetButtons counts on from
            // here: with an offset of 20 the first button of the bar gets image 20.
            m_iImagesOffset = m_Images.GetResourceOffset(strip.id);
        }
    }
    return TRUE;
}

BOOL CRXKMToolBar::LoadToolBarEx(UINT uiToolbarResID, CRXKMToolBarParams& params, BOOL bLocked) {
    HINSTANCE module = AfxGetResourceHandle();
    HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(uiToolbarResID),
                                   MAKEINTRESOURCEW(kToolbarResourceType));
    if (resource == nullptr) {
        return FALSE;
    }
    const DWORD size = SizeofResource(module, resource);
    const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(module, resource)));
    // The fixed part takes 8 bytes, of which the words at 2, 4 and 6 are read: image width, image
    // height and the number of items. The item ids follow from byte 8 on, two bytes each.
    if (data == nullptr || size < 8) {
        return FALSE;
    }
    // Puts the two bytes together low byte first, which also works at an odd address.
    auto word = [data](DWORD offset) {
        return static_cast<WORD>(data[offset] | (data[offset + 1] << 8));
    };
    const WORD width = word(2);
    const WORD height = word(4);
    const WORD count = word(6);
    // A count the resource cannot hold is a damaged resource: the bar stays as it was.
    if (8 + 2 * static_cast<DWORD>(count) > size) {
        return FALSE;
    }
    std::vector<UINT> ids(count);
    for (WORD i = 0; i < count; ++i) {
        ids[i] = word(8 + 2 * i);
    }
    // A button is 6 pixels larger than its image in each direction: 16 by 15 gives 22 by 21.
    const CSize sizeButton(width + 6, height + 6);
    const CSize sizeImage(width, height);
    // The sizes come before the images because they set the cell size of the strips that
    // LoadBitmapEx fills.
    if (bLocked) {
        SetOwnSizes(sizeButton, sizeImage);
    } else {
        SetSizes(sizeButton, sizeImage);
    }
    if (params.m_uiResID == 0) {
        params.m_uiResID = uiToolbarResID;
    }
    // The images are loaded the first time only. RestoreOriginalState arrives here with the id
    // already set and reuses the strips, so resetting a bar does not load its pictures again.
    if (m_uiOriginalResID == 0 && !LoadBitmapEx(params, bLocked)) {
        return FALSE;
    }
    if (!bLocked) {
        // Separators have no picture in the bitmap, so they use up no index: ids 10, 0, 11 at
        // offset 20 give 10 image 20 and 11 image 21. Commands the bar may refuse are recorded as
        // well, for use on other bars.
        int image = m_iImagesOffset;
        for (UINT id : ids) {
            if (id != 0) {
                m_DefaultImages[id] = image++;
            }
        }
    }
    // Set before SetButtons, which sends this id to the owner in its reset message; taken back if
    // the buttons could not be set.
    m_uiOriginalResID = uiToolbarResID;
    const BOOL bResult = SetButtons(ids.data(), count, TRUE);
    if (!bResult) {
        m_uiOriginalResID = 0;
    }
    return bResult;
}

// RemoveAllButtons deletes the chevron along with the rest, so a caller that rebuilds the list
// takes this copy first and gives it back through AppendCustomizeButton. The caller owns the copy;
// null means that the bar has no chevron.
CCustomizeButton* CRXKMToolBar::PrepareCustomizeButton() const {
    if (m_pCustomizeBtn == nullptr) {
        return nullptr;
    }
    auto* chevron = new CCustomizeButton;
    chevron->CopyFrom(*m_pCustomizeBtn);
    return chevron;
}

// Adding at the tail keeps the chevron last, which the wrapping code relies on when it takes the
// last measured size for it. The list owns it from here on; null is accepted and leaves the bar
// without one.
void CRXKMToolBar::AppendCustomizeButton(CCustomizeButton* pChevron) {
    if (pChevron == nullptr) {
        return;
    }
    m_Buttons.AddTail(pChevron);
    pChevron->OnChangeParentWnd(this);
    m_pCustomizeBtn = pChevron;
}

void CRXKMToolBar::EnableCustomizeButton(BOOL bEnable) {
    if (bEnable == (m_pCustomizeBtn != nullptr)) {
        return;
    }
    if (bEnable) {
        AppendCustomizeButton(new CCustomizeButton);
    } else {
        // Taken out of the list before it is deleted, so the list does not hold a dead pointer at
        // any moment.
        POSITION pos = m_Buttons.Find(m_pCustomizeBtn);
        m_Buttons.RemoveAt(pos);
        delete m_pCustomizeBtn;
        m_pCustomizeBtn = nullptr;
    }
    AdjustLayout();
}

// Rebuilds the bar from a list of ids, where 0 is a separator. Besides the live buttons it keeps
// m_OrigButtons, an unedited record of the list, which LoadOriginalItems later compares with the
// record in the saved state.
BOOL CRXKMToolBar::SetButtons(const UINT* lpIDArray, int nIDCount, BOOL bFromResource) {
    CCustomizeButton* chevron = PrepareCustomizeButton();
    RemoveAllButtons();
    while (!m_OrigButtons.IsEmpty()) {
        delete m_OrigButtons.RemoveHead();
    }
    if (lpIDArray == nullptr) {
        // Separators go nowhere on an empty bar; the chevron stays the bar's.
        AppendCustomizeButton(chevron);
        return TRUE;
    }
    // A locked bar has a strip to itself, which begins at 0; otherwise counting starts where this
    // resource begins in the shared strip.
    int image = m_bLocked ? 0 : m_iImagesOffset;
    for (int i = 0; i < nIDCount; ++i) {
        const UINT id = lpIDArray[i];
        // Recorded before the button is tried, so separators dropped at the front and refused
        // commands are in the record too. Without them the merge would take them for new commands.
        m_OrigButtons.AddTail(new CRXKMToolbarButton(id, -1, nullptr, FALSE, TRUE));
        if (id == 0) {
            InsertSeparator();
        } else if (bFromResource) {
            CRXKMToolbarButton button(id, image, nullptr, FALSE, m_bLocked);
            if (InsertButtonCopy(button) != -1 && !m_bLocked) {
                m_DefaultImages[id] = image;
            }
            // Moves on even when the button was refused: its picture still fills a cell in the
            // bitmap, and the later buttons would otherwise show the image of their neighbour.
            ++image;
        } else {
            const int defaultImage = GetDefaultImage(id);
            // With a plain id list, a command without a known image gets no button.
            if (defaultImage != -1) {
                CRXKMToolbarButton button(id, defaultImage, nullptr, FALSE, m_bLocked);
                InsertButtonCopy(button);
            }
        }
    }
    AppendCustomizeButton(chevron);
    if (GetSafeHwnd() != nullptr) {
        // The owner hears of the reset after the bar's own OnReset, so it can put its special
        // buttons in place of the plain ones as the last step.
        OnReset();
        CWnd* owner = GetOwner() != nullptr ? GetOwner() : GetParent();
        if (owner != nullptr) {
            owner->SendMessage(RXKTOOLBAR_RESETTOOLBAR, m_uiOriginalResID, 0);
        }
    }
    return TRUE;
}

BOOL CRXKMToolBar::RestoreOriginalState() {
    if (m_uiOriginalResID == 0) {
        return FALSE;
    }
    // No bitmap ids are passed: the resource id is already set, so LoadToolBarEx leaves the strips
    // alone and only the buttons are rebuilt.
    const BOOL bResult = LoadToolBar(m_uiOriginalResID, 0, 0, m_bLocked);
    AdjustLayout();
    if (GetSafeHwnd() != nullptr) {
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
    }
    return bResult;
}

void CRXKMToolBar::ResetAllImages() {
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
        static_cast<CRXKMToolbarButton*>(m_Buttons.GetNext(pos))->ResetImageToDefault();
    }
    // A floating bar is fitted to its buttons, so changed images may change its size; a docked one
    // is not laid out here.
    if (IsFloating() && GetSafeHwnd() != nullptr) {
        AdjustLayout();
    }
}

// Fills the text from the command's tip text and reports FALSE, leaving the old text, when the
// command has none.
BOOL CRXKMToolBar::SetDefaultButtonText(CRXKMToolbarButton* pButton) {
    if (pButton->m_nID == 0 || pButton->m_nID == static_cast<UINT>(-1)) {
        return FALSE;
    }
    const CString text = CRXKMToolbarButton::CommandTipText(pButton->m_nID);
    if (text.IsEmpty()) {
        return FALSE;
    }
    pButton->m_strText = text;
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Buttons

CRXKMToolbarButton* CRXKMToolBar::GetButton(int iIndex) const {
    // The index counts every entry of the list, separators, hidden buttons and chevron included. A
    // negative or too large index gives null, so callers can pass -1 for no button.
    if (iIndex < 0) {
        return nullptr;
    }
    POSITION pos = m_Buttons.FindIndex(iIndex);
    return pos != nullptr ? static_cast<CRXKMToolbarButton*>(m_Buttons.GetAt(pos)) : nullptr;
}

int CRXKMToolBar::FindButtonIndex(const CRXKMToolbarButton* pButton) const {
    int index = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr; ++index) {
        if (m_Buttons.GetNext(pos) == pButton) {
            return index;
        }
    }
    return -1;
}

// Separators count in the index. Passing the last hit plus 1 finds the next button of the same
// command; -1 means none.
int CRXKMToolBar::CommandToIndex(UINT nIDFind, int iIndexFirst) const {
    int index = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr; ++index) {
        const auto* button = static_cast<const CRXKMToolbarButton*>(m_Buttons.GetNext(pos));
        if (index >= iIndexFirst && button->m_nID == nIDFind) {
            return index;
        }
    }
    return -1;
}

// Takes ownership of the button only when the answer is an index; after -1, for a refused command
// or a bad position, the caller still has to delete it.
int CRXKMToolBar::InsertButton(CRXKMToolbarButton* pButton, int iInsertAt) {
    if (!IsCommandPermitted(pButton->m_nID)) {
        return -1;
    }
    const int count = GetButtonCount();
    if (iInsertAt == -1 || iInsertAt == count) {
        // Appending with -1 goes in front of the chevron: among 4 entries with the chevron last,
        // the new button gets index 3 and the chevron moves to 4. An explicit index equal to the
        // count lands behind everything, which is why FindDropIndex caps its answer at the
        // chevron.
        if (iInsertAt == -1 && m_pCustomizeBtn != nullptr && count > 0 &&
            m_Buttons.GetTail() == m_pCustomizeBtn) {
            m_Buttons.InsertBefore(m_Buttons.GetTailPosition(), pButton);
            iInsertAt = count - 1;
        } else {
            m_Buttons.AddTail(pButton);
            iInsertAt = count;
        }
    } else if (iInsertAt < 0 || iInsertAt > count) {
        return -1;
    } else {
        m_Buttons.InsertBefore(m_Buttons.FindIndex(iInsertAt), pButton);
    }
    pButton->OnChangeParentWnd(this);
    return iInsertAt;
}

int CRXKMToolBar::InsertButtonCopy(const CRXKMToolbarButton& button, int iInsertAt) {
    // Created through the run-time class, so a copy of a menu or drop-down button is again of that
    // class and not a plain button.
    auto* copy = static_cast<CRXKMToolbarButton*>(button.GetRuntimeClass()->CreateObject());
    copy->CopyFrom(button);
    const int index = InsertButton(copy, iInsertAt);
    if (index < 0) {
        delete copy;
    }
    return index;
}

int CRXKMToolBar::InsertSeparator(int iInsertAt) {
    // A bar does not begin with a separator, so none is added to an empty bar or at position 0;
    // the callers ignore the -1.
    if (m_Buttons.IsEmpty() || iInsertAt == 0) {
        return -1;
    }
    auto* separator = new CRXKMToolbarButton;
    separator->m_nStyle = TBBS_SEPARATOR;
    const int index = InsertButton(separator, iInsertAt);
    if (index == -1) {
        delete separator;
    }
    return index;
}

void CRXKMToolBar::RemoveAllButtons() {
    // The indexes are dropped before the buttons, so nothing called during their removal finds a
    // button through an old index.
    m_iButtonCapture = -1;
    m_iHighlighted = -1;
    m_iSelected = -1;
    while (!m_Buttons.IsEmpty()) {
        auto* button = static_cast<CRXKMToolbarButton*>(m_Buttons.RemoveHead());
        button->OnCancelMode();
        delete button;
    }
    // The chevron was in the list and is deleted by now. Callers that want to keep one take
    // PrepareCustomizeButton's copy beforehand.
    m_pCustomizeBtn = nullptr;
}

// Keeps a stored index on the same button after a removal. With entry 3 removed, 5 becomes 4, 3
// becomes -1 and 2 stays.
void CRXKMToolBar::SetIndexAfterRemoval(int& index, int iRemoved, bool bThroughHot) {
    int updated = index;
    if (index == iRemoved) {
        updated = -1;
    } else if (index > iRemoved) {
        updated = index - 1;
    }
    if (updated == index) {
        return;
    }
    if (bThroughHot) {
        // Stored before the call because ChangeHotButton reads the highlighted index and may set
        // it again itself.
        index = updated;
        ChangeHotButton(updated);
    } else {
        index = updated;
    }
}

// Removes a button and then tidies the separators around the gap. From A | B, removing B leaves A;
// from A | B | C, it leaves A | C. The chevron in last place is refused.
BOOL CRXKMToolBar::RemoveButton(int iIndex) {
    POSITION pos = iIndex >= 0 ? m_Buttons.FindIndex(iIndex) : nullptr;
    if (pos == nullptr) {
        return FALSE;
    }
    auto* button = static_cast<CRXKMToolbarButton*>(m_Buttons.GetAt(pos));
    if (button == m_pCustomizeBtn && iIndex == GetButtonCount() - 1) {
        return FALSE;
    }
    m_Buttons.RemoveAt(pos);
    button->OnCancelMode();
    delete button;
    SetIndexAfterRemoval(m_iSelected, iIndex, false);
    SetIndexAfterRemoval(m_iButtonCapture, iIndex, false);
    SetIndexAfterRemoval(m_iHighlighted, iIndex, true);

    // Trailing separators (the chevron stays last) go.
    for (;;) {
        POSITION last = m_Buttons.GetTailPosition();
        // GetPrev steps the position back by one, so the test below looks at the entry in front of
        // the chevron. On a bar with nothing but the chevron it becomes null and the loop ends.
        if (last != nullptr && m_Buttons.GetAt(last) == m_pCustomizeBtn) {
            m_Buttons.GetPrev(last);
        }
        if (last == nullptr ||
            !IsSeparator(static_cast<CRXKMToolbarButton*>(m_Buttons.GetAt(last)))) {
            break;
        }
        delete m_Buttons.GetAt(last);
        m_Buttons.RemoveAt(last);
    }
    // Two separators that met where the button was become one.
    CRXKMToolbarButton* before = GetButton(iIndex - 1);
    CRXKMToolbarButton* at = GetButton(iIndex);
    if (before != nullptr && at != nullptr && IsSeparator(before) && IsSeparator(at)) {
        // The second separator goes, so the stored indexes behind it move once more.
        m_Buttons.RemoveAt(m_Buttons.FindIndex(iIndex));
        delete at;
        SetIndexAfterRemoval(m_iSelected, iIndex, false);
        SetIndexAfterRemoval(m_iButtonCapture, iIndex, false);
        SetIndexAfterRemoval(m_iHighlighted, iIndex, true);
    }
    // The mnemonic table holds raw button pointers, and one may point to the button just deleted.
    RebuildMnemonics();
    return TRUE;
}

void CRXKMToolBar::SetButtonStyle(int nIndex, UINT nStyle) {
    CRXKMToolbarButton* button = GetButton(nIndex);
    if (button == nullptr || button->m_nStyle == nStyle) {
        return;
    }
    if ((nStyle & TBBS_DISABLED) != 0) {
        // A disabled button cannot stay pressed, whatever the caller combined.
        nStyle &= ~TBBS_PRESSED;
    }
    const bool wasPressed = (button->m_nStyle & TBBS_PRESSED) != 0;
    button->SetStyle(nStyle);
    // A button pressed before and after looks the same, so it is not repainted; this avoids
    // flicker while command updates run with the mouse button held down.
    if (!(wasPressed && (nStyle & TBBS_PRESSED) != 0)) {
        InvalidateButton(nIndex);
    }
}

void CRXKMToolBar::InvalidateButton(int nIndex) {
    CRXKMToolbarButton* button = GetButton(nIndex);
    if (button == nullptr || GetSafeHwnd() == nullptr) {
        return;
    }
    CRect rect = button->GetRect();
    // The area reaches 10 pixels beyond the button on each side, so whatever is drawn just around
    // it is refreshed as well.
    rect.InflateRect(10, 10);
    InvalidateRect(rect, TRUE);
}

void CRXKMToolBar::GetItemRect(int nIndex, LPRECT lpRect) const {
    const CRXKMToolbarButton* button = GetButton(nIndex);
    *lpRect = button != nullptr ? button->m_rect : CRect();
}

void CRXKMToolBar::GetInvalidateItemRect(int nIndex, LPRECT lpRect) const {
    const CRXKMToolbarButton* button = GetButton(nIndex);
    *lpRect = button != nullptr ? button->GetRect() : CRect();
}

BOOL CRXKMToolBar::SetButtonText(int nIndex, LPCWSTR lpszText) {
    CRXKMToolbarButton* button = GetButton(nIndex);
    if (button == nullptr) {
        return FALSE;
    }
    button->m_strText = lpszText != nullptr ? lpszText : L"";
    return TRUE;
}

CString CRXKMToolBar::GetButtonText(int nIndex) const {
    const CRXKMToolbarButton* button = GetButton(nIndex);
    return button != nullptr ? button->m_strText : CString();
}

void CRXKMToolBar::SetButtonTextMode(int nIndex, LPCWSTR lpszText, BOOL bShowText,
                                     BOOL bShowImage) {
    CRXKMToolbarButton* button = GetButton(nIndex);
    if (button == nullptr) {
        return;
    }
    // A null text asks for the command's own text. No layout is done here: the new width takes
    // effect at the next AdjustLayout.
    if (bShowText) {
        if (lpszText != nullptr) {
            button->m_strText = lpszText;
        } else {
            SetDefaultButtonText(button);
        }
    }
    button->m_bText = bShowText;
    button->m_bImage = bShowImage;
}

// Maps the letter after the ampersand to its button, for buttons that show text. If two share a
// letter, the later one in the list wins. The table must be rebuilt whenever buttons or their
// texts change.
void CRXKMToolBar::RebuildMnemonics() {
    m_AcellKeys.RemoveAll();
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
        auto* button = static_cast<CRXKMToolbarButton*>(m_Buttons.GetNext(pos));
        if (IsSeparator(button) || !button->m_bText) {
            continue;
        }
        if (const wchar_t mnemonic = RXKMMnemonicOf(button->m_strText); mnemonic != 0) {
            m_AcellKeys[static_cast<UINT>(mnemonic)] = button;
        }
    }
}

void CRXKMToolBar::EnableTextLabels(BOOL bEnable) {
    m_bTextLabels = bEnable;
    AdjustLayout();
}

// ---------------------------------------------------------------------------------------------
// Sizes and layout

CSize CRXKMToolBar::GetButtonSize() const {
    const BOOL large = m_bLargeIconsAreEnbaled;
    CSize size = m_bLocked ? (large ? m_sizeCurButtonLocked : m_sizeButtonLocked)
                           : (large ? m_sizeCurButton : m_sizeButton);
    if (AllowsExtraButtonSize()) {
        size += CRXKMVisualManager::GetInstance()->GetButtonExtraBorder();
    }
    return size;
}

CSize CRXKMToolBar::GetImageSize() const {
    const BOOL large = m_bLargeIconsAreEnbaled;
    return m_bLocked ? (large ? m_sizeCurImageLocked : m_sizeImageLocked)
                     : (large ? m_sizeCurImage : m_sizeImage);
}

// Depends on m_bTextLabelsHeight and m_nMaxBtnHeight, which CalcMaxButtonHeight sets, so a layout
// has to call that first. Otherwise the row is as high as a button or as the bar's font, whichever
// is more.
int CRXKMToolBar::GetRowHeight() const {
    if (m_bTextLabelsHeight) {
        return m_nMaxBtnHeight;
    }
    const int base = m_bMenuMode ? GetMenuButtonSize().cy : GetButtonSize().cy;
    const RXKMGlobalData& global = RXKMGetGlobalData();
    return std::max(base, IsHorizontal() ? global.textHeight : global.textHeightVertical);
}

int CRXKMToolBar::GetColumnWidth() const {
    return m_bMenuMode ? GetMenuButtonSize().cx : GetButtonSize().cx;
}

CSize CRXKMToolBar::GetMinSize() const {
    return IsHorizontal() ? CSize(40, 16) : CSize(16, 40);
}

// Finds the tallest button with a label below its image. Only when it is taller than a plain
// button does it set the row height: with 22 pixel buttons, a tallest of 35 makes each row 35
// high. Vertical bars and bars without labels clear the flag and answer 0.
int CRXKMToolBar::CalcMaxButtonHeight() {
    m_bTextLabelsHeight = FALSE;
    if (!m_bTextLabels || !IsHorizontal()) {
        return 0;
    }
    RXKMMeasureDC dc(&RXKMGetGlobalData().fontRegular);
    const CSize sizeButton = GetButtonSize();
    int tallest = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
        auto* button = static_cast<CRXKMToolbarButton*>(m_Buttons.GetNext(pos));
        if (!button->m_bTextBelow) {
            continue;
        }
        if (button->m_strText.IsEmpty()) {
            // A label cannot be measured without a text, so a button without one takes its
            // command's text now and keeps it.
            SetDefaultButtonText(button);
        }
        tallest = std::max<int>(tallest, button->OnCalculateSize(dc.Get(), sizeButton, TRUE).cy);
    }
    m_nMaxBtnHeight = tallest;
    m_bTextLabelsHeight = tallest > sizeButton.cy;
    return tallest;
}

// Gives one size per list entry in list order, separators and chevron included. WrapMeasured and
// SizeOfMeasured walk the list alongside this vector, so the list must not change between
// measuring and using the result.
std::vector<CSize> CRXKMToolBar::MeasureButtons(BOOL horz) const {
    RXKMMeasureDC dc(RXKMGetGlobalData().GetBarFont(IsHorizontal() != FALSE));
    const CSize cell(GetColumnWidth(), GetRowHeight());
    std::vector<CSize> sizes;
    sizes.reserve(static_cast<size_t>(m_Buttons.GetCount()));
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
        auto* button = static_cast<CRXKMToolbarButton*>(m_Buttons.GetNext(pos));
        sizes.push_back(button->OnCalculateSize(dc.Get(), cell, horz));
    }
    return sizes;
}

int CRXKMToolBar::WrapButtons(int nWidth, int nMaxHeight) {
    return WrapMeasured(MeasureButtons(IsHorizontal()), IsFloating(), nWidth, nMaxHeight);
}

// Marks the last entry of each row with m_bWrap and counts the rows. With three 23 pixel buttons
// and a width of 50, two fit (46) and the third would reach 69, so the second is marked and the
// answer is 2. The marks stay in the buttons for SizeOfMeasured and RepositionButtons.
int CRXKMToolBar::WrapMeasured(const std::vector<CSize>& sizes, BOOL bFloating, int nWidth,
                               int nMaxHeight) {
    if (!bFloating && IsHorizontal() && m_pCustomizeBtn != nullptr) {
        // A docked bar keeps room for the chevron, which is last in the list and so last in the
        // sizes.
        nWidth -= sizes.back().cx;
    }
    // A floating bar may grow to any height; a docked one stops adding rows once the next would
    // not stay below the given height.
    const int limit = bFloating ? kStretched : nMaxHeight;
    int y = 0;
    int rows = 0;
    int rowWidth = 0;
    CRXKMToolbarButton* previous = nullptr;
    size_t index = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr; ++index) {
        auto* button = static_cast<CRXKMToolbarButton*>(m_Buttons.GetNext(pos));
        button->m_bWrap = FALSE;
        if (button == m_pCustomizeBtn) {
            continue;
        }
        const CSize size = sizes[index];
        // A separator at the start of a row is not shown, so it takes no width there.
        const int width = IsSeparator(button) && rowWidth == 0 ? 0 : size.cx;
        // The mark goes on the entry before the one that does not fit. A separator does not start
        // a new row itself, and the first entry has none before it, so a button wider than the
        // whole bar still stays in the first row.
        if (rowWidth + width > nWidth && !IsSeparator(button) && previous != nullptr &&
            y + size.cy < limit) {
            previous->m_bWrap = TRUE;
            y += size.cy + kRowGap;
            ++rows;
            rowWidth = 0;
        }
        rowWidth += width;
        previous = button;
    }
    return rows + 1;
}

CSize CRXKMToolBar::CalcSize(BOOL bVertDock) {
    if (m_Buttons.IsEmpty()) {
        return GetButtonSize();
    }
    return SizeOfMeasured(MeasureButtons(!bVertDock), bVertDock, IsFloating());
}

// The widths of the buttons do not depend on the cell's height; the tallest label, when it
// sets the height, replaces every measured height.
CSize CRXKMToolBar::SizeOfMeasured(const std::vector<CSize>& sizes, BOOL bVertDock,
                                   BOOL bFloating) const {
    if (m_Buttons.IsEmpty()) {
        return GetButtonSize();
    }
    const int rowHeight = GetRowHeight();
    // Starts from one cell, so a bar whose buttons are narrower is still a button wide and a row
    // high.
    CSize total(GetColumnWidth(), rowHeight);
    // One pixel is left before the first button, the same one RepositionButtons leaves; without it
    // the last button would not fit the computed size.
    int x = bVertDock ? 0 : 1;
    int y = bVertDock ? 1 : 0;
    size_t index = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr; ++index) {
        const auto* button = static_cast<const CRXKMToolbarButton*>(m_Buttons.GetNext(pos));
        // A floating bar has no chevron on it, so its size leaves it out, while index still moves
        // on to stay in step with the list.
        if (button == m_pCustomizeBtn && bFloating) {
            continue;
        }
        CSize size = sizes[index];
        if (m_bTextLabelsHeight) {
            size.cy = m_nMaxBtnHeight;
        }
        // A vertical bar is one column: heights add up and the widest button sets the width. Wrap
        // marks have no meaning here.
        if (bVertDock) {
            total.cx = std::max<LONG>(total.cx, x + size.cx);
            y += size.cy;
            total.cy = std::max(total.cy, static_cast<LONG>(y));
            continue;
        }
        // A separator counts only in the middle of a row. Two 23 by 22 buttons with the first
        // marked give 1 + 23 = 24 across and 22 + 5 + 22 = 49 down, with a row height of 22.
        if (!(IsSeparator(button) && (x == 1 || button->m_bWrap))) {
            x += size.cx;
            total.cx = std::max(total.cx, static_cast<LONG>(x));
            total.cy = std::max<LONG>(total.cy, y + size.cy);
        }
        if (button->m_bWrap) {
            x = 1;
            y += rowHeight + kRowGap;
        }
    }
    return total;
}

int CRXKMToolBar::WrapToLength(int nLength, BOOL bByHeight) {
    const std::vector<CSize> sizes = MeasureButtons(IsHorizontal());
    return WrapMeasuredToLength(sizes, IsFloating(), nLength, bByHeight);
}

// The buttons keep their sizes while only the wrap width changes: measured once.
int CRXKMToolBar::WrapMeasuredToLength(const std::vector<CSize>& sizes, BOOL floating, int nLength,
                                       BOOL bByHeight) {
    // The total is computed as rows even for a vertical bar, so the buttons have to be measured
    // across for it.
    const std::vector<CSize> across = IsHorizontal() ? sizes : MeasureButtons(TRUE);
    int finalWidth = 0;
    if (bByHeight) {
        WrapMeasured(sizes, floating, kStretched);
        CSize size = SizeOfMeasured(across, FALSE, floating);
        finalWidth = size.cx;
        // If one row is already as high as wanted or higher, there is nothing to gain from more
        // rows and the single row's width is kept.
        if (size.cy < nLength) {
            const int oneRow = size.cx;
            const int step = std::max<int>(1, GetButtonSize().cx);
            // Widens the bar one button at a time until its rows fit the height. The width of the
            // single row ends the loop at the latest, since more width cannot save another row.
            for (int width = 0;; width += step) {
                WrapMeasured(sizes, floating, width);
                size = SizeOfMeasured(across, FALSE, floating);
                if (size.cy <= nLength || width >= oneRow) {
                    break;
                }
            }
            finalWidth = size.cx;
        }
    } else {
        // Looks for the narrowest width that still gives as many rows as the wanted one, so a bar
        // dragged wider does not keep empty space at its right. If a width of 0 gives the same
        // number of rows, there is nothing to search.
        const int rowsAtZero = WrapMeasured(sizes, floating, 0);
        const int rowsAtLength = WrapMeasured(sizes, floating, nLength);
        int width = nLength;
        if (rowsAtZero != rowsAtLength && nLength > 0) {
            int low = 0;
            int high = nLength;
            // A binary search: high gives the wanted number of rows and low gives another, until
            // they are neighbours. Three 23 pixel buttons at 60 make two rows, and the search ends
            // at 46.
            for (;;) {
                const int middle = (low + high) / 2;
                if (middle == low) {
                    break;
                }
                if (WrapMeasured(sizes, floating, middle) == rowsAtLength) {
                    high = middle;
                } else {
                    low = middle;
                }
            }
            width = high;
        }
        WrapMeasured(sizes, floating, width);
        finalWidth = SizeOfMeasured(across, FALSE, floating).cx;
    }
    return WrapMeasured(sizes, floating, finalWidth, kStretched);
}

// Computes the bar's outer size for one of the frame's layout requests and leaves the wrap marks
// set for it. The order matters: the label height first, as it enters the measured cell, then
// measuring, wrapping and summing, and the borders last.
CSize CRXKMToolBar::CalcDynamicLayout(int nLength, DWORD dwMode) {
    if (m_pCustomizeBtn != nullptr) {
        // An empty chevron would measure as nothing; it gets its full size for the wrapping and is
        // collapsed again below if it has nothing to show.
        m_pCustomizeBtn->SetEmpty(FALSE);
    }
    CalcMaxButtonHeight();
    const BOOL horz = (dwMode & kModeHorz) != 0;
    const BOOL floating = IsFloating();
    CRect insets(0, 0, 0, 0);
    // Starting from an empty rectangle, the inset turns it inside out, so width and height become
    // negative border sums: borders of 2 on both sides give -4.
    CalcInsideRect(insets, horz);
    const std::vector<CSize> measured = MeasureButtons(IsHorizontal());
    auto wrap = [&](int length, BOOL byHeight) {
        WrapMeasuredToLength(measured, floating, length, byHeight);
    };
    // A bar of fixed size keeps the wrap marks it has.
    if ((m_dwStyle & CBRS_SIZE_FIXED) == 0) {
        // The first condition that applies decides. A bar that is not dynamic gets one row, or one
        // button per row when vertical. For a dynamic one, the last floating width comes first,
        // then docking, then an explicit length, and then the bar's present state.
        if ((m_dwStyle & CBRS_SIZE_DYNAMIC) == 0) {
            wrap(horz ? kStretched : 0, FALSE);
        } else if ((dwMode & kModeMRUWidth) != 0) {
            wrap(m_nMRUWidth, FALSE);
        } else if ((dwMode & kModeHorzDock) != 0) {
            wrap(kStretched, FALSE);
        } else if ((dwMode & kModeVertDock) != 0) {
            wrap(0, FALSE);
        } else if (nLength != -1) {
            const BOOL byHeight = (dwMode & kModeLengthY) != 0;
            // The insets are negative, so adding them takes the borders off: a length of 200 with
            // borders of 4 leaves 196 for the buttons.
            wrap(nLength + (byHeight ? insets.Height() : insets.Width()), byHeight);
        } else if (floating) {
            wrap(m_nMRUWidth, FALSE);
        } else {
            wrap(horz ? kStretched : 0, FALSE);
        }
    }
    // A request for the other orientation, such as a preview while dragging, needs the buttons
    // measured that way; otherwise the first measurement serves.
    std::vector<CSize> sizes = horz == IsHorizontal() ? measured : MeasureButtons(horz);
    CSize size = SizeOfMeasured(sizes, !horz, floating);
    if (m_pCustomizeBtn != nullptr && m_pCustomizeBtn->GetCustomizeCmdId() == 0 &&
        m_pCustomizeBtn->GetInvisibleButtons().empty()) {
        // Collapsed, the chevron (always last) takes no room.
        m_pCustomizeBtn->SetEmpty(TRUE);
        sizes.back() = CSize(0, 0);
        size = SizeOfMeasured(sizes, !horz, floating);
    }
    // Saved before the borders are added, because this width is later handed back to the wrapping
    // code, which works without borders.
    if ((dwMode & kModeCommit) != 0 && floating && (m_dwStyle & CBRS_SIZE_DYNAMIC) != 0 && horz) {
        m_nMRUWidth = size.cx;
    }
    // The insets rectangle is inverted: its width and height are minus the borders.
    size.cx -= insets.Width();
    size.cy -= insets.Height();
    if ((dwMode & kModeStretch) != 0) {
        // The length is raised to the unlimited value; AdjustSizeInParent replaces it with the
        // parent's client size.
        if (horz) {
            size.cx = std::max<LONG>(size.cx, kStretched);
        } else {
            size.cy = std::max<LONG>(size.cy, kStretched);
        }
    }
    // CalcMaxButtonHeight may have filled in texts, and with them new mnemonics.
    RebuildMnemonics();
    return size;
}

CSize CRXKMToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    return CalcDynamicLayout(-1, (bStretch ? kModeStretch : 0) | (bHorz ? kModeHorz : 0));
}

CSize CRXKMToolBar::CalcLayoutForLength(int nLength, BOOL bByHeight) {
    if (m_pCustomizeBtn != nullptr) {
        m_pCustomizeBtn->SetEmpty(FALSE);
    }
    CalcMaxButtonHeight();
    WrapToLength(nLength, bByHeight);
    const CSize size = CalcSize(!IsHorizontal());
    // The width is remembered as the floating one only while the bar is in no dock bar, so docking
    // does not overwrite the size it should float at again.
    if (m_pParentDockBar == nullptr) {
        m_nMRUWidth = IsHorizontal() ? size.cx : size.cy;
    }
    return size;
}

// A separator that ends a row becomes a line across the whole bar in the gap below that row;
// others keep their own rectangle.
void CRXKMToolBar::GetSeparatorRect(const CRXKMToolbarButton* pButton, CRect& rect,
                                    BOOL bHorz) const {
    rect = pButton->GetRect();
    if (bHorz && pButton->m_bWrap) {
        CRect client;
        GetClientRect(client);
        rect = CRect(client.left, rect.bottom, client.right, rect.bottom + kRowGap);
    }
}

// Gives each button its rectangle and decides what is visible, using the wrap marks left by the
// last layout. On a docked bar, buttons that do not fit are hidden and listed in the chevron. It
// notifies a button only if its place or visibility really changed.
void CRXKMToolBar::RepositionButtons() {
    if (m_Buttons.IsEmpty() || GetSafeHwnd() == nullptr) {
        return;
    }
    const BOOL horz = IsHorizontal();
    RXKMMeasureDC dc(RXKMGetGlobalData().GetBarFont(horz != FALSE));
    CRect client;
    GetClientRect(client);
    CalcInsideRect(client, horz);
    const CSize cell(GetColumnWidth(), GetRowHeight());
    const int start = horz ? client.left + 1 : client.top + 1;
    int position = start;
    int rowTop = client.top;
    const BOOL docked = !IsFloating();
    // Buttons can go behind the chevron only on a docked bar outside customise mode. While
    // customising all of them have to be reachable, and a floating bar is sized to fit.
    const BOOL overflowing = docked && !m_bCustomizeMode && m_pCustomizeBtn != nullptr;
    CSize sizeChevron(0, 0);
    if (m_pCustomizeBtn != nullptr) {
        // The list is filled again in this pass; old entries would show buttons twice, or ones
        // that have been deleted.
        m_pCustomizeBtn->GetInvisibleButtons().clear();
    }
    if (overflowing) {
        // Measured at full size and then set back, since whether the chevron shows is known only
        // after the buttons are placed.
        const BOOL wasEmpty = m_pCustomizeBtn->IsEmpty();
        m_pCustomizeBtn->SetEmpty(FALSE);
        sizeChevron = m_pCustomizeBtn->OnCalculateSize(
            dc.Get(), horz ? CSize(cell.cx, client.Height()) : CSize(client.Width(), cell.cy),
            horz);
        m_pCustomizeBtn->SetEmpty(wasEmpty);
    }
    // Rows of a floating bar with labels can differ much in width, so they are centred.
    const BOOL centreRows = !docked && m_bTextLabels && horz;
    std::vector<CRXKMToolbarButton*> row;
    int rowWidth = 0;
    auto finishRow = [&] {
        // Half of the unused width: with the right edge at 200, the start at 3 and a row of 137,
        // each button moves (200 - 137 - 3) / 2 = 30 pixels. A row wider than the bar is not
        // moved.
        const int shift = (client.right - rowWidth - start) / 2;
        if (centreRows && shift > 0) {
            for (CRXKMToolbarButton* button : row) {
                CRect rect = button->GetRect();
                rect.OffsetRect(shift, 0);
                button->SetRect(rect);
            }
        }
        row.clear();
        rowWidth = 0;
        position = start;
        rowTop += cell.cy + kRowGap;
    };
    bool rowStart = true;
    bool afterShownSeparator = false;
    bool anyHidden = false;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
        auto* button = static_cast<CRXKMToolbarButton*>(m_Buttons.GetNext(pos));
        if (button == m_pCustomizeBtn) {
            continue;
        }
        CSize size = button->OnCalculateSize(dc.Get(), cell, horz);
        if (button->m_bTextBelow && horz) {
            // A labelled button fills the height of the row, so neighbouring labels line up.
            size.cy = cell.cy;
        }
        BOOL hidden = FALSE;
        // A separator at the start of a row, or directly after one that shows, is folded to
        // nothing. This also covers separators whose buttons are not there at run time.
        if (IsSeparator(button) && (rowStart || afterShownSeparator)) {
            hidden = TRUE;
            size = CSize(0, 0);
        }
        CRect rect = horz ? CRect(position, rowTop, position + size.cx, rowTop + size.cy)
                          : CRect(client.left, position, client.left + size.cx, position + size.cy);
        if (!hidden && overflowing) {
            // The last button may use the chevron's room, as no chevron is needed if it fits. With
            // the right edge at 200 and a chevron of 12, earlier buttons must end by 188, while
            // the last one may end at 200. A chevron with a command of its own shows in any case
            // and keeps its room.
            const BOOL nextIsChevron = pos != nullptr && m_Buttons.GetAt(pos) == m_pCustomizeBtn;
            int reserve = horz ? sizeChevron.cx : sizeChevron.cy;
            if (m_pCustomizeBtn->GetCustomizeCmdId() == 0 && nextIsChevron && !anyHidden) {
                reserve = 0;
            }
            const int edge = horz ? rect.right : rect.bottom;
            const int limit = (horz ? client.right : client.bottom) - reserve;
            // Once one button went behind the chevron, every later one goes too: the bar
            // never shows a button out of its order.
            if (anyHidden || edge > limit) {
                hidden = TRUE;
                anyHidden = true;
                m_pCustomizeBtn->GetInvisibleButtons().push_back(button);
            }
        }
        // A button behind the chevron does not move the position on; a folded separator adds 0
        // either way.
        if (!hidden || size == CSize(0, 0)) {
            position += horz ? size.cx : size.cy;
            rowWidth += size.cx;
        }
        // OnShow runs only on a change, so a control on the bar is not hidden and shown again at
        // each layout.
        if (button->IsHidden() != hidden) {
            button->SetHidden(hidden);
            button->OnShow(!hidden);
        }
        // Likewise, a button is told to move its control only when it has a new rectangle.
        if (button->GetRect() != rect) {
            button->SetRect(rect);
            button->OnMove();
        }
        // Hidden entries do not count as a row's beginning, so a separator after them is still
        // treated as leading.
        if (!hidden) {
            afterShownSeparator = IsSeparator(button);
            rowStart = false;
        }
        if (horz) {
            row.push_back(button);
            if (button->m_bWrap) {
                finishRow();
                rowStart = true;
                afterShownSeparator = false;
            }
        }
    }
    // The last row has no wrap mark to close it, so it is finished here to be centred like the
    // others.
    if (horz && !row.empty()) {
        finishRow();
    }
    if (m_pCustomizeBtn != nullptr) {
        CRect rect;
        BOOL hidden = TRUE;
        // The chevron shows on a docked bar outside customise mode if it has a command or there
        // are hidden buttons behind it. Hidden, it gets an empty rectangle.
        if (!(IsFloating() || m_bCustomizeMode ||
              (m_pCustomizeBtn->GetCustomizeCmdId() == 0 && !anyHidden))) {
            m_pCustomizeBtn->SetEmpty(FALSE);
            hidden = FALSE;
            rect = horz ? CRect(client.right - sizeChevron.cx, client.top, client.right - 1,
                                client.bottom)
                        : CRect(client.left, client.bottom - 1 - sizeChevron.cy, client.right,
                                client.bottom - 1);
        }
        m_pCustomizeBtn->SetHidden(hidden);
        m_pCustomizeBtn->SetRect(rect);
    }
    // The tip tools carry rectangles, which are out of date once buttons have moved.
    UpdateTooltips();
}

// Call this after any change to buttons, texts or sizes. The label flags are set even without a
// window, as later measuring needs them; the bar takes its new size before the buttons are placed
// in it.
void CRXKMToolBar::AdjustLayout() {
    const BOOL horz = IsHorizontal();
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
        auto* button = static_cast<CRXKMToolbarButton*>(m_Buttons.GetNext(pos));
        button->m_bTextBelow = !IsSeparator(button) && m_bTextLabels && horz;
    }
    if (GetSafeHwnd() == nullptr) {
        return;
    }
    AdjustSizeInParent();
    RepositionButtons();
    Invalidate();
    UpdateWindow();
}

// Fits the bar's window to its buttons and passes the change on to whatever holds it: the floating
// frame, the dock row or the main frame. Without a docking frame it does nothing.
void CRXKMToolBar::AdjustSizeInParent() {
    CFrameWnd* frame = GetDockSiteFrame();
    if (frame == nullptr || GetSafeHwnd() == nullptr) {
        return;
    }
    const BOOL horz = IsHorizontal();
    // A bar that is in no dock bar asks to be stretched along its length.
    CSize size = CalcFixedLayout(m_pParentDockBar == nullptr, horz);
    CRect parentClient;
    if (CWnd* parent = GetParent()) {
        parent->GetClientRect(parentClient);
    }
    // The unlimited length becomes the parent's client size, at most m_nMaxBtnStretch if that is
    // set.
    if (size.cx == kStretched) {
        size.cx = parentClient.Width();
        if (m_nMaxBtnStretch > 0) {
            size.cx = std::min<LONG>(size.cx, m_nMaxBtnStretch);
        }
    }
    if (size.cy == kStretched) {
        size.cy = parentClient.Height();
        if (m_nMaxBtnStretch > 0) {
            size.cy = std::min<LONG>(size.cy, m_nMaxBtnStretch);
        }
    }
    CRect window;
    GetWindowRect(window);
    // Only the thickness is compared here, the height of a horizontal or the width of a vertical
    // bar. The length of a docked bar belongs to its row, which shares it out among its bars.
    const int thickness = horz ? window.Height() : window.Width();
    const int wanted = horz ? size.cy : size.cx;
    if (wanted != kStretched && thickness != wanted) {
        CSize newSize = size;
        if (!m_bCustomizeMode) {
            const CSize minimum = GetMinSize();
            newSize.cx = std::max(newSize.cx, minimum.cx);
            newSize.cy = std::max(newSize.cy, minimum.cy);
        }
        SetWindowPos(nullptr, 0, 0, newSize.cx, newSize.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        UpdateLayoutRect();
    }
    // A floating or hidden bar is in no row to be arranged, so its frame alone is laid out.
    if (IsFloating() || !IsWindowVisible() || m_pDockBarRow == nullptr) {
        if (auto* floating = dynamic_cast<CRXKMMiniFrameWnd*>(GetParent())) {
            // The frame takes the bar's new size first: laid out over the old client area, a
            // bar that gained a row would show its last buttons nowhere.
            floating->SizeToContent();
            floating->RecalcLayout();
            floating->UpdateWindow();
        } else if (auto* mini = dynamic_cast<CMiniFrameWnd*>(GetParent())) {
            mini->RecalcLayout();
            mini->UpdateWindow();
        } else {
            frame->RecalcLayout();
        }
        return;
    }
    const int rowThickness = m_pDockBarRow->GetRowHeight();
    // A row follows its bar's new thickness, for instance when labels are switched on.
    if (rowThickness != wanted && m_pParentDockBar != nullptr) {
        m_pParentDockBar->ResizeRow(m_pDockBarRow, wanted, FALSE);
    }
    // A button dropped on (or taken off) a docked bar while customising changes its length at
    // once; otherwise the new button would stay out of sight behind the bar's old end.
    if (m_bCustomizeMode) {
        CRect bar;
        GetWindowRect(bar);
        if (bar.Size() != size) {
            SetWindowPos(nullptr, 0, 0, size.cx, size.cy,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        UpdateLayoutRect();
        // The other bars of the row give way to the new length.
        m_pDockBarRow->ArrangeBars(this);
    }
    frame->RecalcLayout();
}

void CRXKMToolBar::EnableDocking(DWORD dwAlignment) {
    m_dwEnabledAlignment = dwAlignment;
    m_dwControlBarStyle = RXKM_CBRS_FLOAT;
}

void CRXKMToolBar::OnAfterFloat() {
    CRXKMBaseToolBar::OnAfterFloat();
    // The floating frame takes its size from the bar's layout, so the wrap for the remembered
    // width has to be in place before the frame is laid out.
    CalcLayoutForLength(m_nMRUWidth, FALSE);
    if (auto* mini = dynamic_cast<CMiniFrameWnd*>(GetParent())) {
        mini->RecalcLayout();
    }
}

void CRXKMToolBar::OnAfterChangeAlignment(DWORD /*dwStyleOld*/) {
    CWnd* main = AfxGetMainWnd();
    if (main == nullptr || GetSafeHwnd() == nullptr) {
        return;
    }
    // The structure lives on the stack and is valid only during SendMessage; a receiver that needs
    // it later has to copy it.
    RXKM_TOOLBAR_ALIGN_NOTIFY notify{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()),
                                     static_cast<UINT>(m_dwStyle & CBRS_ALIGN_ANY)};
    main->SendMessage(WM_NOTIFY, RXKM_TOLBARCHANGEALIGN, reinterpret_cast<LPARAM>(&notify));
}

// ---------------------------------------------------------------------------------------------
// Painting

void CRXKMToolBar::PickStrips(CRXKMToolBarImages*& pNormal, CRXKMToolBarImages*& pCold,
                              CRXKMToolBarImages*& pDisabled, CRXKMToolBarImages*& pMenu,
                              CRXKMToolBarImages*& pMenuDisabled) {
    // Menus do not use large images even when the toolbars do.
    const BOOL large = m_bLargeIcons && m_bLargeIconsAreEnbaled && !m_bMenuMode;
    // A missing large strip falls back to the normal one, so the button still has an image.
    auto pick = [large](CRXKMToolBarImages& big, CRXKMToolBarImages& normal) {
        return large && big.GetCount() > 0 ? &big : &normal;
    };
    if (m_bLocked) {
        pNormal = pick(m_LargeImagesLocked, m_ImagesLocked);
        pCold = pick(m_LargeColdImagesLocked, m_ColdImagesLocked);
        pDisabled = pick(m_LargeDisabledImagesLocked, m_DisabledImagesLocked);
        pMenu = &m_MenuImagesLocked;
        pMenuDisabled = &m_MenuImagesLockedDisabled;
    } else {
        pNormal = pick(m_LargeImages, m_Images);
        pCold = pick(m_LargeColdImages, m_ColdImages);
        pDisabled = pick(m_LargeDisabledImages, m_DisabledImages);
        pMenu = &m_MenuImages;
        pMenuDisabled = &m_DisabledMenuImages;
    }
}

void CRXKMToolBar::DrawSeparator(CDC* pDC, const CRect& rect, BOOL bHorz) {
    CRXKMVisualManager::GetInstance()->OnDrawSeparator(pDC, this, rect, bHorz);
}

BOOL CRXKMToolBar::DrawButton(CDC* pDC, CRXKMToolbarButton* pButton, CRXKMToolBarImages* pImages,
                              BOOL bHighlighted, BOOL bDrawDisabledImages) {
    if (pButton->IsHidden() || !pDC->RectVisible(pButton->GetRect())) {
        return TRUE;
    }
    const BOOL customize = m_bCustomizeMode && !m_bLocked;
    // Greying is asked for only when the image does not come from a disabled strip, as that one is
    // drawn disabled already and would be greyed twice.
    pButton->Draw(pDC, pButton->GetRect(), pImages, IsHorizontal(), customize, bHighlighted,
                  m_bDrawBorder, m_bGrayDisabledButtons && !bDrawDisabledImages);
    return TRUE;
}

// Paints in layers into a memory context: background, border and gripper, then the buttons, then
// the drop marker. Separators and buttons outside the clip are skipped.
void CRXKMToolBar::DoPaint(CDC* pDCPaint) {
    CRect client;
    GetClientRect(client);
    CRect clip;
    pDCPaint->GetClipBox(clip);
    CRXKMMemDC memory(*pDCPaint, client);
    CDC* pDC = &memory.GetDC();
    if (memory.IsMemDC()) {
        // The memory context does not have the clip of the paint context, so it is set here as
        // well.
        pDC->IntersectClipRect(clip);
    }

    CRXKMVisualManager* look = CRXKMVisualManager::GetInstance();
    RXKMGlobalData& global = RXKMGetGlobalData();
    look->OnFillBarBackground(pDC, this, client, clip);
    const BOOL horz = IsHorizontal();
    if (!IsFloating()) {
        CRect border = client;
        look->OnDrawBarBorder(pDC, this, border);
        if ((m_dwStyle & CBRS_GRIPPER) != 0) {
            CRect inside = client;
            CalcInsideRect(inside, horz);
            CRect gripper = client;
            // The gripper takes the strip between the bar's edge and the start of the button area,
            // with one pixel left free at both ends.
            if (horz) {
                gripper.left += 1;
                gripper.right = inside.left - 1;
            } else {
                gripper.top += 1;
                gripper.bottom = inside.top - 1;
            }
            look->OnDrawBarGripper(pDC, gripper, horz, this);
        }
    }
    OnFillBackground(pDC);
    pDC->SetTextColor(global.clrText);
    pDC->SetBkMode(TRANSPARENT);

    CRXKMToolBarImages* normal = nullptr;
    CRXKMToolBarImages* cold = nullptr;
    CRXKMToolBarImages* disabled = nullptr;
    CRXKMToolBarImages* menu = nullptr;
    CRXKMToolBarImages* menuDisabled = nullptr;
    PickStrips(normal, cold, disabled, menu, menuDisabled);

    // An empty normal strip means a bar without images; then no other strip is opened either and
    // the buttons are drawn with a null strip.
    const BOOL hasImages = normal->GetCount() > 0;
    CRXKMDrawState ds;
    CRXKMToolBarImages* current = normal;
    if (hasImages) {
        const CSize sizeImage = m_bMenuMode ? GetMenuImageSize() : GetImageSize();
        if (!normal->BeginDraw(ds, sizeImage.cx, sizeImage.cy)) {
            // Leaves before the font is selected, so there is nothing to put back.
            return;
        }
    }
    CFont* oldFont = pDC->SelectObject(global.GetBarFont(horz != FALSE));
    const BOOL customize = m_bCustomizeMode && !m_bLocked;
    int index = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr; ++index) {
        auto* button = static_cast<CRXKMToolbarButton*>(m_Buttons.GetNext(pos));
        if (IsSeparator(button)) {
            if (button->IsHidden()) {
                continue;
            }
            CRect rect;
            GetSeparatorRect(button, rect, horz);
            if (CRect().IntersectRect(rect, clip)) {
                // A separator at a row's end lies across the bar, so the orientation passed is
                // turned over for it.
                DrawSeparator(pDC, rect, horz && !button->m_bWrap);
            }
            continue;
        }
        if (!CRect().IntersectRect(button->GetRect(), clip)) {
            continue;
        }
        // While customising, disabled buttons look normal, since they can be dragged like any
        // other.
        const BOOL disabledLook = (button->m_nStyle & TBBS_DISABLED) != 0 && !m_bCustomizeMode;
        BOOL highlighted = FALSE;
        if (!customize) {
            // With the mouse button held, only the pressed button is highlighted, and others
            // passed over are not. In a menu the highlight follows the pointer regardless.
            highlighted = m_bMenuMode ? index == m_iHighlighted
                                      : index == m_iButtonCapture ||
                                            (index == m_iHighlighted && m_iButtonCapture == -1);
        }
        CRXKMToolBarImages* strip = nullptr;
        BOOL fromDisabled = FALSE;
        if (hasImages) {
            // Picks the strip by the state of the button. A user image comes first; on a toolbar,
            // disabled buttons use the disabled strip and resting ones the cold strip, if these
            // have images. A menu tries its own strips before it falls back to the toolbar's.
            if (button->m_bUserButton) {
                strip = m_pUserImages;
            } else if (!m_bMenuMode) {
                strip = normal;
                if (disabledLook && disabled->GetCount() > 0) {
                    strip = disabled;
                    fromDisabled = TRUE;
                } else if (!highlighted && (button->m_nStyle & TBBS_PRESSED) == 0 &&
                           !button->IsDroppedDown() && cold->GetCount() > 0) {
                    strip = cold;
                }
            } else if (disabledLook && menuDisabled->GetCount() > 0) {
                strip = menuDisabled;
                fromDisabled = TRUE;
            } else if (menu->GetCount() > 0) {
                strip = menu;
            } else if (disabledLook && disabled->GetCount() > 0) {
                strip = disabled;
                fromDisabled = TRUE;
            } else {
                strip = normal;
            }
            // One strip at a time is open for drawing with the shared state, so the last one is
            // closed before the next opens. Neighbours with the same strip go without that cost,
            // and a null strip leaves the open one in place.
            if (strip != nullptr && strip != current) {
                current->EndDraw(ds);
                current = strip;
                const CSize sizeImage = m_bMenuMode ? GetMenuImageSize() : GetImageSize();
                current->BeginDraw(ds, sizeImage.cx, sizeImage.cy);
            }
        }
        DrawButton(pDC, button, strip, highlighted, fromDisabled);
    }
    pDC->SelectObject(oldFont);
    if (hasImages) {
        current->EndDraw(ds);
    }
    // Drawn last, so it lies over the buttons it points between.
    if (m_iDragIndex >= 0) {
        DrawDropMarker(pDC);
    }
}

BOOL CRXKMToolBar::OnEraseBkgnd(CDC* /*pDC*/) {
    // Painting fills the whole background itself; erasing first would flicker.
    return TRUE;
}

LRESULT CRXKMToolBar::OnNcHitTest(CPoint /*point*/) {
    // The whole bar counts as client area, so the gripper and borders also send ordinary mouse
    // messages, which this class handles itself.
    return HTCLIENT;
}

// ---------------------------------------------------------------------------------------------
// Customisation: drops

int CRXKMToolBar::FindDropIndex(CPoint point, CRect& rectDrag) const {
    // A point above the bar is treated as lying in the first row.
    point.y = std::max<int>(point.y, 0);
    CRect client;
    GetClientRect(client);
    rectDrag.SetRectEmpty();
    const int count = GetButtonCount();
    // On a bar without real buttons the whole client area is the marker and the button goes in at
    // 0.
    if (count == 0 || (count == 1 && m_pCustomizeBtn != nullptr)) {
        rectDrag = client;
        return 0;
    }
    const BOOL horz = DropsAcross();
    // The visible buttons the point can fall between, the chevron apart.
    struct Slot {
        int index;
        CRect rect;
    };
    std::vector<Slot> slots;
    int chevron = -1;
    int index = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr; ++index) {
        const auto* button = static_cast<const CRXKMToolbarButton*>(m_Buttons.GetNext(pos));
        if (button == m_pCustomizeBtn) {
            chevron = index;
        } else if (!button->IsHidden()) {
            slots.push_back({index, button->GetRect()});
        }
    }
    // The insertion index, or -1 while no place is found. Index, edge and rectangle are set
    // together by the helper below.
    int found = -1;
    int edge = 0;
    CRect along;
    // Before the button (its index, its leading edge) or inside it (its index or the next, by
    // the nearer edge); FALSE when the point lies beyond it.
    const auto place = [&](const Slot& slot, int pos, int low, int high) {
        if (pos >= high) {
            return false;
        }
        // For a button from 20 to 43, a point at 25 is nearer to the left edge and gives its index
        // with edge 20; a point at 40 gives the next index with edge 43.
        const bool leading = pos < low || pos - low < high - pos;
        found = leading ? slot.index : slot.index + 1;
        edge = leading ? low : high;
        along = slot.rect;
        return true;
    };
    if (horz) {
        const int rowHeight = GetRowHeight();
        // The distance from one row to the next is its height plus the gap, measured from the
        // first button that lies wholly below the first one. With a single row the gap stays one
        // row high, so a point a little below the row still belongs to it.
        int gap = rowHeight;
        if (!slots.empty()) {
            const int firstBottom = slots.front().rect.bottom;
            for (const Slot& slot : slots) {
                if (slot.rect.top >= firstBottom) {
                    gap = slot.rect.top - firstBottom;
                    break;
                }
            }
        }
        const int pointRow = point.y / std::max(gap + rowHeight, 1);
        int row = 0;
        int prevBottom = -1;
        const Slot* lastInRow = nullptr;
        for (const Slot& slot : slots) {
            // Rows are counted from the rectangles: a button that starts at or below the bottom of
            // the previous one begins a new row.
            if (prevBottom >= 0 && slot.rect.top >= prevBottom) {
                ++row;
            }
            prevBottom = slot.rect.bottom;
            if (row < pointRow) {
                continue;
            }
            if (row > pointRow) {
                break;
            }
            lastInRow = &slot;
            if (place(slot, point.x, slot.rect.left, slot.rect.right)) {
                break;
            }
        }
        // Right of the last button in the row, the new one goes behind it. A vertical bar has no
        // such case: below its last button nothing is found.
        if (found < 0 && lastInRow != nullptr) {
            found = lastInRow->index + 1;
            edge = lastInRow->rect.right;
            along = lastInRow->rect;
        }
    } else {
        for (const Slot& slot : slots) {
            if (place(slot, point.y, slot.rect.top, slot.rect.bottom)) {
                break;
            }
        }
    }
    if (found < 0) {
        return -1;
    }
    if (chevron >= 0) {
        // Nothing goes behind the chevron, so it stays last.
        found = std::min(found, chevron);
    }
    // A strip 6 pixels across the chosen edge, kept inside the client area.
    if (horz) {
        rectDrag = CRect(edge - 3, along.top, edge + 3, along.bottom);
        // Moved back inside rather than cut: at an edge of 0 the strip from -3 to 3 becomes 0 to
        // 6.
        rectDrag.OffsetRect(std::max<int>(client.left - rectDrag.left, 0), 0);
        rectDrag.OffsetRect(std::min<int>(client.right - rectDrag.right, 0), 0);
    } else {
        rectDrag = CRect(along.left, edge - 3, along.right, edge + 3);
        rectDrag.OffsetRect(0, std::max<int>(client.top - rectDrag.top, 0));
        rectDrag.OffsetRect(0, std::min<int>(client.bottom - rectDrag.bottom, 0));
    }
    return found;
}

void CRXKMToolBar::DrawDropMarker(CDC* pDC) {
    if (m_rectDrag.IsRectEmpty()) {
        return;
    }
    CPen* oldPen = pDC->SelectObject(&m_penDrag);
    const CRect& r = m_rectDrag;
    const BOOL across = DropsAcross();
    for (int pass = 0; pass < 2; ++pass) {
        if (across) {
            const int x = r.left + r.Width() / 2 - 1 + pass;
            pDC->MoveTo(x, r.top);
            pDC->LineTo(x, r.bottom);
            pDC->MoveTo(r.left, r.top + pass);
            pDC->LineTo(r.right, r.top + pass);
            pDC->MoveTo(r.left, r.bottom - 1 - pass);
            pDC->LineTo(r.right, r.bottom - 1 - pass);
        } else {
            const int y = r.top + r.Height() / 2 - 1 + pass;
            pDC->MoveTo(r.left, y);
            pDC->LineTo(r.right, y);
            pDC->MoveTo(r.left + pass, r.top);
            pDC->LineTo(r.left + pass, r.bottom);
            pDC->MoveTo(r.right - 1 - pass, r.top);
            pDC->LineTo(r.right - 1 - pass, r.bottom);
        }
    }
    pDC->SelectObject(oldPen);
}

// Menu items carry their shortcut after a tab; a button dropped on a bar keeps only the name. The
// caller owns the button, and null means that the data holds none.
CRXKMToolbarButton* CRXKMToolBar::ButtonFromDragData(COleDataObject* pDataObject) {
    CRXKMToolbarButton* button = CRXKMToolbarButton::CreateFromOleData(pDataObject);
    if (button != nullptr) {
        const int tab = button->m_strText.Find(L'\t');
        if (tab >= 0) {
            button->m_strText = button->m_strText.Left(tab);
        }
    }
    return button;
}

// Builds the button that a drop will insert, owned by the caller. Null ends the drop, either for
// lack of usable data or because the user cancelled the appearance dialog.
CRXKMToolbarButton* CRXKMToolBar::CreateDroppedButton(COleDataObject* pDataObject) {
    std::unique_ptr<CRXKMToolbarButton> button(ButtonFromDragData(pDataObject));
    if (!button) {
        return nullptr;
    }
    if (button->m_bDragFromCollection) {
        button->m_bText = FALSE;
        button->m_bImage = TRUE;
        // With neither image nor text the user gives it a look, or it is not dropped.
        if (button->GetImage() < 0 && button->m_strText.IsEmpty()) {
            CButtonAppearanceDlg dlg(button.get(), m_pUserImages, this, 0, m_bMenuMode);
            if (dlg.DoModal() != IDOK) {
                return nullptr;
            }
        }
    }
    // Without an image the button must show its text, or nothing would be visible.
    if (button->GetImage() < 0) {
        button->m_bText = TRUE;
        button->m_bImage = FALSE;
    }
    return button.release();
}

DROPEFFECT CRXKMToolBar::OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
    m_iDragIndex = -1;
    // While the pointer is over a bar, dropping does not mean deleting; OnDragLeave sets this back
    // when it leaves.
    m_DropSource.m_bDeleteOnDrop = FALSE;
    return OnDragOver(pDataObject, dwKeyState, point);
}

void CRXKMToolBar::OnDragLeave() {
    // The marker is erased with 2 pixels to spare. The rectangle has to be used before it is
    // emptied below.
    if (GetSafeHwnd() != nullptr && !m_rectDrag.IsRectEmpty()) {
        CRect old = m_rectDrag;
        old.InflateRect(2, 2);
        InvalidateRect(old, TRUE);
    }
    m_iDragIndex = -1;
    m_rectDrag.SetRectEmpty();
    m_DropSource.m_bDeleteOnDrop = TRUE;
}

// Runs repeatedly during a drag: it checks that the button may go here, moves the marker and
// answers with the effect for the cursor. It changes no button.
DROPEFFECT CRXKMToolBar::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
    if (m_bLocked) {
        return DROPEFFECT_NONE;
    }
    {
        // A throw-away button is made just to ask whether it can be dropped on this bar.
        const std::unique_ptr<CRXKMToolbarButton> trial(
            CRXKMToolbarButton::CreateFromOleData(pDataObject));
        if (!trial || !trial->CanBeDropped(this)) {
            return DROPEFFECT_NONE;
        }
    }
    m_bIsDragCopy = (dwKeyState & MK_CONTROL) != 0;
    // A drag that did not start on this bar ends its selection, which would otherwise stay next to
    // the marker.
    if (m_pDragButton == nullptr && m_iSelected != -1) {
        const int old = m_iSelected;
        m_iSelected = -1;
        InvalidateButton(old);
    }
    CRect rectDrag;
    const int index = FindDropIndex(point, rectDrag);
    // Repaints only when the marker moves, since this is called even while the mouse rests.
    if (index != m_iDragIndex || rectDrag != m_rectDrag) {
        if (GetSafeHwnd() != nullptr) {
            CRect old = m_rectDrag;
            old.InflateRect(2, 2);
            InvalidateRect(old, TRUE);
            CRect fresh = rectDrag;
            fresh.InflateRect(2, 2);
            InvalidateRect(fresh, TRUE);
        }
        m_iDragIndex = index;
        m_rectDrag = rectDrag;
    }
    const int hot = HitTest(point);
    if (hot != m_iHighlighted) {
        m_iHighlighted = hot;
        // In customise mode this opens the menu under the pointer, so the drag can go on into it.
        ChangeHotButton(hot);
    }
    if (index == -1) {
        return DROPEFFECT_NONE;
    }
    return m_bIsDragCopy ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

BOOL CRXKMToolBar::OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) {
    if (m_iDragIndex < 0) {
        return FALSE;
    }
    // Taken before OnDragLeave resets it to -1.
    int index = m_iDragIndex;
    CRXKMToolbarButton* dragged = m_pDragButton;
    // Cleared as a message to DragButton, which is still waiting in its drag loop when the source
    // is this bar: a null pointer tells it that the drop was dealt with here and the old button is
    // not to be removed again.
    m_pDragButton = nullptr;
    OnDragLeave();

    std::unique_ptr<CRXKMToolbarButton> button(CreateDroppedButton(pDataObject));
    if (!button) {
        return FALSE;
    }
    button->m_bDragFromCollection = FALSE;

    const int own = dragged != nullptr ? FindButtonIndex(dragged) : -1;
    if (own >= 0 && dropEffect != DROPEFFECT_COPY) {
        // Both positions next to the button mean the same place. A move of 6 pixels or more
        // towards the end puts a separator before the button, and one of 6 or more back towards
        // the start removes it; a shorter move changes nothing.
        if (index == own || index == own + 1) {
            // Dropped just beside itself: a drag far enough starts or ends a group.
            const int moved = DropsAcross() ? point.x - m_ptStartDrag.x : point.y - m_ptStartDrag.y;
            CRXKMToolbarButton* before = GetButton(own - 1);
            if (moved <= -6 && before != nullptr && IsSeparator(before)) {
                RemoveButton(own - 1);
            } else if (moved >= 6 && before != nullptr && !IsSeparator(before)) {
                InsertSeparator(own);
            }
            AdjustLayout();
            m_iSelected = -1;
            if (GetSafeHwnd() != nullptr) {
                RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
            }
            return TRUE;
        }
        // Removing the old button can also drop a separator that would meet another: the
        // insertion point is counted again over the buttons that stood before the marker and
        // are still there.
        std::vector<const CObject*> ahead;
        POSITION pos = m_Buttons.GetHeadPosition();
        for (int i = 0; i < index && pos != nullptr; ++i) {
            ahead.push_back(m_Buttons.GetNext(pos));
        }
        RemoveButton(own);
        index = 0;
        for (pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
            const CObject* kept = m_Buttons.GetNext(pos);
            if (std::find(ahead.begin(), ahead.end(), kept) != ahead.end()) {
                ++index;
            }
        }
    }
    // On success the list owns the button, hence the release after it; if it is refused, the smart
    // pointer deletes it.
    if (InsertButton(button.get(), index) == -1) {
        return FALSE;
    }
    button.release();
    AdjustLayout();
    m_iSelected = -1;
    if (GetSafeHwnd() != nullptr) {
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
    return TRUE;
}

// Selects the button and runs a whole drag, returning when the mouse button is up. OnDrop of this
// or another bar runs inside DoDragDrop, so everything afterwards has to find out what is still
// there.
void CRXKMToolBar::DragButton(int index, UINT nFlags, CPoint point) {
    const int oldSelected = m_iSelected;
    m_iSelected = index;
    InvalidateButton(oldSelected);
    InvalidateButton(index);
    m_bIsDragCopy = (nFlags & MK_CONTROL) != 0;
    CRXKMToolbarButton* button = GetButton(index);
    m_pDragButton = button;
    // Buttons that may not be edited cannot be selected or dragged.
    if (button == nullptr || !button->IsEditable()) {
        m_iSelected = -1;
        m_pDragButton = nullptr;
        InvalidateButton(index);
        m_bAltCustomizeMode = FALSE;
        return;
    }
    if (button->CanBeStored() && button->OnContextChange()) {
        COleDataSource source;
        if (button->PrepareDrag(source)) {
            ShowCommandPrompt(button->m_nID);
            m_DropSource.m_bDragStarted = FALSE;
            m_DropSource.m_bEscapePressed = FALSE;
            m_ptStartDrag = point;
            // Dragging with Alt held switches customise mode on for this one drag; the end of the
            // method switches it off again.
            if (m_bAltCustomizeMode) {
                SetCustomizeMode(TRUE);
            }
            // Kept in a local because the bar object may be gone after the drag and its members
            // must not be read then.
            const HWND self = m_hWnd;
            const CRect rectStart = button->GetRect();
            CRect screenStart = rectStart;
            ClientToScreen(screenStart);
            const DROPEFFECT effect =
                source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE, screenStart, &m_DropSource);
            if (!::IsWindow(self)) {
                // Destroyed during the drag: nothing of this bar may be touched.
                m_bAltCustomizeMode = FALSE;
                SetCustomizeMode(FALSE);
                return;
            }
            CPoint cursor;
            ::GetCursorPos(&cursor);
            ScreenToClient(&cursor);
            // Looks for the pointer in the list without following it, so this works even if the
            // button was deleted during the drag; the answer is then -1.
            const int own = FindButtonIndex(button);
            if (!m_DropSource.m_bDragStarted || rectStart.PtInRect(cursor)) {
                // No drag after all: a click that selects the button.
                m_iHighlighted = own;
                ChangeHotButton(own);
            } else if (effect == DROPEFFECT_COPY || m_pDragButton == nullptr ||
                       m_DropSource.m_bEscapePressed || own < 0) {
                InvalidateButton(own);
            } else {
                // Moved to another bar, or dropped outside every bar.
                RemoveButton(own);
                m_iSelected = -1;
                RepositionButtons();
                RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
                AdjustSizeImmediate(TRUE);
            }
        }
    }
    // Each way out of the drag with a living bar passes here, so a stale drag pointer cannot reach
    // the next OnDrop.
    m_pDragButton = nullptr;
    if (m_bAltCustomizeMode) {
        m_bAltCustomizeMode = FALSE;
        SetCustomizeMode(FALSE);
        RedrawWindow(nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
}

// ---------------------------------------------------------------------------------------------
// Mouse and keyboard

int CRXKMToolBar::HitTest(CPoint point) const {
    int index = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr; ++index) {
        const auto* button = static_cast<const CRXKMToolbarButton*>(m_Buttons.GetNext(pos));
        if (!button->IsHidden() && button->GetRect().PtInRect(point)) {
            return IsSeparator(button) ? -1 : index;
        }
    }
    return -1;
}

// The owner is asked first, then the parent. With routing through the frame on, a target that is
// not a frame is replaced by the bar's parent frame if it has one.
CWnd* CRXKMToolBar::GetCommandTarget() const {
    CWnd* target = GetOwner() != nullptr ? GetOwner() : GetParent();
    if (m_bRouteCommandsViaFrame && target != nullptr && !target->IsFrameWnd()) {
        if (CFrameWnd* frame = RXKMGetParentFrame(const_cast<CRXKMToolBar*>(this))) {
            return frame;
        }
    }
    return target;
}

void CRXKMToolBar::ShowCommandPrompt(UINT uiCmdId) {
    // In help mode the status text belongs to the help prompt and is left alone.
    if (m_hookMouseHelp != nullptr) {
        return;
    }
    CWnd* owner = GetOwner() != nullptr ? GetOwner() : GetParent();
    if (owner == nullptr) {
        return;
    }
    UINT prompt = uiCmdId;
    if (uiCmdId == static_cast<UINT>(-1)) {
        prompt = AFX_IDS_IDLEMESSAGE;
    } else if (uiCmdId >= 0xF000 && uiCmdId < 0xF1F0) {
        prompt = 0xEF00 + ((uiCmdId - 0xF000) >> 4);
    } else if (uiCmdId >= 0xFF00) {
        prompt = 0xEF1F;
    }
    owner->SendMessage(WM_SETMESSAGESTRING, prompt);
}

// Keeps the highlight, the pressed look and the status prompt in step with the pointer. Other
// methods call it with a point of their own to refresh the highlight after a change.
void CRXKMToolBar::OnMouseMove(UINT nFlags, CPoint point) {
    if (IsDragging()) {
        CRXKMBaseToolBar::OnMouseMove(nFlags, point);
        return;
    }
    if (m_bCustomizeMode && !m_bLocked) {
        return;
    }
    // Windows also sends this message without any movement. A caller that wants the work done
    // anyway first sets m_ptLastMouse to (-1, -1).
    if (point == m_ptLastMouse) {
        return;
    }
    m_ptLastMouse = point;
    int hot = HitTest(point);
    // With the keyboard focus on the bar, the highlight was set by keys and stays when the pointer
    // is over no button.
    if (hot == -1 && ::GetFocus() == m_hWnd) {
        hot = m_iHighlighted;
    }
    if (CRXKMToolbarButton* button = GetButton(hot)) {
        if (IsSeparator(button) ||
            ((button->m_nStyle & TBBS_DISABLED) != 0 && !AllowsHighlightDisabled())) {
            hot = -1;
        }
    }
    // Leave notices are given once per request; OnMouseLeave clears the flag so the next move asks
    // again.
    if (!m_bTracked) {
        m_bTracked = TRUE;
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
        ::TrackMouseEvent(&track);
    }
    if (hot != m_iHighlighted) {
        bool invalidated = false;
        // A held button comes up when the pointer slides off it and goes down when it returns,
        // which shows whether letting go will run the command.
        if (CRXKMToolbarButton* pressed = GetButton(m_iButtonCapture)) {
            if (hot == m_iButtonCapture) {
                pressed->m_nStyle |= TBBS_PRESSED;
            } else {
                pressed->m_nStyle &= ~TBBS_PRESSED;
            }
        }
        // With a button held, moving between two others changes nothing visible, so nothing is
        // repainted then.
        if (m_bMenuMode || m_iButtonCapture == -1 || hot == m_iButtonCapture ||
            m_iHighlighted == m_iButtonCapture) {
            InvalidateButton(m_iHighlighted);
            InvalidateButton(hot);
            invalidated = true;
        }
        const int old = m_iHighlighted;
        m_iHighlighted = hot;
        CRXKMToolbarButton* button = GetButton(hot);
        if (button != nullptr) {
            ShowCommandPrompt(button->m_nID);
        } else if ((m_iButtonCapture == -1 || (m_bMenuMode && hot == -1)) &&
                   m_hookMouseHelp == nullptr) {
            ShowCommandPrompt(static_cast<UINT>(-1));
        }
        if (old != hot) {
            ChangeHotButton(m_iHighlighted);
        }
        if (invalidated) {
            UpdateWindow();
        }
    }
    CRXKMBaseToolBar::OnMouseMove(nFlags, point);
}

// Starts a press, a drag of a button or a drag of the bar, depending on the place and the mode. A
// normal press ends in OnLButtonUp, where the command is sent.
void CRXKMToolBar::OnLButtonDown(UINT nFlags, CPoint point) {
    const int index = HitTest(point);
    if (index < 0) {
        m_iButtonCapture = -1;
        if (m_bCustomizeMode && !m_bLocked) {
            m_iSelected = -1;
            ChangeHotButton(-1);
        }
        // On empty space or the gripper the base class moves the bar, and the cursor shows that
        // already.
        if (CanFloat() && RXKMGetGlobalData().hcurSizeAll != nullptr) {
            ::SetCursor(RXKMGetGlobalData().hcurSizeAll);
        }
        CRXKMBaseToolBar::OnLButtonDown(nFlags, point);
        return;
    }
    if (!m_bLocked && !m_bCustomizeMode && m_bAltCustomization &&
        (::GetAsyncKeyState(VK_MENU) & 0x8000) != 0) {
        m_bAltCustomizeMode = TRUE;
    }
    // A locked bar takes no clicks while other bars are being customised.
    if (m_bLocked && m_bCustomizeMode) {
        return;
    }
    if (m_bCustomizeMode || m_bAltCustomizeMode) {
        DragButton(index, nFlags, point);
        return;
    }
    m_iButtonCapture = index;
    // The state is asked for now, since the last idle update may be old and the command may have
    // been disabled since.
    UpdateButtonCmdUI(index);
    CRXKMToolbarButton* button = GetButton(index);
    // A drop-down button is pressed even with its command disabled: held, it drops its
    // toolbar, where another command can be chosen.
    if (button == nullptr || ((button->m_nStyle & TBBS_DISABLED) != 0 &&
                              dynamic_cast<CRXKMDropDownToolbarButton*>(button) == nullptr)) {
        m_iButtonCapture = -1;
        return;
    }
    button->m_nStyle |= TBBS_PRESSED;
    InvalidateButton(index);
    UpdateWindow();
    ShowCommandPrompt(button->m_nID);
    // TRUE means that the button did everything itself, such as running its menu. Its command may
    // have rebuilt the bar, so the button is looked up before it is touched.
    if (button->OnClick(this, FALSE)) {
        if (FindButtonIndex(button) >= 0) {
            button->m_nStyle &= ~TBBS_PRESSED;
        }
        m_iButtonCapture = -1;
        m_iHighlighted = -1;
        ChangeHotButton(-1);
        InvalidateButton(index);
        return;
    }
    // Whoever had the mouse before gets it back in OnLButtonUp.
    m_pWndLastCapture = CWnd::FromHandle(::GetCapture());
    SetCapture();
}

// Ends a press: it gives the mouse back, runs the command if the pointer is still on the pressed
// button, and then sets the button's new style.
void CRXKMToolBar::OnLButtonUp(UINT nFlags, CPoint point) {
    if (m_bCustomizeMode && !m_bLocked) {
        return;
    }
    // No button was pressed here. A drag of the bar ends in the base class; the simulated move
    // then finds the button now under the pointer.
    if (IsDragging() || m_iButtonCapture == -1) {
        if (IsDragging() || HitTest(point) == -1) {
            CRXKMBaseToolBar::OnLButtonUp(nFlags, point);
        }
        m_ptLastMouse = CPoint(-1, -1);
        OnMouseMove(0, point);
        return;
    }
    const int pressed = m_iButtonCapture;
    CRXKMToolbarButton* button = GetButton(pressed);
    ::ReleaseCapture();
    if (m_pWndLastCapture != nullptr && ::IsWindow(m_pWndLastCapture->GetSafeHwnd())) {
        m_pWndLastCapture->SetCapture();
    }
    m_pWndLastCapture = nullptr;
    m_iHighlighted = HitTest(point);
    UINT nNewStyle = button->m_nStyle & ~TBBS_PRESSED;
    UINT uiCmd = 0;
    const bool onPressed = m_iHighlighted == pressed;
    if (onPressed) {
        UpdateButtonCmdUI(pressed);
        // The update may have changed the style, for example disabled the command, so the new
        // style is worked out again from it.
        nNewStyle = button->m_nStyle & ~TBBS_PRESSED;
        if ((nNewStyle & TBBS_DISABLED) == 0) {
            uiCmd = button->m_nID;
            // A check box flips on release, and an undetermined one first loses that state.
            if ((nNewStyle & TBBS_CHECKBOX) != 0) {
                nNewStyle &= ~TBBS_INDETERMINATE;
                nNewStyle ^= TBBS_CHECKED;
            }
        }
    }
    if (m_hookMouseHelp == nullptr) {
        ShowCommandPrompt(static_cast<UINT>(-1));
    }
    // Both indexes are cleared before the command goes out, because it runs at once inside
    // SendMessage and may open a dialog or send this bar further mouse messages.
    m_iButtonCapture = -1;
    m_iHighlighted = -1;
    // The focus goes back before the command is sent, so that it acts on the window the user was
    // working in and not on the bar.
    RestoreFocus();
    const HWND hwnd = m_hWnd;
    if (uiCmd == 0 && dynamic_cast<CRXKMDropDownToolbarButton*>(button) != nullptr) {
        // A disabled command is not sent, but the release still ends the wait for the drop.
        button->OnClickUp();
    }
    // The command goes out only for a release on the pressed button, and only if neither the bar
    // nor the button handles the click itself.
    if (onPressed && !HandlesClickItself(button) && uiCmd != 0 && uiCmd != static_cast<UINT>(-1)) {
        InvalidateButton(pressed);
        UpdateWindow();
        AddCommandUsage(uiCmd);
        if (!button->OnClickUp()) {
            CWnd* owner = GetOwner() != nullptr ? GetOwner() : GetParent();
            if (owner != nullptr) {
                owner->SendMessage(WM_COMMAND, uiCmd);
            }
        }
    }
    // The command may have destroyed the window or rebuilt the buttons. The window is tested
    // first, as no member may be read if it is gone.
    if (!::IsWindow(hwnd) || FindButtonIndex(button) != pressed) {
        return;
    }
    SetButtonStyle(pressed, nNewStyle);
    // Asks once more, since the command itself may have changed its state.
    UpdateButtonCmdUI(pressed);
    InvalidateButton(pressed);
    UpdateWindow();
    m_ptLastMouse = CPoint(-1, -1);
    OnMouseMove(0, point);
}

void CRXKMToolBar::OnLButtonDblClk(UINT nFlags, CPoint point) {
    const int index = HitTest(point);
    if (index < 0) {
        CRXKMBaseToolBar::OnLButtonDblClk(nFlags, point);
        return;
    }
    // The second press of a double click also counts as a normal press, so clicking fast runs a
    // command as often as it was clicked.
    GetButton(index)->OnDblClick(this);
    OnLButtonDown(nFlags, point);
}

void CRXKMToolBar::ResetHotButton() {
    if (m_iHighlighted != -1) {
        const int old = m_iHighlighted;
        m_iHighlighted = -1;
        ChangeHotButton(-1);
        InvalidateButton(old);
        UpdateWindow();
    }
}

// In help mode the hook decides when the pointer has left a bar, so this message is ignored. With
// the focus on the bar the highlight stays, because it belongs to the keyboard.
void CRXKMToolBar::OnMouseLeave() {
    if (m_hookMouseHelp != nullptr) {
        return;
    }
    m_bTracked = FALSE;
    m_ptLastMouse = CPoint(-1, -1);
    if (m_iHighlighted >= 0 && ::GetFocus() != m_hWnd) {
        ResetHotButton();
        ShowCommandPrompt(static_cast<UINT>(-1));
    }
}

// Drops everything that is in progress: the pressed look, the mouse capture, the highlight and
// what the buttons have open. The capture is released only if this window has it.
void CRXKMToolBar::OnCancelMode() {
    CRXKMBaseToolBar::OnCancelMode();
    if (CRXKMToolbarButton* pressed = GetButton(m_iButtonCapture)) {
        pressed->m_nStyle &= ~TBBS_PRESSED;
        if (::GetCapture() == m_hWnd) {
            ::ReleaseCapture();
        }
    }
    m_iButtonCapture = -1;
    m_iHighlighted = -1;
    ChangeHotButton(-1);
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
        static_cast<CRXKMToolbarButton*>(m_Buttons.GetNext(pos))->OnCancelMode();
    }
    Invalidate();
    UpdateWindow();
}

// Outside customise mode the base class shows its menu; while customising, a menu for the button
// under the pointer opens instead.
void CRXKMToolBar::OnContextMenu(CWnd* pWnd, CPoint point) {
    if (m_bLocked && m_bCustomizeMode) {
        ::MessageBeep(static_cast<UINT>(-1));
        return;
    }
    if (IsDragging()) {
        return;
    }
    ResetHotButton();
    if (!m_bCustomizeMode) {
        CRXKMBaseToolBar::OnContextMenu(pWnd, point);
        return;
    }
    SetFocus();
    // A menu asked for by key comes with (-1, -1): it then applies to the button already selected
    // and opens at (5, 5) of the bar.
    const bool byKeyboard = point.x == -1 && point.y == -1;
    if (!byKeyboard) {
        CPoint client = point;
        ScreenToClient(&client);
        const int old = m_iSelected;
        m_iSelected = HitTest(client);
        InvalidateButton(old);
        InvalidateButton(m_iSelected);
    }
    CRXKMToolbarButton* button = GetButton(m_iSelected);
    if (button == nullptr) {
        return;
    }
    if (!button->IsEditable()) {
        const int old = m_iSelected;
        m_iSelected = -1;
        InvalidateButton(old);
        return;
    }
    if (!button->CanBeStored()) {
        return;
    }
    if (byKeyboard) {
        point = CPoint(5, 5);
        ClientToScreen(&point);
    }
    CMenu menu;
    if (!menu.LoadMenu(IDR_RXKBARRES_POPUP_CUSTOMIZE)) {
        return;
    }
    CMenu* popup = menu.GetSubMenu(0);
    if (button->IsLocked()) {
        popup->EnableMenuItem(ID_RXKBARRES_TOOLBAR_RESET, MF_BYCOMMAND | MF_GRAYED);
    }
    UpdateButtonContextMenu(button, popup);
    // The chosen item comes back to this window as a command, which OnCommand passes to
    // OnCustomizeCommand.
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

BOOL CRXKMToolBar::UpdateButtonContextMenu(CRXKMToolbarButton* pButton, CMenu* pPopup) {
    // TRUE from the button means that it has set up these items itself; the group item below is
    // handled here for all of them.
    if (!pButton->AdjustCustomizeMenu(pPopup)) {
        if (!pButton->m_bImage || pButton->GetImage() < 0) {
            pPopup->EnableMenuItem(ID_RXKBARRES_COPY_IMAGE, MF_BYCOMMAND | MF_GRAYED);
        }
        if (pButton->m_nID == 0 || pButton->m_nID == static_cast<UINT>(-1)) {
            pPopup->EnableMenuItem(ID_RXKBARRES_TOOLBAR_RESET, MF_BYCOMMAND | MF_GRAYED);
        }
        const BOOL horz = IsHorizontal();
        // A label below the image counts as shown text, so the check mark tells what is visible.
        const BOOL text = pButton->m_bText || (horz && pButton->m_bTextBelow);
        UINT checked = ID_RXKBARRES_TOOLBAR_IMAGE;
        if (text && pButton->m_bImage) {
            checked = ID_RXKBARRES_TOOLBAR_IMAGE_AND_TEXT;
        } else if (text) {
            checked = ID_RXKBARRES_TOOLBAR_TEXT;
        }
        pPopup->CheckMenuItem(checked, MF_BYCOMMAND | MF_CHECKED);
        if (horz && pButton->m_bTextBelow) {
            pPopup->EnableMenuItem(ID_RXKBARRES_TOOLBAR_IMAGE, MF_BYCOMMAND | MF_GRAYED);
        }
        if (m_bMenuMode) {
            // On a menu the text cannot be switched off, so the three display choices are greyed.
            for (UINT id : {ID_RXKBARRES_TOOLBAR_IMAGE, ID_RXKBARRES_TOOLBAR_TEXT,
                            ID_RXKBARRES_TOOLBAR_IMAGE_AND_TEXT}) {
                pPopup->EnableMenuItem(id, MF_BYCOMMAND | MF_GRAYED);
            }
            pButton->m_bText = TRUE;
        }
    }
    const int index = FindButtonIndex(pButton);
    // The first button has nothing before it to be separated from; for others the check mark tells
    // whether a separator stands in front.
    if (index <= 0) {
        pPopup->EnableMenuItem(ID_RXKBARRES_TOOLBAR_START_GROUP, MF_BYCOMMAND | MF_GRAYED);
    } else if (IsSeparator(GetButton(index - 1))) {
        pPopup->CheckMenuItem(ID_RXKBARRES_TOOLBAR_START_GROUP, MF_BYCOMMAND | MF_CHECKED);
    }
    return TRUE;
}

// Carries out one item of the button menu on the selected button. FALSE says that the id is not
// one of these; TRUE means that it was handled, even if nothing was selected or the user
// cancelled.
BOOL CRXKMToolBar::OnCustomizeCommand(UINT uiCmd) {
    if (uiCmd < ID_RXKBARRES_TOOLBAR_RESET || uiCmd > ID_RXKBARRES_TOOLBAR_NEW_MENU) {
        return FALSE;
    }
    CRXKMToolbarButton* button = GetButton(m_iSelected);
    if (button == nullptr) {
        return TRUE;
    }
    // The text shown, filled with the command's own when empty; without one the button goes
    // back to its image.
    const auto showText = [&](BOOL bImage) {
        button->m_bText = TRUE;
        button->m_bImage = bImage;
        if (button->m_strText.IsEmpty()) {
            SetDefaultButtonText(button);
        }
        if (button->m_strText.IsEmpty()) {
            ::MessageBeep(static_cast<UINT>(-1));
            button->m_bText = FALSE;
            button->m_bImage = TRUE;
        }
    };
    // Showing an image the button lacks needs the appearance dialog first.
    const bool lacksImage = button->GetImage() < 0;
    const auto appearance = [&](CRXKMToolbarButton* pButton) {
        CButtonAppearanceDlg dlg(pButton, m_pUserImages, this, 0, m_bMenuMode);
        return dlg.DoModal() == IDOK;
    };
    // Kept so that cancelling the appearance dialog puts the display choice back.
    const BOOL oldImage = button->m_bImage;
    const BOOL oldText = button->m_bText;
    switch (uiCmd) {
    case ID_RXKBARRES_TOOLBAR_RESET: {
        const int image = GetDefaultImage(button->m_nID);
        if (image >= 0) {
            button->m_bUserButton = FALSE;
            button->SetImage(image);
            button->m_bImage = TRUE;
        } else {
            button->m_bImage = FALSE;
        }
        // On a menu the text is shown in any case; on a toolbar it is shown only if the command
        // has no image.
        button->m_bText = m_bMenuMode || !button->m_bImage;
        SetDefaultButtonText(button);
        RXKMGetCommandManager()->ClearUserImage(button->m_nID);
        break;
    }
    case ID_RXKBARRES_COPY_IMAGE: {
        CRXKMUserToolsManager* tools = RXKMGetUserToolsManager();
        // A user tool takes its icon from the tool itself and not from a strip, so the tool copies
        // it.
        CRXKMUserTool* tool = tools != nullptr ? tools->FindTool(button->m_nID) : nullptr;
        if (tool != nullptr && !button->m_bUserButton) {
            tool->CopyIconToClipboard();
            return TRUE;
        }
        CRXKMToolBarImages* strip = button->m_bUserButton ? m_pUserImages : &m_Images;
        if (strip != nullptr && button->m_bImage && button->GetImage() >= 0) {
            strip->CopyImageToClipboard(button->GetImage());
        }
        // Copying changes nothing on the bar and so returns without the layout at the end.
        return TRUE;
    }
    case ID_RXKBARRES_TOOLBAR_DELETE:
        RemoveButton(m_iSelected);
        m_iSelected = -1;
        break;
    case ID_RXKBARRES_TOOLBAR_APPEARANCE:
        if (button->m_strText.IsEmpty()) {
            SetDefaultButtonText(button);
        }
        if (!appearance(button)) {
            return TRUE;
        }
        break;
    case ID_RXKBARRES_TOOLBAR_IMAGE:
        button->m_bImage = TRUE;
        button->m_bText = FALSE;
        if (lacksImage && !appearance(button)) {
            button->m_bImage = oldImage;
            button->m_bText = oldText;
        }
        break;
    case ID_RXKBARRES_TOOLBAR_TEXT:
        showText(FALSE);
        break;
    case ID_RXKBARRES_TOOLBAR_IMAGE_AND_TEXT:
        if (lacksImage) {
            button->m_bImage = TRUE;
            button->m_bText = TRUE;
            if (!appearance(button)) {
                button->m_bImage = oldImage;
                button->m_bText = oldText;
                return TRUE;
            }
        }
        showText(TRUE);
        break;
    case ID_RXKBARRES_TOOLBAR_NEW_MENU: {
        auto menu = std::make_unique<CRXKMToolbarMenuButton>();
        menu->m_bText = TRUE;
        menu->m_bImage = FALSE;
        if (!appearance(menu.get())) {
            return TRUE;
        }
        CRXKMToolbarMenuButton* inserted = menu.get();
        // The new menu goes in front of the selected button. If it is refused, the list has not
        // taken it and it is deleted here.
        const int index = InsertButton(menu.release(), m_iSelected);
        if (index < 0) {
            delete inserted;
            return TRUE;
        }
        m_iSelected = index;
        AdjustLayout();
        if (GetSafeHwnd() != nullptr) {
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        }
        // The empty menu opens at once, so that commands can be dragged into it.
        inserted->OnClick(this, FALSE);
        return TRUE;
    }
    case ID_RXKBARRES_TOOLBAR_START_GROUP:
        if (m_iSelected > 0 && IsSeparator(GetButton(m_iSelected - 1))) {
            RemoveButton(m_iSelected - 1);
        } else if (InsertSeparator(m_iSelected) >= 0) {
            // The separator goes in before the selected button, which moves on by one; the
            // selection follows it.
            ++m_iSelected;
        }
        break;
    default:
        return TRUE;
    }
    AdjustLayout();
    if (GetSafeHwnd() != nullptr) {
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
    return TRUE;
}

BOOL CRXKMToolBar::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    // Over the gripper the cursor shows that the bar can be moved; OnSize keeps this rectangle up
    // to date.
    if (m_rectTrack.PtInRect(point) && RXKMGetGlobalData().hcurSizeAll != nullptr) {
        ::SetCursor(RXKMGetGlobalData().hcurSizeAll);
        return TRUE;
    }
    return CRXKMBaseToolBar::OnSetCursor(pWnd, nHitTest, message);
}

void CRXKMToolBar::OnSetFocus(CWnd* pOldWnd) {
    CRXKMBaseToolBar::OnSetFocus(pOldWnd);
    if (pOldWnd == nullptr) {
        return;
    }
    // A focus coming from a toolbar, or from a control inside one, is not remembered. RestoreFocus
    // thus leads back to the window the user worked in, even after moving through several bars.
    for (CWnd* wnd = pOldWnd; wnd != nullptr; wnd = wnd->GetParent()) {
        if (dynamic_cast<CRXKMToolBar*>(wnd) != nullptr) {
            return;
        }
    }
    m_hwndLastFocus = pOldWnd->GetSafeHwnd();
}

void CRXKMToolBar::OnKillFocus(CWnd* pNewWnd) {
    CRXKMBaseToolBar::OnKillFocus(pNewWnd);
    // While customising, the selection has to survive the loss of focus, for instance to the
    // customise sheet.
    if (!m_bCustomizeMode) {
        Deactivate();
    }
}

void CRXKMToolBar::Deactivate() {
    if (m_iHighlighted != -1) {
        ResetHotButton();
    }
    m_iHot = -1;
    ShowCommandPrompt(static_cast<UINT>(-1));
    RestoreFocus();
}

void CRXKMToolBar::RestoreFocus() {
    // Forgotten first: losing the focus deactivates the bar, which restores it again.
    const HWND last = m_hwndLastFocus;
    m_hwndLastFocus = nullptr;
    if (last != nullptr && ::IsWindow(last)) {
        ::SetFocus(last);
    }
}

void CRXKMToolBar::ChangeHotButton(int iHot) {
    // Making the same button hot again turns it off, so a second choice of an open menu closes it.
    if (iHot == m_iHot && iHot >= 0) {
        iHot = -1;
    }
    m_iHot = iHot;
    // Outside customise mode nothing follows the hot button here; the menu bar opens its
    // menus itself and popup menus open their sub-menus after a delay.
    if (!m_bCustomizeMode) {
        return;
    }
    // While customising, the menu of a menu button that becomes hot opens, so that a command
    // dragged over a menu's title can be dropped into it; leaving the buttons closes it.
    CRXKMToolbarMenuButton* open = FindOpenMenuButton();
    if (iHot < 0 || iHot >= GetButtonCount()) {
        m_iHot = -1;
        if (open != nullptr && !m_bAltCustomizeMode) {
            open->OnCancelMode();
        }
    } else if (CRXKMToolbarButton* hot = GetButton(m_iHot); hot == open) {
        open->OnCancelMode();
    } else if (auto* menu = dynamic_cast<CRXKMToolbarMenuButton*>(hot);
               menu != nullptr && dynamic_cast<CRXKMToolbarSystemMenuButton*>(hot) == nullptr) {
        if (open != nullptr) {
            open->OnCancelMode();
        }
        menu->OnClick(this, TRUE);
    }
    // The highlight follows a hot button set by other means than the mouse.
    if (m_iHot >= 0 && m_iHot != m_iHighlighted) {
        const int old = m_iHighlighted;
        m_iHighlighted = m_iHot;
        InvalidateButton(old);
        InvalidateButton(m_iHighlighted);
        UpdateWindow();
    }
}

void CRXKMToolBar::ActivateButton(CRXKMToolbarButton* pButton) {
    if (pButton == nullptr) {
        m_iHot = -1;
        return;
    }
    ChangeHotButton(FindButtonIndex(pButton));
}

// The command is posted, not sent, so it runs only after the present message has been dealt with.
// An id of 0 or -1 is no command.
BOOL CRXKMToolBar::InvokeCommand(UINT uiCmdId) {
    if (uiCmdId == 0 || uiCmdId == static_cast<UINT>(-1)) {
        return FALSE;
    }
    AddCommandUsage(uiCmdId);
    CWnd* owner = GetOwner() != nullptr ? GetOwner() : GetParent();
    if (owner != nullptr) {
        owner->PostMessage(WM_COMMAND, uiCmdId);
    }
    return TRUE;
}

// Finds the button whose label has the typed letter as its mnemonic, with case ignored. A menu
// button opens its menu and others run their command; FALSE leaves the key to someone else.
BOOL CRXKMToolBar::ProcessCommandKey(UINT nChar) {
    const wchar_t key = RXKMCharFromVirtualKey(nChar);
    CRXKMToolbarButton* button = nullptr;
    if (!m_AcellKeys.Lookup(static_cast<UINT>(std::towupper(key)), button)) {
        return FALSE;
    }
    if (auto* menuButton = dynamic_cast<CRXKMToolbarMenuButton*>(button)) {
        OpenMenuButton(menuButton);
        return TRUE;
    }
    return InvokeCommand(button->m_nID);
}

CRXKMToolbarMenuButton* CRXKMToolBar::FindOpenMenuButton() const {
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
        auto* button = dynamic_cast<CRXKMToolbarMenuButton*>(
            static_cast<CRXKMToolbarButton*>(m_Buttons.GetNext(pos)));
        if (button != nullptr && button->IsDroppedDown()) {
            return button;
        }
    }
    return nullptr;
}

void CRXKMToolBar::OpenMenuButton(CRXKMToolbarMenuButton* pButton) {
    if (pButton == nullptr) {
        return;
    }
    // The menu opens without animation when called by key, and the class-wide setting is put back
    // afterwards.
    const int animation = m_AnimationType;
    m_AnimationType = CRXKMPopupMenu::NO_ANIMATION;
    pButton->OnClick(this, TRUE);
    if (CRXKMPopupMenu* popup = pButton->GetPopupMenu()) {
        // Home puts the selection on the first item, so the arrow keys have a place to start from.
        popup->SendMessage(WM_KEYDOWN, VK_HOME);
    }
    m_AnimationType = animation;
    ActivateButton(pButton);
}

// Moves from the open menu to the next one in the direction of iStep, passing over buttons without
// a menu and disabled ones. TRUE tells that a menu was open, even if no other was found.
BOOL CRXKMToolBar::SelectNeighbourMenu(int iStep) {
    CRXKMToolbarMenuButton* open = FindOpenMenuButton();
    if (open == nullptr) {
        return FALSE;
    }
    const int count = GetButtonCount();
    const int from = FindButtonIndex(open);
    for (int i = 1; i < count; ++i) {
        // The remainder of a negative number is negative, so the count is added before the second
        // one: from 0 with step -1 among 5 buttons, -1 becomes 4, the last.
        const int index = ((from + iStep * i) % count + count) % count;
        auto* button = dynamic_cast<CRXKMToolbarMenuButton*>(GetButton(index));
        if (button == nullptr || (button->m_nStyle & TBBS_DISABLED) != 0) {
            continue;
        }
        const int animation = m_AnimationType;
        m_AnimationType = CRXKMPopupMenu::NO_ANIMATION;
        ChangeHotButton(index);
        m_AnimationType = animation;
        if (CRXKMPopupMenu* popup = button->GetPopupMenu()) {
            popup->SendMessage(WM_KEYDOWN, VK_HOME);
        }
        break;
    }
    return TRUE;
}

BOOL CRXKMToolBar::PreTranslateMessage(MSG* pMsg) {
    // With a popup menu open, Esc closes that menu: the frame hands it the key.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE &&
        CRXKMPopupMenu::GetActiveMenu() == nullptr) {
        Deactivate();
        RestoreFocus();
        return TRUE;
    }
    const UINT message = pMsg->message;
    // The tip control sees no input of its own, so mouse and key messages are passed on for it to
    // time and hide its tips.
    if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr &&
        ((message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
         (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK) || message == WM_KEYDOWN ||
         message == WM_SYSKEYDOWN)) {
        m_pToolTip->RelayEvent(pMsg);
    }
    return CRXKMBaseToolBar::PreTranslateMessage(pMsg);
}

BOOL CRXKMToolBar::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (m_bCustomizeMode && !m_bLocked) {
        // Only a command from a menu or an accelerator has an lParam of 0; notifications of
        // controls go to the base class.
        if (lParam == 0 && OnCustomizeCommand(LOWORD(wParam))) {
            return TRUE;
        }
        return CRXKMBaseToolBar::OnCommand(wParam, lParam);
    }
    if (lParam != 0) {
        const HWND sender = reinterpret_cast<HWND>(lParam);
        // A control that handles its own notification (a combo button's edit part) first.
        if (ReflectLastMsg(sender)) {
            return TRUE;
        }
        for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
            auto* button = static_cast<CRXKMToolbarButton*>(m_Buttons.GetNext(pos));
            // The button that owns the sending control decides; its notification goes to the owner
            // under the button's command id and not under the control's.
            if (!button->IsOwnerOf(sender)) {
                continue;
            }
            // A notification the button keeps to itself (a text it copied in from another
            // button of its command) goes no further.
            if (button->NotifyCommand(HIWORD(wParam))) {
                CWnd* owner = GetOwner() != nullptr ? GetOwner() : GetParent();
                if (owner != nullptr) {
                    owner->PostMessage(WM_COMMAND, MAKEWPARAM(button->m_nID, HIWORD(wParam)),
                                       lParam);
                }
            }
            return TRUE;
        }
        return FALSE;
    }
    if (wParam == IDCANCEL) {
        RestoreFocus();
        return TRUE;
    }
    if (wParam == IDOK) {
        // Enter in a control on the bar runs the command of the button it belongs to.
        for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
            auto* button = static_cast<CRXKMToolbarButton*>(m_Buttons.GetNext(pos));
            if (button->HasFocus()) {
                CWnd* owner = GetOwner() != nullptr ? GetOwner() : GetParent();
                if (owner != nullptr) {
                    owner->PostMessage(WM_COMMAND, button->m_nID);
                }
                break;
            }
        }
        return TRUE;
    }
    return FALSE;
}

// ---------------------------------------------------------------------------------------------
// Tool tips

BOOL CRXKMToolBar::QueryFrameTooltip(CRXKMToolbarButton* /*pButton*/,
                                     CString& /*strTTText*/) const {
    // The toolkit frames supply no tool-tip texts of their own.
    return FALSE;
}

// Answers with an id for the button at the point, or -1 for no tip. With a structure it also fills
// in the text and rectangle; OnNeedTipText uses it this way.
INT_PTR CRXKMToolBar::OnToolHitTest(CPoint point, TTTOOLINFOW* pTI) const {
    if (!m_bShowTooltips) {
        return -1;
    }
    const INT_PTR child = CRXKMBaseToolBar::OnToolHitTest(point, pTI);
    if (child != -1) {
        return child;
    }
    const int index = HitTest(point);
    if (index < 0) {
        return -1;
    }
    CRXKMToolbarButton* button = GetButton(index);
    const UINT id = button->m_nID;
    // An id of -1 would read as no hit, so 0 is given in its place.
    const INT_PTR answer = id == static_cast<UINT>(-1) ? 0 : id;
    if (pTI == nullptr) {
        return answer;
    }
    CString text;
    if (!QueryFrameTooltip(button, text)) {
        // Without a real command, or with a text the user gave, the button's text is the tip,
        // without its ampersands. Otherwise the command's tip text is used, up to 256 characters.
        if (id == 0 || id == static_cast<UINT>(-1) ||
            (button->m_bUserButton && !button->m_strText.IsEmpty())) {
            text = button->m_strText;
            text.Remove(L'&');
        } else {
            text = CRXKMToolbarButton::CommandTipText(id).Left(256);
        }
    }
    if (text.IsEmpty()) {
        return -1;
    }
    if (m_bShowShortcutKeys && id != 0 && id != static_cast<UINT>(-1)) {
        CFrameWnd* top = GetTopLevelFrame();
        CString key;
        if (top != nullptr) {
            CFrameWnd* active = top->GetActiveFrame();
            // The active child frame has its own keys, which go before those of the main frame;
            // this turns "Save" into "Save (Ctrl+S)".
            const bool found = (active != nullptr && active != top &&
                                RXKMFindCommandKey(id, key, active, FALSE)) ||
                               RXKMFindCommandKey(id, key, top, TRUE);
            if (found) {
                text += L" (";
                text += key;
                text += L")";
            }
        }
    }
    const size_t length = static_cast<size_t>(text.GetLength()) + 1;
    // Allocated with malloc, because whoever receives the structure releases the text with free,
    // as OnNeedTipText does.
    auto* copy = static_cast<wchar_t*>(std::malloc(length * sizeof(wchar_t)));
    std::wmemcpy(copy, static_cast<LPCWSTR>(text), length);
    pTI->lpszText = copy;
    pTI->hwnd = m_hWnd;
    pTI->uId = static_cast<UINT_PTR>(answer);
    pTI->rect = button->GetRect();
    return answer;
}

BOOL CRXKMToolBar::OnNeedTipText(UINT /*id*/, NMHDR* pNMH, LRESULT* pResult) {
    *pResult = 0;
    if (m_pToolTip == nullptr || m_pToolTip->GetSafeHwnd() == nullptr) {
        return FALSE;
    }
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    TTTOOLINFOW info{};
    info.cbSize = sizeof(info);
    // The tool is found by the cursor position and not by the id in the notice.
    if (OnToolHitTest(point, &info) == -1 || info.lpszText == nullptr ||
        info.lpszText == LPSTR_TEXTCALLBACKW) {
        return FALSE;
    }
    // The tip control reads the text after this method returns, so it has to lie in a string that
    // lives on; it is valid until the next tip replaces it.
    m_strToolbarTooltip = info.lpszText;
    std::free(info.lpszText);
    auto* dispInfo = reinterpret_cast<NMTTDISPINFOW*>(pNMH);
    dispInfo->lpszText = const_cast<LPWSTR>(static_cast<LPCWSTR>(m_strToolbarTooltip));
    m_pToolTip->SetFont(&RXKMGetGlobalData().fontRegular, FALSE);
    m_pToolTip->SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0,
                             SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    *pResult = 1;
    return TRUE;
}

void CRXKMToolBar::UpdateTooltips() {
    if (m_pToolTip == nullptr || m_pToolTip->GetSafeHwnd() == nullptr) {
        return;
    }
    // The tools are numbered from 1, so the last count is enough to remove them all before they
    // are added afresh with the new rectangles.
    for (int i = 1; i <= m_nTooltipsCount; ++i) {
        m_pToolTip->DelTool(this, static_cast<UINT_PTR>(i));
    }
    int id = 1;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr; ++id) {
        const auto* button = static_cast<const CRXKMToolbarButton*>(m_Buttons.GetNext(pos));
        const CRect rect = button->GetRect();
        m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACKW, &rect, static_cast<UINT_PTR>(id));
    }
    m_nTooltipsCount = id - 1;
}

// ---------------------------------------------------------------------------------------------
// Command state

void CRXKMToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
    COldToolCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(GetButtonCount());
    int index = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr; ++index) {
        const auto* button = static_cast<const CRXKMToolbarButton*>(m_Buttons.GetNext(pos));
        // Separators, system commands and window list entries are passed over, but index still
        // counts them, because the state object finds the button by it.
        if (!HasCommandState(button)) {
            continue;
        }
        state.m_nIndex = static_cast<UINT>(index);
        state.m_nID = button->m_nID;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
    UpdateDialogControls(pTarget, bDisableIfNoHndler && m_bDisableControlsIfNoHandler);
}

// Asks for the state of a single button, used before a press and after a command, where waiting
// for the next idle update would be too late.
void CRXKMToolBar::UpdateButtonCmdUI(int nIndex) {
    const CRXKMToolbarButton* button = GetButton(nIndex);
    if (button == nullptr || !HasCommandState(button)) {
        return;
    }
    CWnd* target = GetCommandTarget();
    if (target == nullptr) {
        return;
    }
    auto* frame = dynamic_cast<CFrameWnd*>(target);
    COldToolCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(GetButtonCount());
    state.m_nIndex = static_cast<UINT>(nIndex);
    state.m_nID = button->m_nID;
    // Commands without a handler are disabled only if the target is a frame that wants this.
    state.DoUpdate(target, frame != nullptr && frame->m_bAutoMenuEnable);
}

// ---------------------------------------------------------------------------------------------
// System changes

void CRXKMToolBar::OnSysColorChange() {
    // The colours are refreshed first, because the image strips are reloaded to match them.
    RXKMGetGlobalData().UpdateSysColors();
    CRXKMVisualManager::GetInstance()->OnUpdateSystemColors();
    for (CRXKMToolBarImages* strip :
         {&m_Images, &m_ColdImages, &m_DisabledImages, &m_LargeImages, &m_LargeColdImages,
          &m_LargeDisabledImages, &m_MenuImages, &m_DisabledMenuImages, &m_ImagesLocked,
          &m_ColdImagesLocked, &m_DisabledImagesLocked, &m_LargeImagesLocked,
          &m_LargeColdImagesLocked, &m_LargeDisabledImagesLocked, &m_MenuImagesLocked,
          &m_MenuImagesLockedDisabled}) {
        strip->Reload();
    }
    if (m_pUserImages != nullptr) {
        m_pUserImages->Reload();
    }
    Invalidate();
}

void CRXKMToolBar::OnSettingChange(UINT uFlags, LPCWSTR lpszSection) {
    CRXKMBaseToolBar::OnSettingChange(uFlags, lpszSection);
    // The bars draw with the system's fonts, so only this change calls for new fonts and a new
    // layout.
    if (uFlags == SPI_SETNONCLIENTMETRICS) {
        RXKMGetGlobalData().UpdateFonts();
        AdjustLayout();
    }
}

void CRXKMToolBar::OnSize(UINT nType, int cx, int cy) {
    CRXKMBaseToolBar::OnSize(nType, cx, cy);
    RepositionButtons();
    m_rectTrack.SetRectEmpty();
    if (!IsFloating() && (m_dwStyle & CBRS_GRIPPER) != 0) {
        CRect client;
        GetClientRect(client);
        CRect inside = client;
        CalcInsideRect(inside, IsHorizontal());
        // The drag area reaches from the bar's edge to the start of the button area. A floating
        // bar, or one without a gripper, leaves it empty.
        m_rectTrack = client;
        if (IsHorizontal()) {
            m_rectTrack.right = inside.left;
        } else {
            m_rectTrack.bottom = inside.top;
        }
    }
}

void CRXKMToolBar::OnWindowPosChanged(WINDOWPOS* lpwndpos) {
    CRXKMBaseToolBar::OnWindowPosChanged(lpwndpos);
    // The open customise sheet keeps its Toolbars page in step with what shows.
    if (g_pWndCustomize != nullptr && m_bCustomizeMode && !m_bLocked &&
        (lpwndpos->flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) != 0) {
        const BOOL shown = (lpwndpos->flags & SWP_SHOWWINDOW) != 0;
        if (!shown) {
            m_iSelected = -1;
        }
        g_pWndCustomize->UpdateToolbarCheck(this, shown);
    }
    // Going beyond the largest size so far uncovers parts not painted before, so the bar is
    // redrawn with its frame; smaller changes skip this.
    if ((lpwndpos->flags & SWP_NOSIZE) == 0 &&
        (lpwndpos->cx > m_nLastCx || lpwndpos->cy > m_nLastCy)) {
        m_nLastCx = std::max(m_nLastCx, lpwndpos->cx);
        m_nLastCy = std::max(m_nLastCy, lpwndpos->cy);
        RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_ERASE);
    }
}

// ---------------------------------------------------------------------------------------------
// Context help

LRESULT CRXKMToolBar::ToolBarMouseProc(int nCode, WPARAM wParam, LPARAM lParam) {
    if (nCode != HC_ACTION || wParam != WM_MOUSEMOVE) {
        return ::CallNextHookEx(m_hookMouseHelp, nCode, wParam, lParam);
    }
    const auto* hook = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
    CRXKMToolBar* under = nullptr;
    for (HWND hwnd = ::WindowFromPoint(hook->pt); hwnd != nullptr; hwnd = ::GetParent(hwnd)) {
        // The window under the pointer may be a control on a bar, so its parents are searched too.
        // The permanent map gives only existing objects and creates no temporary ones.
        if ((under = dynamic_cast<CRXKMToolBar*>(CWnd::FromHandlePermanent(hwnd))) != nullptr) {
            break;
        }
    }
    if (under != nullptr) {
        CPoint point = hook->pt;
        under->ScreenToClient(&point);
        under->OnMouseMove(0, point);
    }
    if (under != m_pLastHookedToolbar) {
        if (CRXKMToolBar* previous = m_pLastHookedToolbar) {
            // These three steps stand in for the leave message, which OnMouseLeave ignores in this
            // mode.
            previous->m_bTracked = FALSE;
            previous->m_ptLastMouse = CPoint(-1, -1);
            previous->ResetHotButton();
        }
        m_pLastHookedToolbar = under;
    }
    return ::CallNextHookEx(m_hookMouseHelp, nCode, wParam, lParam);
}

void CRXKMToolBar::SetHelpModeHook(BOOL bSet) {
    if (bSet) {
        if (m_hookMouseHelp == nullptr) {
            m_hookMouseHelp =
                ::SetWindowsHookExW(WH_MOUSE, ToolBarMouseProc, nullptr, ::GetCurrentThreadId());
        }
        return;
    }
    if (m_hookMouseHelp != nullptr) {
        ::UnhookWindowsHookEx(m_hookMouseHelp);
        m_hookMouseHelp = nullptr;
    }
    // Cleared along with the hook, so the next help mode does not begin with a bar from the last
    // one.
    m_pLastHookedToolbar = nullptr;
    const std::vector<CRXKMToolBar*> bars = AllToolbars();
    for (CRXKMToolBar* bar : bars) {
        if (bar->GetSafeHwnd() != nullptr) {
            bar->OnCancelMode();
        }
    }
}

LRESULT CRXKMToolBar::OnHelpHitTest(WPARAM wParam, LPARAM lParam) {
    OnCancelMode();
    // The coordinates are signed: left of the main monitor they are negative, and without the cast
    // they would become large positive numbers.
    const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    const int index = HitTest(point);
    if (index < 0) {
        ::MessageBeep(static_cast<UINT>(-1));
        return -1;
    }
    if (GetButton(index)->OnContextHelp(this)) {
        return -1;
    }
    const LRESULT result = CRXKMBaseToolBar::OnHelpHitTest(wParam, lParam);
    // A positive answer is a help topic, so the choice has been made and help mode ends.
    if (result > 0) {
        SetHelpModeHook(FALSE);
    }
    return result;
}

// ---------------------------------------------------------------------------------------------
// Toolbar-control queries

LRESULT CRXKMToolBar::OnGetButtonCount(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    return GetButtonCount();
}

LRESULT CRXKMToolBar::OnGetItemRect(WPARAM wParam, LPARAM lParam) {
    GetItemRect(static_cast<int>(wParam), reinterpret_cast<LPRECT>(lParam));
    return TRUE;
}

LRESULT CRXKMToolBar::OnGetButton(WPARAM wParam, LPARAM lParam) {
    auto* out = reinterpret_cast<ToolbarControlButton*>(lParam);
    const CRXKMToolbarButton* button = GetButton(static_cast<int>(wParam));
    if (out == nullptr || button == nullptr) {
        return FALSE;
    }
    *out = ToolbarControlButton{};
    out->idCommand = static_cast<int>(button->m_nID);
    // The button style holds the state in its second highest byte and the style in its lowest:
    // 0x00010002 gives state 1 and style 2.
    out->fsState = static_cast<BYTE>((button->m_nStyle >> 16) & 0xFF);
    out->fsStyle = static_cast<BYTE>(button->m_nStyle & 0xFF);
    return TRUE;
}

LRESULT CRXKMToolBar::OnGetButtonText(WPARAM wParam, LPARAM lParam) {
    const int index = CommandToIndex(static_cast<UINT>(wParam));
    const CString text = index >= 0 ? GetButtonText(index) : CString();
    // A null buffer asks for the length alone, so a sender can make room first; the terminator
    // comes on top of that length.
    if (auto* buffer = reinterpret_cast<LPWSTR>(lParam)) {
        std::wmemcpy(buffer, static_cast<LPCWSTR>(text), static_cast<size_t>(text.GetLength()) + 1);
    }
    return text.GetLength();
}

// ---------------------------------------------------------------------------------------------
// Saved state

void CRXKMToolBar::Serialize(CArchive& ar) {
    CRXKMBaseControlBar::Serialize(ar);
    if (m_bLocked) {
        return;
    }
    const CRXKMWorkspace* workspace = RXKMGetWorkspace();
    const int major = workspace != nullptr ? workspace->GetDataVersionMajor() : -1;
    const int minor = workspace != nullptr ? workspace->GetDataVersionMinor() : -1;
    if (ar.IsStoring()) {
        std::vector<const CRXKMToolbarButton*> stored;
        for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
            const auto* button = static_cast<const CRXKMToolbarButton*>(m_Buttons.GetNext(pos));
            if (button->CanBeStored()) {
                stored.push_back(button);
            }
        }
        // The count is taken after sorting out the buttons that cannot be stored; a reader would
        // otherwise expect more objects than follow.
        ar.WriteCount(stored.size());
        for (const CRXKMToolbarButton* button : stored) {
            ar.WriteObject(button);
        }
        ar << m_bTextLabels;
        CString name;
        if (GetSafeHwnd() != nullptr) {
            GetWindowText(name);
        }
        ar << name;
        if ((major > 5 && minor > 1) || (major == -1 && minor == -1)) {
            ar << m_nMRUWidth;
        }
        return;
    }
    // The chevron is not read from the stream: it is copied before the list is cleared and put
    // back at the end. The smart pointer frees the copy if reading throws.
    std::unique_ptr<CCustomizeButton> chevron(PrepareCustomizeButton());
    RemoveAllButtons();
    const DWORD_PTR count = ar.ReadCount();
    for (DWORD_PTR i = 0; i < count; ++i) {
        // A hole in the list, or a button listed twice, is damaged like any other value: the
        // load that reads it puts the bar back to its resource and says so.
        auto* button = CRXKMToolbarButton::ReadOwned(ar, RUNTIME_CLASS(CRXKMToolbarButton));
        m_Buttons.AddTail(button);
        // Checked and pressed belong to the moment of saving; the command updates set them anew.
        button->m_nStyle &= ~(TBBS_CHECKED | TBBS_PRESSED);
        button->OnChangeParentWnd(this);
    }
    int textLabels = 0;
    // Read even if this bar takes no labels, because the name comes next in the stream.
    ar >> textLabels;
    if (AllowsTextLabels()) {
        m_bTextLabels = textLabels;
    }
    AppendCustomizeButton(chevron.release());
    RepositionButtons();
    CString name;
    ar >> name;
    if (GetSafeHwnd() != nullptr) {
        SetWindowText(name);
    }
    for (int i = GetButtonCount() - 1; i >= 0; --i) {
        if (!IsCommandPermitted(GetButton(i)->m_nID)) {
            RemoveButton(i);
        }
    }
    if (major >= 6 && minor >= 2) {
        int width = 0;
        ar >> width;
        // A width outside the range is ignored and the present one stays.
        if (width >= 0 && width <= kDefaultMRUWidth) {
            m_nMRUWidth = width;
        }
    }
}

// Stores the bar under its registry key: the serialized buttons, the window name and, for smart
// updates, the resource's own list. The base class saves its part even if the key could not be
// made.
BOOL CRXKMToolBar::SaveState(LPCWSTR lpszProfileName, int nIndex, UINT uiID) {
    CRXKMRegistrySP registrySP;
    CRXKMRegistry& reg = registrySP.Create(FALSE, FALSE);
    if (reg.CreateKey(StateKey(L"RXKToolBar", L"RXKToolBars", lpszProfileName, nIndex, uiID))) {
        try {
            CMemFile file(1024);
            {
                // The inner block ends the archive before the file is detached, so that everything
                // buffered has reached it.
                CArchive ar(&file, CArchive::store, 4096);
                Serialize(ar);
                ar.Close();
            }
            const UINT length = static_cast<UINT>(file.GetLength());
            // Detaching hands the memory over to this method, which has to free it.
            BYTE* bytes = file.Detach();
            if (GetSafeHwnd() != nullptr) {
                CString name;
                GetWindowText(name);
                reg.Write(L"Name", static_cast<LPCWSTR>(name));
            }
            const BOOL written = reg.Write(L"Buttons", bytes, length);
            std::free(bytes);
            const CRXKMWorkspace* workspace = RXKMGetWorkspace();
            if (written && workspace != nullptr && workspace->IsResourceSmartUpdate()) {
                SaveOriginalItems(reg);
            }
        } catch (const CMemoryException&) {
            // The stored state is left as it was.
        }
    }
    return CRXKMBaseToolBar::SaveState(lpszProfileName, nIndex, uiID);
}

BOOL CRXKMToolBar::LoadState(LPCWSTR lpszProfileName, int nIndex, UINT uiID) {
    CRXKMRegistrySP registrySP;
    CRXKMRegistry& reg = registrySP.Create(FALSE, TRUE);
    if (!reg.Open(StateKey(L"RXKToolBar", L"RXKToolBars", lpszProfileName, nIndex, uiID))) {
        return FALSE;
    }
    BYTE* data = nullptr;
    UINT size = 0;
    // A value that could not be read whole says so: a bar made only from stored state (a
    // user's toolbar) is then not made at all.
    BOOL loaded = TRUE;
    if (reg.Read(L"Buttons", data, size)) {
        // The registry call gave an array that is released here on each path, exceptions included.
        // The file only reads from it, so it has to outlive file and archive.
        std::unique_ptr<BYTE[]> owned(data);
        try {
            CMemFile file(owned.get(), size);
            CArchive ar(&file, CArchive::load);
            Serialize(ar);
        } catch (const CMemoryException&) {
            // Nothing more is read.
            loaded = FALSE;
        } catch (const CException&) {
            // A damaged value: the bar goes back to its own resource only (the menu bar,
            // reading one menu of several, falls back to that menu by itself).
            loaded = FALSE;
            RemoveAllButtons();
            if (CRXKMToolBar::CanBeRestored()) {
                CRXKMToolBar::RestoreOriginalState();
            }
        }
        const CRXKMWorkspace* workspace = RXKMGetWorkspace();
        if (loaded && workspace != nullptr && workspace->IsResourceSmartUpdate()) {
            LoadOriginalItems(reg);
        }
    }
    // The base class part is loaded even when the buttons failed, so the bar still returns to its
    // place, and the layout follows with whatever buttons it has now.
    CRXKMBaseToolBar::LoadState(lpszProfileName, nIndex, uiID);
    UpdateBarLayoutAfterLoad();
    return loaded;
}

BOOL CRXKMToolBar::SaveOriginalItems(CRXKMRegistry& reg) {
    // A bar that was not built from an id list has nothing to compare later, so nothing is
    // written.
    return !m_OrigButtons.IsEmpty() && reg.Write(L"OriginalItems", m_OrigButtons);
}

BOOL CRXKMToolBar::LoadOriginalItems(CRXKMRegistry& reg) {
    CObList saved;
    // Merging with nothing would take every resource button for a new one and add it again.
    BOOL readable = reg.Read(L"OriginalItems", saved);
    // A damaged list may name one object twice: it is freed once, and the list is not used.
    std::unordered_set<CObject*> distinct;
    for (POSITION pos = saved.GetHeadPosition(); pos != nullptr;) {
        CObject* item = saved.GetNext(pos);
        // The insertion stands first in the condition, so each object gets into the set even after
        // the list was found unusable; the loop at the end frees what is in the set.
        readable = distinct.insert(item).second && readable &&
                   dynamic_cast<CRXKMToolbarButton*>(item) != nullptr;
    }
    const BOOL changed = readable && MergeOriginalItems(saved);
    for (CObject* item : distinct) {
        delete item;
    }
    return changed;
}

// Brings a saved, perhaps customised bar up to date with a changed resource. It compares the list
// stored then with the present one and applies only the differences, so the user's own changes
// stay. TRUE means that there was a difference.
BOOL CRXKMToolBar::MergeOriginalItems(CObList& lstOrigButtons) {
    m_bChangedByMerge = FALSE;
    const auto contains = [](const CObList& list, const CRXKMToolbarButton& item) {
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
            if (static_cast<const CRXKMToolbarButton*>(list.GetNext(pos))->IsSameCommand(item)) {
                return true;
            }
        }
        return false;
    };
    // Commands the resource no longer has.
    for (POSITION pos = lstOrigButtons.GetHeadPosition(); pos != nullptr;) {
        const auto* saved = static_cast<const CRXKMToolbarButton*>(lstOrigButtons.GetNext(pos));
        if (contains(m_OrigButtons, *saved)) {
            continue;
        }
        int index = 0;
        for (POSITION button = m_Buttons.GetHeadPosition(); button != nullptr; ++index) {
            const CObject* candidate = m_Buttons.GetNext(button);
            // The chevron is passed over, as an equal id must not remove it; the first matching
            // button goes and the search ends.
            if (candidate != m_pCustomizeBtn &&
                static_cast<const CRXKMToolbarButton*>(candidate)->m_nID == saved->m_nID) {
                RemoveButton(index);
                break;
            }
        }
        m_bChangedByMerge = TRUE;
    }
    // Commands the resource gained, at their places in it.
    int position = 0;
    // For a stored list 1, 2, 3 and a resource now holding 1, 3, 4, button 2 has been removed
    // above and 4 is added here.
    for (POSITION pos = m_OrigButtons.GetHeadPosition(); pos != nullptr; ++position) {
        const auto* current = static_cast<const CRXKMToolbarButton*>(m_OrigButtons.GetNext(pos));
        if (contains(lstOrigButtons, *current)) {
            continue;
        }
        const int buttons = GetButtonCount() - (m_pCustomizeBtn != nullptr ? 1 : 0);
        // The place in the resource serves as index as long as the bar is that long; beyond it, -1
        // appends in front of the chevron. In the example 4 has place 2 on a bar of two buttons,
        // so it is appended.
        const int at = position < buttons ? position : -1;
        if (current->m_nID == 0) {
            InsertSeparator(at);
        } else {
            CRXKMToolbarButton button(current->m_nID, GetDefaultImage(current->m_nID), nullptr,
                                      FALSE, m_bLocked);
            InsertButtonCopy(button, at);
        }
        m_bChangedByMerge = TRUE;
    }
    // A resource that only moved its commands has changed too.
    BOOL same = lstOrigButtons.GetCount() == m_OrigButtons.GetCount();
    for (POSITION savedPos = lstOrigButtons.GetHeadPosition(),
                  currentPos = m_OrigButtons.GetHeadPosition();
         same && savedPos != nullptr && currentPos != nullptr;) {
        const auto* saved =
            static_cast<const CRXKMToolbarButton*>(lstOrigButtons.GetNext(savedPos));
        const auto* current =
            static_cast<const CRXKMToolbarButton*>(m_OrigButtons.GetNext(currentPos));
        same = saved->IsSameCommand(*current);
    }
    if (!same) {
        m_bChangedByMerge = TRUE;
    }
    return m_bChangedByMerge;
}

void CRXKMToolBar::UpdateBarLayoutAfterLoad() {
    AdjustLayout();
    if (m_pParentDockBar != nullptr && m_pDockBarRow != nullptr) {
        // Only the thickness is used below, and stretching affects just the length. The row is
        // resized because the loaded buttons or labels may need another height than before.
        const CSize size = CalcFixedLayout(TRUE, IsHorizontal());
        m_pParentDockBar->ResizeRow(m_pDockBarRow, IsHorizontal() ? size.cy : size.cx, TRUE);
    }
}

BOOL CRXKMToolBar::RemoveStateFromRegistry(LPCWSTR lpszProfileName, int nIndex, UINT uiID) {
    CRXKMRegistrySP registrySP;
    CRXKMRegistry& reg = registrySP.Create(FALSE, FALSE);
    return reg.DeleteKey(StateKey(L"RXKToolBar", L"RXKToolBars", lpszProfileName, nIndex, uiID));
}
