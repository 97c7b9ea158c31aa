/*
 * Serves the game to phones over HTTP and takes their actions back to it. A request path is split
 * into kind, token and rest; once the token agrees, the host's or the audience's handler takes
 * over. Work for the game is posted through do_petli_ and runs there, while the game's state comes
 * back as snapshots in migawki_, from which one pushing thread sends the differences to the open
 * streams. mutex_ guards the pairing, identities, votes, pings and stream list that request
 * handlers and the pushing thread share. uruchom() must succeed before anything is served, and
 * zatrzymaj() ends the pushing thread before the web server.
 */
#include "party/serwer.h"

#include <algorithm>
#include <array>

#include "party/strony.h"
#include "party/tokeny.h"

namespace impreza {

namespace {

// The position of a name is the number of its Akcja, since both lookups below cast between the
// two. The order here must therefore follow the enumeration, or a request would start another
// action.
constexpr std::array<std::string_view, 12> kNazwyAkcji{"nowa",
                                                       "dalej",
                                                       "A",
                                                       "B",
                                                       "C",
                                                       "D",
                                                       "telefon",
                                                       "publicznosc",
                                                       "fifti",
                                                       "rezygnuj",
                                                       "koniec_glosowania",
                                                       "kwalifikacja"};

constexpr std::string_view kCiasteczkoTelefonu = "dk_tel";
constexpr std::string_view kCiasteczkoProwadzacego = "dk_prow";
constexpr int kNajczesciejMs = 100;  // the pages get what changed at most ten times a second
// Identities one address keeps at once; a new one beyond them replaces the oldest, so farming
// cookies from one address never takes anything from the phones of other addresses.
constexpr std::size_t kTozsamosciZAdresu = 16;

// The path after the token: "/h/<token>/reszta" gives the kind, the token and "reszta".
struct Sciezka {
    char rodzaj = 0;  // 'h' host, 'a' audience
    std::string_view token;
    std::string_view reszta;
};

// "/h/abc/stan" gives 'h', "abc" and "stan"; "/h/abc" and "/h/abc/" both give an empty rest, which
// stands for the page itself. The parts are views into the path, so they are valid only as long as
// the request is.
std::optional<Sciezka> rozbierz(std::string_view p) {
    if (p.size() < 4 || p[0] != '/' || (p[1] != 'h' && p[1] != 'a') || p[2] != '/') {
        return std::nullopt;
    }
    Sciezka s;
    s.rodzaj = p[1];
    p.remove_prefix(3);
    const std::size_t ukosnik = p.find('/');
    s.token = p.substr(0, ukosnik);
    s.reszta = ukosnik == std::string_view::npos ? std::string_view() : p.substr(ukosnik + 1);
    return s;
}

// Without a nonce the policy allows no script or style at all, which suits the JSON answers and
// streams; only strona() passes one.
void naglowki(web::Response& r, std::string_view nonce = {}) {
    r.headers.emplace_back("Cache-Control", "no-store");
    r.headers.emplace_back("Referrer-Policy", "no-referrer");
    r.headers.emplace_back("X-Content-Type-Options", "nosniff");
    r.headers.emplace_back("X-Frame-Options", "DENY");
    r.headers.emplace_back("Cross-Origin-Resource-Policy", "same-origin");
    // Only the page's own script and style run, marked by a number new with every load.
    const std::string wlasne = nonce.empty() ? "'none'" : "'nonce-" + std::string(nonce) + "'";
    r.headers.emplace_back("Content-Security-Policy",
                           "default-src 'none'; script-src " + wlasne + "; style-src " + wlasne +
                               "; connect-src 'self'; img-src data:; base-uri 'none'; "
                               "form-action 'none'; frame-ancestors 'none'");
}

// An empty body sets no content type, so answers that are only a status, such as 204 or 404, carry
// none.
web::Response tresc(int status, std::string body = {},
                    std::string typ = "application/json; charset=utf-8") {
    web::Response r;
    r.status = status;
    naglowki(r);
    if (!body.empty()) {
        r.body = std::move(body);
        r.content_type = std::move(typ);
    }
    return r;
}

// A built-in page whose script and style carry this load's nonce.
web::Response strona(std::string_view html) {
    const std::string nonce = nowy_token();
    std::string s(html);
    for (const std::string_view znacznik :
         {std::string_view("<script>"), std::string_view("<style>")}) {
        const std::size_t p = s.find(znacznik);
        if (p != std::string::npos) {
            // The attribute goes just before the '>': "<script>" has 8 characters, so p + 7 is
            // where it is inserted. Only the first exact "<script>" and "<style>" are marked; a
            // further one in the page would be stopped by the policy.
            s.insert(p + znacznik.size() - 1, " nonce=\"" + nonce + "\"");
        }
    }
    web::Response r;
    r.status = 200;
    r.content_type = "text/html; charset=utf-8";
    r.body = std::move(s);
    // The header must name the same nonce as the tags above, or the browser refuses the page's own
    // script and style.
    naglowki(r, nonce);
    return r;
}

// The path keeps the host's cookie to "/h/" and the phone's to "/a/", so neither is sent with the
// other kind of request. Max-Age is 12 hours in seconds, and HttpOnly hides the value from scripts
// in the page.
std::string ciasteczko(std::string_view nazwa, const std::string& wartosc,
                       std::string_view sciezka) {
    // Kept for the evening also when the phone's browser is closed and opened again; the
    // addresses change with every start anyway.
    return std::string(nazwa) + "=" + wartosc + "; Path=" + std::string(sciezka) +
           "; Max-Age=43200; HttpOnly; SameSite=Strict";
}

}  // namespace

// The match is exact, capitals included; an unknown name gives nothing, which prowadzacy() answers
// with 404.
std::optional<Akcja> akcja_z_nazwy(std::string_view nazwa) {
    for (std::size_t i = 0; i < kNazwyAkcji.size(); ++i) {
        if (kNazwyAkcji[i] == nazwa) {
            return static_cast<Akcja>(i);
        }
    }
    return std::nullopt;
}

// The reverse of akcja_z_nazwy. The index is not checked, so `a` must be one of the named actions.
std::string_view nazwa_akcji(Akcja a) {
    return kNazwyAkcji[static_cast<std::size_t>(a)];
}

// Only prepares the server; listening starts in uruchom(). gra_ is shared because tasks posted to
// the game's loop keep their own hold on it and may run after the handler that made them has
// returned.
Serwer::Serwer(UstawieniaSerwera u, std::function<void(tk::PostQueue::Event)> do_petli, Gra gra)
    : u_(std::move(u)),
      do_petli_(std::move(do_petli)),
      gra_(std::make_shared<Gra>(std::move(gra))),
      token_prowadzacego_(u_.token_prowadzacego),
      ogranicznik_(u_.akcji_na_sekunde, u_.seria) {
    // Both last-sent views start from a default snapshot, so a stream opened before the game
    // publishes anything still receives every field.
    const auto pusta = std::make_shared<const Migawka>();
    ostatnie_prowadzacego_ = pola_prowadzacego(*pusta);
    ostatnie_publicznosci_ = pola_publicznosci(*pusta);
    migawki_.publish(pusta);
    web::Options o;
    o.address = u_.adres;
    o.port = u_.port;
    o.limits = u_.limity;
    // Phones that share an address (a hotspot) share its limits too.
    if (u_.glosujacych_z_adresu > 1) {
        const int n = u_.glosujacych_z_adresu;
        // With n = 3, a limit of 10 requests per second for an address becomes 30. Connections
        // grow in the same way but never beyond the total for the whole server.
        o.limits.connections_per_address =
            std::min(o.limits.connections, o.limits.connections_per_address * n);
        o.limits.requests_per_second *= n;
        o.limits.request_burst *= n;
    }
    o.reserved = [this](std::string_view adres) { return prowadzacy_ma_adres(adres); };
    // Both callbacks use `this`, so the web server has to be stopped before the members they touch
    // are destroyed; the destructor sees to that through zatrzymaj().
    http_ = std::make_unique<web::Server>(
        std::move(o), [this](const web::Request& req, const web::Reply& odp) { obsluz(req, odp); });
}

Serwer::~Serwer() {
    zatrzymaj();
}

// The web server starts first, so a port that cannot be opened leaves no thread behind. On failure
// `blad` gets the text for the user.
bool Serwer::uruchom(std::string& blad) {
    if (!http_->start()) {
        blad = "Nie można uruchomić trybu imprezy: port " + std::to_string(u_.port) +
               " jest zajęty albo niedostępny (wybierz inny opcją --port).";
        return false;
    }
    port_ = http_->port();
    pchacz_ = std::thread([this] { pchaj(); });
    return true;
}

// The exchange lets only the first call do the work, so the destructor may follow an explicit
// stop. The flag is set before migawki_ is closed: once the pushing thread leaves its wait, it
// finds the flag and ends. The thread is missing when uruchom() failed or was not called, hence
// the joinable() test.
void Serwer::zatrzymaj() {
    if (zatrzymany_.exchange(true)) {
        return;
    }
    migawki_.close();
    if (pchacz_.joinable()) {
        pchacz_.join();
    }
    http_->stop();
}

// Replaces the token and forgets the paired phone together, under one lock, so the next phone to
// open the page with the new token becomes the host.
std::string Serwer::nowy_kod_prowadzacego() {
    std::vector<std::shared_ptr<web::Stream>> stare;
    std::string token = nowy_token();
    {
        const std::lock_guard lock(mutex_);
        token_prowadzacego_ = token;
        para_.clear();
        adres_prowadzacego_.clear();
        for (const Strona& s : strony_) {
            if (s.prowadzacy) {
                stare.push_back(s.strumien);
            }
        }
    }
    // The streams are closed after the lock is released, because the end callback set in
    // strumien() takes mutex_ too and would wait for itself if it ran inside close().
    for (const auto& s : stare) {
        s->close();
    }
    return token;
}

std::string Serwer::token_prowadzacego() const {
    const std::lock_guard lock(mutex_);
    return token_prowadzacego_;
}

bool Serwer::sparowany() const {
    const std::lock_guard lock(mutex_);
    return !para_.empty();
}

// Before pairing no address counts as the host's. Afterwards it is the address of the last request
// accepted from the host, which prowadzacy() keeps up to date.
bool Serwer::prowadzacy_ma_adres(std::string_view adres) const {
    const std::lock_guard lock(mutex_);
    return !para_.empty() && adres == adres_prowadzacego_;
}

// Counts phones, not streams: a phone with two open pages is one entry here but two in
// strumienie_publicznosci(). A stream opened without an identity is not in this count.
int Serwer::podlaczone_telefony() const {
    const std::lock_guard lock(mutex_);
    return static_cast<int>(otwarte_strony_.size());
}

std::vector<std::string> Serwer::telefony_ze_strona() const {
    const std::lock_guard lock(mutex_);
    std::vector<std::string> id;
    id.reserve(otwarte_strony_.size());
    for (const auto& [tel, strony] : otwarte_strony_) {
        id.push_back(tel);
    }
    return id;
}

int Serwer::strumienie_prowadzacego() const {
    const std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(strony_.begin(), strony_.end(),
                                          [](const Strona& s) { return s.prowadzacy; }));
}

int Serwer::strumienie_publicznosci() const {
    const std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(strony_.begin(), strony_.end(),
                                          [](const Strona& s) { return !s.prowadzacy; }));
}

// Leaves tokens, pairing and identities as they are, so a page may connect again with the cookie
// it has.
void Serwer::rozlacz_strony() {
    std::vector<std::shared_ptr<web::Stream>> wszystkie;
    {
        const std::lock_guard lock(mutex_);
        for (const Strona& s : strony_) {
            wszystkie.push_back(s.strumien);
        }
    }
    for (const auto& s : wszystkie) {
        s->close();
    }
}

// `zadanie` runs later in the game's loop and its result becomes the HTTP status. It must own
// everything it captures, since the request's handler has returned by then.
void Serwer::do_gry(const web::Reply& odp, std::function<int()> zadanie) {
    // The game answers between two of its handlers; when it is held up (a message box waits
    // for OK), the web layer answers 503 after its deadline instead of waiting for ever.
    do_petli_([odp, zadanie = std::move(zadanie)] { odp.send(tresc(zadanie())); });
}

// An empty result means no known identity: the cookie counts only while its value is still in
// urzadzenia_. It takes mutex_ itself, so callers use it before they lock.
std::string Serwer::urzadzenie(const web::Request& req) {
    const std::string id(req.cookie(kCiasteczkoTelefonu));
    const std::lock_guard lock(mutex_);
    return urzadzenia_.contains(id) ? id : std::string();
}

std::string Serwer::nowe_urzadzenie(const std::string& adres) {
    std::string id = nowy_token();
    const std::lock_guard lock(mutex_);
    std::deque<std::string>& z_adresu = z_adresu_[adres];
    // The limit is 16 for up to four voters per address and grows after that: 6 voters give 24.
    if (z_adresu.size() >= std::max<std::size_t>(kTozsamosciZAdresu, 4 * u_.glosujacych_z_adresu)) {
        // The oldest identity goes from both containers. Its phone gets 400 for a vote from then
        // on, until it loads the page again and receives a new one.
        urzadzenia_.erase(z_adresu.front());
        z_adresu.pop_front();
    }
    z_adresu.push_back(id);
    urzadzenia_[id] = adres;
    return id;
}

void Serwer::obsluz(const web::Request& req, const web::Reply& odp) {
    // Every request must name a kind and carry its token; anything else gets 403 and nothing
    // more. Nothing is logged: the addresses hold the tokens.
    const std::optional<Sciezka> p = rozbierz(req.path);
    std::string wlasciwy;
    if (p) {
        const std::lock_guard lock(mutex_);
        // Copied under the lock, because nowy_kod_prowadzacego() may replace the host's token
        // while this request is being checked.
        wlasciwy = p->rodzaj == 'h' ? token_prowadzacego_ : u_.token_publicznosci;
    }
    if (!p || !token_zgodny(p->token, wlasciwy)) {
        odp.send(tresc(403));
        return;
    }
    if (p->rodzaj == 'h') {
        prowadzacy(req, odp, p->reszta);
    } else {
        publicznosc(req, odp, p->reszta);
    }
}

// Settles who the host is first, under the lock, and only then looks at what is asked. An unpaired
// or foreign phone is therefore refused before any route is tried.
void Serwer::prowadzacy(const web::Request& req, const web::Reply& odp, std::string_view reszta) {
    const bool get = req.method == "GET" || req.method == "HEAD";
    std::string nowa_para;
    {
        // The first phone to open the host's page pairs; from then on only its cookie counts.
        const std::lock_guard lock(mutex_);
        const std::string_view podana = req.cookie(kCiasteczkoProwadzacego);
        // Only loading the page itself can pair, because that is the answer that sets the cookie;
        // asking for the state or an action before pairing gets 403.
        if (para_.empty() && get && reszta.empty()) {
            para_ = nowy_token();
            nowa_para = para_;
        } else if (para_.empty() || !token_zgodny(podana, para_)) {
            odp.send(tresc(403,
                           "Ten kod prowadzącego należy już do innego telefonu. Nowy kod pokaże "
                           "klawisz 0 przy komputerze.",
                           "text/plain; charset=utf-8"));
            return;
        }
        // Renewed with every accepted request, so the host keeps its standing when the phone
        // changes address.
        adres_prowadzacego_ = req.peer;
    }
    if (!nowa_para.empty()) {
        if (gra_->sparowano) {
            do_petli_([gra = gra_] { gra->sparowano(); });
        }
    }
    if (get && reszta.empty()) {
        web::Response r = strona(strona_prowadzacego());
        if (!nowa_para.empty()) {
            r.headers.emplace_back("Set-Cookie",
                                   ciasteczko(kCiasteczkoProwadzacego, nowa_para, "/h/"));
        }
        odp.send(std::move(r));
    } else if (get && reszta == "stan") {
        odp.send(tresc(200, json_prowadzacego(*migawki_.get())));
    } else if (get && reszta == "zdarzenia") {
        strumien(req, odp, true, {});
    } else if (req.method == "POST" && reszta.starts_with("akcja/")) {
        // The prefix "akcja/" has 6 characters: "akcja/telefon" leaves "telefon".
        const std::optional<Akcja> a = akcja_z_nazwy(reszta.substr(6));
        if (!a) {
            odp.send(tresc(404));
            return;
        }
        {
            const std::lock_guard lock(mutex_);
            // All host actions draw on the one key "h". The audience's keys begin with "a", so
            // votes cannot use up the host's allowance.
            if (za_szybko("h", odp)) {
                return;
            }
        }
        do_gry(odp, [gra = gra_, a] { return gra->akcja(*a); });
    } else {
        odp.send(tresc(404));
    }
}

// The routes are tried in order: page, state, stream, qualifying round. Whatever remains must be a
// well-formed vote or it gets 404.
void Serwer::publicznosc(const web::Request& req, const web::Reply& odp, std::string_view reszta) {
    const bool get = req.method == "GET" || req.method == "HEAD";
    if (get && reszta.empty()) {
        web::Response r = strona(strona_publicznosci());
        // One identity per phone, kept whatever it reloads.
        if (urzadzenie(req).empty()) {
            r.headers.emplace_back(
                "Set-Cookie", ciasteczko(kCiasteczkoTelefonu, nowe_urzadzenie(req.peer), "/a/"));
        }
        odp.send(std::move(r));
        return;
    }
    if (get && reszta == "stan") {
        odp.send(tresc(200, json_publicznosci(*migawki_.get())));
        return;
    }
    if (get && reszta == "zdarzenia") {
        strumien(req, odp, false, urzadzenie(req));
        return;
    }
    if (reszta == "kandydat" || reszta.starts_with("ulozenie/") || reszta.starts_with("pong/")) {
        kandydat(req, odp, reszta);
        return;
    }
    // "glos/<vote>/<letter>"
    const std::size_t ukosnik = reszta.find('/', 5);
    // In "glos/12/B" the number starts at 5, the slash is at 7 and the length is 9. A slash no
    // further than 14 leaves at most nine digits, so the number fits 32 bits and stoul cannot
    // overflow.
    if (req.method != "POST" || !reszta.starts_with("glos/") || ukosnik == std::string_view::npos ||
        ukosnik == 5 || ukosnik > 14 ||
        reszta.substr(5, ukosnik - 5).find_first_not_of("0123456789") != std::string_view::npos ||
        reszta.size() != ukosnik + 2 || reszta.back() < 'A' || reszta.back() > 'D') {
        odp.send(tresc(404));
        return;
    }
    const auto nr =
        static_cast<std::uint32_t>(std::stoul(std::string(reszta.substr(5, ukosnik - 5))));
    const int litera = reszta.back() - 'A';
    const std::string tel = urzadzenie(req);
    // A phone gets its identity by loading the page, so a vote without one is refused here.
    if (tel.empty()) {
        odp.send(tresc(400));
        return;
    }
    const std::shared_ptr<const Migawka> m = migawki_.get();
    // A vote for a closed or earlier round is refused before it touches the counts below. The
    // number still goes on to the game, as the round may change before the task runs.
    if (!m->glosowanie || m->glosowanie_nr != nr) {
        odp.send(tresc(kNieTeraz));
        return;
    }
    std::vector<std::string> podlaczone;
    {
        const std::lock_guard lock(mutex_);
        if (za_szybko("a" + tel, odp)) {
            return;
        }
        // The voters are cleared by the first vote that carries a new number, so nothing has to be
        // reset when a vote opens or ends.
        if (runda_ != nr) {
            runda_ = nr;
            glosujacy_.clear();
        }
        // A few phones of one address vote in a round (one by default): cookies farmed on one
        // laptop make one vote.
        std::vector<std::string>& z_adresu = glosujacy_[req.peer];
        // A phone already on the list passes even when its address is full. With a limit of 1,
        // phone p votes, phone q of the same address is refused, and p may send again.
        if (std::find(z_adresu.begin(), z_adresu.end(), tel) == z_adresu.end()) {
            if (static_cast<int>(z_adresu.size()) >= u_.glosujacych_z_adresu) {
                odp.send(tresc(kNieTeraz, "{\"powod\":\"adres\"}"));
                return;
            }
            z_adresu.push_back(tel);
        }
        // The phones the vote still waits for: every open page, except that an address whose
        // voters are all in waits for no other phone of its own.
        for (const auto& [id, strony] : otwarte_strony_) {
            // An identity no longer known has no address to look up and is treated like one
            // without votes, so its open page is still waited for.
            const auto adres = urzadzenia_.find(id);
            const auto glosy =
                adres == urzadzenia_.end() ? glosujacy_.end() : glosujacy_.find(adres->second);
            // With a limit of 1 and pages p and q open at one address, p's vote fills the list: p
            // stays among those counted and q is left out. At a limit of 2, q would still be
            // waited for.
            if (glosy == glosujacy_.end() ||
                static_cast<int>(glosy->second.size()) < u_.glosujacych_z_adresu ||
                std::find(glosy->second.begin(), glosy->second.end(), id) != glosy->second.end()) {
                podlaczone.push_back(id);
            }
        }
    }
    // The list was made after this vote was entered, so it already allows for it. The task takes
    // its own copies because it runs outside mutex_.
    do_gry(odp, [gra = gra_, nr, tel, litera, podlaczone = std::move(podlaczone)] {
        return gra->glos(nr, tel, litera, podlaczone);
    });
}

namespace {

// The number of "<prefix><digits>" (at most `cyfr` of them) and what follows it; nothing when
// there are no digits.
std::optional<std::pair<std::uint64_t, std::string_view>> liczba_po(std::string_view s,
                                                                    std::string_view przed,
                                                                    std::size_t cyfr) {
    if (!s.starts_with(przed)) {
        return std::nullopt;
    }
    s.remove_prefix(przed.size());
    // When only digits are left the search gives npos, and min turns that into the length. From
    // "7/ABCD" it takes 7 and returns "/ABCD" as the rest.
    const std::size_t n = std::min(s.find_first_not_of("0123456789"), s.size());
    // The cap on digits must stay small enough for stoull, which throws on a number too large.
    if (n == 0 || n > cyfr) {
        return std::nullopt;
    }
    return std::pair{std::stoull(std::string(s.substr(0, n))), s.substr(n)};
}

}  // namespace

// True means that the 429 has already been sent, so the caller must return without answering
// again. Callers hold mutex_, which also protects ogranicznik_.
bool Serwer::za_szybko(const std::string& klucz, const web::Reply& odp) {
    if (ogranicznik_.allow(klucz, zegar_.now())) {
        return false;
    }
    web::Response r = tresc(429);
    r.headers.emplace_back("Retry-After", "1");
    odp.send(std::move(r));
    return true;
}

// The qualifying round: a phone joins by name ("kandydat", POST with the name), tells its
// state ("kandydat", GET), answers a round ("ulozenie/<round>/<ABCD>") and answers the game's
// pings ("pong/<number>").
void Serwer::kandydat(const web::Request& req, const web::Reply& odp, std::string_view reszta) {
    // Taken before any lock or parsing, so that waiting here does not lengthen the time counted
    // for the phone.
    const std::int64_t przybycie = zegar_.now();
    const std::string tel = urzadzenie(req);
    const bool get = req.method == "GET" || req.method == "HEAD";
    if (reszta.starts_with("pong/")) {
        const auto nr = liczba_po(reszta, "pong/", 10);
        if (req.method != "POST" || !nr || !nr->second.empty()) {
            odp.send(tresc(404));
            return;
        }
        Ping p;
        {
            const std::lock_guard lock(mutex_);
            const auto it = pingi_.find(static_cast<std::uint32_t>(nr->first));
            // A ping can be answered only by the phone it was sent to, and an unknown number gets
            // the same 404 as another phone's.
            if (it == pingi_.end() || tel.empty() || it->second.urzadzenie != tel) {
                odp.send(tresc(404));
                return;
            }
            // Copied before the entry is erased, since the iterator is of no use afterwards. The
            // erasing makes each ping count once; a second answer gets 404.
            p = it->second;
            pingi_.erase(it);
        }
        do_petli_([gra = gra_, p, przybycie] { gra->pong(p.urzadzenie, p.wyslano, przybycie); });
        // The phone gets its 204 without waiting for the game, which learns of the pong from the
        // posted task.
        odp.send(tresc(204));
        return;
    }
    ProsbaKandydata p;
    p.urzadzenie = tel;
    p.przybycie = przybycie;
    if (reszta == "kandydat") {
        if (!get && req.method != "POST") {
            odp.send(tresc(404));
            return;
        }
        p.co = get ? ProsbaKandydata::Co::Stan : ProsbaKandydata::Co::Dolacz;
        p.imie = req.body;
    } else {
        const auto nr = liczba_po(reszta, "ulozenie/", 9);
        const std::string_view litery = nr ? nr->second : std::string_view();
        // For "ulozenie/7/CADB" the rest is "/CADB", five characters with the slash. Without a
        // number `litery` is empty and fails the length test, so nr is read below only when it
        // holds a value.
        if (req.method != "POST" || litery.size() != 5 || litery[0] != '/' ||
            litery.find_first_not_of("ABCD", 1) != std::string_view::npos) {
            odp.send(tresc(404));
            return;
        }
        p.co = ProsbaKandydata::Co::Ulozenie;
        p.runda = static_cast<std::uint32_t>(nr->first);
        p.kolejnosc = std::string(litery.substr(1));
    }
    if (tel.empty()) {
        odp.send(tresc(400));
        return;
    }
    // Asking for the state is free, while joining and answering share the phone's allowance with
    // its votes.
    if (p.co != ProsbaKandydata::Co::Stan) {
        const std::lock_guard lock(mutex_);
        if (za_szybko("a" + tel, odp)) {
            return;
        }
    }
    // Unlike do_gry(), the game gives a JSON body here as well as the status.
    do_petli_([odp, gra = gra_, p = std::move(p)] {
        OdpowiedzGry o = gra->kandydat(p);
        odp.send(tresc(o.status, std::move(o.json)));
    });
}

void Serwer::pinguj(const std::vector<std::string>& telefony) {
    std::vector<std::pair<std::shared_ptr<web::Stream>, std::string>> wyslij;
    {
        const std::lock_guard lock(mutex_);
        // Pings long unanswered are forgotten.
        if (pingi_.size() > 4096) {
            // Everything goes, recent pings included; a pong for any of them then gets 404.
            pingi_.clear();
        }
        for (const Strona& s : strony_) {
            if (s.prowadzacy ||
                std::find(telefony.begin(), telefony.end(), s.telefon) == telefony.end()) {
                continue;
            }
            // Recorded before it is sent, so the answer always finds its entry. Each stream has
            // its own number, so a phone with two pages gets two separate pings.
            pingi_[++nr_pingu_] = {s.telefon, zegar_.now()};
            wyslij.emplace_back(s.strumien,
                                "event: ping\ndata: " + std::to_string(nr_pingu_) + "\n\n");
        }
    }
    // The time a ping takes is the distance: it goes out at once, before any change waits.
    for (const auto& [strumien, ping] : wyslij) {
        strumien->send(ping);
    }
}

void Serwer::strumien(const web::Request&, const web::Reply& odp, bool prowadzacy,
                      std::string telefon) {
    // Gathered under the lock and closed after it, for the same reason as in
    // nowy_kod_prowadzacego(): the end callback locks mutex_ as well.
    std::vector<std::shared_ptr<web::Stream>> do_zamkniecia;
    {
        const std::lock_guard lock(mutex_);
        const int otwarte =
            static_cast<int>(std::count_if(strony_.begin(), strony_.end(), [&](const Strona& s) {
                return s.prowadzacy == prowadzacy;
            }));
        if (prowadzacy) {
            // The host's place is never taken by the audience; a page of the host that connects
            // again ends its oldest stream if the old one has not been noticed gone yet.
            for (int i = 0;
                 i < static_cast<int>(strony_.size()) &&
                 otwarte - static_cast<int>(do_zamkniecia.size()) >= u_.strumienie_prowadzacego;
                 ++i) {
                // Streams are added at the end of strony_, so the first host stream found is the
                // oldest. With a limit of 2 and two open, the first is marked, 2 - 1 is below the
                // limit, and the loop stops with one place free.
                if (strony_[i].prowadzacy) {
                    do_zamkniecia.push_back(strony_[i].strumien);
                }
            }
        } else if (otwarte >= u_.strumienie_publicznosci) {
            web::Response r = tresc(503);
            r.headers.emplace_back("Retry-After", "2");
            odp.send(std::move(r));
            return;
        }
    }
    for (const auto& s : do_zamkniecia) {
        s->close();
    }
    web::Response naglowek;
    naglowki(naglowek);
    // The end callback must know its stream, but the stream exists only once odp.stream() has
    // returned. Both therefore share this box, which is filled below; the callback empties it so
    // that the box does not keep the stream alive.
    auto wlasny = std::make_shared<std::shared_ptr<web::Stream>>();
    std::shared_ptr<web::Stream> s = odp.stream(std::move(naglowek), [this, wlasny, telefon] {
        const std::lock_guard lock(mutex_);
        std::erase_if(strony_, [&](const Strona& x) { return x.strumien == *wlasny; });
        wlasny->reset();
        if (!telefon.empty()) {
            const auto it = otwarte_strony_.find(telefon);
            // Counts open pages per phone: with two open, closing one leaves 1 and the phone stays
            // connected; closing the other removes it.
            if (it != otwarte_strony_.end() && --it->second <= 0) {
                otwarte_strony_.erase(it);
            }
        }
    });
    if (!s) {
        return;
    }
    // The first full state and the entry in strony_ are made under one lock, the same under which
    // pchaj() replaces the last views and copies the list. A new stream thus gets either the old
    // state and the next difference, or the new state at once; no change falls between.
    const std::lock_guard lock(mutex_);
    *wlasny = s;
    // The page starts from everything it shows, then gets what changes.
    s->send("data: " + obiekt(prowadzacy ? ostatnie_prowadzacego_ : ostatnie_publicznosci_) +
            "\n\n");
    strony_.push_back({s, prowadzacy, telefon});
    if (!telefon.empty()) {
        otwarte_strony_[telefon] += 1;
    }
}

// Runs in its own thread until zatrzymaj(). Each pass waits for a newer snapshot, holds back if
// the last push was recent, then sends each page the fields that changed in its view.
void Serwer::pchaj() {
    std::uint32_t widziana = 0;
    std::int64_t ostatnio = 0;
    while (!zatrzymany_) {
        // The same version comes back when the minute passes without news; the loop then just
        // looks at the stop flag again.
        if (migawki_.wait_newer(widziana, 60000) == widziana) {
            continue;
        }
        // Changes that come quickly one after another (votes) go out together.
        const std::int64_t odstep = zegar_.now() - ostatnio;
        // If the last push ended 30 ms ago, it sleeps 70 ms; snapshots published meanwhile are
        // covered by the one read afterwards.
        if (odstep < kNajczesciejMs) {
            zegar_.sleep(static_cast<int>(kNajczesciejMs - odstep));
        }
        if (zatrzymany_) {
            break;
        }
        // The version is read before the snapshot. If a newer one arrives in between, the next
        // pass finds it again and has nothing to send; in the other order that change could be
        // passed over.
        widziana = migawki_.version();
        const std::shared_ptr<const Migawka> m = migawki_.get();
        Pola prowadzacego = pola_prowadzacego(*m);
        Pola publicznosci = pola_publicznosci(*m);
        std::vector<Strona> komu;
        std::string dla_prowadzacego;
        std::string dla_publicznosci;
        {
            const std::lock_guard lock(mutex_);
            const Pola zp = zmiany(ostatnie_prowadzacego_, prowadzacego);
            const Pola za = zmiany(ostatnie_publicznosci_, publicznosci);
            // A change that concerns only one view leaves the other's text empty, and its pages
            // are sent nothing.
            if (!zp.empty()) {
                // The blank line ends a server-sent event. The JSON stays on one line because
                // json_tekst() escapes line breaks within text.
                dla_prowadzacego = "data: " + obiekt(zp) + "\n\n";
            }
            if (!za.empty()) {
                dla_publicznosci = "data: " + obiekt(za) + "\n\n";
            }
            ostatnie_prowadzacego_ = std::move(prowadzacego);
            ostatnie_publicznosci_ = std::move(publicznosci);
            // The copy shares the streams, so one that ends meanwhile remains valid, and sending
            // outside the lock does not hold up requests.
            komu = strony_;
        }
        for (const Strona& s : komu) {
            const std::string& co = s.prowadzacy ? dla_prowadzacego : dla_publicznosci;
            if (!co.empty()) {
                s.strumien->send(co);
            }
        }
        ostatnio = zegar_.now();
    }
}

}  // namespace impreza
