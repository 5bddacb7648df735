#pragma once
// The dialogs' check lists: a grid of a check-box column 45 pixels wide and a name column
// filling the rest, one header row, rows 22 pixels high, the current row highlighted.

#include <string>

class CKTGridCross;
class CKTGridCrossEventsListener;

void SetupCheckListGrid(CKTGridCross& grid, const std::wstring& checkCaption,
                        const std::wstring& nameCaption, CKTGridCrossEventsListener* listener);
