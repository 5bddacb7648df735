#pragma once
// What a recalculation had to leave where it was because working time from it would have run
// past the supported dates: a task's duration, or a link's lag.

enum class EKTDateOverrun { NoOverrun, Duration, Lag };
