#pragma once
// A rectangle read back from the settings, made one the screen can show: no larger than the
// area the monitors cover together and moved inside it. Rectangles stored by an earlier session
// may come from a larger screen, or be damaged.

#include "platform/base/Rect.h"

// The area all monitors cover together (their bounding box); the primary monitor's rectangle
// when no monitor is listed.
CRect RXKMMonitorsArea();

// False, and the rectangle left as it is, when it is inverted (its right or bottom before its
// left or top): a value no session stores, which the caller drops for its default.
bool RXKMFitToMonitors(CRect& rect);
