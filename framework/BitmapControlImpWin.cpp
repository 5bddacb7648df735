/*
 * Puts a picture window over a dialog's static control for as long as this object lives. Pictures
 * take two ways: SetBitmap hands an image to the control by message, while the other setters store
 * theirs in m_picture.
 */
#include "framework/BitmapControlImpWin.h"

#include "platform/controls/ControlTypes.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/user/User.h"

CVNBitmapControlImpWin::CVNBitmapControlImpWin(HWND window)
    : CVNCtrlImpWin(window), m_picture(std::make_unique<CVNWinStatic>()) {
    if (window == nullptr)
        return;
    // The window paints its picture itself; its class stays as every static has it.
    const LONG style = ::GetWindowLongW(window, GWL_STYLE);
    ::SetWindowLongW(window, GWL_STYLE,
                     (style & ~0x1F) | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | SS_OWNERDRAW);
    // By now SS_OWNERDRAW has replaced the low five style bits, which hold the static's type.
    m_picture->SubclassWindow(window);
}

CVNBitmapControlImpWin::~CVNBitmapControlImpWin() {
    // The window belongs to the dialog and can outlive this object, so its messages must stop
    // going to m_picture. If it is already destroyed there is nothing to undo.
    if (m_picture->GetSafeHwnd() != nullptr)
        m_picture->UnsubclassWindow();
}

void CVNBitmapControlImpWin::SetContextMenu(UINT menuId) {
    m_picture->SetContextMenuId(menuId);
}

void CVNBitmapControlImpWin::SetDragDropHandler(IVNDragDropHandler* handler) {
    m_picture->CVNDragDropPane::SetDragDropHandler(handler);
}

void CVNBitmapControlImpWin::EnableDrop(bool enable) {
    if (enable)
        m_picture->RegisterDropTarget(m_picture.get());
    else
        m_picture->RevokeDropTarget();
}

void CVNBitmapControlImpWin::SetFocusListener(IVNFocusListener* listener, UINT id) {
    m_picture->SetFocusListener(listener, static_cast<int>(id));
}

void CVNBitmapControlImpWin::SetBitmap(UINT resourceId) {
    m_staticImage.DeleteObject();
    m_staticImage.LoadBitmap(resourceId);
    // The control gets the handle, not a copy, so m_staticImage keeps the bitmap. If loading
    // failed, the handle is null and the image is cleared.
    Send(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_staticImage.GetSafeHandle()));
}

void CVNBitmapControlImpWin::SetImage(const RawImage* image) {
    m_picture->SetPictureFromPixels(image);
}

HBITMAP CVNBitmapControlImpWin::SetBitmapHandle(HBITMAP bitmap) {
    return m_picture->SetPicture(bitmap);
}

HBITMAP CVNBitmapControlImpWin::GetBitmapHandle() {
    return m_picture->GetPicture();
}

bool CVNBitmapControlImpWin::LoadBitmap(UINT resourceId) {
    return m_picture->LoadBitmapResource(resourceId);
}
