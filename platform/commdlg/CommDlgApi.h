#pragma once
// The common dialogs as the program calls them: choosing a file to open or a name to save
// under, choosing a colour, and why the last of them failed.

#include "platform/commdlg/CommDlgTypes.h"
#include "platform/commdlg/CommonDialogError.h"

// TRUE when the user chose; FALSE when cancelled (CommDlgExtendedError 0) or when the dialog
// could not run or its answer did not fit the caller's buffer (a non-zero extended error).
BOOL GetOpenFileNameW(LPOPENFILENAMEW ofn);
BOOL GetSaveFileNameW(LPOPENFILENAMEW ofn);
BOOL ChooseColorW(LPCHOOSECOLORW cc);
