/*
 * Sets up a visible frame and two toolbars, tops one up with copies of the other's buttons, gives
 * the buttons their styles and only then docks and lays out, so the layout sees the final set.
 * Benchmarks then paint or message the docked bar directly.
 */
#pragma once
// A docked toolbar of 30 buttons in mixed states for the toolbar benchmarks.

#include "platform/controls/Controls.h"
#include "platform/testing/Harness.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMMDIFrameWnd.h"
#include "toolkit/bars/RXKMToolBar.h"
#include "toolkit/bars/RXKMToolbarButton.h"

// The program's Task toolbar with the Main toolbar's buttons after it: 30 buttons and
// separators, docked at the top of a 1000-pixel frame.
struct ToolbarDesktop {
    ToolbarDesktop() {
        InitCommonControls();
        RXKMGetGlobalData().UpdateSysColors();
        frame = new CRXKMMDIFrameWnd;
        frame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 400));
        frame->EnableDocking(CBRS_ALIGN_ANY);
        frame->m_bAutoMenuEnable = FALSE;
        // Serves only as a source of buttons; it is not docked.
        main.Create(frame, 0x50402834, 0xEA31);
        main.LoadToolBar(128);
        bar.Create(frame, 0x50402834, 0xEA34);
        bar.LoadToolBar(178);
        // Ends only at 30 buttons, so main must have at least as many as bar lacks.
        for (int i = 0; bar.GetButtonCount() < 30; ++i) {
            bar.InsertButtonCopy(*main.GetButton(i));
        }
        const UINT states[] = {TBBS_CHECKBOX | TBBS_CHECKED, TBBS_DISABLED, TBBS_PRESSED, 0};
        for (int i = 0; i < bar.GetButtonCount(); ++i) {
            if ((bar.GetButton(i)->m_nStyle & TBBS_SEPARATOR) == 0) {
                // Replaces the whole style. The index counts separators too: 0 is checked, 1
                // disabled, 2 pressed, 3 plain, and a separator at 2 uses up that turn.
                bar.GetButton(i)->m_nStyle = states[i % 4];
            }
        }
        bar.EnableDocking(CBRS_ALIGN_ANY);
        frame->DockControlBar(&bar);
        frame->RecalcLayout();
        harness.Pump();
    }
    // The frame's window goes while both toolbars and the harness still exist, since members are
    // destroyed after this body.
    ~ToolbarDesktop() { frame->DestroyWindow(); }
    ToolbarDesktop(const ToolbarDesktop&) = delete;
    ToolbarDesktop& operator=(const ToolbarDesktop&) = delete;

    CSize ClientSize() const {
        CRect client;
        bar.GetClientRect(client);
        return client.Size();
    }

    platform::testing::Harness harness;
    CRXKMMDIFrameWnd* frame = nullptr;
    CRXKMToolBar main;
    CRXKMToolBar bar;
};
