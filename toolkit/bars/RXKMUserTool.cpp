/*
 * Keeps a user's external program together with its icon, starts it through the shell and paints
 * the icon. SetCommand is the centre: each change of the command, loading from an archive
 * included, drops the old icon and fetches a new one. The icon is either owned by the tool or the
 * default shared by all tools through the global data, and DestroyToolIcon tells the two apart by
 * comparing handles.
 */
#include "toolkit/bars/RXKMUserTool.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/Dc.h"
#include "platform/afx/Wnd.h"
#include "platform/base/Archive.h"
#include "platform/base/Paths.h"
#include "platform/gdi/ResourceImageLoading.h"
#include "platform/gdi/UserDraw.h"
#include "platform/shell/ShellExecute.h"
#include "platform/shell/ShellFileInfo.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMCopyBitmapToClipboard.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/ToolkitRes.h"

#include <algorithm>

IMPLEMENT_SERIAL(CRXKMUserTool, CObject, VERSIONABLE_SCHEMA | 1)

CRXKMUserTool::CRXKMUserTool() = default;

CRXKMUserTool::~CRXKMUserTool() {
    DestroyToolIcon();
}

void CRXKMUserTool::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_strLabel << m_strCommand << m_strArguments << m_strInitialDirectory << m_uiCmdId;
        return;
    }
    // The texts are read in the order they were stored. The command goes last, through SetCommand,
    // which leaves the icon alone if the command is unchanged.
    CString label;
    CString command;
    CString arguments;
    CString directory;
    UINT id = 0;
    ar >> label >> command >> arguments >> directory >> id;
    m_strLabel = label;
    m_strArguments = arguments;
    m_strInitialDirectory = directory;
    m_uiCmdId = id;
    SetCommand(command);
}

BOOL CRXKMUserTool::Invoke() {
    if (m_strCommand.IsEmpty()) {
        return FALSE;
    }
    CWnd* main = AfxGetMainWnd();
    const HINSTANCE result =
        ShellExecuteW(main != nullptr ? main->GetSafeHwnd() : nullptr, nullptr, m_strCommand,
                      m_strArguments, m_strInitialDirectory, SW_SHOWNORMAL);
    // ShellExecuteW reports success by a value above 32; smaller values are error codes, not
    // handles.
    return reinterpret_cast<INT_PTR>(result) > 32;
}

HICON CRXKMUserTool::LoadToolIcon() {
    CString path = m_strCommand;
    // A bare program name (no "/"; "\" and ":" are characters of a name) is looked for as the
    // system finds programs.
    if (path.Find(L'/') < 0) {
        wchar_t found[MAX_PATH];
        const DWORD length = SearchPathW(nullptr, m_strCommand, nullptr, MAX_PATH, found, nullptr);
        // 0 means not found. A length of MAX_PATH or more is the size that would be needed, so the
        // buffer holds no usable path.
        if (length == 0 || length >= MAX_PATH) {
            return GetDefaultToolIcon();
        }
        path = found;
    }
    SHFILEINFOW info{};
    if (SHGetFileInfoW(path, 0, &info, sizeof(info),
                       SHGFI_ICON | SHGFI_SHELLICONSIZE | SHGFI_SMALLICON) == 0 ||
        info.hIcon == nullptr) {
        return GetDefaultToolIcon();
    }
    // The shell hands this icon over to the caller, so the tool must destroy it later.
    return info.hIcon;
}

HICON CRXKMUserTool::GetDefaultToolIcon() {
    RXKMGlobalData& global = RXKMGetGlobalData();
    // A failed load leaves the handle null, so the next call tries again.
    if (global.hiconUserTool == nullptr) {
        global.hiconUserTool = static_cast<HICON>(
            LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDI_RXKBARRES_USER_TOOL),
                       IMAGE_ICON, global.cxSmallIcon, global.cySmallIcon, LR_SHARED));
    }
    return global.hiconUserTool;
}

void CRXKMUserTool::DestroyToolIcon() {
    // The default icon is shared, so destroying it here would take it from the other tools.
    if (m_hIcon != nullptr && m_hIcon != RXKMGetGlobalData().hiconUserTool) {
        ::DestroyIcon(m_hIcon);
    }
    m_hIcon = nullptr;
}

void CRXKMUserTool::SetCommand(LPCWSTR lpszCmd) {
    const CString command = lpszCmd != nullptr ? lpszCmd : L"";
    if (command == m_strCommand) {
        return;
    }
    // The new command must be stored before the icon is loaded, because LoadToolIcon reads it from
    // the member.
    m_strCommand = command;
    DestroyToolIcon();
    m_hIcon = LoadToolIcon();
}

void CRXKMUserTool::DrawToolIcon(CDC* pDC, const CRect& rectImage) {
    if (pDC == nullptr || m_hIcon == nullptr) {
        return;
    }
    const RXKMGlobalData& global = RXKMGetGlobalData();
    // A 16 wide icon in a 24 wide rectangle starts 4 from the left; in a 10 wide one the offset
    // would be −3 and is raised to 0.
    const int x = std::max(0, static_cast<int>(rectImage.Width() - global.cxSmallIcon) / 2);
    const int y = std::max(0, static_cast<int>(rectImage.Height() - global.cySmallIcon) / 2);
    ::DrawIconEx(pDC->GetSafeHdc(), rectImage.left + x, rectImage.top + y, m_hIcon, 0, 0, 0,
                 nullptr, DI_NORMAL);
}

BOOL CRXKMUserTool::CopyIconToClipboard() {
    const RXKMGlobalData& global = RXKMGetGlobalData();
    const CSize size(global.cxSmallIcon, global.cySmallIcon);
    return RXKMCopyBitmapToClipboard(size, [&](CDC& dc) {
        DrawToolIcon(&dc, CRect(CPoint(0, 0), size));
        return TRUE;
    });
}
