/*
 * Declares a locking layer over the thumbnail list, usable wherever the base control is expected
 * because the locked methods are overrides with the same signatures. A call made through a base
 * pointer or reference therefore still arrives here first, takes the mutex and goes on to the base
 * version. To bring a further base operation under the lock, it must be virtual, be overridden
 * here and forward in the same pattern.
 */
#pragma once
// The list image view for calls from any thread: each operation runs under one process-wide
// named lock and flushes the thread's drawing before letting go. Windows still belong to the
// user-interface thread; the lock serialises, it does not marshal calls.

#include "framework/ListImageViewImpWin.h"

#include "platform/afx/Mutex.h"

// Members that are not redeclared here, such as Create, MakeItemBitmap and Window, run the base
// code directly without taking the mutex.
class CVNListImageViewImpWin_MThread : public CVNListImageViewImpWin {
public:
    // Instances share a lock because they open the mutex by this one name. A control using another
    // name would no longer wait for the rest.
    static constexpr const wchar_t* kMutexName = L"Quorvane_ListControlsSync_Mutex";

    explicit CVNListImageViewImpWin_MThread(HWND window);

    void Enable(bool enable) override;
    bool IsEnabled() override;
    void Show(bool show) override;
    bool IsVisible() override;
    void Redraw(bool updateNow) override;
    void Invalidate() override;
    void InvalidateRect(const RECT* rect) override;
    void Update() override;
    void SetFocus() override;
    void SetText(const CString& text) override;
    void GetText(CString& text) override;
    bool HasFocus() override;
    void SetFont(const CVNFontData& font) override;
    void MoveWindow(const RECT& rect) override;
    void SetContextMenu(UINT menuId) override;
    void SetDragDropHandler(IVNDragDropHandler* handler) override;
    void EnableDrop(bool enable) override;
    void SetFocusListener(IVNFocusListener* listener, UINT id) override;
    void GetClientRect(RECT* rect) override;
    int GetScrollPos(bool vertical) override;
    void ScrollTo(bool vertical, int position) override;
    int GetScrollInfo(bool vertical, int* minimum, int* maximum, int* position) override;
    void SetImageSize(int width, int height, int a2, int a3, int a4) override;
    void BeginInsert(int count, int position) override;
    int EndInsert(int a0) override;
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
    // The signature must keep the reference, both to override the base method and to pass its
    // change of index back to the caller.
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

private:
    // Each control has its own CMutex object, but the shared name makes them refer to one kernel
    // mutex. As a member of the derived class it is destroyed before the base destructor runs, so
    // base cleanup must not rely on it.
    CMutex m_mutex;
};
