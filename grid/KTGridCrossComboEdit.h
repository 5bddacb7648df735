#pragma once
// The in-place list editor: a drop-down list over the cell whose selected index is the row
// item's value. The list's entries are the caller's; their order gives the values. It shows
// closed, as high as the cell, with its drop arrow; a click on it, F4, Alt+Down or Space opens
// the list.

#include "grid/KTGridCrossInplaceEdit.h"
#include "grid/KTInplaceEditRowItem.h"
#include "grid/KTSpaceConvert.h"

#include "framework/ComboBoxControl.h"
#include "framework/ComboBoxCtrlImpWin.h"

#include "platform/controls/ControlTypes.h"

#include <functional>

template <class TItem>
class CKTGridCrossComboEdit : public CVNComboBoxControl, public CKTGridCrossInplaceEdit {
public:
    using Load = std::function<int(const TItem&)>;
    using Save = std::function<void(TItem&, int index)>;

    CKTGridCrossComboEdit(CWnd* parent, CKTGridCross* grid, IKTSpaceConvert* tool, Load load,
                          Save save)
        : m_load(std::move(load)), m_save(std::move(save)), m_tool(tool) {
        m_grid = grid;
        // The bridge makes the combo box itself a drop-down list with a scroll bar for its
        // list; the window around it is a plain child, or it would show a scroll bar of its
        // own over the cell.
        Create(0, WS_CHILD, RECT{0, 0, 1, 1}, parent, 0);
    }

    void BeginEdit(const DoubleRect& rect, int, int, unsigned) override {
        DoubleRect shown = rect;
        if (m_tool != nullptr)
            m_tool->LogicalToDevice(shown);
        RECT device;
        shown.ToRect(device, true);
        // The cell only: the bridge gives the list its room below it.
        MoveWindow(device);
        Show(true);
        SetFocus();
    }
    void Hide() override { Show(false); }
    void LoadValue() override {
        if (TItem* item = GetEditItem<TItem>(m_grid))
            SetCurSel(m_load(*item));
    }
    void SaveValue() override {
        TItem* item = GetEditItem<TItem>(m_grid);
        const int index = GetCurSel();
        if (item != nullptr && index >= 0)
            m_save(*item, index);
    }
    bool ProcessKey(UINT key) override {
        // A list without an edit field has no use for Space: it opens the list, as in the
        // grid's other cells it opens the editor.
        if (key == VK_SPACE) {
            if (auto* combo = As<CVNComboBoxCtrlImp>())
                combo->ShowDropDown(true);
            return true;
        }
        return OnKey(key);
    }

private:
    Load m_load;
    Save m_save;
    IKTSpaceConvert* m_tool;
};
