// Drawing questions in the window: the memory of asked questions ("q.dkw"), the choice of the
// next question of a level and putting it into the labels.
#include <filesystem>
#include <variant>

#include "game/Unit1.h"
#include "questions/pamiec.h"
#include "questions/pytanie.h"
#include "toolkit/cp1250.h"
#include "toolkit/files.h"
#include "toolkit/textfile.h"
#include "wersja.h"

namespace {

constexpr std::string_view kTytul = wersja::kNazwa;
// How many times a question that fails to build is tried before the game gives it up.
constexpr int kProby = 3;

// The memory file's name as the player sees it in the folder ("zestawy/Wesele/q.dkw").
std::string nazwa_pamieci(const std::filesystem::path& p) {
    const std::u8string s = p.generic_u8string();
    return std::string(s.begin(), s.end());
}

}  // namespace

TForm1::OdczytPamieci TForm1::czytaj_pamiec() {
    OdczytPamieci o;
    // Positions the file could not take are held here for the rest of the run.
    if (pozycje_) {
        o.pozycje = pozycje_;
        return o;
    }
    std::vector<std::string> linie;
    try {
        linie = tk::read_lines(app.files(), plik_pamieci_, baza::kLimitPamieci);
    } catch (const tk::FileError& e) {
        o.nieczytelna = true;
        o.blad = "Nie można odczytać pliku „" + nazwa_pamieci(plik_pamieci_) +
                 "” z pamięcią zadanych pytań (" + e.what() + ").";
        return o;
    }
    o.swieza = baza::pamiec_swieza(linie);
    o.pozycje = baza::odczytaj_pamiec(linie);
    if (!o.pozycje) {
        // A fresh file holds no positions either.
        o.blad = "Plik „" + nazwa_pamieci(plik_pamieci_) + "” z pamięcią zadanych pytań " +
                 (o.swieza ? std::string("jest uszkodzony: powinien mieć dwanaście wierszy z "
                                         "liczbami")
                           : baza::usterka_pamieci(linie)) +
                 ".";
    }
    return o;
}

bool TForm1::wyczyscpytanie(const std::array<int, 12>& nr, bool zglos) {
    try {
        tk::write_lines(app.files(), plik_pamieci_, baza::zapisz_pamiec(nr));
        pozycje_.reset();
        return true;
    } catch (const tk::FileError& e) {
        // A full disk or a folder that cannot be written costs the memory of this run, not the
        // game: it goes on with the positions held here.
        pozycje_ = nr;
        if (!zglos || zapis_pamieci_zgloszony_) {
            return false;
        }
        zapis_pamieci_zgloszony_ = true;
        app.message_box(kTytul, "Nie można zapisać pliku „" + nazwa_pamieci(plik_pamieci_) +
                                    "” z pamięcią zadanych pytań (" + e.what() +
                                    "). Poprzednia zawartość pliku została zachowana; do końca "
                                    "tej sesji gra pamięta pytania sama.");
        return false;
    }
}

bool TForm1::pozycje_startowe() {
    const OdczytPamieci pamiec = czytaj_pamiec();
    if (pamiec.nieczytelna) {
        app.message_box(kTytul, pamiec.blad + " Gra nie może się rozpocząć.");
        return false;
    }
    // Positions already drawn go on; a damaged file is reported when the question is asked.
    if (!pamiec.swieza) {
        return true;
    }
    const auto liczby = baza::liczba_pytan(pytanka);
    if (!liczby) {
        app.message_box(
            kTytul,
            "Plik z pytaniami „pytania.pdm” ma uszkodzony nagłówek. Gra nie może się rozpocząć.");
        return false;
    }
    const auto nr = baza::losuj_pozycje(*liczby, [this](int n) { return app.random().random(n); });
    static_cast<void>(wyczyscpytanie(nr));
    return true;
}

bool TForm1::zadajpytanie2() {
    const OdczytPamieci pamiec = czytaj_pamiec();
    const auto liczby = baza::liczba_pytan(pytanka);
    if (!pamiec.pozycje || !liczby) {
        app.message_box(kTytul, (!pamiec.pozycje ? pamiec.blad
                                                 : "Plik z pytaniami „pytania.pdm” ma uszkodzony "
                                                   "nagłówek.") +
                                    std::string(" Pytanie nie zostanie zadane."));
        return false;
    }
    std::array<int, 12> nr = *pamiec.pozycje;
    stan.liczba_pytan = *liczby;
    // A position outside its level starts the level again from its first question. The resets
    // are written at once, all in one write: a file that cannot be written is reported once for
    // this question, not once per level and again after the draw.
    bool zapis_dziala = true;
    if (const auto poprawione = baza::popraw_pozycje(nr, stan.liczba_pytan); poprawione != nr) {
        nr = poprawione;
        zapis_dziala = wyczyscpytanie(nr);
    }
    for (tk::Label* l : odpowiedz) {
        l->set_color(tk::colors::silver);
    }
    const int L = stan.poziom;
    if (L < 1 || L > 12) {
        return false;
    }
    bool zbudowane = false;
    for (int proba = 0; proba < kProby && !zbudowane; ++proba) {
        auto wynik = baza::stworzpytanie(zaszyfr, stan.liczba_pytan, L, nr[L - 1]);
        if (auto* p = std::get_if<baza::Pytanie>(&wynik)) {
            pokaz_pytanie(p->pyt1, p->pyt2, p->odpowiedzi, p->poprawna);
            zbudowane = true;
        } else {
            const auto& b = std::get<baza::BladPytania>(wynik);
            app.message_box(b.tytul, b.tresc);
        }
    }
    nr[L - 1] += 1;
    // Whether this write works changes nothing for the question already on screen.
    static_cast<void>(wyczyscpytanie(nr, zapis_dziala));
    return zbudowane;
}

void TForm1::pokaz_pytanie(const std::string& p1, const std::string& p2,
                           const std::array<std::string, 4>& odpowiedzi,
                           const std::string& litera) {
    pyt1->set_caption(tk::cp1250_to_utf8(p1));
    pyt2->set_caption(tk::cp1250_to_utf8(p2));
    for (int i = 0; i < 4; ++i) {
        odpowiedz[i]->set_caption(tk::cp1250_to_utf8(odpowiedzi[i]));
    }
    stan.poprawna = litera;
}
