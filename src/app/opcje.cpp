/*
 * Turns one constant table of command-line options into the help text and two pieces of the manual
 * page, so all of them describe the same options. The synopses in pomoc() and skladnia_man() come
 * from skladnia(), which first folds rows of the same option into one, while the detailed lists
 * walk the table row by row. Nothing is kept between calls, so their order does not matter. The
 * table only describes: main compares the option names itself, so a new option has to be added in
 * both places.
 */
#include "app/opcje.h"

#include <algorithm>
#include <array>
#include <utility>

namespace opcje {

namespace {

// The size has to match the rows: too many do not compile, too few leave empty entries at the end.
// Rows of one option must stand together, as skladnia() depends on it. A row without a fourth text
// has an empty dalej.
constexpr std::array<Opcja, 11> kOpcje{{
    {"--window", "", "okno 1024 x 768 (o zmiennym rozmiarze) zamiast pełnego ekranu"},
    {"--size", "SZERxWYS", "okno o podanym rozmiarze (np. 1280x1024)"},
    {"--scale", "auto", "plansza tak duża, jak mieści się na ekranie (domyślnie)"},
    {"--scale", "1", "plansza 1:1, na środku ekranu"},
    {"--scale", "N", "plansza powiększona N razy (np. 1.5 albo 2; od 0.5 do 8)"},
    {"--party", "", "tryb imprezy: prowadzący i publiczność grają z telefonów",
     "w sieci lokalnej (także linia \"1\" w pliku impreza.cfg)"},
    {"--port", "N", "port trybu imprezy (domyślnie 8686)"},
    {"--adresy", "PLIK", "zapisuje do pliku (czytelnego tylko dla właściciela) adresy",
     "prowadzącego i publiczności, np. by otworzyć je na tym komputerze"},
    {"--edytor", "", "otwiera w przeglądarce edytor pytań (także przycisk",
     "\"Edytuj pytania\" w ustawieniach)"},
    {"--help", "", "ta pomoc (także -h)"},
    {"--version", "", "wersja programu"},
}};

// The options as the synopsis names them: each once, its values joined by "|".
std::vector<std::pair<std::string, std::string>> skladnia() {
    std::vector<std::pair<std::string, std::string>> s;
    for (const Opcja& o : kOpcje) {
        // Only the last entry is compared, which is enough for neighbouring rows: the three of
        // --scale become "auto|1|N".
        if (!s.empty() && s.back().first == o.nazwa) {
            s.back().second.append("|").append(o.wartosc);
        } else {
            s.emplace_back(std::string(o.nazwa), std::string(o.wartosc));
        }
    }
    return s;
}

// A dash in the manual's markup.
std::string man(std::string_view tekst) {
    std::string m;
    for (char c : tekst) {
        // In the manual's markup a bare dash may be set as a hyphen, which could not be copied
        // into a shell as an option. "--size" becomes "\-\-size".
        if (c == '-') {
            m += '\\';
        }
        m += c;
    }
    return m;
}

// "okno o ..." as a sentence: capital first letter (the descriptions begin in ASCII), full stop.
std::string zdanie(const Opcja& o) {
    std::string z(o.opis);
    // The space between the two parts and the final full stop are added here, so the texts in the
    // table carry neither.
    if (!o.dalej.empty()) {
        z.append(" ").append(o.dalej);
    }
    if (!z.empty() && z[0] >= 'a' && z[0] <= 'z') {
        z[0] = static_cast<char>(z[0] - 'a' + 'A');
    }
    return man(z) + ".";
}

}  // namespace

std::span<const Opcja> tabela() {
    return kOpcje;
}

std::string pomoc() {
    std::string t = "Dukatowo - teleturniej z dwunastoma pytaniami.\n";
    // The synopsis, wrapped under its first word.
    t += "Użycie: dukatowo";
    // Counted by hand because size() counts bytes: the "ż" takes two in UTF-8, which would give
    // 17. The options added later are plain ASCII, so for them size() is the width.
    std::size_t kolumna = 16;  // "Użycie: dukatowo" on the screen
    for (const auto& [nazwa, wartosci] : skladnia()) {
        if (nazwa == "--help") {
            continue;  // the help tells of itself
        }
        std::string s = " [";
        s.append(nazwa);
        if (!wartosci.empty()) {
            s.append(" ").append(wartosci);
        }
        s += "]";
        // The first four options bring the column to 27, 45, 64 and 74. " [--port N]" has 11
        // characters and would reach 85, so it starts a new line and the count goes on from 16 to
        // 27.
        if (kolumna + s.size() > 78) {
            t += "\n                ";
            kolumna = 16;
        }
        t += s;
        kolumna += s.size();
    }
    t += "\n";
    for (const Opcja& o : kOpcje) {
        std::string lewa = "  ";
        lewa.append(o.nazwa);
        if (!o.wartosc.empty()) {
            lewa.append(" ").append(o.wartosc);
        }
        // Descriptions start in column 19, and the + 1 keeps a space before them even after a
        // longer left side. "  --size SZERxWYS" has 17 characters and is filled up to 19; the
        // continuation line below is indented by the same 19.
        lewa.resize(std::max<std::size_t>(lewa.size() + 1, 19), ' ');
        t.append(lewa).append(o.opis).append("\n");
        if (!o.dalej.empty()) {
            t.append(19, ' ').append(o.dalej).append("\n");
        }
    }
    t += "F11 albo Alt+Enter przełącza między pełnym ekranem a oknem.\n"
         "W trybie imprezy klawisz 0 pokazuje nowy kod prowadzącego (np. gdy jego telefon\n"
         "się zgubił albo rozładował); dotychczasowy telefon przestaje prowadzić grę.\n"
         "W trybie imprezy klawisz K (albo przycisk na telefonie prowadzącego) zaczyna\n"
         "między grami rundę kwalifikacyjną: kto najszybciej ułoży odpowiedzi, ten gra.\n"
         "Gra trzyma swoje pliki w folderze $XDG_DATA_HOME/dukatowo (zwykle\n"
         "~/.local/share/dukatowo); brakujące kopiuje tam z plików domyślnych.\n";
    return t;
}

std::string skladnia_man() {
    std::string m = ".B dukatowo\n";
    for (const auto& [nazwa, wartosci] : skladnia()) {
        if (nazwa == "--help" || nazwa == "--version") {
            continue;  // on a line of their own below
        }
        if (wartosci.empty()) {
            // .RB sets its arguments in turn in roman and bold and joins them without spaces,
            // which gives "[--window]" with only the name in bold. An option with a value needs a
            // second macro, .IR, for the italic value and the closing bracket.
            m += ".RB [ " + man(nazwa) + " ]\n";
        } else {
            m += ".RB [ " + man(nazwa) + "\n.IR " + wartosci + " ]\n";
        }
    }
    // The quotes make the bar and its spaces a single argument; without them the macro would drop
    // the spaces.
    m += ".br\n.B dukatowo\n.BR \\-\\-help \" | \" \\-\\-version\n";
    return m;
}

std::string opcje_man() {
    std::string m;
    for (const Opcja& o : kOpcje) {
        m += ".TP\n";
        if (o.wartosc.empty()) {
            m.append(".B ").append(man(o.nazwa)).append("\n");
        } else {
            // .BI joins its arguments too, so the space before the value is put inside the quotes:
            // .BI \-\-size " SZERxWYS".
            m.append(".BI ").append(man(o.nazwa)).append(" \" ").append(o.wartosc).append("\"\n");
        }
        m.append(zdanie(o)).append("\n");
    }
    return m;
}

}  // namespace opcje
