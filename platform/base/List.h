#pragma once
// Doubly linked lists walked by POSITION. A POSITION stays valid until its element is removed.
// Archived as a count (CArchive::WriteCount) followed by the elements from head to tail
// (SerializeElements); loading appends them.

#include "platform/base/CollectionElements.h"
#include "platform/base/Object.h"
#include "platform/base/String.h"

#include <stdexcept>

template <class TYPE, class ARG_TYPE = const TYPE&> class CList : public CObject {
public:
    // Block sizes are accepted for the callers' sake; nodes are allocated one by one.
    explicit CList(INT_PTR nBlockSize = 10) { static_cast<void>(nBlockSize); }
    ~CList() override { RemoveAll(); }
    CList(const CList&) = delete;
    CList& operator=(const CList&) = delete;

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    // The head and tail of an empty list throw std::out_of_range.
    TYPE& GetHead() { return Existing(m_pHead)->data; }
    const TYPE& GetHead() const { return Existing(m_pHead)->data; }
    TYPE& GetTail() { return Existing(m_pTail)->data; }
    const TYPE& GetTail() const { return Existing(m_pTail)->data; }
    TYPE RemoveHead() {
        TYPE value = GetHead();
        Unlink(m_pHead);
        return value;
    }
    TYPE RemoveTail() {
        TYPE value = GetTail();
        Unlink(m_pTail);
        return value;
    }

    POSITION AddHead(ARG_TYPE newElement) { return InsertBefore(GetHeadPosition(), newElement); }
    POSITION AddTail(ARG_TYPE newElement) { return InsertAfter(GetTailPosition(), newElement); }
    void AddHead(const CList* pNewList) {
        for (Node* node = pNewList->m_pTail; node; node = node->pPrev) {
            AddHead(node->data);
        }
    }
    void AddTail(const CList* pNewList) {
        for (Node* node = pNewList->m_pHead; node; node = node->pNext) {
            AddTail(node->data);
        }
    }
    void RemoveAll() {
        while (m_pHead) {
            Unlink(m_pHead);
        }
    }

    POSITION GetHeadPosition() const { return ToPosition(m_pHead); }
    POSITION GetTailPosition() const { return ToPosition(m_pTail); }
    // The element at rPosition; rPosition moves to the next (or previous) one, null at the end.
    TYPE& GetNext(POSITION& rPosition) {
        Node* node = Existing(FromPosition(rPosition));
        rPosition = ToPosition(node->pNext);
        return node->data;
    }
    const TYPE& GetNext(POSITION& rPosition) const {
        const Node* node = Existing(FromPosition(rPosition));
        rPosition = ToPosition(node->pNext);
        return node->data;
    }
    TYPE& GetPrev(POSITION& rPosition) {
        Node* node = Existing(FromPosition(rPosition));
        rPosition = ToPosition(node->pPrev);
        return node->data;
    }
    const TYPE& GetPrev(POSITION& rPosition) const {
        const Node* node = Existing(FromPosition(rPosition));
        rPosition = ToPosition(node->pPrev);
        return node->data;
    }
    TYPE& GetAt(POSITION position) { return Existing(FromPosition(position))->data; }
    const TYPE& GetAt(POSITION position) const { return Existing(FromPosition(position))->data; }
    void SetAt(POSITION pos, ARG_TYPE newElement) {
        Existing(FromPosition(pos))->data = newElement;
    }
    void RemoveAt(POSITION position) { Unlink(Existing(FromPosition(position))); }

    // Before the head or after the tail when the position is null.
    POSITION InsertBefore(POSITION position, ARG_TYPE newElement) {
        Node* next = position ? FromPosition(position) : m_pHead;
        Node* node = new Node{newElement, next ? next->pPrev : m_pTail, next};
        Link(node);
        return ToPosition(node);
    }
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement) {
        Node* prev = position ? FromPosition(position) : m_pTail;
        Node* node = new Node{newElement, prev, prev ? prev->pNext : m_pHead};
        Link(node);
        return ToPosition(node);
    }

    // The first element equal to the value after startAfter (from the head when null).
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const {
        const Node* node = startAfter ? FromPosition(startAfter)->pNext : m_pHead;
        for (; node; node = node->pNext) {
            if (CompareElements<TYPE, TYPE>(&node->data, &searchValue)) {
                return ToPosition(node);
            }
        }
        return nullptr;
    }
    // Null when the index is outside the list.
    POSITION FindIndex(INT_PTR nIndex) const {
        if (nIndex < 0 || nIndex >= m_nCount) {
            return nullptr;
        }
        Node* node = m_pHead;
        while (nIndex-- > 0) {
            node = node->pNext;
        }
        return ToPosition(node);
    }

    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar.WriteCount(static_cast<DWORD_PTR>(m_nCount));
            for (Node* node = m_pHead; node; node = node->pNext) {
                SerializeElements<TYPE>(ar, &node->data, 1);
            }
            return;
        }
        const DWORD_PTR count = ar.ReadCount();
        for (DWORD_PTR i = 0; i < count; ++i) {
            TYPE element{};
            SerializeElements<TYPE>(ar, &element, 1);
            AddTail(element);
        }
    }

private:
    struct Node {
        TYPE data;
        Node* pPrev;
        Node* pNext;
    };

    static POSITION ToPosition(const Node* node) {
        return reinterpret_cast<POSITION>(const_cast<Node*>(node));
    }
    static Node* FromPosition(POSITION position) { return reinterpret_cast<Node*>(position); }
    static Node* Existing(Node* node) {
        if (!node) {
            throw std::out_of_range("CList position");
        }
        return node;
    }

    void Link(Node* node) {
        (node->pPrev ? node->pPrev->pNext : m_pHead) = node;
        (node->pNext ? node->pNext->pPrev : m_pTail) = node;
        ++m_nCount;
    }
    void Unlink(Node* node) {
        (node->pPrev ? node->pPrev->pNext : m_pHead) = node->pNext;
        (node->pNext ? node->pNext->pPrev : m_pTail) = node->pPrev;
        --m_nCount;
        delete node;
    }

    Node* m_pHead = nullptr;
    Node* m_pTail = nullptr;
    INT_PTR m_nCount = 0;
};

// Lists of object pointers are archived as objects (CArchive::WriteObject); the list does
// not own them.
class CObList : public CList<CObject*, CObject*> {
    DECLARE_SERIAL(CObList)
    using CList::CList;
};

class CPtrList : public CList<void*, void*> {
    DECLARE_DYNAMIC(CPtrList)
    using CList::CList;
};

class CStringList : public CList<CString, const CString&> {
    DECLARE_SERIAL(CStringList)
    using CList::CList;
};
