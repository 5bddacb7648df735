#pragma once
// The names and start date the kernel gives new objects: "Project " and a running number from
// 1, "Task " from 0, "Resource " from 1, each call taking the next number; today at 0:00. The
// numbers live in memory only and start over for every document.

#include "kernel/KTDefValues.h"

class CKTDocDefValues : public IKTDefValues {
public:
    std::wstring GetDefaultProjectName() override;
    std::wstring GetDefaultTaskName() override;
    std::wstring GetDefaultResourceName() override;
    double GetDefaultStartDate() override;

private:
    int m_projectCounter = 1;
    int m_taskCounter = 0;
    int m_resourceCounter = 1;
    // The start date last read and the second of the real clock it holds for (-1 for none).
    double m_today = 0.0;
    long long m_todaySecond = -1;
};
