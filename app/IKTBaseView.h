#pragma once
// What the program's shell asks of every workspace view, whatever draws it: its title (the
// second half of the frame's caption), whether a grid cell is being edited in place, select
// all, deleting the selection (what Cut does after copying) and the column dialog. The views
// implement it beside their window class; the shell finds it on the active view.

#include <string>

class IKTBaseView {
public:
    virtual ~IKTBaseView() = default;
    virtual std::wstring GetViewTitle() const = 0;
    // A cell editor of the view's grid is open: Copy, Cut and Paste then act on its text.
    virtual bool IsEditing() const = 0;
    virtual void SelectAll() = 0;
    virtual void DeleteSelection() = 0;
    // Whether the view has a grid controller whose columns the user may customise.
    virtual bool CanCustomizeColumns() const = 0;
    virtual void CustomizeColumns() = 0;
};
