#pragma once

// Helpers for the end-to-end tests of the graph screens: key scripts of a
// pass, pieces of the trace, and pixel comparisons of indexed snapshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/tests/headless_run.h"
#include "platform/pictures/png_writer.h"
#include "platform/trace/tests/golden_trace.h"

namespace ondaviva::testing {

using Trace = std::vector<std::string>;

// The trace of one graph screen: from the n-th initgraph (from 0) to its closegraph.
inline Trace graphScreen(const Trace& trace, int n = 0) {
    auto begin = trace.begin();
    for (int i = 0; i <= n; ++i) {
        begin = std::find(i == 0 ? begin : begin + 1, trace.end(), R"~(initgraph 9 2 "")~");
        if (begin == trace.end()) return {};
    }
    const auto end = std::find(begin, trace.end(), "closegraph");
    return Trace(begin, end == trace.end() ? end : end + 1);
}

inline Trace named(const Trace& trace, const std::string& name) {
    Trace out;
    for (const auto& l : trace)
        if (l.rfind(name + " ", 0) == 0 || l == name) out.push_back(l);
    return out;
}

// Whether `block` stands in the trace as consecutive lines, after `from`.
inline ::testing::AssertionResult hasBlock(const Trace& trace, const Trace& block,
                                           std::size_t* at = nullptr) {
    const auto it = std::search(trace.begin(), trace.end(), block.begin(), block.end());
    if (it == trace.end())
        return ::testing::AssertionFailure() << "no consecutive lines from: " << block.front();
    if (at != nullptr) *at = static_cast<std::size_t>(it - trace.begin());
    return ::testing::AssertionSuccess();
}

// Index of the first line equal to `line`, or trace.size().
inline std::size_t indexOf(const Trace& trace, const std::string& line, std::size_t from = 0) {
    return static_cast<std::size_t>(
        std::find(trace.begin() + static_cast<std::ptrdiff_t>(std::min(from, trace.size())),
                  trace.end(), line) -
        trace.begin());
}

// The readout lines drawn at one row, in order (one per drawing of the panel).
inline Trace readoutsAt(const Trace& trace, int row) {
    Trace out;
    const std::string head = "outtextxy 280 " + std::to_string(row) + " ";
    for (const auto& l : trace)
        if (l.rfind(head, 0) == 0) out.push_back(l.substr(head.size()));
    return out;
}

// The result of each `textwidth` call of a text, as the trace writes it.
inline int widthOf(const Trace& trace, const std::string& jsonText) {
    const std::string head = "textwidth " + jsonText + " ";
    for (const auto& l : trace)
        if (l.rfind(head, 0) == 0) return std::stoi(l.substr(head.size()));
    ADD_FAILURE() << "no " << head;
    return 0;
}

// Where a caption of width w stands when centred on c.
inline int centred(double c, int w) {
    return static_cast<int>(std::lround(c - w / 2.0));
}

inline ::testing::AssertionResult samePixels(const IndexedImage& want, const IndexedImage& got) {
    if (want.width != got.width || want.height != got.height)
        return ::testing::AssertionFailure() << "size " << got.width << "x" << got.height
                                             << ", want " << want.width << "x" << want.height;
    std::size_t differing = 0, first = 0;
    for (std::size_t i = 0; i < want.pixels.size(); ++i)
        if (want.pixels[i] != got.pixels[i] && differing++ == 0) first = i;
    if (differing == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << differing << " pixels differ, the first at (" << first % want.width << ", "
           << first / want.width << "): " << int(got.pixels[first]) << ", want "
           << int(want.pixels[first]);
}

inline IndexedImage fixtureImage(const std::string& name) {
    return readIndexedPng(std::filesystem::path(ONDAVIVA_SOURCE_DIR) / "app/tests/fixtures" / name);
}

}  // namespace ondaviva::testing
