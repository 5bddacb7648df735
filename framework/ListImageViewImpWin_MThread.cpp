/*
 * Serialises calls into the thumbnail list by wrapping base class methods one for one. Control
 * takes the same path through each forwarding method: a local CVNSingleLock acquires the shared
 * mutex, the base version runs with unchanged arguments, and the lock's destructor flushes and
 * releases on the way out, also when an exception unwinds the call. The items, the selection and
 * the batch counters stay in the base; this class adds only the mutex. One hold spans one call, so
 * an index or answer carried into the next call may be outdated by another thread.
 */
#include "framework/ListImageViewImpWin_MThread.h"

#include "platform/afx/SingleLock.h"
#include "platform/gdi/Gdi.h"

namespace {

// Holds the lock for one operation; the thread's drawing is flushed before it is let go.
class CVNSingleLock : public CSingleLock {
public:
    // TRUE makes the base constructor wait for the mutex at once and without a time limit, so the
    // statements after the declaration run under the lock. A thread that already owns a Win32
    // mutex passes straight through, which lets base code call back into these overrides without
    // blocking itself; each nested level is undone by its own destructor.
    explicit CVNSingleLock(CMutex* mutex) : CSingleLock(mutex, TRUE) {}
    ~CVNSingleLock() override {
        // GDI may queue drawing calls per thread. Without the flush, this thread's output could
        // still be waiting when the next thread enters and draws.
        GdiFlush();
        // Must follow the flush. The base destructor then finds the lock already released and does
        // nothing more.
        Unlock();
    }
};

} // namespace

// The base is constructed before m_mutex exists, so its constructor runs without the lock. FALSE
// leaves the mutex unowned; with TRUE a creating thread would hold it from the start and shut the
// other threads out.
CVNListImageViewImpWin_MThread::CVNListImageViewImpWin_MThread(HWND window)
    : CVNListImageViewImpWin(window), m_mutex(FALSE, kMutexName) {}

void CVNListImageViewImpWin_MThread::Enable(bool enable) {
    // The lock has to be a named local. An unnamed temporary would be destroyed at the end of its
    // own statement, and the base call would run without the mutex.
    CVNSingleLock lock(&m_mutex);
    // The class name in front switches off virtual dispatch. A plain Enable(enable) would select
    // this override again and recurse without end.
    CVNListImageViewImpWin::Enable(enable);
}

bool CVNListImageViewImpWin_MThread::IsEnabled() {
    CVNSingleLock lock(&m_mutex);
    // The return value is computed before the local lock is destroyed, so the state is read while
    // the mutex is held. The caller receives a snapshot.
    return CVNListImageViewImpWin::IsEnabled();
}

void CVNListImageViewImpWin_MThread::Show(bool show) {
    CVNSingleLock lock(&m_mutex);
    CVNListImageViewImpWin::Show(show);
}

bool CVNListImageViewImpWin_MThread::IsVisible() {
    CVNSingleLock lock(&m_mutex);
    return CVNListImageViewImpWin::IsVisible();
}

void CVNListImageViewImpWin_MThread::Redraw(bool updateNow) {
    CVNSingleLock lock(&m_mutex);
    CVNListImageViewImpWin::Redraw(updateNow);
}

void CVNListImageViewImpWin_MThread::Invalidate() {
    CVNSingleLock lock(&m_mutex);
    CVNListImageViewImpWin::Invalidate();
}

void CVNListImageViewImpWin_MThread::InvalidateRect(const RECT* rect) {
    CVNSingleLock lock(&m_mutex);
    CVNListImageViewImpWin::InvalidateRect(rect);
}

void CVNListImageViewImpWin_MThread::Update() {
    CVNSingleLock lock(&m_mutex);
    CVNListImageViewImpWin::Update();
}

void CVNListImageViewImpWin_MThread::SetFocus() {
    CVNSingleLock lock(&m_mutex);
    CVNListImageViewImpWin::SetFocus();
}

void CVNListImageViewImpWin_MThread::SetText(const CString& text) {
    CVNSingleLock lock(&m_mutex);
    CVNListImageViewImpWin::SetText(text);
}

// The string is filled before the mutex is released, so the caller can read its own copy
// afterwards without holding anything.
void CVNListImageViewImpWin_MThread::GetText(CString& text) {
    CVNSingleLock lock(&m_mutex);
    CVNListImageViewImpWin::GetText(text);
}

bool CVNListImageViewImpWin_MThread::HasFocus() {
    CVNSingleLock lock(&m_mutex);
    return CVNListImageViewImpWin::HasFocus();
}

void CVNListImageViewImpWin_MThread::SetFont(const CVNFontData& font) {
    CVNSingleLock lock(&m_mutex);
    CVNListImageViewImpWin::SetFont(font);
}

void CVNListImageViewImpWin_MThread::MoveWindow(const RECT& rect) {
    CVNSingleLock lock(&m_mutex);
    CVNListImageViewImpWin::MoveWindow(rect);
}

void CVNListImageViewImpWin_MThread::SetContextMenu(UINT menuId) {
    CVNSingleLock lock(&m_mutex);
    CVNListImageViewImpWin::SetContextMenu(menuId);
}

void CVNListImageViewImpWin_MThread::SetDragDropHandler(IVNDragDropHandler* handler) {
    CVNSingleLock lock(&m_mutex);
    CVNListImageViewImpWin::SetDragDropHandler(handler);
}

void CVNListImageViewImpWin_MThread::EnableDrop(bool enable) {
    CVNSingleLock lock(&m_mutex);
    CVNListImageViewImpWin::EnableDrop(enable);
}

void CVNListImageViewImpWin_MThread::SetFocusListener(IVNFocusListener* listener, UINT id) {
    CVNSingleLock lock(&m_mutex);
    CVNListImageViewImpWin::SetFocusListener(listener, id);
}

// The rectangle describes the moment of the call; a MoveWindow from another thread can outdate it
// as soon as the mutex is free.
void CVNListImageViewImpWin_MThread::GetClientRect(RECT* rect) {
    CVNSingleLock lock(&m_mutex);
    CVNListImageViewImpWin::GetClientRect(rect);
}

int CVNListImageViewImpWin_MThread::GetScrollPos(bool vertical) {
    CVNSingleLock lock(&m_mutex);
    return CVNListImageViewImpWin::GetScrollPos(vertical);
}

void CVNListImageViewImpWin_MThread::ScrollTo(bool vertical, int position) {
    CVNSingleLock lock(&m_mutex);
    CVNListImageViewImpWin::ScrollTo(vertical, position);
}

// Fetching the range and the position in one call keeps them under one hold, so no scroll made
// through this class can fall between them.
int CVNListImageViewImpWin_MThread::GetScrollInfo(bool vertical, int* minimum, int* maximum,
                                                  int* position) {
    CVNSingleLock lock(&m_mutex);
    return CVNListImageViewImpWin::GetScrollInfo(vertical, minimum, maximum, position);
}

// The last three parameters have names here only so that they can be forwarded; the base declares
// them without any.
void CVNListImageViewImpWin_MThread::SetImageSize(int width, int height, int a2, int a3, int a4) {
    CVNSingleLock lock(&m_mutex);
    CVNListImageViewImpWin::SetImageSize(width, height, a2, a3, a4);
}

// The mutex is released again before the first AddItem. The batch counters belong to the control
// and not to a thread, so one thread should carry a batch through to EndInsert while no other
// inserts.
void CVNListImageViewImpWin_MThread::BeginInsert(int count, int position) {
    CVNSingleLock lock(&m_mutex);
    CVNListImageViewImpWin::BeginInsert(count, position);
}

int CVNListImageViewImpWin_MThread::EndInsert(int a0) {
    CVNSingleLock lock(&m_mutex);
    return CVNListImageViewImpWin::EndInsert(a0);
}

void CVNListImageViewImpWin_MThread::AddItem(const CString& text, const RawImage* image,
                                             CVNDBItemUserData* data) {
    CVNSingleLock lock(&m_mutex);
    CVNListImageViewImpWin::AddItem(text, image, data);
}

// Text, image and data go in under one hold. Separate calls to SetItemText, SetItemImage and
// SetItemData would let another thread read the item between the steps.
void CVNListImageViewImpWin_MThread::SetItemAt(int index, const CString& text,
                                               const RawImage* image, CVNDBItemUserData* data) {
    CVNSingleLock lock(&m_mutex);
    CVNListImageViewImpWin::SetItemAt(index, text, image, data);
}

void CVNListImageViewImpWin_MThread::SetItemImage(int index, const RawImage* image) {
    CVNSingleLock lock(&m_mutex);
    CVNListImageViewImpWin::SetItemImage(index, image);
}

// Good only for the moment of the call: if this answers 10 and another thread then runs
// DeleteAllItems, index 9 no longer names an item.
int CVNListImageViewImpWin_MThread::GetItemCount() {
    CVNSingleLock lock(&m_mutex);
    return CVNListImageViewImpWin::GetItemCount();
}

void CVNListImageViewImpWin_MThread::DeleteAllItems() {
    CVNSingleLock lock(&m_mutex);
    CVNListImageViewImpWin::DeleteAllItems();
}

int CVNListImageViewImpWin_MThread::InsertSelectedItem(int index, const CString& text,
                                                       const RawImage* image,
                                                       CVNDBItemUserData* data) {
    CVNSingleLock lock(&m_mutex);
    return CVNListImageViewImpWin::InsertSelectedItem(index, text, image, data);
}

// Indexes shift with later inserts: an item placed at index 3 moves to index 4 once another thread
// inserts one at index 0.
int CVNListImageViewImpWin_MThread::InsertItem(int index, const CString& text,
                                               const RawImage* image, CVNDBItemUserData* data) {
    CVNSingleLock lock(&m_mutex);
    return CVNListImageViewImpWin::InsertItem(index, text, image, data);
}

// Only the lookup is locked. The caller uses the pointer after the release, when another thread
// may already have given the item different data through SetItemData.
CVNDBItemUserData* CVNListImageViewImpWin_MThread::GetItemData(int index) {
    CVNSingleLock lock(&m_mutex);
    return CVNListImageViewImpWin::GetItemData(index);
}

void CVNListImageViewImpWin_MThread::SetItemData(int index, CVNDBItemUserData* data,
                                                 bool deleteOld) {
    CVNSingleLock lock(&m_mutex);
    CVNListImageViewImpWin::SetItemData(index, data, deleteOld);
}

void CVNListImageViewImpWin_MThread::SelectItem(int index) {
    CVNSingleLock lock(&m_mutex);
    CVNListImageViewImpWin::SelectItem(index);
}

// Clearing the selection and then calling SelectItem are two holds, so another thread can find the
// list with nothing selected in between.
void CVNListImageViewImpWin_MThread::DeselectAll() {
    CVNSingleLock lock(&m_mutex);
    CVNListImageViewImpWin::DeselectAll();
}

void CVNListImageViewImpWin_MThread::SelectAll() {
    CVNSingleLock lock(&m_mutex);
    CVNListImageViewImpWin::SelectAll();
}

void CVNListImageViewImpWin_MThread::EnsureVisible(int index, bool partialOk) {
    CVNSingleLock lock(&m_mutex);
    CVNListImageViewImpWin::EnsureVisible(index, partialOk);
}

int CVNListImageViewImpWin_MThread::GetHotItem() {
    CVNSingleLock lock(&m_mutex);
    return CVNListImageViewImpWin::GetHotItem();
}

int CVNListImageViewImpWin_MThread::GetFirstSelected() {
    CVNSingleLock lock(&m_mutex);
    return CVNListImageViewImpWin::GetFirstSelected();
}

// A walk begun with GetFirstSelected takes the mutex afresh at every step. If another thread
// changes the selection between steps, the walk can miss items or meet one twice.
int CVNListImageViewImpWin_MThread::GetNextSelected(int& index) {
    CVNSingleLock lock(&m_mutex);
    return CVNListImageViewImpWin::GetNextSelected(index);
}

void CVNListImageViewImpWin_MThread::SetMultiSelect(bool multiple) {
    CVNSingleLock lock(&m_mutex);
    CVNListImageViewImpWin::SetMultiSelect(multiple);
}

bool CVNListImageViewImpWin_MThread::IsMultiSelect() {
    CVNSingleLock lock(&m_mutex);
    return CVNListImageViewImpWin::IsMultiSelect();
}

bool CVNListImageViewImpWin_MThread::SetItemText(int index, const CString& text) {
    CVNSingleLock lock(&m_mutex);
    return CVNListImageViewImpWin::SetItemText(index, text);
}

void CVNListImageViewImpWin_MThread::GetItemText(int index, CString& text) {
    CVNSingleLock lock(&m_mutex);
    CVNListImageViewImpWin::GetItemText(index, text);
}

// The mutex covers only the start of the edit. It is free again while the user types, and
// IsEditingLabel, IsLabelModified and EndEditLabel each acquire it for themselves.
HWND CVNListImageViewImpWin_MThread::EditLabel(int index) {
    CVNSingleLock lock(&m_mutex);
    return CVNListImageViewImpWin::EditLabel(index);
}

bool CVNListImageViewImpWin_MThread::IsEditingLabel() {
    CVNSingleLock lock(&m_mutex);
    return CVNListImageViewImpWin::IsEditingLabel();
}

bool CVNListImageViewImpWin_MThread::IsLabelModified() {
    CVNSingleLock lock(&m_mutex);
    return CVNListImageViewImpWin::IsLabelModified();
}

void CVNListImageViewImpWin_MThread::EndEditLabel(bool cancel) {
    CVNSingleLock lock(&m_mutex);
    CVNListImageViewImpWin::EndEditLabel(cancel);
}

void CVNListImageViewImpWin_MThread::SetLabelsReadOnly(bool readOnly) {
    CVNSingleLock lock(&m_mutex);
    CVNListImageViewImpWin::SetLabelsReadOnly(readOnly);
}

void CVNListImageViewImpWin_MThread::EnableDrag(bool enable) {
    CVNSingleLock lock(&m_mutex);
    CVNListImageViewImpWin::EnableDrag(enable);
}

void CVNListImageViewImpWin_MThread::SetDragListener(IVNDragStartListener* listener) {
    CVNSingleLock lock(&m_mutex);
    CVNListImageViewImpWin::SetDragListener(listener);
}

int CVNListImageViewImpWin_MThread::HitTest(const POINT& point, bool exact) {
    CVNSingleLock lock(&m_mutex);
    return CVNListImageViewImpWin::HitTest(point, exact);
}

// The success flag and the rectangle come from the same hold, so they agree with each other.
bool CVNListImageViewImpWin_MThread::GetItemRect(int index, RECT* rect) {
    CVNSingleLock lock(&m_mutex);
    return CVNListImageViewImpWin::GetItemRect(index, rect);
}

// If the base reaches Copy or Clear by virtual dispatch, those overrides acquire the mutex again
// on the same thread, which succeeds at once.
bool CVNListImageViewImpWin_MThread::Cut() {
    CVNSingleLock lock(&m_mutex);
    return CVNListImageViewImpWin::Cut();
}

bool CVNListImageViewImpWin_MThread::Clear() {
    CVNSingleLock lock(&m_mutex);
    return CVNListImageViewImpWin::Clear();
}

bool CVNListImageViewImpWin_MThread::Copy() {
    CVNSingleLock lock(&m_mutex);
    return CVNListImageViewImpWin::Copy();
}

bool CVNListImageViewImpWin_MThread::Paste() {
    CVNSingleLock lock(&m_mutex);
    return CVNListImageViewImpWin::Paste();
}

// A true answer reserves nothing: the mutex is released before the caller can act on it, so Cut's
// own result is what counts.
bool CVNListImageViewImpWin_MThread::CanCut() {
    CVNSingleLock lock(&m_mutex);
    return CVNListImageViewImpWin::CanCut();
}

bool CVNListImageViewImpWin_MThread::CanClear() {
    CVNSingleLock lock(&m_mutex);
    return CVNListImageViewImpWin::CanClear();
}

bool CVNListImageViewImpWin_MThread::CanCopy() {
    CVNSingleLock lock(&m_mutex);
    return CVNListImageViewImpWin::CanCopy();
}

// Paste takes the mutex anew after this check, so conditions may have changed by the time it runs.
bool CVNListImageViewImpWin_MThread::CanPaste() {
    CVNSingleLock lock(&m_mutex);
    return CVNListImageViewImpWin::CanPaste();
}
