#pragma once
#define IDB_DEMO_STRIP 3001
// The demo frame's accelerators.
#define IDR_DEMO_FRAME 3002
// The menu of each kind of document window (the frame's own menu is IDR_DEMO_FRAME).
#define IDR_DEMO_GALLERY 3003
#define IDR_DEMO_PLAN 3004
#define IDR_DEMO_TABS 3005
// The toolbars' context menu.
#define IDR_DEMO_TOOLBARS 3006
// The shortcut bar's large images: six 32 × 32 cells (calendar, chart, people, document,
// clock, flag) on magenta.
#define IDB_DEMO_SHORTCUTS 3007
