#pragma once
// The list image view interface of the control bridge: a list view in icon mode whose items
// carry thumbnails made from raw images, filled in batches.

#include "framework/CtrlImp.h"

#include "platform/base/String.h"

class CVNDBItemUserData;
class IVNDragStartListener;
struct RawImage;

class CVNListImageViewImp : public virtual CVNCtrlImp {
public:
    virtual void SetImageSize(int width, int height, int, int, int) = 0;
    // Reserves count empty items at position (at the end when it is outside the items).
    virtual void BeginInsert(int count, int position) = 0;
    virtual int EndInsert(int) = 0;
    virtual void Reserved1(int, int, int) {}
    virtual void AddItem(const CString& text, const RawImage* image, CVNDBItemUserData* data) = 0;
    virtual void SetItemAt(int index, const CString& text, const RawImage* image,
                           CVNDBItemUserData* data) = 0;
    virtual void SetItemImage(int index, const RawImage* image) = 0;
    virtual void Reserved2(int) {}
    virtual int GetItemCount() = 0;
    virtual void DeleteAllItems() = 0;
    virtual int InsertSelectedItem(int index, const CString& text, const RawImage* image,
                                   CVNDBItemUserData* data) = 0;
    virtual int InsertItem(int index, const CString& text, const RawImage* image,
                           CVNDBItemUserData* data) = 0;
    virtual void Reserved3(int) {}
    virtual CVNDBItemUserData* GetItemData(int index) = 0;
    virtual void SetItemData(int index, CVNDBItemUserData* data, bool deleteOld) = 0;
    virtual void SelectItem(int index) = 0;
    virtual void DeselectAll() = 0;
    virtual void SelectAll() = 0;
    virtual void EnsureVisible(int index, bool partialOk) = 0;
    virtual int GetHotItem() = 0;
    virtual int GetFirstSelected() = 0;
    virtual int GetNextSelected(int& index) = 0;
    virtual void SetMultiSelect(bool multiple) = 0;
    virtual bool IsMultiSelect() = 0;
    virtual bool SetItemText(int index, const CString& text) = 0;
    virtual void GetItemText(int index, CString& text) = 0;
    virtual HWND EditLabel(int index) = 0;
    virtual bool IsEditingLabel() = 0;
    virtual bool IsLabelModified() = 0;
    virtual void EndEditLabel(bool cancel) = 0;
    virtual void SetLabelsReadOnly(bool readOnly) = 0;
    virtual void EnableDrag(bool enable) = 0;
    virtual void SetDragListener(IVNDragStartListener* listener) = 0;
    virtual bool Reserved4(int, int, int) { return false; }
    // Not exact: the item a drop at the point would go before (−1 past the last row).
    virtual int HitTest(const POINT& point, bool exact) = 0;
    virtual bool GetItemRect(int index, RECT* rect) = 0;
    virtual bool Cut() = 0;
    virtual bool Clear() = 0;
    virtual bool Copy() = 0;
    virtual bool Paste() = 0;
    virtual bool CanCut() = 0;
    virtual bool CanClear() = 0;
    virtual bool CanCopy() = 0;
    virtual bool CanPaste() = 0;
    virtual bool LoadDefaultImage(UINT resourceId) = 0;
    virtual bool SetBackgroundBitmap(UINT resourceId) = 0;
    // The thumbnail for an image; owned tells whether the caller must delete it. A missing
    // image gives the default image (not owned); an unusable one gives none.
    virtual HBITMAP MakeItemBitmap(const RawImage* image, bool* owned, COLORREF fill) = 0;
};
