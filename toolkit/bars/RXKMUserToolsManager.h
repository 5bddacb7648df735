#pragma once
// The user's external tools: an ordered list of CRXKMUserTool in a reserved range of command
// ids, run when their command arrives and kept in the registry as the value "Tools". It also
// keeps what the Tools page of the customise sheet needs: the menus that type into the
// arguments and the initial folder, and the file filter and default extension of its browse
// dialog. While one exists it is the process-wide user-tools manager.

#include "platform/base/List.h"
#include "platform/base/Object.h"
#include "platform/base/String.h"
#include "toolkit/bars/RXKMUserTool.h"

class CRXKMUserToolsManager {
public:
    // uiCmdToolsDummy stands for the tool list in menus; tools take ids from uiCmdFirst to
    // uiCmdLast and are made of pToolRTC (a CRXKMUserTool class).
    CRXKMUserToolsManager(UINT uiCmdToolsDummy, UINT uiCmdFirst, UINT uiCmdLast,
                          const CRuntimeClass* pToolRTC = RUNTIME_CLASS(CRXKMUserTool),
                          UINT uArgMenuID = 0, UINT uInitDirMenuID = 0);
    virtual ~CRXKMUserToolsManager();
    CRXKMUserToolsManager(const CRXKMUserToolsManager&) = delete;
    CRXKMUserToolsManager& operator=(const CRXKMUserToolsManager&) = delete;

    // A new tool with the first free id of the range, appended; null when every id is taken.
    CRXKMUserTool* CreateNewTool();
    // Deletes the tool and every toolbar button of its command; FALSE when it is not listed.
    BOOL RemoveTool(CRXKMUserTool* pTool);
    BOOL MoveToolUp(CRXKMUserTool* pTool);
    BOOL MoveToolDown(CRXKMUserTool* pTool);
    CRXKMUserTool* FindTool(UINT uiCmdId) const;
    BOOL IsToolCommand(UINT uiCmdId) const;
    // The tool's Invoke; FALSE for a command that is no tool's.
    BOOL InvokeTool(UINT uiCmdId);

    // Replaces the list by the stored one; on any failure the list is empty and FALSE.
    BOOL LoadState(LPCWSTR lpszProfileName = nullptr);
    BOOL SaveState(LPCWSTR lpszProfileName = nullptr);

    const CObList& GetUserTools() const { return m_lstUserTools; }
    int GetMaxTools() const;
    UINT GetToolsEntryCmd() const { return m_uiCmdToolsDummy; }
    UINT GetFirstToolCmd() const { return m_uiCmdFirst; }
    UINT GetLastToolCmd() const { return m_uiCmdLast; }

    UINT GetArgumentsMenuID() const { return m_uiArgumentsMenuID; }
    UINT GetInitialDirMenuID() const { return m_uiInitialDirMenuID; }
    const CString& GetFilter() const { return m_strFilter; }
    void SetFilter(LPCWSTR lpszFilter) { m_strFilter = lpszFilter; }
    const CString& GetDefExt() const { return m_strDefExt; }
    void SetDefExt(LPCWSTR lpszDefExt) { m_strDefExt = lpszDefExt; }

private:
    void DeleteAllTools();
    // The tool's position, or null.
    POSITION Find(CRXKMUserTool* pTool) const;

    CObList m_lstUserTools;
    UINT m_uiCmdToolsDummy;
    UINT m_uiCmdFirst;
    UINT m_uiCmdLast;
    const CRuntimeClass* m_pToolRTC;
    UINT m_uiArgumentsMenuID;
    UINT m_uiInitialDirMenuID;
    CString m_strFilter;
    CString m_strDefExt;
};

// The user-tools manager that exists now, or null.
CRXKMUserToolsManager* RXKMGetUserToolsManager();
