#pragma once
// A node of the report document tree. Every node is made by a store manager and registered
// with it for its whole life, so that nodes a report made but never attached are still freed
// when the store manager goes. Composites own their children, linked through the children
// themselves: a cell or a row would otherwise allocate a list of its own.

#include <cstddef>

class CKTReportStoreManager;
class IKTROutput;

class IKTRObject {
public:
    virtual ~IKTRObject() = default;
    virtual IKTRObject* GetChild(int index) = 0;
    // -1 appends.
    virtual IKTRObject* AddChild(IKTRObject* node, int index) = 0;
    virtual void DeleteChild(int index) = 0;
    virtual int GetChildCount() = 0;
    virtual IKTRObject* GetParent() = 0;
    virtual IKTRObject* InsertChild(IKTRObject* node, int index) = 0;
    virtual IKTRObject* ChildAt(int index) = 0;
    // Takes the child out of the list without deleting it.
    virtual void RemoveChild(int index) = 0;
    virtual void Accept(IKTROutput* output) = 0;
};

class CKTRObject : public IKTRObject {
public:
    explicit CKTRObject(CKTReportStoreManager* store);
    CKTRObject(const CKTRObject&) = delete;
    CKTRObject& operator=(const CKTRObject&) = delete;
    ~CKTRObject() override;

    // Nodes live in their store manager's pool; delete returns them there.
    static void* operator new(std::size_t size, CKTReportStoreManager& store);
    static void operator delete(void* node, CKTReportStoreManager& store);
    static void operator delete(void* node);

    IKTRObject* GetChild(int index) override { return ChildAt(index); }
    IKTRObject* AddChild(IKTRObject* node, int index) override;
    void DeleteChild(int) override {}
    int GetChildCount() override { return 0; }
    IKTRObject* GetParent() override { return m_parent; }
    IKTRObject* InsertChild(IKTRObject*, int) override { return nullptr; }
    IKTRObject* ChildAt(int) override { return nullptr; }
    void RemoveChild(int) override {}

    // The number of ancestors: 0 for the root.
    int Level() const;
    CKTReportStoreManager* GetStoreManager() const { return m_store; }
    // In a composite's list of children.
    bool IsAttached() const { return m_attached; }

protected:
    friend class CKTRCompositeObject;
    friend class CKTReportStoreManager;
    CKTRObject* m_parent = nullptr;
    // In its parent's list; a removed child keeps its parent pointer but not this.
    bool m_attached = false;
    CKTReportStoreManager* m_store;
    // The siblings in the parent's list while attached.
    CKTRObject* m_previousSibling = nullptr;
    CKTRObject* m_nextSibling = nullptr;
    // The store manager's registry.
    CKTRObject* m_previousRegistered = nullptr;
    CKTRObject* m_nextRegistered = nullptr;
};

// A node without children: the text.
class CKTRLeafObject : public CKTRObject {
public:
    using CKTRObject::CKTRObject;
};

class CKTRCompositeObject : public CKTRObject {
public:
    using CKTRObject::CKTRObject;
    // Deletes the children in order.
    ~CKTRCompositeObject() override;

    void DeleteChild(int index) override;
    int GetChildCount() override { return m_childCount; }
    // A node already here stays where it is; one held by another composite leaves it first.
    IKTRObject* InsertChild(IKTRObject* node, int index) override;
    // InsertChild for a node known to be of this tree; an index out of range appends.
    // Appending and prepending take constant time.
    CKTRObject* Attach(CKTRObject* child, int index);
    IKTRObject* ChildAt(int index) override;
    void RemoveChild(int index) override;
    // Deletes every child.
    void ClearChildren();

protected:
    void AcceptChildren(IKTROutput* output);
    // Told whenever a child leaves the list, deleted or not.
    virtual void ChildLeft(CKTRObject*) {}

private:
    // Takes the attached child out of the list and tells ChildLeft.
    void Detach(CKTRObject* child);

    CKTRObject* m_firstChild = nullptr;
    CKTRObject* m_lastChild = nullptr;
    int m_childCount = 0;
};
