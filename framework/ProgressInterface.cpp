/*
 * Spreads a counted run of work steps over part of a bar. StartSteps must come first, as it fixes
 * the start, end and increment that Step and FinishSteps use.
 */
#include "framework/ProgressInterface.h"

void CVNProgressInterface::StartSteps(int count) {
    m_steps = 0;
    m_start = m_current = GetPos();
    const double span = GetRangeMax() * m_rangeShare;
    m_end = m_start + static_cast<int>(span);
    // With a maximum of 1000, a share of 0.5 and 4 steps, the span is 500 and each step adds 125;
    // from 200 the run ends at 700.
    m_increase = count != 0 ? span / count : 1.0;
}

int CVNProgressInterface::Step() {
    ++m_steps;
    // Counting from m_start each time keeps rounding from adding up. An increment of 0.25 moves
    // the bar only at every fourth step.
    const int position = m_start + static_cast<int>(m_steps * m_increase);
    if (position > m_current && position <= m_end) {
        m_current = position;
        return SetPos(position);
    }
    return m_current;
}

void CVNProgressInterface::FinishSteps() {
    if (m_end != m_current) {
        SetPos(m_end);
        m_current = m_end;
    }
}
