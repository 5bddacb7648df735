#pragma once

// 1 when a exceeds b by more than eps, -1 when b exceeds a by more than eps, else 0: the
// kernel's one rule for "changed" and "greater than zero" on scheduled numbers.
int CompareDoubles(double a, double b, double eps);
