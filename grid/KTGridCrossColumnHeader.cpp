/*
 * Holds a column's properties, made on first use, and keeps its width within its limits. Hiding or
 * showing the column makes the grid drop its cached layout, and a move is handed to the grid,
 * which owns the order. A width change tells the grid nothing.
 */
#include "grid/KTGridCrossColumnHeader.h"

#include "grid/KTGridCross.h"

#include <cmath>

CKTGridCrossColumnHeader::~CKTGridCrossColumnHeader() = default;

CKTGridCrossColumnHeaderProp* CKTGridCrossColumnHeader::GetProp() {
    if (!m_prop)
        m_prop = std::make_unique<CKTGridCrossColumnHeaderProp>();
    return m_prop.get();
}

void CKTGridCrossColumnHeader::Init(CKTGridCross* grid) {
    CKTGridCrossColumnHeaderProp* prop = GetProp();
    *prop = CKTGridCrossColumnHeaderProp{};
    prop->grid = grid;
    prop->width = 50.0;
}

void CKTGridCrossColumnHeader::SetWidth(double width) {
    CKTGridCrossColumnHeaderProp* prop = GetProp();
    width = std::trunc(width);
    if (prop->minimumWidth > -1.0 && width < std::trunc(prop->minimumWidth))
        width = std::trunc(prop->minimumWidth);
    // Checked after the minimum, so the maximum wins if the two conflict. With limits 20 and -1, a
    // width of 12.7 becomes 12, then 20.
    if (prop->maximumWidth > -1.0 && width > std::trunc(prop->maximumWidth))
        width = std::trunc(prop->maximumWidth);
    prop->width = prop->grid != nullptr ? prop->grid->SnapX(width) : width;
}

void CKTGridCrossColumnHeader::SetVisible(bool visible) {
    CKTGridCrossColumnHeaderProp* prop = GetProp();
    if (prop->visible == visible)
        return;
    prop->visible = visible;
    if (prop->grid != nullptr)
        prop->grid->DropLayoutCache();
}

void CKTGridCrossColumnHeader::SetLimits(double minimum, double maximum) {
    // The present width stays as it is; the limits act at the next SetWidth.
    GetProp()->minimumWidth = minimum;
    GetProp()->maximumWidth = maximum;
}

void CKTGridCrossColumnHeader::MoveTo(int index) {
    CKTGridCross* grid = GetProp()->grid;
    if (grid != nullptr)
        grid->MoveColumn(grid->FindColumn(this), index);
}
