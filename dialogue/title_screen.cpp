#include "dialogue/title_screen.h"

#include <array>
#include <string>

#include "platform/devices/console.h"
#include "platform/text/cp437.h"

namespace ondaviva {
namespace {

constexpr int kHeaderBackground = 4;  // red
constexpr int kHeaderText = 0;        // black
constexpr int kBodyBackground = 1;    // blue
constexpr int kBodyText = 15;         // white
constexpr int kRightTextColumn = 61;  // where "Ind. ELETTROTECNICO" starts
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

// 79 characters: column 80 stays unwritten, so the bar neither wraps nor scrolls.
std::string headerLine() {
    std::string line = kInstitute;
    line.resize(kRightTextColumn - 1, ' ');
    return line + kDepartment;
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
    for (const char* text : kDescription) console.writeln(toCp437(text));
}

}  // namespace

void showTitleScreen(Console& console) {
    paintHeader(console);
    paintBody(console);
}

}  // namespace ondaviva
