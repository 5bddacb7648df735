/*
 * Makes the Windows object behind each control interface and deletes it again. The functions that
 * take only a window go through Make, which passes the handle to the constructor. The generic,
 * tree and list image view kinds also have a form with styles and a rectangle, which goes through
 * MakeWithWindow and creates the window as well. The splitter differs from both: it is answered
 * only once its window has been made. Callers see interfaces alone, so the concrete classes are
 * named nowhere but here.
 */
#include "framework/ControlsFactory.h"

#include "framework/BitmapControlImpWin.h"
#include "framework/ButtonCtrlImpWin.h"
#include "framework/ColorButtonCtrlImpWin.h"
#include "framework/DataTimePickerCtrlImpWin.h"
#include "framework/EditComboBoxCtrlImpWin.h"
#include "framework/EditCtrlImpWin.h"
#include "framework/FocusedButtonCtrlImpWin.h"
#include "framework/ListBoxCtrlImpWin.h"
#include "framework/ListCtrlImpWin.h"
#include "framework/ListImageViewImpWin.h"
#include "framework/ListImageViewImpWin_MThread.h"
#include "framework/ProgressCtrlImpWin.h"
#include "framework/ScrollBarCtrlImpWin.h"
#include "framework/SliderCtrlImpWin.h"
#include "framework/SpinButtonCtrlImpWin.h"
#include "framework/SpinEditCtrlImpWin.h"
#include "framework/SplitterWin.h"
#include "framework/TimeEditCtrlImpWin.h"
#include "framework/TreeCtrlImpWin.h"

#include <memory>
#include <new>

namespace {

// The factory has no data members, so sharing one object carries no state from call to call. It
// has static storage, and users of GetControlsFactory must not delete it.
CVNControlsFactory g_factory;

// When memory for the object itself runs out the answer is null, not an exception. An exception
// thrown inside the constructor still gets through; the colour button's constructor, for one,
// allocates with make_unique.
template <class Win> Win* Make(HWND window) {
    return new (std::nothrow) Win(window);
}

// An implementation that makes its own window.
template <class Win>
Win* MakeWithWindow(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    Win* imp = Make<Win>(nullptr);
    // The answer of Create is dropped, for the tree and list image view kinds as well as the
    // generic one. A non-null result proves only that the object exists, so a caller that depends
    // on the window has to check for it.
    if (imp != nullptr)
        imp->Create(exStyle, style, rect, parent, id);
    return imp;
}

} // namespace

CVNControlsFactory* GetControlsFactory() {
    return &g_factory;
}

void CVNControlsFactory::DestroyImp(CVNCtrlImp* imp) {
    // The virtual destructor of CVNCtrlImp makes this run the concrete class's cleanup: a combo
    // box destroys its owner window, and a colour button ends its subclassing. Deleting null does
    // nothing. The caller's pointer is left dangling, which is why CVNControl::Detach clears its
    // own straight afterwards.
    delete imp;
}

CVNCtrlImp* CVNControlsFactory::CreateGenericImp(DWORD exStyle, DWORD style, const RECT& rect,
                                                 CWnd* parent, UINT id) {
    return MakeWithWindow<CVNCtrlImpWin>(exStyle, style, rect, parent, id);
}

CVNCtrlImp* CVNControlsFactory::CreateGenericImp(HWND window) {
    // This is the object behind a plain CVNControl::Attach. It has no typed interface, so As for a
    // typed kind answers null on it.
    return Make<CVNCtrlImpWin>(window);
}

CVNButtonCtrlImp* CVNControlsFactory::CreateButtonImp(HWND window) {
    return Make<CVNButtonCtrlImpWin>(window);
}

CVNColorButtonCtrlImp* CVNControlsFactory::CreateColorButtonImp(HWND window) {
    // A non-null window is subclassed as soon as the object is made and stays so until DestroyImp,
    // so the object has to be kept for as long as the button should draw its colour.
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

CVNListCtrlImp* CVNControlsFactory::CreateListCtrlImp(HWND window) {
    return Make<CVNListCtrlImpWin>(window);
}

CVNListBoxCtrlImp* CVNControlsFactory::CreateListBoxImp(HWND window) {
    return Make<CVNListBoxCtrlImpWin>(window);
}

CVNComboBoxCtrlImp* CVNControlsFactory::CreateComboBoxImp(HWND window) {
    // CVNComboBoxControl uses both forms: Attach passes the window of an existing combo box, and
    // Create passes null, then calls SetOwnerControl and Create on the result.
    return Make<CVNComboBoxCtrlImpWin>(window);
}

CVNEditComboBoxCtrlImp* CVNControlsFactory::CreateEditComboBoxImp(HWND window) {
    return Make<CVNEditComboBoxCtrlImpWin>(window);
}

CVNBitmapControlImp* CVNControlsFactory::CreateBitmapControlImp(HWND window) {
    return Make<CVNBitmapControlImpWin>(window);
}

CVNTreeCtrlImp* CVNControlsFactory::CreateTreeImp(DWORD exStyle, DWORD style, const RECT& rect,
                                                  CWnd* parent, UINT id) {
    return MakeWithWindow<CVNTreeCtrlImpWin>(exStyle, style, rect, parent, id);
}

CVNTreeCtrlImp* CVNControlsFactory::CreateTreeImp(HWND window) {
    return Make<CVNTreeCtrlImpWin>(window);
}

CVNListImageViewImp* CVNControlsFactory::CreateListImageViewImp(DWORD exStyle, DWORD style,
                                                                const RECT& rect, CWnd* parent,
                                                                UINT id) {
    return MakeWithWindow<CVNListImageViewImpWin>(exStyle, style, rect, parent, id);
}

CVNListImageViewImp* CVNControlsFactory::CreateListImageViewImp(HWND window) {
    return Make<CVNListImageViewImpWin>(window);
}

CVNListImageViewImp* CVNControlsFactory::CreateListImageViewImpMThread(HWND window) {
    // Callers get the same interface as from CreateListImageViewImp, so the choice between the two
    // classes is made only by which function they call.
    return Make<CVNListImageViewImpWin_MThread>(window);
}

CVNCtrlImp* CVNControlsFactory::CreateUnsupportedImp(DWORD, DWORD, const RECT&, CWnd*, UINT) {
    // The answer is null whatever the arguments, so callers need the same null check as for a
    // failed allocation.
    return nullptr;
}

CVNSpinEditCtrlImp* CVNControlsFactory::CreateSpinEditImp(HWND window) {
    return Make<CVNSpinEditCtrlImpWin>(window);
}

CVNSplitterIFace* CVNControlsFactory::CreateSplitter(bool sideBySide, int, const RECT* rect,
                                                     CWnd* parent, bool visible, UINT id,
                                                     int extent) {
    // The rectangle is dereferenced for Create below, so a null one is refused before anything is
    // allocated.
    if (rect == nullptr)
        return nullptr;
    // Held by a unique_ptr so that the early return below deletes the splitter when its window
    // cannot be made. Unlike Make, make_unique throws when memory runs out.
    auto splitter = std::make_unique<CVNSplitterWin>(sideBySide, extent);
    if (!splitter->Create(*rect, parent, id, visible))
        return nullptr;
    // From here the caller owns the splitter, and its window already exists.
    return splitter.release();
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
