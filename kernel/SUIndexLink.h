#pragma once
// One link of an intrusive, circular list of undoable objects. The undo manager keeps its
// index of objects in such lists (all objects; the objects deleted in a version; the objects
// holding a snapshot of a version), and the links live in the objects and their snapshots, so
// entering and leaving a list costs two pointer writes and never a search or an allocation.

class ISUUndoObject;

class SUIndexLink {
public:
    // An unlinked link of the object; a list's head passes no object.
    explicit SUIndexLink(ISUUndoObject* object = nullptr) : m_object(object) {}
    SUIndexLink(const SUIndexLink&) = delete;
    SUIndexLink& operator=(const SUIndexLink&) = delete;
    ~SUIndexLink() { Unlink(); }

    ISUUndoObject* GetObject() const { return m_object; }
    SUIndexLink* GetNext() const { return m_next; }
    bool IsLinked() const { return m_next != nullptr; }

    // Makes this link the head of an empty list.
    void MakeHead() { m_prev = m_next = this; }
    // For a head: whether the list holds nothing.
    bool IsEmptyList() const { return m_next == this; }
    // Enters the list behind `head` (leaving the one it was in).
    void LinkAfter(SUIndexLink& head) {
        Unlink();
        m_prev = &head;
        m_next = head.m_next;
        head.m_next->m_prev = this;
        head.m_next = this;
    }
    void Unlink() {
        if (m_next == nullptr) {
            return;
        }
        m_prev->m_next = m_next;
        m_next->m_prev = m_prev;
        m_prev = m_next = nullptr;
    }

private:
    SUIndexLink* m_prev = nullptr;
    SUIndexLink* m_next = nullptr;
    ISUUndoObject* m_object;
};
