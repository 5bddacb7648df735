#pragma once
// The button object of every toolkit bar (not a window): the bar gives it a rectangle, asks
// it for its size, has it draw itself into the bar's device context and hands clicks to it.
// It keeps its command, its image indexes into the image strips, its text and style bits,
// and it is saved with the bar and carried by drag-and-drop data.

#include "platform/base/List.h"
#include "platform/base/Object.h"
#include "platform/base/Rect.h"
#include "platform/base/String.h"

class CDC;
class CWnd;
class COleDataObject;
class COleDataSource;
class CRXKMToolBar;
class CRXKMToolBarImages;
class CRXKMToolbarMenuButton;
struct TTTOOLINFOW;

constexpr UINT TBBS_SEPARATOR = 0x0001;
constexpr UINT TBBS_CHECKBOX = 0x0002;
constexpr UINT TBBS_CHECKED = 0x00010000;
constexpr UINT TBBS_PRESSED = 0x00020000;
constexpr UINT TBBS_DISABLED = 0x00040000;
constexpr UINT TBBS_INDETERMINATE = 0x00100000;
constexpr UINT TBBS_BREAK = 0x20000000;

class CRXKMToolbarButton : public CObject {
    DECLARE_SERIAL(CRXKMToolbarButton)

public:
    // The widest a separator is kept, wider than any screen; a wider one read from settings is
    // cut to it.
    static constexpr int kMaxSeparatorWidth = 4096;

    CRXKMToolbarButton() = default;
    // Applies the image and, for a command of an unlocked button, looks it up in the command
    // manager (image −1) or records it there.
    CRXKMToolbarButton(UINT uiID, int iImage, LPCWSTR lpszText = nullptr, BOOL bUserButton = FALSE,
                       BOOL bLocked = FALSE);
    ~CRXKMToolbarButton() override = default;
    CRXKMToolbarButton(const CRXKMToolbarButton&) = delete;
    CRXKMToolbarButton& operator=(const CRXKMToolbarButton&) = delete;

    void Serialize(CArchive& ar) override;
    // Reads a button (of pClass or derived) that the caller takes as its own. A null, or a
    // reference to a button read before (owned already, or one whose own reading this is part
    // of), is damage and throws badIndex: a button listed twice would be freed twice.
    static CRXKMToolbarButton* ReadOwned(CArchive& ar, const CRuntimeClass* pClass);

    virtual BOOL CanBeDropped(CRXKMToolBar* /*pToolbar*/) { return TRUE; }
    virtual void CopyFrom(const CRXKMToolbarButton& src);
    virtual void Draw(CDC* pDC, const CRect& rect, CRXKMToolBarImages* pImages, BOOL bHorz = TRUE,
                      BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                      BOOL bGrayDisabledButtons = TRUE);
    virtual SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz);
    virtual BOOL OnClick(CWnd* /*pWnd*/, BOOL /*bDelay*/ = TRUE) { return FALSE; }
    virtual BOOL OnClickUp() { return FALSE; }
    virtual void OnChangeParentWnd(CWnd* pWndParent);
    virtual BOOL FillMenuItemText(CRXKMToolbarMenuButton& item);
    virtual void OnMove() {}
    virtual void OnSize(int /*iSize*/) {}
    virtual HWND GetControlWindow() const { return nullptr; }
    virtual BOOL CanBeResized() const { return FALSE; }
    virtual BOOL NotifyCommand(int /*iNotifyCode*/) { return FALSE; }
    virtual void SyncWithSameCommand() {}
    virtual HBRUSH OnCtlColor(CDC* /*pDC*/, UINT /*nCtlColor*/) { return nullptr; }
    virtual void OnDblClick(CWnd* /*pWnd*/) {}
    virtual BOOL CanBeStored() const { return TRUE; }
    virtual BOOL HasBorder() const { return TRUE; }
    virtual void OnCancelMode() {}
    // No for a command the toolkit never customises.
    virtual BOOL IsEditable() const;
    virtual BOOL OnContextHelp(CWnd* /*pWnd*/) { return FALSE; }
    virtual BOOL AdjustCustomizeMenu(void* /*pMenu*/) { return FALSE; }
    virtual int DrawInCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected);
    // The customise sheet has just put this copy into one of its categories.
    virtual void OnAddToCustomizeCategory() {}
    virtual BOOL IsDroppedDown() const { return FALSE; }
    virtual BOOL OnContextChange() { return TRUE; }
    virtual int QueryFrameTooltip(CWnd* /*pWndParent*/, TTTOOLINFOW* /*pTI*/) { return 0; }
    virtual void UpdateOwnerMenu() {}
    virtual void OnShow(BOOL /*bShow*/) {}
    virtual CRect GetRect() const { return m_rect; }
    virtual void SetStyle(UINT nStyle) { m_nStyle = nStyle; }
    virtual void ResetImageToDefault();
    virtual BOOL IsSameCommand(const CRXKMToolbarButton& other) const {
        return other.m_nID == m_nID;
    }
    // Over the embedded control window, when there is one.
    virtual void EnableControl(BOOL bEnable = TRUE);
    virtual BOOL IsControlVisible() const;
    // The window is the control or a child of it.
    virtual BOOL IsOwnerOf(HWND hwnd) const;
    // The focus is on the control or a child of it.
    virtual BOOL HasFocus() const;
    virtual void SetImage(int iImage);
    virtual void SetRadio() {}
    virtual BOOL IsOnRegularToolbar() const { return m_bExtraSize; }

    // A new button of the kind the data carries, or none when the data holds no button.
    static CRXKMToolbarButton* CreateFromOleData(COleDataObject* pDataObject);
    // Yes without offering data for a button that is never stored.
    BOOL PrepareDrag(COleDataSource& srcItem);
    // "RXKToolbarButton%lx" with the module's instance handle, registered on first use.
    static UINT GetClipboardFormat();
    void FillInterior(CDC* pDC, const CRect& rect, BOOL bHighlight);

    int GetImage() const { return m_bUserButton ? m_iUserImage : m_iImage; }
    void SetRect(const CRect& rect) { m_rect = rect; }
    BOOL IsHidden() const { return m_bIsHidden; }
    void SetHidden(BOOL bHidden) { m_bIsHidden = bHidden; }
    BOOL IsLocked() const { return m_bLocked; }
    BOOL IsDrawText() const { return m_bText && !m_strText.IsEmpty(); }
    BOOL IsDrawImage() const { return m_bImage && GetImage() >= 0; }
    BOOL IsHorizontal() const { return m_bHorz; }
    // The command's tool-tip text: its string's part after the first newline, up to the next.
    static CString CommandTipText(UINT uiCmd);
    // The text as drawn: "&&" becomes "&", other ampersands go.
    static CString StripMnemonic(const CString& text);

    BOOL m_bUserButton = FALSE;
    UINT m_nID = 0;
    UINT m_nStyle = 0;
    CString m_strText;
    BOOL m_bText = FALSE;
    BOOL m_bImage = TRUE;
    BOOL m_bCopied = FALSE;
    BOOL m_bWholeText = TRUE;
    BOOL m_bTextBelow = FALSE;
    CString m_strTextCustom;
    BOOL m_bDragFromCollection = FALSE;
    CRect m_rect;
    // Set by the bar: the row ends after this button.
    BOOL m_bWrap = FALSE;

    // The text under an image may wrap to several lines.
    static BOOL m_bWrapText;
    // A button whose image is set records it in the command manager.
    static BOOL m_bUpdateImages;
    static CList<UINT, UINT> m_lstProtectedCommands;

protected:
    int m_iImage = -1;
    int m_iUserImage = -1;
    BOOL m_bLocked = FALSE;
    BOOL m_bIsHidden = FALSE;
    CSize m_sizeText{0, 0};
    BOOL m_bDisableFill = FALSE;
    BOOL m_bExtraSize = FALSE;
    BOOL m_bHorz = TRUE;

private:
    // When the button was read: the loads of all buttons are numbered in order, so a button
    // read during a ReadOwned call has a larger number than any read before it.
    unsigned long long m_nLoadNumber = 0;
};
