#pragma once
// The row model's event bus: what is posted while it delivers is dropped, and a flush delivers
// one batch. Changes are bracketed; the outermost end flushes, so a listener that changes a
// row while it is told still changes it, but starts no second delivery.

#include "app/KTGLBaseEvent.h"
#include "kernel/EventManager.h"

class CKTGanttListEventManager : public CEventManager<EKTGanttListEvents> {
public:
    CKTGanttListEventManager() {
        SetDropWhileDispatching(true);
        SetRepeat(false);
    }

    void BeginEvents() { ++m_nesting; }
    void EndEvents() {
        if (m_nesting > 0 && --m_nesting == 0) {
            Flush();
        }
    }

private:
    int m_nesting = 0;
};
