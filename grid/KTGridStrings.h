#pragma once
// The list views' own texts by their string-table numbers. They move into the string table
// once the program's resource script exists.

namespace ktstr {

inline constexpr wchar_t kColumnNumber[] = L"#";
inline constexpr wchar_t kColumnName[] = L"Name";                // 127
inline constexpr wchar_t kColumnType[] = L"Type";                // 143
inline constexpr wchar_t kColumnCost[] = L"Cost";                // 144
inline constexpr wchar_t kColumnEMail[] = L"E-Mail";             // 145
inline constexpr wchar_t kColumnNote[] = L"Note";                // 146
inline constexpr wchar_t kResourcesTitle[] = L"Resources";       // 189
inline constexpr wchar_t kColumnStartDate[] = L"Start Date";     // 119
inline constexpr wchar_t kColumnProjectName[] = L"Project Name"; // 121
inline constexpr wchar_t kColumnAuthor[] = L"Author";            // 122
inline constexpr wchar_t kColumnCompany[] = L"Company";          // 123
inline constexpr wchar_t kProjectsTitle[] = L"Projects";         // 124

} // namespace ktstr
