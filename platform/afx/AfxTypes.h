#pragma once
// Numbers the class library and the program agree on: standard command ids, standard string
// and window ids, the library's private window messages, command notification codes, frame
// styles, and the small records passed along command routing and layout.

#include "platform/afx/AfxRes.h"
#include "platform/commdlg/CommDlgTypes.h"
#include "platform/controls/ControlTypes.h"
#include "platform/user/UserTypes.h"

class CCmdTarget;
class CCmdUI;
class CDocument;
class CDocTemplate;
class CFrameWnd;
class CView;
struct CRuntimeClass;

// ---- The library's private messages
constexpr UINT WM_SIZEPARENT = 0x0361;
constexpr UINT WM_SETMESSAGESTRING = 0x0362;
constexpr UINT WM_IDLEUPDATECMDUI = 0x0363;
constexpr UINT WM_INITIALUPDATE = 0x0364;
constexpr UINT WM_COMMANDHELP = 0x0365;
constexpr UINT WM_HELPHITTEST = 0x0366;
constexpr UINT WM_RECALCPARENT = 0x0368;
constexpr UINT WM_KICKIDLE = 0x036A;
constexpr UINT WM_FLOATSTATUS = 0x036D;
constexpr UINT WM_ACTIVATETOPLEVEL = 0x036E;
constexpr UINT WM_POPMESSAGESTRING = 0x0375;

// A child's notification comes back to the child itself at this offset (reflection).
constexpr UINT WM_REFLECT_BASE = 0xBC00;
// The message number the map entries of ON_WM_CTLCOLOR use for every WM_CTLCOLOR* message.
constexpr UINT WM_CTLCOLOR = 0x0019;
constexpr UINT CTLCOLOR_MSGBOX = 0;
constexpr UINT CTLCOLOR_EDIT = 1;
constexpr UINT CTLCOLOR_LISTBOX = 2;
constexpr UINT CTLCOLOR_BTN = 3;
constexpr UINT CTLCOLOR_DLG = 4;
constexpr UINT CTLCOLOR_SCROLLBAR = 5;
constexpr UINT CTLCOLOR_STATIC = 6;

// WM_FLOATSTATUS flags
constexpr WPARAM FS_SHOW = 0x01;
constexpr WPARAM FS_HIDE = 0x02;
constexpr WPARAM FS_ACTIVATE = 0x04;
constexpr WPARAM FS_DEACTIVATE = 0x08;
constexpr WPARAM FS_ENABLE = 0x10;
constexpr WPARAM FS_DISABLE = 0x20;
constexpr WPARAM FS_SYNCACTIVE = 0x40;

// ---- Command notification codes (OnCmdMsg's nCode)
constexpr int CN_COMMAND = 0;
constexpr int CN_UPDATE_COMMAND_UI = -1;

// ---- Frame styles
constexpr DWORD FWS_ADDTOTITLE = 0x00008000;
constexpr DWORD FWS_PREFIXTITLE = 0x00004000;
constexpr DWORD FWS_SNAPTOBARS = 0x00002000;
// Mini frame styles: the caption looks active while its owner frame does (SYNCACTIVE); a
// thin sizing border (THICKFRAME, 4THICKFRAME); moved by dragging its edges (MOVEFRAME); no
// system menu on its caption (BLOCKSYSMENU).
constexpr DWORD MFS_SYNCACTIVE = 0x00000100;
constexpr DWORD MFS_4THICKFRAME = 0x00000200;
constexpr DWORD MFS_THICKFRAME = 0x00000400;
constexpr DWORD MFS_MOVEFRAME = 0x00000800;
constexpr DWORD MFS_BLOCKSYSMENU = 0x00001000;

constexpr DWORD AFX_WS_DEFAULT_VIEW = WS_CHILD | WS_VISIBLE | WS_BORDER;

// ---- Records passed along routing and layout

// Asked of OnCmdMsg instead of calling the handler: which target has one.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
};

// The payload of a routed WM_NOTIFY.
struct AFX_NOTIFY {
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

// WM_SIZEPARENT: every bar takes its part of rect and adds it to sizeTotal.
struct AFX_SIZEPARENTPARAMS {
    HDWP hDWP;
    RECT rect;
    SIZE sizeTotal;
    BOOL bStretch;
};

// What a frame is created with: the view and document it is for.
struct CCreateContext {
    const CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};
