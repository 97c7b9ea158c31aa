/*
 * Answers the question editor's requests: obsluz decides whether a request may come in, trasa
 * carries out the operation its path names, and obsluz adds the common headers on the way out.
 * Sets travel as tab-separated lines, are parsed and compiled by basetool and are stored through
 * zestawy. Operations that change sets hold one mutex, while the listing, reading, checking and
 * preview routes finish before it is taken. importuj makes a set from a whole file and takes no
 * lock itself, so trasa calls it with the mutex held. The port must be set before requests arrive,
 * because the Host and Origin checks compare against it.
 */
#include "edytor/edytor.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cstdio>

#include "edytor/strona.h"
#include "import.h"
#include "party/migawka.h"
#include "party/tokeny.h"
#include "questions/zestawy.h"
#include "toolkit/cp1250.h"
#include "toolkit/textfile.h"

namespace edytor {

namespace {

// JSON text as the party pages write it (markup characters escaped too).
std::string json(std::string_view s) {
    return impreza::json_tekst(s);
}

// Makes a JSON array of strings. While out holds just the opening bracket its size is 1, so the
// comma is left out before the first element; an empty list gives [].
std::string lista_json(const std::vector<std::string>& v) {
    std::string out = "[";
    for (const std::string& s : v) {
        if (out.size() > 1) {
            out += ',';
        }
        out += json(s);
    }
    return out + "]";
}

std::string problemy_json(std::vector<basetool::Problem> v) {
    std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) {
        return (a.line == 0 ? INT_MAX : a.line) < (b.line == 0 ? INT_MAX : b.line);
    });
    std::string out = "[";
    for (const basetool::Problem& p : v) {
        if (out.size() > 1) {
            out += ',';
        }
        out += "{\"wiersz\":" + std::to_string(p.line) + ",\"tekst\":" + json(p.message) + "}";
    }
    return out + "]";
}

// An error answer with a single "blad" field. The text is escaped here, so callers can put set
// names from the request straight into it.
Odpowiedz blad(int status, const std::string& tekst) {
    return {status, "application/json; charset=utf-8", "{\"blad\":" + json(tekst) + "}", {}};
}

// The body must already be finished JSON: nothing is escaped or checked here.
Odpowiedz ok(const std::string& tresc) {
    return {200, "application/json; charset=utf-8", tresc, {}};
}

// A missing parameter comes back as an empty string, so callers cannot tell it from one sent
// empty.
std::string parametr(const Zadanie& z, const std::string& nazwa) {
    const auto it = z.zapytanie.find(nazwa);
    return it == z.zapytanie.end() ? std::string() : it->second;
}

// Accepts a number only if it takes up the whole text: "12" gives 12, while "12a", an empty text
// and a value too large for int give -1.
int liczba(std::string_view s) {
    int v = 0;
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size() ? v : -1;
}

// The default set's source, read back from its base.
std::optional<std::vector<std::string>> zrodlo_zestawu(tk::Files& files, const std::string& nazwa) {
    // Only the game's own sets need their source rebuilt from the compiled base; any other set is
    // asked for its source directly.
    if (!zestawy::domyslny(nazwa)) {
        return zestawy::zrodlo(files, nazwa);
    }
    try {
        const auto p = zestawy::pliki(files, nazwa);
        const basetool::Base b = basetool::read_base(tk::read_lines(files, p->baza, (64u << 20)));
        // An unreadable header and a file error both end as nullopt, which the callers turn into a
        // 404.
        if (!b.header_ok) {
            return std::nullopt;
        }
        std::vector<std::string> linie = basetool::source_lines(b.rows, b.line0, std::nullopt);
        return linie;
    } catch (const tk::FileError&) {
        return std::nullopt;
    }
}

// Turns tab-separated lines into semicolon-separated ones ending in CRLF. A field holding a
// semicolon or a quote is wrapped in quotes with its inner quotes doubled: a;b becomes "a;b", and
// 5" becomes "5""".
std::string csv(const std::vector<std::string>& tsv) {
    std::string out = "\xEF\xBB\xBF";  // spreadsheets read UTF-8 by this mark
    for (const std::string& linia : tsv) {
        std::size_t start = 0;
        bool pierwsze = true;
        // The loop ends after the field that has no tab behind it, so empty fields survive: a line
        // ending in a tab gets a closing empty field, and an empty line gives one empty field.
        for (;;) {
            const std::size_t tab = linia.find('\t', start);
            const std::string pole =
                linia.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
            out += pierwsze ? "" : ";";
            pierwsze = false;
            if (pole.find_first_of(";\"") != std::string::npos) {
                std::string q = "\"";
                for (char c : pole) {
                    q += c == '"' ? std::string("\"\"") : std::string(1, c);
                }
                out += q + "\"";
            } else {
                out += pole;
            }
            if (tab == std::string::npos) {
                break;
            }
            start = tab + 1;
        }
        out += "\r\n";
    }
    return out;
}

// A null "pytan" marks a set that cannot be played yet; the "wybierz" operation refuses such a set
// by the same missing count.
std::string opis_json(const zestawy::Opis& o, const std::string& wybrany) {
    return "{\"nazwa\":" + json(o.nazwa) + ",\"domyslny\":" + (o.domyslny ? "true" : "false") +
           ",\"wersja\":" + std::to_string(o.wersja) +
           ",\"pytan\":" + (o.pytan ? std::to_string(*o.pytan) : std::string("null")) +
           ",\"wybrany\":" + (zestawy::ta_sama_nazwa(o.nazwa, wybrany) ? "true" : "false") + "}";
}

// Bytes of text that may be Windows-1250 (an old spreadsheet's CSV) as UTF-8 lines.
std::vector<std::string> linie_tekstu(std::string_view tresc) {
    return tk::split_lines(tresc);
}

}  // namespace

// Checks run from the name, through the file's contents, to a clash with an existing set, and
// zapisz is reached only when all have passed. Every earlier return therefore leaves the stored
// sets as they were, which is what its message tells the player.
Import importuj(tk::Files& files, std::string_view bytes, std::string_view plik,
                const std::string& nazwa, const basetool::Measure& miara, bool zastap) {
    Import wynik;
    wynik.nazwa = nazwa;
    const std::string nic = " Nic nie zostało zmienione.";
    if (const auto b = zestawy::blad_nazwy(nazwa)) {
        wynik.komunikat = "Zła nazwa zestawu: " + *b + "." + nic;
        return wynik;
    }
    if (zestawy::domyslny(nazwa)) {
        wynik.komunikat = "Nazwa „" + nazwa + "” należy do zestawu gry; wybierz inną." + nic;
        return wynik;
    }
    basetool::Imported im = basetool::import_file(bytes, plik, miara);
    if (!im.problems.empty()) {
        std::string tekst =
            "Pliku „" + std::string(plik) + "” nie można wczytać (" +
            basetool::count_of(im.problems.size(), "problem", "problemy", "problemów") + "):";
        // At most five problems are spelled out and the rest are counted: with eight, five are
        // listed and the last line says 3 more.
        for (std::size_t i = 0; i < im.problems.size() && i < 5; ++i) {
            const basetool::Problem& p = im.problems[i];
            tekst +=
                "\n• " + (p.line > 0 ? "wiersz " + std::to_string(p.line) + ": " : "") + p.message;
        }
        if (im.problems.size() > 5) {
            tekst += "\n… i jeszcze " + std::to_string(im.problems.size() - 5);
        }
        // The sentence starts with a space so that it can follow another; here it opens a new
        // line, so the space is cut off.
        wynik.komunikat = tekst + "\n" + nic.substr(1);
        return wynik;
    }
    // This lookup serves three times: to refuse a clash, to give zapisz the version being replaced
    // (0 for a new set), and to word the message.
    const auto teraz = zestawy::pliki(files, nazwa);
    if (teraz && !zastap) {
        wynik.komunikat = "Zestaw „" + nazwa + "” już jest; wybierz inną nazwę." + nic;
        return wynik;
    }
    const auto zapis =
        zestawy::zapisz(files, nazwa, {im.source, im.compiled.base}, teraz ? teraz->wersja : 0);
    // zapisz returns either an error text or the new version number, so holding a string means
    // failure.
    if (const auto* b = std::get_if<std::string>(&zapis)) {
        wynik.komunikat = "Nie zapisano zestawu: " + *b + ".";
        return wynik;
    }
    wynik.udany = true;
    wynik.pytan = static_cast<int>(im.compiled.source.rows.size());
    // The message is left without a full stop on success; the "import" operation adds one before
    // sending it.
    wynik.komunikat =
        "Zestaw „" + nazwa + "” (" +
        basetool::count_of(static_cast<std::size_t>(wynik.pytan), "pytanie", "pytania", "pytań") +
        ") " + (teraz ? "zastąpiono pytaniami z pliku" : "jest gotowy");
    return wynik;
}

// The files are kept by reference and must outlive the editor; the token, the measure and the
// drawing function are taken over.
Edytor::Edytor(tk::Files& files, std::string token, basetool::Measure miara, Rysuj rysuj)
    : files_(files), token_(std::move(token)), miara_(std::move(miara)), rysuj_(std::move(rysuj)) {}

// Runs the admission checks one after another and returns at the first that fails, so trasa sees
// only requests that passed them all.
Odpowiedz Edytor::obsluz(const Zadanie& z) {
    // Only this computer, only through the address the editor was opened at (a page of another
    // site cannot reach it by a name that points here), and only with the token.
    if (z.adres != "127.0.0.1" && z.adres != "::ffff:127.0.0.1") {
        return blad(403, "Edytor pytań przyjmuje tylko połączenia z tego komputera.");
    }
    const std::string port = ":" + std::to_string(port_);
    const auto host = z.naglowki.find("host");
    if (host == z.naglowki.end() ||
        (host->second != "127.0.0.1" + port && host->second != "localhost" + port)) {
        return blad(403, "Edytor pytań działa tylko pod adresem 127.0.0.1" + port + ".");
    }
    // Unlike Host, Origin may be missing, since browsers leave it out of ordinary page loads; if
    // it is present it must name this server.
    if (const auto o = z.naglowki.find("origin"); o != z.naglowki.end() &&
                                                  o->second != "http://127.0.0.1" + port &&
                                                  o->second != "http://localhost" + port) {
        return blad(403, "Edytor pytań nie przyjmuje poleceń z innych stron.");
    }
    const std::string prefiks = "/e/";
    std::string_view sciezka = z.sciezka;
    if (!sciezka.starts_with(prefiks)) {
        return blad(404, "Nie ma takiej strony.");
    }
    // For /e/abc/zestawy the token is "abc" and the rest is "zestawy"; /e/abc/ leaves an empty
    // rest, which means the page itself. Without the slash after the token the request is refused.
    sciezka.remove_prefix(prefiks.size());
    const std::size_t ukosnik = sciezka.find('/');
    if (ukosnik == std::string_view::npos ||
        !impreza::token_zgodny(sciezka.substr(0, ukosnik), token_)) {
        return blad(403, "Ten adres edytora jest nieaktualny; otwórz edytor ponownie z gry.");
    }
    // Only the page itself may be opened from elsewhere (the game opens it through a local
    // file); everything it asks for comes from the page.
    const std::string_view reszta = sciezka.substr(ukosnik + 1);
    // Browsers that do not send this header pass, and "none" stands for an address the user opened
    // directly. Any other value is allowed only for a GET of the page.
    if (const auto s = z.naglowki.find("sec-fetch-site");
        s != z.naglowki.end() && s->second != "same-origin" && s->second != "none" &&
        !(reszta.empty() && z.metoda == "GET")) {
        return blad(403, "Edytor pytań nie przyjmuje poleceń z innych stron.");
    }
    Odpowiedz o = trasa(z, reszta);
    // These are appended, so headers set by trasa, such as the page's content policy, stay. The
    // token is part of the address, and no-referrer keeps the browser from passing that address
    // on.
    o.naglowki.emplace_back("Cache-Control", "no-store");
    o.naglowki.emplace_back("X-Content-Type-Options", "nosniff");
    o.naglowki.emplace_back("Referrer-Policy", "no-referrer");
    o.naglowki.emplace_back("X-Frame-Options", "DENY");
    return o;
}

// Matches the rest of the path together with the method. Reading routes need GET or HEAD, and
// checking, preview and everything below the lock need POST. An unknown name therefore gets 405
// when asked for with GET and 404 with POST.
Odpowiedz Edytor::trasa(const Zadanie& z, std::string_view reszta) {
    const bool get = z.metoda == "GET" || z.metoda == "HEAD";
    const bool post = z.metoda == "POST";
    const std::string nazwa = parametr(z, "nazwa");
    if (reszta.empty() && get) {
        Odpowiedz o{200, "text/html; charset=utf-8", std::string(strona()), {}};
        // The policy lets the page run its inline script and styles and call this server, and
        // nothing from elsewhere. Pictures may come from blob: because the preview answers a POST,
        // which a plain image address cannot make.
        o.naglowki.emplace_back("Content-Security-Policy",
                                "default-src 'none'; script-src 'unsafe-inline'; style-src "
                                "'unsafe-inline'; img-src blob: data:; connect-src 'self'; "
                                "form-action 'none'; base-uri 'none'; frame-ancestors 'none'");
        return o;
    }
    if (reszta == "zestawy" && get) {
        const std::string wybrany = zestawy::wybrany(files_);
        std::string out = "[";
        for (const zestawy::Opis& o : zestawy::lista(files_)) {
            if (out.size() > 1) {
                out += ',';
            }
            out += opis_json(o, wybrany);
        }
        return ok(out + "]");
    }
    if (reszta == "zestaw" && get) {
        const auto o = zestawy::opis(files_, nazwa);
        // The source is read only if the set has a description, so once linie is known to hold a
        // value, o can be dereferenced too.
        const auto linie = o ? zrodlo_zestawu(files_, nazwa) : std::nullopt;
        if (!linie) {
            return blad(404, "Nie ma zestawu „" + nazwa + "” albo nie można go odczytać.");
        }
        std::string tsv;
        for (const std::string& l : *linie) {
            tsv += l + "\n";
        }
        return ok("{\"zestaw\":" + opis_json(*o, zestawy::wybrany(files_)) +
                  ",\"tsv\":" + json(tsv) + "}");
    }
    if (reszta == "pobierz" && get) {
        const auto linie = zrodlo_zestawu(files_, nazwa);
        if (!linie) {
            return blad(404, "Nie ma zestawu „" + nazwa + "”.");
        }
        Odpowiedz o{200, "text/csv; charset=utf-8", csv(*linie), {}};
        // The set's name as the file's, for browsers that read it; a plain one for the rest.
        std::string nazwa_pliku;
        // Bytes outside letters, digits, dot, hyphen and underscore are percent-encoded: "ą.csv"
        // becomes %C4%85.csv. The bytes must be unsigned, as isalnum does not accept negative
        // values and %02X would print them too long for buf.
        for (const unsigned char c : nazwa + ".csv") {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            nazwa_pliku += std::isalnum(c) || c == '.' || c == '-' || c == '_'
                               ? std::string(1, static_cast<char>(c))
                               : std::string(buf);
        }
        o.naglowki.emplace_back(
            "Content-Disposition",
            "attachment; filename=\"zestaw.csv\"; filename*=UTF-8''" + nazwa_pliku);
        return o;
    }
    if (reszta == "sprawdz" && post) {
        // The body: the set's header row, the question being edited, then the set's others.
        basetool::Source s = basetool::parse_source(tk::split_lines(z.tresc));
        // With no usable question the parser's messages are all there is to report; the answer
        // keeps the same fields as a full check, left empty.
        if (!s.complete || s.rows.empty()) {
            std::vector<std::string> b;
            for (const auto& p : s.problems) {
                b.push_back(p.message);
            }
            return ok("{\"bledy\":" + lista_json(b) + ",\"ostrzezenia\":[],\"linia1\":\"\"," +
                      "\"linia2\":\"\"}");
        }
        basetool::Row row = s.rows.front();
        std::vector<basetool::Row> inne(s.rows.begin() + 1, s.rows.end());
        basetool::QuestionCheck q = basetool::check_question(row, inne, miara_);
        // Only the parser's problems with the edited question's line are passed on, ahead of the
        // check's own; those of the other questions are dropped.
        for (const auto& p : s.problems) {
            if (p.line == row.line) {
                q.problems.insert(q.problems.begin(), p.message);
            }
        }
        return ok("{\"bledy\":" + lista_json(q.problems) +
                  ",\"ostrzezenia\":" + lista_json(q.warnings) + ",\"linia1\":" + json(q.line1) +
                  ",\"linia2\":" + json(q.line2) + "}");
    }
    if (reszta == "podglad" && post) {
        // Four answers after the two lines, one a line.
        std::vector<std::string> l = tk::split_lines(z.tresc);
        // Pads a short body with empty strings and cuts a long one, so the six indexes below
        // always exist.
        l.resize(6);
        const int skala = parametr(z, "skala") == "2" ? 2 : 1;
        Odpowiedz o{200, "image/png", rysuj_(l[0], l[1], {l[2], l[3], l[4], l[5]}, skala), {}};
        return o;
    }
    if (!post) {
        return blad(405, "Tej operacji nie można wykonać w ten sposób.");
    }
    // Held until the operation returns, so looking a set up and then saving it cannot interleave
    // with another request's change.
    const std::lock_guard lock(mutex_);
    if (reszta == "zapisz") {
        const int wersja = liczba(parametr(z, "wersja"));
        basetool::Table t = basetool::read_tsv(linie_tekstu(z.tresc));
        // The source lines must be taken before the table is moved into compile.
        const std::vector<std::string> zrodlo = basetool::tsv_lines(t);
        basetool::Compiled c = basetool::compile(std::move(t), miara_);
        // Problems stop the save, but gaps do not: a set with gaps is stored, and "grywalny" is
        // false whenever compiling gave no base.
        if (!c.problems.empty()) {
            return {422,
                    "application/json; charset=utf-8",
                    "{\"blad\":\"Zestawu nie zapisano: popraw najpierw zaznaczone "
                    "pytania.\",\"problemy\":" +
                        problemy_json(c.problems) + "}",
                    {}};
        }
        // A missing or malformed version was read as -1 and becomes 0 here, the value importuj
        // also passes for a new set.
        const auto w = zestawy::zapisz(files_, nazwa, {zrodlo, c.base}, std::max(wersja, 0));
        if (const auto* b = std::get_if<std::string>(&w)) {
            // A failed save counts as a conflict (409) if the set exists and the request named a
            // version above 0; otherwise it is 422.
            const bool konflikt = zestawy::pliki(files_, nazwa).has_value() && wersja > 0;
            return blad(konflikt ? 409 : 422, "Nie zapisano: " + *b + ".");
        }
        return ok("{\"wersja\":" + std::to_string(std::get<int>(w)) +
                  ",\"grywalny\":" + (c.base.empty() ? "false" : "true") + ",\"pytan\":" +
                  std::to_string(c.source.rows.size()) + ",\"braki\":" + problemy_json(c.gaps) +
                  ",\"ostrzezenia\":" + problemy_json(c.warnings) + "}");
    }
    if (reszta == "nowy") {
        const std::string z_zestawu = parametr(z, "z");
        // A set not copied from another starts with this header row alone and an empty base, so it
        // has no questions yet.
        std::vector<std::string> zrodlo{"poziom\tpytanie\tA\tB\tC\tD\tpoprawna\ttemat"};
        std::vector<std::string> baza;
        if (!z_zestawu.empty()) {
            const auto linie = zrodlo_zestawu(files_, z_zestawu);
            if (!linie) {
                return blad(404, "Nie ma zestawu „" + z_zestawu + "”.");
            }
            zrodlo = *linie;
            // The copy's base is compiled afresh from the source lines, with this editor's
            // measure, instead of being taken from the other set.
            basetool::Compiled c = basetool::compile(basetool::read_tsv(zrodlo), miara_);
            baza = std::move(c.base);
        }
        const auto w = zestawy::zapisz(files_, nazwa, {zrodlo, baza}, 0);
        if (const auto* b = std::get_if<std::string>(&w)) {
            return blad(422, "Nie utworzono zestawu: " + *b + ".");
        }
        return ok("{\"wersja\":" + std::to_string(std::get<int>(w)) + "}");
    }
    if (reszta == "zmien") {
        // An empty result means success; a value is the reason for refusing. usun below works the
        // same way.
        if (const auto b = zestawy::zmien_nazwe(files_, nazwa, parametr(z, "na"))) {
            return blad(422, "Nie zmieniono nazwy: " + *b + ".");
        }
        return ok("{}");
    }
    if (reszta == "usun") {
        if (const auto b = zestawy::usun(files_, nazwa)) {
            return blad(422, "Nie usunięto: " + *b + ".");
        }
        return ok("{}");
    }
    if (reszta == "wybierz") {
        const auto o = zestawy::opis(files_, nazwa);
        if (!o || !o->pytan) {
            return blad(422, "Zestawem „" + nazwa +
                                 "” nie można jeszcze grać: potrzebuje pytań na każdym z "
                                 "dwunastu poziomów.");
        }
        try {
            // Stores the name from the set's own description, not the spelling used in the
            // request.
            zestawy::wybierz(files_, o->nazwa);
        } catch (const tk::FileError& e) {
            return blad(500, std::string("Nie można zapisać wyboru zestawu (") + e.what() + ").");
        }
        return ok("{}");
    }
    if (reszta == "import") {
        // The last argument forbids replacing, so an import from the page cannot overwrite an
        // existing set.
        const Import im = importuj(files_, z.tresc, parametr(z, "plik"), nazwa, miara_, false);
        if (!im.udany) {
            return blad(422, im.komunikat);
        }
        return ok("{\"komunikat\":" + json(im.komunikat + ".") + "}");
    }
    return blad(404, "Nie ma takiej operacji.");
}

}  // namespace edytor
