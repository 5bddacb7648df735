#pragma once
// What the three in-place spin editors (duration, per cent, cost) share: the value control
// shown over the cell, the current row's item, and the keys. Saving parses a typed text first,
// so a value typed and left with a click elsewhere is not lost; a text the control refuses
// leaves the loaded value. A text that is still the value's own form is not read again: its
// rounding would change the value. A value left as loaded is not saved: committing an
// untouched or refused text changes nothing and adds no undo step.

#include "grid/KTGridCross.h"
#include "grid/KTGridCrossInplaceEdit.h"
#include "grid/KTInplaceEditRowItem.h"
#include "grid/KTSpaceConvert.h"

#include "platform/afx/Wnd.h"

#include <utility>

template <class TControl, class TItem>
class CKTInplaceEditSpinControl : public TControl, public CKTGridCrossInplaceEdit {
public:
    template <class... ControlArgs>
    CKTInplaceEditSpinControl(CWnd* parent, CKTGridCross* grid, IKTSpaceConvert* tool, UINT id,
                              ControlArgs&&... args)
        : TControl(std::forward<ControlArgs>(args)...), m_tool(tool) {
        m_grid = grid;
        TControl::Create(0, WS_CHILD, RECT{0, 0, 20, 10}, parent, id);
    }

    void BeginEdit(const DoubleRect& rect, int, int, unsigned character) override {
        DoubleRect shown = rect;
        if (m_tool != nullptr)
            m_tool->LogicalToDevice(shown);
        RECT device;
        shown.ToRect(device, true);
        TControl::MoveWindow(device);
        TControl::Enable(true);
        TControl::Show(true);
        TControl::SetFocus();
        if (character == 0) {
            CString text;
            TControl::GetText(text);
            TControl::SetText(CString());
            TControl::SetText(text);
            TControl::SelectAll();
            return;
        }
        const wchar_t typed[2] = {static_cast<wchar_t>(character), 0};
        TControl::SetText(CString(typed));
        TControl::SetSel(1, 1);
    }
    void Hide() override { TControl::Show(false); }
    void LoadValue() override {
        if (TItem* item = GetCurrentItem<TItem>(m_grid))
            LoadFrom(*item);
    }
    void SaveValue() override {
        TItem* item = GetCurrentItem<TItem>(m_grid);
        if (item == nullptr)
            return;
        CString typed;
        TControl::GetText(typed);
        TControl::UpdateText();
        CString shown;
        TControl::GetText(shown);
        if (typed != shown) {
            TControl::SetText(typed);
            TControl::ParseText();
        }
        SaveTo(*item);
    }
    void SetFont(CVNFont* font) override {
        if (font != nullptr)
            TControl::SetFont(*font);
    }
    // The control steps and parses first; the grid then sees Enter and Escape.
    bool ProcessKey(UINT key) override {
        const bool used = TControl::ProcessKey(key);
        const bool taken = OnKey(key);
        return taken || used || key == kEscape;
    }

protected:
    virtual void LoadFrom(TItem& item) = 0;
    virtual void SaveTo(TItem& item) = 0;

private:
    static constexpr UINT kEscape = 27;
    IKTSpaceConvert* m_tool;
};
