/*
 * Answers title and width questions about a column kind from one constant table.
 */
#include "exchange/DiagramColumn.h"

namespace {

struct KindInfo {
    const wchar_t* title;
    double width;
};

// Indexed by the enum's value, so the rows must keep the enum's order; a kind outside 0 to 8 would
// read past the end.
constexpr KindInfo kKinds[DiagramColumn::kKindCount] = {
    {L"#", 100.0},        {L"Name", 400.0},     {L"Start", 250.0},
    {L"Finish", 250.0},   {L"Duration", 200.0}, {L"Complete", 200.0},
    {L"Deadline", 200.0}, {L"Cost", 200.0},     {L"Basecost", 200.0},
};

} // namespace

const wchar_t* DiagramColumn::Title(DiagramColumnKind kind) {
    return kKinds[static_cast<int>(kind)].title;
}

double DiagramColumn::DefaultWidth(DiagramColumnKind kind) {
    return kKinds[static_cast<int>(kind)].width;
}
