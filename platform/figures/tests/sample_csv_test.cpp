#include "platform/figures/sample_csv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace ondaviva {
namespace {

std::vector<std::string> lines(const std::string& csv) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < csv.size()) {
        const std::size_t end = csv.find("\r\n", at);
        if (end == std::string::npos) {
            out.push_back(csv.substr(at) + "<no CRLF>");
            break;
        }
        out.push_back(csv.substr(at, end - at));
        at = end + 2;
    }
    return out;
}

TEST(SampleCsv, OneSinusoidHasAHeaderWithUnitsAndOneCrlfRowPerSample) {
    ShownSamples s;
    s.sinusoids = {{10, 314.16, 30}};
    s.t = {0, 0.0002, 0.1 + 0.2};
    s.y = {{5, -1e-300, 1.0 / 3}};
    EXPECT_EQ(lines(sampleCsv(s, false)),
              (std::vector<std::string>{"indice,t [s],y1 [unità di Ym]: y(t) = 10·sin(314.16·t + 30°)", "0,0,5",
                                        "1,0.0002,-1e-300", "2,0.30000000000000004,0.3333333333333333"}));
    EXPECT_EQ(lines(sampleCsv(s, true)),
              (std::vector<std::string>{"indice;t [s];y1 [unità di Ym]: y(t) = 10·sin(314,16·t + 30°)", "0;0;5",
                                        "1;0,0002;-1e-300", "2;0,30000000000000004;0,3333333333333333"}));
}

TEST(SampleCsv, TwoSinusoidsNameEachColumnAndEveryValueReadsBackExactly) {
    ShownSamples s;
    s.sinusoids = {{5, 100, 0}, {3, 300, 45}};
    for (int i = 0; i < 201; ++i) {
        const double t = i * (4 * 3.141592653589793 / 100) / 200;
        s.t.push_back(t);
    }
    s.y.resize(2);
    for (double t : s.t) {
        s.y[0].push_back(5 * std::sin(100 * t));
        s.y[1].push_back(3 * std::sin(300 * t + 45 * 3.142 / 180));
    }
    const auto rows = lines(sampleCsv(s, false));
    ASSERT_EQ(rows.size(), 202u);
    EXPECT_EQ(rows[0], "indice,t [s],y1 [unità di Ym1]: y1(t) = 5·sin(100·t + 0°),"
                       "y2 [unità di Ym2]: y2(t) = 3·sin(300·t + 45°)");
    for (std::size_t i = 0; i < 201; ++i) {
        std::vector<std::string> fields;
        std::stringstream row(rows[i + 1]);
        for (std::string f; std::getline(row, f, ',');) fields.push_back(f);
        ASSERT_EQ(fields.size(), 4u) << rows[i + 1];
        EXPECT_EQ(fields[0], std::to_string(i));
        const double want[3] = {s.t[i], s.y[0][i], s.y[1][i]};
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(std::strtod(fields[k + 1].c_str(), nullptr), want[k]) << fields[k + 1];
        }
    }
}

TEST(SampleCsv, StartsWithAByteOrderMarkWhenAsked) {
    ShownSamples s;
    s.sinusoids = {{1, 2, -30}};
    s.t = {0};
    s.y = {{-0.5}};
    for (bool comma : {false, true}) {
        const std::string plain = sampleCsv(s, comma), marked = sampleCsv(s, comma, true);
        EXPECT_EQ(marked, "\xEF\xBB\xBF" + plain);
        EXPECT_NE(plain.find("y(t) = 1·sin(2·t − 30°)"), std::string::npos) << plain;
    }
}

TEST(SampleCsv, AShortSampleRowEndsTheTableAtTheShortestColumn) {
    ShownSamples s;
    s.sinusoids = {{1, 1, 0}};
    s.t = {0, 1, 2};
    s.y = {{0, 1}};
    EXPECT_EQ(lines(sampleCsv(s, false)).size(), 3u);
}

}  // namespace
}  // namespace ondaviva
