/*
 * Runs the print dialog, or its smaller setup form, over the caller's record and can finish by
 * creating a device context. The printer name and mode are copied from the global blocks into a
 * state on the entry point's stack, shown in the controls, and on OK checked and stored back into
 * the blocks. Only after that is the device context made, since it is built from what the blocks
 * then hold. The path that returns the defaults skips the dialog but ends in the same step. The
 * form shown decides which controls exist, so filling and reading them must test for setup in the
 * same way as the template does.
 */
#include "platform/commdlg/PrintDialog.h"

#include "platform/commdlg/CommonDialogError.h"
#include "platform/commdlg/CommDlgRes.h"
#include "platform/controls/ControlTypes.h"
#include "platform/commdlg/DialogTemplateBuilder.h"
#include "platform/commdlg/PaperChoice.h"
#include "platform/shell/PrinterDc.h"
#include "platform/shell/PrinterHandles.h"
#include "platform/user/Dialog.h"
#include "platform/user/DialogApi.h"
#include "platform/user/User.h"

#include <string>
#include <vector>

namespace {

using platform::shell::PrinterSelection;

// Small enough for both places the count is stored: the record's WORD and the mode's short, which
// ends at 32767.
constexpr int kMaxCopies = 9999;

// `printers` holds the names in the order they were added to the combo box; Accept uses the
// selected index to look up a name here.
struct PrintDialogState {
    PRINTDLGW* pd;
    PrinterSelection selection;
    std::vector<std::wstring> printers;
    // Filling the page numbers in is no choice of the user's.
    bool initialising = true;
};

bool SetupOnly(const PRINTDLGW& pd) {
    return (pd.Flags & PD_PRINTSETUP) != 0;
}

platform::user::DialogTemplate BuildTemplate(const PRINTDLGW& pd) {
    const bool setup = SetupOnly(pd);
    platform::commdlg::DialogTemplateBuilder dialog(setup ? L"Print Setup" : L"Print", 260,
                                                     setup ? 86 : 158);
    dialog.Group(L"Printer", 7, 4, 246, 58);
    dialog.Static(L"&Name:", 14, 18, 36, 8);
    dialog.DropList(cmb4, 52, 16, 194, 100);
    dialog.Static(L"Si&ze:", 14, 38, 36, 8);
    dialog.DropList(cmb2, 52, 36, 90, 80);
    dialog.Radio(L"Po&rtrait", rad5, 160, 32, 80, 10, true);
    dialog.Radio(L"&Landscape", rad6, 160, 46, 80, 10, false);
    // The buttons sit under the last group: the printer group ends at 4 + 58 = 62, and the range
    // and copies groups at 66 + 64 = 130, hence 66 and 138.
    short buttonsTop = 66;
    if (!setup) {
        dialog.Group(L"Print range", 7, 66, 120, 64);
        dialog.Radio(L"&All", rad1, 14, 80, 100, 10, true);
        dialog.Radio(L"&Selection", rad2, 14, 92, 100, 10, false);
        dialog.Radio(L"Pa&ges", rad3, 14, 104, 100, 10, false);
        dialog.Static(L"&from:", 24, 117, 20, 8);
        dialog.NumberEdit(edt1, 44, 115, 26, 12);
        dialog.Static(L"&to:", 74, 117, 14, 8);
        dialog.NumberEdit(edt2, 90, 115, 26, 12);
        dialog.Group(L"Copies", 133, 66, 120, 64);
        dialog.Static(L"Number of &copies:", 140, 80, 64, 8);
        dialog.NumberEdit(edt3, 208, 78, 30, 12);
        dialog.Check(L"C&ollate", chx2, 140, 96, 100, 10);
        // With PD_HIDEPRINTTOFILE the box is not created at all, unlike PD_DISABLEPRINTTOFILE,
        // which greys it.
        if (!(pd.Flags & PD_HIDEPRINTTOFILE))
            dialog.Check(L"Print to fil&e", chx1, 140, 110, 100, 10);
        buttonsTop = 138;
    }
    dialog.Button(L"OK", IDOK, 146, buttonsTop, true);
    dialog.Button(L"Cancel", IDCANCEL, 203, buttonsTop, false);
    return dialog.Template();
}

// Tolerates a missing control, such as the print-to-file box when it is hidden.
void Enable(HWND dialog, int id, bool enabled) {
    if (HWND control = GetDlgItem(dialog, id))
        EnableWindow(control, enabled);
}

void Initialise(HWND dialog, PrintDialogState& state) {
    const PRINTDLGW& pd = *state.pd;
    HWND printers = GetDlgItem(dialog, cmb4);
    for (const std::wstring& name : state.printers) {
        const LRESULT index =
            SendMessageW(printers, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        // When the device is not among the names, nothing is selected here, and Accept then keeps
        // the device it was given.
        if (name == state.selection.device)
            SendMessageW(printers, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
    platform::commdlg::FillPaperList(GetDlgItem(dialog, cmb2), state.selection.mode.dmPaperSize);
    const bool landscape = state.selection.mode.dmOrientation == DMORIENT_LANDSCAPE;
    CheckRadioButton(dialog, rad5, rad6, landscape ? rad6 : rad5);
    if (!SetupOnly(pd)) {
        // When both flags are set, pages win over selection; with neither, the whole document is
        // chosen.
        int range = rad1;
        if (pd.Flags & PD_PAGENUMS)
            range = rad3;
        else if (pd.Flags & PD_SELECTION)
            range = rad2;
        CheckRadioButton(dialog, rad1, rad3, range);
        Enable(dialog, rad2, !(pd.Flags & PD_NOSELECTION));
        Enable(dialog, rad3, !(pd.Flags & PD_NOPAGENUMS));
        Enable(dialog, edt1, !(pd.Flags & PD_NOPAGENUMS));
        Enable(dialog, edt2, !(pd.Flags & PD_NOPAGENUMS));
        if (!(pd.Flags & PD_NOPAGENUMS)) {
            // A page number of zero counts as not given and shows the limit instead: nFromPage 0
            // with nMinPage 1 shows 1. With PD_NOPAGENUMS both fields stay empty.
            SetDlgItemInt(dialog, edt1, pd.nFromPage ? pd.nFromPage : pd.nMinPage, FALSE);
            SetDlgItemInt(dialog, edt2, pd.nToPage ? pd.nToPage : pd.nMaxPage, FALSE);
        }
        // A count of 0 or 1 in the record gives way to the printer's own setting: nCopies 1 with
        // dmCopies 3 shows 3, while nCopies 2 shows 2. A result of zero or less shows as 1.
        const int copies = pd.nCopies > 1 ? pd.nCopies : state.selection.mode.dmCopies;
        SetDlgItemInt(dialog, edt3, copies > 0 ? static_cast<UINT>(copies) : 1, FALSE);
        // Either source is enough to check the box.
        const bool collate =
            (pd.Flags & PD_COLLATE) || state.selection.mode.dmCollate == DMCOLLATE_TRUE;
        CheckDlgButton(dialog, chx2, collate ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(dialog, chx1, (pd.Flags & PD_PRINTTOFILE) ? BST_CHECKED : BST_UNCHECKED);
        Enable(dialog, chx1, !(pd.Flags & PD_DISABLEPRINTTOFILE));
    }
    // From here on a change in a page field counts as typing. Cleared any earlier, the flag would
    // let the SetDlgItemInt calls above switch the range to pages.
    state.initialising = false;
}

// A refused value: the user is told, and the field gets the focus with its text selected.
bool Refuse(HWND dialog, int field, const std::wstring& message) {
    MessageBoxW(dialog, message.c_str(), L"Print", MB_OK | MB_ICONEXCLAMATION);
    HWND control = GetDlgItem(dialog, field);
    SetFocus(control);
    SendMessageW(control, EM_SETSEL, 0, -1);
    return false;
}

// Takes the controls into the record; false (and nothing taken) when a value is refused.
bool Accept(HWND dialog, PrintDialogState& state) {
    PRINTDLGW& pd = *state.pd;
    HWND printers = GetDlgItem(dialog, cmb4);
    const LRESULT printer = SendMessageW(printers, CB_GETCURSEL, 0, 0);
    // Changes go into a copy, so a refused value leaves the state ready for the next OK.
    PrinterSelection chosen = state.selection;
    // The index is used as a position in state.printers, so the combo box must keep the order in
    // which the names were added. The mode is replaced only when the name really differs; choosing
    // the same printer again keeps its settings.
    if (printer >= 0 && static_cast<std::size_t>(printer) < state.printers.size() &&
        state.printers[static_cast<std::size_t>(printer)] != chosen.device) {
        chosen.device = state.printers[static_cast<std::size_t>(printer)];
        // This has to come before the paper and orientation are set, or the new printer's defaults
        // would overwrite what the user picked.
        chosen.mode = platform::shell::DefaultDevMode(chosen.device);
    }
    chosen.mode.dmPaperSize = platform::commdlg::SelectedPaper(GetDlgItem(dialog, cmb2));
    chosen.mode.dmOrientation =
        IsDlgButtonChecked(dialog, rad6) == BST_CHECKED ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;

    // The four flags that the controls answer are cleared, to be set again below where they apply;
    // the rest pass through.
    DWORD flags = pd.Flags & ~(PD_PAGENUMS | PD_SELECTION | PD_COLLATE | PD_PRINTTOFILE);
    // These are also the values that setup returns, as it has no such controls: the page numbers
    // as given, and one copy.
    WORD from = pd.nFromPage, to = pd.nToPage, copies = 1;
    if (!SetupOnly(pd)) {
        // The page fields are read only when the page range is chosen, so their contents cannot
        // block OK otherwise.
        if (IsDlgButtonChecked(dialog, rad3) == BST_CHECKED) {
            BOOL fromRead = FALSE, toRead = FALSE;
            const UINT first = GetDlgItemInt(dialog, edt1, &fromRead, FALSE);
            const UINT last = GetDlgItemInt(dialog, edt2, &toRead, FALSE);
            const std::wstring range = L"This value is not within the page range.\nEnter a "
                                       L"number between " +
                                       std::to_wstring(pd.nMinPage) + L" and " +
                                       std::to_wstring(pd.nMaxPage) + L".";
            // Both checks come before the casts to WORD, so a large number is refused rather than
            // cut down to a wrong page.
            if (!fromRead || first < pd.nMinPage || first > pd.nMaxPage)
                return Refuse(dialog, edt1, range);
            // The last page is measured against the first as well: with limits 1 and 10, "4 to 3"
            // is refused at the second field.
            if (!toRead || last < first || last > pd.nMaxPage)
                return Refuse(dialog, edt2, range);
            flags |= PD_PAGENUMS;
            from = static_cast<WORD>(first);
            to = static_cast<WORD>(last);
        } else if (IsDlgButtonChecked(dialog, rad2) == BST_CHECKED) {
            flags |= PD_SELECTION;
        }
        BOOL copiesRead = FALSE;
        const UINT count = GetDlgItemInt(dialog, edt3, &copiesRead, FALSE);
        // Empty or unreadable text is caught by `copiesRead`, and zero by the lower limit.
        if (!copiesRead || count < 1 || count > kMaxCopies)
            return Refuse(dialog, edt3,
                          L"Enter a number of copies between 1 and " + std::to_wstring(kMaxCopies) +
                              L".");
        copies = static_cast<WORD>(count);
        if (IsDlgButtonChecked(dialog, chx2) == BST_CHECKED)
            flags |= PD_COLLATE;
        if (IsDlgButtonChecked(dialog, chx1) == BST_CHECKED)
            flags |= PD_PRINTTOFILE;
        // Copies and collation go into the mode as well as the record, so the device context made
        // from the mode sees them too.
        chosen.mode.dmCopies = static_cast<short>(copies);
        chosen.mode.dmCollate = (flags & PD_COLLATE) ? DMCOLLATE_TRUE : DMCOLLATE_FALSE;
    }
    // The record's own fields are written only after the blocks are stored; on failure they keep
    // their values and the dialog stays open.
    if (!platform::shell::StoreSelection(chosen, &pd.hDevNames, &pd.hDevMode)) {
        platform::commdlg::SetCommonDialogError(CDERR_MEMALLOCFAILURE);
        return false;
    }
    pd.Flags = flags;
    pd.nFromPage = from;
    pd.nToPage = to;
    pd.nCopies = copies;
    return true;
}

INT_PTR PrintDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null until WM_INITDIALOG stores the pointer; the page-field test below checks for that, as a
    // control may notify earlier.
    auto* state = reinterpret_cast<PrintDialogState*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        Initialise(dialog, *reinterpret_cast<PrintDialogState*>(lParam));
        return TRUE;
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        const int code = HIWORD(wParam);
        if (id == IDOK) {
            // After a refusal the dialog stays open, but the command still counts as handled.
            if (Accept(dialog, *state))
                EndDialog(dialog, IDOK);
            return TRUE;
        }
        if (id == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        // Typing a page number chooses the page range.
        if ((id == edt1 || id == edt2) && code == EN_CHANGE && state && !state->initialising)
            CheckRadioButton(dialog, rad1, rad3, rad3);
        return FALSE;
    }
    default:
        return FALSE;
    }
}

// Succeeds at once, leaving hDC alone, when neither a device nor an information context was asked
// for. Otherwise it reads the selection back from the blocks, so it serves the dialog and the
// default path alike.
bool MakeDC(PRINTDLGW& pd) {
    if (!(pd.Flags & (PD_RETURNDC | PD_RETURNIC)))
        return true;
    const PrinterSelection selection = platform::shell::SelectionOf(pd.hDevNames, pd.hDevMode);
    // PD_RETURNDC wins when both flags are set.
    pd.hDC = (pd.Flags & PD_RETURNDC)
                 ? CreateDCW(L"WINSPOOL", selection.device.c_str(), nullptr, &selection.mode)
                 : CreateICW(L"WINSPOOL", selection.device.c_str(), nullptr, &selection.mode);
    // The caller then gets FALSE although the user pressed OK; the error code tells this from
    // Cancel, and the record already holds the choices.
    if (!pd.hDC)
        platform::commdlg::SetCommonDialogError(PDERR_CREATEICFAILURE);
    return pd.hDC != nullptr;
}

} // namespace

BOOL PrintDlgW(LPPRINTDLGW lppd) {
    // An error left from an earlier call would make Cancel look like a failure.
    platform::commdlg::SetCommonDialogError(0);
    if (!lppd || lppd->lStructSize != sizeof(PRINTDLGW)) {
        platform::commdlg::SetCommonDialogError(CDERR_STRUCTSIZE);
        return FALSE;
    }
    PRINTDLGW& pd = *lppd;
    if (pd.Flags & PD_RETURNDEFAULT) {
        // Both handles are outputs on this path, so a caller who already holds settings is
        // refused.
        if (pd.hDevMode || pd.hDevNames) {
            platform::commdlg::SetCommonDialogError(PDERR_RETDEFFAILURE);
            return FALSE;
        }
        PrinterSelection selection;
        selection.device = platform::shell::DefaultPrinterName();
        selection.mode = platform::shell::DefaultDevMode(selection.device);
        if (!platform::shell::StoreSelection(selection, &pd.hDevNames, &pd.hDevMode)) {
            platform::commdlg::SetCommonDialogError(CDERR_MEMALLOCFAILURE);
            return FALSE;
        }
        return MakeDC(pd);
    }
    PrintDialogState state{&pd, platform::shell::SelectionOf(pd.hDevNames, pd.hDevMode),
                           platform::shell::PrinterNames()};
    const platform::user::DialogTemplate dialogTemplate = BuildTemplate(pd);
    // The owner is the top-level window, even when the caller names a control inside it.
    const HWND owner = pd.hwndOwner ? GetAncestor(pd.hwndOwner, GA_ROOT) : nullptr;
    const HWND dialog = platform::user::Dialog::Create(
        dialogTemplate, nullptr, owner, PrintDialogProc, reinterpret_cast<LPARAM>(&state), true);
    if (!dialog) {
        platform::commdlg::SetCommonDialogError(CDERR_INITIALIZATION);
        return FALSE;
    }
    // Cancel ends here, before the device context step, with the blocks as the caller gave them.
    if (platform::user::Dialog::RunModal(dialog, owner) != IDOK)
        return FALSE;
    return MakeDC(pd);
}
