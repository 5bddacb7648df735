/*
 * Gives every control of a dialog a known starting value, so that a test or demo can compare what
 * it reads later. OnInitDialog binds wrappers to the template's windows by id, takes the other
 * controls from the factory, and creates one combo box itself. The factory's objects sit in owning
 * pointers whose deleter hands them back. After that the handlers only count button presses and
 * record notifications.
 */
#include "tests/framework/dialog/ControlsDialog.h"

#include "tests/framework/dialog/resources/resource.h"

#include "framework/ColorButtonCtrlImpWin.h"
#include "framework/ControlsFactory.h"
#include "framework/EditComboBoxCtrlImpWin.h"
#include "framework/ListBoxCtrlImpWin.h"
#include "framework/SliderCtrlImpWin.h"

#include "platform/controls/ControlTypes.h"
#include "platform/user/User.h"

void ImpRelease::operator()(CVNCtrlImp* imp) const {
    GetControlsFactory()->DestroyImp(imp);
}

ControlsDialog::ControlsDialog(CWnd* parent) : CDialog(IDD_CONTROLS, parent) {}

// Defined here because the header only declares the implementation classes, and releasing them
// needs their full types.
ControlsDialog::~ControlsDialog() = default;

BOOL ControlsDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    CVNControlsFactory* factory = GetControlsFactory();
    m_edit.Attach(::GetDlgItem(m_hWnd, IDC_EDIT));
    m_edit.SetText(CString(L"Edit me"));
    m_spin.Attach(::GetDlgItem(m_hWnd, IDC_SPIN_EDIT));
    // The range comes first, so that the value 5 is set within limits that already hold.
    m_spin.SetRange(1, 10);
    m_spin.SetValue(5);
    m_time.Attach(::GetDlgItem(m_hWnd, IDC_TIME_EDIT));
    // Times are fractions of a day, so 8.5 / 24 is 08:30.
    m_time.SetTime(8.5 / 24);
    m_date.Attach(::GetDlgItem(m_hWnd, IDC_DATE));
    m_date.SetTime(38353.0); // 1 January 2005
    m_progress.Attach(::GetDlgItem(m_hWnd, IDC_PROGRESS));
    m_progress.SetRange(0, 1000);
    m_progress.SetPos(600);
    m_check.Attach(::GetDlgItem(m_hWnd, IDC_CHECK));
    m_check.SetCheck(BST_CHECKED);
    m_scroll.Attach(::GetDlgItem(m_hWnd, IDC_SCROLL));
    m_scroll.SetRangeMax(100);
    m_scroll.SetPos(40);
    m_list.reset(factory->CreateListBoxImp(::GetDlgItem(m_hWnd, IDC_LIST)));
    for (const wchar_t* item : {L"Task", L"Milestone", L"Phase"})
        m_list->AddString(CString(item));
    m_list->SetCurSel(1);
    m_editCombo.reset(factory->CreateEditComboBoxImp(::GetDlgItem(m_hWnd, IDC_EDIT_COMBO)));
    for (const wchar_t* item : {L"Days", L"Weeks"})
        m_editCombo->AddString(CString(item));
    m_editCombo->SetCurSel(0);
    m_color.reset(factory->CreateColorButtonImp(::GetDlgItem(m_hWnd, IDC_COLOR)));
    m_color->SetColor(RGB(0, 128, 255));
    m_colorDisabled.reset(factory->CreateColorButtonImp(::GetDlgItem(m_hWnd, IDC_COLOR_DISABLED)));
    m_colorDisabled->SetColor(RGB(255, 0, 0));
    m_slider.reset(factory->CreateSliderImp(::GetDlgItem(m_hWnd, IDC_SLIDER)));
    m_slider->SetRange(0, 10);
    m_slider->SetPos(3);

    // The created combo box stands where the label "Combo" points, beside it.
    RECT comboRect{0, 0, 70, 12};
    ::MapDialogRect(m_hWnd, &comboRect);
    // A rectangle without size, used only to convert the corner (55, 71) from dialog units to
    // pixels. The box's size is converted separately and then moved there.
    RECT at{55, 71, 55, 71};
    ::MapDialogRect(m_hWnd, &at);
    OffsetRect(&comboRect, at.left, at.top);
    m_combo.Create(0, WS_CHILD | WS_VISIBLE | WS_TABSTOP, comboRect, this, IDC_COMBO);
    for (const wchar_t* item : {L"abc", L"Abc", L"Resource"})
        m_combo.AddString(CString(item));
    m_combo.SetCurSel(2);
    return TRUE;
}

// The base handler is not called, as it would close the dialog. The count goes up before the
// callback, which therefore sees the new number.
void ControlsDialog::OnOK() {
    ++m_defaultPresses;
    if (onDefaultPress)
        onDefaultPress();
}

void ControlsDialog::OnCancel() {
    ++m_cancelPresses;
    CDialog::OnCancel();
}

BOOL ControlsDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == IDC_TIME_EDIT)
        m_timeNotifications.push_back(header->code);
    // Recording does not consume the notification: the base class still handles it.
    return CDialog::OnNotify(wParam, lParam, result);
}
