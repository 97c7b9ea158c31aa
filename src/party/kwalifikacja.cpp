/*
 * Decides which candidate plays next, and handles the names and ordering questions that decision
 * needs. Question lines are deciphered, converted to UTF-8, split and checked before use, and a
 * shuffled deck deals their indices. In the round, a phone must join before its delay is measured
 * or its answer taken; starting a round clears the previous answers, and a winner is given only
 * after the round is closed. Text is compared by decoded characters rather than bytes, so limits
 * and case folding treat Polish letters like any others. The clock is not read here: callers pass
 * in each time.
 */
#include "party/kwalifikacja.h"

#include <algorithm>
#include <utility>

#include "questions/szyfer.h"
#include "toolkit/cp1250.h"
#include "toolkit/utf8.h"

namespace impreza {

namespace {

// Gives one element per character, so size() is a length in characters, not bytes. A sequence that
// cannot be decoded becomes the replacement character, which litera refuses, so damaged text
// cannot pass as a name. The loop relies on decode_utf8 moving i forward.
std::vector<char32_t> znaki(std::string_view utf8) {
    std::vector<char32_t> out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        out.push_back(tk::decode_utf8(utf8, i).value_or(tk::kReplacementCharacter));
    }
    return out;
}

// 0xA0 is the no-break space; counting it here makes it collapse like an ordinary space in names.
bool bialy(char32_t c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f' || c == 0xA0;
}

// Lower case of the letters a name may hold: ASCII and the Latin letters of Windows-1250,
// whose capitals lie one or 32 code points before their small letters.
char32_t mala(char32_t c) {
    // 0xD7 is the multiplication sign; adding 32 would turn it into the division sign. Example: Ó
    // (0xD3) becomes ó (0xF3).
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
        return c + 32;
    }
    if (c >= 0x100 && c <= 0x17F) {
        // In these two ranges capitals are odd and small letters even, as with Ł 0x141 and ł
        // 0x142; in the rest of the block it is the other way round, as with Ą 0x104 and ą 0x105.
        const bool nieparzyste_male = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        return nieparzyste_male ? ((c % 2 == 1) ? c + 1 : c) : ((c % 2 == 0) ? c + 1 : c);
    }
    return c;
}

bool litera(char32_t c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
        return true;
    }
    // Latin letters with a Windows-1250 byte (Polish ones among them), not × or ÷.
    return c >= 0xC0 && c <= 0x17F && c != 0xD7 && c != 0xF7 && tk::cp1250_byte(c) >= 0;
}

// Strips plain spaces only. The result is a view into the caller's text, so that text must outlive
// it.
std::string_view przytnij(std::string_view s) {
    while (!s.empty() && s.front() == ' ') {
        s.remove_prefix(1);
    }
    while (!s.empty() && s.back() == ' ') {
        s.remove_suffix(1);
    }
    return s;
}

// Splits at "#", dropping one space after each "#".
std::vector<std::string> czesci(std::string_view linia) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t h = linia.find('#', start);
        // With no further "#" the count is npos, which takes the rest of the line. A line ending
        // in "#" therefore yields a last empty part, since substr accepts a start equal to the
        // size.
        out.emplace_back(linia.substr(start, h == std::string_view::npos ? h : h - start));
        if (h == std::string_view::npos) {
            return out;
        }
        start = h + 1;
        if (start < linia.size() && linia[start] == ' ') {
            ++start;
        }
    }
}

}  // namespace

// ---- names ----

std::string imie_kandydata(std::string_view wpisane) {
    std::string out;
    bool spacja = false;
    std::size_t i = 0;
    while (i < wpisane.size()) {
        const char32_t c = tk::decode_utf8(wpisane, i).value_or(tk::kReplacementCharacter);
        if (bialy(c)) {
            // A space is only noted here and written before the next visible character, so leading
            // and trailing white space vanish and a run becomes one space: "  Jan   K " gives "Jan
            // K".
            spacja = !out.empty();
            continue;
        }
        if (spacja) {
            out += ' ';
            spacja = false;
        }
        tk::append_utf8(out, c);
    }
    return out;
}

std::optional<std::string> blad_imienia(std::string_view imie) {
    const std::vector<char32_t> z = znaki(imie);
    if (z.empty()) {
        return "Wpisz swoje imię.";
    }
    if (z.size() > static_cast<std::size_t>(kNajdluzszeImie)) {
        return "Imię może mieć najwyżej 20 znaków.";
    }
    bool jest_litera = false;
    for (char32_t c : z) {
        const bool dozwolony =
            litera(c) || (c >= '0' && c <= '9') || c == ' ' || c == '-' || c == '.' || c == '\'';
        if (!dozwolony) {
            return "Imię może zawierać tylko litery, cyfry, spacje oraz znaki - . '";
        }
        // Digits and punctuation are allowed but do not count as a letter, so "12-3" gets past
        // this loop and is refused below.
        jest_litera = jest_litera || litera(c);
    }
    if (!jest_litera) {
        return "Imię musi zawierać choć jedną literę.";
    }
    return std::nullopt;
}

bool to_samo_imie(std::string_view a, std::string_view b) {
    const std::vector<char32_t> x = znaki(a), y = znaki(b);
    // The four-iterator form of std::equal is false for different lengths, so a name is not equal
    // to its own prefix and y is not read past its end.
    return std::equal(x.begin(), x.end(), y.begin(), y.end(),
                      [](char32_t p, char32_t q) { return mala(p) == mala(q); });
}

// ---- ordering questions ----

std::optional<std::array<int, 4>> litery_kolejnosci(std::string_view litery) {
    if (litery.size() != 4) {
        return std::nullopt;
    }
    std::array<int, 4> k{};
    std::array<bool, 4> byla{};
    for (std::size_t i = 0; i < 4; ++i) {
        const int n = litery[i] - 'A';
        // Four characters, each within A..D and none repeated, must be all four letters. "CADC"
        // fails at its last C, and small letters fail the range test.
        if (n < 0 || n > 3 || byla[static_cast<std::size_t>(n)]) {
            return std::nullopt;
        }
        byla[static_cast<std::size_t>(n)] = true;
        k[i] = n;
    }
    return k;
}

// Does no checking: an index of 4 becomes "E", which the parsing overload refuses. Other functions
// here pass an order through both overloads to test that it holds each item once.
std::string litery_kolejnosci(const std::array<int, 4>& kolejnosc) {
    std::string s;
    for (int n : kolejnosc) {
        s += static_cast<char>('A' + n);
    }
    return s;
}

// Collects every problem instead of stopping at the first; an empty list means the question is
// usable.
std::vector<std::string> problemy_pytania(const PytanieKolejnosci& p) {
    std::vector<std::string> out;
    if (przytnij(p.tresc).empty()) {
        out.push_back("Brak treści pytania.");
    }
    for (std::size_t i = 0; i < 4; ++i) {
        const std::string nazwa = std::string("Pozycja ") + static_cast<char>('A' + i);
        const std::string_view t = przytnij(p.pozycje[i]);
        if (t.empty()) {
            out.push_back(nazwa + " jest pusta.");
        } else if (znaki(t).size() > 40) {
            out.push_back(nazwa + " jest za długa (najwyżej 40 znaków).");
        }
        // Comparing only with earlier items reports each equal pair once, under the later letter.
        // Empty items are skipped because they have their own message.
        for (std::size_t j = 0; j < i; ++j) {
            if (!t.empty() && to_samo_imie(t, przytnij(p.pozycje[j]))) {
                out.push_back(nazwa + " jest taka sama jak pozycja " + static_cast<char>('A' + j) +
                              ".");
            }
        }
    }
    if (!litery_kolejnosci(litery_kolejnosci(p.kolejnosc))) {
        out.push_back("Kolejność musi zawierać litery A, B, C i D, każdą raz.");
    }
    return out;
}

std::string zloz_kolejnosc(const PytanieKolejnosci& p) {
    std::string s = p.tresc;
    for (const std::string& t : p.pozycje) {
        // The space after "#" is the one czesci drops, so an item that itself begins with a space
        // comes back unchanged.
        s += "# " + t;
    }
    return s + "# " + litery_kolejnosci(p.kolejnosc);
}

std::optional<PytanieKolejnosci> rozbierz_kolejnosc(std::string_view linia) {
    const std::vector<std::string> c = czesci(linia);
    // Six parts are the text, four items and the order. A "#" inside any part raises the count,
    // and the line is refused.
    if (c.size() != 6) {
        return std::nullopt;
    }
    const std::optional<std::array<int, 4>> k = litery_kolejnosci(przytnij(c[5]));
    if (!k) {
        return std::nullopt;
    }
    PytanieKolejnosci p;
    p.tresc = c[0];
    for (std::size_t i = 0; i < 4; ++i) {
        p.pozycje[i] = c[i + 1];
    }
    p.kolejnosc = *k;
    return p;
}

std::variant<std::vector<PytanieKolejnosci>, std::string> wczytaj_kolejnosci(
    const std::vector<std::string>& zaszyfr) {
    const std::string zly = "Plik pytań rundy kwalifikacyjnej (kolejnosc.pdm) jest uszkodzony";
    if (zaszyfr.size() < 2) {
        return zly + ": brak nagłówka.";
    }
    const std::string liczba = szyfer::odszyfruj(zaszyfr[1]);
    int ile = 0;
    // At most six digits keeps the value at or below 999999, so std::stoi below can neither
    // overflow nor meet a non-digit.
    if (liczba.empty() || liczba.size() > 6 ||
        !std::all_of(liczba.begin(), liczba.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return zly + ": liczba pytań jest nieczytelna.";
    }
    ile = std::stoi(liczba);
    if (ile < 1) {
        return zly + ": nie ma w nim żadnego pytania.";
    }
    // Two lines come before the questions, so a count of 3 needs at least 5 lines. Lines beyond
    // that are ignored.
    if (zaszyfr.size() < static_cast<std::size_t>(ile) + 2) {
        return zly + ": jest krótszy, niż mówi jego nagłówek.";
    }
    std::vector<PytanieKolejnosci> out;
    for (int i = 0; i < ile; ++i) {
        const std::string& szyfr = zaszyfr[static_cast<std::size_t>(i) + 2];
        // A line that does not decipher whole is damage, not a shorter question.
        std::optional<PytanieKolejnosci> p;
        if (szyfer::caly(szyfr)) {
            p = rozbierz_kolejnosc(tk::cp1250_to_utf8(szyfer::odszyfruj(szyfr)));
        }
        // !p is tested first because *p may be read only when parsing succeeded. One bad question
        // rejects the whole file, so callers do not get a partial list.
        if (!p || !problemy_pytania(*p).empty()) {
            return zly + ": pytanie nr " + std::to_string(i + 1) + " jest nieczytelne.";
        }
        out.push_back(std::move(*p));
    }
    return out;
}

std::vector<std::string> zapisz_kolejnosci(const std::vector<PytanieKolejnosci>& pytania,
                                           std::string_view naglowek) {
    // The count is taken from the list itself, so it matches the lines that follow. An empty list
    // writes 0, which wczytaj_kolejnosci refuses.
    std::vector<std::string> jawne{tk::utf8_to_cp1250(naglowek), std::to_string(pytania.size())};
    for (const PytanieKolejnosci& p : pytania) {
        jawne.push_back(tk::utf8_to_cp1250(zloz_kolejnosc(p)));
    }
    return szyfer::szyfruj(jawne);
}

Talia::Talia(int ile, std::function<int(int)> losuj) : ile_(ile), losuj_(std::move(losuj)) {}

// Returns a question index, or -1 when there are no questions. The deck is refilled only once
// empty, so every index comes up once per pass; passes are shuffled independently, so the last of
// one may open the next.
int Talia::nastepne() {
    if (ile_ <= 0) {
        return -1;
    }
    if (kolejka_.empty()) {
        for (int i = 0; i < ile_; ++i) {
            kolejka_.push_back(i);
        }
        // Fisher-Yates with the game's generator; the deck is dealt from its back.
        for (int i = ile_ - 1; i > 0; --i) {
            // The draw is from 0..i, so an entry may also stay where it is; leaving that out would
            // skew the shuffle. With 4 questions the draws are from 4, 3 and 2, giving 24 equally
            // likely orders.
            std::swap(kolejka_[static_cast<std::size_t>(i)],
                      kolejka_[static_cast<std::size_t>(losuj_(i + 1))]);
        }
    }
    const int n = kolejka_.back();
    kolejka_.pop_back();
    return n;
}

// ---- the round ----

std::string powod(Dolaczenie d) {
    switch (d) {
        case Dolaczenie::Przyjety:
            return "Jesteś na liście kandydatów.";
        case Dolaczenie::ZleImie:
            return "Tego imienia nie można użyć.";
        case Dolaczenie::ZajeteImie:
            return "To imię jest już zajęte. Wybierz inne.";
        case Dolaczenie::JuzJest:
            return "Ten telefon jest już na liście kandydatów.";
        case Dolaczenie::Pelno:
            return "Lista kandydatów jest pełna.";
    }
    return {};
}

std::string powod(Odpowiedz o) {
    switch (o) {
        case Odpowiedz::Przyjeta:
            return "Odpowiedź przyjęta.";
        case Odpowiedz::NieKandydat:
            return "Najpierw dołącz jako kandydat.";
        case Odpowiedz::PoZakonczeniu:
            return "Ta runda już się skończyła.";
        case Odpowiedz::ZaWczesnie:
            return "Pytanie nie pojawiło się jeszcze na ekranie.";
        case Odpowiedz::JuzOdpowiedzial:
            return "Twoja odpowiedź jest już przyjęta.";
        case Odpowiedz::ZlaKolejnosc:
            return "Ułóż wszystkie cztery odpowiedzi, każdą raz.";
    }
    return {};
}

Dolaczenie Kwalifikacja::dolacz(std::string_view urzadzenie, std::string_view wpisane) {
    // Checked before the name, so a phone that joins again hears that it is already listed, not
    // that its own name is taken.
    if (kandydat(urzadzenie) != nullptr) {
        return Dolaczenie::JuzJest;
    }
    const std::string imie = imie_kandydata(wpisane);
    if (blad_imienia(imie)) {
        return Dolaczenie::ZleImie;
    }
    for (const Kandydat& k : kandydaci_) {
        if (to_samo_imie(k.imie, imie)) {
            return Dolaczenie::ZajeteImie;
        }
    }
    if (kandydaci_.size() >= static_cast<std::size_t>(kNajwiecejKandydatow)) {
        return Dolaczenie::Pelno;
    }
    kandydaci_.push_back({std::string(urzadzenie), imie});
    return Dolaczenie::Przyjety;
}

// The pointer refers into kandydaci_, so a later successful dolacz may invalidate it; do not keep
// it across joins.
const Kandydat* Kwalifikacja::kandydat(std::string_view urzadzenie) const {
    for (const Kandydat& k : kandydaci_) {
        if (k.urzadzenie == urzadzenie) {
            return &k;
        }
    }
    return nullptr;
}

void Kwalifikacja::zmierz(std::string_view urzadzenie, std::int64_t wyslano,
                          std::int64_t odebrano) {
    // A negative trip would make the delay negative and lengthen the answer time, so it is
    // dropped.
    if (odebrano < wyslano || kandydat(urzadzenie) == nullptr) {
        return;
    }
    auto it = std::find_if(pomiary_.begin(), pomiary_.end(),
                           [&](const Pomiar& p) { return p.urzadzenie == urzadzenie; });
    if (it == pomiary_.end()) {
        pomiary_.push_back({std::string(urzadzenie), {}});
        // The iterator is taken again because push_back may have moved the elements.
        it = pomiary_.end() - 1;
    }
    it->rundy.push_back(odebrano - wyslano);
    constexpr std::size_t kOstatnie = 8;
    if (it->rundy.size() > kOstatnie) {
        // Drops the oldest trip, so the minimum follows the phone's last 8 measurements.
        it->rundy.erase(it->rundy.begin());
    }
}

std::int64_t Kwalifikacja::opoznienie(std::string_view urzadzenie) const {
    for (const Pomiar& p : pomiary_) {
        if (p.urzadzenie == urzadzenie && !p.rundy.empty()) {
            // Trips of 80, 300 and 120 ms give 80 / 2 = 40 ms.
            return *std::min_element(p.rundy.begin(), p.rundy.end()) / 2;
        }
    }
    return 0;
}

// Candidates and delay measurements carry over from round to round. The new number lets odpowiedz
// refuse an answer meant for an earlier question.
std::uint32_t Kwalifikacja::rozpocznij(const PytanieKolejnosci& p, std::int64_t pokazano) {
    pytanie_ = p;
    pokazano_ = pokazano;
    wyniki_.clear();
    trwa_ = true;
    return ++runda_;
}

Odpowiedz Kwalifikacja::odpowiedz(std::string_view urzadzenie, std::uint32_t runda,
                                  const std::array<int, 4>& kolejnosc, std::int64_t teraz) {
    const Kandydat* k = kandydat(urzadzenie);
    if (k == nullptr) {
        return Odpowiedz::NieKandydat;
    }
    // The limit applies to the arrival time without the delay correction. An answer arriving
    // exactly at the limit is still taken if the round has not been closed.
    if (!trwa_ || runda != runda_ || teraz > pokazano_ + limit_ms_) {
        return Odpowiedz::PoZakonczeniu;
    }
    if (teraz < pokazano_) {
        return Odpowiedz::ZaWczesnie;
    }
    if (odpowiedzial(urzadzenie)) {
        return Odpowiedz::JuzOdpowiedzial;
    }
    if (!litery_kolejnosci(litery_kolejnosci(kolejnosc))) {
        return Odpowiedz::ZlaKolejnosc;
    }
    // The tap happened half a round trip before its answer arrived; never before the question.
    const std::int64_t czas = std::max<std::int64_t>(0, teraz - pokazano_ - opoznienie(urzadzenie));
    // Shown at 1000, arrived at 4100 with a delay of 40: the time is 3060 ms. The last field keeps
    // the arrival as a clock time, 4100, for breaking ties.
    wyniki_.push_back(
        {std::string(urzadzenie), {k->imie, kolejnosc == pytanie_.kolejnosc, czas, teraz}});
    return Odpowiedz::Przyjeta;
}

bool Kwalifikacja::odpowiedzial(std::string_view urzadzenie) const {
    return std::any_of(wyniki_.begin(), wyniki_.end(),
                       [&](const Odpowiedzi& o) { return o.urzadzenie == urzadzenie; });
}

// Only reports; the round stays open until zakoncz is called. A candidate who joins during the
// round raises the number of answers awaited, and with no candidates only the time limit ends it.
bool Kwalifikacja::koniec(std::int64_t teraz) const {
    if (!trwa_) {
        return true;
    }
    return teraz >= pokazano_ + limit_ms_ ||
           (!kandydaci_.empty() && wyniki_.size() >= kandydaci_.size());
}

std::vector<WynikKandydata> Kwalifikacja::wyniki() const {
    std::vector<WynikKandydata> out;
    for (const Odpowiedzi& o : wyniki_) {
        out.push_back(o.wynik);
    }
    // Wrong answers are ordered by arrival alone, so a quick wrong one gains nothing. Right at
    // 3060, wrong at 500 and right at 2900 come out as 2900, 3060, then the wrong one.
    std::stable_sort(out.begin(), out.end(), [](const WynikKandydata& a, const WynikKandydata& b) {
        if (a.dobrze != b.dobrze) {
            return a.dobrze;
        }
        if (!a.dobrze) {
            return a.przybycie_ms < b.przybycie_ms;
        }
        return a.czas_ms != b.czas_ms ? a.czas_ms < b.czas_ms : a.przybycie_ms < b.przybycie_ms;
    });
    return out;
}

std::optional<std::string> Kwalifikacja::zwyciezca() const {
    if (trwa_) {
        return std::nullopt;
    }
    const std::vector<WynikKandydata> w = wyniki();
    // Right answers sort first, so a wrong one at the front means nobody was right.
    if (w.empty() || !w.front().dobrze) {
        return std::nullopt;
    }
    return w.front().imie;
}

// ---- the evening's table ----

std::vector<GraWieczoru> Wieczor::tabela() const {
    // Sorts a copy, leaving gry_ in playing order; the stable sort relies on that order to put the
    // earlier game first among equal levels.
    std::vector<GraWieczoru> out = gry_;
    std::stable_sort(out.begin(), out.end(), [](const GraWieczoru& a, const GraWieczoru& b) {
        return a.poziom > b.poziom;
    });
    return out;
}

}  // namespace impreza
