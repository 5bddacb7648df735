#pragma once
// One row of the resource-assignment grid.

class CKTRAGridItem {
public:
    virtual ~CKTRAGridItem() = default;

    double units = 0.0;
    int resourceId = -1;
    // 0 material, 1 worker.
    int type = 0;
};
