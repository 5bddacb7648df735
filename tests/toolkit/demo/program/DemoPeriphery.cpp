/*
 * Adds a rebar with two toolbar bands to a finished demo frame and puts extra commands into its
 * File menus. The windows are made first, then the menus are changed, and only then are the menu
 * bar reloaded and the frame laid out. The rebar is found again by its control ID, so no pointer
 * to it is kept.
 */
#include "tests/toolkit/demo/program/DemoPeriphery.h"

#include "tests/toolkit/demo/program/DemoFrame.h"

#include "platform/afx/AfxRes.h"
#include "platform/user/MenuApi.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMReBar.h"
#include "toolkit/bars/RXKMToolBar.h"

namespace {

constexpr UINT kReBarId = AFX_IDW_REBAR;
constexpr UINT kFirstBandId = 0xEA40;
constexpr UINT kExitCommand = 57665;

// The frame's windows own these: each goes with its window.
class CDemoReBar : public CRXKMReBar {
protected:
    void PostNcDestroy() override { delete this; }
};

class CDemoBandBar : public CRXKMToolBar {
protected:
    void PostNcDestroy() override { delete this; }
};

// "Print Preview" above "Exit" in the menu's File menu (its first).
void AddPrintPreview(HMENU menu) {
    HMENU file = menu != nullptr ? ::GetSubMenu(menu, 0) : nullptr;
    // GetMenuState gives -1 for a command the menu lacks, so an item already present is not added
    // twice.
    if (file == nullptr ||
        ::GetMenuState(file, ID_FILE_PRINT_PREVIEW, MF_BYCOMMAND) != static_cast<UINT>(-1)) {
        return;
    }
    ::InsertMenuW(file, kExitCommand, MF_BYCOMMAND | MF_STRING, ID_FILE_PRINT_PREVIEW,
                  L"Print Pre&view");
}

// "Customise" in a document window's File menu as well, as in the frame's own.
void AddCustomise(HMENU menu) {
    HMENU file = menu != nullptr ? ::GetSubMenu(menu, 0) : nullptr;
    // The same test keeps Customise single; it goes in at position 2, as the third item.
    if (file == nullptr || ::GetMenuState(file, CDemoFrame::kCustomiseCommand, MF_BYCOMMAND) !=
                               static_cast<UINT>(-1)) {
        return;
    }
    ::InsertMenuW(file, 2, MF_BYPOSITION | MF_STRING, CDemoFrame::kCustomiseCommand, L"C&ustomise");
}

} // namespace

BOOL AddPeripheryPieces(CDemoFrame& frame) {
    auto* rebar = new CDemoReBar;
    if (!rebar->Create(&frame, RBS_BANDBORDERS,
                       WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_TOP,
                       kReBarId)) {
        delete rebar;
        return FALSE;
    }
    const struct {
        UINT resource;
        LPCWSTR name;
    } bands[] = {{174, L"View"}, {178, L"Task"}};
    // The bands take consecutive IDs from here: View gets 0xEA40 and Task 0xEA41.
    UINT id = kFirstBandId;
    for (const auto& band : bands) {
        auto* bar = new CDemoBandBar;
        if (!bar->Create(rebar, WS_CHILD | WS_VISIBLE | CBRS_TOP, id++)) {
            delete bar;
            return FALSE;
        }
        // No delete on this path: the bar's window exists by now, and the object goes when that
        // window is destroyed.
        if (!bar->LoadToolBar(band.resource, 0, 0, TRUE) || !rebar->AddBar(bar, band.name)) {
            return FALSE;
        }
        bar->SetWindowText(band.name);
    }
    AddPrintPreview(frame.GetMenuBar().GetDefaultMenu());
    AddPrintPreview(frame.GetDocumentMenu(1));
    for (int kind = 0; kind < 3; ++kind) {
        AddCustomise(frame.GetDocumentMenu(kind));
    }
    // Has to follow the inserts, so that the menu loaded into the bar already holds the new items.
    frame.LoadMenuIntoMenuBar(nullptr);
    frame.RecalcLayout();
    return TRUE;
}

CRXKMReBar* FindPeripheryReBar(CDemoFrame& frame) {
    // A missing window and one of another class both come out as null.
    return dynamic_cast<CRXKMReBar*>(frame.GetDlgItem(kReBarId));
}
