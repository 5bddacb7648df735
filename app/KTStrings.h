#pragma once
// The program's own texts that the document and its managers use, by their string-table
// numbers. They move into the string table once the program's resource script exists.

#include "kernel/KTDateOverrun.h"

namespace ktstr {

inline constexpr wchar_t kWorkspaceCalendar[] = L"Workspace Calendar"; // 104
inline constexpr wchar_t kMaterial[] = L"Material";                    // 148
inline constexpr wchar_t kWorker[] = L"Worker";                        // 149
inline constexpr wchar_t kProjectName[] = L"Project ";                 // 157
inline constexpr wchar_t kTaskName[] = L"Task ";                       // 158
inline constexpr wchar_t kResourceName[] = L"Resource ";               // 159
inline constexpr wchar_t kFinishToStart[] = L"Finish to Start";        // 169
inline constexpr wchar_t kFinishToFinish[] = L"Finish to Finish";      // 170
inline constexpr wchar_t kStartToFinish[] = L"Start to Finish";        // 171
inline constexpr wchar_t kStartToStart[] = L"Start to Start";          // 172
// Long unit names 195 to 198 and 203, short ones 199 to 202 and 204, by duration unit.
inline constexpr const wchar_t* kLongUnitNames[] = {L"minute", L"hour", L"day", L"week", L"month"};
inline constexpr const wchar_t* kShortUnitNames[] = {L"m", L"h", L"d", L"w", L"mo"};
inline constexpr wchar_t kCannotSaveFile[] = L"Cannot save the file '%s'"; // 211
inline constexpr wchar_t kErrorReadingFile[] = L"Error while try reading file";
inline constexpr wchar_t kProductName[] = L"Pellmark";
// A duration or lag whose dates would run past the supported dates, refused by the imports and
// the editors alike.
inline constexpr wchar_t kDurationBeyondDates[] =
    L"A task's duration lies beyond the dates a plan can hold.";
inline constexpr wchar_t kLagBeyondDates[] = L"A link's lag lies beyond the dates a plan can hold.";
inline const wchar_t* DateOverrunText(EKTDateOverrun overrun) {
    return overrun == EKTDateOverrun::Lag ? kLagBeyondDates : kDurationBeyondDates;
}

} // namespace ktstr
