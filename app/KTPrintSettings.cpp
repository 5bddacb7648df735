/*
 * Stores one page setup, writes and reads it as a flat run of fields, and checks it after a load.
 * Serialize fills the members directly and then asks IsWithinPageSetup whether to fail the stream.
 * The page counts and range dates sit behind mode fields: their setters switch the mode on, and
 * their getters answer a neutral value while it is off.
 */
#include "app/KTPrintSettings.h"

#include "app/KTSerializationStream.h"
#include "app/KTStrings.h"

#include "kernel/DateTimeParts.h"

#include <algorithm>
#include <cmath>

namespace {

// Paper of ten metres either way is more than any printer takes.
constexpr double kMaxPaperLength = 100000.0;
// The page setup's spin edits for the pages to fit into.
constexpr LONG kMaxPages = 100;

bool InRange(LONG value, LONG low, LONG high) {
    return value >= low && value <= high;
}

// Both ends count as inside; NaN and infinities are outside whatever the bounds.
bool InRange(double value, double low, double high) {
    return std::isfinite(value) && value >= low && value <= high;
}

} // namespace

// The title is the one default set here; the others are member initialisers in the header.
CKTPrintSettings::CKTPrintSettings(IKTSerializationManager* manager)
    : IKTSerializationItem(manager), m_titleText(ktstr::kProductName) {}

void CKTPrintSettings::Serialize(IKTSerializationStream& stream) {
    if (stream.IsStoring()) {
        // This chain and the read chain below must keep the same order and types: one field out of
        // step shifts every later one.
        stream.WriteInt32(m_landscape)
            .WriteDouble(m_paperWidth)
            .WriteDouble(m_paperHeight)
            .WriteDouble(m_leftMargin)
            .WriteDouble(m_topMargin)
            .WriteDouble(m_rightMargin)
            .WriteDouble(m_bottomMargin)
            .WriteInt32(m_fitMode)
            .WriteInt32(m_pagesWide)
            .WriteInt32(m_pagesTall)
            .WriteInt32(m_rangeMode)
            .WriteDouble(m_rangeStart)
            .WriteDouble(m_rangeEnd)
            .WriteInt32(m_titleMode)
            .WriteString(m_titleText)
            .WriteInt32(m_legendMode)
            .WriteByte(m_printPageNumbers ? 1 : 0)
            .WriteInt32(m_firstPageNumber)
            .WriteInt32(m_borderMode)
            .WriteDouble(m_borderWidth);
        return;
    }
    BYTE printPageNumbers = m_printPageNumbers ? 1 : 0;
    stream.ReadInt32(&m_landscape)
        .ReadDouble(&m_paperWidth)
        .ReadDouble(&m_paperHeight)
        .ReadDouble(&m_leftMargin)
        .ReadDouble(&m_topMargin)
        .ReadDouble(&m_rightMargin)
        .ReadDouble(&m_bottomMargin)
        .ReadInt32(&m_fitMode)
        .ReadInt32(&m_pagesWide)
        .ReadInt32(&m_pagesTall)
        .ReadInt32(&m_rangeMode)
        .ReadDouble(&m_rangeStart)
        .ReadDouble(&m_rangeEnd)
        .ReadInt32(&m_titleMode)
        .ReadString(&m_titleText)
        .ReadInt32(&m_legendMode)
        .ReadByte(&printPageNumbers)
        .ReadInt32(&m_firstPageNumber)
        .ReadInt32(&m_borderMode)
        .ReadDouble(&m_borderWidth);
    // Any nonzero byte means true, so a 2 is read as true and written back as 1.
    m_printPageNumbers = printPageNumbers != 0;
    // The members already hold the values read; a refusal marks the stream failed and does not
    // restore the earlier ones.
    if (!IsWithinPageSetup()) {
        stream.SetFailed();
    }
}

bool CKTPrintSettings::IsWithinPageSetup() const {
    const double longer = std::max(m_paperWidth, m_paperHeight);
    // InRange accepts its lower bound, so a zero paper side needs the separate test. With paper of
    // 2970 by 2100, a left margin may reach 2970, a top margin 2100 and the border width 2970.
    // Page counts and dates are tested even when their mode is off: a stored count of 0 fails
    // although GetPagesWide would answer 1.
    return InRange(m_landscape, 0, 1) && m_paperWidth > 0.0 && m_paperHeight > 0.0 &&
           InRange(m_paperWidth, 0.0, kMaxPaperLength) &&
           InRange(m_paperHeight, 0.0, kMaxPaperLength) &&
           InRange(m_leftMargin, 0.0, m_paperWidth) && InRange(m_rightMargin, 0.0, m_paperWidth) &&
           InRange(m_topMargin, 0.0, m_paperHeight) &&
           InRange(m_bottomMargin, 0.0, m_paperHeight) && InRange(m_fitMode, 0, 1) &&
           InRange(m_pagesWide, 1, kMaxPages) && InRange(m_pagesTall, 1, kMaxPages) &&
           InRange(m_rangeMode, 0, 2) && IsSupportedOleDate(m_rangeStart) &&
           IsSupportedOleDate(m_rangeEnd) && InRange(m_titleMode, 0, 2) &&
           InRange(m_legendMode, 0, 2) && InRange(m_borderMode, 0, 2) &&
           InRange(m_borderWidth, 0.0, longer);
}

void CKTPrintSettings::GetPaperSize(double& width, double& height) const {
    width = m_paperWidth;
    height = m_paperHeight;
}

// The stored count outlives a mode change: after SetPagesWide(3), mode 0 gives 1 and mode 1 gives
// 3 again.
LONG CKTPrintSettings::GetPagesWide() const {
    return m_fitMode == 1 ? m_pagesWide : 1;
}

LONG CKTPrintSettings::GetPagesTall() const {
    return m_fitMode == 1 ? m_pagesTall : 1;
}

// 0.0 is also a real OLE date, 30 December 1899, so GetRangeMode tells whether a range is set.
double CKTPrintSettings::GetRangeStart() const {
    return m_rangeMode == 1 ? m_rangeStart : 0.0;
}

double CKTPrintSettings::GetRangeEnd() const {
    return m_rangeMode == 1 ? m_rangeEnd : 0.0;
}

void CKTPrintSettings::SetPaperSize(double width, double height) {
    m_paperWidth = width;
    m_paperHeight = height;
}

// The upper limit depends on the paper and is left to IsWithinPageSetup, so margins and paper can
// be set in either order.
void CKTPrintSettings::SetLeftMargin(double margin) {
    m_leftMargin = std::max(margin, 0.0);
}

void CKTPrintSettings::SetTopMargin(double margin) {
    m_topMargin = std::max(margin, 0.0);
}

void CKTPrintSettings::SetRightMargin(double margin) {
    m_rightMargin = std::max(margin, 0.0);
}

void CKTPrintSettings::SetBottomMargin(double margin) {
    m_bottomMargin = std::max(margin, 0.0);
}

void CKTPrintSettings::SetPagesWide(LONG pages) {
    // Without this the getter would go on answering 1.
    m_fitMode = 1;
    m_pagesWide = pages;
}

void CKTPrintSettings::SetPagesTall(LONG pages) {
    m_fitMode = 1;
    m_pagesTall = pages;
}

void CKTPrintSettings::SetRangeStart(double date) {
    m_rangeMode = 1;
    m_rangeStart = date;
}

// Call SetRangeMode after the dates when another mode is wanted, since each date setter puts it
// back to 1.
void CKTPrintSettings::SetRangeEnd(double date) {
    m_rangeMode = 1;
    m_rangeEnd = date;
}
