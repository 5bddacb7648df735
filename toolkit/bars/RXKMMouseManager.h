#pragma once
// The command a double-click in each registered view runs, with the names and icons the
// customisation pages show for the views; the commands are kept in the registry. While one
// exists it is the process-wide mouse manager.

#include "platform/base/List.h"
#include "platform/base/Object.h"
#include "platform/base/String.h"

#include <map>
#include <string>

class CArchive;

class CRXKMMouseManager : public CObject {
    DECLARE_DYNCREATE(CRXKMMouseManager)

public:
    CRXKMMouseManager();
    ~CRXKMMouseManager() override;
    CRXKMMouseManager(const CRXKMMouseManager&) = delete;
    CRXKMMouseManager& operator=(const CRXKMMouseManager&) = delete;

    // A view the pages list: its id, name and icon resource (0: none). FALSE for an id or
    // name that is already taken.
    BOOL AddView(int iViewId, LPCWSTR lpszViewName, UINT uiIconId = 0);
    // 0 when the view has none.
    UINT GetViewDblClickCommand(int iViewId) const;
    // Command 0 removes the view's command.
    void SetViewDblClickCommand(int iViewId, UINT uiCmd);
    // −1 for a name no view has.
    int GetViewIdByName(LPCWSTR lpszViewName) const;
    UINT GetViewIconId(int iViewId) const;
    void GetViewNames(CStringList& listOfNames) const;

    // The commands: a 32-bit count, then (view id, command) pairs. A damaged record changes
    // nothing and throws the archive's error.
    void Serialize(CArchive& ar) override;
    // The binary value "Mouse" of the "RXKMouseManager" section of the profile.
    BOOL LoadState(LPCWSTR lpszProfileName = nullptr);
    BOOL SaveState(LPCWSTR lpszProfileName = nullptr);

private:
    std::map<std::wstring, int> m_ViewsNames;
    std::map<int, UINT> m_ViewsToCommands;
    std::map<int, UINT> m_ViewsToIcons;
};

// The mouse manager that exists now, or null.
CRXKMMouseManager* RXKMGetMouseManager();
