#pragma once
// The one place where control implementations are made and destroyed. Every creation answers
// the typed interface of a new object (the caller owns it and gives it back through
// DestroyImp), or null. A null window makes the object without one; its Create makes it later.
// The tree, list, bitmap, list image view and splitter kinds answer null for now.

#include "platform/base/WinTypes.h"

class CVNBitmapControlImp;
class CVNButtonCtrlImp;
class CVNColorButtonCtrlImp;
class CVNComboBoxCtrlImp;
class CVNCtrlImp;
class CVNDataTimePickerCtrlImp;
class CVNEditComboBoxCtrlImp;
class CVNEditCtrlImp;
class CVNFocusedButtonCtrlImp;
class CVNListBoxCtrlImp;
class CVNListCtrlImp;
class CVNListImageViewImp;
class CVNProgressCtrlImp;
class CVNScrollBarCtrlImp;
class CVNSliderCtrlImp;
class CVNSpinButtonCtrlImp;
class CVNSpinEditCtrlImp;
class CVNSplitterIFace;
class CVNTimeEditCtrlImp;
class CVNTreeCtrlImp;
class CWnd;

class CVNControlsFactory {
public:
    virtual void DestroyImp(CVNCtrlImp* imp);
    // Answers the object even when its window could not be made.
    virtual CVNCtrlImp* CreateGenericImp(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent,
                                         UINT id);
    virtual CVNCtrlImp* CreateGenericImp(HWND window);
    virtual CVNButtonCtrlImp* CreateButtonImp(HWND window);
    virtual CVNColorButtonCtrlImp* CreateColorButtonImp(HWND window);
    virtual CVNFocusedButtonCtrlImp* CreateFocusedButtonImp(HWND window);
    virtual CVNSpinButtonCtrlImp* CreateSpinButtonImp(HWND window);
    virtual CVNEditCtrlImp* CreateEditImp(HWND window);
    virtual CVNProgressCtrlImp* CreateProgressImp(HWND window);
    virtual CVNSliderCtrlImp* CreateSliderImp(HWND window);
    virtual CVNListCtrlImp* CreateListCtrlImp(HWND window);
    virtual CVNListBoxCtrlImp* CreateListBoxImp(HWND window);
    virtual CVNComboBoxCtrlImp* CreateComboBoxImp(HWND window);
    virtual CVNEditComboBoxCtrlImp* CreateEditComboBoxImp(HWND window);
    virtual CVNBitmapControlImp* CreateBitmapControlImp(HWND window);
    virtual CVNTreeCtrlImp* CreateTreeImp(DWORD exStyle, DWORD style, const RECT& rect,
                                          CWnd* parent, UINT id);
    virtual CVNTreeCtrlImp* CreateTreeImp(HWND window);
    virtual CVNListImageViewImp* CreateListImageViewImp(DWORD exStyle, DWORD style,
                                                        const RECT& rect, CWnd* parent, UINT id);
    virtual CVNListImageViewImp* CreateListImageViewImp(HWND window);
    virtual CVNListImageViewImp* CreateListImageViewImpMThread(HWND window);
    virtual CVNCtrlImp* CreateUnsupportedImp(DWORD exStyle, DWORD style, const RECT& rect,
                                             CWnd* parent, UINT id);
    virtual CVNSpinEditCtrlImp* CreateSpinEditImp(HWND window);
    virtual CVNSplitterIFace* CreateSplitter(bool vertical, int position, const RECT* rect,
                                             int fourth, int fifth, int sixth, int extent);
    virtual CVNDataTimePickerCtrlImp* CreateDateTimePickerImp(HWND window);
    virtual CVNTimeEditCtrlImp* CreateTimeEditImp(HWND window);
    virtual CVNScrollBarCtrlImp* CreateScrollBarImp(HWND window);
    virtual ~CVNControlsFactory() = default;
};

// The process's one factory.
CVNControlsFactory* GetControlsFactory();
