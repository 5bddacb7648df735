// Which of the Menu, Mouse and Options pages the customise sheet shows over the demo's frame
// (which has a menu bar): by its flags and by the managers that exist.

#include "CustomizeSheetFixture.h"

#include "toolkit/bars/RXKMMouseManager.h"
#include "toolkit/bars/RXKMWorkspace.h"

#include <memory>

namespace {

using PageNames = std::vector<std::wstring>;

TEST_F(CustomizeSheetFixture, MenuMouseAndOptionsPagesFollowTheFlagsAndTheManagers) {
    struct Case {
        UINT flags;
        bool mouseManager;
        PageNames pages;
    };
    const Case cases[] = {
        {0x1F, false, {L"Commands", L"Toolbars", L"Menu", L"Options"}},
        {0x11F, false, {L"Commands", L"Toolbars", L"Menu"}},
        {0x1F, true, {L"Commands", L"Toolbars", L"Menu", L"Mouse", L"Options"}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CRXKMWorkspace> workspace;
        if (c.mouseManager) {
            workspace = std::make_unique<CRXKMWorkspace>();
            ASSERT_TRUE(workspace->EnableMouseManager());
        }
        CRXKMToolbarCustomize* sheet = Open(c.flags);
        EXPECT_EQ(Captions(sheet), c.pages) << c.flags;
        sheet->DestroyWindow();
        m_harness.Pump();
    }
}

} // namespace
