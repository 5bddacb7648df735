#pragma once
// The process's persistence centre: loads and saves the user-interface state in one fixed
// order under one registry section, keeps the stored layout version for the readers of older
// formats, and keeps the main window's placement. The application class derives from it.

#include "platform/base/Object.h"
#include "platform/base/Rect.h"
#include "platform/base/String.h"

#include <memory>

class CRXKMFrameImpl;
class CRXKMUserToolsManager;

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
    std::unique_ptr<CRXKMUserToolsManager> m_pUserToolsManager;
};

CRXKMWorkspace* RXKMGetWorkspace();
