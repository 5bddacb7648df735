#pragma once
// The text of a frame's title bar: the document's title, and the window's number when the
// document has more than one window.

#include "platform/base/String.h"

// At most kMaxFrameTitle characters; ":<number>" follows for a number above 0.
CString MakeFrameTitle(const CString& documentTitle, int windowNumber);

constexpr int kMaxFrameTitle = 515;
