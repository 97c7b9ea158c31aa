// The qualifying round's rules: names, the ordering questions and their file, the deal of an
// evening, the fair timing of the answers and the evening's table.
#include "party/kwalifikacja.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace {

using namespace impreza;

TEST(Kwalifikacja, NamesAreTrimmedAndCheckedWithAReason) {
    // The blanks at both ends go, and the run of spaces and tab between the words shrinks to one
    // space.
    EXPECT_EQ(imie_kandydata("  Zofia \t  Maria  "), "Zofia Maria");
    struct Przypadek {
        const char* imie;
        bool dobre;
    };
    // The cases pin the edges of the rule. "Ola 2" passes and "12345" does not, so digits alone
    // are not a name. Length is counted in characters, not bytes: twenty "Ą" take 40 bytes in
    // UTF-8 and still pass.
    const Przypadek przypadki[] = {
        {"Łukasz", true},
        {"Żaneta-Źdźbło", true},
        {"Ola 2", true},
        {"O'Neil Jr.", true},
        {"Józef Ąćęłńóśźż", true},
        {"", false},
        {"12345", false},
        {"Ala<b>", false},
        {"Ala&amp;", false},
        {"Ewa\x01", false},
        {"Ąąąąąąąąąąąąąąąąąąąąą", false},  // 21 characters
        {"Ąąąąąąąąąąąąąąąąąąąą", true},    // 20
        {"Ola \xF0\x9F\x98\x80", false},   // an emoji
        {"\xC3\x28", false},               // not UTF-8
    };
    for (const Przypadek& p : przypadki) {
        // The name is tidied before it is checked, so the check sees the tidied form. An empty
        // optional means the name is accepted; otherwise it holds the reason, which must not be
        // blank.
        const std::optional<std::string> b = blad_imienia(imie_kandydata(p.imie));
        EXPECT_EQ(!b.has_value(), p.dobre) << p.imie;
        if (b) {
            EXPECT_FALSE(b->empty());
        }
    }
    // Case is ignored for Polish letters too, which a plain ASCII comparison would tell apart.
    EXPECT_TRUE(to_samo_imie("ŁUKASZ", "łukasz"));
    EXPECT_TRUE(to_samo_imie("Źdźbło", "źDŹBŁO"));
    EXPECT_FALSE(to_samo_imie("Ola", "Ala"));
}

// All the steps share one object, so each refusal is also tested by what follows it. "Basia",
// refused to tel1, stays free, and tel2 can still join with it after two refusals of its own.
TEST(Kwalifikacja, JoiningRefusesWhatItMustAndChangesNothing) {
    Kwalifikacja k;
    EXPECT_EQ(k.dolacz("tel1", " Ania "), Dolaczenie::Przyjety);
    EXPECT_EQ(k.dolacz("tel1", "Basia"), Dolaczenie::JuzJest);
    EXPECT_EQ(k.dolacz("tel2", "ANIA"), Dolaczenie::ZajeteImie);
    EXPECT_EQ(k.dolacz("tel2", "<script>"), Dolaczenie::ZleImie);
    EXPECT_EQ(k.dolacz("tel2", "Basia"), Dolaczenie::Przyjety);
    ASSERT_EQ(k.kandydaci().size(), 2u);
    EXPECT_EQ(k.kandydaci()[0].imie, "Ania");
    // Ania and Basia already hold two places, so counting from 2 fills the list exactly to its
    // limit. The number in each phone and name keeps them distinct, leaving a full list as the
    // only reason to refuse Zenek.
    for (int i = 2; i < Kwalifikacja::kNajwiecejKandydatow; ++i) {
        const std::string n = std::to_string(i);
        std::string telefon = "t", imie = "Gracz ";
        telefon += n;
        imie += n;
        ASSERT_EQ(k.dolacz(telefon, imie), Dolaczenie::Przyjety);
    }
    EXPECT_EQ(k.dolacz("ostatni", "Zenek"), Dolaczenie::Pelno);
    for (Dolaczenie d :
         {Dolaczenie::ZleImie, Dolaczenie::ZajeteImie, Dolaczenie::JuzJest, Dolaczenie::Pelno}) {
        EXPECT_FALSE(powod(d).empty());
    }
}

// The last field lists the items' indexes in the right order: 2, 0, 3, 1 reads Gniezno, Kraków,
// Warszawa, Gdynia, which is CADB in letters.
PytanieKolejnosci pytanie() {
    return {"Ułóż od najstarszego:", {"Kraków", "Gdynia", "Gniezno", "Warszawa"}, {2, 0, 3, 1}};
}

TEST(Kwalifikacja, OrderingQuestionsRoundTripThroughTheirEncipheredFile) {
    EXPECT_EQ(litery_kolejnosci("CADB"), (std::array<int, 4>{2, 0, 3, 1}));
    // In turn: a repeated letter, too few, too many, lower case, a letter beyond D, and nothing at
    // all.
    for (const char* zle : {"CADA", "ABC", "ABCDE", "abcd", "ABCE", ""}) {
        EXPECT_FALSE(litery_kolejnosci(zle)) << zle;
    }
    EXPECT_EQ(zloz_kolejnosc(pytanie()),
              "Ułóż od najstarszego:# Kraków# Gdynia# Gniezno# Warszawa# CADB");
    EXPECT_EQ(rozbierz_kolejnosc(zloz_kolejnosc(pytanie())), pytanie());
    // One item is missing here; the next line has all its fields but repeats C in the order.
    EXPECT_FALSE(rozbierz_kolejnosc("a# b# c# d# ABCD"));
    EXPECT_FALSE(rozbierz_kolejnosc("a# b# c# d# e# ABCC"));

    PytanieKolejnosci drugie = pytanie();
    drugie.tresc = "Ułóż od najmniejszego:";
    const std::vector<std::string> plik = zapisz_kolejnosci({pytanie(), drugie}, "2027-01-02");
    // The result holds either the questions or, when the file cannot be read, a message that names
    // it.
    const auto wynik = wczytaj_kolejnosci(plik);
    ASSERT_TRUE(std::holds_alternative<std::vector<PytanieKolejnosci>>(wynik));
    EXPECT_EQ(std::get<0>(wynik), (std::vector<PytanieKolejnosci>{pytanie(), drugie}));

    // Damage: a short file, a bad count, a changed byte in a question.
    std::vector<std::string> krotki = plik;
    krotki.pop_back();
    std::vector<std::string> zmieniony = plik;
    zmieniony[2][5] = '\x7F';
    for (const auto& zly :
         {std::vector<std::string>{}, std::vector<std::string>{plik[0]}, krotki, zmieniony}) {
        const auto w = wczytaj_kolejnosci(zly);
        ASSERT_TRUE(std::holds_alternative<std::string>(w));
        EXPECT_NE(std::get<1>(w).find("kolejnosc.pdm"), std::string::npos);
    }
}

TEST(Kwalifikacja, AQuestionsProblemsAreNamed) {
    EXPECT_TRUE(problemy_pytania(pytanie()).empty());
    // Three faults at once: an item equal to "Kraków" but for case, an empty item and a blank
    // question. All three are reported, so the check does not stop at the first.
    PytanieKolejnosci p = pytanie();
    p.pozycje[3] = "kraków";
    p.pozycje[1] = "";
    p.tresc = " ";
    EXPECT_EQ(problemy_pytania(p).size(), 3u);
    p = pytanie();
    p.pozycje[0] = std::string(41, 'x');
    EXPECT_EQ(problemy_pytania(p).size(), 1u);
}

TEST(Kwalifikacja, AnEveningDealsEveryQuestionOnceBeforeAnyRepeats) {
    std::mt19937 gen(7);
    // The deck takes its randomness from the callback, which returns a number from 0 to n - 1. The
    // fixed seed makes every run deal alike.
    Talia t(5, [&](int n) { return static_cast<int>(gen() % static_cast<unsigned>(n)); });
    for (int kolo = 0; kolo < 3; ++kolo) {
        std::set<int> widziane;
        for (int i = 0; i < 5; ++i) {
            widziane.insert(t.nastepne());
        }
        // Five draws can give five different numbers only if none repeats. The later passes show
        // that a spent deck is dealt anew.
        EXPECT_EQ(widziane, (std::set<int>{0, 1, 2, 3, 4}));
    }
    EXPECT_EQ(Talia(0, [](int) { return 0; }).nastepne(), -1);
}

// Five candidates with known network delays answer at known moments: each one's time is its
// tap's moment after the question appeared, within a few milliseconds, and the fastest right
// answer wins even when its answer arrives later than a slower phone's.
TEST(Kwalifikacja, TimesAreFairForPhonesFarFromTheRouter) {
    Kwalifikacja k;
    struct Telefon {
        const char* id;
        const char* imie;
        int rtt;  // the phone's round trip
        int tap;  // when it tapped the fourth item, after the question appeared
        bool dobrze;
    };
    const Telefon t[] = {
        {"a", "Ala", 10, 3000, true},     {"b", "Bartek", 400, 2500, true},
        {"c", "Celina", 60, 2000, false}, {"d", "Darek", 150, 2700, true},
        {"e", "Ewa", 20, 4000, true},
    };
    for (const Telefon& p : t) {
        ASSERT_EQ(k.dolacz(p.id, p.imie), Dolaczenie::Przyjety);
    }
    const std::int64_t start = 100000;
    const std::uint32_t r = k.rozpocznij(pytanie(), start);
    // Round trips while the question is up; one of them stuck in a queue.
    for (const Telefon& p : t) {
        // The third measurement is 300 ms too long: Bartek's read 400, 400, 700, 400. A plain
        // average would give 475 and put his time about 37 ms off, beyond the 10 ms allowed below.
        for (int i = 0; i < 4; ++i) {
            const std::int64_t wyslano = start + 200 * i;
            k.zmierz(p.id, wyslano, wyslano + p.rtt + (i == 2 ? 300 : 0));
        }
    }
    // This early answer is refused without being recorded, so Ala's real one is still accepted
    // later.
    EXPECT_EQ(k.odpowiedz("a", r, pytanie().kolejnosc, start - 1), Odpowiedz::ZaWczesnie);
    EXPECT_EQ(k.odpowiedz("x", r, pytanie().kolejnosc, start + 10), Odpowiedz::NieKandydat);
    for (const Telefon& p : t) {
        std::array<int, 4> o = pytanie().kolejnosc;
        // The swap makes a valid order that is wrong. It is accepted all the same, since
        // acceptance says nothing about being right.
        if (!p.dobrze) {
            std::swap(o[0], o[1]);
        }
        EXPECT_FALSE(k.koniec(start + p.tap));
        // Bartek taps at 2500 and his answer arrives at 2700; taking off half of his 400 ms round
        // trip gives 2500 again.
        EXPECT_EQ(k.odpowiedz(p.id, r, o, start + p.tap + p.rtt / 2), Odpowiedz::Przyjeta);
    }
    EXPECT_EQ(k.odpowiedz("a", r, pytanie().kolejnosc, start + 5000), Odpowiedz::JuzOdpowiedzial);
    // This only reports that the round may end. Answers get the "after the end" refusal once
    // zakoncz has closed it.
    EXPECT_TRUE(k.koniec(start + 5000));  // every candidate has answered
    k.zakoncz();
    EXPECT_EQ(k.odpowiedz("a", r, pytanie().kolejnosc, start + 5001), Odpowiedz::PoZakonczeniu);

    const std::vector<WynikKandydata> w = k.wyniki();
    ASSERT_EQ(w.size(), 5u);
    // Celina tapped first, at 2000, but a wrong answer ranks below every right one.
    const std::vector<std::string> kolejnosc{"Bartek", "Darek", "Ala", "Ewa", "Celina"};
    for (std::size_t i = 0; i < w.size(); ++i) {
        EXPECT_EQ(w[i].imie, kolejnosc[i]);
        const Telefon& p = *std::find_if(std::begin(t), std::end(t),
                                         [&](const Telefon& x) { return w[i].imie == x.imie; });
        EXPECT_NEAR(static_cast<double>(w[i].czas_ms), p.tap, 10.0) << p.imie;
    }
    EXPECT_FALSE(w[4].dobrze);
    EXPECT_EQ(k.zwyciezca(), "Bartek");
}

TEST(Kwalifikacja, TheRoundEndsAtItsLimitAndTiesGoToTheEarlierArrival) {
    Kwalifikacja k(20000);
    ASSERT_EQ(k.dolacz("a", "Ala"), Dolaczenie::Przyjety);
    ASSERT_EQ(k.dolacz("b", "Bogdan"), Dolaczenie::Przyjety);
    ASSERT_EQ(k.dolacz("c", "Cezary"), Dolaczenie::Przyjety);
    const std::uint32_t r = k.rozpocznij(pytanie(), 0);
    // Half of 100 ms comes off b's arrival at 1050, giving 1000. Ala has no measurement, so
    // nothing comes off hers and the two tie.
    k.zmierz("b", 0, 100);  // b's answer took 50 ms to arrive
    EXPECT_EQ(k.odpowiedz("a", r, pytanie().kolejnosc, 1000), Odpowiedz::Przyjeta);
    EXPECT_EQ(k.odpowiedz("b", r, pytanie().kolejnosc, 1050), Odpowiedz::Przyjeta);
    // A repeated index is refused and does not count as an answer, so the round stays open for c
    // until the limit.
    EXPECT_EQ(k.odpowiedz("c", r, {0, 0, 1, 2}, 1100), Odpowiedz::ZlaKolejnosc);
    EXPECT_FALSE(k.koniec(19999));
    EXPECT_TRUE(k.koniec(20000));
    EXPECT_EQ(k.odpowiedz("c", r, pytanie().kolejnosc, 20001), Odpowiedz::PoZakonczeniu);
    // The moment is well within the limit, so here the wrong round number alone causes the
    // refusal.
    EXPECT_EQ(k.odpowiedz("c", r + 1, pytanie().kolejnosc, 500), Odpowiedz::PoZakonczeniu);
    EXPECT_EQ(k.zwyciezca(), std::nullopt);  // the round is still open
    k.zakoncz();
    EXPECT_EQ(k.zwyciezca(), "Ala");  // both 1000 ms; Ala's arrived first

    // Nobody right: no winner, and a new round forgets the old answers.
    const std::uint32_t r2 = k.rozpocznij(pytanie(), 30000);
    // The candidates stay on the list between rounds, so Ala answers without joining again.
    EXPECT_EQ(k.odpowiedz("a", r2, {3, 2, 1, 0}, 31000), Odpowiedz::Przyjeta);
    k.zakoncz();
    EXPECT_EQ(k.zwyciezca(), std::nullopt);
    // One, not three: the two answers of the first round are gone.
    EXPECT_EQ(k.odpowiedzi(), 1);
}

TEST(Kwalifikacja, TheEveningsTableIsBestFirst) {
    Wieczor w;
    // Ala and Celina tie on level 5 and keep the order in which they were added.
    w.dodaj({"Ala", 5, "10 000 zł"});
    w.dodaj({"Bartek", 9, "125 000 zł"});
    w.dodaj({"Celina", 5, "10 000 zł"});
    const std::vector<GraWieczoru> t = w.tabela();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].imie, "Bartek");
    EXPECT_EQ(t[1].imie, "Ala");
    EXPECT_EQ(t[2].imie, "Celina");
}

}  // namespace
