#include "platform/figures/sample_csv.h"

#include <algorithm>
#include <string>

#include "platform/figures/figure_text.h"
#include "platform/text/language.h"

namespace ondaviva {

namespace {

// A field as RFC 4180 writes it: in quotes when it holds the separator, a
// quote or a line end.
void appendField(std::string& out, const std::string& field, char separator) {
    if (field.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string::npos) {
        out += field;
        return;
    }
    out += '"';
    for (char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace

std::string sampleCsv(const ShownSamples& samples, bool decimalComma, bool byteOrderMark) {
    const char separator = decimalComma ? ';' : ',';
    const std::size_t signals = samples.y.size();
    std::size_t rows = samples.t.size();
    for (const auto& y : samples.y) rows = std::min(rows, y.size());

    std::string out;
    out.reserve(64 + rows * (8 + 25 * (1 + signals)));
    if (byteOrderMark) out += "\xEF\xBB\xBF";
    // The heading in the program's language.
    out += tr("indice");
    out += separator;
    out += "t [s]";
    for (std::size_t k = 0; k < signals; ++k) {
        out += separator;
        const std::string n = std::to_string(k + 1);
        std::string heading = trf("y%s [unità di Ym%s]", {n, signals > 1 ? n : std::string()});
        if (k < samples.sinusoids.size())
            heading += ": " + sinusoidFormula(signals > 1 ? "y" + n : "y", samples.sinusoids[k], decimalComma);
        appendField(out, heading, separator);
    }
    out += "\r\n";
    auto value = [&](double v) {
        const std::size_t at = out.size();
        appendShortest(out, v);
        if (decimalComma) std::replace(out.begin() + static_cast<std::ptrdiff_t>(at), out.end(), '.', ',');
    };
    for (std::size_t i = 0; i < rows; ++i) {
        appendInt(out, static_cast<long long>(i));
        out += separator;
        value(samples.t[i]);
        for (const auto& y : samples.y) {
            out += separator;
            value(y[i]);
        }
        out += "\r\n";
    }
    return out;
}

}  // namespace ondaviva
