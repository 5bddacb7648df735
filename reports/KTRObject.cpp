/*
 * Keeps the report tree. Nodes register with their store manager on construction and unregister on
 * destruction, and a composite holds its children in a doubly linked list threaded through them.
 * Insertion goes through Attach and the removal of a single child through Detach, which keep
 * links, count and attached flag in step.
 */
#include "reports/KTRObject.h"

#include "reports/KTRNodePool.h"
#include "reports/KTReportStoreManager.h"

CKTRObject::CKTRObject(CKTReportStoreManager* store) : m_store(store) {
    m_store->RegisterObject(this);
}

CKTRObject::~CKTRObject() {
    m_store->UnregisterObject(this);
}

void* CKTRObject::operator new(std::size_t size, CKTReportStoreManager& store) {
    return CKTRNodePool::Allocate(&store.GetNodePool(), size);
}

// Reached when a node's constructor throws.
void CKTRObject::operator delete(void* node, CKTReportStoreManager&) {
    CKTRNodePool::Release(node);
}

void CKTRObject::operator delete(void* node) {
    CKTRNodePool::Release(node);
}

IKTRObject* CKTRObject::AddChild(IKTRObject* node, int index) {
    return InsertChild(node, index == -1 ? GetChildCount() : index);
}

int CKTRObject::Level() const {
    int level = 0;
    for (const CKTRObject* node = m_parent; node != nullptr; node = node->m_parent) {
        ++level;
    }
    return level;
}

CKTRCompositeObject::~CKTRCompositeObject() {
    for (CKTRObject* child = m_firstChild; child != nullptr;) {
        // Read before the delete, which frees the node holding the link.
        CKTRObject* next = child->m_nextSibling;
        delete child;
        child = next;
    }
}

void CKTRCompositeObject::DeleteChild(int index) {
    CKTRObject* child = static_cast<CKTRObject*>(ChildAt(index));
    if (child == nullptr) {
        return;
    }
    // The node's destructor does not unlink it from its siblings, so it has to leave the list
    // first.
    Detach(child);
    delete child;
}

IKTRObject* CKTRCompositeObject::InsertChild(IKTRObject* node, int index) {
    auto* child = dynamic_cast<CKTRObject*>(node);
    return child != nullptr ? Attach(child, index) : nullptr;
}

CKTRObject* CKTRCompositeObject::Attach(CKTRObject* child, int index) {
    if (child == this) {
        return nullptr;
    }
    // The parent pointer alone does not prove membership, since a removed child keeps it; the flag
    // decides.
    if (child->m_parent == this && child->m_attached) {
        return child;
    }
    if (child->m_parent != nullptr && child->m_attached) {
        static_cast<CKTRCompositeObject*>(child->m_parent)->Detach(child);
    }
    // Null means append. With three children, index 1 inserts before the second, while 3 or -1
    // goes to the end; in an empty list 0 appends too.
    CKTRObject* next = (index < 0 || index >= m_childCount) ? nullptr
                       : index == 0                         ? m_firstChild
                                    : static_cast<CKTRObject*>(ChildAt(index));
    CKTRObject* previous = next != nullptr ? next->m_previousSibling : m_lastChild;
    child->m_previousSibling = previous;
    child->m_nextSibling = next;
    (previous != nullptr ? previous->m_nextSibling : m_firstChild) = child;
    (next != nullptr ? next->m_previousSibling : m_lastChild) = child;
    ++m_childCount;
    child->m_parent = this;
    child->m_attached = true;
    return child;
}

IKTRObject* CKTRCompositeObject::ChildAt(int index) {
    if (index < 0 || index >= m_childCount) {
        return nullptr;
    }
    // From whichever end is nearer.
    CKTRObject* child = nullptr;
    // With 10 children, index 4 takes four steps from the front and index 7 two steps from the
    // back.
    if (index < m_childCount / 2) {
        child = m_firstChild;
        for (int i = 0; i < index; ++i) {
            child = child->m_nextSibling;
        }
    } else {
        child = m_lastChild;
        for (int i = m_childCount - 1; i > index; --i) {
            child = child->m_previousSibling;
        }
    }
    return child;
}

void CKTRCompositeObject::RemoveChild(int index) {
    if (auto* child = static_cast<CKTRObject*>(ChildAt(index))) {
        Detach(child);
    }
}

void CKTRCompositeObject::ClearChildren() {
    CKTRObject* child = m_firstChild;
    // The list is emptied before any child goes, so ChildLeft sees a composite without children
    // instead of one half cleared.
    m_firstChild = m_lastChild = nullptr;
    m_childCount = 0;
    while (child != nullptr) {
        CKTRObject* next = child->m_nextSibling;
        child->m_attached = false;
        child->m_previousSibling = child->m_nextSibling = nullptr;
        ChildLeft(child);
        delete child;
        child = next;
    }
}

void CKTRCompositeObject::AcceptChildren(IKTROutput* output) {
    // The next link is read after Accept returns, so a child must stay in the list while it is
    // being written.
    for (CKTRObject* child = m_firstChild; child != nullptr; child = child->m_nextSibling) {
        child->Accept(output);
    }
}

void CKTRCompositeObject::Detach(CKTRObject* child) {
    CKTRObject* previous = child->m_previousSibling;
    CKTRObject* next = child->m_nextSibling;
    (previous != nullptr ? previous->m_nextSibling : m_firstChild) = next;
    (next != nullptr ? next->m_previousSibling : m_lastChild) = previous;
    child->m_previousSibling = child->m_nextSibling = nullptr;
    child->m_attached = false;
    --m_childCount;
    // Told last, when the list is consistent again; the child still points to this parent.
    ChildLeft(child);
}
