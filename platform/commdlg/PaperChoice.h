#pragma once
// The paper-size list of the print and page-setup dialogs: the sizes the printers know, and
// the printer's own size when it is another one.

#include "platform/base/WinTypes.h"

namespace platform::commdlg {

void FillPaperList(HWND combo, short current);
short SelectedPaper(HWND combo);

} // namespace platform::commdlg
