// Program start: the application with its title, the main window, then the side window, and
// the event loop until the exit button.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/opcje.h"
#include "app/platform.h"
#include "edytor/podglad.h"
#include "edytor/serwer_edytora.h"
#include "game/Unit1.h"
#include "party/kwalifikacja.h"
#include "party/serwer.h"
#include "party/tokeny.h"
#include "party/ustawienia_imprezy.h"
#include "questions/baza.h"
#include "questions/pamiec.h"
#include "screens/Unit2.h"
#include "screens/uklad.h"
#include "screens/ustawienia.h"
#include "screens/wyniki.h"
#include "toolkit/files.h"
#include "toolkit/player_folder.h"
#include "toolkit/resources.h"
#include "toolkit/sdl/sdl_backend.h"
#include "toolkit/sdl/ttf_text.h"
#include "toolkit/system.h"
#include "wersja.h"

namespace {

void pomoc() {
    std::fputs(opcje::pomoc().c_str(), stdout);
}

// What an option that takes a value misses when nothing follows it; nothing for the others.
std::optional<std::string> brak_wartosci(const std::string& opcja) {
    // main puts the answer straight after "po --port brakuje", so each text is in the genitive. An
    // option that reads a value has to be listed here: its branch in main takes arg[++i] with no
    // bounds test of its own and relies on this answer having ended the program first.
    if (opcja == "--size") {
        return "rozmiaru okna (np. --size 1280x1024)";
    }
    if (opcja == "--scale") {
        return "skali (auto, 1 albo liczba od 0.5 do 8, np. 1.5)";
    }
    if (opcja == "--port") {
        return "numeru portu (liczba od 1 do 65535, np. --port 8686)";
    }
    if (opcja == "--adresy") {
        return "nazwy pliku (np. --adresy adresy.txt)";
    }
    return std::nullopt;
}

// Party mode: the server on all interfaces, the join codes on the television. A port that
// cannot be had is told in a message; the game then goes on without the phones.
std::unique_ptr<impreza::Serwer> uruchom_impreze(tk::Application& app, TForm1& form1, int port,
                                                 const impreza::UstawieniaImprezy& ustawienia,
                                                 const std::string& plik_adresow) {
    // The addresses below are built from this same structure after the server has been made from
    // it, so the tokens the server was given and those on the television are the same.
    impreza::UstawieniaSerwera u;
    u.adres = "0.0.0.0";
    u.port = port;
    u.token_prowadzacego = impreza::nowy_token();
    u.token_publicznosci = impreza::nowy_token();
    u.glosujacych_z_adresu = ustawienia.glosujacych_z_adresu;
    impreza::Gra gra;
    // The callbacks hold form1 by reference, so the form has to outlive the server that calls
    // them. main sees to it by declaring the server after the forms.
    gra.akcja = [&form1](impreza::Akcja a) { return form1.akcja_z_telefonu(a); };
    gra.glos = [&form1](std::uint32_t nr, const std::string& tel, int litera,
                        const std::vector<std::string>& podlaczone) {
        return form1.glos_z_telefonu(nr, tel, litera, podlaczone);
    };
    gra.kandydat = [&form1](const impreza::ProsbaKandydata& p) {
        return form1.prosba_kandydata(p);
    };
    gra.pong = [&form1](const std::string& tel, std::int64_t wyslano, std::int64_t odebrano) {
        form1.pong_kandydata(tel, wyslano, odebrano);
    };
    gra.sparowano = [&form1] { form1.publikuj_migawke(); };
    auto serwer = std::make_unique<impreza::Serwer>(
        u, [&app](tk::PostQueue::Event e) { app.post(std::move(e)); }, std::move(gra));
    std::string blad;
    // On failure the function returns before wlacz_impreze, so form1 is never given the server
    // that is destroyed on return. main takes the null pointer as it is and still runs the game.
    if (!serwer->uruchom(blad)) {
        app.message_box("Dukatowo", blad);
        return nullptr;
    }
    const std::string adres =
        "http://" + impreza::adres_w_sieci() + ":" + std::to_string(serwer->port());
    const std::string prowadzacy = adres + "/h/" + u.token_prowadzacego;
    const std::string publicznosc = adres + "/a/" + u.token_publicznosci;
    // form1 is handed the server itself, not the pointer. Returning the unique_ptr moves only the
    // pointer, so the object stays where it is and what form1 was given stays valid.
    form1.wlacz_impreze(*serwer, ustawienia.czas_glosowania, prowadzacy, publicznosc,
                        ustawienia.czas_kwalifikacji);
    // An empty name means that --adresy was not given, and then nothing is written. A failed write
    // is only reported: the party is already running and the codes are on the screen.
    if (!plik_adresow.empty() &&
        !impreza::zapisz_adresy(tk::utf8_path(plik_adresow), prowadzacy, publicznosc)) {
        std::fprintf(stderr, "dukatowo: nie można zapisać adresów do pliku „%s”\n",
                     plik_adresow.c_str());
    }
    // The addresses hold the tokens, so only the computer's address is printed.
    std::printf("dukatowo: tryb imprezy pod adresem %s (kody na ekranie gry)\n", adres.c_str());
    // Standard output is held back in a buffer when it goes to a pipe or a file. Without the flush
    // the line could stay there for as long as the event loop runs.
    std::fflush(stdout);
    return serwer;
}

// The question editor: started on first use, on 127.0.0.1 with a fresh token, and opened in
// the browser each time it is asked for.
class Edytor {
    static constexpr const char* kStronaEdytora = "edytor.htm";

  public:
    explicit Edytor(tk::Application& app) : app_(app) {}
    void otworz() {
        // serwer_ is set only after a successful start, so it also marks that the work is done.
        // After a failure it stays null and the next call builds everything again, with another
        // token.
        if (!serwer_) {
            const tk::Font pismo{true, false, uklad::kPismoPytan};
            // The letters are opened here, on the game's thread: the server's thread then only
            // draws with them.
            auto litery = std::make_shared<tk::TtfText>();
            // Two separate sets of letters: the first serves the width callback, the second is
            // moved into the preview. The callbacks own them through shared pointers, because the
            // local variables here are gone once the block ends.
            auto litery_podgladu = std::make_unique<tk::TtfText>();
            for (double skala : {1.0, 2.0}) {
                // The widths are thrown away; measuring one letter is what opens the font at this
                // scale. A preview at a scale other than 1 or 2 would need that scale added to the
                // loop.
                litery->measure("A", pismo, skala);
                litery_podgladu->measure("A", pismo, skala);
            }
            auto podglad = std::make_shared<edytor::Podglad>(std::move(litery_podgladu));
            edytor_ = std::make_unique<edytor::Edytor>(
                pliki_, impreza::nowy_token(),
                [litery, pismo](std::string_view t) { return litery->measure(t, pismo).width; },
                [podglad](const std::string& a, const std::string& b,
                          const std::array<std::string, 4>& o,
                          int skala) { return podglad->rysuj(a, b, o, skala); });
            // The server is built on *edytor_, so the editor has to exist first. It stays in a
            // local variable until it has started: on failure it is destroyed at the return, while
            // edytor_ remains until the next attempt replaces it.
            auto s = std::make_unique<edytor::SerwerEdytora>(*edytor_);
            std::string blad;
            if (!s->uruchom(blad)) {
                app_.message_box("Dukatowo", blad);
                return;
            }
            serwer_ = std::move(s);
        }
        // The browser is handed a page only this user can read that leads on to the address,
        // so the token never shows among the programs' command lines.
        const std::string adres = serwer_->adres();
        // The page is written anew at each call, even when the server is already running. The
        // refresh of 0 seconds leads on at once, and the link is there for a browser that does not
        // follow it.
        const bool strona = impreza::zapisz_dla_wlasciciela(
            kStronaEdytora, {"<!DOCTYPE html><meta charset=\"utf-8\"><meta name=\"referrer\" "
                             "content=\"no-referrer\">",
                             "<meta http-equiv=\"refresh\" content=\"0;url=" + adres + "\">",
                             "<title>Dukatowo – edytor pytań</title><a href=\"" + adres +
                                 "\">Edytor pytań Dukatowo</a>"});
        // If the page could not be written, the opening is not even tried. The name is relative to
        // the player's folder, which main has made the current one, and is made absolute so that
        // it does not depend on the directory of the program that opens it. Either failure leaves
        // the user the address to type in.
        if (!strona || !app_.open_file(std::filesystem::absolute(kStronaEdytora))) {
            app_.message_box("Dukatowo",
                             "Nie udało się otworzyć przeglądarki. Otwórz w niej "
                             "adres edytora pytań:\n" +
                                 adres);
        }
    }
    ~Edytor() {
        // Without a server otworz never got as far as writing the page, so there is nothing to
        // remove. The error code overload keeps a failed removal from throwing out of the
        // destructor.
        if (serwer_) {
            std::error_code ec;
            std::filesystem::remove(kStronaEdytora, ec);
        }
    }
    Edytor(const Edytor&) = delete;
    Edytor& operator=(const Edytor&) = delete;

  private:
    // The order of the members matters. They are destroyed from the last to the first, so the
    // server goes before the editor it was built on, and the editor before the files it was given.
    tk::Application& app_;
    tk::DiskFiles pliki_;
    std::unique_ptr<edytor::Edytor> edytor_;
    std::unique_ptr<edytor::SerwerEdytora> serwer_;
};

// "auto" or a factor from 0.5 to 8 (a decimal point or comma); nothing for anything else.
std::optional<tk::Scaling> skala(const std::string& tekst) {
    tk::Scaling s;
    if (tekst == "auto") {
        s.automatic = true;
        return s;
    }
    // The comma is replaced in a copy: "1,5" becomes "1.5" and gives 1.5. "1,2,3" becomes "1.2.3",
    // where strtod stops at the second point, and the test of the end refuses it.
    std::string liczba = tekst;
    for (char& c : liczba) {
        if (c == ',') {
            c = '.';
        }
    }
    char* koniec = nullptr;
    const double n = std::strtod(liczba.c_str(), &koniec);
    // strtod has to reach the end of the text, so "1.5x" is refused. The finite test is needed for
    // "nan", for which both range comparisons are false and which would otherwise pass as a
    // factor.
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
    bool tryb_imprezy = false;
    bool otworz_edytor = false;
    int port = impreza::kDomyslnyPort;
    std::string plik_adresow;
    tk::Scaling skalowanie{.automatic = true};
    const std::vector<std::string> arg = start::argumenty(argc, argv);
    const int n = static_cast<int>(arg.size());
    // Options are taken in order, and one with a value moves i past it, so the value is never read
    // as an option. When an option is repeated, the last value counts.
    for (int i = 0; i < n; ++i) {
        const std::string& a = arg[static_cast<std::size_t>(i)];
        if (a == "--window") {
            opcje.windowed = true;
        } else if (const auto brak = brak_wartosci(a); brak && i + 1 >= n) {
            // This test has to stay ahead of the branches that read a value. With "--port" as the
            // only argument, i is 0 and n is 1, so 0 + 1 >= 1 ends here. Wrong usage exits with 2,
            // a failed start further down with 1.
            std::fprintf(stderr, "dukatowo: po %s brakuje %s\n", a.c_str(), brak->c_str());
            return 2;
        } else if (a == "--size") {
            int w = 0;
            int h = 0;
            // Both numbers have to be read: "1280x1024" gives 2, while "1280" alone gives 1 and is
            // refused. Sides of exactly 100 and 16384 are still accepted. The index has already
            // moved, so the message below quotes the value and not the option.
            if (std::sscanf(arg[static_cast<std::size_t>(++i)].c_str(), "%dx%d", &w, &h) != 2 ||
                w < 100 || h < 100 || w > 16384 || h > 16384) {
                std::fprintf(stderr, "dukatowo: zły rozmiar okna „%s” (przykład: 1280x1024)\n",
                             arg[static_cast<std::size_t>(i)].c_str());
                return 2;
            }
            opcje.size = tk::Size{w, h};
        } else if (a == "--party") {
            tryb_imprezy = true;
        } else if (a == "--port") {
            const char* tekst = arg[static_cast<std::size_t>(++i)].c_str();
            const std::optional<int> p = impreza::port_z_tekstu(tekst);
            if (!p) {
                std::fprintf(stderr,
                             "dukatowo: zły numer portu „%s” (podaj liczbę od 1 do 65535, "
                             "np. --port 8686)\n",
                             tekst);
                return 2;
            }
            port = *p;
        } else if (a == "--adresy") {
            plik_adresow = arg[static_cast<std::size_t>(++i)];
        } else if (a == "--scale") {
            const std::optional<tk::Scaling> s = skala(arg[static_cast<std::size_t>(++i)].c_str());
            if (!s) {
                std::fprintf(stderr,
                             "dukatowo: zła skala „%s” (dozwolone: auto, 1 albo liczba od 0.5 "
                             "do 8, np. 1.5)\n",
                             arg[static_cast<std::size_t>(i)].c_str());
                return 2;
            }
            skalowanie = *s;
        } else if (a == "--edytor") {
            otworz_edytor = true;
        } else if (a == "--help" || a == "-h") {
            // Help and version end the program inside the loop, before the player's folder is
            // touched or a window opened. Options after them are not looked at.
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
    // Decided after the loop, so an explicit --size wins wherever it stands on the command line.
    // With --window --scale 1.5 the window becomes 1536 x 1152; a factor of 0.7 gives 716.8 x
    // 537.6, rounded to 717 x 538. Automatic scaling leaves the size unset.
    if (opcje.windowed && !opcje.size && !skalowanie.automatic) {
        // A window that holds the board at the factor asked for.
        opcje.size = tk::Size{static_cast<int>(std::lround(1024 * skalowanie.factor)),
                              static_cast<int>(std::lround(768 * skalowanie.factor))};
    }
    // The game works in the player's own folder, prepared here with the default files that are
    // missing there.
    const std::string_view pliki_domyslne[] = {
        ustawienia::kPlik, baza::kPlikPamieci,       wyniki::kPlik,
        baza::kPlik,       impreza::kPlikKolejnosci, "home.htm"};
    const std::optional<std::filesystem::path> folder = tk::player_folder("dukatowo");
    if (!folder) {
        std::fprintf(stderr,
                     "dukatowo: nie wiadomo, gdzie jest folder domowy (brak zmiennej HOME). "
                     "Ustaw HOME albo XDG_DATA_HOME.\n");
        return 1;
    }
    // An empty text means success. The folder has to be ready before the program enters it below,
    // and as there is no window yet, failures up to there go to standard error.
    if (const std::string blad =
            tk::prepare_player_folder(*folder, tk::default_files_folder(), pliki_domyslne);
        !blad.empty()) {
        std::fprintf(stderr, "dukatowo: %s\n", blad.c_str());
        return 1;
    }
    std::error_code ec;
    // From here on relative names such as "impreza.cfg" and the editor's page lie in the player's
    // folder, so this has to come before anything opens them.
    std::filesystem::current_path(*folder, ec);
    if (ec) {
        std::fprintf(stderr, "dukatowo: nie można wejść do folderu gracza „%s” (%s).\n",
                     tk::path_utf8(*folder).c_str(), tk::system_reason(ec).c_str());
        return 1;
    }
    start::dziennik(*folder);
    try {
        // What is declared in this block is destroyed in reverse order: party server, editor,
        // forms, application, backend. Each is built on something above it, so moving a
        // declaration can leave a reference to an object already gone.
        tk::SdlBackend backend(opcje);
        tk::Application app(backend, nullptr, skalowanie);
        app.set_sharp_source(tk::builtin_sharp_picture);
        app.set_title(tytul);
        TForm1 form1(app);
        TForm2 form2(app, form1);
        // The two forms need each other. form2 takes form1 in its constructor, and form1, which
        // had to exist first, learns of form2 only here.
        form1.polacz(form2);
        // Declared after the forms and stopped before them.
        Edytor edytor(app);
        // The form's request and the --edytor option go through the same object, so whichever
        // comes second finds the server running and only opens the page again.
        form1.edytor = [&edytor] { edytor.otworz(); };
        if (otworz_edytor) {
            edytor.otworz();
        }
        const impreza::OdczytUstawien ustawienia =
            impreza::czytaj_ustawienia_imprezy(app.files(), "impreza.cfg");
        // An error in the party settings is shown but does not stop the start; the settings that
        // came back with it are used below.
        if (!ustawienia.blad.empty()) {
            app.message_box("Dukatowo", ustawienia.blad);
        }
        // Declared after the forms, so it stops before they go.
        std::unique_ptr<impreza::Serwer> serwer;
        // Either the option or the settings file is enough to turn the party on; the option cannot
        // turn it off.
        if (tryb_imprezy || ustawienia.ustawienia.wlaczona) {
            serwer = uruchom_impreze(app, form1, port, ustawienia.ustawienia, plik_adresow);
        }
        app.run();
    } catch (const tk::DisplayError& e) {
        // Handlers are tried in order, so this narrower one stands before the general one to give
        // its own message. By the time either runs, the objects of the try block have been
        // destroyed, the server included.
        std::fprintf(stderr, "dukatowo: nie można otworzyć okna gry (%s)\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "dukatowo: błąd: %s\n", e.what());
        return 1;
    }
    return 0;
}
