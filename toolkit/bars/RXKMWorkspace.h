#pragma once
// The process's persistence centre: loads and saves the user-interface state in one fixed
// order under one registry section, keeps the stored layout version for the readers of older
// formats, and keeps the main window's placement. The application class derives from it.

#include "platform/base/Object.h"
#include "platform/base/Rect.h"
#include "platform/base/String.h"

#include <memory>

class CRXKMContextMenuManager;
class CRXKMFrameImpl;
class CRXKMKeyboardManager;
class CRXKMMouseManager;
class CRXKMTearOffManager;
class CRXKMUserToolsManager;
class CWnd;

class CRXKMWorkspace {
public:
    explicit CRXKMWorkspace(BOOL bResourceSmartUpdate = FALSE);
    virtual ~CRXKMWorkspace();
    CRXKMWorkspace(const CRXKMWorkspace&) = delete;
    CRXKMWorkspace& operator=(const CRXKMWorkspace&) = delete;

    // Always TRUE: each part that finds nothing stored keeps its defaults.
    virtual BOOL LoadState(LPCWSTR lpszSectionName = nullptr, CRXKMFrameImpl* pFrameImpl = nullptr);
    virtual BOOL CleanState(LPCWSTR lpszSectionName = nullptr);
    // FALSE only while saving is disabled.
    virtual BOOL SaveState(LPCWSTR lpszSectionName = nullptr, CRXKMFrameImpl* pFrameImpl = nullptr);
    virtual void OnClosingMainFrame(CRXKMFrameImpl* pFrameImpl);

    virtual void BeforeLoadState() {}
    virtual void AfterLoadState() {}
    virtual void BeforeSaveState() {}
    virtual void AfterSaveState() {}

    // A run-time double-click on a registered view: its command goes to the top-level frame.
    // FALSE (and a beep) when the view has none; FALSE without a mouse manager.
    virtual BOOL OnViewDoubleClick(CWnd* pWnd, int iViewId);
    // The registered context menu at the point; FALSE without a context-menu manager.
    virtual BOOL ShowPopupMenu(UINT uiMenuResId, const CPoint& point, CWnd* pWnd);
    // The application's help for the window's controls, as a context menu; pHelpIds pairs
    // control ids with topics and ends with a zero pair.
    virtual void OnContextHelp(CWnd* pWnd, const DWORD* pHelpIds);

    // The optional managers: each is made once, kept until the workspace goes, and loaded and
    // saved with the rest of the state. FALSE when it exists already.
    BOOL EnableKeyboardManager();
    BOOL EnableContextMenuManager();
    BOOL EnableMouseManager();
    // Tear-off bars get their ids from the range.
    BOOL EnableTearOffMenus(UINT uiCmdFirst, UINT uiCmdLast);

    // "WindowPlacement": TRUE only when all three values were read (written).
    virtual BOOL LoadWindowPlacement(CRect& rectNormalPosition, int& nFlags, int& nShowCmd);
    virtual BOOL StoreWindowPlacement(const CRect& rectNormalPosition, int nFlags, int nShowCmd);

    // The section's path, ending in a backslash, with the sub-section and a backslash added.
    CString GetRegSectionPath(LPCWSTR lpszSubSection = L"");
    LPCWSTR GetRegistryBase() const { return m_strRegSection; }
    void SetRegistryBase(LPCWSTR lpszSectionName) { m_strRegSection = lpszSectionName; }

    // Creates the user-tools manager (see CRXKMUserToolsManager), which the workspace then
    // loads, saves and deletes; FALSE when it exists already.
    BOOL EnableUserTools(UINT uiCmdToolsDummy, UINT uiCmdFirst, UINT uiCmdLast,
                         const CRuntimeClass* pToolRTC = nullptr, UINT uArgMenuID = 0,
                         UINT uInitDirMenuID = 0);

    int GetDataVersionMajor() const { return m_iSavedVersionMajor; }
    int GetDataVersionMinor() const { return m_iSavedVersionMinor; }
    BOOL IsResourceSmartUpdate() const { return m_bResourceSmartUpdate; }
    void EnableSaving(BOOL bEnable) { m_bSaveState = bEnable; }

    static constexpr int kLayoutVersionMajor = 6;
    static constexpr int kLayoutVersionMinor = 3;

protected:
    CString m_strRegSection = L"RXKWorkspace";
    int m_iSavedVersionMajor = -1;
    int m_iSavedVersionMinor = -1;
    BOOL m_bSaveState = TRUE;
    BOOL m_bResourceSmartUpdate = FALSE;
    std::unique_ptr<CRXKMKeyboardManager> m_pKeyboardManager;
    std::unique_ptr<CRXKMContextMenuManager> m_pContextMenuManager;
    std::unique_ptr<CRXKMMouseManager> m_pMouseManager;
    std::unique_ptr<CRXKMTearOffManager> m_pTearOffManager;
    std::unique_ptr<CRXKMUserToolsManager> m_pUserToolsManager;
};

CRXKMWorkspace* RXKMGetWorkspace();
