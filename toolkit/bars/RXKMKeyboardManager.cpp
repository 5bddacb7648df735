/*
 * Swaps accelerator tables at run time and stores them in the registry as packed records. Loading,
 * editing and resetting all make the new table first and then pass it to InstallForTemplate or
 * InstallForFrame, which put it in place and destroy the one it replaces, so a failure before that
 * step leaves the current table working. Loading, saving and resetting touch only templates and
 * frames that already have a table.
 */
#include "toolkit/bars/RXKMKeyboardManager.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/Document.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/MultiDocTemplate.h"
#include "platform/afx/View.h"
#include "platform/afx/WinApp.h"
#include "platform/base/Resources.h"
#include "platform/user/MenuApi.h"
#include "toolkit/bars/RXKMMDIFrameWnd.h"
#include "toolkit/bars/RXKMRegistry.h"
#include "toolkit/bars/RXKMRegistryPath.h"
#include "toolkit/bars/RXKMRegistrySP.h"
#include "toolkit/bars/RXKMToolBar.h"

#include <memory>

namespace {

// Points to the manager constructed last; it does not own it.
CRXKMKeyboardManager* g_pKeyboardManager = nullptr;

constexpr const wchar_t* kSection = L"RXKMKeyboardManager";
constexpr const wchar_t* kValue = L"Accelerators";
// The stored record: fVirt, one byte of alignment, key and command as 16-bit values.
constexpr UINT kRecordSize = 6;

CString KeyOf(LPCWSTR lpszProfileName, UINT uiResId) {
    CString name;
    name.Format(L"RXKKeyboard-%d", static_cast<int>(uiResId));
    return RXKMGetRegistryKey(kSection, lpszProfileName, name);
}

// Null when no frame is given and the main window is missing or is not a frame, so callers must
// test the answer.
CFrameWnd* FrameOrMainWindow(CFrameWnd* pDefaultFrame) {
    if (pDefaultFrame != nullptr) {
        return pDefaultFrame;
    }
    return dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
}

// Every MDI document template that has an accelerator table, in the application's order.
template <typename Visit> void ForEachTemplateWithTable(Visit visit) {
    CWinApp* app = AfxGetApp();
    if (app == nullptr) {
        return;
    }
    for (POSITION pos = app->GetFirstDocTemplatePosition(); pos != nullptr;) {
        auto* docTemplate = dynamic_cast<CMultiDocTemplate*>(app->GetNextDocTemplate(pos));
        if (docTemplate != nullptr && docTemplate->m_hAccelTable != nullptr) {
            visit(*docTemplate);
        }
    }
}

// The template takes the new table, and so does every frame of its views that used the old
// one; the old table goes.
void InstallForTemplate(CMultiDocTemplate& docTemplate, HACCEL hAccelTable) {
    // Kept before the overwrite: the frames are compared with it, and it is destroyed last, after
    // they have moved to the new table.
    const HACCEL old = docTemplate.m_hAccelTable;
    docTemplate.m_hAccelTable = hAccelTable;
    for (POSITION docPos = docTemplate.GetFirstDocPosition(); docPos != nullptr;) {
        CDocument* document = docTemplate.GetNextDoc(docPos);
        for (POSITION viewPos = document->GetFirstViewPosition(); viewPos != nullptr;) {
            CView* view = document->GetNextView(viewPos);
            CFrameWnd* frame = view != nullptr ? view->GetParentFrame() : nullptr;
            // A frame that uses some other table keeps it.
            if (frame != nullptr && frame->m_hAccelTable == old) {
                frame->m_hAccelTable = hAccelTable;
            }
        }
    }
    // Installing the handle already in use must not destroy it, or the template and its frames
    // would hold a dead table.
    if (old != nullptr && old != hAccelTable) {
        DestroyAcceleratorTable(old);
    }
}

void InstallForFrame(CFrameWnd& frame, HACCEL hAccelTable) {
    const HACCEL old = frame.m_hAccelTable;
    frame.m_hAccelTable = hAccelTable;
    if (old != nullptr && old != hAccelTable) {
        DestroyAcceleratorTable(old);
    }
}

} // namespace

CRXKMKeyboardManager* RXKMGetKeyboardManager() {
    return g_pKeyboardManager;
}

CRXKMKeyboardManager::CRXKMKeyboardManager() {
    g_pKeyboardManager = this;
}

CRXKMKeyboardManager::~CRXKMKeyboardManager() {
    // When a newer manager has taken the pointer, the end of an older one must not clear it.
    if (g_pKeyboardManager == this) {
        g_pKeyboardManager = nullptr;
    }
}

BOOL CRXKMKeyboardManager::LoadState(LPCWSTR lpszProfileName, CFrameWnd* pDefaultFrame) {
    ForEachTemplateWithTable([&](CMultiDocTemplate& docTemplate) {
        HACCEL table = nullptr;
        if (LoadAcceleratorState(lpszProfileName, docTemplate.m_nIDResource, table)) {
            InstallForTemplate(docTemplate, table);
        }
    });
    CFrameWnd* frame = FrameOrMainWindow(pDefaultFrame);
    // A frame without a table is not given one, even if entries are stored under id 0.
    if (frame != nullptr && frame->m_hAccelTable != nullptr) {
        HACCEL table = nullptr;
        if (LoadAcceleratorState(lpszProfileName, 0, table)) {
            InstallForFrame(*frame, table);
        }
    }
    return TRUE;
}

BOOL CRXKMKeyboardManager::SaveState(LPCWSTR lpszProfileName, CFrameWnd* pDefaultFrame) {
    ForEachTemplateWithTable([&](CMultiDocTemplate& docTemplate) {
        SaveAcceleratorState(lpszProfileName, docTemplate.m_nIDResource, docTemplate.m_hAccelTable);
    });
    CFrameWnd* frame = FrameOrMainWindow(pDefaultFrame);
    if (frame != nullptr && frame->m_hAccelTable != nullptr) {
        SaveAcceleratorState(lpszProfileName, 0, frame->m_hAccelTable);
    }
    return TRUE;
}

BOOL CRXKMKeyboardManager::UpdateAcceleratorTable(CMultiDocTemplate* pTemplate, LPACCEL lpAccel,
                                                  int nSize, CFrameWnd* pDefaultFrame) {
    // The frame matters only when no template is given. The target is settled before the table is
    // created, so there is never a new table without an owner.
    CFrameWnd* frame = pTemplate == nullptr ? FrameOrMainWindow(pDefaultFrame) : nullptr;
    if (pTemplate == nullptr && frame == nullptr) {
        return FALSE;
    }
    // The system copies the entries, so the caller keeps its array.
    const HACCEL table = CreateAcceleratorTableW(lpAccel, nSize);
    if (table == nullptr) {
        return FALSE;
    }
    if (pTemplate != nullptr) {
        InstallForTemplate(*pTemplate, table);
    } else {
        InstallForFrame(*frame, table);
    }
    return TRUE;
}

void CRXKMKeyboardManager::ResetAll() {
    const HINSTANCE instance = AfxGetResourceHandle();
    ForEachTemplateWithTable([&](CMultiDocTemplate& docTemplate) {
        const HACCEL table =
            LoadAcceleratorsW(instance, MAKEINTRESOURCEW(docTemplate.m_nIDResource));
        // A template whose id has no accelerator resource keeps its present table.
        if (table != nullptr) {
            InstallForTemplate(docTemplate, table);
        }
    });
    // The frame's table comes from the resource the toolkit frame was loaded from.
    auto* frame = dynamic_cast<CRXKMMDIFrameWnd*>(AfxGetMainWnd());
    if (frame != nullptr && frame->m_hAccelTable != nullptr) {
        const HACCEL table = LoadAcceleratorsW(
            instance, MAKEINTRESOURCEW(frame->GetFrameImpl().m_nIDDefaultResource));
        if (table != nullptr) {
            InstallForFrame(*frame, table);
        }
    }
}

BOOL CRXKMKeyboardManager::LoadAcceleratorState(LPCWSTR lpszProfileName, UINT uiResId,
                                                HACCEL& hAccelTable) {
    CRXKMRegistrySP registrySP;
    CRXKMRegistry& reg = registrySP.Create(FALSE, TRUE);
    if (!reg.Open(KeyOf(lpszProfileName, uiResId))) {
        return FALSE;
    }
    BYTE* raw = nullptr;
    UINT size = 0;
    if (!reg.Read(kValue, raw, size)) {
        return FALSE;
    }
    // Read leaves the array to the caller; the pointer frees it on every way out from here.
    const std::unique_ptr<BYTE[]> bytes(raw);
    // An incomplete last record is dropped.
    const UINT count = size / kRecordSize;
    // With 20 bytes, 20 / 6 gives 3 records and the last 2 bytes are ignored. Fewer than 6 bytes
    // give 0, and the current table stays.
    if (count == 0) {
        return FALSE;
    }
    std::vector<ACCEL> entries(count);
    for (UINT i = 0; i < count; ++i) {
        const BYTE* record = bytes.get() + i * kRecordSize;
        ACCEL& entry = entries[i];
        entry.fVirt = record[0];
        // Low byte first, byte 1 being skipped: 0x74 and 0x00 in bytes 2 and 3 give the key
        // 0x0074, which is VK_F5.
        entry.key = static_cast<WORD>(record[2] | (record[3] << 8));
        entry.cmd = static_cast<WORD>(record[4] | (record[5] << 8));
        // The entry stays in the table with command 0, so the number of entries still equals
        // count.
        if (!CRXKMToolBar::IsCommandPermitted(entry.cmd)) {
            entry.cmd = 0;
        }
    }
    hAccelTable = CreateAcceleratorTableW(entries.data(), static_cast<int>(count));
    return hAccelTable != nullptr;
}

BOOL CRXKMKeyboardManager::SaveAcceleratorState(LPCWSTR lpszProfileName, UINT uiResId,
                                                HACCEL hAccelTable) {
    CRXKMRegistrySP registrySP;
    CRXKMRegistry& reg = registrySP.Create(FALSE, FALSE);
    if (!reg.CreateKey(KeyOf(lpszProfileName, uiResId))) {
        return FALSE;
    }
    // With no buffer the call only returns the number of entries, which sizes the vector for the
    // second call.
    const int count = CopyAcceleratorTableW(hAccelTable, nullptr, 0);
    std::vector<ACCEL> entries(static_cast<std::size_t>(count > 0 ? count : 0));
    if (count > 0) {
        CopyAcceleratorTableW(hAccelTable, entries.data(), count);
    }
    // An empty table is written as a value of no bytes, from which LoadAcceleratorState installs
    // nothing.
    std::vector<BYTE> bytes(entries.size() * kRecordSize);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The layout must mirror the reading in LoadAcceleratorState. A command 0xE100 is stored
        // as 0x00 in byte 4 and 0xE1 in byte 5.
        BYTE* record = bytes.data() + i * kRecordSize;
        record[0] = entries[i].fVirt;
        record[1] = 0;
        record[2] = static_cast<BYTE>(entries[i].key & 0xFF);
        record[3] = static_cast<BYTE>(entries[i].key >> 8);
        record[4] = static_cast<BYTE>(entries[i].cmd & 0xFF);
        record[5] = static_cast<BYTE>(entries[i].cmd >> 8);
    }
    return reg.Write(kValue, bytes.data(), static_cast<UINT>(bytes.size()));
}
