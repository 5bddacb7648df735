#pragma once
// A small value object over one owned walk. The usual loop: while not done, take the current
// element, use it, advance. Copying clones the walk, so a copy moves on its own.

#include "kernel/IteratorAlgorithmT.h"

#include <memory>
#include <utility>

template <class T> class IteratorT {
public:
    using Algorithm = IteratorAlgorithmT<T>;

    // Empty: done at once.
    IteratorT() = default;
    explicit IteratorT(std::unique_ptr<Algorithm> algorithm) : m_algorithm(std::move(algorithm)) {}
    IteratorT(const IteratorT& other) { CloneFrom(other); }
    IteratorT(IteratorT&&) noexcept = default;
    IteratorT& operator=(const IteratorT& other) {
        if (this != &other) {
            CloneFrom(other);
        }
        return *this;
    }
    IteratorT& operator=(IteratorT&&) noexcept = default;
    ~IteratorT() = default;

    IteratorT& Next() {
        if (m_algorithm != nullptr) {
            m_algorithm->Next();
        }
        return *this;
    }
    IteratorT& operator++() { return Next(); }
    // Answers an iterator still standing where this one stood.
    IteratorT operator++(int) {
        IteratorT before(*this);
        Next();
        return before;
    }

    bool IsDone() const { return m_algorithm == nullptr || m_algorithm->IsDone(); }
    T GetCurrent() const {
        T current{};
        if (m_algorithm != nullptr && !m_algorithm->IsDone()) {
            m_algorithm->GetCurrent(current);
        }
        return current;
    }
    const Algorithm* GetAlgorithm() const { return m_algorithm.get(); }

private:
    void CloneFrom(const IteratorT& other) {
        m_algorithm.reset();
        if (other.m_algorithm != nullptr) {
            other.m_algorithm->Clone(m_algorithm);
        }
    }

    std::unique_ptr<Algorithm> m_algorithm;
};
