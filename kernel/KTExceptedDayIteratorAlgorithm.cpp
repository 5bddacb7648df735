/*
 * Walks the exception days by key search. Place and day number are the whole state, and each step
 * looks for the neighbouring key in the current map. The constructor steps once from before the
 * first day, so a new walk over an empty map is done at once.
 */
#include "kernel/KTExceptedDayIteratorAlgorithm.h"

#include "kernel/KTCalendarMS.h"

#include <iterator>

CKTExceptedDayIteratorAlgorithm::CKTExceptedDayIteratorAlgorithm(const CKTCalendarMS& calendar)
    : m_calendar(&calendar) {
    Next();
}

const std::map<std::int32_t, ExceptedDay>& CKTExceptedDayIteratorAlgorithm::Days() const {
    return m_calendar->GetRecord().GetExceptedDayMap();
}

void CKTExceptedDayIteratorAlgorithm::Clone(
    std::unique_ptr<IteratorAlgorithmT<double>>& copy) const {
    copy = std::make_unique<CKTExceptedDayIteratorAlgorithm>(*this);
}

void CKTExceptedDayIteratorAlgorithm::Next() {
    const auto& days = Days();
    if (m_place == Place::AfterLast) {
        return;
    }
    // With days 10 and 20, a step from 10 finds 20, even if 10 has been removed meanwhile.
    const auto next = m_place == Place::BeforeFirst ? days.begin() : days.upper_bound(m_day);
    if (next == days.end()) {
        m_place = Place::AfterLast;
        return;
    }
    m_place = Place::OnDay;
    m_day = next->first;
}

void CKTExceptedDayIteratorAlgorithm::Prev() {
    const auto& days = Days();
    if (m_place == Place::BeforeFirst) {
        return;
    }
    // The entry before lower_bound is strictly earlier than m_day, whether or not m_day is still
    // in the map.
    const auto after = m_place == Place::AfterLast ? days.end() : days.lower_bound(m_day);
    if (after == days.begin()) {
        m_place = Place::BeforeFirst;
        return;
    }
    m_place = Place::OnDay;
    m_day = std::prev(after)->first;
}

double CKTExceptedDayIteratorAlgorithm::GetCurrent(double& current) const {
    current = IsDone() ? 0.0 : static_cast<double>(m_day);
    return current;
}

bool CKTExceptedDayIteratorAlgorithm::IsEqual(const IteratorAlgorithmT<double>& other) const {
    const auto* walk = dynamic_cast<const CKTExceptedDayIteratorAlgorithm*>(&other);
    // m_day keeps its last value past either end, so it counts only on a day.
    return walk != nullptr && walk->m_calendar == m_calendar && walk->m_place == m_place &&
           (m_place != Place::OnDay || walk->m_day == m_day);
}
