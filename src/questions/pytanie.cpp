/*
 * Cuts a deciphered base line into a question's two text lines, four answers and right answer, and
 * joins them back into a line. stworzpytanie finds the line, checks that it deciphers whole and
 * hands it to rozbierz; a failure comes back as a numbered error in place of the question. zloz
 * writes the separators that rozbierz strips, so the two must change together. zbuduj_plain lays
 * out a whole base in the order linia_pytania counts on.
 */
#include "questions/pytanie.h"

#include <cstddef>
#include <optional>

#include "questions/szyfer.h"

namespace baza {

namespace {

// These numbers count from 1 into the sentences of blad_pytania, so the order there and the values
// here must agree.
constexpr int kBladOdszyfrowania = 1;
constexpr int kBladWyluskania = 4;
constexpr int kBladPierwszejLinii = 5;
constexpr int kBladDrugiejLinii = 6;  // answers A..D follow as 7..10

// Characters 2..d-1 of `reszta` (1-based), d being the position of its first "#"; the rest
// moves past that "#". nullopt when there is no "#".
std::optional<std::string> pole(std::string_view& reszta) {
    const std::size_t hasz = reszta.find('#');
    if (hasz == std::string_view::npos) {
        return std::nullopt;
    }
    // The character before the text is dropped whatever it is: " Tak# Nie" gives "Tak" and leaves
    // " Nie". With "#" in first place hasz - 1 would wrap round, so that case is an empty field.
    std::string wartosc = hasz >= 2 ? std::string(reszta.substr(1, hasz - 1)) : std::string();
    reszta.remove_prefix(hasz + 1);
    return wartosc;
}

}  // namespace

BladPytania blad_pytania(int numer) {
    static constexpr std::array<const char*, 10> kZdania{
        "Nastąpił błąd przy próbie odszyfrowania pytania.",
        "Nastąpił błąd podczas dzielenia pytania.",
        "Nie mogłem przydzielić nagłówków.",
        "Nastąpił błąd przy wyłuskiwaniu pytania.",
        "Nastąpił błąd przy próbie przypisania pierwszej linijki pytania.",
        "Nastąpił błąd przy próbie przypisania drugiej linijki pytania.",
        "Nastąpił błąd przy próbie przypisania odpowiedzi A.",
        "Nastąpił błąd przy próbie przypisania odpowiedzi B.",
        "Nastąpił błąd przy próbie przypisania odpowiedzi C.",
        "Nastąpił błąd przy próbie przypisania odpowiedzi D.",
    };
    // An unknown number becomes 2, which keeps the index into the sentences in range.
    if (numer < 1 || numer > 10) {
        numer = 2;
    }
    std::string tytul = "Błąd nr #0";
    if (numer < 10) {
        tytul += '0';
    }
    tytul += std::to_string(numer) + "!";
    return {numer, std::move(tytul),
            std::string(kZdania[static_cast<std::size_t>(numer - 1)]) +
                "\nSpróbuję wygenerować pytanie ponownie."};
}

std::variant<Pytanie, BladPytania> rozbierz(std::string_view linia) {
    Pytanie p;
    const std::size_t hasz = linia.find('#');
    if (hasz == std::string_view::npos) {
        return blad_pytania(kBladPierwszejLinii);
    }
    // The first line is all before the "#" but the separator just before it.
    p.pyt1 = std::string(linia.substr(0, hasz >= 1 ? hasz - 1 : 0));
    std::string_view reszta = linia.substr(hasz + 1);
    std::array<std::string*, 5> cele{&p.pyt2, &p.odpowiedzi[0], &p.odpowiedzi[1], &p.odpowiedzi[2],
                                     &p.odpowiedzi[3]};
    for (std::size_t i = 0; i < cele.size(); ++i) {
        std::optional<std::string> w = pole(reszta);
        if (!w) {
            // The missing field picks the error: i = 0 gives 6 for the second line, i = 4 gives 10
            // for answer D.
            return blad_pytania(kBladDrugiejLinii + static_cast<int>(i));
        }
        *cele[i] = std::move(*w);
    }
    p.poprawna = reszta.size() >= 2 ? std::string(reszta.substr(1)) : std::string();
    return p;
}

std::variant<Pytanie, BladPytania> stworzpytanie(const std::vector<std::string>& zaszyfr,
                                                 const std::array<int, kPoziomy>& liczby,
                                                 int poziom, int numer) {
    if (poziom < 1 || poziom > kPoziomy || numer < 0) {
        return blad_pytania(kBladWyluskania);
    }
    const std::size_t nr = linia_pytania(liczby, poziom, numer);
    // A line past the end is parsed as empty text and so gives error 5. numer has to be below the
    // level's count, which is not checked here: one equal to it lands on the next level's count
    // line.
    if (nr >= zaszyfr.size()) {
        return rozbierz(std::string_view());
    }
    // Only the first kDlugoscLinii bytes of a line count, even if the caller kept more.
    const std::string_view linia = std::string_view(zaszyfr[nr]).substr(0, kDlugoscLinii);
    // A line that does not decipher whole was damaged; cut short it could lose its right answer.
    if (!szyfer::caly(linia)) {
        return blad_pytania(kBladOdszyfrowania);
    }
    return rozbierz(szyfer::odszyfruj(linia));
}

// A "#" inside a text would be read back as the end of a field and shift those after it.
std::string zloz(const Pytanie& p) {
    std::string w = p.pyt1;
    w += " #";
    w += ' ';
    w += p.pyt2;
    for (const std::string& o : p.odpowiedzi) {
        w += "# ";
        w += o;
    }
    w += "# ";
    w += p.poprawna;
    return w;
}

std::vector<std::string> zbuduj_plain(const std::array<std::vector<Pytanie>, kPoziomy>& poziomy,
                                      std::string linia0) {
    std::size_t razem = 0;
    for (const auto& poziom : poziomy) {
        razem += poziom.size();
    }
    std::vector<std::string> wynik;
    wynik.reserve(razem + kPoziomy + 2);
    wynik.push_back(std::move(linia0));
    wynik.push_back(std::to_string(razem));
    for (const auto& poziom : poziomy) {
        wynik.push_back(std::to_string(poziom.size()));
        for (const Pytanie& p : poziom) {
            wynik.push_back(zloz(p));
        }
    }
    return wynik;
}

}  // namespace baza
