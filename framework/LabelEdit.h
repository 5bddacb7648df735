#pragma once
// The clipboard commands of the in-place label editor of a list or tree window, so that a
// view's Edit menu can act on a label while it is edited. A window mixes this in and names
// its editor; while no label is edited each command does nothing and answers false.

#include "platform/base/WinTypes.h"

class CVNLabelEditHost {
public:
    virtual ~CVNLabelEditHost() = default;
    // The open label editor, or null.
    virtual HWND LabelEditor() const = 0;

    bool IsEditing() const { return LabelEditor() != nullptr; }
    bool LabelHasSelection() const;
    // With a selection: cut or copy it.
    bool CutLabel();
    bool CopyLabel();
    // With text on the clipboard.
    bool PasteLabel();
    bool CanPasteLabel() const;
    // Deletes the selection, or the character after the caret as the Delete key does.
    bool ClearLabel();
    bool IsLabelModified() const;
    // Ends the edit as Escape (cancel) or Return would.
    virtual void EndLabelEdit(bool cancel);
};
