#pragma once
// The workspace properties that belong to the document rather than to the kernel: the first
// day of the week (the Gantt chart redraws when it changes) and the default working week.
// Item 120: the week start day (32-bit), then the default calendar's part.

#include "app/KTDefaultCalendar.h"
#include "app/KTListenerListT.h"
#include "app/KTSerializationItem.h"

#include <memory>
#include <vector>

class CKTDocumentProperty;

class CKTDocumentPropertyProp {
public:
    virtual ~CKTDocumentPropertyProp() = default;

    std::unique_ptr<CKTDefaultCalendar> defaultCalendar;
    // 0 Sunday to 6 Saturday.
    LONG weekStartDay = 0;
};

// Leaves its workspace properties when destroyed.
class CKTDocumentPropertyListener
    : public CKTListenerBaseT<CKTDocumentPropertyListener, CKTDocumentProperty> {
public:
    virtual void OnWeekStartChanged(LONG /*day*/) {}
};

class CKTDocumentProperty : public IKTSerializationItem {
public:
    static constexpr LONG kId = 120;

    explicit CKTDocumentProperty(IKTSerializationManager* manager);
    ~CKTDocumentProperty() override;

    CKTDocumentPropertyProp* GetProp();
    CKTDefaultCalendar* GetDefaultCalendar();
    // Tells the listeners, in the order they came, when the day differs from the stored one.
    void SetWeekStartDay(LONG day);

    void AddListener(CKTDocumentPropertyListener* listener);
    void RemoveListener(CKTDocumentPropertyListener* listener);

    void Serialize(IKTSerializationStream& stream) override;
    LONG GetId() const override { return kId; }

private:
    std::unique_ptr<CKTDocumentPropertyProp> m_prop;
    CKTListenerListT<CKTDocumentPropertyListener, CKTDocumentProperty> m_listeners{this};
};
