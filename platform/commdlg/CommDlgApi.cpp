#include "platform/commdlg/CommDlgApi.h"

#include "platform/commdlg/ColorChooser.h"
#include "platform/commdlg/FileBrowser.h"

namespace {

DWORD g_extendedError = 0;

} // namespace

namespace platform::commdlg {

void SetExtendedError(DWORD error) {
    g_extendedError = error;
}

} // namespace platform::commdlg

using platform::commdlg::FileBrowser;

BOOL GetOpenFileNameW(LPOPENFILENAMEW ofn) {
    if (!ofn) {
        platform::commdlg::SetExtendedError(CDERR_INITIALIZATION);
        return FALSE;
    }
    return FileBrowser::Run(*ofn, FileBrowser::Kind::kOpen);
}

BOOL GetSaveFileNameW(LPOPENFILENAMEW ofn) {
    if (!ofn) {
        platform::commdlg::SetExtendedError(CDERR_INITIALIZATION);
        return FALSE;
    }
    return FileBrowser::Run(*ofn, FileBrowser::Kind::kSave);
}

BOOL ChooseColorW(LPCHOOSECOLORW cc) {
    if (!cc) {
        platform::commdlg::SetExtendedError(CDERR_INITIALIZATION);
        return FALSE;
    }
    return platform::commdlg::ColorChooser::Run(*cc);
}

DWORD CommDlgExtendedError() {
    return g_extendedError;
}
