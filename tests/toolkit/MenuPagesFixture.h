#pragma once
// A toolkit MDI frame with a menu bar and two document types (Plan and Notes, each with its
// own menu), opened documents, and the customise sheet over it; helpers that work the sheet's
// pages as a user does.

#include "RegistryFixture.h"

#include "tests/toolkit/resources/resource.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/Document.h"
#include "platform/afx/MultiDocTemplate.h"
#include "platform/afx/View.h"
#include "platform/controls/ControlTypes.h"
#include "platform/controls/Controls.h"
#include "platform/testing/Harness.h"
#include "platform/testing/ModalScripts.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMCommandManager.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMMDIChildWnd.h"
#include "toolkit/bars/RXKMMDIFrameWnd.h"
#include "toolkit/bars/RXKMMenuBar.h"
#include "toolkit/bars/RXKMMenuSound.h"
#include "toolkit/bars/RXKMPopupMenu.h"
#include "toolkit/bars/RXKMToolBar.h"
#include "toolkit/bars/RXKMVisualManager.h"
#include "toolkit/bars/RXKMWorkspace.h"
#include "toolkit/customize/RXKMToolbarCustomize.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class MenuPagesDocument : public CDocument {
    DECLARE_DYNCREATE(MenuPagesDocument)
};

class MenuPagesView : public CView {
    DECLARE_DYNCREATE(MenuPagesView)

protected:
    void OnDraw(CDC* /*pDC*/) override {}
};

// The frame records the toolkit's reset requests.
class MenuPagesFrame : public CRXKMMDIFrameWnd {
public:
    CRXKMMenuBar m_menuBar;
    std::vector<WPARAM> resetMenus;
    std::vector<WPARAM> resetContextMenus;

protected:
    afx_msg int OnCreate(CREATESTRUCTW* lpCreateStruct);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()
};

class MenuPagesFixture : public RegistryFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new document of the type, its window active.
    CDocument* Open(CMultiDocTemplate* docTemplate);
    static CMDIChildWnd* FrameOf(CDocument* document);
    // The sheet opened as the framework opens it, on the page with that caption.
    void OpenSheet(UINT uiFlags = 0x1F, const wchar_t* pageCaption = nullptr,
                   BOOL bAutoSetFromMenus = TRUE);
    void CloseSheet();
    // The window of the sheet's page with that caption (made by showing it).
    HWND Page(const wchar_t* caption);
    // Chooses the entry of a combo box (list box) of the page as a user does.
    void Choose(HWND page, int id, int index);
    void ChooseInList(HWND page, int id, int index);
    static std::wstring ComboText(HWND page, int id);
    static std::vector<std::wstring> ComboItems(HWND page, int id);
    static bool Visible(HWND page, int id) { return ::IsWindowVisible(::GetDlgItem(page, id)); }
    static bool Enabled(HWND page, int id) { return ::IsWindowEnabled(::GetDlgItem(page, id)); }
    // The menu bar's items as their texts.
    std::vector<std::wstring> Shown() const;

    platform::testing::Harness m_harness;
    platform::testing::ModalScripts m_scripts{m_harness};
    MenuPagesFrame* m_frame = nullptr;
    CMultiDocTemplate* m_plan = nullptr;
    CMultiDocTemplate* m_notes = nullptr;
    CRXKMToolbarCustomize* m_sheet = nullptr;
};
