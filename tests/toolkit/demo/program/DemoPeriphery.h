#pragma once
// The demo's share of the toolkit's periphery: a rebar of two bands (the "View" and "Task"
// toolbars) above the docked bars, and "Print Preview" in the File menu of the frame and of the
// plan window, whose view prints three pages into the toolkit's preview.

#include "platform/base/WinTypes.h"

class CDemoFrame;
class CRXKMReBar;

// Call after CreateDemo, before the document windows open. FALSE when a piece failed.
BOOL AddPeripheryPieces(CDemoFrame& frame);
// The rebar AddPeripheryPieces made in the frame, or null.
CRXKMReBar* FindPeripheryReBar(CDemoFrame& frame);
