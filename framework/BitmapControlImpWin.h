#pragma once
// The bitmap control on a static control of a dialog template, which it subclasses with the
// framework's picture window.

#include "framework/BitmapControlImp.h"
#include "framework/CtrlImpWin.h"
#include "framework/WinStatic.h"

#include <memory>

class CVNBitmapControlImpWin : public CVNCtrlImpWin, public CVNBitmapControlImp {
public:
    explicit CVNBitmapControlImpWin(HWND window);
    ~CVNBitmapControlImpWin() override;

    // Bitmap controls only attach to windows of a dialog template.
    bool Create(DWORD, DWORD, const RECT&, CWnd*, UINT) override { return false; }
    void SetContextMenu(UINT menuId) override;
    void SetDragDropHandler(IVNDragDropHandler* handler) override;
    void EnableDrop(bool enable) override;
    void SetFocusListener(IVNFocusListener* listener, UINT id) override;

    void SetBitmap(UINT resourceId) override;
    void SetImage(const RawImage* image) override;
    HBITMAP SetBitmapHandle(HBITMAP bitmap) override;
    HBITMAP GetBitmapHandle() override;
    bool LoadBitmap(UINT resourceId) override;

    CVNWinStatic& Window() { return *m_picture; }

private:
    std::unique_ptr<CVNWinStatic> m_picture;
    CBitmap m_staticImage;
};
