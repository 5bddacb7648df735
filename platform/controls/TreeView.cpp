#include "platform/controls/TreeView.h"

#include "platform/base/UpperCase.h"
#include "platform/controls/ControlDrawing.h"
#include "platform/controls/Controls.h"
#include "platform/controls/LabelEditor.h"
#include "platform/controls/MeasureDc.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/ImageList.h"
#include "platform/gdi/UserDraw.h"
#include "platform/user/User.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

namespace platform::controls {

namespace {

constexpr UINT_PTR kEditTimer = 1;
constexpr int kButtonSize = 9;
constexpr int kCallbackText = 260;

bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix) {
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

} // namespace

TreeView::TreeView(HWND hwnd, const CREATESTRUCTW&) : Control(hwnd) {}

TreeView::~TreeView() {
    if (m_editor)
        m_editor->Discard();
}

// ---- Items

TreeView::Node* TreeView::FromHandle(HTREEITEM item) const {
    auto* node = reinterpret_cast<Node*>(item);
    return m_live.count(node) ? node : nullptr;
}

int TreeView::IndexInParent(const Node* node) const {
    const auto& siblings = Siblings(node->parent);
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == node)
            return static_cast<int>(i);
    }
    return -1;
}

int TreeView::Level(const Node* node) const {
    int level = 0;
    for (const Node* up = node->parent; up; up = up->parent)
        ++level;
    return level;
}

bool TreeView::HasChildren(const Node* node) const {
    if (!node->children.empty())
        return true;
    if (!node->childrenSet)
        return false;
    if (node->childrenFlag != I_CHILDRENCALLBACK)
        return node->childrenFlag != 0;
    NMTVDISPINFOW info{};
    info.item.mask = TVIF_CHILDREN;
    info.item.hItem = Handle(node);
    info.item.lParam = node->data;
    Control::Notify(TVN_GETDISPINFOW, info.hdr);
    return info.item.cChildren != 0;
}

std::wstring TreeView::Text(const Node* node) const {
    if (!node->callbackText)
        return node->text;
    wchar_t buffer[kCallbackText] = {};
    NMTVDISPINFOW info{};
    info.item.mask = TVIF_TEXT;
    info.item.hItem = Handle(node);
    info.item.pszText = buffer;
    info.item.cchTextMax = kCallbackText;
    info.item.lParam = node->data;
    Control::Notify(TVN_GETDISPINFOW, info.hdr);
    return info.item.pszText ? info.item.pszText : L"";
}

HTREEITEM TreeView::Insert(const TVINSERTSTRUCTW& insert) {
    Node* parent = nullptr;
    if (insert.hParent && insert.hParent != TVI_ROOT) {
        parent = FromHandle(insert.hParent);
        if (!parent)
            return nullptr;
    }
    auto node = std::make_unique<Node>();
    node->parent = parent;
    const TVITEMW& item = insert.item;
    if (item.mask & TVIF_TEXT) {
        if (item.pszText == LPSTR_TEXTCALLBACKW)
            node->callbackText = true;
        else if (item.pszText)
            node->text = item.pszText;
    }
    if (item.mask & TVIF_IMAGE)
        node->image = item.iImage;
    if (item.mask & TVIF_SELECTEDIMAGE)
        node->selectedImage = item.iSelectedImage;
    if (item.mask & TVIF_PARAM)
        node->data = item.lParam;
    if (item.mask & TVIF_STATE)
        node->state = item.state & item.stateMask & ~TVIS_SELECTED;
    if (item.mask & TVIF_CHILDREN) {
        node->childrenFlag = item.cChildren;
        node->childrenSet = true;
    }
    auto& siblings = Siblings(parent);
    std::size_t position = siblings.size();
    if (insert.hInsertAfter == TVI_FIRST) {
        position = 0;
    } else if (insert.hInsertAfter == TVI_SORT) {
        const std::wstring key = ToUpperInvariant(Text(node.get()));
        position = 0;
        while (position < siblings.size() &&
               ToUpperInvariant(Text(siblings[position].get())) <= key)
            ++position;
    } else if (insert.hInsertAfter && insert.hInsertAfter != TVI_LAST) {
        // After a named sibling; an item that is no sibling puts the new one last.
        const Node* after = FromHandle(insert.hInsertAfter);
        if (after && after->parent == parent)
            position = static_cast<std::size_t>(IndexInParent(after)) + 1;
    }
    Node* added = node.get();
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(position), std::move(node));
    m_live.insert(added);
    UpdateScrollBars();
    Invalidate();
    return Handle(added);
}

void TreeView::Delete(Node* node) {
    while (!node->children.empty())
        Delete(node->children.back().get());
    if (m_editing == node && m_editor) {
        m_editor->Abandon();
        m_editor = nullptr;
        m_editing = nullptr;
    }
    NotifyTree(TVN_DELETEITEMW, 0, node, nullptr);
    if (m_selected == node)
        m_selected = nullptr;
    if (m_dropTarget == node)
        m_dropTarget = nullptr;
    if (m_insertMark == node)
        m_insertMark = nullptr;
    if (m_pendingEdit == node)
        m_pendingEdit = nullptr;
    m_live.erase(node);
    auto& siblings = Siblings(node->parent);
    siblings.erase(siblings.begin() + IndexInParent(node));
}

void TreeView::DeleteAll() {
    while (!m_roots.empty())
        Delete(m_roots.back().get());
    m_top = 0;
    m_scrollX = 0;
}

bool TreeView::SetItem(const TVITEMW& item) {
    Node* node = FromHandle(item.hItem);
    if (!node)
        return false;
    if (item.mask & TVIF_TEXT) {
        node->callbackText = item.pszText == LPSTR_TEXTCALLBACKW;
        node->text = item.pszText && !node->callbackText ? item.pszText : L"";
    }
    if (item.mask & TVIF_IMAGE)
        node->image = item.iImage;
    if (item.mask & TVIF_SELECTEDIMAGE)
        node->selectedImage = item.iSelectedImage;
    if (item.mask & TVIF_PARAM)
        node->data = item.lParam;
    if (item.mask & TVIF_STATE) {
        // The selection belongs to TVM_SELECTITEM; the other bits are the caller's to set.
        const UINT mask = item.stateMask & ~TVIS_SELECTED;
        node->state = (node->state & ~mask) | (item.state & mask);
    }
    if (item.mask & TVIF_CHILDREN) {
        node->childrenFlag = item.cChildren;
        node->childrenSet = true;
    }
    UpdateScrollBars();
    Invalidate();
    return true;
}

bool TreeView::GetItem(TVITEMW& item) const {
    const Node* node = FromHandle(item.hItem);
    if (!node)
        return false;
    if ((item.mask & TVIF_TEXT) && item.pszText && item.cchTextMax > 0) {
        const std::wstring text = Text(node);
        const std::size_t count =
            std::min(text.size(), static_cast<std::size_t>(item.cchTextMax) - 1);
        std::copy_n(text.data(), count, item.pszText);
        item.pszText[count] = 0;
    }
    if (item.mask & TVIF_IMAGE)
        item.iImage = node->image;
    if (item.mask & TVIF_SELECTEDIMAGE)
        item.iSelectedImage = node->selectedImage;
    if (item.mask & TVIF_PARAM)
        item.lParam = node->data;
    if (item.mask & TVIF_STATE)
        item.state = node->state & item.stateMask;
    if (item.mask & TVIF_CHILDREN)
        item.cChildren = HasChildren(node) ? 1 : 0;
    return true;
}

TreeView::Node* TreeView::Next(WPARAM code, Node* node) const {
    switch (code) {
    case TVGN_ROOT:
        return m_roots.empty() ? nullptr : m_roots.front().get();
    case TVGN_CARET:
        return m_selected;
    case TVGN_DROPHILITE:
        return m_dropTarget;
    case TVGN_FIRSTVISIBLE: {
        const std::vector<Node*> rows = VisibleNodes();
        return m_top < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(m_top)]
                                                     : nullptr;
    }
    case TVGN_LASTVISIBLE: {
        const std::vector<Node*> rows = VisibleNodes();
        return rows.empty() ? nullptr : rows.back();
    }
    default:
        break;
    }
    if (!node && code == TVGN_CHILD)
        return m_roots.empty() ? nullptr : m_roots.front().get();
    if (!node)
        return nullptr;
    switch (code) {
    case TVGN_NEXT:
    case TVGN_PREVIOUS: {
        const auto& siblings = Siblings(node->parent);
        const int index = IndexInParent(node) + (code == TVGN_NEXT ? 1 : -1);
        return index >= 0 && index < static_cast<int>(siblings.size())
                   ? siblings[static_cast<std::size_t>(index)].get()
                   : nullptr;
    }
    case TVGN_PARENT:
        return node->parent;
    case TVGN_CHILD:
        return node->children.empty() ? nullptr : node->children.front().get();
    case TVGN_NEXTVISIBLE:
    case TVGN_PREVIOUSVISIBLE: {
        const std::vector<Node*> rows = VisibleNodes();
        const int row = RowOf(node);
        if (row < 0)
            return nullptr;
        const int next = row + (code == TVGN_NEXTVISIBLE ? 1 : -1);
        return next >= 0 && next < static_cast<int>(rows.size())
                   ? rows[static_cast<std::size_t>(next)]
                   : nullptr;
    }
    default:
        return nullptr;
    }
}

// ---- Rows

std::vector<TreeView::Node*> TreeView::VisibleNodes() const {
    std::vector<Node*> rows;
    struct Walker {
        std::vector<Node*>& rows;
        void Walk(const std::vector<std::unique_ptr<Node>>& nodes) {
            for (const auto& node : nodes) {
                rows.push_back(node.get());
                if (node->state & TVIS_EXPANDED)
                    Walk(node->children);
            }
        }
    } walker{rows};
    walker.Walk(m_roots);
    return rows;
}

int TreeView::RowOf(const Node* node) const {
    const std::vector<Node*> rows = VisibleNodes();
    const auto it = std::find(rows.begin(), rows.end(), node);
    return it == rows.end() ? -1 : static_cast<int>(it - rows.begin());
}

int TreeView::RowHeight() const {
    if (m_itemHeight > 0)
        return m_itemHeight;
    int icon = 0;
    if (m_images[TVSIL_NORMAL]) {
        int cx = 0;
        ImageList_GetIconSize(m_images[TVSIL_NORMAL], &cx, &icon);
    }
    const int height = std::max(LineHeight() + 3, icon + 1);
    // An even height keeps the dotted lines of rows in step.
    return height + (height & 1);
}

int TreeView::VisibleRows() const {
    return std::max(1, static_cast<int>(Client().Height()) / RowHeight());
}

CRect TreeView::RowRect(int row) const {
    const CRect client = Client();
    const int top = (row - m_top) * RowHeight();
    return CRect(client.left, top, client.right, top + RowHeight());
}

int TreeView::LabelLeft(const Node* node) const {
    const bool rootColumn =
        (Style() & TVS_LINESATROOT) && (Style() & (TVS_HASLINES | TVS_HASBUTTONS));
    const int column = Level(node) + (rootColumn ? 1 : 0);
    int left = column * m_indent + 2 - m_scrollX;
    if (m_images[TVSIL_NORMAL]) {
        int cx = 0;
        int cy = 0;
        ImageList_GetIconSize(m_images[TVSIL_NORMAL], &cx, &cy);
        left += cx + 3;
    }
    return left;
}

CRect TreeView::ItemRect(const Node* node, bool textOnly) const {
    const int row = RowOf(node);
    if (row < 0)
        return {};
    CRect rect = RowRect(row);
    if (textOnly) {
        rect.left = LabelLeft(node);
        rect.right = rect.left + MeasureDc(Font()).Width(Text(node)) + 4;
    }
    return rect;
}

CRect TreeView::ButtonRect(const Node* node) const {
    const bool rootColumn =
        (Style() & TVS_LINESATROOT) && (Style() & (TVS_HASLINES | TVS_HASBUTTONS));
    const int column = Level(node) + (rootColumn ? 1 : 0);
    const int row = RowOf(node);
    if (column == 0 || row < 0 || !(Style() & TVS_HASBUTTONS))
        return {};
    const CRect rowRect = RowRect(row);
    const int centreX = (column - 1) * m_indent + m_indent / 2 + 2 - m_scrollX;
    const int centreY = rowRect.top + rowRect.Height() / 2;
    return CRect(centreX - kButtonSize / 2, centreY - kButtonSize / 2,
                 centreX + kButtonSize / 2 + 1, centreY + kButtonSize / 2 + 1);
}

TreeView::Node* TreeView::HitTest(POINT point, UINT* flags) const {
    const CRect client = Client();
    UINT found = TVHT_NOWHERE;
    Node* result = nullptr;
    if (point.y < client.top)
        found = TVHT_ABOVE;
    else if (point.y >= client.bottom)
        found = TVHT_BELOW;
    else if (point.x < client.left)
        found = TVHT_TOLEFT;
    else if (point.x >= client.right)
        found = TVHT_TORIGHT;
    if (found == TVHT_NOWHERE) {
        const std::vector<Node*> rows = VisibleNodes();
        const int row = m_top + point.y / RowHeight();
        if (row >= 0 && row < static_cast<int>(rows.size())) {
            result = rows[static_cast<std::size_t>(row)];
            const CRect label = ItemRect(result, true);
            const int imageLeft =
                m_images[TVSIL_NORMAL]
                    ? label.left - 3 -
                          [&] {
                              int cx = 0;
                              int cy = 0;
                              ImageList_GetIconSize(m_images[TVSIL_NORMAL], &cx, &cy);
                              return cx;
                          }()
                    : label.left;
            if (HasChildren(result) && ButtonRect(result).PtInRect(point))
                found = TVHT_ONITEMBUTTON;
            else if (point.x < imageLeft)
                found = TVHT_ONITEMINDENT;
            else if (point.x < label.left)
                found = TVHT_ONITEMICON;
            else if (point.x < label.right)
                found = TVHT_ONITEMLABEL;
            else
                found = TVHT_ONITEMRIGHT;
        }
    }
    if (flags)
        *flags = found;
    return result;
}

void TreeView::UpdateScrollBars() {
    if (Style() & TVS_NOSCROLL)
        return;
    const std::vector<Node*> rows = VisibleNodes();
    const int count = static_cast<int>(rows.size());
    m_top = std::clamp(m_top, 0, std::max(0, count - VisibleRows()));
    SCROLLINFO vertical{sizeof(vertical),
                        SIF_RANGE | SIF_PAGE | SIF_POS,
                        0,
                        std::max(0, count - 1),
                        static_cast<UINT>(VisibleRows()),
                        m_top,
                        0};
    SetScrollInfo(Window(), SB_VERT, &vertical, TRUE);
    int widest = 0;
    MeasureDc measure(Font());
    for (const Node* node : rows)
        widest = std::max(widest, LabelLeft(node) + m_scrollX + measure.Width(Text(node)) + 4);
    const int width = Client().Width();
    m_scrollX = std::clamp(m_scrollX, 0, std::max(0, widest - width));
    SCROLLINFO horizontal{sizeof(horizontal),
                          SIF_RANGE | SIF_PAGE | SIF_POS,
                          0,
                          std::max(0, widest - 1),
                          static_cast<UINT>(std::max(1, width)),
                          m_scrollX,
                          0};
    SetScrollInfo(Window(), SB_HORZ, &horizontal, TRUE);
}

void TreeView::ScrollTo(int top, int left) {
    m_top = std::max(0, top);
    m_scrollX = std::max(0, left);
    UpdateScrollBars();
    Invalidate();
}

void TreeView::EnsureVisible(Node* node) {
    for (Node* up = node->parent; up; up = up->parent) {
        if (!IsExpanded(up))
            Expand(up, TVE_EXPAND, false);
    }
    const int row = RowOf(node);
    if (row < 0)
        return;
    if (row < m_top)
        ScrollTo(row, m_scrollX);
    else if (row >= m_top + VisibleRows())
        ScrollTo(row - VisibleRows() + 1, m_scrollX);
}

// ---- Changes

LRESULT TreeView::NotifyTree(UINT code, UINT action, Node* oldNode, Node* newNode, POINT point) {
    NMTREEVIEWW notice{};
    notice.action = action;
    auto describe = [](TVITEMW& item, const Node* node) {
        if (!node)
            return;
        item.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
        item.hItem = Handle(node);
        item.state = node->state;
        item.stateMask = 0xFFFF;
        item.lParam = node->data;
    };
    describe(notice.itemOld, oldNode);
    describe(notice.itemNew, newNode);
    notice.ptDrag = point;
    return Control::Notify(code, notice.hdr);
}

bool TreeView::Select(Node* node, UINT action) {
    if (node == m_selected)
        return true;
    if (NotifyTree(TVN_SELCHANGINGW, action, m_selected, node))
        return false;
    if (node && !m_live.count(node))
        return false;
    Node* previous = m_selected;
    if (previous && m_live.count(previous))
        previous->state &= ~TVIS_SELECTED;
    m_selected = node;
    if (node) {
        node->state |= TVIS_SELECTED;
        EnsureVisible(node);
    }
    Invalidate();
    NotifyTree(TVN_SELCHANGEDW, action, previous && m_live.count(previous) ? previous : nullptr,
               node);
    return true;
}

bool TreeView::Expand(Node* node, WPARAM code, bool user) {
    if (!node)
        return false;
    const bool expanded = IsExpanded(node);
    const WPARAM kind = code & TVE_TOGGLE;
    const bool wanted = kind == TVE_TOGGLE ? !expanded : kind == TVE_EXPAND;
    if (wanted == expanded && !(code & TVE_COLLAPSERESET))
        return true;
    if (wanted && !HasChildren(node))
        return false;
    // A message expanding an item the first time tells the parent; later ones do not.
    const bool tell = user || (wanted && !(node->state & TVIS_EXPANDEDONCE));
    const UINT action = wanted ? TVE_EXPAND : TVE_COLLAPSE;
    if (tell && (NotifyTree(TVN_ITEMEXPANDINGW, action, nullptr, node) || !m_live.count(node)))
        return false;
    if (wanted) {
        node->state |= TVIS_EXPANDED | TVIS_EXPANDEDONCE;
    } else {
        node->state &= ~TVIS_EXPANDED;
        if (code & TVE_COLLAPSERESET) {
            node->state &= ~TVIS_EXPANDEDONCE;
            while (!node->children.empty())
                Delete(node->children.back().get());
        }
        // A selection hidden under the collapsed item moves to it.
        for (Node* up = m_selected ? m_selected->parent : nullptr; up; up = up->parent) {
            if (up == node) {
                Select(node, TVC_UNKNOWN);
                break;
            }
        }
    }
    UpdateScrollBars();
    Invalidate();
    if (tell)
        NotifyTree(TVN_ITEMEXPANDEDW, action, nullptr, node);
    return true;
}

HWND TreeView::EditLabel(Node* node) {
    if (m_editor)
        m_editor->End(true);
    if (!node || !m_live.count(node))
        return nullptr;
    EnsureVisible(node);
    std::wstring label = Text(node);
    NMTVDISPINFOW begin{};
    begin.item.mask = TVIF_HANDLE | TVIF_TEXT | TVIF_PARAM | TVIF_STATE;
    begin.item.hItem = Handle(node);
    begin.item.pszText = label.data();
    begin.item.cchTextMax = static_cast<int>(label.size()) + 1;
    begin.item.lParam = node->data;
    begin.item.state = node->state;
    if (Control::Notify(TVN_BEGINLABELEDITW, begin.hdr) || !m_live.count(node))
        return nullptr;
    CRect rect = ItemRect(node, true);
    rect.right = std::max<LONG>(rect.right + 16, rect.left + 60);
    m_editing = node;
    m_editor = LabelEditor::Open(
        Window(), rect, label, Font(), [this](bool accepted, const std::wstring& text) {
            Node* edited = m_editing;
            m_editor = nullptr;
            m_editing = nullptr;
            if (!edited || !m_live.count(edited))
                return;
            std::wstring buffer = text;
            NMTVDISPINFOW end{};
            end.item.mask = TVIF_HANDLE | TVIF_TEXT | TVIF_PARAM;
            end.item.hItem = Handle(edited);
            end.item.pszText = accepted ? buffer.data() : nullptr;
            end.item.cchTextMax = static_cast<int>(buffer.size()) + 1;
            end.item.lParam = edited->data;
            const LRESULT keep = Control::Notify(TVN_ENDLABELEDITW, end.hdr);
            if (accepted && keep && m_live.count(edited) && end.item.pszText) {
                edited->text = end.item.pszText;
                edited->callbackText = false;
            }
            UpdateScrollBars();
            Invalidate();
        });
    if (!m_editor) {
        m_editing = nullptr;
        return nullptr;
    }
    return m_editor->Window();
}

// ---- Input

void TreeView::OnButtonDown(POINT point, bool doubleClick) {
    const bool hadFocus = HasFocus();
    if (m_editor)
        m_editor->End(true);
    SetFocus(Window());
    KillTimer(Window(), kEditTimer);
    m_pendingEdit = nullptr;
    UINT flags = 0;
    Node* node = HitTest(point, &flags);
    if (!node) {
        Control::Notify(doubleClick ? NM_DBLCLK : NM_CLICK);
        return;
    }
    if (flags == TVHT_ONITEMBUTTON) {
        Expand(node, TVE_TOGGLE, true);
        return;
    }
    const bool onItem =
        (flags & (TVHT_ONITEMICON | TVHT_ONITEMLABEL)) ||
        ((Style() & TVS_FULLROWSELECT) && (flags & (TVHT_ONITEMINDENT | TVHT_ONITEMRIGHT)));
    if (!onItem) {
        Control::Notify(doubleClick ? NM_DBLCLK : NM_CLICK);
        return;
    }
    const bool wasSelected = node == m_selected;
    Select(node, TVC_BYMOUSE);
    if (doubleClick) {
        // A parent that answers NM_DBLCLK with non-zero keeps the item as it is.
        if (!Control::Notify(NM_DBLCLK) && m_live.count(node))
            Expand(node, TVE_TOGGLE, true);
        return;
    }
    Control::Notify(NM_CLICK);
    if (wasSelected && hadFocus && (Style() & TVS_EDITLABELS) && flags == TVHT_ONITEMLABEL &&
        m_live.count(node)) {
        m_pendingEdit = node;
        SetTimer(Window(), kEditTimer, GetDoubleClickTime(), nullptr);
    }
}

void TreeView::OnKeyDown(UINT vk) {
    NMTVKEYDOWN key{};
    key.wVKey = static_cast<WORD>(vk);
    Control::Notify(TVN_KEYDOWN, key.hdr);
    if (vk == VK_F2) {
        if (Style() & TVS_EDITLABELS)
            EditLabel(m_selected);
        return;
    }
    if (vk == VK_RETURN) {
        Control::Notify(NM_RETURN);
        return;
    }
    const std::vector<Node*> rows = VisibleNodes();
    if (rows.empty())
        return;
    if (!m_selected) {
        Select(rows.front(), TVC_BYKEYBOARD);
        return;
    }
    const int row = std::max(0, RowOf(m_selected));
    const int last = static_cast<int>(rows.size()) - 1;
    int target = row;
    switch (vk) {
    case VK_UP:
        target = row - 1;
        break;
    case VK_DOWN:
        target = row + 1;
        break;
    case VK_HOME:
        target = 0;
        break;
    case VK_END:
        target = last;
        break;
    case VK_PRIOR:
        target = row - std::max(1, VisibleRows() - 1);
        break;
    case VK_NEXT:
        target = row + std::max(1, VisibleRows() - 1);
        break;
    case VK_LEFT:
        if (IsExpanded(m_selected))
            Expand(m_selected, TVE_COLLAPSE, true);
        else if (m_selected->parent)
            Select(m_selected->parent, TVC_BYKEYBOARD);
        return;
    case VK_RIGHT:
        if (HasChildren(m_selected)) {
            if (!IsExpanded(m_selected))
                Expand(m_selected, TVE_EXPAND, true);
            else if (!m_selected->children.empty())
                Select(m_selected->children.front().get(), TVC_BYKEYBOARD);
        }
        return;
    case VK_ADD:
        Expand(m_selected, TVE_EXPAND, true);
        return;
    case VK_SUBTRACT:
        Expand(m_selected, TVE_COLLAPSE, true);
        return;
    default:
        return;
    }
    Select(rows[static_cast<std::size_t>(std::clamp(target, 0, last))], TVC_BYKEYBOARD);
}

// ---- Messages

LRESULT TreeView::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DESTROY:
        if (m_editor) {
            m_editor->Abandon();
            m_editor = nullptr;
        }
        DeleteAll();
        return 0;
    case WM_SIZE:
    case WM_SETFONT: {
        const LRESULT result =
            message == WM_SETFONT ? Control::OnMessage(message, wParam, lParam) : 0;
        UpdateScrollBars();
        Invalidate();
        return result;
    }
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
        Invalidate();
        Control::Notify(NM_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        Invalidate();
        Control::Notify(NM_KILLFOCUS);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        OnButtonDown(CPoint(lParam), message == WM_LBUTTONDBLCLK);
        return 0;
    case WM_RBUTTONDOWN:
        SetFocus(Window());
        Control::Notify(NM_RCLICK);
        return 0;
    case WM_TIMER:
        if (wParam == kEditTimer) {
            KillTimer(Window(), kEditTimer);
            Node* node = m_pendingEdit;
            m_pendingEdit = nullptr;
            if (node && m_live.count(node) && node == m_selected && HasFocus())
                EditLabel(node);
            return 0;
        }
        return Default(message, wParam, lParam);
    case WM_KEYDOWN:
        OnKeyDown(static_cast<UINT>(wParam));
        return 0;
    case WM_CHAR:
        if (wParam > L' ') {
            const std::vector<Node*> rows = VisibleNodes();
            const wchar_t prefix[2] = {static_cast<wchar_t>(wParam), 0};
            const int start = m_selected ? RowOf(m_selected) : -1;
            for (int n = 1; n <= static_cast<int>(rows.size()); ++n) {
                Node* node =
                    rows[static_cast<std::size_t>((start + n) % static_cast<int>(rows.size()))];
                if (StartsWithNoCase(Text(node), prefix)) {
                    Select(node, TVC_BYKEYBOARD);
                    break;
                }
            }
        }
        return 0;
    case WM_MOUSEWHEEL:
        ScrollTo(m_top - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 3, m_scrollX);
        return 0;
    case WM_VSCROLL:
    case WM_HSCROLL: {
        const bool vertical = message == WM_VSCROLL;
        const int line = vertical ? 1 : 16;
        const int page = vertical ? VisibleRows() : static_cast<int>(Client().Width());
        int position = vertical ? m_top : m_scrollX;
        switch (LOWORD(wParam)) {
        case SB_LINEUP:
            position -= line;
            break;
        case SB_LINEDOWN:
            position += line;
            break;
        case SB_PAGEUP:
            position -= page;
            break;
        case SB_PAGEDOWN:
            position += page;
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
            SCROLLINFO info{sizeof(info), SIF_TRACKPOS, 0, 0, 0, 0, 0};
            GetScrollInfo(Window(), vertical ? SB_VERT : SB_HORZ, &info);
            position = info.nTrackPos;
            break;
        }
        default:
            return 0;
        }
        vertical ? ScrollTo(position, m_scrollX) : ScrollTo(m_top, position);
        return 0;
    }
    case TVM_INSERTITEMW: {
        const auto* insert = reinterpret_cast<const TVINSERTSTRUCTW*>(lParam);
        return reinterpret_cast<LRESULT>(insert ? Insert(*insert) : nullptr);
    }
    case TVM_DELETEITEM: {
        const auto item = reinterpret_cast<HTREEITEM>(lParam);
        if (!item || item == TVI_ROOT) {
            DeleteAll();
        } else {
            Node* node = FromHandle(item);
            if (!node)
                return FALSE;
            Delete(node);
        }
        UpdateScrollBars();
        Invalidate();
        return TRUE;
    }
    case TVM_GETNEXTITEM: {
        const auto item = reinterpret_cast<HTREEITEM>(lParam);
        Node* node = item && item != TVI_ROOT ? FromHandle(item) : nullptr;
        if (item && item != TVI_ROOT && !node)
            return 0;
        return reinterpret_cast<LRESULT>(Handle(Next(wParam, node)));
    }
    case TVM_SELECTITEM: {
        Node* node = FromHandle(reinterpret_cast<HTREEITEM>(lParam));
        if (lParam && !node)
            return FALSE;
        switch (wParam & 0xFF) {
        case TVGN_CARET:
            return Select(node, TVC_UNKNOWN) ? TRUE : FALSE;
        case TVGN_DROPHILITE:
            m_dropTarget = node;
            Invalidate();
            return TRUE;
        case TVGN_FIRSTVISIBLE:
            if (node) {
                EnsureVisible(node);
                ScrollTo(RowOf(node), m_scrollX);
            }
            return TRUE;
        default:
            return FALSE;
        }
    }
    case TVM_GETITEMW: {
        auto* item = reinterpret_cast<TVITEMW*>(lParam);
        return item && GetItem(*item) ? TRUE : FALSE;
    }
    case TVM_SETITEMW: {
        const auto* item = reinterpret_cast<const TVITEMW*>(lParam);
        return item && SetItem(*item) ? TRUE : FALSE;
    }
    case TVM_GETITEMSTATE: {
        const Node* node = FromHandle(reinterpret_cast<HTREEITEM>(wParam));
        return node ? node->state & static_cast<UINT>(lParam) : 0;
    }
    case TVM_EXPAND:
        return Expand(FromHandle(reinterpret_cast<HTREEITEM>(lParam)), wParam, false) ? TRUE
                                                                                      : FALSE;
    case TVM_ENSUREVISIBLE: {
        Node* node = FromHandle(reinterpret_cast<HTREEITEM>(lParam));
        if (!node)
            return FALSE;
        EnsureVisible(node);
        return TRUE;
    }
    case TVM_GETITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (!rect)
            return FALSE;
        HTREEITEM item = nullptr;
        std::memcpy(&item, rect, sizeof(item));
        const Node* node = FromHandle(item);
        if (!node || RowOf(node) < 0)
            return FALSE;
        *rect = ItemRect(node, wParam != 0);
        return TRUE;
    }
    case TVM_HITTEST: {
        auto* info = reinterpret_cast<TVHITTESTINFO*>(lParam);
        if (!info)
            return 0;
        info->hItem = Handle(HitTest(info->pt, &info->flags));
        return reinterpret_cast<LRESULT>(info->hItem);
    }
    case TVM_GETCOUNT:
        return static_cast<LRESULT>(m_live.size());
    case TVM_GETVISIBLECOUNT:
        return VisibleRows();
    case TVM_GETINDENT:
        return m_indent;
    case TVM_SETINDENT:
        m_indent = std::max(static_cast<int>(wParam), kButtonSize + 4);
        UpdateScrollBars();
        Invalidate();
        return 0;
    case TVM_GETITEMHEIGHT:
        return RowHeight();
    case TVM_SETITEMHEIGHT: {
        const int previous = RowHeight();
        m_itemHeight = static_cast<int>(static_cast<SHORT>(LOWORD(wParam)));
        if (m_itemHeight < 0)
            m_itemHeight = 0;
        UpdateScrollBars();
        Invalidate();
        return previous;
    }
    case TVM_GETIMAGELIST:
        return wParam <= TVSIL_STATE ? reinterpret_cast<LRESULT>(m_images[wParam]) : 0;
    case TVM_SETIMAGELIST: {
        if (wParam > TVSIL_STATE)
            return 0;
        const HIMAGELIST previous = m_images[wParam];
        m_images[wParam] = reinterpret_cast<HIMAGELIST>(lParam);
        UpdateScrollBars();
        Invalidate();
        return reinterpret_cast<LRESULT>(previous);
    }
    case TVM_EDITLABELW:
        return reinterpret_cast<LRESULT>(
            EditLabel(FromHandle(reinterpret_cast<HTREEITEM>(lParam))));
    case TVM_GETEDITCONTROL:
        return reinterpret_cast<LRESULT>(m_editor ? m_editor->Window() : nullptr);
    case TVM_ENDEDITLABELNOW:
        if (!m_editor)
            return FALSE;
        m_editor->End(wParam == FALSE);
        return TRUE;
    case TVM_SETINSERTMARK: {
        m_insertMark = FromHandle(reinterpret_cast<HTREEITEM>(lParam));
        m_insertAfter = wParam != 0;
        Invalidate();
        return TRUE;
    }
    case TVM_SORTCHILDREN: {
        const auto item = reinterpret_cast<HTREEITEM>(lParam);
        Node* node = item && item != TVI_ROOT ? FromHandle(item) : nullptr;
        auto& children = Siblings(node);
        std::stable_sort(children.begin(), children.end(), [this](const auto& a, const auto& b) {
            return ToUpperInvariant(Text(a.get())) < ToUpperInvariant(Text(b.get()));
        });
        Invalidate();
        return TRUE;
    }
    default:
        return Control::OnMessage(message, wParam, lParam);
    }
}

// ---- Painting

void TreeView::DrawLines(HDC dc, const std::vector<Node*>& rows) const {
    const bool rootColumn = (Style() & TVS_LINESATROOT) != 0;
    const COLORREF ink = GetSysColor(COLOR_GRAYTEXT);
    const int height = RowHeight();
    auto dotsDown = [&](int x, int top, int bottom) {
        for (int y = top; y < bottom; ++y) {
            if (((x + y) & 1) == 0)
                SetPixelV(dc, x, y, ink);
        }
    };
    auto dotsAcross = [&](int y, int left, int right) {
        for (int x = left; x < right; ++x) {
            if (((x + y) & 1) == 0)
                SetPixelV(dc, x, y, ink);
        }
    };
    const int first = m_top;
    const int last = std::min(static_cast<int>(rows.size()), m_top + VisibleRows() + 1);
    for (int row = first; row < last; ++row) {
        const Node* node = rows[static_cast<std::size_t>(row)];
        const int level = Level(node);
        const int column = level + (rootColumn ? 1 : 0);
        if (column == 0)
            continue;
        const int top = (row - m_top) * height;
        const int middle = top + height / 2;
        const int x = (column - 1) * m_indent + m_indent / 2 + 2 - m_scrollX;
        const bool hasNext = Next(TVGN_NEXT, const_cast<Node*>(node)) != nullptr;
        const bool hasPrevious = node->parent || Next(TVGN_PREVIOUS, const_cast<Node*>(node));
        dotsAcross(middle, x, LabelLeft(node) - (m_images[TVSIL_NORMAL] ? 0 : 1) - 2);
        dotsDown(x, hasPrevious ? top : middle, hasNext ? top + height : middle + 1);
        // The lines of ancestors that have siblings still to come pass through this row.
        int ancestorColumn = column - 1;
        for (const Node* up = node->parent; up && ancestorColumn > 0;
             up = up->parent, --ancestorColumn) {
            if (Next(TVGN_NEXT, const_cast<Node*>(up)))
                dotsDown((ancestorColumn - 1) * m_indent + m_indent / 2 + 2 - m_scrollX, top,
                         top + height);
        }
    }
}

void TreeView::Paint(HDC dc) {
    const CRect client = Client();
    SelectObject(dc, Font());
    FillColor(dc, client, GetSysColor(COLOR_WINDOW));
    SetBkMode(dc, TRANSPARENT);
    const std::vector<Node*> rows = VisibleNodes();
    if (Style() & TVS_HASLINES)
        DrawLines(dc, rows);
    const bool focused = HasFocus();
    int iconWidth = 0;
    int iconHeight = 0;
    if (m_images[TVSIL_NORMAL])
        ImageList_GetIconSize(m_images[TVSIL_NORMAL], &iconWidth, &iconHeight);
    const int last = std::min(static_cast<int>(rows.size()), m_top + VisibleRows() + 1);
    for (int row = m_top; row < last; ++row) {
        const Node* node = rows[static_cast<std::size_t>(row)];
        const CRect rowRect = RowRect(row);
        if ((Style() & TVS_HASBUTTONS) && HasChildren(node)) {
            const CRect button = ButtonRect(node);
            if (!button.IsRectEmpty()) {
                FillColor(dc, button, GetSysColor(COLOR_WINDOW));
                FrameRect(dc, button, GetSysColorBrush(COLOR_BTNSHADOW));
                const CPoint centre = button.CenterPoint();
                const RECT minus{centre.x - 2, centre.y, centre.x + 3, centre.y + 1};
                FillColor(dc, minus, GetSysColor(COLOR_WINDOWTEXT));
                if (!IsExpanded(node)) {
                    const RECT plus{centre.x, centre.y - 2, centre.x + 1, centre.y + 3};
                    FillColor(dc, plus, GetSysColor(COLOR_WINDOWTEXT));
                }
            }
        }
        const CRect label = ItemRect(node, true);
        if (m_images[TVSIL_NORMAL]) {
            const int image = node == m_selected ? node->selectedImage : node->image;
            ImageList_Draw(m_images[TVSIL_NORMAL], image, dc, label.left - iconWidth - 1,
                           rowRect.top + (rowRect.Height() - iconHeight) / 2, ILD_TRANSPARENT);
        }
        const bool selected = node == m_selected;
        const bool showSelection = selected && (focused || (Style() & TVS_SHOWSELALWAYS));
        const bool dropHighlight = node == m_dropTarget;
        if (dropHighlight || (showSelection && focused)) {
            FillColor(dc, label, GetSysColor(COLOR_HIGHLIGHT));
            SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        } else if (showSelection) {
            FillColor(dc, label, GetSysColor(COLOR_BTNFACE));
            SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        } else {
            SetTextColor(dc, GetSysColor(IsEnabled() ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
        }
        const std::wstring text = Text(node);
        CRect textRect = label;
        textRect.left += 2;
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), textRect,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        if (selected && focused)
            DrawFocus(dc, label);
        if (node == m_insertMark) {
            const int y = m_insertAfter ? rowRect.bottom - 1 : rowRect.top;
            const RECT mark{label.left, y - (m_insertAfter ? 1 : 0), label.right + 16,
                            y + (m_insertAfter ? 1 : 2)};
            FillColor(dc, mark, GetSysColor(COLOR_WINDOWTEXT));
        }
    }
}

} // namespace platform::controls
