/*
 * Edits a number together with its unit through two callbacks; the shared spin base supplies the
 * current row's item, and the pair as loaded is kept to tell whether anything changed.
 */
#pragma once
// The in-place duration editor: a value in its unit ("3 w"), both loaded from and saved to the
// row's item.

#include "grid/KTEditDurationControl.h"
#include "grid/KTInplaceEditSpinControl.h"

#include <functional>

template <class TItem>
class CKTInplaceEditDurationControl
    : public CKTInplaceEditSpinControl<CKTEditDurationControl, TItem> {
public:
    using Load = std::function<void(TItem&, double& value, int& unit)>;
    using Save = std::function<void(TItem&, double value, int unit)>;
    static constexpr UINT kControlId = 6999;

    CKTInplaceEditDurationControl(CWnd* parent, CKTGridCross* grid, IKTSpaceConvert* tool,
                                  Load load, Save save)
        : CKTInplaceEditSpinControl<CKTEditDurationControl, TItem>(parent, grid, tool, kControlId),
          m_load(std::move(load)), m_save(std::move(save)) {}

protected:
    void LoadFrom(TItem& item) override {
        double value = 0.0;
        int unit = 0;
        // The callback fills both through references; what it leaves untouched stays at zero.
        m_load(item, value, unit);
        m_loadedValue = value;
        m_loadedUnit = unit;
        this->SetDurationValue(value);
        this->UpdateText();
        this->SetUnit(unit);
        this->UpdateText();
    }
    void SaveTo(TItem& item) override {
        // A change in either part is enough: loaded as 3 in unit 1 and now 3 in unit 2, the item
        // is saved although the number is the same.
        if (this->GetDurationValue() != m_loadedValue || this->GetUnit() != m_loadedUnit)
            m_save(item, this->GetDurationValue(), this->GetUnit());
    }

private:
    Load m_load;
    Save m_save;
    double m_loadedValue = 0.0;
    int m_loadedUnit = 0;
};
