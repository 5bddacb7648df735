#pragma once
// Who makes the scene's drawings when they are needed. A large chart does not hold a drawing
// for every row: the draw manager asks its source for the part it is about to paint, print or
// hit-test, and the source makes what stands there and may drop what lies far from it.

#include "framework/DoubleRect.h"

class IKTDSceneSource {
public:
    virtual ~IKTDSceneSource() = default;
    // Makes the drawings that stand in `area` (scene units) when they are not made yet; may
    // drop drawings far from it.
    virtual void PrepareScene(const DoubleRect& area) = 0;
    // The scene's extent from the top of its first row to the bottom of its last, for a walk
    // over the whole scene in bands; false when it has no rows or holds every drawing already.
    virtual bool GetSceneRows(double& top, double& bottom) = 0;
};
