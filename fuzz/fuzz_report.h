#pragma once

// How a fuzz target shows the input that broke a property: as a quoted
// string on standard error, printable ASCII as it is, every other byte as \xNN.
#include <cstdio>
#include <string_view>

inline void printQuotedInput(std::string_view text) {
    std::fputc('"', stderr);
    for (unsigned char c : text) {
        if (c >= 32 && c < 127 && c != '"' && c != '\\')
            std::fputc(c, stderr);
        else
            std::fprintf(stderr, "\\x%02X", c);
    }
    std::fputc('"', stderr);
}
