/*
 * Answers layout questions from one switch of constants, so a metric has the same value on every
 * call, whatever the display or user settings.
 */
#include "platform/user/SystemMetrics.h"

namespace platform::user {

int MetricValue(Metric metric) {
    switch (metric) {
    case Metric::Border:
        return 1;
    case Metric::DialogFrame:
        return 3;
    case Metric::SizingFrame:
        return 4;
    case Metric::Edge:
        return 2;
    case Metric::Caption:
    case Metric::MenuBar:
        return 19;
    case Metric::SmallCaption:
        return 15;
    case Metric::CaptionButton:
        return 18;
    case Metric::SmallCaptionButton:
        return 12;
    case Metric::MinTrackWidth:
        return 112;
    case Metric::MinTrackHeight:
        return 27;
    case Metric::MinimizedWidth:
        return 160;
    case Metric::DoubleClickWidth:
    case Metric::DoubleClickHeight:
    case Metric::HoverWidth:
    case Metric::HoverHeight:
        return 4;
    }
    // Reached by a value outside the enumerators, such as a cast integer. A new enumerator without
    // a case would also measure 0.
    return 0;
}

} // namespace platform::user
