// The message rows: every code the message walk sizes is described once, in one family.

#include "handlers/MessageRows.h"

#include <gtest/gtest.h>

#include <map>

TEST(MessageRows, EachCodeIsInOneRowAndTheRowsCoverTheSizeTable) {
    std::map<int32_t, int> seen;
    for (std::span<const ST_MessageRow> family : MessageRows::Families())
        for (const ST_MessageRow& row : family) ++seen[row.nProtocol];
    for (const auto& [code, count] : seen) EXPECT_EQ(count, 1) << code;
    // The login-phase codes below the size table, then every code of the table but the
    // unnamed 190..249, which carry their own length without a row.
    for (int32_t code = 0; code <= 255; ++code) {
        const bool want =
            code == 52 || code == 53 || code == 55 || (code >= 65 && code <= 189) || (code >= 250 && code <= 253);
        EXPECT_EQ(seen.count(code) == 1, want) << code;
    }
}
