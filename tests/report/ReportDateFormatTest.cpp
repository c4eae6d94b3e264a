// The report header's date pattern: 12-hour clock with its designator and English month names, whatever the
// locale.

#include <gtest/gtest.h>

#include <clocale>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/Strings.h"

TEST(ReportDateFormat, WritesTwelveHourTimeAndTheShortMonthName) {
    struct Case {
        vb::DateTime when;
        const char* text;
    };
    const char* pattern = "hh:mm:ss AMPM, mmm d yyyy";
    std::setlocale(LC_ALL, "de_DE.UTF-8");  // ignored when the machine lacks it; the text must not change
    for (const Case& c : {Case{{2004, 12, 3, 14, 5, 9}, "02:05:09 PM, Dec 3 2004"},
                          Case{{2004, 1, 31, 0, 0, 0}, "12:00:00 AM, Jan 31 2004"},
                          Case{{2010, 7, 4, 12, 30, 59}, "12:30:59 PM, Jul 4 2010"},
                          Case{{1999, 5, 9, 9, 59, 1}, "09:59:01 AM, May 9 1999"}})
        EXPECT_EQ(vb::Format(c.when, pattern), c.text);
    std::setlocale(LC_ALL, "C");
}
