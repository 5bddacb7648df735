/*
 * Keeps a tree of rectangles in step: bounds, edge handles, attached children and captions move
 * together, and the draw manager at the top of the parent chain is told what to repaint. Bounds
 * set here pass through PutBounds, which stores them, invalidates, lays out the handles and sends
 * an own event; OnEvent in a listening drawing turns that into a follow-up move or a resize.
 * ChangeBounds, MoveTo and MoveBy wrap such a quiet change and also post an outer event. A drawing
 * must be linked to a parent before these reach a manager, since it is looked up through the
 * parents.
 */
#include "gantt/KTDDrawing.h"

#include "gantt/KTDDrawManager.h"
#include "gantt/KTDOrderedList.h"
#include "gantt/KTDStyle.h"
#include "gantt/KTDTextDrawing.h"
#include "gantt/KTDUpdateScope.h"

#include <algorithm>
#include <array>

namespace {

// A negative width or height counts as area too; only an exact zero does not.
bool HasArea(const DoubleRect& rect) {
    return rect.Width() != 0 && rect.Height() != 0;
}

// Exact comparison, without tolerance: PutBounds uses it to stop when nothing changed, so a
// difference by rounding still counts as a change.
bool SameRect(const DoubleRect& a, const DoubleRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The four edge handles (ids -1 to -4, in that order), each the one FindHandle answers, from
// one look at the list: a bar's handles are laid out at every move.
std::array<CKTDActiveZone*, 4> FindEdgeHandles(const std::vector<CKTDActiveZone*>& handles) {
    std::array<CKTDActiveZone*, 4> edges{};
    // First where each id says it stands, as FindHandle looks first.
    std::size_t guessed = 0;
    // With ids -1, -2, -3, -4 in places 0 to 3, four guesses hit and the second loop is skipped.
    // An empty list also ends there, with four nulls. A fifth handle makes the sizes differ and
    // forces the full search.
    for (std::size_t k = 0; k < edges.size() && k < handles.size(); ++k) {
        if (handles[k]->GetId() == -static_cast<int>(k) - 1) {
            edges[k] = handles[k];
            ++guessed;
        }
    }
    // Every handle stands where its id says: no other can be an edge handle.
    if (guessed == handles.size()) {
        return edges;
    }
    for (CKTDActiveZone* handle : handles) {
        const int id = handle->GetId();
        if (id >= -4 && id <= -1) {
            // Id -3 gives index 2. A slot already filled stays as it is, so among handles with the
            // same id the first one found wins.
            CKTDActiveZone*& edge = edges[static_cast<std::size_t>(-id - 1)];
            if (edge == nullptr) {
                edge = handle;
            }
        }
    }
    return edges;
}

} // namespace

CKTDDrawing::CKTDDrawing(int id, int value) : CKTDActiveZone(nullptr, id, value) {}

CKTDDrawing::~CKTDDrawing() {
    for (CKTDActiveZone* handle : m_handles) {
        delete handle;
    }
    // The list is emptied before a child dies, so code that runs during a child's destruction
    // finds no dangling siblings in it.
    const std::vector<CKTDDrawing*> children = std::move(m_drawings);
    m_drawings.clear();
    for (CKTDDrawing* child : children) {
        delete child;
    }
}

// Climbs from the parent, not from this drawing, and costs one step per level. Null for a drawing
// outside a scene, so callers test the result.
CKTDDrawManager* CKTDDrawing::GetDrawManager() const {
    for (CKTDObject* up = GetParent(); up != nullptr; up = up->GetParent()) {
        if (up->IsKindOf(dtDrawManager)) {
            return static_cast<CKTDDrawManager*>(up);
        }
    }
    return nullptr;
}

CKTDDrawingStorage* CKTDDrawing::GetParentStorage() const {
    // The storage is a separate base class beside the object hierarchy, so this cast across needs
    // dynamic_cast. It gives null without a parent or when the parent stores no drawings.
    return dynamic_cast<CKTDDrawingStorage*>(GetParent());
}

CKTDDrawing* CKTDDrawing::GetDrawing() const {
    return const_cast<CKTDDrawing*>(this);
}

// Geometry

void CKTDDrawing::PutBounds(const DoubleRect& rect) {
    // A copy, because StoreBounds overwrites the bounds and the deltas below need the old ones.
    const DoubleRect old = Bounds();
    if (SameRect(rect, old)) {
        return;
    }
    StoreBounds(rect);
    CKTDDrawManager* manager = GetDrawManager();
    CKTDUpdateScope update(manager);
    if (IsVisible() && manager != nullptr) {
        // Old and new place are both invalidated: the first to erase, the second to paint. An
        // empty rectangle is left out.
        if (HasArea(old)) {
            manager->Invalidate(&old);
        }
        if (HasArea(rect)) {
            manager->Invalidate(&rect);
        }
    }
    LayoutHandles();
    // The event carries differences, not positions. From left 10, right 30 to left 15, right 45 it
    // says dx 5 and dw 10. It leaves after the handles are in place, so listeners see a finished
    // layout.
    SendOwn(std::make_unique<CKTDIEChangeBound>(this, rect.left - old.left, rect.top - old.top,
                                                rect.Width() - old.Width(),
                                                rect.Height() - old.Height()));
}

const GraphicsPen* CKTDDrawing::GetPen() const {
    return IsSelected() ? &m_style->GetSelectionPen() : &m_style->GetOutlinePen();
}

bool CKTDDrawing::SendsOuterEvents() const {
    const CKTDDrawManager* manager = GetDrawManager();
    return IsEnabled() && manager != nullptr && !manager->IsWYSIWYGActive();
}

void CKTDDrawing::SendOuter(std::unique_ptr<CKTDEvent> event) {
    // Without a manager the event is destroyed unsent when the parameter goes out of scope.
    if (CKTDDrawManager* manager = GetDrawManager()) {
        manager->Post(std::move(event), !IsDispatching());
    }
}

template <class Quiet>
void CKTDDrawing::ChangeLoudly(double dx, double dy, double dw, double dh, const Quiet& quiet) {
    if (dx == 0 && dy == 0 && dw == 0 && dh == 0) {
        return;
    }
    CKTDUpdateScope update(GetDrawManager());
    quiet();
    if (SendsOuterEvents()) {
        SendOuter(std::make_unique<CKTDChangeBoundEvent>(this, dx, dy, dw, dh));
    }
}

void CKTDDrawing::ChangeBounds(const DoubleRect& rect) {
    const DoubleRect& now = Bounds();
    ChangeLoudly(rect.left - now.left, rect.top - now.top, rect.Width() - now.Width(),
                 rect.Height() - now.Height(), [&] { PutBounds(rect); });
}

void CKTDDrawing::MoveTo(const DoublePoint& point) {
    const DoubleRect& now = Bounds();
    ChangeLoudly(point.x - now.left, point.y - now.top, 0, 0, [&] { PutPosition(point); });
}

void CKTDDrawing::MoveBy(const DoublePoint& delta) {
    ChangeLoudly(delta.x, delta.y, 0, 0, [&] { Offset(delta); });
}

void CKTDDrawing::BringToFront() {
    if (CKTDDrawingStorage* storage = GetParentStorage()) {
        storage->ToFront(this);
    }
}

void CKTDDrawing::SendToBack() {
    if (CKTDDrawingStorage* storage = GetParentStorage()) {
        storage->ToBack(this);
    }
}

// Children come first because Draw paints them over their parent. They are asked even when this
// drawing is disabled; an invisible drawing hides its whole subtree from the test.
CKTDActiveZone* CKTDDrawing::HitTest(const DoublePoint& point) {
    if (!IsVisible()) {
        return nullptr;
    }
    if (CKTDActiveZone* child = CKTDDrawingStorage::HitTest(point)) {
        return child;
    }
    if (!IsEnabled()) {
        return nullptr;
    }
    // Runs from the last handle to the first, so the end of the list is the front.
    for (auto it = m_handles.rbegin(); it != m_handles.rend(); ++it) {
        if (CKTDActiveZone* handle = (*it)->HitTest(point)) {
            return handle;
        }
    }
    return CKTDActiveZone::HitTest(point);
}

// Copying, deleting, selection, visibility

void CKTDDrawing::CopyFrom(const CKTDDrawing& other) {
    CKTDUpdateScope update(GetDrawManager());
    CKTDActiveZone::CopyFrom(other);
    m_visible = other.m_visible;
    m_selected = other.m_selected;
    // Must come before the loop over the children: it may create the caption, which the loop then
    // finds by its negative id and copies in full.
    SetCaptionText(other.GetCaptionText());
    for (CKTDDrawing* child : m_drawings) {
        // Only children with negative ids are matched with a counterpart; the others keep their
        // state, and missing ones are not created here.
        if (child->GetId() < 0) {
            if (const CKTDDrawing* source = other.FindById(child->GetId())) {
                child->CopyFrom(*source);
            }
        }
    }
    for (CKTDActiveZone* handle : m_handles) {
        if (const CKTDActiveZone* source = other.FindHandle(handle->GetId())) {
            handle->CopyFrom(*source);
        } else {
            // A handle the source lacks is kept but switched off, so it can be enabled again later
            // by ShowHandles.
            handle->Disable();
        }
    }
    InvalidateBounds();
}

// Needs a drawing made with new, and the pointer is dead afterwards. Deselecting and hiding come
// first because both reach the manager through the parent, which Remove cuts off.
void CKTDDrawing::Delete() {
    CKTDDrawManager* manager = GetDrawManager();
    {
        CKTDUpdateScope update(manager);
        if (IsSelected()) {
            Deselect();
        }
        if (IsVisible()) {
            Hide();
        }
        // Sent before Clear, so listeners still find the children and the parent link intact.
        SendOwn(std::make_unique<CKTDIEDeleteDrawing>(this));
        Clear();
        if (CKTDDrawingStorage* storage = GetParentStorage()) {
            storage->Remove(this);
        }
    }
    delete this;
}

// Neither this nor Deselect writes m_selected; the request goes to the manager, and outside a
// scene the flag stays as it was.
void CKTDDrawing::Select() {
    if (CKTDDrawManager* manager = GetDrawManager()) {
        manager->Select(this);
    }
}

void CKTDDrawing::Deselect() {
    if (CKTDDrawManager* manager = GetDrawManager()) {
        manager->Deselect(this);
    }
}

void CKTDDrawing::SetVisible(bool visible) {
    if (m_visible == visible) {
        return;
    }
    m_visible = visible;
    CKTDUpdateScope update(GetDrawManager());
    // Works on a copy of the list, so a change to the children during Show or Hide cannot break
    // the loop. Showing a parent also shows children that had been hidden one by one.
    for (CKTDDrawing* child : std::vector<CKTDDrawing*>(m_drawings)) {
        if (visible) {
            child->Show();
        } else {
            child->Hide();
        }
    }
    // InvalidateBounds does not look at visibility, which is what lets a drawing just hidden have
    // its old area repainted.
    InvalidateBounds();
}

// Captions

int CKTDDrawing::GetCaptionLength() const {
    const CKTDDrawing* caption = FindById(kCaptionId);
    return caption != nullptr ? caption->GetCaptionLength() : 0;
}

const wchar_t* CKTDDrawing::GetCaptionText() const {
    const CKTDDrawing* caption = FindById(kCaptionId);
    // An empty string rather than null: CopyFrom can pass it on to SetCaptionText, which then
    // creates no box.
    return caption != nullptr ? caption->GetCaptionText() : L"";
}

void CKTDDrawing::SetCaptionText(const wchar_t* text) {
    CKTDDrawing* caption = FindById(kCaptionId);
    if (caption == nullptr) {
        // An empty box would show nothing: most bars of a large plan never get one.
        if (text == nullptr || *text == L'\0') {
            return;
        }
        CKTDDrawManager* manager = GetDrawManager();
        caption = manager != nullptr ? manager->CreateTextBox(kCaptionId, 2) : nullptr;
        if (caption == nullptr) {
            return;
        }
        if (!CaptionTakesMouse()) {
            // A disabled caption does not answer a hit test itself, so a click on it can fall
            // through to this drawing's handles and bounds.
            caption->Disable();
        }
        caption->AttachTo(this, m_style != nullptr ? m_style->GetCaptionSide() : kBelow);
        // ToBack needs the caption in the child list, which AttachTo has just seen to.
        ToBack(caption);
    }
    // An existing box is not removed for null or empty text; it is only handed the new text.
    caption->SetCaptionText(text);
}

// Painting

void CKTDDrawing::Draw(const DoubleRect* clip) {
    if (!IsVisible()) {
        return;
    }
    if (IsInView(clip)) {
        Paint();
    }
    // Children are drawn even when this drawing is out of view, because an attached child lies
    // outside its parent's bounds.
    for (CKTDDrawing* child : m_drawings) {
        child->Draw(clip);
    }
}

bool CKTDDrawing::IsInView(const DoubleRect* clip) {
    const DoubleRect& bounds = Bounds();
    if (!HasArea(bounds)) {
        return false;
    }
    DoubleRect common;
    // A null clip means no limit from the caller, leaving the manager's view as the only test. The
    // intersection itself is not used, only whether there is one.
    if (clip != nullptr && !common.Intersect(*clip, bounds)) {
        return false;
    }
    CKTDDrawManager* manager = GetDrawManager();
    return manager != nullptr && manager->IsRectVisible(bounds);
}

void CKTDDrawing::InvalidateBounds() {
    CKTDDrawManager* manager = GetDrawManager();
    if (manager != nullptr && HasArea(Bounds())) {
        const DoubleRect bounds = Bounds();
        manager->Invalidate(&bounds);
    }
}

void CKTDDrawing::InvalidateAll() {
    if (!IsVisible()) {
        return;
    }
    // One outer scope spans the recursion, so the scopes opened by the children nest inside it.
    CKTDUpdateScope update(GetDrawManager());
    InvalidateBounds();
    for (CKTDDrawing* child : m_drawings) {
        child->InvalidateAll();
    }
}

// Listening

void CKTDDrawing::ListenTo(CKTDDrawing* other) {
    other->AddListener(this);
    AddListener(other);
}

void CKTDDrawing::StopListening(CKTDDrawing* other) {
    other->RemoveListener(this);
    RemoveListener(other);
}

void CKTDDrawing::OnEvent(const CKTDEvent& event) {
    if (!event.IsKindOf(deChangeBound)) {
        return;
    }
    const auto& change = static_cast<const CKTDIEChangeBound&>(event);
    CKTDActiveZone* zone = change.zone;
    // Followers shift by the parent's move, plus its growth if they sit on the growing side. If
    // the parent gets 10 wider with dx 0, a kRight child moves by 10 and a kLeft child stays.
    // PutBounds keeps this quiet: no outer event for the follower, but its own attached children
    // follow in turn.
    if (zone == GetParent() && m_attachSide != kNoSide) {
        DoubleRect moved = Bounds();
        moved.Offset(change.dx + (m_attachSide == kRight ? change.dw : 0),
                     change.dy + (m_attachSide == kBelow ? change.dh : 0));
        PutBounds(moved);
        return;
    }
    // Drawings are excluded because the caption and the left handle share id -1: without the test,
    // a moving caption would resize its owner.
    if (zone->GetParent() == this && zone->IsKindOf(dtActiveZone) && !zone->IsKindOf(dtDrawing)) {
        switch (zone->GetId()) {
        case kLeftHandle:
            ResizeLeft(change.dx);
            break;
        case kRightHandle:
            ResizeRight(change.dx);
            break;
        case kTopHandle:
            ResizeTop(change.dy);
            break;
        case kBottomHandle:
            ResizeBottom(change.dy);
            break;
        default:
            break;
        }
    }
}

// Attaching

bool CKTDDrawing::AcceptsSide(int side) const {
    // The range test comes first, so that side 0 never shifts by -1. Side n is bit n-1: a mask of
    // 5 (1 + 4) accepts kLeft and kAbove, but not kRight.
    return side >= kLeft && side <= kBelow && m_style != nullptr &&
           ((m_style->GetAttachSides() >> (side - 1)) & 1) != 0;
}

bool CKTDDrawing::AttachTo(CKTDDrawing* target, int side) {
    if (target == nullptr || side == kNoSide) {
        if (CKTDDrawManager* manager = GetDrawManager()) {
            manager->Append(this);
        }
        return true;
    }
    // Refused before anything has moved. Acceptance here also implies that the target has a style,
    // which the gap below is read from.
    if (!target->AcceptsSide(side)) {
        return false;
    }
    if (GetParent() != target) {
        target->Append(this);
    }
    DoubleRect own = Bounds();
    const DoubleRect& to = target->Bounds();
    const double gap = target->GetStyle()->GetAttachGap();
    // Set only after Append, because leaving a former parent drawing resets the side to kNoSide.
    m_attachSide = side;
    switch (side) {
    case kLeft:
        own.Offset(to.left - own.right - gap, to.top - own.top);
        break;
    case kRight:
        // With the target's right edge at 100, own left at 20 and a gap of 4, the shift is 84 and
        // the new left 104. Beside the target the tops line up; above and below, the left edges
        // do.
        own.Offset(to.right - own.left + gap, to.top - own.top);
        break;
    case kAbove:
        own.Offset(to.left - own.left, to.top - own.bottom - gap);
        break;
    default:
        own.Offset(to.left - own.left, to.bottom - own.top + gap);
        break;
    }
    PutBounds(own);
    return true;
}

bool CKTDDrawing::AttachTo(IKTDDrawing* target, int side) {
    // A null or foreign interface object casts to null, and the call then goes the way of an
    // unattached drawing.
    return AttachTo(dynamic_cast<CKTDDrawing*>(target), side);
}

// Handles

CKTDActiveZone* CKTDDrawing::AddHandle(int id, int value) {
    // The list owns the handle until the destructor deletes it. Listening to it is what makes its
    // moves reach OnEvent.
    auto* handle = new CKTDActiveZone(this, id, value);
    m_handles.push_back(handle);
    ListenToZone(handle);
    return handle;
}

CKTDActiveZone* CKTDDrawing::GetHandleAt(int index) const {
    // The cast turns a negative index into a huge one, so a single comparison covers both ends.
    return static_cast<unsigned>(index) < m_handles.size() ? m_handles[index] : nullptr;
}

CKTDActiveZone* CKTDDrawing::FindHandle(int id) const {
    return FindInListById(m_handles, id);
}

int CKTDDrawing::IndexOfHandle(const CKTDActiveZone* zone) const {
    return zone != nullptr && zone->GetDrawing() == this ? IndexInList(m_handles, zone) : -1;
}

void CKTDDrawing::HandleToBack(CKTDActiveZone* zone) {
    // Place 0 is tested last by HitTest, hence the back.
    MoveInList(m_handles, zone, 0);
}

void CKTDDrawing::HandleToFront(CKTDActiveZone* zone) {
    // On an empty list, size() - 1 would wrap around to the largest index.
    if (!m_handles.empty()) {
        MoveInList(m_handles, zone, m_handles.size() - 1);
    }
}

void CKTDDrawing::MoveHandle(CKTDActiveZone* zone, int index) {
    MoveInList(m_handles, zone, static_cast<unsigned>(index));
}

// Bit 1 enables left and right, bit 2 top and bottom; 0 disables the pairs without deleting them.
// The handles are moved to places 0 to 3 in id order, which is where FindEdgeHandles looks first.
void CKTDDrawing::ShowHandles(int flags) {
    const bool horizontal = (flags & 1) != 0;
    const bool vertical = (flags & 2) != 0;
    auto [left, right, top, bottom] = FindEdgeHandles(m_handles);
    bool created = false;
    // Flags 2 alone still creates the left and right pair, so that top and bottom can take places
    // 2 and 3; the pair is then disabled below.
    if (horizontal || vertical) {
        if (left == nullptr && right == nullptr) {
            // Handles come in pairs: room for both at once.
            m_handles.reserve(m_handles.size() + 2);
            left = AddHandle(kLeftHandle, 3);
            right = AddHandle(kRightHandle, 3);
            created = true;
        }
        MoveHandle(left, 0);
        MoveHandle(right, 1);
    }
    if (vertical) {
        if (top == nullptr && bottom == nullptr) {
            m_handles.reserve(m_handles.size() + 2);
            top = AddHandle(kTopHandle, 4);
            bottom = AddHandle(kBottomHandle, 4);
            created = true;
        }
        MoveHandle(top, 2);
        MoveHandle(bottom, 3);
    }
    if (left != nullptr && right != nullptr) {
        left->SetEnabled(horizontal);
        right->SetEnabled(horizontal);
    }
    if (top != nullptr && bottom != nullptr) {
        top->SetEnabled(vertical);
        bottom->SetEnabled(vertical);
    }
    // Only new handles need placing: existing ones, disabled or not, were laid out with each
    // change of bounds.
    if (created) {
        LayoutHandles();
    }
}

// Hidden children and disabled handles are joined in as well, so the extent can be larger than the
// area that answers at present.
DoubleRect CKTDDrawing::GetHitExtent() const {
    DoubleRect extent = Bounds();
    const auto join = [&extent](const DoubleRect& r) {
        extent = {std::min(extent.left, r.left), std::min(extent.top, r.top),
                  std::max(extent.right, r.right), std::max(extent.bottom, r.bottom)};
    };
    for (const CKTDActiveZone* handle : m_handles) {
        join(handle->Bounds());
    }
    for (const CKTDDrawing* child : m_drawings) {
        join(child->GetHitExtent());
    }
    return extent;
}

void CKTDDrawing::LayoutHandles() {
    const DoubleRect& b = Bounds();
    if (b.Width() == 0 || b.Height() == 0 || m_style == nullptr) {
        return;
    }
    const unsigned size = m_style->GetHandleSize();
    const double s = size;
    // Whole-number division: size 7 gives half 3, and a handle on an edge at 100 spans 97 to 104.
    const double half = size / 2;
    const auto [left, right, top, bottom] = FindEdgeHandles(m_handles);
    double inset = 0.0;
    if (left != nullptr && right != nullptr) {
        const double x = GetLeftHandleX();
        left->PutBounds({x - half, b.top, x - half + s, b.bottom});
        right->PutBounds({b.right - half, b.top, b.right - half + s, b.bottom});
        // Top and bottom handles give way to the side handles at the corners. For an edge from 100
        // to 200 and half 3, they run from 103 to 197; without a side pair they take the full
        // width.
        inset = half;
    }
    if (top != nullptr && bottom != nullptr) {
        top->PutBounds({b.left + inset, b.top - half, b.right - inset, b.top - half + s});
        bottom->PutBounds({b.left + inset, b.bottom - half, b.right - inset, b.bottom - half + s});
    }
}

// The right edge stays fixed and the left stops at the minimum size. From 0 to 100 with minimum
// 10, a dx of 95 gives min(95, 90) = 90. The change is loud, so the controller hears of it.
void CKTDDrawing::ResizeLeft(double dx) {
    if (dx == 0 || m_style == nullptr) {
        return;
    }
    DoubleRect b = Bounds();
    b.left = std::min(b.left + dx, b.right - m_style->GetMinSize());
    ChangeBounds(b);
}

void CKTDDrawing::ResizeRight(double dx) {
    if (dx == 0 || m_style == nullptr) {
        return;
    }
    DoubleRect b = Bounds();
    // Mirror case: from 0 to 100 with minimum 10, a dx of -95 gives max(5, 10) = 10.
    b.right = std::max(b.right + dx, b.left + m_style->GetMinSize());
    ChangeBounds(b);
}

void CKTDDrawing::ResizeTop(double dy) {
    if (dy == 0 || m_style == nullptr) {
        return;
    }
    DoubleRect b = Bounds();
    b.top = std::min(b.top + dy, b.bottom - m_style->GetMinSize());
    ChangeBounds(b);
}

void CKTDDrawing::ResizeBottom(double dy) {
    if (dy == 0 || m_style == nullptr) {
        return;
    }
    DoubleRect b = Bounds();
    // A drawing below the minimum grows to it on any non-zero move: top 0, bottom 4, minimum 10
    // and dy 1 give max(5, 10) = 10.
    b.bottom = std::max(b.bottom + dy, b.top + m_style->GetMinSize());
    ChangeBounds(b);
}

// The child storage

CKTDDrawing* CKTDDrawing::FindById(int id) const {
    return FindInListById(m_drawings, id);
}

void CKTDDrawing::Clear() {
    CKTDUpdateScope update(GetDrawManager());
    while (!m_drawings.empty()) {
        CKTDDrawing* first = m_drawings.front();
        // A successful Discard takes the child out of the list through Delete and Remove. If it
        // refuses, the entry is dropped here, or the loop would never end.
        if (!Discard(first)) {
            m_drawings.erase(m_drawings.begin());
        }
    }
}

void CKTDDrawing::Append(CKTDDrawing* child) {
    if (child == nullptr || child == this || child->GetParent() == this) {
        return;
    }
    // Must run before SetParent, because Remove in the former drawing checks that it is still the
    // parent. Ownership passes to this drawing.
    if (CKTDDrawingStorage* former = child->GetParentStorage()) {
        former->Remove(child);
    }
    m_drawings.push_back(child);
    ListenTo(child);
    child->SetParent(this);
    NotifyGeometry();
}

// Unlinks without deleting, so the caller takes over the child. Delete relies on this before it
// destroys the object, and Append when a child changes parents.
bool CKTDDrawing::Remove(CKTDDrawing* child) {
    if (child == nullptr || child->GetParent() != this || !CKTDDrawingStorage::Remove(child)) {
        return false;
    }
    StopListening(child);
    child->SetParent(nullptr);
    child->SetAttachSide(kNoSide);
    NotifyGeometry();
    return true;
}

bool CKTDDrawing::Discard(CKTDDrawing* child) {
    if (child == nullptr || child->GetParent() != this) {
        return false;
    }
    // Delete calls back into Remove on this storage, so the list needs no edit here and the child
    // pointer is dead afterwards.
    child->Delete();
    return true;
}

int CKTDDrawing::IndexOfChild(IKTDDrawing* child) const {
    return IndexOf(dynamic_cast<CKTDDrawing*>(child));
}

void CKTDDrawing::AddToScene(IKTDDrawing* drawing) {
    if (CKTDDrawManager* manager = GetDrawManager()) {
        // The drawing goes to the manager at the top, not among this drawing's children.
        manager->Append(dynamic_cast<CKTDDrawing*>(drawing));
    }
}

bool CKTDDrawing::DiscardChild(IKTDDrawing* child) {
    return Discard(dynamic_cast<CKTDDrawing*>(child));
}
