#pragma once
// What the framework's other parts know of the program's main frame.

class CVNAbstractMainFrame {
public:
    virtual ~CVNAbstractMainFrame() = default;
};
