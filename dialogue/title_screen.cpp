#include "dialogue/title_screen.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/devices/console.h"
#include "platform/text/cp437.h"
#include "platform/text/language.h"

namespace ondaviva {
namespace {

constexpr int kHeaderBackground = 4;  // red
constexpr int kHeaderText = 0;        // black
constexpr int kBodyBackground = 1;    // blue
constexpr int kBodyText = 15;         // white
constexpr int kLastHeaderColumn = 79;  // where "Ind. ELETTROTECNICO" ends
constexpr int kTitleColumn = 20;

constexpr const char* kInstitute = " BORGOLUCE";
constexpr const char* kDepartment = "Ind. ELETTROTECNICO";
constexpr const char* kTitle = "ONDAVIVA";

// The description under the title; runs of blanks are part of the texts.
constexpr std::array<const char*, 7> kDescription{{
    " Il presente programma permette di tracciare il grafico di una grandezza varia-",
    " bile nel tempo con legge sinusoidale. Oltre alla rappresentazione nel tempo, è",
    " fornita anche quella sul piano di Gauss mediante il vettore ruotante.",
    " Inserendo i dati relativi a due variabili, è possibile studiarne le  relazioni",
    " di fase.    Una volta visualizzato il grafico,  per leggerne i valori spostare",
    " il cursore a croce mediante i tasti --->  e  <--- , per abbandonare il grafico",
    " premere il tasto escape (Esc).",
}};

// 79 characters: column 80 stays unwritten, so the bar neither wraps nor
// scrolls. The department ends in column 79 (in Italian it starts in 61).
std::string headerLine() {
    const std::string department = trCp437(kDepartment);
    std::string line = kInstitute;
    const std::size_t start = kLastHeaderColumn - std::min<std::size_t>(department.size(), kLastHeaderColumn);
    line.resize(std::max(start, line.size() + 1), ' ');
    line += department;
    line.resize(std::min<std::size_t>(line.size(), kLastHeaderColumn));
    return line;
}

void paintHeader(Console& console) {
    console.window(1, 1, Console::kColumns, 1);
    console.textbackground(kHeaderBackground);
    console.clrscr();
    console.textcolor(kHeaderText);
    console.write(headerLine());
}

void paintBody(Console& console) {
    console.window(1, 2, Console::kColumns, Console::kRows);
    console.textbackground(kBodyBackground);
    console.clrscr();
    console.textcolor(kBodyText);
    console.writeln();
    console.writeln(std::string(kTitleColumn - 1, ' ') + kTitle);
    console.writeln();
    for (const char* text : kDescription) console.writeln(trCp437(text));
}

}  // namespace

std::vector<PlacedText> titleScreenTexts() {
    constexpr int kFirstDescriptionRow = 5;
    std::vector<PlacedText> out{{1, kLastHeaderColumn, kDepartment, true}};
    for (std::size_t i = 0; i < kDescription.size(); ++i)
        out.push_back({kFirstDescriptionRow + static_cast<int>(i), 1, kDescription[i]});
    return out;
}

void showTitleScreen(Console& console) {
    paintHeader(console);
    paintBody(console);
}

}  // namespace ondaviva
