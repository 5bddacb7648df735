/*
 * Declares a thumbnail list control that joins the list image view interface to the general window
 * control base and owns the list window it works on. Batch progress, thumbnail size and the
 * default bitmap are kept as members, so successive calls depend on what earlier ones left there.
 * The operations are virtual, which lets CVNListImageViewImpWin_MThread put a lock around them and
 * then call the versions declared here.
 */
#pragma once
// The list image view on a list view in icon mode: thumbnails from raw images, centred on the
// fill colour in square bitmaps of the thumbnail size, reserved and filled in batches.

#include "framework/CtrlImpWin.h"
#include "framework/ListCtrlWnd.h"
#include "framework/ListImageViewImp.h"

#include "platform/afx/GdiObject.h"

#include <memory>

// Enable, Show, Redraw, SetFont and other general control calls are not redeclared here but come
// in through the bases. The threaded subclass calls them qualified with this class name, so a
// lookup across both bases must stay unambiguous.
class CVNListImageViewImpWin : public CVNListImageViewImp, public CVNCtrlImpWin {
public:
    static constexpr UINT kDefaultImageId = 100;

    explicit CVNListImageViewImpWin(HWND window);
    // Virtual through the base, so deleting the control by a base pointer still destroys the list
    // window object and the default bitmap held below.
    ~CVNListImageViewImpWin() override;

    bool Create(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
    void SetContextMenu(UINT menuId) override;
    void SetDragDropHandler(IVNDragDropHandler* handler) override;
    void EnableDrop(bool enable) override;
    void SetFocusListener(IVNFocusListener* listener, UINT id) override;
    // Scrolls the named axis only.
    void ScrollTo(bool vertical, int position) override;

    void SetImageSize(int width, int height, int, int, int) override;
    void BeginInsert(int count, int position) override;
    int EndInsert(int) override;
    void AddItem(const CString& text, const RawImage* image, CVNDBItemUserData* data) override;
    void SetItemAt(int index, const CString& text, const RawImage* image,
                   CVNDBItemUserData* data) override;
    void SetItemImage(int index, const RawImage* image) override;
    int GetItemCount() override;
    void DeleteAllItems() override;
    int InsertSelectedItem(int index, const CString& text, const RawImage* image,
                           CVNDBItemUserData* data) override;
    int InsertItem(int index, const CString& text, const RawImage* image,
                   CVNDBItemUserData* data) override;
    CVNDBItemUserData* GetItemData(int index) override;
    void SetItemData(int index, CVNDBItemUserData* data, bool deleteOld) override;
    void SelectItem(int index) override;
    void DeselectAll() override;
    void SelectAll() override;
    void EnsureVisible(int index, bool partialOk) override;
    int GetHotItem() override;
    int GetFirstSelected() override;
    // The index goes in by reference, so the call can move the caller's own variable along during
    // a walk over the selection.
    int GetNextSelected(int& index) override;
    void SetMultiSelect(bool multiple) override;
    bool IsMultiSelect() override;
    bool SetItemText(int index, const CString& text) override;
    void GetItemText(int index, CString& text) override;
    HWND EditLabel(int index) override;
    bool IsEditingLabel() override;
    bool IsLabelModified() override;
    void EndEditLabel(bool cancel) override;
    void SetLabelsReadOnly(bool readOnly) override;
    void EnableDrag(bool enable) override;
    void SetDragListener(IVNDragStartListener* listener) override;
    int HitTest(const POINT& point, bool exact) override;
    bool GetItemRect(int index, RECT* rect) override;
    bool Cut() override;
    bool Clear() override;
    bool Copy() override;
    bool Paste() override;
    bool CanCut() override;
    bool CanClear() override;
    bool CanCopy() override;
    bool CanPaste() override;
    bool LoadDefaultImage(UINT resourceId) override;
    bool SetBackgroundBitmap(UINT resourceId) override;
    HBITMAP MakeItemBitmap(const RawImage* image, bool* owned, COLORREF fill) override;

    // Dereferences m_list without a check, so call it only while m_list holds a window. The
    // reference must not outlive this object.
    CVNListCtrlWnd& Window() { return *m_list; }

private:
    HIMAGELIST NormalImages() const;
    // Sets an item's text and image, then its data.
    void FillItem(int index, int imageIndex, const CString& text, CVNDBItemUserData* data);
    // Puts the bitmap at the image index (replacing one that is there) and answers the index.
    int PlaceImage(int imageIndex, const RawImage* image);
    int InsertWithImage(int index, const CString& text, const RawImage* image,
                        CVNDBItemUserData* data, bool selected);

    std::unique_ptr<CVNListCtrlWnd> m_list;
    // AddItem takes no index and BeginInsert returns nothing, so progress through a batch is kept
    // here and in m_filled, not by the caller.
    int m_pending = 0;
    int m_filled = 0;
    // Starts at 32 by 32, so a thumbnail size is defined even before SetImageSize is called.
    int m_thumbWidth = 32;
    int m_thumbHeight = 32;
    // The CBitmap owns its GDI handle and deletes it when the control is destroyed.
    CBitmap m_defaultImage;
    bool m_created = false;
};
