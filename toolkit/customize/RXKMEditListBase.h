#pragma once
// A list that the user edits in place, under a caption row: the control's text on the left,
// small flat buttons on the right (New, Delete, Move Up, Move Down, or buttons of the owner's),
// each with a shortcut key shown in its tooltip. It takes over a static control of a dialog;
// the list itself is the derived class's.

#include "platform/afx/GdiObject.h"
#include "platform/afx/Static.h"
#include "platform/base/Rect.h"
#include "platform/base/String.h"

#include <map>
#include <memory>
#include <vector>

class CDC;
class CRXKMButton;

class CRXKMEditListBase : public CStatic {
    DECLARE_DYNAMIC(CRXKMEditListBase)

public:
    // Which standard buttons SetStandardButtons adds.
    static constexpr UINT BGCTRL_STD_NEW = 0x1;
    static constexpr UINT BGCTRL_STD_DELETE = 0x2;
    static constexpr UINT BGCTRL_STD_UP = 0x4;
    static constexpr UINT BGCTRL_STD_DOWN = 0x8;
    static constexpr UINT BGCTRL_STD_ALL = 0xF;

    // The commands of the standard buttons.
    static constexpr int CMD_NEW = -11;
    static constexpr int CMD_DELETE = -12;
    static constexpr int CMD_UP = -13;
    static constexpr int CMD_DOWN = -14;

    CRXKMEditListBase();
    ~CRXKMEditListBase() override;

    // A list made in code; one in a dialog is taken over with SubclassDlgItem instead.
    BOOL Create(LPCWSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID = 0xFFFF);

    // Adds the buttons whose flags are set, in the order New, Delete, Up, Down.
    BOOL SetStandardButtons(UINT uiBtns = BGCTRL_STD_ALL);
    // A flat button showing the bitmap, its tip followed by " (key)" when it has a key; the
    // key (a virtual key with FSHIFT, FCONTROL or FALT modifiers) runs the command as a click.
    BOOL AddButton(UINT uiImageId, LPCWSTR lpszTooltip, WORD wKeyAccelerator = 0, BYTE fVirt = 0,
                   int iButtonID = 0);

    int GetButtonsCount() const { return static_cast<int>(m_lstButtons.size()); }
    CRXKMButton* GetButton(int iIndex) const;
    // The command of the button, or 0.
    int GetButtonID(int iIndex) const;
    const CRect& GetCaptionRect() const { return m_rectCaption; }

    // ---- The list (the derived class's)
    // Appends at -1; an item inserted at 0 becomes the selected one.
    virtual int AddItem(const CString& strText, DWORD_PTR dwData = 0, int iIndex = -1) = 0;
    // When the removed item was selected, the item now in its place (or the previous one at
    // the end) is selected.
    virtual BOOL RemoveItem(int iIndex) = 0;
    virtual int GetCount() const = 0;
    virtual int GetSelItem() const = 0;
    virtual BOOL SelectItem(int iItem) = 0;
    virtual CString GetItemText(int iIndex) const = 0;
    virtual void SetItemText(int iIndex, const CString& strText) = 0;
    virtual DWORD_PTR GetItemData(int iIndex) const = 0;
    virtual void SetItemData(int iIndex, DWORD_PTR dwData) = 0;
    virtual BOOL EditItem(int iIndex) = 0;

    // ---- What the buttons and keys do
    virtual void OnClickButton(int iButton);
    // TRUE when the key (with MK-less modifiers FSHIFT, FCONTROL, FALT) did something.
    virtual BOOL OnKey(WORD wKey, BYTE fFlags);
    // The end of an in-place edit; null when it was cancelled.
    virtual void OnEndEditLabel(LPCWSTR lpszLabel);
    virtual int OnGetItemImage(int /*iItem*/) { return -1; }

    // ---- Hooks of the derived lists
    virtual void OnSelectionChanged() {}
    virtual BOOL OnBeforeRemoveItem(int /*iItem*/) { return TRUE; }
    virtual void OnAfterAddItem(int /*iItem*/) {}
    virtual void OnAfterRenameItem(int /*iItem*/) {}
    virtual void OnAfterMoveItemUp(int /*iItem*/) {}
    virtual void OnAfterMoveItemDown(int /*iItem*/) {}
    virtual void OnDrawBrowseButton(CDC* /*pDC*/, CRect /*rect*/, BOOL /*bIsButtonPressed*/,
                                    BOOL /*bIsButtonHot*/) {}
    virtual void OnBrowse() {}

    virtual BOOL CreateNewItem();
    virtual CWnd* GetListWindow() const = 0;

protected:
    virtual BOOL CreateList() = 0;
    virtual void AdjustColumnWidth() = 0;

    void PreSubclassWindow() override;
    // Makes the list and places everything; called once the window exists.
    void Init();
    void AdjustLayout();
    // The buttons go off while an item is edited.
    void EnableButtons(BOOL bEnable);
    BOOL HasStandardButtons() const { return m_uiStandardBtns != 0; }
    CFont* ActiveFont();
    // The command of the button whose shortcut the key and modifiers are, or -1.
    int FindButtonByKey(WORD wKey, BYTE fFlags) const;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

protected:
    std::vector<std::unique_ptr<CRXKMButton>> m_lstButtons;
    // Per button: the virtual key in the low word, its FSHIFT/FCONTROL/FALT bits above.
    std::vector<DWORD> m_lstKeyAccell;
    std::map<int, int> m_mapButtonIDs;
    CFont m_font;
    CSize m_sizeButton;
    CRect m_rectCaption;
    UINT m_uiStandardBtns = 0;
    BOOL m_bNewItem = FALSE;
    BOOL m_bInitialized = FALSE;
    BOOL m_bCreating = FALSE;
};
