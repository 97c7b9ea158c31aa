#include "screens/Unit2.h"

#include <algorithm>
#include <initializer_list>

#include "game/drabinka.h"
#include "questions/szyfer.h"
#include "questions/zestawy.h"
#include "screens/ustawienia.h"
#include "screens/wyniki.h"
#include "toolkit/cp1250.h"
#include "toolkit/keys.h"
#include "toolkit/textfile.h"
#include "toolkit/utf8.h"
#include "wersja.h"

namespace {

// The window's title in each mode, in the order of TForm2::Tryb.
constexpr std::array<std::string_view, 3> kTytuly{"Tabela wyników", "O programie", "Ustawienia"};
constexpr std::string_view kStrona = "home.htm";  // the page about the game
// The line before the nick field: what the table wants of this result.
constexpr std::string_view kWpiszNick = "Wpisz swój nick:";
constexpr std::string_view kPozaTabela = "Ten wynik nie wchodzi do tabeli:";
constexpr std::string_view kZapisano = "Wynik zapisany w tabeli.";

// The settings: the switches' column, and the least room between a caption and its switch.
constexpr int kKolumnaPrzelacznikow = 240;
constexpr int kOdstepPrzelacznika = 6;

// Verdana and MS Sans Serif are both drawn with the embedded sans face.
constexpr tk::Font kPogrubiona13{true, false, 13};
constexpr tk::Font kPogrubiona15{true, false, 15};
constexpr tk::Font kZwykla13{false, false, 13};
constexpr tk::Font kZwykla11{false, false, 11};
constexpr tk::Font kPodkreslona15{false, true, 15};
constexpr tk::Font kPoleNicku{true, false, 11};
constexpr tk::Color kTloNicku{0, 0, 160};

// Tops of the ten table rows; the steps between them vary from 24 to 28, so they cannot be
// computed from one row height.
constexpr std::array<int, 10> kWierszeY{110, 136, 162, 186, 212, 238, 262, 288, 314, 342};

// The name is more than a label here: Pokaz and Schowaj choose controls by its first letters.
tk::Label* napis(tk::Control& rodzic, const std::string& nazwa, tk::Point p,
                 const std::string& tekst, const tk::Font& font,
                 tk::Color kolor = tk::colors::silver) {
    tk::Label& l = rodzic.add<tk::Label>(nazwa);
    l.set_position(p);
    l.setup(font, kolor, tk::Align::Left, true);
    l.set_caption(tekst);
    return &l;
}

// A caption centred in a fixed width.
tk::Label* napis_w_srodku(tk::Control& rodzic, const std::string& nazwa, tk::Rect r,
                          const std::string& tekst, const tk::Font& font) {
    tk::Label& l = rodzic.add<tk::Label>(nazwa);
    l.set_bounds(r);
    l.setup(font, tk::colors::silver, tk::Align::Center, false);
    l.set_caption(tekst);
    return &l;
}

// Several centred lines in one area: a holder with one label per line, from the top, a line
// height apart (closer when the lines would not fit).
tk::Control* wiele_linii(tk::Form& form, const std::string& nazwa, tk::Rect r,
                         std::initializer_list<const char*> linie, const tk::Font& font) {
    tk::Control& c = form.add<tk::Control>(nazwa);
    c.set_bounds(r);
    const int n = static_cast<int>(linie.size());
    // Lines closer than the font's height overlap a little, so no descender is cut off.
    const int wysokosc = form.app().text().measure("", font).height;
    const int krok = std::min(wysokosc, r.h / n);
    int y = 0;
    int i = 1;
    for (const char* tekst : linie) {
        napis_w_srodku(c, nazwa + "_" + std::to_string(i++), {0, y, r.w, wysokosc}, tekst, font);
        y += krok;
    }
    return &c;
}

}  // namespace

TForm2::TForm2(tk::Application& a, OknoGlowne& form1)
    : app(a), form(a.create_side_form("Form2", {450, 450}, {0, 0, 96})), Form1(form1) {
    form.set_title(std::string(kTytuly[0]));
    tlo = &form.add<tk::Picture>("tlo");
    tlo->set_bounds({0, 0, 450, 450});
    tytul = &form.add<tk::Picture>("tytul");
    tytul->set_bounds({0, 0, 450, 65});
    ok = &form.add<tk::Picture>("ok");
    ok->set_bounds({180, 416, 89, 25});
    ok->set_cursor(tk::Cursor::Hand);
    ok->on_click = [this] { okClick(); };
    ok->on_mouse_move = [this](tk::Point) { okMouseMove(); };
    tlo->on_mouse_move = [this](tk::Point) { tloMouseMove(); };

    // Score table.
    Label1 = napis(form, "Label1", {36, 68}, std::string(kWpiszNick), kPogrubiona13);
    nick = &form.add<tk::Edit>("nick");
    nick->set_bounds({162, 66, 159, 21});
    nick->set_max_length(20);
    nick->set_colors(kTloNicku, tk::colors::white);
    nick->set_font(kPoleNicku);
    nick->on_key_press = [this](char32_t k) { return nickKeyPress(k); };
    form.focused_edit = nick;
    kasiora = napis(form, "kasiora", {332, 68}, "", kPogrubiona13);
    for (int i = 0; i < 10; ++i) {
        const std::string nr = std::to_string(i + 1);
        const int y = kWierszeY[static_cast<std::size_t>(i)];
        tk::Label* n = napis(form, i == 0 ? "a1" : "Label" + nr, {i == 9 ? 30 : 32, y}, nr + ".",
                             kPogrubiona13);
        // Our face is wider than the one the layout was drawn for: "10." ends where "9." does,
        // clear of the sum.
        if (i == 9) {
            n->set_left(std::min(n->left(), numer[8]->left() + numer[8]->width() - n->width()));
        }
        numer[static_cast<std::size_t>(i)] = n;
        wynik[static_cast<std::size_t>(i)] = napis(form, "wynik" + nr, {54, y}, "", kPogrubiona13);
        nicki[static_cast<std::size_t>(i)] = napis(form, "nick" + nr, {142, y}, "", kPogrubiona13);
    }

    // About screen.
    proautorzy =
        napis_w_srodku(form, "proautorzy", {0, 72, 449, 18}, "Autor programu:", kPogrubiona15);
    proautor = napis(form, "proautor", {180, 92}, "Zespół Dukatowo", kZwykla13);
    propytan = napis(form, "propytan", {164, 120}, "Autorzy pytań:", kPogrubiona15);
    propytanka = napis(form, "propytanka", {172, 240}, "Pytań w bazie:", kPogrubiona13);
    propytanek = napis_w_srodku(form, "propytanek", {156, 260, 137, 16}, "", kZwykla13);
    prodomowa = napis(form, "prodomowa", {128, 292}, "Strona domowa programu:", kPogrubiona13);
    prolink = napis(form, "prolink", {144, 324}, "home.htm", kPodkreslona15);
    prostrona = &form.add<tk::Picture>("prostrona");
    prostrona->set_bounds({138, 322, 179, 23});
    prostrona->set_cursor(tk::Cursor::Hand);
    prostrona->on_click = [this] { prostronaClick(); };
    prowersja =
        napis(form, "prowersja", {162, 382},
              "ver " + std::string(wersja::kNumer) + "   " + std::string(wersja::kData) + " r",
              kZwykla13);

    // Settings, with their initial values until the file is read.
    wylacz_dz = napis(form, "wylacz_dz", {174, 62}, "Dźwięk:", kPogrubiona13);
    onoff = napis(form, "onoff", {kKolumnaPrzelacznikow, 62}, "", kPogrubiona13);
    priwadz = napis(form, "priwadz", {136, 84}, "Prowadzący:", kPogrubiona13);
    priwadzacy = napis(form, "priwadzacy", {kKolumnaPrzelacznikow, 84}, "", kPogrubiona13);
    dodatkowypakiet =
        napis(form, "dodatkowypakiet", {20, 108}, "Dodatkowy pakiet dźwięków:", kPogrubiona13);
    pakiet = napis(form, "pakiet", {kKolumnaPrzelacznikow, 108}, "", kPogrubiona13);
    autotudum = napis(form, "autotudum", {24, 132}, "Automatyczne Tudududumm:", kPogrubiona13);
    tudum = napis(form, "tudum", {kKolumnaPrzelacznikow, 132}, "", kPogrubiona13);
    podpowiedzi = napis_w_srodku(form, "podpowiedzi", {4, 150, 443, 18}, "", kPogrubiona15);
    // The question set, kept apart from the five settings of the file.
    zestaw_pytan = napis(form, "zestaw_pytan", {120, 152}, "Zestaw pytań:", kPogrubiona13);
    zestaw = napis(form, "zestaw", {kKolumnaPrzelacznikow, 152}, std::string(zestawy::kDomyslny),
                   kPogrubiona13, tk::colors::lime);
    zestaw->on_click = [this] { zestawClick(); };
    // Our face is wider than the one the layout was drawn for: a caption that would reach its
    // switch ends a little before it instead, as the others do.
    for (tk::Label* l : {wylacz_dz, priwadz, dodatkowypakiet, autotudum, zestaw_pytan}) {
        l->set_left(std::min(l->left(), kKolumnaPrzelacznikow - kOdstepPrzelacznika - l->width()));
    }
    edytuj_pytania = napis(form, "edytuj_pytania", {300, 422}, "Edytuj pytania", kPodkreslona15);
    edytuj_pytania->set_cursor(tk::Cursor::Hand);
    edytuj_pytania->on_click = [this] { edytuj_pytaniaClick(); };
    podpowiedzi->set_top(172);
    for (tk::Label* l : {onoff, priwadzacy, pakiet, tudum, podpowiedzi, zestaw}) {
        l->set_cursor(tk::Cursor::Hand);
    }
    onoff->on_click = [this] { onoffClick(); };
    priwadzacy->on_click = [this] { priwadzacyClick(); };
    pakiet->on_click = [this] { pakietClick(); };
    tudum->on_click = [this] { tudumClick(); };
    podpowiedzi->on_click = [this] { podpowiedziClick(); };
    pokaz_przelaczniki();

    form.on_key_press = [this](char32_t k) { return FormKeyPress(k); };
    // A click on the main window leaves the keys with the nick field while it waits.
    form.keeps_focus = [this] { return czeka_na_nick(); };
    form.on_show = [this] { FormShow(); };
    form.on_close = [this] { FormClose(); };
    FormCreate();
}

void TForm2::FormCreate() {
    proautorzypytan = wiele_linii(
        form, "proautorzypytan", {16, 144, 417, 93},
        {"Zespół Dukatowo", "oraz gracze, którzy nadesłali", "swoje pytania do bazy"}, kZwykla13);
    sterowanie =
        wiele_linii(form, "sterowanie", {0, 192, 449, 220},
                    {"Gdy prowadzącym jest komputer, grasz myszką albo",
                     "klawiszami z listy poniżej (Enter zaczyna też nową grę).",
                     "Gdy prowadzący ustawiony jest jako klawiatura oznacza to,",
                     "że możemy schować myszkę i sterować wszystkim wyłącznie klawiaturą.",
                     "Daje nam to możliwość bawienia się w prowadzącego :-)",
                     "My ustalamy kiedy chcemy sprawdzić odpowiedź czy zadać",
                     " następne pytanie - w sam raz na grupową zabawę.", "",
                     "Sterowanie:", "Nowa gra - Spacja", "Następne pytanie\\Sprawdź odpowiedź\\",
                     "Zamknij wyświetlane koło ratunkowe\\Tudududumm - Enter",
                     "Zaznacz odpowiedź A, B, C, D - 1, 2, 3, 4",
                     "Koła ratunkowe:", "Telefon do przyjaciela - 7", "Pytanie do publiczności - 8",
                     "Pół na pół - 9", "Zrezygnuj - Escape"},
                    kZwykla11);
    grupy_ = {{{Label1, nick, kasiora},
               {proautorzy, proautor, propytan, proautorzypytan, propytanka, propytanek, prodomowa,
                prolink, prostrona, prowersja},
               {wylacz_dz, onoff, priwadz, priwadzacy, autotudum, tudum, sterowanie,
                dodatkowypakiet, pakiet, zestaw_pytan, zestaw, edytuj_pytania}}};
    for (std::size_t i = 0; i < 10; ++i) {
        grupy_[0].insert(grupy_[0].end(), {numer[i], wynik[i], nicki[i]});
    }
    form.key_preview = true;
    // A file the main window could not read was reported there; one that fails only now is
    // reported here, before a later save could replace settings that were never read.
    wczytaj_ustawienia(!Form1.blad_ustawien());
}

void TForm2::otworz(Tryb t) {
    // Another mode asked for while the window shows one: it is closed first (so what the
    // settings' switches changed is saved) and built again for the new mode.
    if (form.visible() && t != tryb_) {
        form.close();
    }
    tryb_ = t;
    form.set_title(std::string(kTytuly[static_cast<std::size_t>(t)]));
    form.show_form();
}

void TForm2::FormShow() {
    // A message about a damaged file opens over this window: it shows its background and the
    // mode's heading, and nothing of any mode until the mode is built.
    tlo->set_image(Form1.ZasobyPNG("tlo"));
    static constexpr std::array<std::string_view, 3> kNaglowki{"", "o_pro", "ustaw"};
    const std::string_view naglowek = kNaglowki[static_cast<std::size_t>(tryb_)];
    if (naglowek.empty()) {
        tytul->clear();
    } else {
        tytul->set_image(Form1.ZasobyPNG(naglowek));
    }
    for (Tryb t : {Tryb::tabela, Tryb::o_programie, Tryb::ustawienia}) {
        pokaz_grupe(t, false);
    }
    wczytaj_ustawienia();
    pokaz_przelaczniki();
    pokaz_tryb();
    Form1.tabela_czeka_zmiana();
}

void TForm2::pokaz_tryb() {
    if (tryb_ == Tryb::tabela) {
        const bool jest_tabela = wczytaj_tabele();
        kasiora->set_caption(Form1.wygrana());
        const int s = drabinka::indeks_sumy(kasiora->caption());
        // Text typed earlier and never stored stays in the field.
        nick->set_read_only(!(jest_tabela && s >= 0 && wyniki::kwalifikuje(tabela_, s)));
        pokaz_grupe(tryb_, true);
        pokaz_pole_nicku(nick->read_only() ? kPozaTabela : kWpiszNick);
        return;
    }
    if (tryb_ == Tryb::o_programie) {
        propytanek->set_caption(Form1.liczba_pytan().value_or("brak danych"));
    } else if (tryb_ == Tryb::ustawienia) {
        odswiez_zestaw();
    }
    pokaz_grupe(tryb_, true);
}

void TForm2::pokaz_grupe(Tryb t, bool widoczna) {
    for (tk::Control* c : grupy_[static_cast<std::size_t>(t)]) {
        c->set_visible(widoczna);
    }
    // The hint switch is offered only with its marker file.
    if (t == Tryb::ustawienia) {
        podpowiedzi->set_visible(widoczna && app.files().exists(ustawienia::kPlikPodpowiedzi));
    }
}

void TForm2::FormClose() {
    zapisz_ustawienia();
    Form1.tabela_czeka_zmiana();
}

void TForm2::okClick() {
    cichy_zapis_ = !zapisz_ustawienia(true);
    if (tryb_ == Tryb::tabela && !nick->text().empty()) {
        nickKeyPress(tk::keys::Enter);
    }
    form.close();
    cichy_zapis_ = false;
}

bool TForm2::czeka_na_nick() const {
    return form.visible() && tryb_ == Tryb::tabela && !nick->read_only();
}

bool TForm2::FormKeyPress(char32_t key) {
    // The volume keys work here too, except while a nick is typed (it may hold "-" or "+").
    const bool pisze_nick = nick->showing() && !nick->read_only();
    if (!pisze_nick && Form1.klawisz_glosnosci(key)) {
        return true;
    }
    // With an empty field Enter works like the ok button. With text in it the key is not used
    // here, which leaves it to nickKeyPress.
    if (key == tk::keys::Enter && nick->text().empty()) {
        okClick();
        return true;
    }
    return false;
}

bool TForm2::nickKeyPress(char32_t key) {
    if (key != tk::keys::Enter) {
        return false;
    }
    // Only a result that qualified when the table opened, and only once: storing makes the
    // field read-only until the next game's table.
    if (!nick->text().empty() && !nick->read_only()) {
        ogarnij();
        nick->set_read_only(true);
        kasiora->set_caption("");
        nick->set_text("");
        pokaz_pole_nicku(kZapisano);
        Form1.tabela_czeka_zmiana();
    }
    return true;
}

void TForm2::pokaz_pole_nicku(std::string_view napis) {
    // The field shows only while it takes a nick; otherwise the line beside the sum says why not.
    Label1->set_caption(std::string(napis));
    nick->set_visible(!nick->read_only());
}

// The highlight has no timer or leave event: tloMouseMove puts the plain picture back once the
// mouse moves over the background.
void TForm2::okMouseMove() {
    ok->set_image(Form1.ZasobyPNG("ok_naj"));
}

void TForm2::tloMouseMove() {
    ok->set_image(Form1.ZasobyPNG("ok"));
}

void TForm2::prostronaClick() {
    // Only a regular file goes to the browser (a pipe or a folder in its place could make it
    // hang); whether a browser opened is not reported.
    if (app.files().exists(kStrona)) {
        app.open_file(app.files().locate(kStrona));
    }
}

// ---- settings ----

void TForm2::zmien(const ustawienia::Ustawienia& u) {
    Form1.zmien_ustawienia(u);
    pokaz_przelaczniki();
}

void TForm2::pokaz_przelaczniki() {
    using namespace ustawienia;
    const Ustawienia& u = Form1.ustawienia_gry();
    auto pokaz = [](tk::Label& l, std::string_view tekst, tk::Color kolor) {
        l.set_caption(std::string(tekst));
        l.set_color(kolor);
    };
    pokaz(*onoff, napis_dzwieku(u.dzwiek), u.dzwiek ? tk::colors::lime : tk::colors::red);
    pokaz(*priwadzacy, napis(u.prowadzacy), tk::colors::lime);
    pokaz(*pakiet, napis(u.pakiet),
          u.pakiet == Pakiet::wlaczony    ? tk::colors::lime
          : u.pakiet == Pakiet::wylaczony ? tk::colors::red
                                          : tk::colors::gray);
    pokaz(*tudum, napis_tudum(u.tudum),
          u.prowadzacy != Prowadzacy::klawiatura ? tk::colors::gray
          : u.tudum                              ? tk::colors::lime
                                                 : tk::colors::red);
    pokaz(*podpowiedzi, napis_podpowiedzi(u.podpowiedzi),
          u.podpowiedzi ? tk::colors::lime : tk::colors::red);
}

void TForm2::wczytaj_ustawienia(bool zglos_brak) {
    using namespace ustawienia;
    std::vector<std::string> linie;
    try {
        linie = tk::read_lines(app.files(), kPlik, kLimit);
    } catch (const tk::FileError& e) {
        const bool brak = e.kind() == tk::FileError::Kind::NotFound;
        nie_nadpisuj_ = !brak;
        if (zglos_brak) {
            komunikat(blad_odczytu(e.what(), brak));
        }
        return;
    }
    const bool sa_podpowiedzi = app.files().exists(kPlikPodpowiedzi);
    const Odczyt o = odczytaj(linie, app.files().exists(kPlikPakietu), sa_podpowiedzi);
    zmien(zastosuj(Form1.ustawienia_gry(), o));
    if (!sa_podpowiedzi && o.tudum) {
        podpowiedzi->hide();
    }
    if (o.podpowiedzi) {
        Form1.pokaz_podpowiedz(*o.podpowiedzi);
    }
    nie_nadpisuj_ = !o.blad.empty();
    if (!o.blad.empty()) {
        komunikat(o.blad);
    }
}

bool TForm2::zapisz_ustawienia(bool z_napisu) {
    if (nie_nadpisuj_) {
        return true;
    }
    zapis_nieudany_ = false;
    ustawienia::Ustawienia u = Form1.ustawienia_gry();
    if (!z_napisu) {
        u.dzwiek = Form1.dzwiek();
    }
    try {
        tk::write_lines(app.files(), ustawienia::kPlik, ustawienia::do_zapisu(u));
    } catch (const tk::FileError& e) {
        if (!cichy_zapis_) {
            komunikat(ustawienia::blad_zapisu(e.what()));
        }
        zapis_nieudany_ = true;
        return false;
    }
    return true;
}

void TForm2::onoffClick() {
    nie_nadpisuj_ = false;  // the player sets the settings now
    Form1.ustaw_dzwiek(!Form1.dzwiek());
    pokaz_przelaczniki();
    zapisz_ustawienia();
}

void TForm2::priwadzacyClick() {
    nie_nadpisuj_ = false;  // the player sets the settings now
    using ustawienia::Prowadzacy;
    ustawienia::Ustawienia u = Form1.ustawienia_gry();
    u.prowadzacy =
        u.prowadzacy == Prowadzacy::komputer ? Prowadzacy::klawiatura : Prowadzacy::komputer;
    zmien(u);
    zapisz_ustawienia();
}

void TForm2::pakietClick() {
    nie_nadpisuj_ = false;  // the player sets the settings now
    using ustawienia::Pakiet;
    ustawienia::Ustawienia u = Form1.ustawienia_gry();
    if (app.files().exists(ustawienia::kPlikPakietu)) {
        u.pakiet = u.pakiet == Pakiet::wylaczony ? Pakiet::wlaczony : Pakiet::wylaczony;
    } else {
        u.pakiet = Pakiet::brak;
    }
    zmien(u);
}

void TForm2::tudumClick() {
    ustawienia::Ustawienia u = Form1.ustawienia_gry();
    if (u.prowadzacy != ustawienia::Prowadzacy::klawiatura) {
        return;
    }
    nie_nadpisuj_ = false;
    u.tudum = !u.tudum;
    zmien(u);
}

void TForm2::podpowiedziClick() {
    nie_nadpisuj_ = false;  // the player sets the settings now
    ustawienia::Ustawienia u = Form1.ustawienia_gry();
    u.podpowiedzi = !u.podpowiedzi;
    zmien(u);
    Form1.pokaz_podpowiedz(u.podpowiedzi);
}

// ---- question sets ----

void TForm2::odswiez_zestaw() {
    const std::string nazwa = zestawy::wybrany(app.files());
    const auto o = zestawy::opis(app.files(), nazwa);
    std::string napis = o ? o->nazwa : nazwa;
    // A long name is cut to the width left beside the label.
    const int miejsce = 450 - zestaw->left() - 8;
    const std::string rozmiar =
        o && o->pytan ? " (" + std::to_string(*o->pytan) + ")" : std::string(" (niegotowy)");
    while (napis.size() > 1 && app.text().measure(napis + rozmiar, kPogrubiona13).width > miejsce) {
        tk::erase_last_utf8(napis);
        while (!napis.empty() && napis.back() == ' ') {
            napis.pop_back();
        }
        if (app.text().measure(napis + "…" + rozmiar, kPogrubiona13).width <= miejsce) {
            napis += "…";
            break;
        }
    }
    zestaw->set_caption(napis + rozmiar);
}

void TForm2::zestawClick() {
    // Only sets that can be played take part; the next one after the chosen, round.
    std::vector<zestawy::Opis> gotowe;
    for (zestawy::Opis& o : zestawy::lista(app.files())) {
        if (o.pytan) {
            gotowe.push_back(std::move(o));
        }
    }
    if (gotowe.empty()) {
        return;
    }
    const std::string teraz = zestawy::wybrany(app.files());
    auto it = std::find_if(gotowe.begin(), gotowe.end(), [&](const zestawy::Opis& o) {
        return zestawy::ta_sama_nazwa(o.nazwa, teraz);
    });
    const std::size_t nastepny =
        it == gotowe.end() ? 0
                           : (static_cast<std::size_t>(it - gotowe.begin()) + 1) % gotowe.size();
    try {
        zestawy::wybierz(app.files(), gotowe[nastepny].nazwa);
    } catch (const tk::FileError& e) {
        komunikat(std::string("Nie można zapisać wyboru zestawu pytań w pliku „zestaw.cfg” (") +
                  e.what() + ").");
        return;
    }
    odswiez_zestaw();
    Form1.zmieniono_zestaw();
}

void TForm2::edytuj_pytaniaClick() {
    Form1.otworz_edytor();
}

// ---- score table ----

bool TForm2::wczytaj_tabele() {
    tabela_.clear();
    std::string blad;
    try {
        const std::vector<std::string> plik =
            tk::read_lines(app.files(), wyniki::kPlik, wyniki::kLimit);
        tabela_ = wyniki::odszyfruj(plik);
        blad = wyniki::blad_pliku(plik);
    } catch (const tk::FileError& e) {
        blad = wyniki::blad_odczytu(e.kind() == tk::FileError::Kind::NotFound, e.what());
    }
    if (!blad.empty()) {
        tabela_.clear();
        wypelnij_wiersze();
        komunikat(blad);
        return false;
    }
    wypelnij_wiersze();
    return true;
}

void TForm2::wypelnij_wiersze() {
    const bool jest = tabela_.size() >= static_cast<std::size_t>(wyniki::kLinie);
    for (int p = 1; p <= wyniki::kMiejsca; ++p) {
        const std::size_t i = static_cast<std::size_t>(p - 1);
        wynik[i]->set_caption(jest ? std::string(drabinka::suma(wyniki::suma(tabela_, p))) : "");
        nicki[i]->set_caption(jest ? tk::cp1250_to_utf8(wyniki::nick(tabela_, p)) : "");
    }
}

void TForm2::ogarnij() {
    const int s = drabinka::indeks_sumy(kasiora->caption());
    if (s < 0 || !wczytaj_tabele()) {
        return;
    }
    wyniki::ogarnij(tabela_, s, wyniki::nick_do_pliku(nick->text()));
    const std::vector<std::string> zaszyfrowane = szyfer::szyfruj(tabela_);
    try {
        tk::write_lines(app.files(), wyniki::kPlik, zaszyfrowane);
    } catch (const tk::FileError& e) {
        komunikat(wyniki::blad_zapisu(e.what()));
        wczytaj_tabele();  // show what the file still holds
        return;
    }
    tabela_ = wyniki::odszyfruj(zaszyfrowane);
    wypelnij_wiersze();
}

// All messages of this window pass through here and so carry the same program name.
void TForm2::komunikat(const std::string& tekst) {
    app.message_box(wersja::kNazwa, tekst);
}
