#pragma once
// The record the resource dialog edits in place.

#include <string>

struct CKTResourceDlgData {
    std::wstring name;
    std::wstring note;
    std::wstring email;
    double standardRate = 0.0;
    int type = 1;        // Worker
    int costAccrual = 1; // prorated
    int rateUnit = 2;    // day
};
