#pragma once
#define IDB_DEMO_STRIP 3001
// The demo frame's accelerators.
#define IDR_DEMO_FRAME 3002
