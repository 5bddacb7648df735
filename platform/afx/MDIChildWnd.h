#pragma once
// A child frame inside an MDI main frame, made by the MDI client (WM_MDICREATE). It uses the
// menu and accelerators its document template shares among all frames of that kind of
// document: when it becomes active they become the main frame's, and when the last child
// goes the main frame's own menu comes back. Its caption is the document's title (":2" and
// so on when the document has several frames).

#include "platform/afx/FrameWnd.h"
#include "platform/user/MdiTypes.h"

class CMDIFrameWnd;

class CMDIChildWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIChildWnd)

public:
    HMENU m_hMenuShared = nullptr;

    // The template's shared menu and accelerators come with the creation context.
    BOOL LoadFrame(UINT nIDResource,
                   DWORD dwDefaultStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    // Made through the MDI client of the parent (the main window when null).
    virtual BOOL Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName,
                        DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                        const RECT& rect = rectDefault, CMDIFrameWnd* pParentWnd = nullptr,
                        CCreateContext* pContext = nullptr);
    // Destroyed through the MDI client, which then activates another child.
    BOOL DestroyWindow() override;
    BOOL PreCreateWindow(CREATESTRUCTW& cs) override;

    CMDIFrameWnd* GetMDIFrame() const;
    // A child has no status bar of its own: its messages go to the main frame's.
    CWnd* GetMessageBar() override;
    void MDIDestroy();
    void MDIActivate();
    void MDIMaximize();
    void MDIRestore();

    void ActivateFrame(int nCmdShow = -1) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    // The menus of the main frame as this child's activation changes them.
    virtual void OnUpdateFrameMenu(BOOL bActive, CWnd* pActivateWnd, HMENU hMenuAlt);
    void OnUpdateFrameMenu(HMENU hMenuAlt) override;
    // The child's accelerators, translated for the main frame (children have no menu).
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    afx_msg int OnCreate(CREATESTRUCTW* lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);

protected:
    DECLARE_MESSAGE_MAP()
};

// WM_MDIACTIVATE as a child hears it: whether it is the one activated, and both windows.
#define ON_WM_MDIACTIVATE()                                                                        \
    AFX_WINDOW_ENTRY(WM_MDIACTIVATE, AFX_THIS->OnMDIActivate(                                      \
                                         AFX_THIS->m_hWnd == reinterpret_cast<HWND>(call.lParam),  \
                                         AFX_WND_ARG(call.lParam), AFX_WND_ARG(call.wParam)))
