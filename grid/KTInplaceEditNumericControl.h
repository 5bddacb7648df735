/*
 * Edits a plain number through two callbacks on the current row's item, writing it back only if it
 * differs from the one loaded.
 */
#pragma once
// The in-place number editor, loaded from and saved to the row's item.

#include "grid/KTEditNumericControl.h"
#include "grid/KTInplaceEditSpinControl.h"

#include <functional>

template <class TItem>
class CKTInplaceEditNumericControl
    : public CKTInplaceEditSpinControl<CKTEditNumericControl, TItem> {
public:
    using Load = std::function<double(TItem&)>;
    using Save = std::function<void(TItem&, double value)>;
    static constexpr UINT kControlId = 6967;

    // The base constructor already creates the child window, before m_load and m_save are stored,
    // so nothing run during that creation may use them.
    CKTInplaceEditNumericControl(CWnd* parent, CKTGridCross* grid, IKTSpaceConvert* tool, Load load,
                                 Save save)
        : CKTInplaceEditSpinControl<CKTEditNumericControl, TItem>(parent, grid, tool, kControlId),
          m_load(std::move(load)), m_save(std::move(save)) {}

protected:
    void LoadFrom(TItem& item) override {
        m_loadedValue = m_load(item);
        this->SetDoubleValue(m_loadedValue);
        this->ClampAndFormat();
    }
    void SaveTo(TItem& item) override {
        // With 12 loaded, a control still at 12 skips m_save, while 13 is passed on.
        if (this->GetDoubleValue() != m_loadedValue)
            m_save(item, this->GetDoubleValue());
    }

private:
    Load m_load;
    Save m_save;
    double m_loadedValue = 0.0;
};
