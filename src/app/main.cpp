// Program start: the application with its title, the main window, then the side window, and
// the event loop until the exit button.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <string>

#include "game/Unit1.h"
#include "screens/Unit2.h"
#include "toolkit/resources.h"
#include "toolkit/sdl/sdl_backend.h"
#include "wersja.h"

namespace {

void pomoc() {
    std::puts(
        "Dukatowo - teleturniej z dwunastoma pytaniami.\n"
        "Użycie: dukatowo [--window] [--size SZERxWYS] [--scale auto|1|N] [--version]\n"
        "  --window         okno 1024 x 768 (o zmiennym rozmiarze) zamiast pełnego ekranu\n"
        "  --size SZERxWYS  okno o podanym rozmiarze (np. 1280x1024)\n"
        "  --scale auto     plansza tak duża, jak mieści się na ekranie (domyślnie)\n"
        "  --scale 1        plansza 1:1, na środku ekranu\n"
        "  --scale N        plansza powiększona N razy (np. 1.5 albo 2; od 0.5 do 8)\n"
        "F11 albo Alt+Enter przełącza między pełnym ekranem a oknem.\n"
        "  --version        wersja programu\n"
        "Gra czyta i zapisuje swoje pliki w bieżącym folderze.");
}

// "auto" or a factor from 0.5 to 8 (a decimal point or comma); nothing for anything else.
std::optional<tk::Scaling> skala(const std::string& tekst) {
    tk::Scaling s;
    if (tekst == "auto") {
        s.automatic = true;
        return s;
    }
    std::string liczba = tekst;
    for (char& c : liczba) {
        if (c == ',') {
            c = '.';
        }
    }
    char* koniec = nullptr;
    const double n = std::strtod(liczba.c_str(), &koniec);
    if (liczba.empty() || koniec != liczba.c_str() + liczba.size() || !std::isfinite(n) ||
        n < tk::Scaling::kMinimum || n > 8.0) {
        return std::nullopt;
    }
    s.factor = n;
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string tytul = std::string(wersja::kNazwa) + " v. " + std::string(wersja::kNumer);
    tk::SdlOptions opcje;
    opcje.title = tytul;
    tk::Scaling skalowanie{.automatic = true};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--window") {
            opcje.windowed = true;
        } else if (a == "--size" && i + 1 < argc) {
            int w = 0;
            int h = 0;
            if (std::sscanf(argv[++i], "%dx%d", &w, &h) != 2 || w < 100 || h < 100 || w > 16384 ||
                h > 16384) {
                std::fprintf(stderr, "dukatowo: zły rozmiar okna „%s” (przykład: 1280x1024)\n",
                             argv[i]);
                return 2;
            }
            opcje.size = tk::Size{w, h};
        } else if (a == "--scale") {
            if (i + 1 >= argc) {
                std::fprintf(stderr,
                             "dukatowo: po --scale brakuje skali (auto, 1 albo liczba od "
                             "0.5 do 8, np. 1.5)\n");
                return 2;
            }
            const std::optional<tk::Scaling> s = skala(argv[++i]);
            if (!s) {
                std::fprintf(stderr,
                             "dukatowo: zła skala „%s” (dozwolone: auto, 1 albo liczba od 0.5 "
                             "do 8, np. 1.5)\n",
                             argv[i]);
                return 2;
            }
            skalowanie = *s;
        } else if (a == "--help" || a == "-h") {
            pomoc();
            return 0;
        } else if (a == "--version") {
            std::printf("dukatowo %s\n", std::string(wersja::kNumer).c_str());
            return 0;
        } else {
            std::fprintf(stderr, "dukatowo: nieznana opcja „%s” (zobacz --help)\n", a.c_str());
            return 2;
        }
    }
    if (opcje.windowed && !opcje.size && !skalowanie.automatic) {
        // A window that holds the board at the factor asked for.
        opcje.size = tk::Size{static_cast<int>(std::lround(1024 * skalowanie.factor)),
                              static_cast<int>(std::lround(768 * skalowanie.factor))};
    }
    try {
        tk::SdlBackend backend(opcje);
        tk::Application app(backend, nullptr, skalowanie);
        app.set_sharp_source(tk::builtin_sharp_picture);
        app.set_title(tytul);
        TForm1 form1(app);
        TForm2 form2(app, form1);
        form1.polacz(form2);
        app.run();
    } catch (const tk::DisplayError& e) {
        std::fprintf(stderr, "dukatowo: nie można otworzyć okna gry (%s)\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "dukatowo: błąd: %s\n", e.what());
        return 1;
    }
    return 0;
}
