#include "po/message_places.h"

#include <algorithm>

#include "model/numeric_text.h"

namespace ondaviva {

std::vector<MessagePlace> messagePlaces(const StrokedWidth& strokedWidth) {
    using Unit = MessagePlace::Unit;
    std::vector<MessagePlace> out;
    out.push_back({"Ind. ELETTROTECNICO", Unit::Columns, 19});  // columns 61 to 79 of the header
    for (const char* line : {
             " Il presente programma permette di tracciare il grafico di una grandezza varia-",
             " bile nel tempo con legge sinusoidale. Oltre alla rappresentazione nel tempo, è",
             " fornita anche quella sul piano di Gauss mediante il vettore ruotante.",
             " Inserendo i dati relativi a due variabili, è possibile studiarne le  relazioni",
             " di fase.    Una volta visualizzato il grafico,  per leggerne i valori spostare",
             " il cursore a croce mediante i tasti --->  e  <--- , per abbandonare il grafico",
             " premere il tasto escape (Esc).",
         })
        out.push_back({line, Unit::Columns, 79});  // column 80 stays unwritten
    // Questions from column 2, with room for the typed answer after them.
    for (const char* q : {
             "Quante sinusoidi vuoi graficizzare ? (1 o 2) : ",
             "Valor massimo della sinusoide1 : ", "Pulsazione [rad/s] della sinusoide1 : ",
             "Argomento iniziale della sinusoide1 in [°] : ",
             "Valor massimo della sinusoide2 : ", "Pulsazione [rad/s] della sinusoide2 : ",
             "Argomento iniziale della sinusoide2 in [°] : ", "Vuoi continuare ? (S/N) : ",
         })
        out.push_back({q, Unit::Columns, 59});
    out.push_back({"Graphics error: graphics not initialized (use initgraph)", Unit::Columns, 79});
    // Over the time panel, in either theme.
    out.push_back({"y1(gialla) , y2(blue)", Unit::Pixels, 369});
    out.push_back({"y1(rossa) , y2(blu tratteggiata)", Unit::Pixels, 369});
    // Between an axis label and its step, in either caption: the room left
    // by the widest step the exponent form of width 10 writes.
    const std::string step = formatReal(-1.0e-3, 10) + ")";
    out.push_back({", (scala 1:", Unit::Pixels,
                   std::min(369 - strokedWidth("t [s]" + step),     // under the time panel
                            235 - strokedWidth("y1,y2" + step))});  // upright beside it
    out.push_back({"reale", Unit::Pixels, 46});  // from x = 230 to the readout panel
    out.push_back({"immag", Unit::Pixels, 46});  // beside the axis
    out.push_back({"Rappresentazione istantanea :", Unit::Pixels, 359});  // from x = 280
    out.push_back({"Rappres. vettoriale sul piano di Gauss :", Unit::Pixels, 359});
    return out;
}

}  // namespace ondaviva
