/*
 * Edits an amount through two callbacks on the current row's item; the shared spin base finds that
 * item and parses typed text before SaveTo runs.
 */
#pragma once
// The in-place cost editor: an amount in the workspace's currency format.

#include "grid/KTEditCostControl.h"
#include "grid/KTInplaceEditSpinControl.h"

#include <functional>

template <class TItem>
class CKTInplaceEditCostControl : public CKTInplaceEditSpinControl<CKTEditCostControl, TItem> {
public:
    using Load = std::function<double(TItem&)>;
    using Save = std::function<void(TItem&, double)>;
    static constexpr UINT kControlId = 9666;

    CKTInplaceEditCostControl(CWnd* parent, CKTGridCross* grid, IKTSpaceConvert* tool,
                              IKTFormatManager* formats, Load load, Save save)
        : CKTInplaceEditSpinControl<CKTEditCostControl, TItem>(parent, grid, tool, kControlId,
                                                               formats),
          m_load(std::move(load)), m_save(std::move(save)) {}

protected:
    void LoadFrom(TItem& item) override {
        this->SetCostValue(m_load(item));
        // Read back from the control instead of kept from m_load, so an amount the control alters
        // on being set does not count as an edit.
        m_loadedValue = this->GetCostValue();
    }
    void SaveTo(TItem& item) override {
        if (this->GetCostValue() != m_loadedValue)
            m_save(item, this->GetCostValue());
    }

private:
    // Called without a check, so it must be set: an empty std::function throws.
    Load m_load;
    Save m_save;
    double m_loadedValue = 0.0;
};
