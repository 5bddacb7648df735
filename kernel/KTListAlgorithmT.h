#pragma once
// The walk over a list of references that a manager or object keeps in its undoable record.
// The list is read anew at every step, so it is the list of the current version: deleting an
// element shifts the ones after it, and an undo between two steps changes what the next step
// sees. Elements that are not alive at the current version are stepped over, like the elements
// a filtering walk does not want.

#include "kernel/IteratorAlgorithmBaseT.h"
#include "kernel/KTObjectPtr.h"

#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

template <class C, class I> class CKTListAlgorithmT : public IteratorAlgorithmBaseT<C, I> {
public:
    using ClassSide = IteratorAlgorithmT<C*>;
    using List = std::vector<CKTObjectPtrT<C>>;
    // The interface side's overloads stay visible next to the class side's.
    using IteratorAlgorithmBaseT<C, I>::GetCurrent;
    using IteratorAlgorithmBaseT<C, I>::IsEqual;

    // Builds a walk and puts it on its first wanted element. Walks are only made this way:
    // the start depends on the list and the filter, which a constructor cannot ask.
    template <class Walk, class... Args> static std::unique_ptr<Walk> Create(Args&&... args) {
        auto walk = std::make_unique<Walk>(std::forward<Args>(args)...);
        static_cast<CKTListAlgorithmT&>(*walk).Start();
        return walk;
    }

    void Next() override { Step(1); }
    void Prev() override { Step(-1); }
    bool IsDone() const override { return m_index < 0 || m_index >= Count(); }

    C* GetCurrent(C*& current) const override {
        current = IsDone() ? nullptr : (*GetList())[static_cast<std::size_t>(m_index)].Get();
        return current;
    }

    bool IsEqual(const ClassSide& other) const override {
        const auto* walk = dynamic_cast<const CKTListAlgorithmT*>(&other);
        return walk != nullptr && typeid(*walk) == typeid(*this) && walk->m_owner == m_owner &&
               walk->m_index == m_index;
    }

    // Moves by `count` wanted elements, in the walk's direction for a positive count.
    virtual void Step(int count) {
        const int direction = count < 0 ? -1 : 1;
        for (int i = 0; i != count; i += direction) {
            do {
                StepPlain(direction);
            } while (!IsDone() && !IsWanted());
        }
    }

    int GetIndex() const { return m_index; }

protected:
    // `owner` identifies the collection for IsEqual; a reverse walk starts at the last element.
    CKTListAlgorithmT(const void* owner, bool reverse)
        : m_owner(owner), m_direction(reverse ? -1 : 1) {}

    // The owner's list at the current version; null when it has none.
    virtual const List* GetList() const = 0;
    // Filtering walks answer whether they want an element.
    virtual bool Matches(C& /*element*/) const { return true; }

private:
    int Count() const {
        const List* list = GetList();
        return list != nullptr ? static_cast<int>(list->size()) : 0;
    }

    void Start() {
        m_index = m_direction > 0 ? 0 : Count() - 1;
        if (!IsDone() && !IsWanted()) {
            Step(1);
        }
    }

    void StepPlain(int count) {
        m_index += count * m_direction;
        const int size = Count();
        if (m_index >= size) {
            m_index = size;
        } else if (m_index < 0) {
            m_index = -1;
        }
    }

    bool IsWanted() const {
        C* element = nullptr;
        GetCurrent(element);
        return element != nullptr && !element->IsDead() && Matches(*element);
    }

    const void* m_owner;
    int m_index = -1;
    int m_direction;
};
