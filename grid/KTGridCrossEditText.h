/*
 * Runs an edit box as a cell's editor, moving text between the row's item and the window through
 * two callbacks. BeginEdit places, shows and focuses the box, SaveValue writes the item and then
 * the cell. LoadValue replaces the whole text, so it has to run before a BeginEdit that types a
 * character, or that character is lost.
 */
#pragma once
// The in-place text editor: an edit box over the cell, loading the text from the row's item
// and saving it back, then into the cell. The whole text is kept, however long.

#include "grid/KTGridCross.h"
#include "grid/KTGridCrossInplaceEdit.h"
#include "grid/KTInplaceEditRowItem.h"
#include "grid/KTInplaceFont.h"
#include "grid/KTSpaceConvert.h"

#include "platform/afx/Edit.h"

#include <functional>
#include <string>

template <class TItem> class CKTGridCrossEditText : public CEdit, public CKTGridCrossInplaceEdit {
public:
    using Load = std::function<std::wstring(TItem&)>;
    using Save = std::function<void(TItem&, const std::wstring&)>;

    CKTGridCrossEditText(CWnd* parent, CKTGridCross* grid, IKTSpaceConvert* tool, Load load,
                         Save save)
        : m_load(std::move(load)), m_save(std::move(save)), m_tool(tool) {
        m_grid = grid;
        // Without WS_VISIBLE the box starts hidden; BeginEdit gives it its real size.
        const RECT hidden{0, 0, 1, 1};
        Create(WS_CHILD | ES_AUTOHSCROLL, hidden, parent, 0);
    }
    ~CKTGridCrossEditText() override {
        // The window goes while the members, the font among them, still exist.
        if (GetSafeHwnd() != nullptr)
            DestroyWindow();
    }

    void BeginEdit(const DoubleRect& rect, int, int, unsigned character) override {
        if (GetSafeHwnd() == nullptr)
            return;
        DoubleRect shown = rect;
        if (m_tool != nullptr)
            m_tool->LogicalToDevice(shown);
        RECT device;
        shown.ToRect(device, true);
        MoveWindow(&device, TRUE);
        ShowWindow(SW_SHOW);
        CWnd::SetFocus();
        if (character == 0) {
            // Opened without a character, the loaded text is selected whole, so typing replaces
            // it.
            SetSel(0, -1);
            return;
        }
        const wchar_t text[2] = {static_cast<wchar_t>(character), 0};
        SetWindowText(text);
        // The caret goes behind the typed character; at 0 the next one would land in front of it.
        SetSel(1, 1);
    }
    void Hide() override {
        if (GetSafeHwnd() != nullptr)
            ShowWindow(SW_HIDE);
    }
    void LoadValue() override {
        if (TItem* item = GetEditItem<TItem>(m_grid); item != nullptr && GetSafeHwnd() != nullptr)
            SetWindowText(m_load(*item).c_str());
    }
    void SaveValue() override {
        TItem* item = GetEditItem<TItem>(m_grid);
        if (item == nullptr || GetSafeHwnd() == nullptr)
            return;
        int row = -1;
        int column = -1;
        // The position is read before the save callback runs, so the callback cannot change which
        // cell gets the text.
        m_grid->GetEditCell(row, column);
        CString text;
        GetWindowText(text);
        const std::wstring value = text.GetString();
        m_save(*item, value);
        m_grid->SetCellText(row, column, value);
    }
    void SetFont(CVNFont* font) override { m_font.Apply(*this, font); }

    // Enter and Escape reach the grid before the edit box sees them.
    BOOL PreTranslateMessage(MSG* message) override {
        // A key that OnKey takes ends here; the others go on to the edit box.
        if (message->message == WM_KEYDOWN && message->hwnd == GetSafeHwnd() &&
            OnKey(static_cast<unsigned>(message->wParam)))
            return TRUE;
        return CEdit::PreTranslateMessage(message);
    }

private:
    Load m_load;
    Save m_save;
    // Not owned; when null the rectangle is used unconverted.
    IKTSpaceConvert* m_tool;
    CKTInplaceFont m_font;
};
