/*
 * Draws the status bar's pane texts and turns a double click on a keyboard indicator into a press
 * of its key. The constructor records the bar in a static pointer and the destructor clears it;
 * NewStatusBar and DeleteStatusBar find the current bar through that pointer. Painting reads the
 * key states afresh, so a switched key only needs its pane invalidated.
 */
#include "framework/VNStatusBar.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/AfxRes.h"
#include "platform/afx/Dc.h"
#include "platform/afx/WinApp.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMMDIFrameWnd.h"

#include <cwchar>

CVNStatusBar* CVNStatusBar::s_instance = nullptr;

IMPLEMENT_DYNAMIC(CVNStatusBar, CRXKMStatusBar)

BEGIN_MESSAGE_MAP(CVNStatusBar, CRXKMStatusBar)
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

namespace {

// Caps Lock's own scan code: sent as an extended key it would name no key at all.
constexpr BYTE kCapsLockScan = 0x3A;
constexpr BYTE kNumLockScan = 0x45;

} // namespace

CVNStatusBar::CVNStatusBar() {
    s_instance = this;
}

CVNStatusBar::~CVNStatusBar() {
    // Only the recorded bar clears the pointer, so destroying an older one leaves a newer one
    // registered.
    if (s_instance == this)
        s_instance = nullptr;
}

bool CVNStatusBar::CreateBar(CWnd* parent) {
    return Create(parent, kBarStyle, AFX_IDW_STATUS_BAR) != FALSE;
}

void CVNStatusBar::SetTexts(LPCWSTR first, const LPCWSTR* further) {
    if (first != nullptr)
        SetPaneText(0, first, TRUE);
    if (further == nullptr)
        return;
    // The texts are shifted by one: further[0] goes to pane 1. The pane count is tested first, so
    // the array is not read past the last pane even without a null entry.
    for (int pane = 1; pane < GetCount() && further[pane - 1] != nullptr; ++pane)
        SetPaneText(pane, further[pane - 1], TRUE);
}

void CVNStatusBar::ToggleVisible() {
    auto* frame = dynamic_cast<CRXKMMDIFrameWnd*>(AfxGetMainWnd());
    if (frame == nullptr)
        return;
    frame->ShowControlBar(this, !IsWindowVisible(), FALSE, FALSE);
}

void CVNStatusBar::DrawItem(DRAWITEMSTRUCT* lpDrawItemStruct) {
    DrawPane(lpDrawItemStruct);
}

void CVNStatusBar::DrawPane(DRAWITEMSTRUCT* item) {
    CDC* dc = CDC::FromHandle(item->hDC);
    if (dc == nullptr)
        return;
    // Made at the first paint and kept. If that fails, the text is drawn in the context's own font
    // and the next paint tries again.
    if (m_paneFont.GetSafeHandle() == nullptr)
        m_paneFont.CreatePointFont(kFontSize, L"Arial");
    const UINT id = GetItemID(static_cast<int>(item->itemID));
    int color = COLOR_WINDOWTEXT;
    // The low bit of GetKeyState is the toggle state, 1 while the lock is on.
    if ((id == ID_INDICATOR_CAPS && (GetKeyState(VK_CAPITAL) & 1) == 0) ||
        (id == ID_INDICATOR_NUM && (GetKeyState(VK_NUMLOCK) & 1) == 0) || id == ID_INDICATOR_OVR)
        color = COLOR_GRAYTEXT;
    const auto* source = reinterpret_cast<const wchar_t*>(item->itemData);
    CString text = source != nullptr ? CString(source) : CString();
    // A leading blank keeps the text off the pane's edge: "Ready" is drawn as " Ready", while a
    // text that already starts with a blank stays as it is.
    if (!text.IsEmpty() && text[0] != L' ')
        text = CString(L" ") + text;
    CFont* oldFont =
        m_paneFont.GetSafeHandle() != nullptr ? dc->SelectObject(&m_paneFont) : nullptr;
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldColor = dc->SetTextColor(::GetSysColor(color));
    CRect rect(item->rcItem);
    dc->DrawText(text.GetString(), -1, rect, 0);
    // The context belongs to the caller, so colour, mode and font go back as they were.
    dc->SetTextColor(oldColor);
    dc->SetBkMode(oldMode);
    if (oldFont != nullptr)
        dc->SelectObject(oldFont);
}

// For a pane without a key, scanCode and flags are left untouched.
UINT CVNStatusBar::IndicatorKey(UINT paneId, BYTE& scanCode, DWORD& flags) {
    switch (paneId) {
    case ID_INDICATOR_OVR:
        scanCode = 0;
        flags = KEYEVENTF_EXTENDEDKEY;
        return VK_INSERT;
    case ID_INDICATOR_NUM:
        scanCode = kNumLockScan;
        flags = KEYEVENTF_EXTENDEDKEY;
        return VK_NUMLOCK;
    case ID_INDICATOR_CAPS:
        scanCode = kCapsLockScan;
        flags = 0;
        return VK_CAPITAL;
    default:
        return 0;
    }
}

void CVNStatusBar::OnLButtonDblClk(UINT nFlags, CPoint point) {
    for (int index = 0; index < GetCount(); ++index) {
        CRect rect;
        GetItemRect(index, rect);
        if (!rect.PtInRect(point))
            continue;
        BYTE scanCode = 0;
        DWORD flags = 0;
        const UINT key = IndicatorKey(GetItemID(index), scanCode, flags);
        // Leaves the loop for the base class call below, as a click outside the panes does.
        if (key == 0)
            break;
        // A press needs both events: without the release the key would count as held down.
        keybd_event(static_cast<BYTE>(key), scanCode, flags, 0);
        keybd_event(static_cast<BYTE>(key), scanCode, flags | KEYEVENTF_KEYUP, 0);
        // Painted after the keys are taken, in the colour of the key's new state.
        InvalidatePane(index);
        return;
    }
    CRXKMStatusBar::OnLButtonDblClk(nFlags, point);
}

CVNStatusBar* NewStatusBar(CWnd* parent) {
    // One status bar a process: a second main frame's replaces the first.
    DeleteStatusBar();
    auto* bar = new CVNStatusBar;
    if (!bar->CreateBar(parent)) {
        // The destructor also clears the static pointer, so GetInstance gives null after a
        // failure.
        delete bar;
        return nullptr;
    }
    return bar;
}

void DeleteStatusBar() {
    // With no bar this deletes null, which does nothing, so repeated calls are harmless.
    delete CVNStatusBar::GetInstance();
}
