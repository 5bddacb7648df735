/*
 * Checks how values become the text a user sees and how such text is parsed back, how the currency
 * settings shape it, and how changes to them reach listeners and the stored item. Tests start from
 * a fresh formatter, whose defaults the expected texts rely on: two currency decimals and a dollar
 * sign after the number. Parsing is tried on the formatter's own output as well as on typed
 * variants, and writing an item and loading it must give back the same currency.
 */
#include "DocumentFixture.h"

#include <gmock/gmock.h>

#include <cwchar>
#include <limits>

namespace apptest {
namespace {

// The callback carries no details of the change, so counting the calls is all there is to record.
class CCountingListener : public CKTFormatManagerListener {
public:
    void OnFormatChanged() override { ++calls; }
    int calls = 0;
};

TEST(KTFormatManagerTest, FormatsValuesAsTheUserSeesThem) {
    CKTFormatManager formats(nullptr);
    struct Case {
        std::wstring text;
        std::wstring expected;
    };
    // Units run from 1 for hours to 4 for months. An unknown unit such as 7 has an empty name, so
    // the duration keeps its number and the space after it; unknown resource and link types give
    // an empty text.
    const Case cases[] = {
        {formats.FormatDuration(2.5, 2), L"2.5 d"},
        {formats.FormatDuration(1, 3), L"1.0 w"},
        {formats.FormatDuration(1, 7), L"1.0 "},
        {formats.FormatCost(1234.5), L"1234.50 $"},
        {formats.FormatCost(0), L"0.00 $"},
        {formats.FormatCost(-3), L"-3.00 $"},
        {formats.FormatRate(10, 1), L"10.00 $/hour"},
        {formats.FormatPercent(50), L"50 %"},
        {formats.FormatNumber(2.345, 2), L"2.35"},
        {formats.FormatResourceType(0), L"Material"},
        {formats.FormatResourceType(1), L"Worker"},
        {formats.FormatResourceType(2), L""},
        {formats.FormatLinkType(0), L"Start to Start"},
        {formats.FormatLinkType(1), L"Start to Finish"},
        {formats.FormatLinkType(2), L"Finish to Start"},
        {formats.FormatLinkType(3), L"Finish to Finish"},
        {formats.FormatLinkType(4), L""},
        {formats.GetUnitName(4, true), L"mo"},
        {formats.GetUnitName(4, false), L"month"},
        {formats.GetUnitName(5, true), L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.text, c.expected);
    }
    // The index is the position value: 0 and 1 put the symbol before or after the number, 2 and 3
    // do the same with a space. Position 4 is none of these and gives an empty text, without even
    // the number.
    const std::wstring positions[] = {L"$1234.50", L"1234.50$", L"$ 1234.50", L"1234.50 $", L""};
    for (int position = 0; position < 5; ++position) {
        formats.SetCurrencyPosition(position);
        EXPECT_EQ(formats.FormatCost(1234.5), positions[position]);
    }
}

// Costs and durations read exactly as the C library's "%.*f" writes them, also for values whose
// text is long or no number at all.
TEST(KTFormatManagerTest, NumbersReadAsTheLibraryFormatWritesThem) {
    CKTFormatManager formats(nullptr);
    // Position 1 puts the symbol straight after the number, matching the format string used below.
    formats.SetCurrencyPosition(1);
    // Picked for the edges: negative zero, values that need rounding, 1e70 and -1e300 with 71 and
    // 301 digits before the point, and two values without digits.
    const double values[] = {0.005,
                             -0.0,
                             2.345,
                             123456789.125,
                             1e70,
                             -1e300,
                             std::numeric_limits<double>::quiet_NaN(),
                             -std::numeric_limits<double>::infinity()};
    for (int decimals : {0, 2, 5}) {
        formats.SetCurrencyDecimals(decimals);
        for (double value : values) {
            // The longest text is -1e300 with 5 decimals: sign, 301 digits, point, 5 decimals and
            // symbol make 309 characters, well within 1024. swprintf returns the length without
            // the terminating null, and the resize cuts the string to it. A negative result would
            // turn into a huge size and make resize throw.
            std::wstring expected(1024, L'\0');
            expected.resize(static_cast<std::size_t>(
                std::swprintf(expected.data(), expected.size(), L"%.*f$", decimals, value)));
            EXPECT_EQ(formats.FormatCost(value), expected) << value << " " << decimals;
            // The string was cut to the length of the cost text, so it has to grow again before it
            // serves as a buffer.
            expected.resize(1024);
            expected.resize(static_cast<std::size_t>(
                std::swprintf(expected.data(), expected.size(), L"%.1f d", value)));
            EXPECT_EQ(formats.FormatDuration(value, 2), expected) << value;
        }
    }
}

TEST(KTFormatManagerTest, ParsesWhatItFormatsAndRefusesTheRest) {
    CKTFormatManager formats(nullptr);
    // With this symbol set, a cost ending in the dollar sign has to be refused further down.
    formats.SetCurrencySymbol(L"EUR");
    struct DurationCase {
        const wchar_t* text;
        bool ok;
        double value;
        int unit;
    };
    // Short and full unit names are accepted, in either number, with capitals and with spaces
    // around them. Infinity and hexadecimal numbers are refused although the C library's own
    // conversion would take them, and so is text after the unit.
    const DurationCase durations[] = {
        {L"2.5 d", true, 2.5, 2}, {L"3w", true, 3, 3},        {L" 1.5 Hours ", true, 1.5, 1},
        {L"4 mo", true, 4, 4},    {L"7", true, 7, 1},         {L"1 month", true, 1, 4},
        {L"d", false, 0, 0},      {L"2 days x", false, 0, 0}, {L"inf d", false, 0, 0},
        {L"0x10 d", false, 0, 0}, {L"", false, 0, 0},
    };
    for (const DurationCase& c : durations) {
        // The value -1 marks the output as untouched, which a refused text has to leave as it is.
        // The 1 passed to ParseDuration is the unit for a text without one, so "7" reads as 7
        // hours.
        double value = -1;
        int unit = -1;
        EXPECT_EQ(formats.ParseDuration(c.text, 1, value, unit), c.ok) << Narrow(c.text);
        if (c.ok) {
            EXPECT_DOUBLE_EQ(value, c.value) << Narrow(c.text);
            EXPECT_EQ(unit, c.unit) << Narrow(c.text);
        } else {
            EXPECT_EQ(value, -1);
        }
    }
    for (int type = 0; type < 4; ++type) {
        int parsed = -1;
        EXPECT_TRUE(formats.ParseLinkType(formats.FormatLinkType(type), parsed));
        EXPECT_EQ(parsed, type);
    }
    int type = -1;
    // Two link names begin with this word, and a mere beginning is not accepted as a name.
    EXPECT_FALSE(formats.ParseLinkType(L"Finish", type));
    double value = 0;
    EXPECT_TRUE(formats.ParseCost(formats.FormatCost(12.25), value));
    EXPECT_DOUBLE_EQ(value, 12.25);
    // The symbol is accepted in front as well, although the formatter itself writes it behind the
    // number here.
    EXPECT_TRUE(formats.ParseCost(L"EUR7", value));
    EXPECT_DOUBLE_EQ(value, 7);
    EXPECT_FALSE(formats.ParseCost(L"7 $", value));
    EXPECT_TRUE(formats.ParsePercent(formats.FormatPercent(40), value));
    EXPECT_DOUBLE_EQ(value, 40);
    // Surrounding spaces and an exponent are fine, so this reads as -100; a decimal comma and the
    // word for no number are not.
    EXPECT_TRUE(formats.ParseNumber(L" -1e2 ", value));
    EXPECT_DOUBLE_EQ(value, -100);
    EXPECT_FALSE(formats.ParseNumber(L"1,5", value));
    EXPECT_FALSE(formats.ParseNumber(L"nan", value));
}

TEST(KTFormatManagerTest, ListenersHearEachChangeOrOncePerUpdate) {
    CKTFormatManager formats(nullptr);
    CCountingListener listener;
    formats.AddListener(&listener);
    // Adding the same listener twice must not double its calls: the next change raises the count
    // by 1.
    formats.AddListener(&listener);
    // Two decimals are the default, so nothing changes and nobody is called.
    formats.SetCurrencyDecimals(2);
    EXPECT_EQ(listener.calls, 0);
    formats.SetCurrencyDecimals(3);
    EXPECT_EQ(listener.calls, 1);
    // Changes inside an update are held back until EndUpdate, which makes one call for all three.
    // An update without a change makes none.
    formats.BeginUpdate();
    formats.SetCurrencyDecimals(4);
    formats.SetCurrencyPosition(0);
    formats.SetCurrencySymbol(L"EUR");
    EXPECT_EQ(listener.calls, 1);
    formats.EndUpdate();
    EXPECT_EQ(listener.calls, 2);
    formats.BeginUpdate();
    formats.EndUpdate();
    EXPECT_EQ(listener.calls, 2);
    {
        // This listener is destroyed without being removed by hand, so its destruction has to end
        // the registration. Otherwise the next change would call a dead object.
        CCountingListener gone;
        formats.AddListener(&gone);
    }
    formats.SetCurrencySymbol(L"GBP");
    EXPECT_EQ(listener.calls, 3);
}

TEST(KTFormatManagerTest, CurrencyRoundTripsThroughItsItemAndAShortItemKeepsDefaults) {
    CKTFormatManager written(nullptr);
    written.SetCurrencyPosition(1);
    written.SetCurrencyDecimals(3);
    written.SetCurrencySymbol(L"EUR");
    Bytes bytes = ItemBytes(written);
    CKTFormatManager read(nullptr);
    CCountingListener listener;
    read.AddListener(&listener);
    {
        Archive archive(bytes.data(), bytes.size(), Archive::kLoading);
        CKTSerializationStream_Arch stream(&archive);
        read.Serialize(stream);
        EXPECT_FALSE(stream.IsFailed());
    }
    EXPECT_EQ(read.GetCurrencyPosition(), 1);
    EXPECT_EQ(read.GetCurrencyDecimals(), 3);
    EXPECT_EQ(read.GetCurrencySymbol(), L"EUR");
    // Loading replaces the currency settings without calling the listener.
    EXPECT_EQ(listener.calls, 0);

    CKTFormatManager shortRead(nullptr);
    // A single byte is too short for the item, so the read fails and the decimals stay at their
    // default of 2.
    Bytes nothing = {1};
    Archive archive(nothing.data(), nothing.size(), Archive::kLoading);
    CKTSerializationStream_Arch stream(&archive);
    shortRead.Serialize(stream);
    EXPECT_TRUE(stream.IsFailed());
    EXPECT_EQ(shortRead.GetCurrencyPosition(), 0);
    EXPECT_EQ(shortRead.GetCurrencyDecimals(), 2);
}

TEST(KTFormatManagerTest, TextsLongerThanAnyBufferAreFormattedWhole) {
    CKTFormatManager formats(nullptr);
    const std::wstring symbol(5000, L'\u20ac');
    formats.SetCurrencySymbol(symbol);
    formats.SetCurrencyPosition(0);
    // The highest allowed number of decimals is 5, as the five digits after the point show.
    formats.SetCurrencyDecimals(CKTFormatManager::kMaxCurrencyDecimals);
    EXPECT_EQ(formats.FormatCost(1234.5), symbol + L"1234.50000");
    // 1e300 has 301 digits; the point and two decimals bring the text to 304.
    EXPECT_EQ(formats.FormatNumber(1e300, 2).size(), 304u);
}

} // namespace
} // namespace apptest
