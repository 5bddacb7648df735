#pragma once
// The links between shown rows of the chart, each with the shown rows of its upper and lower
// ends, in the order the links were made: what finds the arrows crossing an area of the scene.
// They are kept in rows rather than in scene coordinates, so that rows coming or going in one
// place only renumber those after it: a change of the rows or of some links looks at the links
// it changed, and the others keep their spans.

#include "kernel/KTInterfacesFwd.h"

#include "platform/base/WinTypes.h"

#include <cstddef>
#include <vector>

class CKTGanttGraphSpans {
public:
    struct Span {
        // The shown rows of the link's ends, the upper one first.
        std::size_t upper;
        std::size_t lower;
        // The link's id, which orders the links as they were made.
        LONG id;
        IKTLink* link;
    };
    // A change of the shown rows in one place: the rows [at, at + removed) of those shown before
    // went, and `added` rows came where they stood.
    struct RowEdit {
        std::size_t at;
        std::size_t removed;
        std::size_t added;
    };

    // False until the spans are made and again once they are set aside.
    bool IsValid() const { return m_valid; }
    void SetAside();
    // The spans of every link shown, in any order.
    void Make(std::vector<Span> spans);
    // Renumbers the rows of the spans after the edits, which are in the order of their rows and
    // apart; the spans with an end on a row that went are dropped.
    void MoveRows(const std::vector<RowEdit>& edits);
    // The spans of the links of the ids are dropped and `made` put in: the spans of those of them
    // still shown.
    void Replace(std::vector<LONG> ids, std::vector<Span> made);
    // The links whose spans meet the shown rows [first, last), in the order they were made.
    std::vector<IKTLink*> FindThrough(std::size_t first, std::size_t last) const;
    const std::vector<Span>& GetSpans() const { return m_spans; }

private:
    std::vector<Span> m_spans;
    bool m_valid = false;
};
