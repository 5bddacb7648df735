#pragma once
// The largest amounts the workspace holds, whoever enters them: the editors and every import
// keep costs and rates within [0, kMaxAmount] and units within [0, kMaxUnits], so that rate
// times work cannot overflow a task's cost. A duration or lag longer than every supported date
// together could never be scheduled.

#include "kernel/DateTimeParts.h"

#include <cstddef>

namespace KTValueLimits {

constexpr double kMaxAmount = 1e12;
constexpr double kMaxUnits = 1e9;
constexpr double kMaxDuration = kMaxOleDate - kMinOleDate;
// Texts read from other programs' files are cut to what the program can show: one-line texts
// (names, titles, e-mail addresses, currency symbols) at kMaxNameLength characters, notes at
// kMaxNoteLength.
constexpr std::size_t kMaxNameLength = 512;
constexpr std::size_t kMaxNoteLength = std::size_t{1} << 20;

} // namespace KTValueLimits
