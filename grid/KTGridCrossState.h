#pragma once
// The grid's mouse states: resting (watching for dividers, handling clicks), over a row or a
// column divider, dragging one, and extending a selection while the button is held.

#include "grid/KTGDraw.h"

#include <array>
#include <memory>

class CKTGridCross;

enum EKTGridCrossState {
    kGStateNothing = 0,
    kGStateRowDivide = 1,
    kGStateRowSizing = 2,
    kGStateColDivide = 3,
    kGStateColSizing = 4,
    kGStateSelectCell = 5,
    kGStateCount = 6,
};

class CKTGridCrossState {
public:
    explicit CKTGridCrossState(CKTGridCross* grid) : m_grid(grid) {}
    virtual int OnMouseMove(int modifiers, double x, double y) = 0;
    virtual int OnLButtonUp(int modifiers, double x, double y) = 0;
    virtual int OnLButtonDown(int modifiers, double x, double y) = 0;
    virtual int OnRButtonDown(int modifiers, double x, double y) {
        return OnLButtonDown(modifiers, x, y);
    }
    virtual int OnRButtonUp(int modifiers, double x, double y) {
        return OnLButtonUp(modifiers, x, y);
    }
    virtual int OnLButtonDblClk(int, double, double) { return 0; }
    virtual int OnMouseLeave(int, double, double) { return 0; }
    virtual int GetCursorKind() = 0;
    virtual ~CKTGridCrossState() = default;

protected:
    CKTGridCross* m_grid;
};

class CKTGridCrossStateNothing : public CKTGridCrossState {
public:
    using CKTGridCrossState::CKTGridCrossState;
    int OnMouseMove(int modifiers, double x, double y) override;
    int OnLButtonUp(int modifiers, double x, double y) override;
    int OnLButtonDown(int modifiers, double x, double y) override;
    int OnRButtonDown(int modifiers, double x, double y) override;
    int OnRButtonUp(int modifiers, double x, double y) override;
    int OnLButtonDblClk(int modifiers, double x, double y) override;
    int GetCursorKind() override { return kGCursorArrow; }

private:
    // The press position and cell, and commits an edit.
    void Press(double x, double y);
    // Flips the checked bit of a press on a non-header row, asking the owner in a check-box
    // column.
    void FlipChecked();
};

class CKTGridCrossStateRowDivide : public CKTGridCrossState {
public:
    using CKTGridCrossState::CKTGridCrossState;
    int OnMouseMove(int modifiers, double x, double y) override;
    int OnLButtonUp(int, double, double) override { return 1; }
    int OnLButtonDown(int modifiers, double x, double y) override;
    int OnRButtonDown(int, double, double) override { return 0; }
    int OnRButtonUp(int, double, double) override { return 0; }
    int GetCursorKind() override { return kGCursorSizeNS; }
};

class CKTGridCrossStateRowSizing : public CKTGridCrossState {
public:
    using CKTGridCrossState::CKTGridCrossState;
    int OnMouseMove(int modifiers, double x, double y) override;
    int OnLButtonUp(int modifiers, double x, double y) override;
    int OnLButtonDown(int, double, double) override { return 1; }
    int OnMouseLeave(int modifiers, double x, double y) override {
        return OnLButtonUp(modifiers, x, y);
    }
    int GetCursorKind() override { return kGCursorSizeNS; }
};

class CKTGridCrossStateColDivide : public CKTGridCrossState {
public:
    using CKTGridCrossState::CKTGridCrossState;
    int OnMouseMove(int modifiers, double x, double y) override;
    int OnLButtonUp(int, double, double) override { return 1; }
    int OnLButtonDown(int modifiers, double x, double y) override;
    int OnRButtonDown(int, double, double) override { return 0; }
    int OnRButtonUp(int, double, double) override { return 0; }
    int GetCursorKind() override { return kGCursorSizeWE; }
};

class CKTGridCrossStateColSizing : public CKTGridCrossState {
public:
    using CKTGridCrossState::CKTGridCrossState;
    int OnMouseMove(int modifiers, double x, double y) override;
    int OnLButtonUp(int modifiers, double x, double y) override;
    int OnLButtonDown(int modifiers, double x, double y) override;
    int OnMouseLeave(int modifiers, double x, double y) override {
        return OnLButtonUp(modifiers, x, y);
    }
    int GetCursorKind() override { return kGCursorSizeWE; }
};

class CKTGridCrossStateSelectCell : public CKTGridCrossState {
public:
    using CKTGridCrossState::CKTGridCrossState;
    int OnMouseMove(int modifiers, double x, double y) override;
    int OnLButtonUp(int modifiers, double x, double y) override;
    int OnLButtonDown(int modifiers, double x, double y) override;
    int OnMouseLeave(int modifiers, double x, double y) override {
        return OnLButtonUp(modifiers, x, y);
    }
    int GetCursorKind() override { return kGCursorArrow; }
};

// The grid's states by number, made on first use. It also keeps the drag variables: each grid
// has its own, so that two grids never share a half-finished drag.
class CKTGridCrossStateFactory {
public:
    explicit CKTGridCrossStateFactory(CKTGridCross* grid) : m_grid(grid) {}
    // Null for a number that names no state.
    CKTGridCrossState* GetState(int number);

    DoublePoint lastPoint;
    DoublePoint pressPoint;
    int pressRow = -1;
    int pressColumn = -1;

private:
    CKTGridCross* m_grid;
    std::array<std::unique_ptr<CKTGridCrossState>, kGStateCount> m_states;
};
