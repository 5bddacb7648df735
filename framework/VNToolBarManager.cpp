/*
 * Makes, docks, shows and frees a frame's tool bars, and compares the stored version of their
 * settings with the built-in one. AddToolBarInfo has to run before CreateToolBars, which makes one
 * bar from each description. The list holds these bars, deleted with the manager, beside appended
 * ones, which it never deletes. HideAllToolBars notes visibility by list position, and
 * ShowRememberedToolBars or ApplyRememberedVisibility reads it back by the same position.
 */
#include "framework/VNToolBarManager.h"

#include "framework/RegistryKeyStack.h"
#include "platform/afx/AfxApi.h"
#include "platform/afx/WinApp.h"
#include "toolkit/bars/RXKMMDIFrameWnd.h"
#include "toolkit/bars/RXKMToolBar.h"
#include "toolkit/bars/RXKMWorkspace.h"

namespace {

// The high word is the major version, the low word the minor one.
DWORD g_toolBarsSettingsVersion = 0;

CFrameWnd* MainFrame() {
    return dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
}

} // namespace

void SetToolBarsSettingsVersion(DWORD version) {
    g_toolBarsSettingsVersion = version;
}

DWORD GetToolBarsSettingsVersion() {
    return g_toolBarsSettingsVersion;
}

CVNToolBarManager::CVNToolBarManager(RegistryKeyStack& keys, CRXKMWorkspace& workspace)
    : m_keys(keys), m_workspace(workspace) {}

CVNToolBarManager::~CVNToolBarManager() {
    DeleteToolBars();
}

void CVNToolBarManager::DeleteToolBars() {
    for (const Entry& entry : m_bars) {
        if (!entry.owned)
            continue;
        // A bar still on the screen gives back what its window holds (its tool tips) first.
        if (entry.bar->GetSafeHwnd() != nullptr)
            entry.bar->DestroyWindow();
        delete entry.bar;
    }
    // Drops the entries of appended bars too; the bars themselves live on.
    m_bars.clear();
}

CVNToolBarManager::Bar* CVNToolBarManager::FindToolBar(UINT controlId) {
    // The id is read from the window, so a bar without one cannot be found.
    for (const Entry& entry : m_bars) {
        if (entry.bar->GetSafeHwnd() != nullptr &&
            static_cast<UINT>(entry.bar->GetDlgCtrlID()) == controlId)
            return entry.bar;
    }
    return nullptr;
}

CVNToolBarManager::Bar* CVNToolBarManager::GetToolBar(int index) {
    // The sign is tested before the cast, which would turn -1 into a huge index.
    return index >= 0 && index < GetCount() ? m_bars[static_cast<std::size_t>(index)].bar : nullptr;
}

void CVNToolBarManager::AddToolBarInfo(UINT resourceId, UINT controlId, UINT nameStringId,
                                       BYTE flag, BYTE locked) {
    m_infos.push_back(CVNToolBarInfo{resourceId, controlId, nameStringId, flag, locked});
}

bool CVNToolBarManager::CreateToolBars(CFrameWnd* frame) {
    auto* mdiFrame = dynamic_cast<CRXKMMDIFrameWnd*>(frame);
    // Another kind of frame, or null, gets no bars, and this still counts as success.
    if (mdiFrame == nullptr)
        return true;
    mdiFrame->EnableDocking(CBRS_ALIGN_ANY);
    // Bars may already be listed, so new ones are found from this offset: with two appended
    // before, description 0 belongs to m_bars[2].
    const std::size_t first = m_bars.size();
    for (std::size_t index = 0; index < m_infos.size(); ++index)
        m_bars.push_back(Entry{new CRXKMToolBar, true});
    for (std::size_t index = 0; index < m_infos.size(); ++index) {
        const CVNToolBarInfo& info = m_infos[index];
        Bar* bar = m_bars[first + index].bar;
        bar->Create(mdiFrame, kToolBarStyle, info.controlId);
        LoadToolBar(info, bar);
        // Buttons a narrow frame leaves no room for stay at hand behind the bar's chevron.
        bar->EnableCustomizeButton(TRUE);
        CString name; // stays empty when the string is missing
        name.LoadString(info.nameStringId);
        bar->SetWindowText(name);
        bar->EnableDocking(CBRS_ALIGN_ANY);
        mdiFrame->DockControlBar(bar);
    }
    return true;
}

bool CVNToolBarManager::LoadToolBar(const CVNToolBarInfo& info, Bar* bar) {
    return bar->LoadToolBar(info.resourceId, 0, 0, info.locked) != FALSE;
}

void CVNToolBarManager::AppendBar(Bar* bar) {
    // Null is kept out because the loops use each entry's bar unchecked. For the same reason an
    // appended bar must outlive its entry here.
    if (bar != nullptr)
        m_bars.push_back(Entry{bar, false});
}

bool CVNToolBarManager::OpenBaseKey(bool create) {
    return m_keys.OpenKey(create, m_workspace.GetRegSectionPath(L""));
}

void CVNToolBarManager::StoreVersion() {
    // Writing may create the key; CheckVersion opens it without creating it.
    if (!OpenBaseKey(true))
        return;
    const DWORD version = GetToolBarsSettingsVersion();
    m_keys.WriteValue(kVersionValue, REG_DWORD, reinterpret_cast<const BYTE*>(&version),
                      sizeof(version));
    m_keys.CloseKey();
}

void CVNToolBarManager::CheckVersion(bool& majorMatches, bool* minorMatches) {
    // Both answers start as false, so each early return below reports a mismatch.
    majorMatches = false;
    if (minorMatches != nullptr)
        *minorMatches = false;
    if (!OpenBaseKey(false))
        return;
    DWORD stored = 0;
    DWORD type = 0;
    // Goes in as the buffer's size and is checked again after the read, to refuse a value of
    // another length.
    DWORD size = sizeof(stored);
    const LONG result =
        m_keys.ReadValue(kVersionValue, type, reinterpret_cast<BYTE*>(&stored), size);
    m_keys.CloseKey();
    // Only a number is a version: a text or a short value left by something else is none.
    if (result != ERROR_SUCCESS || type != REG_DWORD || size != sizeof(stored))
        return;
    const DWORD builtIn = GetToolBarsSettingsVersion();
    // The halves are compared apart: stored 0x00020005 against built-in 0x00020007 matches in
    // major (2) but not in minor (5 and 7).
    majorMatches = HIWORD(stored) == HIWORD(builtIn);
    if (minorMatches != nullptr)
        *minorMatches = LOWORD(stored) == LOWORD(builtIn);
}

void CVNToolBarManager::ToggleToolBar(UINT controlId) {
    Bar* bar = FindToolBar(controlId);
    auto* frame = dynamic_cast<CRXKMMDIFrameWnd*>(AfxGetMainWnd());
    if (bar == nullptr || frame == nullptr)
        return;
    frame->ShowControlBar(bar, !bar->IsBarVisible(), FALSE, FALSE);
}

void CVNToolBarManager::ShowRememberedToolBars() {
    CFrameWnd* frame = MainFrame();
    // Both sizes bound the loop, since the bar list may have changed since the flags were taken.
    // Bars that were hidden before are not touched.
    for (std::size_t index = 0; index < m_remembered.size() && index < m_bars.size(); ++index) {
        if (m_remembered[index])
            ShowToolBar(m_bars[index].bar, frame, true);
    }
    // The flags serve once: a second call finds none and shows nothing.
    m_remembered.clear();
}

void CVNToolBarManager::HideAllToolBars() {
    m_remembered.clear();
    CFrameWnd* frame = MainFrame();
    for (const Entry& entry : m_bars) {
        // Read before the bar is hidden, or every flag would be false.
        m_remembered.push_back(entry.bar->IsBarVisible() == TRUE);
        ShowToolBar(entry.bar, frame, false);
    }
}

void CVNToolBarManager::ApplyRememberedVisibility() {
    // Flags pair with bars by position alone, so with 3 flags and 4 bars nothing is changed. When
    // the sizes agree, bars are both shown and hidden, and the flags are kept for another call.
    if (m_remembered.size() != m_bars.size())
        return;
    CFrameWnd* frame = MainFrame();
    for (std::size_t index = 0; index < m_bars.size(); ++index)
        ShowToolBar(m_bars[index].bar, frame, m_remembered[index]);
}

void CVNToolBarManager::ShowToolBar(Bar* bar, CFrameWnd* frame, bool show) {
    // A null frame or one of another kind fails the cast and nothing happens, so callers pass
    // MainFrame() on unchecked.
    if (auto* mdiFrame = dynamic_cast<CRXKMMDIFrameWnd*>(frame))
        mdiFrame->ShowControlBar(bar, show, FALSE, FALSE);
}
