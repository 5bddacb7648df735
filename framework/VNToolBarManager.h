#pragma once
// The application's toolbars: made from the descriptions the application gives at start, docked
// on the main frame, found by id or position, shown and hidden one by one or all at once around
// print preview, and the version of their layout kept in the registry.

#include "platform/base/WinTypes.h"

#include <vector>

class CFrameWnd;
class CRXKMToolBar;
class CRXKMWorkspace;
class RegistryKeyStack;

struct CVNToolBarInfo {
    UINT resourceId = 0;
    UINT controlId = 0;
    UINT nameStringId = 0;
    BYTE flag = 0;
    BYTE locked = 0;
};

// The layout version the program is built with: major in the high 16 bits, minor in the low.
void SetToolBarsSettingsVersion(DWORD version);
DWORD GetToolBarsSettingsVersion();

class CVNToolBarManager {
public:
    // The bars it keeps; the toolbars themselves and the menu bar the frame appends.
    using Bar = CRXKMToolBar;

    static constexpr const wchar_t* kVersionValue = L"ToolBars Settings Version";
    static constexpr DWORD kToolBarStyle = 0x50402834;

    // The key stack and workspace of the application the manager belongs to.
    CVNToolBarManager(RegistryKeyStack& keys, CRXKMWorkspace& workspace);
    CVNToolBarManager(const CVNToolBarManager&) = delete;
    CVNToolBarManager& operator=(const CVNToolBarManager&) = delete;
    virtual ~CVNToolBarManager();

    // Deletes the toolbars it made; bars appended by others go with their windows.
    virtual void DeleteToolBars();
    virtual Bar* FindToolBar(UINT controlId);
    virtual Bar* GetToolBar(int index);
    virtual void AddToolBarInfo(UINT resourceId, UINT controlId, UINT nameStringId, BYTE flag,
                                BYTE locked);
    virtual bool CreateToolBars(CFrameWnd* frame);
    virtual void ClearToolBarInfo() { m_infos.clear(); }
    virtual void StoreVersion();
    virtual void CheckVersion(bool& majorMatches, bool* minorMatches);
    virtual const std::vector<CVNToolBarInfo>& GetToolBarInfo() const { return m_infos; }
    virtual void ReservedHook() {}
    virtual void ToggleToolBar(UINT controlId);
    virtual void ShowRememberedToolBars();
    virtual void HideAllToolBars();
    virtual void ApplyRememberedVisibility();
    virtual void ShowToolBar(Bar* bar, CFrameWnd* frame, bool show);
    // The description's buttons and images (no other strips); true on success.
    virtual bool LoadToolBar(const CVNToolBarInfo& info, Bar* bar);
    virtual RegistryKeyStack* GetKeyStack() { return nullptr; }

    // After the toolbars: the frame's menu bar, which its frame deletes.
    void AppendBar(Bar* bar);
    int GetCount() const { return static_cast<int>(m_bars.size()); }

private:
    struct Entry {
        Bar* bar = nullptr;
        bool owned = false;
    };
    bool OpenBaseKey(bool create);

    RegistryKeyStack& m_keys;
    CRXKMWorkspace& m_workspace;
    std::vector<Entry> m_bars;
    std::vector<CVNToolBarInfo> m_infos;
    std::vector<bool> m_remembered;
};
