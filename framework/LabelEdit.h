#pragma once
// The clipboard commands of the in-place label editor of a list or tree window, so that a
// view's Edit menu can act on a label while it is edited. Each takes the editor's window,
// null while no label is edited, and then does nothing and answers false.

#include "platform/base/WinTypes.h"

class CVNLabelEdit {
public:
    static bool HasSelection(HWND editor);
    // With a selection: cut or copy it.
    static bool Cut(HWND editor);
    static bool Copy(HWND editor);
    // With text on the clipboard.
    static bool Paste(HWND editor);
    static bool CanPaste(HWND editor);
    // Deletes the selection, or the character after the caret as the Delete key does.
    static bool Clear(HWND editor);
    static bool IsModified(HWND editor);
    // Ends the edit as Escape (cancel) or Return would.
    static void End(HWND editor, bool cancel);
};
