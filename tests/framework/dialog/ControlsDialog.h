#pragma once
// A dialog with one control of each kind, every one driven through the control bridge: the
// wrappers where there is one, the factory's implementations where there is none. OK does not
// close it: it counts the presses of the default button.

#include "framework/ButtonControl.h"
#include "framework/ComboBoxControl.h"
#include "framework/DataTimePickerControl.h"
#include "framework/EditControl.h"
#include "framework/NumericSpinEditControl.h"
#include "framework/ProgressControl.h"
#include "framework/ScrollBarControl.h"
#include "framework/TimeEditControl.h"

#include "platform/afx/Dialog.h"

#include <functional>
#include <memory>
#include <vector>

class CVNColorButtonCtrlImp;
class CVNEditComboBoxCtrlImp;
class CVNListBoxCtrlImp;
class CVNSliderCtrlImp;

// Gives an implementation back to the factory.
struct ImpRelease {
    void operator()(CVNCtrlImp* imp) const;
};
template <class Imp> using HeldImp = std::unique_ptr<Imp, ImpRelease>;

class ControlsDialog : public CDialog {
public:
    explicit ControlsDialog(CWnd* parent = nullptr);
    ~ControlsDialog() override;

    BOOL OnInitDialog() override;

    CVNEditControl m_edit;
    CVNNumericSpinEditControl m_spin;
    CVNTimeEditControl m_time;
    CVNDataTimePickerControl m_date;
    CVNProgressControl m_progress;
    CVNButtonControl m_check;
    CVNComboBoxControl m_combo;
    CVNScrollBarControl m_scroll;
    HeldImp<CVNListBoxCtrlImp> m_list;
    HeldImp<CVNEditComboBoxCtrlImp> m_editCombo;
    HeldImp<CVNColorButtonCtrlImp> m_color;
    HeldImp<CVNColorButtonCtrlImp> m_colorDisabled;
    HeldImp<CVNSliderCtrlImp> m_slider;

    int m_defaultPresses = 0;
    int m_cancelPresses = 0;
    // The time edit's notifications, in order.
    std::vector<UINT> m_timeNotifications;
    // Told after each press of the default button.
    std::function<void()> onDefaultPress;

protected:
    void OnOK() override;
    void OnCancel() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
