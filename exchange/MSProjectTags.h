#pragma once
// The vocabulary of MS Project XML that the import understands, and the handlers that hand
// element starts and ends to the serializer. An unregistered element inside a registered one
// is skipped whole: transparency only let values of other elements' children (extended
// attributes, named exceptions) overwrite the ones the builders read.

#include "exchange/CommonTags.h"

class CMSProjectXmlSerializer;

class CMSProjectTags : public CCommonTags {
public:
    CMSProjectTags();

    bool RegisterTags() override;
    bool IsReady() const override { return true; }

    void OnProjectStart(const char* name);
    void OnProjectFieldEnd(const char* name);
    void OnNameEnd(const char* name);
    void OnCalendarStart(const char* name);
    void OnCalendarEnd(const char* name);
    void OnCalendarsEnd(const char* name);
    void OnWeekDayStart(const char* name);
    void OnWeekDayEnd(const char* name);
    void OnWorkingTimeEnd(const char* name);
    void OnTaskStart(const char* name);
    void OnTaskEnd(const char* name);
    void OnTypeEnd(const char* name);
    void OnBaselineEnd(const char* name);
    void OnTimephasedDataStart(const char* name);
    void OnPredecessorLinkEnd(const char* name);
    void OnResourceEnd(const char* name);
    void OnAssignmentEnd(const char* name);

private:
    using Handler = void (CMSProjectTags::*)(const char*);

    bool Register(const char* parent, const char* name, bool text, Handler start = nullptr,
                  Handler end = nullptr);
    CMSProjectXmlSerializer* Serializer() const;
};
