/*
 * Drives the game with one random action per krok(), lets virtual time pass and checks the state
 * the game is left in. krok() first notes the state before the action, then runs akcja() or sends
 * the next queued key of a code, records what that started, waits, and hands over to sprawdz(),
 * which compares the notes with the new state. While time passes, hooks set by the constructor
 * record verdicts, score tables and deadlines at the moment they occur. An error found outside
 * sprawdz() goes to blad_, which is not cleared, so later steps keep returning it.
 */
#include "support/sesja.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <utility>

namespace wsparcie {

namespace {

constexpr char32_t kEnter = 13;
constexpr char32_t kEsc = 27;
constexpr char32_t kSpacja = 32;
constexpr std::int64_t kMinuta = 60000;
constexpr std::size_t kHistoria = 60;
// akcja() spells these letter by letter and krok() compares them with the text of the code field,
// so both depend on this one list.
constexpr std::array<std::string_view, 3> kKody{"wombat", "skylarkmid", "skylarktop"};
constexpr std::array<const char*, 4> kOdp{"odpA", "odpB", "odpC", "odpD"};
constexpr std::array<const char*, 4> kOdpowiedz{"odpowiedzA", "odpowiedzB", "odpowiedzC",
                                                "odpowiedzD"};
constexpr std::array<const char*, 3> kIkony{"telefon", "publicznosc", "fifti"};
constexpr std::array<const char*, 15> kInne{"nowa_gra",   "o_programie", "ustawienia",  "zrezygnuj",
                                            "zdjecie",    "panel",       "tabelka",     "pytanieza",
                                            "ok",         "tlo",         "telefon_tlo", "kolega",
                                            "podpowiedz", "publika_tlo", "slupek_b"};

// Enter, Esc, Space and Backspace get names because their characters would be unreadable in the
// history: character 13, for one, would break the line.
std::string opis_klawisza(char32_t k) {
    switch (k) {
        case kEnter:
            return "Enter";
        case kEsc:
            return "Esc";
        case kSpacja:
            return "Space";
        case 8:
            return "Backspace";
        default:
            break;
    }
    if (k < 128) {
        return std::string("'") + static_cast<char>(k) + "'";
    }
    return "U+" + std::to_string(static_cast<unsigned>(k));
}

// True while the screen shows the outcome of a lifeline; of the percentages and the bars only the
// first of each is looked at.
bool wynik_kola_widac(OknoTestowe& f) {
    return f.ekran().telefon_tlo->visible() || f.ekran().kolega->visible() ||
           f.ekran().podpowiedz->visible() || f.ekran().cap_odpowiedz->visible() ||
           f.ekran().publika_tlo->visible() || f.ekran().procent[0]->visible() ||
           f.ekran().slupek[0]->visible();
}

}  // namespace

// The choices made here and the game itself take the same seed, so a failing session can be tried
// again from its ziarno. The standard leaves the algorithms of the distributions open, so another
// standard library may turn the same seed into other actions.
Sesja::Sesja(const UstawieniaSesji& u) : u_(u), los_(u.ziarno) {
    Ustawienia g;
    g.ziarno = u.ziarno;
    g.klawiatura = u.klawiatura;
    g.tudum = u.tudum;
    g.pakiet = u.pakiet;
    gra_ = std::make_unique<Gra>(g);
    OknoTestowe& f = gra_->f1();

    // Hooks on the game's own timers: what happened at the very moment it happened.
    auto werdykt = f.spr.on_timer;
    // Each hook calls the handler it replaces, so the game behaves as before. The hooks hold this
    // and a reference to the form inside gra_, so the Sesja must stay where it was built.
    f.spr.on_timer = [this, werdykt, &f] {
        const int przed = f.stan.poziom;
        werdykt();
        ++licz_.werdyktow;
        // A rise by exactly one means a right answer: going from level 3 to 4, the pause has to
        // end within the interval counted from now. Level 13 has no next question, so it sets no
        // deadline.
        if (f.stan.poziom == przed + 1 && f.stan.poziom <= 12) {
            termin_pauzy_ = gra_->teraz() + f.dobrze.interval();
        }
        if (f.stan.poziom == 13) {
            szczyt_ = true;
            ++licz_.milionow;
        }
    };
    auto pauza = f.dobrze.on_timer;
    f.dobrze.on_timer = [this, pauza, &f] {
        pauza();
        termin_pauzy_ = -1;
        // When the pause ends without starting the jingle wait, no question is due yet; krok()
        // sets the deadline if a later action starts that wait.
        if (f.pytanie_cz.enabled()) {
            termin_pytania_ = gra_->teraz() + czas_pojawienia();
        }
    };
    auto pojawienie = f.pojawienie.on_timer;
    f.pojawienie.on_timer = [this, pojawienie, &f] {
        pojawienie();
        // The deadline stands until an answer can really be given, however often the timer fires
        // before that.
        if (f.czeka_na_odpowiedz()) {
            termin_pytania_ = -1;
        }
    };
    auto pokaz = gra_->f2().form.on_show;
    gra_->f2().form.on_show = [this, pokaz] {
        // The title is read before the saved handler runs, so it has to be set before the form is
        // shown. That handler may be empty, and calling an empty std::function throws.
        if (gra_->f2().form.title() == "Tabela wyników") {
            ++tabel_;
        }
        if (pokaz) {
            pokaz();
        }
    };
}

std::int64_t Sesja::czas_pojawienia() const {
    // From the start of the jingle wait to the open question: the wait, 25 frames of 40 ms, the
    // 100 ms pause after them and the appearance of 1.6 s.
    if (u_.klawiatura) {
        // Frames, pause and appearance take 25 * 40 + 100 + 1600 = 2700 ms; the rest is the jingle
        // wait, 3000 ms with tudum and 500 ms without.
        return u_.tudum ? 5700 : 3200;
    }
    // The wait is 1000 ms at level 2 and 3000 ms elsewhere, so the level must already be that of
    // the coming question when this is called.
    return gra_->stan().poziom == 2 ? 3700 : 5700;
}

void Sesja::zapisz(std::string opis) {
    historia_.push_back("t=" + std::to_string(gra_->teraz()) + " " + std::move(opis));
    if (historia_.size() > kHistoria) {
        historia_.pop_front();
    }
}

std::string Sesja::historia() const {
    std::string s;
    for (const std::string& h : historia_) {
        s += "  " + h + "\n";
    }
    return s;
}

void Sesja::czekaj(std::int64_t ms) {
    // Logged before the wait, so the time in the history is the one at which it began.
    zapisz("wait " + std::to_string(ms) + " ms");
    gra_->czekaj(ms);
}

std::string Sesja::krok() {
    OknoTestowe& f = gra_->f1();
    const gra::Stan& s = f.stan;
    // Taken before the action, so that sprawdz() can tell a game that began or ended, or a new
    // sound, from what was already there.
    gra_bylo_ = f.gra_trwa();
    poziom_bylo_ = s.poziom;
    dzwiekow_bylo_ = gra_->dzwieki().size();
    milion_bylo_ = f.milion.enabled();
    bezczynna_bylo_ = !f.gra_trwa() && gra_->teraz() >= 100;
    const bool czekal = f.werdykt_czeka();
    const bool pytanie_cz = f.pytanie_cz.enabled();
    const std::string kod_przed = f.ekran().kody->text();

    czekanie_ = false;
    // While keys of a code are queued no other action is drawn, so nothing lands between its
    // letters.
    if (kod_.empty()) {
        akcja();
    } else {
        // A code is typed at a person's pace, one key after another.
        const char32_t k = kod_.front();
        kod_.pop_front();
        zapisz("key " + opis_klawisza(k));
        gra_->gracz().key(k);
    }
    // What the action itself started, before any time passes.
    if (!czekanie_) {
        // The timer was at rest before the action, so the action started it; a wait that begins
        // when the pause ends gets its deadline from the hook instead.
        if (!pytanie_cz && f.pytanie_cz.enabled()) {
            termin_pytania_ = gra_->teraz() + czas_pojawienia();
        }
        // The field held a whole code before the action and is empty after it, so the code was
        // taken. With a stray letter in it the text matches no code.
        const bool kod = std::find(kKody.begin(), kKody.end(), kod_przed) != kKody.end() &&
                         f.ekran().kody->text().empty();
        if (kod && f.gra_trwa() && s.poziom >= 1 && s.poziom <= 12) {
            // A typed code took the game on: a pause, started or begun again, leads to the next
            // question.
            ++licz_.kodow;
            if (!f.dobrze.enabled()) {
                blad_ = "a code took the game on but no pause leads to the next question";
            }
            termin_pauzy_ = gra_->teraz() + f.dobrze.interval();
        }
        // Counted before time passes, because the verdict may come during the wait below and the
        // marked answer would then be missed.
        zaznaczen_ += !czekal && f.werdykt_czeka();
        if (!kod_.empty()) {
            gra_->czekaj(std::uniform_int_distribution<int>(40, 250)(los_));
        } else {
            // A person needs a moment before the next thing they do.
            std::uniform_real_distribution<double> reakcja(std::log(80.0), std::log(2000.0));
            // The exponent is drawn evenly, so short pauses are common and long ones still occur:
            // half fall below sqrt(80 * 2000) = 400 ms.
            gra_->czekaj(static_cast<std::int64_t>(std::exp(reakcja(los_))));
        }
    }
    ++licz_.krokow;
    if (!blad_.empty()) {
        return blad_;
    }
    return sprawdz();
}

// Each action is logged before it is carried out, so the history also holds the one during which
// something broke. The two waiting actions set czekanie_, which keeps krok() from adding a
// person's pause on top.
void Sesja::akcja() {
    OknoTestowe& f = gra_->f1();
    Gra& g = *gra_;
    const bool host = u_.klawiatura;
    // Gives 0 to n - 1; n must be at least 1, since n - 1 would wrap round at zero.
    auto losowa = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(los_);
    };
    // How often a person does each thing, per thousand actions.
    enum Co { Czeka, Odpoczywa, Odpowiada, Kolo, Kod, Klika, Rusza, Klawisz, Tabela };
    // The order must follow Co, because the drawn index is used as the enumerator. Weights count
    // against their sum: for a player that is 853, so a wait comes up in 250 / 853, about 29% of
    // draws.
    std::discrete_distribution<int> co{250, 8,  host ? 30.0 : 180.0,  70, 25,
                                       90,  60, host ? 300.0 : 120.0, 50};
    switch (co(los_)) {
        case Czeka: {
            // Even in the logarithm: 10 to 100 ms, 100 ms to 1 s and 1 to 10 s are equally likely.
            std::uniform_real_distribution<double> wykladnik(std::log(10.0), std::log(10000.0));
            czekaj(static_cast<std::int64_t>(std::exp(wykladnik(los_))));
            czekanie_ = true;
            break;
        }
        case Odpoczywa: {
            czekaj(kMinuta);
            czekanie_ = true;
            ++licz_.ciszy;
            const std::string b = spoczynek();
            if (!b.empty()) {
                blad_ = "after a minute without input: " + b;
            }
            break;
        }
        case Odpowiada: {
            // Mostly the right answer, as a player who knows it; sometimes any.
            const int dobra = g.indeks_poprawnej();
            // Six draws in ten take the right answer and the rest pick from all four, the right
            // one included, so it is clicked in 0.6 + 0.4 / 4 = 70% of cases. A negative index
            // leaves only the random pick.
            const std::size_t i =
                dobra >= 0 && losowa(10) < 6 ? static_cast<std::size_t>(dobra) : losowa(4);
            const char* cel = losowa(2) == 0 ? kOdp[i] : kOdpowiedz[i];
            zapisz(std::string("click ") + cel);
            g.gracz().click(cel);
            break;
        }
        case Kolo: {
            const std::size_t i = losowa(3);
            const int uzyte_przed =
                f.stan.uzyto_telefon + f.stan.uzyto_publicznosc + f.stan.uzyto_fifti;
            if (host) {
                const char32_t k = U'7' + static_cast<char32_t>(i);
                zapisz("key " + opis_klawisza(k));
                g.gracz().key(k);
            } else {
                zapisz(std::string("press ") + kIkony[i]);
                g.gracz().press(kIkony[i]);
            }
            // A press need not start a lifeline, so it counts only when the sum of the used ones
            // has risen.
            licz_.kol +=
                f.stan.uzyto_telefon + f.stan.uzyto_publicznosc + f.stan.uzyto_fifti > uzyte_przed;
            break;
        }
        case Kod: {
            // Now and then a wrong letter slips in; Enter ends it.
            const std::string_view k = kKody[losowa(kKody.size())];
            for (char c : k) {
                // A stray letter goes in before the right one and replaces nothing. The six
                // letters of wombat come out clean with a chance of (11/12)^6, about 59%.
                if (losowa(12) == 0) {
                    kod_.push_back(static_cast<char32_t>(U'a' + losowa(26)));
                }
                kod_.push_back(static_cast<char32_t>(c));
            }
            kod_.push_back(kEnter);
            zapisz("types the code " + std::string(k) + ", key " + opis_klawisza(kod_.front()));
            // Only the first key goes now; the rest waits in kod_ for the next steps, so a clean
            // wombat with its Enter takes seven.
            g.gracz().key(kod_.front());
            kod_.pop_front();
            break;
        }
        case Klika: {
            const char* cel = kInne[losowa(kInne.size())];
            zapisz(std::string("click ") + cel);
            g.gracz().click(cel);
            break;
        }
        case Rusza: {
            const tk::Point p{static_cast<int>(losowa(1024)), static_cast<int>(losowa(768))};
            zapisz("move " + std::to_string(p.x) + "," + std::to_string(p.y));
            g.gracz().move_to(p);
            break;
        }
        case Klawisz: {
            // The host's keys, Enter the most, and some that mean nothing.
            static constexpr char32_t kKlawisze[] = {
                kEnter, kEnter, kEnter, kEnter, kEsc, 8,    kSpacja, kSpacja, U'1', U'2',
                U'3',   U'4',   U'5',   U'7',   U'8', U'9', U'w',    U'ż',    U'A'};
            const char32_t k = kKlawisze[losowa(std::size(kKlawisze))];
            zapisz("key " + opis_klawisza(k));
            g.gracz().key(k);
            break;
        }
        default:
            // The score table: a nick and Enter, or OK.
            if (losowa(2) == 0) {
                zapisz("types a nick and Enter");
                g.gracz().type("Gracz" + std::to_string(losowa(100)));
                g.gracz().key(kEnter);
            } else {
                zapisz("click ok");
                g.gracz().click("ok");
            }
            break;
    }
}

// Meant for a game left alone for a minute: a timer still running, or a phase that nobody can move
// on, is then an error.
std::string Sesja::spoczynek() const {
    OknoTestowe& f = gra_->f1();
    const gra::Stan& s = f.stan;
    std::string biegna;
    for (const OknoTestowe::Zegar& z : f.zegary) {
        if (z.zegar->enabled()) {
            biegna += std::string(biegna.empty() ? "" : ", ") + std::string(z.nazwa);
        }
    }
    std::ostringstream stan;
    stan << "level " << s.poziom << ", game " << f.gra_trwa() << ", waiting for an answer "
         << f.czeka_na_odpowiedz() << ", host phase " << static_cast<int>(f.faza()) << ", timers ["
         << biegna << "]";
    if (!f.gra_trwa()) {
        if (!biegna.empty()) {
            return "idle with timers running: " + stan.str();
        }
        if (wynik_kola_widac(f)) {
            return "a lifeline's result on the idle screen";
        }
        const auto& d = gra_->dzwieki();
        // Only the latest sound counts: a jingle ends by itself, a loop would play on.
        if (!d.empty() && d.back().loop) {
            return "looped sound " + d.back().source + " over the idle screen";
        }
        return {};
    }
    if (!biegna.empty()) {
        return "the game is still busy: " + stan.str();
    }
    if (f.czeka_na_odpowiedz() || f.faza() == gra::Faza::milion) {
        return {};  // an open question, or the million that waits for the player to take it
    }
    if (u_.klawiatura) {
        using gra::Faza;
        // In these phases only a host can move the game on; without one, the same rest is reported
        // as stuck. A marked answer qualifies only while its verdict waits.
        const Faza faza = f.faza();
        if (faza == Faza::start_pytania || faza == Faza::start_wjazdu ||
            faza == Faza::pytanie_otwarte ||
            (faza == Faza::odpowiedz_zaznaczona && f.werdykt_czeka())) {
            return {};  // waiting for a host key
        }
    }
    return "stuck: " + stan.str();
}

std::string Sesja::sprawdz() {
    OknoTestowe& f = gra_->f1();
    const gra::Stan& s = f.stan;
    Gra& g = *gra_;
    const std::int64_t teraz = g.teraz();
    const bool nowa_gra = !gra_bylo_ && f.gra_trwa();

    if (s.poziom < 0 || s.poziom > 13) {
        return "level out of the ladder: " + std::to_string(s.poziom);
    }
    // At most one marked answer may be waiting for its verdict: with 5 marked, 4 or 5 verdicts
    // pass, 3 or 6 do not.
    if (licz_.werdyktow > zaznaczen_ || licz_.werdyktow < zaznaczen_ - 1) {
        return "verdicts " + std::to_string(licz_.werdyktow) + " for " +
               std::to_string(zaznaczen_) + " marked answers";
    }
    // The button must be enabled exactly when no game runs and no score table waits, so equal
    // values are the error.
    if (teraz >= 100 && f.ekran().nowa_gra->enabled() == (f.gra_trwa() || f.tabela_czeka())) {
        return "menu lock differs from the game running";
    }
    if (!f.gra_trwa()) {
        for (const OknoTestowe::Zegar& z : f.zegary) {
            if (z.zegar->enabled() && z.zegar != &f.milion && z.zegar != &f.ladowanie) {
                return "timer " + std::string(z.nazwa) + " runs with no game";
            }
        }
    }
    // The timers running are the phase's: its own one, and those it lets go on.
    const gra::OpisFazy& faza = gra::opis_fazy(f.faza());
    for (int i = 0; i < gra::kZegarow; ++i) {
        const auto z = static_cast<gra::Zegar>(i);
        // The value of gra::Zegar is the index here, so zegary must list the timers in the order
        // of that enum.
        const OknoTestowe::Zegar& zegar = f.zegary[static_cast<std::size_t>(i)];
        const bool moze = faza.zegar == z || (faza.moga_trwac & gra::bit(z)) != 0;
        // A running timer must be the phase's own or one it lets go on; a stopped one is wrong
        // only if it is the phase's own.
        if (zegar.zegar->enabled() ? !moze : faza.zegar == z) {
            return "timer " + std::string(zegar.nazwa) + (moze ? " stopped" : " running") +
                   " in phase " + std::to_string(static_cast<int>(f.faza()));
        }
    }
    if (!g.backend().messages.empty()) {
        return "message: " + g.backend().messages.front().text;
    }
    if (g.app().terminated()) {
        return "the program ended";
    }

    // A lifeline belongs to its question: its delay may outlast the answer while the question is
    // on screen, but stops when the next question is prepared, the game ends or the million's
    // banner comes, and nothing of it shows then.
    const bool przygotowanie = f.pytanie_cz.enabled() || f.anim.enabled() || f.pojawienie.enabled();
    const bool opoznienie = f.tel_cz.enabled() || f.pub_cz.enabled() || f.fif_cz.enabled();
    if (opoznienie && (!f.gra_trwa() || f.milion.enabled() || przygotowanie)) {
        return "a lifeline delay runs after its question has gone";
    }
    if (wynik_kola_widac(f) && (!f.gra_trwa() || przygotowanie || f.milion.enabled())) {
        return "a lifeline's result shows outside its question";
    }

    // Sound: the idle screen is silent, and nothing cuts the million's fanfare.
    if (g.dzwieki().size() != dzwiekow_bylo_) {
        // (Switching the sound off in the settings plays the silence.)
        if (bezczynna_bylo_ && !f.gra_trwa() && g.dzwieki().back().source != "wav_cisza") {
            return "sound on the idle screen: " + g.dzwieki().back().source;
        }
        // The step that starts a new game is let off, since that game may bring its own sounds.
        if (milion_bylo_ && !nowa_gra) {
            return "sound during the million: " + g.dzwieki().back().source;
        }
    }

    // A right answer (or a code) below the top leads to the next question on time.
    if (nowa_gra) {
        // The resets come before the check of endings below, so tabel_ holds only the tables of
        // the current game.
        ++licz_.gier;
        szczyt_ = false;
        tabel_ = 0;
    }
    // The phase marks the top as well as the verdict hook does, so a climb without a verdict is
    // covered too.
    if (f.faza() == gra::Faza::milion) {
        szczyt_ = true;
        termin_pauzy_ = -1;
    }
    // A game given up during a pause leaves its deadlines behind; they must be dropped before the
    // comparisons below, or they would be reported as missed.
    if (!f.gra_trwa()) {
        termin_pauzy_ = -1;
        termin_pytania_ = -1;
    }
    // The hook clears the deadline when the pause ends, so one still set after its time was
    // missed. With a deadline of 5000, time 5000 passes and 5001 fails.
    if (termin_pauzy_ >= 0 && teraz > termin_pauzy_) {
        return "the pause after a right answer did not end at " + std::to_string(termin_pauzy_);
    }
    if (termin_pytania_ >= 0 && teraz > termin_pytania_) {
        return "the question was not open at " + std::to_string(termin_pytania_) + " (level " +
               std::to_string(s.poziom) + ")";
    }

    // Every ending opens the score table once; the top of the ladder hands over the million.
    if (gra_bylo_ && poziom_bylo_ >= 1 && !f.gra_trwa()) {
        // szczyt_ is kept until the next game begins, so it still describes the game that ended in
        // this step.
        if (szczyt_ && s.wygrana != "1 MILION zł") {
            return "the top was reached but the game handed over " + s.wygrana;
        }
        if (tabel_ != 1) {
            return "the score table opened " + std::to_string(tabel_) + " times for one game";
        }
    }
    return {};
}

}  // namespace wsparcie
