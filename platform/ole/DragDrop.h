#pragma once
// Drag and drop between the windows of this process. A window that accepts drops registers
// an IDropTarget; DoDragDrop then runs a modal loop with the mouse captured: it asks the
// source after every mouse and key event whether to go on (IDropSource::QueryContinueDrag),
// finds the registered target under the cursor (the window there or its nearest registered
// parent), tells targets of entering, moving and leaving, lets the source show the answered
// effect (IDropSource::GiveFeedback, or the standard drag cursors) and ends with a drop or a
// cancel. Drops from other programs do not exist here.

#include "platform/ole/DataObject.h"

using DROPEFFECT = DWORD;
constexpr DROPEFFECT DROPEFFECT_NONE = 0;
constexpr DROPEFFECT DROPEFFECT_COPY = 1;
constexpr DROPEFFECT DROPEFFECT_MOVE = 2;
constexpr DROPEFFECT DROPEFFECT_LINK = 4;
constexpr DROPEFFECT DROPEFFECT_SCROLL = 0x80000000;

// Key state bits beside the MK_* of the mouse messages.
constexpr DWORD MK_ALT = 0x20;

constexpr HRESULT DRAGDROP_S_DROP = 0x00040100;
constexpr HRESULT DRAGDROP_S_CANCEL = 0x00040101;
constexpr HRESULT DRAGDROP_S_USEDEFAULTCURSORS = 0x00040102;
constexpr HRESULT DRAGDROP_E_NOTREGISTERED = static_cast<HRESULT>(0x80040100);
constexpr HRESULT DRAGDROP_E_ALREADYREGISTERED = static_cast<HRESULT>(0x80040101);
constexpr HRESULT DRAGDROP_E_INVALIDHWND = static_cast<HRESULT>(0x80040102);

struct POINTL {
    LONG x;
    LONG y;
};

inline constexpr IID IID_IDropSource = OleInterfaceId(0x00000121);
inline constexpr IID IID_IDropTarget = OleInterfaceId(0x00000122);

class IDropSource : public IUnknown {
public:
    // S_OK to go on, DRAGDROP_S_DROP to drop, DRAGDROP_S_CANCEL to stop without a drop.
    virtual HRESULT QueryContinueDrag(BOOL fEscapePressed, DWORD grfKeyState) = 0;
    // DRAGDROP_S_USEDEFAULTCURSORS lets the loop show the standard cursor of the effect.
    virtual HRESULT GiveFeedback(DWORD dwEffect) = 0;

protected:
    ~IDropSource() = default;
};
using LPDROPSOURCE = IDropSource*;

// Points are screen coordinates; *pdwEffect comes in as the effects the source allows and
// goes out as the target's answer.
class IDropTarget : public IUnknown {
public:
    virtual HRESULT DragEnter(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt,
                              DWORD* pdwEffect) = 0;
    virtual HRESULT DragOver(DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) = 0;
    virtual HRESULT DragLeave() = 0;
    virtual HRESULT Drop(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) = 0;

protected:
    ~IDropTarget() = default;
};
using LPDROPTARGET = IDropTarget*;

// The window holds a reference to the target until RevokeDragDrop.
HRESULT RegisterDragDrop(HWND hwnd, LPDROPTARGET pDropTarget);
HRESULT RevokeDragDrop(HWND hwnd);
// DRAGDROP_S_DROP with the target's answer in *pdwEffect (DROPEFFECT_NONE when nothing
// accepted the drop), DRAGDROP_S_CANCEL (*pdwEffect untouched), or an error for missing
// arguments and for a drag started while another runs.
HRESULT DoDragDrop(LPDATAOBJECT pDataObj, LPDROPSOURCE pDropSource, DWORD dwOKEffects,
                   DWORD* pdwEffect);

namespace platform::ole {

// The key state of a drag (MK_* bits) as the keyboard and mouse are now.
DWORD DragKeyState();
// The registered target of the window or of its nearest registered parent; null when none.
IDropTarget* FindDropTarget(HWND hwnd, HWND* registeredWindow = nullptr);

} // namespace platform::ole
