/*
 * Entry points of the common dialogs: each turns a null record into CDERR_INITIALIZATION and
 * FALSE, and otherwise passes the record by reference to the class that runs the dialog. Opening
 * and saving share FileBrowser and differ only in the kind.
 */
#include "platform/commdlg/CommDlgApi.h"

#include "platform/commdlg/ColorChooser.h"
#include "platform/commdlg/FileBrowser.h"

using platform::commdlg::FileBrowser;

BOOL GetOpenFileNameW(LPOPENFILENAMEW ofn) {
    if (!ofn) {
        platform::commdlg::SetCommonDialogError(CDERR_INITIALIZATION);
        return FALSE;
    }
    return FileBrowser::Run(*ofn, FileBrowser::Kind::kOpen);
}

BOOL GetSaveFileNameW(LPOPENFILENAMEW ofn) {
    if (!ofn) {
        platform::commdlg::SetCommonDialogError(CDERR_INITIALIZATION);
        return FALSE;
    }
    return FileBrowser::Run(*ofn, FileBrowser::Kind::kSave);
}

BOOL ChooseColorW(LPCHOOSECOLORW cc) {
    if (!cc) {
        platform::commdlg::SetCommonDialogError(CDERR_INITIALIZATION);
        return FALSE;
    }
    return platform::commdlg::ColorChooser::Run(*cc);
}
