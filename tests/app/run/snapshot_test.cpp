/*
 * Checks the text form of snapshots, which must stay fixed for outputs to be compared byte for
 * byte.
 */
#include <gtest/gtest.h>

#include "app/run/snapshot.hpp"

namespace {

TEST(Snapshot, NumbersHaveAFixedForm) {
    struct Case {
        double value;
        const char* text;
    };
    // Values are rounded to four decimals and trailing zeros dropped. -0.00001 rounds to zero and
    // must lose its sign too.
    const Case cases[] = {
        {0, "0"},
        {-0.00001, "0"},
        {1.5, "1.5"},
        {100, "100"},
        {1.0 / 30, "0.0333"},
        {-2, "-2"},
        {12345.67891, "12345.6789"},
    };
    for (const Case& c : cases) EXPECT_EQ(app::FormatSnapshotNumber(c.value), c.text) << c.value;
    const app::Json doc =
        app::Json::parse(R"({"a": [0.1, 2, true, null], "b": "x\"y", "c": -0.0})");
    EXPECT_EQ(app::WriteSnapshotLine(doc), R"({"a":[0.1,2,true,null],"b":"x\"y","c":0})");
}

}  // namespace
