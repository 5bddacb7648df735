#include "framework/ControlsFactory.h"

#include "framework/ButtonCtrlImpWin.h"
#include "framework/ColorButtonCtrlImpWin.h"
#include "framework/DataTimePickerCtrlImpWin.h"
#include "framework/EditComboBoxCtrlImpWin.h"
#include "framework/EditCtrlImpWin.h"
#include "framework/FocusedButtonCtrlImpWin.h"
#include "framework/ListBoxCtrlImpWin.h"
#include "framework/ProgressCtrlImpWin.h"
#include "framework/ScrollBarCtrlImpWin.h"
#include "framework/SliderCtrlImpWin.h"
#include "framework/SpinButtonCtrlImpWin.h"
#include "framework/SpinEditCtrlImpWin.h"
#include "framework/TimeEditCtrlImpWin.h"

#include <new>

namespace {

CVNControlsFactory g_factory;

template <class Win> Win* Make(HWND window) {
    return new (std::nothrow) Win(window);
}

} // namespace

CVNControlsFactory* GetControlsFactory() {
    return &g_factory;
}

void CVNControlsFactory::DestroyImp(CVNCtrlImp* imp) {
    delete imp;
}

CVNCtrlImp* CVNControlsFactory::CreateGenericImp(DWORD exStyle, DWORD style, const RECT& rect,
                                                 CWnd* parent, UINT id) {
    CVNCtrlImpWin* imp = Make<CVNCtrlImpWin>(nullptr);
    if (imp != nullptr)
        imp->Create(exStyle, style, rect, parent, id);
    return imp;
}

CVNCtrlImp* CVNControlsFactory::CreateGenericImp(HWND window) {
    return Make<CVNCtrlImpWin>(window);
}

CVNButtonCtrlImp* CVNControlsFactory::CreateButtonImp(HWND window) {
    return Make<CVNButtonCtrlImpWin>(window);
}

CVNColorButtonCtrlImp* CVNControlsFactory::CreateColorButtonImp(HWND window) {
    return Make<CVNColorButtonCtrlImpWin>(window);
}

CVNFocusedButtonCtrlImp* CVNControlsFactory::CreateFocusedButtonImp(HWND window) {
    return Make<CVNFocusedButtonCtrlImpWin>(window);
}

CVNSpinButtonCtrlImp* CVNControlsFactory::CreateSpinButtonImp(HWND window) {
    return Make<CVNSpinButtonCtrlImpWin>(window);
}

CVNEditCtrlImp* CVNControlsFactory::CreateEditImp(HWND window) {
    return Make<CVNEditCtrlImpWin>(window);
}

CVNProgressCtrlImp* CVNControlsFactory::CreateProgressImp(HWND window) {
    return Make<CVNProgressCtrlImpWin>(window);
}

CVNSliderCtrlImp* CVNControlsFactory::CreateSliderImp(HWND window) {
    return Make<CVNSliderCtrlImpWin>(window);
}

CVNListCtrlImp* CVNControlsFactory::CreateListCtrlImp(HWND) {
    return nullptr;
}

CVNListBoxCtrlImp* CVNControlsFactory::CreateListBoxImp(HWND window) {
    return Make<CVNListBoxCtrlImpWin>(window);
}

CVNComboBoxCtrlImp* CVNControlsFactory::CreateComboBoxImp(HWND window) {
    return Make<CVNComboBoxCtrlImpWin>(window);
}

CVNEditComboBoxCtrlImp* CVNControlsFactory::CreateEditComboBoxImp(HWND window) {
    return Make<CVNEditComboBoxCtrlImpWin>(window);
}

CVNBitmapControlImp* CVNControlsFactory::CreateBitmapControlImp(HWND) {
    return nullptr;
}

CVNTreeCtrlImp* CVNControlsFactory::CreateTreeImp(DWORD, DWORD, const RECT&, CWnd*, UINT) {
    return nullptr;
}

CVNTreeCtrlImp* CVNControlsFactory::CreateTreeImp(HWND) {
    return nullptr;
}

CVNListImageViewImp* CVNControlsFactory::CreateListImageViewImp(DWORD, DWORD, const RECT&, CWnd*,
                                                                UINT) {
    return nullptr;
}

CVNListImageViewImp* CVNControlsFactory::CreateListImageViewImp(HWND) {
    return nullptr;
}

CVNListImageViewImp* CVNControlsFactory::CreateListImageViewImpMThread(HWND) {
    return nullptr;
}

CVNCtrlImp* CVNControlsFactory::CreateUnsupportedImp(DWORD, DWORD, const RECT&, CWnd*, UINT) {
    return nullptr;
}

CVNSpinEditCtrlImp* CVNControlsFactory::CreateSpinEditImp(HWND window) {
    return Make<CVNSpinEditCtrlImpWin>(window);
}

CVNSplitterIFace* CVNControlsFactory::CreateSplitter(bool, int, const RECT*, int, int, int, int) {
    return nullptr;
}

CVNDataTimePickerCtrlImp* CVNControlsFactory::CreateDateTimePickerImp(HWND window) {
    return Make<CVNDataTimePickerCtrlImpWin>(window);
}

CVNTimeEditCtrlImp* CVNControlsFactory::CreateTimeEditImp(HWND window) {
    return Make<CVNTimeEditCtrlImpWin>(window);
}

CVNScrollBarCtrlImp* CVNControlsFactory::CreateScrollBarImp(HWND window) {
    return Make<CVNScrollBarCtrlImpWin>(window);
}
