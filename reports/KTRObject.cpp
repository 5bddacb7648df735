#include "reports/KTRObject.h"

#include "reports/KTRNodePool.h"
#include "reports/KTReportStoreManager.h"

#include <algorithm>

CKTRObject::CKTRObject(CKTReportStoreManager* store) : m_store(store) {
    m_store->RegisterObject(this);
}

CKTRObject::~CKTRObject() {
    m_store->UnregisterObject(this);
}

void* CKTRObject::operator new(std::size_t size, CKTReportStoreManager& store) {
    return CKTRNodePool::Allocate(store.GetNodePool(), size);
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
    for (CKTRObject* child : m_children) {
        delete child;
    }
}

void CKTRCompositeObject::DeleteChild(int index) {
    CKTRObject* child = static_cast<CKTRObject*>(ChildAt(index));
    if (child == nullptr) {
        return;
    }
    m_children.erase(m_children.begin() + index);
    ChildLeft(child);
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
    if (child->m_parent == this && child->m_attached) {
        return child;
    }
    if (child->m_parent != nullptr && child->m_attached) {
        static_cast<CKTRCompositeObject*>(child->m_parent)->Detach(child);
    }
    const int count = GetChildCount();
    const int at = (index < 0 || index > count) ? count : index;
    m_children.insert(m_children.begin() + at, child);
    child->m_parent = this;
    child->m_attached = true;
    return child;
}

IKTRObject* CKTRCompositeObject::ChildAt(int index) {
    if (index < 0 || index >= GetChildCount()) {
        return nullptr;
    }
    return m_children[static_cast<std::size_t>(index)];
}

void CKTRCompositeObject::RemoveChild(int index) {
    CKTRObject* child = static_cast<CKTRObject*>(ChildAt(index));
    if (child == nullptr) {
        return;
    }
    m_children.erase(m_children.begin() + index);
    child->m_attached = false;
    ChildLeft(child);
}

void CKTRCompositeObject::ClearChildren() {
    std::vector<CKTRObject*> children;
    children.swap(m_children);
    for (CKTRObject* child : children) {
        ChildLeft(child);
        delete child;
    }
}

void CKTRCompositeObject::AcceptChildren(IKTROutput* output) {
    for (CKTRObject* child : m_children) {
        child->Accept(output);
    }
}

void CKTRCompositeObject::Detach(CKTRObject* child) {
    const auto at = std::find(m_children.begin(), m_children.end(), child);
    if (at != m_children.end()) {
        m_children.erase(at);
        child->m_attached = false;
        ChildLeft(child);
    }
}
