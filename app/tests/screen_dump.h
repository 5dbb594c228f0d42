#pragma once

// A text dump of the runner read back into cells, for cell-by-cell
// comparisons with a clear message at the first difference.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/tests/headless_run.h"

namespace ondaviva::testing {

struct ScreenDump {
    std::vector<std::u32string> chars;  // 25 rows of 80 characters
    std::vector<std::string> colours;   // 25 rows of 160 hex digits
    std::string cursor;                 // "cursor X Y"
    std::string window;                 // "window X1 Y1 X2 Y2"

    // Row r (from 1) as UTF-8, for messages and contains-checks.
    std::string row(int r) const;
    // The two hex digits (background, foreground) of a cell, from 1.
    std::string colour(int column, int row) const {
        return colours[row - 1].substr(static_cast<std::size_t>(column - 1) * 2, 2);
    }
};

std::u32string decodeUtf8(const std::string& s);
std::string encodeUtf8(const std::u32string& s);

// Fails the test (and returns an empty dump) when the text is not a dump.
ScreenDump parseDump(const std::string& text);
ScreenDump loadFixture(const std::string& name);  // app/tests/fixtures/NAME

// Every cell (character and colours), the cursor and the window.
::testing::AssertionResult sameScreen(const ScreenDump& want, const ScreenDump& got);

}  // namespace ondaviva::testing
