/*
 * Edits a completed fraction through two callbacks: the shared spin base picks the current row's
 * item, LoadFrom puts its value in the control, and SaveTo hands back a changed one.
 */
#pragma once
// The in-place per cent editor: a completed fraction from 0 to 1, shown as a per cent.

#include "grid/KTEditCompleteControl.h"
#include "grid/KTInplaceEditSpinControl.h"

#include <functional>

template <class TItem>
class CKTInplaceEditCompleteControl
    : public CKTInplaceEditSpinControl<CKTEditCompleteControl, TItem> {
public:
    using Load = std::function<double(TItem&)>;
    using Save = std::function<void(TItem&, double)>;
    static constexpr UINT kControlId = 6966;

    CKTInplaceEditCompleteControl(CWnd* parent, CKTGridCross* grid, IKTSpaceConvert* tool,
                                  Load load, Save save)
        : CKTInplaceEditSpinControl<CKTEditCompleteControl, TItem>(parent, grid, tool, kControlId),
          m_load(std::move(load)), m_save(std::move(save)) {}

protected:
    void LoadFrom(TItem& item) override {
        m_loadedValue = m_load(item);
        this->SetCompleteValue(m_loadedValue);
        this->UpdateText();
    }
    // Runs after the base has parsed any typed text. The comparison is exact, so a value still
    // equal to a loaded 0.5 does not reach m_save.
    void SaveTo(TItem& item) override {
        if (this->GetCompleteValue() != m_loadedValue)
            m_save(item, this->GetCompleteValue());
    }

private:
    Load m_load;
    Save m_save;
    double m_loadedValue = 0.0;
};
