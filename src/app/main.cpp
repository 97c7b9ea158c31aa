// Program start: the application with its title, the main window, then the side window, and
// the event loop until the exit button.
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "game/Unit1.h"
#include "screens/Unit2.h"
#include "toolkit/sdl/sdl_backend.h"
#include "wersja.h"

namespace {

void pomoc() {
    std::puts(
        "Dukatowo - teleturniej z dwunastoma pytaniami.\n"
        "Użycie: dukatowo [--window] [--size SZERxWYS] [--version]\n"
        "  --window         okno 1024 x 768 zamiast pełnego ekranu\n"
        "  --size SZERxWYS  okno o podanym rozmiarze (np. 1280x1024)\n"
        "  --version        wersja programu\n"
        "Gra czyta i zapisuje swoje pliki w bieżącym folderze.");
}

}  // namespace

int main(int argc, char** argv) {
    const std::string tytul = std::string(wersja::kNazwa) + " v. " + std::string(wersja::kNumer);
    tk::SdlOptions opcje;
    opcje.title = tytul;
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
    try {
        tk::SdlBackend backend(opcje);
        tk::Application app(backend);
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
