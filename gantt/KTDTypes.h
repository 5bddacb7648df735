#pragma once
// The kinds of the draw layer: of its objects, of its events and of its styles.

enum TKTDType : int {
    dtObject = 0,
    dtActiveZone = 1,
    dtDrawing = 2,
    dtTextBox = 3,
    dtConnector = 4,
    dtPhase = 5,
    dtTask = 6,
    dtDeadline = 7,
    dtMilestone = 8,
    dtLink = 9,
    dtDrawManager = 10,
};

enum TKTDEvent : int {
    deAny = 0,
    deChangeBound = 2,
    deDeleteDrawing = 4,
    deOuter = 5,
    deChangeBoundOuter = 6,
    deChangeComplete = 7,
};

enum TKTDStyle : int {
    dsStyle = 0,
    dsTaskStyle = 1,
};
