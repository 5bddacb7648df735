/*
 * Declares the calls through which a program creates dialogs, feeds them keyboard input and
 * reaches their controls. The CreateDialog forms return a window, while the DialogBox forms return
 * a result once the dialog ends; each takes either a template name or a template in memory.
 * Controls are addressed by dialog and id, so callers need not keep their handles.
 */
#pragma once
// The dialog manager: dialogs from templates, modal and modeless, the default dialog
// procedure, keyboard handling, dialog units, helpers for the controls of a dialog, and
// message boxes.

#include "platform/base/Rect.h"
#include "platform/user/DialogTypes.h"

// ---- Dialogs
HWND CreateDialogParamW(HINSTANCE instance, LPCWSTR name, HWND parent, DLGPROC proc, LPARAM param);
HWND CreateDialogIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND parent,
                                DLGPROC proc, LPARAM param);
INT_PTR DialogBoxParamW(HINSTANCE instance, LPCWSTR name, HWND parent, DLGPROC proc, LPARAM param);
INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND parent,
                                DLGPROC proc, LPARAM param);
// Passes 0 as the creation parameter, so WM_INITDIALOG arrives with an lParam of 0; call the Param
// form to hand state to the dialog procedure.
inline HWND CreateDialogW(HINSTANCE instance, LPCWSTR name, HWND parent, DLGPROC proc) {
    return CreateDialogParamW(instance, name, parent, proc, 0);
}
inline INT_PTR DialogBoxW(HINSTANCE instance, LPCWSTR name, HWND parent, DLGPROC proc) {
    return DialogBoxParamW(instance, name, parent, proc, 0);
}
// For a modal dialog the result given here becomes the return value of the DialogBox call that is
// waiting.
BOOL EndDialog(HWND dialog, INT_PTR result);
LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL IsDialogMessageW(HWND dialog, LPMSG msg);

// ---- Dialog units
LONG GetDialogBaseUnits();
BOOL MapDialogRect(HWND dialog, RECT* rect);

// ---- Controls of a dialog
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text);
UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR text, int maxCount);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
BOOL CheckRadioButton(HWND dialog, int first, int last, int check);

// ---- Message boxes
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
