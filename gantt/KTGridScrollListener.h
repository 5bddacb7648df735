#pragma once
// Told of every vertical scroll of the Gantt view's task grid, so the chart beside it can
// scroll its rows along.

class CKTGridCross;

class IKTGridScrollListener {
public:
    virtual ~IKTGridScrollListener() = default;
    // `offset` is the height scrolled out above the grid's rows; clearing `updateNow` defers
    // the repaint.
    virtual void OnVerticalScroll(CKTGridCross* grid, double offset, bool& updateNow) = 0;
};
