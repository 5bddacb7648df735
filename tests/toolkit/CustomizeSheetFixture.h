/*
 * Gives tests a running demo frame with one document and helpers to open the customise sheet and
 * read its pages and lists. SetUp builds the frame, a test calls Open and passes the sheet to
 * ShowPage or Captions, and TearDown closes both. The harness is pumped after each of these
 * changes so that pending messages are handled before a test looks at the windows.
 */
#pragma once
// The demo's frame with a document open, and the customise sheet opened over it as the
// framework opens it (categories from the menus, user-defined toolbars on).

#include "tests/toolkit/demo/program/DemoFrame.h"

#include "platform/afx/ListBox.h"
#include "platform/afx/PropertyPage.h"
#include "platform/controls/Controls.h"
#include "platform/testing/Harness.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/customize/RXKMToolbarCustomize.h"

#include <gtest/gtest.h>

class CustomizeSheetFixture : public ::testing::Test {
protected:
    void SetUp() override {
        InitCommonControls();
        RXKMGetGlobalData().UpdateSysColors();
        m_frame = new CDemoFrame({});
        ASSERT_TRUE(m_frame->CreateDemo(CRect(20, 20, 1000, 740)));
        m_frame->ShowWindow(SW_SHOWNORMAL);
        ASSERT_NE(m_frame->OpenDocument(1), nullptr);
        m_harness.Pump();
    }
    void TearDown() override {
        // A test may have closed the sheet or not opened one, hence the null check. The sheet goes
        // before the frame it was opened over.
        if (g_pWndCustomize != nullptr) {
            g_pWndCustomize->DestroyWindow();
        }
        CRXKMToolBar::SetCustomizeMode(FALSE);
        m_frame->DestroyWindow();
        m_harness.Pump();
    }
    // A failed Create is recorded but the pointer is still returned. Tests need not close the
    // sheet, as TearDown does.
    CRXKMToolbarCustomize* Open(UINT flags = 0x1F) {
        auto* sheet = new CRXKMToolbarCustomize(m_frame, TRUE, flags);
        sheet->EnableUserDefinedToolbars(TRUE);
        EXPECT_TRUE(sheet->Create());
        m_harness.Pump();
        return sheet;
    }
    // The sheet's page with that tab text, shown.
    CPropertyPage* ShowPage(CRXKMToolbarCustomize* sheet, const wchar_t* caption) {
        // The caption must match exactly. Without a match the test is marked failed and null is
        // returned, so callers should check before using the page.
        for (int i = 0; i < sheet->GetPageCount(); ++i) {
            if (sheet->GetPage(i)->GetCaption().Str() == caption) {
                sheet->SetActivePage(i);
                m_harness.Pump();
                return sheet->GetPage(i);
            }
        }
        ADD_FAILURE() << "no page " << CString(caption).Str().size();
        return nullptr;
    }
    static std::vector<std::wstring> Captions(CRXKMToolbarCustomize* sheet) {
        std::vector<std::wstring> captions;
        for (int i = 0; i < sheet->GetPageCount(); ++i) {
            captions.push_back(sheet->GetPage(i)->GetCaption().Str());
        }
        return captions;
    }
    static std::vector<std::wstring> Items(const CListBox& list) {
        std::vector<std::wstring> items;
        for (int i = 0; i < list.GetCount(); ++i) {
            CString text;
            list.GetText(i, text);
            items.push_back(text.Str());
        }
        return items;
    }

    platform::testing::Harness m_harness;
    CDemoFrame* m_frame = nullptr;
};
