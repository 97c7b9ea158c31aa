// Question sets in the game: a set made through the editor's web interface and played, each
// set's own memory of asked questions across a change of sets, the settings' set line, a file
// dropped on the window, and the editor refusing what does not come from its own page.
#include <gtest/gtest.h>

#include <fstream>

#include "edytor/edytor.h"
#include "edytor/serwer_edytora.h"
#include "questions/zestawy.h"
#include "screens/uklad.h"
#include "support/gra.h"
#include "support/http.h"

namespace {

using wsparcie::Gra;
using wsparcie::Ustawienia;

// Strona hands requests straight to the editor and opens no socket, so this number only has to
// agree with the Host and Origin headers it sends.
constexpr int kPort = 40123;
constexpr std::string_view kToken = "0123456789abcdef0123456789abcdef";

// The editor on the game's files, asked as its page asks.
struct Strona {
    // The editor works on the game's own files, so what it saves is what the game finds. The
    // callback keeps a reference to g, so the Gra must outlive the Strona. Text is measured with
    // the game's own text code, and the picture callback returns a fixed text, as no picture is
    // looked at here.
    explicit Strona(Gra& g)
        : edytor(
              g.pliki(), std::string(kToken),
              [&g](std::string_view t) {
                  return g.app().text().measure(t, {true, false, uklad::kPismoPytan}).width;
              },
              [](const std::string&, const std::string&, const std::array<std::string, 4>&, int) {
                  return std::string("PNG");
              }) {
        edytor.ustaw_port(kPort);
    }
    // Sends a request that passes the guards, with the right token, Host, Origin and address. A
    // refusal in a test that uses it therefore comes from the action itself. The guards are tried
    // with requests built by hand or sent over HTTP.
    edytor::Odpowiedz zadaj(const std::string& metoda, const std::string& co,
                            std::map<std::string, std::string> zapytanie = {},
                            std::string tresc = {}) {
        edytor::Zadanie z;
        z.metoda = metoda;
        z.sciezka = "/e/" + std::string(kToken) + "/" + co;
        z.zapytanie = std::move(zapytanie);
        z.naglowki = {{"host", "127.0.0.1:" + std::to_string(kPort)},
                      {"origin", "http://127.0.0.1:" + std::to_string(kPort)}};
        z.tresc = std::move(tresc);
        z.adres = "127.0.0.1";
        return edytor.obsluz(z);
    }
    edytor::Edytor edytor;
};

// Twelve questions, one a level; the right answer of level L is "Tak L".
std::string dwanascie(const std::string& znak = "") {
    std::string tsv = "poziom\tpytanie\tA\tB\tC\tD\tpoprawna\n";
    for (int l = 1; l <= 12; ++l) {
        const std::string n = std::to_string(l);
        // The four answers of a row must differ, as the editor refuses equal ones. The extra text
        // goes into the question, so " Tomka" gives "Pytanie weselne Tomka numer 1?" and tells one
        // saved version from another.
        tsv += n + "\tPytanie weselne" + znak + " numer " + n + "?\tTak " + n + "\tNie " + n +
               "\tMoże " + n + "\tNigdy " + n + "\tA\n";
    }
    return tsv;
}

// The ASSERT lines leave only this function when they fail; the calling test goes on with its own
// checks.
void zagraj_do_konca(Gra& g) {
    g.czekaj(100);
    ASSERT_TRUE(g.gracz().click("nowa_gra"));
    for (int l = 1; l <= 12; ++l) {
        g.czekaj_na_pytanie();
        ASSERT_EQ(g.stan().poziom, l);
        // The right answer is expected in the first field at every level, so the game must show
        // the answers in the order of the set, without shuffling them.
        ASSERT_EQ(g.f1().ekran().odpowiedz[0]->caption(), "Tak " + std::to_string(l));
        ASSERT_TRUE(g.kliknij_odpowiedz(g.indeks_poprawnej()));
        g.czekaj(4000);
    }
    g.czekaj(20000);
    EXPECT_EQ(g.stan().wygrana, "1 MILION zł");
}

TEST(Zestawy, ASetOfTwelveMadeInTheEditorIsChosenAndPlayedToTheMillion) {
    Gra g;
    g.czekaj(100);
    Strona s(g);
    ASSERT_EQ(s.zadaj("POST", "nowy", {{"nazwa", "Wesele Ani"}}).status, 200);
    // "nowy" makes version 1, and a save names the version it started from. When it succeeds the
    // number goes up by one, which is why the list below shows version 2.
    const auto zapis =
        s.zadaj("POST", "zapisz", {{"nazwa", "Wesele Ani"}, {"wersja", "1"}}, dwanascie());
    ASSERT_EQ(zapis.status, 200) << zapis.tresc;
    EXPECT_NE(zapis.tresc.find("\"grywalny\":true"), std::string::npos);
    // Choosing has to come after the save: a set without a question on each level is refused with
    // 422.
    ASSERT_EQ(s.zadaj("POST", "wybierz", {{"nazwa", "Wesele Ani"}}).status, 200);
    const auto lista = s.zadaj("GET", "zestawy");
    EXPECT_NE(lista.tresc.find("{\"nazwa\":\"Wesele Ani\",\"domyslny\":false,\"wersja\":2,"
                               "\"pytan\":12,\"wybrany\":true}"),
              std::string::npos)
        << lista.tresc;

    zagraj_do_konca(g);
    EXPECT_EQ(g.f1().zestaw(), "Wesele Ani");
    // The set's own memory moved on; the game's own stays as it was.
    std::vector<std::string> pamiec(12, "0");
    pamiec[11] = "1";  // each draw sets the levels asked to the end back to their first
    EXPECT_EQ(g.folder().czytaj("zestawy/Wesele Ani/q.dkw"), pamiec);
    EXPECT_EQ(g.folder().czytaj("q.dkw"), std::vector<std::string>{"n"});

    // An edit saved meanwhile plays from the next game, without a restart.
    g.f2().form.close();
    // The save must name version 2, the one in force since the first save; naming 1 again would be
    // refused with 409.
    ASSERT_EQ(
        s.zadaj("POST", "zapisz", {{"nazwa", "Wesele Ani"}, {"wersja", "2"}}, dwanascie(" Tomka"))
            .status,
        200);
    g.czekaj(100);
    ASSERT_TRUE(g.gracz().click("nowa_gra"));
    g.czekaj_na_pytanie();
    EXPECT_EQ(g.f1().ekran().pyt1->caption() + " " + g.f1().ekran().pyt2->caption(),
              "Pytanie weselne Tomka numer 1?");
}

TEST(Zestawy, EachSetKeepsItsPlaceWhenTheChoiceChangesMidEvening) {
    Ustawienia u;
    // Gives the game's own set a known place to start from, so its first questions can be named:
    // 1.1 now and 1.2 when the set is chosen again later.
    u.pamiec = {"1", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"};
    Gra g(u);
    g.czekaj(100);
    Strona s(g);
    ASSERT_EQ(s.zadaj("POST", "nowy", {{"nazwa", "Urodziny"}}).status, 200);
    std::string tsv = "poziom\tpytanie\tA\tB\tC\tD\tpoprawna\n";
    for (int l = 1; l <= 12; ++l) {
        // Two questions a level make 24 in all, the number shown in the settings, and let the
        // third game on this set come back to its first question.
        for (int n = 0; n < 2; ++n) {
            tsv += std::to_string(l) + "\tUrodzinowe " + std::to_string(l) + "." +
                   std::to_string(n) + "?\tTak\tNie\tMoże\tNigdy\tA\n";
        }
    }
    ASSERT_EQ(s.zadaj("POST", "zapisz", {{"nazwa", "Urodziny"}, {"wersja", "1"}}, tsv).status, 200);

    // Starts a game, reads its first question and gives up, so one call uses one draw of level 1.
    // Closing the score window afterwards leaves the menu free for the next call.
    auto pierwsze = [&g] {
        g.czekaj(100);
        EXPECT_TRUE(g.gracz().click("nowa_gra"));
        g.czekaj_na_pytanie();
        const std::string p = g.f1().ekran().pyt1->caption() + "/" + g.f1().ekran().pyt2->caption();
        EXPECT_TRUE(g.gracz().click("zrezygnuj"));
        g.f2().form.close();
        return p;
    };
    auto wybierz_w_ustawieniach = [&g](const std::string& nazwa) {
        g.czekaj(100);
        ASSERT_TRUE(g.gracz().click("ustawienia"));
        // A click on the set line moves to another set. The loop compares with the choice stored
        // in the files, so it also shows that the click was saved. The limit of three clicks makes
        // a name that does not turn up fail in the ASSERT below instead of looping for ever.
        for (int i = 0; i < 3 && zestawy::wybrany(g.pliki()) != nazwa; ++i) {
            ASSERT_TRUE(g.gracz().click("zestaw"));
        }
        ASSERT_EQ(zestawy::wybrany(g.pliki()), nazwa);
        EXPECT_TRUE(g.f2().zestaw->caption().starts_with(nazwa + " ("));
        g.f2().form.close();
    };

    EXPECT_EQ(pierwsze(), "Pytanie 1.1 za ile?/Druga linia 1.1");
    wybierz_w_ustawieniach("Urodziny");
    EXPECT_EQ(g.f2().zestaw->caption(), "Urodziny (24)");
    const std::string u1 = pierwsze();
    const std::string u2 = pierwsze();
    EXPECT_NE(u1, u2);
    wybierz_w_ustawieniach(std::string(zestawy::kDomyslny));
    // The two games on "Urodziny" must not move this set's place: it was at 1.1 and goes on with
    // 1.2. The same holds the other way round, as the next game on "Urodziny" is its third and
    // comes back to u1.
    EXPECT_EQ(pierwsze(), "Pytanie 1.2 za ile?/Druga linia 1.2");
    wybierz_w_ustawieniach("Urodziny");
    EXPECT_EQ(pierwsze(), u1);  // two questions a level: round again
    // "Edytuj pytania" asks the program's start for the editor.
    bool edytor = false;
    // The callback only sets a flag, so the test sees the request without an editor being started.
    g.f1().edytor = [&edytor] { edytor = true; };
    g.czekaj(100);
    ASSERT_TRUE(g.gracz().click("ustawienia"));
    ASSERT_TRUE(g.gracz().click("edytuj_pytania"));
    EXPECT_TRUE(edytor);
    // conf.cfg keeps its five lines; the choice lives in a file of its own.
    EXPECT_EQ(g.folder().czytaj("conf.cfg").size(), 5u);
    EXPECT_EQ(g.folder().czytaj("zestaw.cfg"), std::vector<std::string>{"Urodziny"});

    // A set's damaged memory goes aside the moment the set is chosen, with one message that
    // names the set and the copy, and the next game plays on it without another word.
    g.f2().form.close();
    wybierz_w_ustawieniach(std::string(zestawy::kDomyslny));
    // The file is spoiled while the other set is chosen, because the check is expected at the
    // moment this one is chosen again.
    g.folder().zapisz("zestawy/Urodziny/q.dkw", {"7", "zepsuty"});
    // A reference to the live list, so the sizes read further down include messages that arrive
    // later; only the count is copied.
    const auto& komunikaty = g.backend().messages;
    const std::size_t przed = komunikaty.size();
    wybierz_w_ustawieniach("Urodziny");
    ASSERT_EQ(komunikaty.size(), przed + 1);
    const std::string tekst = komunikaty.back().text;
    EXPECT_NE(tekst.find("„Urodziny”"), std::string::npos) << tekst;
    EXPECT_NE(tekst.find("„q.dkw.uszkodzony”"), std::string::npos) << tekst;
    EXPECT_EQ(g.folder().czytaj("zestawy/Urodziny/q.dkw.uszkodzony"),
              (std::vector<std::string>{"7", "zepsuty"}));
    // The damaged memory has already been put aside, so this game must start normally and add no
    // message, which the count after it checks.
    const std::string pyt = pierwsze();
    EXPECT_TRUE(pyt.starts_with("Urodzinowe")) << pyt;
    EXPECT_EQ(komunikaty.size(), przed + 1);
}

TEST(Zestawy, AFileDroppedOnTheIdleScreenBecomesTheChosenSetOrChangesNothing) {
    Gra g;
    g.czekaj(100);
    // Written in binary mode so the Windows-1250 bytes and the line ends reach the game unchanged.
    // A second call with the same name replaces the file.
    const auto plik = [&g](const std::string& nazwa, const std::string& tresc) {
        const auto p = g.folder().sciezka() / "pobrane" / nazwa;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << tresc;
        return p;
    };
    // A spreadsheet's CSV in Windows-1250 with a broken row: the message names its line.
    std::string zly = "poziom;pytanie;A;B;C;D;poprawna\r\n";
    for (int l = 1; l <= 12; ++l) {
        zly += std::to_string(l) + ";Pytanie \xB9\xE6 " + std::to_string(l) + "?;a;b;c;d;" +
               (l == 5 ? "E" : "B") + "\r\n";
    }
    g.app().file_dropped(plik("historia.csv", zly));
    ASSERT_FALSE(g.backend().messages.empty());
    const std::string blad = g.backend().messages.back().text;
    EXPECT_NE(blad.find("wiersz 6: poprawna odpowiedź „E”"), std::string::npos) << blad;
    EXPECT_NE(blad.find("Nic nie zostało zmienione."), std::string::npos);
    // One bad row stops the whole import: the eleven good ones must not leave a set folder behind.
    EXPECT_TRUE(g.pliki().folders("zestawy").empty());

    std::string dobry = zly;
    dobry.replace(dobry.find(";E\r\n"), 4, ";C\r\n");
    g.app().file_dropped(plik("historia.csv", dobry));
    // The name of the set comes from the file name without its ending, and the set is chosen at
    // once, with no visit to the settings.
    EXPECT_EQ(g.backend().messages.back().text,
              "Zestaw „historia” (12 pytań) jest gotowy i wybrany: zagra od następnej gry.");
    EXPECT_EQ(zestawy::wybrany(g.pliki()), "historia");
    g.czekaj(100);
    ASSERT_TRUE(g.gracz().click("nowa_gra"));
    g.czekaj_na_pytanie();
    // The question is shown on two lines. Joining them with a space makes the check independent of
    // where the text is broken, but an empty second line would leave a trailing space and fail.
    EXPECT_EQ(g.f1().ekran().pyt1->caption() + " " + g.f1().ekran().pyt2->caption(),
              "Pytanie ąć 1?");

    // During a game nothing is taken.
    g.app().file_dropped(plik("inne.tsv", dwanascie()));
    // The dropped file holds a good set of twelve, so the running game is the reason for the
    // refusal. The list of folders below shows that nothing was stored.
    EXPECT_EQ(g.backend().messages.back().text,
              "Plik z pytaniami można upuścić na grę, gdy żadna gra nie trwa.");
    EXPECT_EQ(g.pliki().folders("zestawy"), std::vector<std::string>{"historia"});
}

TEST(Zestawy, TheEditorAnswersOnlyItsOwnPageOnThisComputer) {
    Gra g;
    Strona s(g);
    struct Przypadek {
        const char* co;
        std::string sciezka, adres, host, origin;
        int status;
        std::string strona = "";  // Sec-Fetch-Site
    };
    const std::string t = "/e/" + std::string(kToken) + "/zestawy";
    const std::string h = "127.0.0.1:" + std::to_string(kPort);
    const std::string o = "http://" + h;
    // The refused rows depart from the accepted requests in a single guard each, so a wrong status
    // points at that guard. An empty origin or strona means the header is not sent at all. The
    // page itself may be opened from elsewhere, as its address carries the token, but the list may
    // not be asked for from another site.
    const std::vector<Przypadek> przypadki{
        {"the page itself", t, "127.0.0.1", h, o, 200},
        {"localhost by name", t, "127.0.0.1", "localhost:" + std::to_string(kPort), "", 200},
        {"no token", "/e/zestawy", "127.0.0.1", h, o, 403},
        {"wrong token", "/e/0123456789abcdef0123456789abcdee/zestawy", "127.0.0.1", h, o, 403},
        {"another origin", t, "127.0.0.1", h, "http://example.org", 403},
        {"a name pointed here", t, "127.0.0.1", "evil.example:" + std::to_string(kPort), "", 403},
        {"another address", t, "192.168.1.7", h, o, 403},
        {"another loopback address", t, "127.0.0.2", h, o, 403},
        {"asked by another site", t, "127.0.0.1", h, "", 403, "cross-site"},
        {"the page opened from a file", "/e/" + std::string(kToken) + "/", "127.0.0.1", h, "", 200,
         "cross-site"},
    };
    for (const Przypadek& p : przypadki) {
        // Built by hand, as zadaj() sends the right token, address and headers every time.
        edytor::Zadanie z;
        z.metoda = "GET";
        z.sciezka = p.sciezka;
        z.adres = p.adres;
        z.naglowki["host"] = p.host;
        if (!p.origin.empty()) {
            z.naglowki["origin"] = p.origin;
        }
        if (!p.strona.empty()) {
            z.naglowki["sec-fetch-site"] = p.strona;
        }
        EXPECT_EQ(s.edytor.obsluz(z).status, p.status) << p.co;
    }
    // Changes want POST.
    EXPECT_EQ(s.zadaj("GET", "usun", {{"nazwa", "x"}}).status, 405);
}

// The editor as the browser reaches it, through the web server on 127.0.0.1: the guards of the
// server and of the editor together, and the query and body as the page sends them.
TEST(Zestawy, TheEditorsServerKeepsEveryGuardOverHttp) {
    Gra g;
    Strona s(g);
    // Declared last, so it is destroyed first, before the editor it serves and the game whose
    // files the editor uses.
    edytor::SerwerEdytora serwer(s.edytor);
    std::string blad;
    ASSERT_TRUE(serwer.uruchom(blad)) << blad;
    // The server picks its own port, so kPort does not apply here: the addresses, Host and Origin
    // below must be built from this number.
    const int port = serwer.port();
    EXPECT_EQ(serwer.adres(),
              "http://127.0.0.1:" + std::to_string(port) + "/e/" + std::string(kToken) + "/");
    const std::string e = "/e/" + std::string(kToken) + "/";
    // A browser lets a page of another origin send a header of its own only after asking the
    // server, so requiring it keeps out plain forms and links. An action without it is refused
    // even with the right Origin.
    const std::pair<std::string, std::string> akcja{"X-Dukatowo", "1"};
    const std::pair<std::string, std::string> swoj{"Origin",
                                                   "http://127.0.0.1:" + std::to_string(port)};
    using Naglowki = std::vector<std::pair<std::string, std::string>>;
    struct Przypadek {
        const char* co;
        std::string metoda, sciezka;
        Naglowki naglowki;
        int status;
        std::string skad = "127.0.0.1";
        std::string tresc = "";
        std::string host = "";  // another Host than the server's own
    };
    const std::vector<Przypadek> przypadki{
        {"the page opened from a file", "GET", e, {{"Sec-Fetch-Site", "cross-site"}}, 200},
        {"the list asked by another site",
         "GET",
         e + "zestawy",
         {{"Sec-Fetch-Site", "cross-site"}},
         403},
        {"an action without the page's header", "POST", e + "nowy?nazwa=Klasa", {swoj}, 403},
        {"an action from another origin",
         "POST",
         e + "nowy?nazwa=Klasa",
         {akcja, {"Origin", "http://example.org"}},
         403},
        {"a name pointed here",
         "GET",
         e + "zestawy",
         {},
         403,
         "127.0.0.1",
         "",
         "evil.example:" + std::to_string(port)},
        {"another loopback address", "GET", e + "zestawy", {}, 403, "127.0.0.2"},
        {"a body over the limit",
         "POST",
         e + "import?nazwa=Du%C5%BCy&plik=d.tsv",
         {akcja, swoj},
         413,
         "127.0.0.1",
         std::string(edytor::kNajwiekszaTresc + 1, 'a')},
        {"an action of the page, a Polish name in the query",
         "POST",
         e + "nowy?nazwa=Klasa%20%C5%81%C3%B3d%C5%BA",
         {akcja, swoj},
         200},
    };
    for (const Przypadek& p : przypadki) {
        std::string bajty = wsparcie::zadanie(p.metoda, p.sciezka, port, p.naglowki, p.tresc);
        if (!p.host.empty()) {
            const std::string wlasny = "Host: 127.0.0.1:" + std::to_string(port);
            // wsparcie::zadanie() writes the server's own Host, so another one is put in its place
            // in the finished bytes. If that text were not found, replace() would throw rather
            // than send the request unchanged.
            bajty.replace(bajty.find(wlasny), wlasny.size(), "Host: " + p.host);
        }
        EXPECT_EQ(wsparcie::zapytaj(p.skad, port, bajty).status, p.status) << p.co;
    }
    // Only the last row may leave a folder. A "Klasa" or "Duży" here would mean that a refused
    // action was carried out all the same. The name also shows that %20 and the UTF-8 bytes in the
    // query were decoded.
    EXPECT_EQ(g.pliki().folders("zestawy"), std::vector<std::string>{"Klasa Łódź"});
}

TEST(Zestawy, ASetDownloadedAsCsvImportsBackAsTheSameSet) {
    Gra g;
    Strona s(g);
    ASSERT_EQ(s.zadaj("POST", "nowy", {{"nazwa", "Klasa 5"}}).status, 200);
    std::string tsv = dwanascie();
    // The first "Tak 1" is the answer of level 1; those of levels 10 to 12 begin the same way but
    // come later.
    tsv.replace(tsv.find("Tak 1"), 5, "Tak; \"cytat\"");  // a separator and quotes in a field
    ASSERT_EQ(s.zadaj("POST", "zapisz", {{"nazwa", "Klasa 5"}, {"wersja", "1"}}, tsv).status, 200);
    const auto csv = s.zadaj("GET", "pobierz", {{"nazwa", "Klasa 5"}});
    ASSERT_EQ(csv.status, 200);
    // The download starts with the UTF-8 mark, separates fields with semicolons and ends lines
    // with CR LF. A field with a semicolon or quotes is put in quotes, with the inner ones
    // doubled.
    EXPECT_TRUE(csv.tresc.starts_with("\xEF\xBB\xBFpoziom;pytanie;A;B;C;D;poprawna\r\n"));
    EXPECT_NE(csv.tresc.find(";\"Tak; \"\"cytat\"\"\";"), std::string::npos) << csv.tresc;
    const auto import =
        s.zadaj("POST", "import", {{"nazwa", "Kopia"}, {"plik", "Klasa 5.csv"}}, csv.tresc);
    ASSERT_EQ(import.status, 200) << import.tresc;
    // The versions differ on purpose: the original was made empty as 1 and saved as 2, while the
    // import creates its set filled in one step, as 1.
    EXPECT_EQ(g.folder().czytaj("zestawy/Kopia/1.pdm"), g.folder().czytaj("zestawy/Klasa 5/2.pdm"));
    // The same file again under a name that is taken changes nothing.
    const auto znowu =
        s.zadaj("POST", "import", {{"nazwa", "kopia"}, {"plik", "Klasa 5.csv"}}, csv.tresc);
    // "kopia" differs from "Kopia" only in the case of one letter and still counts as taken.
    EXPECT_EQ(znowu.status, 422);
    EXPECT_NE(znowu.tresc.find("już jest"), std::string::npos);
    EXPECT_EQ(zestawy::pliki(g.pliki(), "Kopia")->wersja, 1);
}

TEST(Zestawy, AChosenSetThatLostALevelSaysSoAndStartsNoGame) {
    Gra g;
    g.czekaj(100);
    Strona s(g);
    ASSERT_EQ(s.zadaj("POST", "nowy", {{"nazwa", "Klasa"}}).status, 200);
    ASSERT_EQ(s.zadaj("POST", "zapisz", {{"nazwa", "Klasa"}, {"wersja", "1"}}, dwanascie()).status,
              200);
    // Only a set that can be played may be chosen.
    std::string bez12 = dwanascie();
    // "12" followed by a tab first occurs at the start of the last row, so this cuts off level 12
    // and leaves the other eleven whole.
    bez12.erase(bez12.find("12\t"));
    ASSERT_EQ(s.zadaj("POST", "nowy", {{"nazwa", "Szkic"}}).status, 200);
    ASSERT_EQ(s.zadaj("POST", "zapisz", {{"nazwa", "Szkic"}, {"wersja", "1"}}, bez12).status, 200);
    EXPECT_EQ(s.zadaj("POST", "wybierz", {{"nazwa", "Szkic"}}).status, 422);
    ASSERT_EQ(s.zadaj("POST", "wybierz", {{"nazwa", "Klasa"}}).status, 200);
    // A save that takes away a level is accepted even for the chosen set, with "grywalny" false
    // and the reason in the answer. Only choosing is refused, so the game has to check again when
    // it starts.
    const auto zapis = s.zadaj("POST", "zapisz", {{"nazwa", "Klasa"}, {"wersja", "2"}}, bez12);
    ASSERT_EQ(zapis.status, 200);
    EXPECT_NE(zapis.tresc.find("\"grywalny\":false"), std::string::npos);
    EXPECT_NE(zapis.tresc.find("poziom 12 nie ma ani jednego pytania"), std::string::npos);
    // The button is enabled and takes the click; it is the start of the game that stops, with a
    // message naming the set.
    ASSERT_TRUE(g.gracz().click("nowa_gra"));
    EXPECT_FALSE(g.f1().gra_trwa());
    EXPECT_EQ(g.backend().messages.back().text,
              "Nie można zagrać zestawem pytań „Klasa” (nie ma on jeszcze pytań na każdym z "
              "dwunastu poziomów). Wybierz w ustawieniach inny zestaw albo popraw ten w edytorze "
              "pytań.");
}

TEST(Zestawy, TwoTabsEditingOneSetNeverLoseAnEditSilently) {
    Gra g;
    Strona s(g);
    ASSERT_EQ(s.zadaj("POST", "nowy", {{"nazwa", "Klasa"}}).status, 200);
    ASSERT_EQ(s.zadaj("POST", "zapisz", {{"nazwa", "Klasa"}, {"wersja", "1"}}, dwanascie()).status,
              200);
    // The second tab saves from the version it loaded, which the first tab replaced.
    const auto drugi =
        s.zadaj("POST", "zapisz", {{"nazwa", "Klasa"}, {"wersja", "1"}}, dwanascie(" B"));
    // The save names version 1 while the set is at 2, so it is refused as a conflict. The set is
    // then read back to show that the first tab's text, without " B", is still there.
    EXPECT_EQ(drugi.status, 409);
    EXPECT_NE(drugi.tresc.find("w innej karcie"), std::string::npos);
    const auto teraz = s.zadaj("GET", "zestaw", {{"nazwa", "Klasa"}});
    EXPECT_NE(teraz.tresc.find("Pytanie weselne numer 1?"), std::string::npos);
    EXPECT_NE(teraz.tresc.find("\"wersja\":2"), std::string::npos);
    // A question with a fault is refused with the tool's own message and saves nothing.
    std::string zle = dwanascie();
    // The first "Tak 3" is answer A of level 3; as "Nie 3" it equals answer B.
    zle.replace(zle.find("Tak 3"), 5, "Nie 3");
    // The version named is the current one, so this refusal comes from the content, 422, and not
    // from a conflict, 409. The number staying at 2 shows that nothing was saved.
    const auto odmowa = s.zadaj("POST", "zapisz", {{"nazwa", "Klasa"}, {"wersja", "2"}}, zle);
    EXPECT_EQ(odmowa.status, 422);
    EXPECT_NE(odmowa.tresc.find("odpowiedzi A i B są takie same"), std::string::npos);
    EXPECT_EQ(zestawy::pliki(g.pliki(), "Klasa")->wersja, 2);
}

}  // namespace
