/*
 * Runs a qualifying round as a small state machine: etap_ goes from Brak to Pytanie, Odkrywanie
 * and Wyniki, and gra_zaczeta() brings it back to Brak. One timer drives the open question, the
 * other the reveal, and kw_ keeps the candidates and their answers. The labels hold no state of
 * their own: napisz_pytanie() rewrites them from etap_, odkryte_ and kw_, while pokaz() decides
 * which are visible. A winner passes from zwyciezca_ to gracz_ when a game starts and from there
 * into the evening's table when it ends. Code that changes etap_ must do so before calling either
 * of these two.
 */
#include "game/kwalifikacja_tv.h"

#include <algorithm>
#include <cstdio>
#include <variant>

#include "toolkit/textfile.h"
#include "toolkit/utf8.h"

namespace {

constexpr tk::Color kZloty{243, 211, 107};
constexpr tk::Color kBialy{255, 255, 255};
constexpr tk::Color kSzary{170, 176, 200};
constexpr tk::Color kZielony{136, 197, 90};
constexpr std::size_t kNajwiekszyPlik = 4 * 1024 * 1024;

// At most `n` characters of a text from a phone, with "…" where it was cut.
std::string skrot(std::string_view s, std::size_t n) {
    // Steps by whole characters, since decode_utf8 moves i past one at a time, so a Polish letter
    // of two bytes is never split.
    std::string out;
    std::size_t i = 0, znaki = 0;
    while (i < s.size()) {
        const std::size_t start = i;
        tk::decode_utf8(s, i);
        // The cut happens only when character n + 1 exists. With n = 3, "Ann" comes back whole and
        // "Anna" becomes "Ann…", one character longer than n.
        if (++znaki > n) {
            return out + "…";
        }
        out.append(s.substr(start, i - start));
    }
    return out;
}

// Length in characters, not bytes: "Łoś" counts as 3 although it takes 5 bytes.
std::size_t znakow(std::string_view s) {
    std::size_t i = 0, n = 0;
    while (i < s.size()) {
        tk::decode_utf8(s, i);
        ++n;
    }
    return n;
}

std::string json_tak(bool b) {
    return b ? "true" : "false";
}

}  // namespace

std::string czas_kwalifikacji(std::int64_t ms) {
    // Rounds to the nearest hundredth: 3415 ms gives 3420 / 10 = 342, shown as "3,42 s". A
    // negative time counts as zero, and the two-digit padding turns 3050 ms into "3,05 s" rather
    // than "3,5 s".
    const std::int64_t setne = (std::max<std::int64_t>(0, ms) + 5) / 10;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld,%02lld s", static_cast<long long>(setne / 100),
                  static_cast<long long>(setne % 100));
    return buf;
}

EkranKwalifikacji::EkranKwalifikacji(Otoczenie o, int limit_ms)
    : o_(std::move(o)), kw_(limit_ms), tik_(o_.app, kTikMs), odkrycie_(o_.app, kOdkrycieMs) {
    // Both callbacks hold this, so the object has to stay at one address; the deleted copy
    // operations guarantee that.
    tik_.on_timer = [this] { tik(); };
    odkrycie_.on_timer = [this] { odkryj(); };

    tlo_ = &o_.form.add<tk::Picture>("kwal_tlo");
    tlo_->set_bounds({o_.ox + 30, o_.oy + 140, 770, 340});
    tlo_->set_image(tk::Image(770, 340, 0xE6080A24u, true));
    tresc_ = &napis("kwal_tresc", {40, 150, 750, 30}, 24, kZloty, true, tk::Align::Center);
    for (std::size_t i = 0; i < pozycje_.size(); ++i) {
        pozycje_[i] = &napis("kwal_pozycja_" + std::to_string(i),
                             {90, 194 + 40 * static_cast<int>(i), 690, 30}, 22, kBialy, true);
    }
    for (std::size_t i = 0; i < wyniki_.size(); ++i) {
        // Fills the left column first, then the right: i = 4 gives column 1, row 1, so the label
        // lands at x 430, y 389.
        const int kol = static_cast<int>(i / 3), wiersz = static_cast<int>(i % 3);
        wyniki_[i] = &napis("kwal_wynik_" + std::to_string(i),
                            {60 + 370 * kol, 360 + 29 * wiersz, 350, 26}, 19, kBialy, false);
    }
    stan_ = &napis("kwal_stan", {40, 448, 750, 26}, 18, kSzary, false, tk::Align::Center);

    // Between games the empty question lozenge lists the candidates and the evening's best.
    kandydaci_ = &napis("kwal_kandydaci", {108, 507, 617, 19}, 15, kBialy, true, tk::Align::Center);
    wieczor_napis_ =
        &napis("kwal_wieczor", {108, 529, 617, 19}, 14, kZloty, true, tk::Align::Center);
    // During the winner's game their name on a dark band under the logo.
    gracz_tlo_ = &o_.form.add<tk::Picture>("kwal_gracz_tlo");
    gracz_tlo_->set_bounds({o_.ox + 265, o_.oy + 146, 300, 32});
    gracz_tlo_->set_image(tk::Image(300, 32, 0xC8080A24u, true));
    gracz_napis_ = &napis("kwal_gracz", {265, 150, 300, 26}, 20, kZloty, true, tk::Align::Center);
    napisz_kandydatow();
    napisz_wieczor();
    // Comes last because pokaz() dereferences the label pointers set above.
    pokaz(false);
}

// Takes positions relative to the ox, oy origin and adds it here. The members keep only plain
// pointers to what the form created, so the form must outlive this object.
tk::Label& EkranKwalifikacji::napis(const std::string& nazwa, tk::Rect r, int wysokosc,
                                    tk::Color kolor, bool gruby, tk::Align a) {
    tk::Label& l = o_.form.add<tk::Label>(nazwa);
    l.set_bounds({o_.ox + r.x, o_.oy + r.y, r.w, r.h});
    l.setup({gruby, false, wysokosc}, kolor, a, false);
    return l;
}

std::string EkranKwalifikacji::wczytaj_pytania() {
    const std::string plik(impreza::kPlikKolejnosci);
    std::vector<std::string> linie;
    try {
        linie = tk::read_lines(o_.app.files(), plik, kNajwiekszyPlik);
    } catch (const tk::FileError& e) {
        // A missing file is told apart because it returns an empty string, yet its text is still
        // kept in blad_pliku_ for rozpocznij() to show when the host tries to start a round.
        brak_pliku_ = e.kind() == tk::FileError::Kind::NotFound;
        blad_pliku_ = brak_pliku_
                          ? "Brak pliku z pytaniami rundy kwalifikacyjnej („kolejnosc.pdm”)."
                          : "Nie można odczytać pliku z pytaniami rundy kwalifikacyjnej "
                            "(„kolejnosc.pdm”): " +
                                std::string(e.what()) + ".";
        return brak_pliku_ ? std::string()
                           : blad_pliku_ + " Runda kwalifikacyjna jest niedostępna.";
    }
    brak_pliku_ = false;
    auto wynik = impreza::wczytaj_kolejnosci(linie);
    if (const auto* blad = std::get_if<std::string>(&wynik)) {
        blad_pliku_ = *blad;
        return *blad + " Runda kwalifikacyjna jest niedostępna; gra toczy się dalej.";
    }
    ustaw_pytania(std::move(std::get<std::vector<impreza::PytanieKolejnosci>>(wynik)));
    return {};
}

void EkranKwalifikacji::ustaw_pytania(std::vector<impreza::PytanieKolejnosci> p) {
    pytania_ = std::move(p);
    blad_pliku_.clear();
    // The deck deals indexes into pytania_, so it is rebuilt with each new list; one sized for a
    // longer list could point past the end.
    talia_ = std::make_unique<impreza::Talia>(static_cast<int>(pytania_.size()),
                                              [this](int n) { return o_.app.random().random(n); });
    // Repeats the last known game state, so new questions don't bring the idle lines up over a
    // game.
    pokaz(gra_trwa_);
}

bool EkranKwalifikacji::mozna_rozpoczac(bool gra_trwa) const {
    // A non-empty pytania_ also means talia_ exists, since ustaw_pytania() sets both. A waiting
    // winner blocks another round until their game starts, but a round nobody won leaves the way
    // open for the next question.
    return !gra_trwa && !trwa() && !pytania_.empty() && !kw_.kandydaci().empty() && !zwyciezca_;
}

int EkranKwalifikacji::rozpocznij(bool gra_trwa) {
    if (!mozna_rozpoczac(gra_trwa)) {
        // An open round keeps its countdown line untouched. The last text below needs no test of
        // its own: with both lists filled and nothing running, a waiting winner is the one reason
        // left.
        if (!gra_trwa && !trwa()) {
            // Between games the reason goes on the screen; during a game nothing may cover it.
            stan_->set_caption(
                pytania_.empty()
                    ? (blad_pliku_.empty() ? "Brak pytań rundy kwalifikacyjnej." : blad_pliku_)
                : kw_.kandydaci().empty() ? "Nikt jeszcze nie dołączył jako kandydat."
                                          : "Najpierw gra zwycięzca ostatniej rundy.");
            // Shown directly, because pokaz() may have hidden this label while its caption was
            // empty.
            stan_->show();
        }
        return impreza::kNieTeraz;
    }
    const impreza::PytanieKolejnosci& p = pytania_[static_cast<std::size_t>(talia_->nastepne())];
    etap_ = Etap::Pytanie;
    odkryte_ = 0;
    // No real countdown value equals -1, so the first tik() sees a change, writes the time and
    // notifies the phones.
    pozostalo_ = -1;
    kw_.rozpocznij(p, o_.teraz());
    napisz_pytanie();
    pokaz(false);
    o_.graj("quest1");
    tik_.start();
    // Called by hand so the first pings and the time left don't wait 250 ms for the timer.
    tik();
    return impreza::kZrobione;
}

void EkranKwalifikacji::tik() {
    // gra_zaczeta() changes etap_ without touching the timers; a tick that arrives afterwards
    // stops its own timer here.
    if (etap_ != Etap::Pytanie) {
        tik_.stop();
        return;
    }
    const std::int64_t teraz = o_.teraz();
    if (kw_.koniec(teraz)) {
        zakoncz();
        return;
    }
    std::vector<std::string> telefony;
    // Phones that have already answered are left out of the pings.
    for (const impreza::Kandydat& k : kw_.kandydaci()) {
        if (!kw_.odpowiedzial(k.urzadzenie)) {
            telefony.push_back(k.urzadzenie);
        }
    }
    o_.pinguj(telefony);
    // Rounds up to whole seconds: with a 20000 ms limit and 250 ms gone, (19750 + 999) / 1000 =
    // 20, and the last millisecond still shows 1.
    const int pozostalo = static_cast<int>((kw_.pokazano() + kw_.limit_ms() - teraz + 999) / 1000);
    // Pings go out on each tick, but the redraw and the phones' update wait until the displayed
    // second changes.
    if (pozostalo != pozostalo_) {
        pozostalo_ = pozostalo;
        napisz_pytanie();
        o_.zmiana();
    }
}

// Reached from tik() when the time is up, or from prosba() when an accepted answer completes the
// round.
void EkranKwalifikacji::zakoncz() {
    kw_.zakoncz();
    tik_.stop();
    etap_ = Etap::Odkrywanie;
    odkryte_ = 0;
    // Reveals the first item at once; the timer brings the others after about 900, 1800 and 2700
    // ms.
    odkryj();
    odkrycie_.start();
}

void EkranKwalifikacji::odkryj() {
    if (etap_ != Etap::Odkrywanie) {
        odkrycie_.stop();
        return;
    }
    odkryte_ += 1;
    if (odkryte_ >= 4) {
        odkrycie_.stop();
        etap_ = Etap::Wyniki;
        // Taken only with the fourth item, so neither the screen nor the snapshot names the winner
        // before the whole order is shown.
        zwyciezca_ = kw_.zwyciezca();
        o_.graj(zwyciezca_ ? "win_1" : "lost_0");
    }
    napisz_pytanie();
    o_.zmiana();
}

// Needs a round already begun in kw_, which holds for its callers. It can be repeated freely, as
// it sets each caption anew.
void EkranKwalifikacji::napisz_pytanie() {
    const impreza::PytanieKolejnosci& p = kw_.pytanie();
    tresc_->set_caption(p.tresc);
    for (std::size_t i = 0; i < 4; ++i) {
        if (etap_ == Etap::Pytanie) {
            pozycje_[i]->set_color(kBialy);
            pozycje_[i]->set_caption(std::string(1, static_cast<char>('A' + i)) + "   " +
                                     p.pozycje[i]);
        } else if (static_cast<int>(i) < odkryte_) {
            // The right order, one item after another.
            const int n = p.kolejnosc[i];
            // kolejnosc[i] is the index of the item belonging in place i: if kolejnosc[0] is 2,
            // the first row reads "1.  C" followed by pozycje[2].
            pozycje_[i]->set_color(kZielony);
            pozycje_[i]->set_caption(std::to_string(i + 1) + ".  " +
                                     std::string(1, static_cast<char>('A' + n)) + "   " +
                                     p.pozycje[static_cast<std::size_t>(n)]);
        } else {
            pozycje_[i]->set_caption(std::to_string(i + 1) + ".");
            pozycje_[i]->set_color(kSzary);
        }
    }
    // Empty outside Wyniki, which blanks the rows left by the previous round.
    const std::vector<impreza::WynikKandydata> w =
        etap_ == Etap::Wyniki ? kw_.wyniki() : std::vector<impreza::WynikKandydata>{};
    std::size_t dobrych = 0;
    for (const impreza::WynikKandydata& x : w) {
        dobrych += x.dobrze ? 1 : 0;
    }
    for (std::size_t i = 0; i < wyniki_.size(); ++i) {
        // Relies on wyniki() listing the correct answers first. With 2 right out of 5, rows 0 and
        // 1 are filled and four blanked; beyond six right, the rest are not shown.
        if (i < dobrych) {
            wyniki_[i]->set_caption(std::to_string(i + 1) + ". " + skrot(w[i].imie, 20) + "  " +
                                    czas_kwalifikacji(w[i].czas_ms));
            wyniki_[i]->set_color(i == 0 ? kZloty : kBialy);
            wyniki_[i]->set_font({i == 0, false, i == 0 ? 21 : 19});
        } else {
            wyniki_[i]->set_caption("");
        }
    }
    // Undoes the gold, larger style that a previous winner may have left on this line.
    if (etap_ != Etap::Wyniki) {
        stan_->set_color(kSzary);
        stan_->set_font({false, false, 18});
    }
    if (etap_ == Etap::Pytanie) {
        stan_->set_caption("Ułóż odpowiedzi w telefonie · zostało " +
                           std::to_string(std::max(0, pozostalo_)) +
                           " s · odpowiedzi: " + std::to_string(kw_.odpowiedzi()) + " z " +
                           std::to_string(kw_.kandydaci().size()));
    } else if (etap_ == Etap::Odkrywanie) {
        stan_->set_caption("Prawidłowa kolejność…");
    } else if (etap_ == Etap::Wyniki) {
        stan_->set_color(zwyciezca_ ? kZloty : kSzary);
        stan_->set_font({zwyciezca_.has_value(), false, zwyciezca_ ? 22 : 18});
        // w also holds wrong answers, so an empty list means nobody answered, and a filled one
        // without a winner means nobody was right.
        stan_->set_caption(zwyciezca_ ? "Gra teraz: " + skrot(*zwyciezca_, 20) + "!"
                           : w.empty()
                               ? "Nikt nie odpowiedział. Prowadzący może zadać inne pytanie."
                               : "Nikt nie ułożył dobrze. Prowadzący może zadać inne pytanie.");
    }
}

void EkranKwalifikacji::napisz_kandydatow() {
    const std::vector<impreza::Kandydat>& k = kw_.kandydaci();
    if (k.empty()) {
        kandydaci_->set_caption("Kandydaci do gry: dołącz telefonem na stronie publiczności");
        return;
    }
    // As many names as fit one line; the rest are counted.
    constexpr std::size_t kZnakow = 56;
    std::string linia = "Kandydaci (" + std::to_string(k.size()) + "):";
    for (std::size_t i = 0; i < k.size(); ++i) {
        const std::string imie = (i == 0 ? " " : ", ") + skrot(k[i].imie, 20);
        // Measured in characters. The name that would overflow is counted among the rest: stopping
        // at i = 4 of 10 adds "i jeszcze 6". That ending is not included in the 56.
        if (znakow(linia) + znakow(imie) > kZnakow) {
            linia += " … i jeszcze " + std::to_string(k.size() - i);
            break;
        }
        linia += imie;
    }
    kandydaci_->set_caption(linia);
}

// An empty table leaves the line blank.
void EkranKwalifikacji::napisz_wieczor() {
    const std::vector<impreza::GraWieczoru> t = wieczor_.tabela();
    std::string linia;
    for (std::size_t i = 0; i < t.size() && i < 3; ++i) {
        linia += (i == 0 ? "Wieczór: " : "  ·  ") + std::to_string(i + 1) + ". " +
                 skrot(t[i].imie, 14) + " " + t[i].kwota;
    }
    wieczor_napis_->set_caption(linia);
}

impreza::OdpowiedzGry EkranKwalifikacji::prosba(const impreza::ProsbaKandydata& p) {
    using Co = impreza::ProsbaKandydata::Co;
    const impreza::Kandydat* ja = kw_.kandydat(p.urzadzenie);
    if (p.co == Co::Dolacz) {
        const impreza::Dolaczenie d = kw_.dolacz(p.urzadzenie, p.imie);
        std::string powod = impreza::powod(d);
        if (d == impreza::Dolaczenie::ZleImie) {
            // For a bad name the specific fault replaces the general reason, which stays as the
            // fallback.
            powod = impreza::blad_imienia(impreza::imie_kandydata(p.imie)).value_or(powod);
        }
        // Looked up again because a newcomer had no entry before joining.
        ja = kw_.kandydat(p.urzadzenie);
        if (d == impreza::Dolaczenie::Przyjety) {
            napisz_kandydatow();
            o_.zmiana();
        }
        return {d == impreza::Dolaczenie::Przyjety ? impreza::kZrobione : impreza::kNieTeraz,
                "{\"przyjety\":" + json_tak(d == impreza::Dolaczenie::Przyjety) +
                    ",\"powod\":" + impreza::json_tekst(powod) +
                    ",\"imie\":" + impreza::json_tekst(ja ? ja->imie : "") + "}"};
    }
    if (p.co == Co::Ulozenie) {
        std::array<int, 4> k{};
        const std::optional<std::array<int, 4>> litery = impreza::litery_kolejnosci(p.kolejnosc);
        if (litery) {
            k = *litery;
        }
        // Passes the request's arrival time rather than the time of handling, so a delay in
        // between doesn't count against the candidate.
        impreza::Odpowiedz o = kw_.odpowiedz(p.urzadzenie, p.runda, k, p.przybycie);
        if (o == impreza::Odpowiedz::Przyjeta && !litery) {
            o = impreza::Odpowiedz::ZlaKolejnosc;  // cannot happen: the route takes A-D only
        }
        if (o == impreza::Odpowiedz::Przyjeta) {
            // An answer that completes the round closes it immediately instead of waiting for the
            // next tick; otherwise only the count of answers needs rewriting.
            if (kw_.koniec(p.przybycie)) {
                zakoncz();
            } else {
                napisz_pytanie();
            }
            o_.zmiana();
        }
        return {o == impreza::Odpowiedz::Przyjeta ? impreza::kZrobione : impreza::kNieTeraz,
                "{\"przyjeta\":" + json_tak(o == impreza::Odpowiedz::Przyjeta) +
                    ",\"powod\":" + impreza::json_tekst(impreza::powod(o)) + "}"};
    }
    // Any other request just asks how this phone stands and changes nothing.
    return {impreza::kZrobione,
            "{\"kandydat\":" + json_tak(ja != nullptr) +
                ",\"imie\":" + impreza::json_tekst(ja ? ja->imie : "") +
                ",\"odpowiedzial\":" + json_tak(ja && kw_.odpowiedzial(p.urzadzenie)) +
                ",\"runda\":" + std::to_string(kw_.runda()) + "}"};
}

void EkranKwalifikacji::pong(const std::string& urzadzenie, std::int64_t wyslano,
                             std::int64_t odebrano) {
    kw_.zmierz(urzadzenie, wyslano, odebrano);
}

void EkranKwalifikacji::gra_zaczeta() {
    // Becomes empty when no round was won, which marks a game played by someone outside the round.
    // The winner is copied before the reset, which in turn allows a new round later.
    gracz_ = zwyciezca_.value_or("");
    zwyciezca_.reset();
    etap_ = Etap::Brak;
    stan_->set_caption("");  // the round's last word goes with it
    pokaz(true);
}

std::optional<std::string> EkranKwalifikacji::gra_skonczona(int poziom, const std::string& kwota) {
    // Without a round's winner the game isn't entered in the table and no nick is offered.
    if (gracz_.empty()) {
        return std::nullopt;
    }
    wieczor_.dodaj({gracz_, poziom, kwota});
    napisz_wieczor();
    std::string imie = std::move(gracz_);
    // A moved-from string has unspecified contents, and the tests of gracz_.empty() need it truly
    // empty.
    gracz_.clear();
    return imie;
}

void EkranKwalifikacji::pokaz(bool gra_trwa) {
    gra_trwa_ = gra_trwa;
    const bool panel = !gra_trwa && etap_ != Etap::Brak;
    tlo_->set_visible(panel);
    tresc_->set_visible(panel);
    for (tk::Label* l : pozycje_) {
        l->set_visible(panel);
    }
    for (tk::Label* l : wyniki_) {
        l->set_visible(panel);
    }
    // May stand without the panel, so a refused start can give its reason on the idle screen.
    stan_->set_visible(!gra_trwa && (panel || !stan_->caption().empty()));
    kandydaci_->set_visible(!gra_trwa);
    wieczor_napis_->set_visible(!gra_trwa);
    gracz_napis_->set_caption(gracz_.empty() ? std::string() : "Gra: " + skrot(gracz_, 20));
    gracz_napis_->set_visible(gra_trwa && !gracz_.empty());
    // Follows the label's visibility, so it must come after the line that sets it.
    gracz_tlo_->set_visible(gracz_napis_->visible());
}

void EkranKwalifikacji::do_migawki(impreza::Migawka& m) const {
    impreza::KwalifikacjaWidok& k = m.kwalifikacja;
    k.dostepna = !pytania_.empty();
    for (const impreza::Kandydat& c : kw_.kandydaci()) {
        k.kandydaci.push_back(c.imie);
    }
    // The reveal and the results share stage 2; the phones' picture differs by the fields filled
    // in below.
    k.etap = etap_ == Etap::Brak ? 0 : etap_ == Etap::Pytanie ? 1 : 2;
    k.runda = kw_.runda();
    if (k.etap != 0) {
        k.tresc = kw_.pytanie().tresc;
        k.pozycje = kw_.pytanie().pozycje;
        k.pozostalo = std::max(0, pozostalo_);
        k.odpowiedzi = kw_.odpowiedzi();
    }
    // The right order and the times are held back until the television has revealed all four
    // items.
    if (etap_ == Etap::Wyniki) {
        k.kolejnosc = impreza::litery_kolejnosci(kw_.pytanie().kolejnosc);
        for (const impreza::WynikKandydata& w : kw_.wyniki()) {
            k.wyniki.push_back({w.imie, w.dobrze, w.czas_ms});
        }
        k.zwyciezca = zwyciezca_.value_or("");
    }
    // Names the player during a game, and before it the winner who is waiting.
    k.gra = gracz_.empty() ? zwyciezca_.value_or("") : gracz_;
    for (const impreza::GraWieczoru& g : wieczor_.tabela()) {
        m.wieczor.push_back({g.imie, g.poziom, g.kwota});
    }
}
