#pragma once
// The tasks of a walk in dependency order that wait for their turn, by their place in the
// order: a bit a place, and the task entered at it. The first waiting task is found by a scan
// forward from the lowest place entered since the last one was taken, a word of places at a
// time, so a walk over the whole plan costs one pass over the bits and no comparisons, and a
// walk over a few tasks a few words. The room grows to the highest place entered and is kept.

#include <cstddef>
#include <cstdint>
#include <vector>

class CKTTask;

class CKTPlaceQueue {
public:
    bool IsEmpty() const { return m_count == 0 && m_unplaced.empty(); }
    // Nothing waits any more (a walk cut short by an exception leaves tasks behind).
    void Clear();
    // No task waits at `place`. A task without a place (-1) goes before every placed one.
    void Push(int place, CKTTask* task);
    // The task at the lowest place, taken out; the queue is not empty.
    CKTTask* Pop();
    // The task at the lowest place, left waiting; the queue is not empty.
    CKTTask* Front();
    // The placed task `count` places after the front among those waiting, null when fewer wait
    // or a task without a place waits.
    CKTTask* Ahead(std::size_t count);

private:
    // The lowest place waiting; a placed task waits.
    std::size_t FirstPlace();

    std::vector<CKTTask*> m_unplaced;
    std::vector<std::uint64_t> m_bits;
    std::vector<CKTTask*> m_tasks;
    // No place below this word waits.
    std::size_t m_first = 0;
    // Placed tasks waiting.
    std::size_t m_count = 0;
};
