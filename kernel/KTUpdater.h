#pragma once
// The update bracket around every change of kernel data. Brackets nest; the outermost pair is
// one undo group and delivers the events the change fired.

class CKTUpdater {
public:
    virtual ~CKTUpdater() = default;
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
};
