#pragma once
// The in-place date editor: the grid's date picker over the cell, loading an OLE date from the
// row's item and saving the picked day back. A picker that holds no date saves nothing, and
// neither does one still on the loaded day: only a day the user picked counts as a change.
// The key that opened the editor is the date's first character, typed into the picker's first
// field as in every other cell's editor.

#include "grid/KTGridCross.h"
#include "grid/KTGridCrossInplaceEdit.h"
#include "grid/KTGridInplaceDateCtrl.h"
#include "grid/KTInplaceEditRowItem.h"
#include "grid/KTSpaceConvert.h"

#include "kernel/DateTimeParts.h"

#include <cmath>
#include <ctime>
#include <functional>

template <class TItem>
class CKTGridCrossEditDate : public CKTGridInplaceDateCtrl, public CKTGridCrossInplaceEdit {
public:
    using Load = std::function<double(TItem&)>;
    using Save = std::function<void(TItem&, double)>;

    CKTGridCrossEditDate(CWnd* parent, CKTGridCross* grid, IKTSpaceConvert* tool, Load load,
                         Save save)
        : CKTGridInplaceDateCtrl(parent, nullptr, 0), m_load(std::move(load)),
          m_save(std::move(save)), m_tool(tool) {
        m_grid = grid;
    }

    void BeginEdit(const DoubleRect& rect, int, int, unsigned character) override {
        DoubleRect shown = rect;
        if (m_tool != nullptr)
            m_tool->LogicalToDevice(shown);
        MoveTo(shown);
        Show(true);
        CKTGridInplaceDateCtrl::SetFocus();
        if (character != 0 && GetSafeHwnd() != nullptr)
            SendMessage(WM_CHAR, character, 0);
    }
    void Hide() override { Show(false); }
    void LoadValue() override {
        TItem* item = GetEditItem<TItem>(m_grid);
        if (item == nullptr)
            return;
        const double loaded = m_load(*item);
        m_loadedDay = std::floor(loaded);
        DateTimeParts parts;
        parts.FromOleDate(loaded);
        // The picker's record counts years from 1900, also before it.
        std::tm time{};
        time.tm_year = parts.year - 1900;
        time.tm_mon = parts.month - 1;
        time.tm_mday = parts.day;
        SetTime(time);
    }
    void SaveValue() override {
        TItem* item = GetEditItem<TItem>(m_grid);
        if (item == nullptr)
            return;
        std::tm time{};
        GetTime(time);
        if (time.tm_mday == 0)
            return;
        DateTimeParts parts;
        parts.FromTm(time);
        const double picked = parts.ToOleDate();
        if (std::floor(picked) != m_loadedDay)
            m_save(*item, picked);
    }
    void SetFont(CVNFont* font) override { CKTGridInplaceDateCtrl::SetFont(font); }
    bool OnKeyHook(int kind, unsigned key, int) override { return kind == 0 && OnKey(key); }

private:
    Load m_load;
    Save m_save;
    IKTSpaceConvert* m_tool;
    double m_loadedDay = 0.0;
};
