/*
 * Names the numbers that report code hands to Text to fetch captions, for instance the column
 * titles in GetDefaultColumns. The numbers have gaps and do not follow the order of declaration,
 * so code lists the names it wants and does not count through a range.
 */
#pragma once
// The string-table numbers of the reports' texts (res/reports.rc).

namespace ktrstr {

inline constexpr int kYears = 105;
inline constexpr int kHalfYears = 106;
inline constexpr int kQuarters = 107;
inline constexpr int kMonths = 108;
// Weeks is 110, not 109, so a number reckoned as kYears plus an index goes wrong here: index 4
// gives 105 + 4 = 109.
inline constexpr int kWeeks = 110;
inline constexpr int kDays = 111;
inline constexpr int kStartDate = 119;
inline constexpr int kFinishDate = 120;
inline constexpr int kProjectName = 121;
inline constexpr int kAuthor = 122;
inline constexpr int kCompany = 123;
inline constexpr int kName = 125;
inline constexpr int kStart = 129;
inline constexpr int kFinish = 130;
inline constexpr int kDuration = 132;
inline constexpr int kComplete = 136;
inline constexpr int kDeadline = 137;
inline constexpr int kCost = 138;
inline constexpr int kBaseCost = 139;
inline constexpr int kResourceNames = 163;
inline constexpr int kUnits = 164;
inline constexpr int kColumnsParameter = 253;
inline constexpr int kDatePeriodParameter = 254;
inline constexpr int kProjectsParameter = 255;
inline constexpr int kResourcesParameter = 256;
inline constexpr int kTimeIntervalParameter = 268;
inline constexpr int kLevelTasksParameter = 296;
inline constexpr int kProjectsOnly = 297;
// The first level stands apart from the next two, 298 against 291 and 292, so adding the level to
// a base number does not work.
inline constexpr int kLevel1 = 298;
inline constexpr int kLevel2 = 291;
inline constexpr int kLevel3 = 292;
inline constexpr int kAllTasksLevel = 293;
inline constexpr int kAllPeriod = 294;
inline constexpr int kTotal = 295;
// From here to kWhoFinish the numbers follow the column order of the who-does-work list: column 1
// is 243 and column 7 is 249.
inline constexpr int kWhoTaskName = 243;
inline constexpr int kWhoUnits = 244;
inline constexpr int kWhoWork = 245;
inline constexpr int kWhoActual = 246;
inline constexpr int kWhoRemaining = 247;
inline constexpr int kWhoStart = 248;
inline constexpr int kWhoFinish = 249;
inline constexpr int kGroupAssignments = 250;
inline constexpr int kGroupCurrentActivities = 251;
inline constexpr int kGroupCosts = 267;
inline constexpr int kGroupOverview = 277;
inline constexpr int kDurationComplete = 278;
inline constexpr int kTotalDurationDaysComplete = 279;
inline constexpr int kInsertedProjects = 280;
inline constexpr int kTasksStatus = 281;
inline constexpr int kStatusTotal = 282;
inline constexpr int kNotYetStarted = 283;
inline constexpr int kInProgress = 284;
inline constexpr int kCompleted = 285;
inline constexpr int kFirstLevel = 286;
inline constexpr int kCosts = 287;
inline constexpr int kWorkers = 288;
inline constexpr int kMaterials = 289;
inline constexpr int kResourcesStatus = 290;

} // namespace ktrstr
