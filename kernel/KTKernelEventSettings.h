/*
 * Reports changes of settings by kind alone, through four leaf classes that need no constructor or
 * getter of their own.
 */
#pragma once
// The events of the scheduling settings: they carry nothing, the kind says which setting
// changed.

#include "kernel/KTKernelEventBase.h"

// Derives straight from the event base, as do the other three, so there is no shared settings
// class to cast to.
class CKTKernelEventUpdateBackPlanning
    : public CKTKernelEventT<CKTKernelEventUpdateBackPlanning, CKTKernelEventBase,
                             keUpdateBackPlanning> {};

class CKTKernelEventUpdateHourPerDay
    : public CKTKernelEventT<CKTKernelEventUpdateHourPerDay, CKTKernelEventBase,
                             keUpdateHourPerDay> {};

class CKTKernelEventUpdateHourPerWeek
    : public CKTKernelEventT<CKTKernelEventUpdateHourPerWeek, CKTKernelEventBase,
                             keUpdateHourPerWeek> {};

class CKTKernelEventUpdateDaysPerMonth
    : public CKTKernelEventT<CKTKernelEventUpdateDaysPerMonth, CKTKernelEventBase,
                             keUpdateDaysPerMonth> {};
