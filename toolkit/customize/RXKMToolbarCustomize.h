#pragma once
// The modeless "Customize" sheet. While its window exists the frame is in customise mode:
// toolbar buttons are dragged, dropped, copied and deleted, and the frame's other child windows
// are disabled. It owns the catalogue of commands (categories of button copies, built from the
// frame's menus and from what the application adds) that its pages show and from which buttons
// are dragged onto toolbars, and it owns its pages. At most one sheet is open at a time; the
// toolbars report being shown or hidden to it (g_pWndCustomize).

#include "platform/afx/GdiObject.h"
#include "platform/afx/PropertySheet.h"
#include "platform/base/List.h"
#include "platform/base/Map.h"

#include <memory>
#include <vector>

class CComboBox;
class CFrameWnd;
class CListBox;
class CRXKMCustomizePage;
class CRXKMKeyboardPage;
class CRXKMMenuPage;
class CRXKMMousePage;
class CRXKMOptionsPage;
class CRXKMToolBar;
class CRXKMToolbarButton;
class CRXKMToolbarsPage;
class CRXKMToolsPage;
class CRXKMUserTool;

class CRXKMToolbarCustomize : public CPropertySheet {
    DECLARE_DYNAMIC(CRXKMToolbarCustomize)

public:
    // What the sheet offers (the constructor's flags).
    static constexpr UINT kMenuShadows = 0x1;
    static constexpr UINT kTextLabels = 0x2;
    static constexpr UINT kLook2000 = 0x4;
    static constexpr UINT kMenuAnimations = 0x8;
    static constexpr UINT kNoHelp = 0x10;
    static constexpr UINT kContextHelp = 0x20;
    static constexpr UINT kNoTools = 0x80;
    static constexpr UINT kNoOptions = 0x100;
    // A control's help topic is its id plus this.
    static constexpr DWORD kHelpIdOffset = 0x41000;

    // plistCustomPages: run-time classes of further pages, made and added in this order.
    CRXKMToolbarCustomize(CFrameWnd* pWndParentFrame, BOOL bAutoSetFromMenus = FALSE,
                          UINT uiFlags = kMenuShadows | kTextLabels | kLook2000 | kMenuAnimations |
                                         kNoHelp,
                          CList<CRuntimeClass*, CRuntimeClass*>* plistCustomPages = nullptr);
    ~CRXKMToolbarCustomize() override;

    // New, Rename and Delete on the Toolbars page; before Create.
    void EnableUserDefinedToolbars(BOOL bEnable = TRUE);

    // A copy of the button into the category (and into "All Commands"), before the button at
    // iInsertBefore or at the end (-1); commands that are never customised and buttons without
    // a name are left out, and a category holds each command once.
    void AddButton(LPCWSTR lpszCategory, const CRXKMToolbarButton& button, int iInsertBefore = -1);
    void AddUserTools(LPCWSTR lpszCategory);
    // Every command of the menu and its sub-menus: into lpszCategory, or for the items of a
    // menu bar into a category per top-level menu; lpszMenuPath prefixes the path names.
    void AddMenuCommands(HMENU hMenu, LPCWSTR lpszCategory = nullptr,
                         LPCWSTR lpszMenuPath = nullptr);
    // The shared menus of the document templates, then the frame's default menu.
    void AddFrameMenus();

    // The categories in the order they came, each with its button list as item data, and
    // "All Commands" last; bAll false leaves out categories holding only menus.
    void FillCategoriesComboBox(CComboBox& wndCategory, BOOL bAll = TRUE) const;
    void FillCategoriesListBox(CListBox& wndCategory, BOOL bAll = TRUE) const;
    // The name of the command in "All Commands", or null.
    LPCWSTR GetCommandName(UINT uiCmd) const;
    // A toolbar was shown or hidden while the sheet is open.
    void UpdateToolbarCheck(CRXKMToolBar* pToolBar, BOOL bCheck);
    // Disables (on) or enables the frame's child windows other than its bars, switches the
    // toolbars' customise mode and tells the frame.
    void SetFrameCustomizeMode(BOOL bCustomizeMode);

    UINT GetFlags() const { return m_uiFlags; }
    CFrameWnd* GetParentFrame() const { return m_pParentFrame; }
    LPCWSTR GetAllCommandsName() const { return m_strAllCommands; }

    virtual void FillAllCommandsList(CListBox& wndListOfCommands) const;
    virtual void OnToolsPageInit() {}
    virtual void OnToolSelectionChanging(CRXKMUserTool* /*pSelTool*/) {}
    virtual void OnToolSelectionChanged(CRXKMUserTool* /*pSelTool*/) {}
    virtual BOOL ValidateUserTools(const CObList& /*lstTools*/) { return TRUE; }
    // Makes the modeless window and enters customise mode.
    virtual BOOL Create();

    BOOL OnInitDialog() override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    afx_msg int OnCreate(CREATESTRUCTW* lpCreateStruct);
    afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    CObList* FindCategory(LPCWSTR lpszCategory) const;
    void SendHelpRequest();

    // Category name → its buttons (owned).
    CMapStringToPtr m_ButtonsByCategory;
    // In the order they were made; never "All Commands".
    CStringList m_strCategoriesList;
    std::vector<std::unique_ptr<CPropertyPage>> m_listCustomPages;
    std::unique_ptr<CRXKMCustomizePage> m_pCustomizePage;
    std::unique_ptr<CRXKMToolbarsPage> m_pToolbarsPage;
    std::unique_ptr<CRXKMKeyboardPage> m_pKeyboardPage;
    // Not made at all with kNoTools.
    std::unique_ptr<CRXKMToolsPage> m_pToolsPage;
    std::unique_ptr<CRXKMMenuPage> m_pMenuPage;
    std::unique_ptr<CRXKMMousePage> m_pMousePage;
    // Absent with kNoOptions.
    std::unique_ptr<CRXKMOptionsPage> m_pOptionsPage;
    CString m_strAllCommands;
    CFrameWnd* m_pParentFrame = nullptr;
    BOOL m_bAutoSetFromMenus = FALSE;
    UINT m_uiFlags = 0;
    CBitmap m_bmpHelp;
};

// The open sheet, or none.
extern CRXKMToolbarCustomize* g_pWndCustomize;

// The names a category's commands are listed under, in the list's order: each command's text,
// or its menu path ("FileCloseAll") in "All Commands" and where commands of the category share
// a text, so that they can be told apart.
std::vector<CString> RXKMCommandListNames(const CObList& buttons, bool allCommands);
