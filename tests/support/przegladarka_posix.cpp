/*
 * Runs Chromium as a child process and exchanges JSON messages with it over two pipes, each
 * message ended by a zero byte. The constructor starts the browser, creates a page and attaches to
 * it; the session it gets is what the later commands name. These all pass through polecenie(),
 * which sends one command and waits for the answer with the same id. pole() then picks a string
 * out of that answer by text search, so a missing field and a failed command both end as an empty
 * string.
 */
#include "support/przegladarka.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <vector>

namespace wsparcie {

namespace {

// The string value of `"klucz":"..."` in a JSON text, with its escapes undone.
std::string pole(const std::string& json, const std::string& klucz) {
    // Takes the first match anywhere in the text, at whatever depth, and only when the value is a
    // string that follows the colon directly.
    const std::string szukane = "\"" + klucz + "\":\"";
    std::size_t p = json.find(szukane);
    if (p == std::string::npos) {
        return {};
    }
    std::string w;
    for (p += szukane.size(); p < json.size() && json[p] != '"'; ++p) {
        if (json[p] == '\\' && p + 1 < json.size()) {
            ++p;
            if (json[p] == 'n') {
                w += '\n';
            } else if (json[p] == 'u' && p + 4 < json.size()) {
                const unsigned k =
                    static_cast<unsigned>(std::stoul(json.substr(p + 1, 4), nullptr, 16));
                p += 4;
                if (k < 0x80) {
                    w += static_cast<char>(k);
                } else if (k < 0x800) {
                    w += static_cast<char>(0xC0 | (k >> 6));
                    w += static_cast<char>(0x80 | (k & 0x3F));
                } else {
                    w += static_cast<char>(0xE0 | (k >> 12));
                    w += static_cast<char>(0x80 | ((k >> 6) & 0x3F));
                    w += static_cast<char>(0x80 | (k & 0x3F));
                }
            } else {
                w += json[p];
            }
        } else {
            w += json[p];
        }
    }
    return w;
}

// Decodes base64: each character adds 6 bits, and a byte leaves as soon as 8 are there. For "TQ=="
// the values 19 and 16 make 12 bits, the upper 8 are 77, "M", and the 4 left over are dropped.
// Padding and other foreign characters are skipped.
std::string base64(const std::string& s) {
    std::string w;
    int bity = 0;
    unsigned zbior = 0;
    for (char c : s) {
        int v;
        if (c >= 'A' && c <= 'Z') {
            v = c - 'A';
        } else if (c >= 'a' && c <= 'z') {
            v = c - 'a' + 26;
        } else if (c >= '0' && c <= '9') {
            v = c - '0' + 52;
        } else if (c == '+') {
            v = 62;
        } else if (c == '/') {
            v = 63;
        } else {
            continue;
        }
        zbior = (zbior << 6) | static_cast<unsigned>(v);
        bity += 6;
        if (bity >= 8) {
            bity -= 8;
            w += static_cast<char>((zbior >> bity) & 0xFF);
        }
    }
    return w;
}

}  // namespace

bool Przegladarka::jest() {
    return std::system("command -v chromium >/dev/null 2>&1") == 0;
}

Przegladarka::Przegladarka(const std::string& profil, int szerokosc, int wysokosc) {
    int do_chromium[2];
    int od_chromium[2];
    if (pipe(do_chromium) != 0 || pipe(od_chromium) != 0) {
        // With `do_` still -1 every command fails at once and gotowa() stays false.
        return;
    }
    std::vector<std::string> argumenty = {
        "chromium",
        "--headless",
        "--disable-gpu",
        "--disable-quic",
        "--no-first-run",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        "--remote-debugging-pipe",
        "--user-data-dir=" + profil,
        "--window-size=" + std::to_string(szerokosc) + "," + std::to_string(wysokosc)};
    // Chromium refuses to start as root with its sandbox on.
    if (geteuid() == 0) {
        argumenty.emplace_back("--no-sandbox");
    }
    argumenty.emplace_back("about:blank");
    std::vector<char*> argv;
    for (std::string& a : argumenty) {
        // These pointers lead into the strings of `argumenty`, which must not change from here
        // until execvp().
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
        // With --remote-debugging-pipe Chromium reads its commands from descriptor 3 and writes
        // its answers to 4.
        dup2(do_chromium[0], 3);
        dup2(od_chromium[1], 4);
        const int nic = ::open("/dev/null", 1);
        dup2(nic, 2);
        execvp("chromium", argv.data());
        // Reached only when execvp() fails; it ends the child without running the exit handlers
        // copied from the test process.
        _exit(127);
    }
    // The parent gives up the child's ends. If it kept the writing end of the answers, it would
    // never see them end when the browser dies.
    close(do_chromium[0]);
    close(od_chromium[1]);
    do_ = do_chromium[1];
    od_ = od_chromium[0];
    // There is no session yet, so these two commands go to the browser itself. If either fails,
    // `sesja_` stays empty.
    const std::string cel =
        pole(polecenie("Target.createTarget", "{\"url\":\"about:blank\"}", false), "targetId");
    if (!cel.empty()) {
        sesja_ = pole(polecenie("Target.attachToTarget",
                                "{\"targetId\":\"" + cel + "\",\"flatten\":true}", false),
                      "sessionId");
    }
}

Przegladarka::~Przegladarka() {
    if (do_ >= 0) {
        close(do_);
    }
    if (od_ >= 0) {
        close(od_);
    }
    // The check matters, since kill() with -1 would signal every process it may reach. waitpid()
    // then collects the child, so that no zombie remains.
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

std::string Przegladarka::polecenie(const std::string& metoda, const std::string& parametry,
                                    bool w_sesji) {
    const int id = ++id_;
    std::string m =
        "{\"id\":" + std::to_string(id) + ",\"method\":\"" + metoda + "\",\"params\":" + parametry;
    if (w_sesji) {
        m += ",\"sessionId\":\"" + sesja_ + "\"";
    }
    m += "}";
    m.push_back('\0');
    if (do_ < 0 || write(do_, m.data(), m.size()) != static_cast<ssize_t>(m.size())) {
        return {};
    }
    // The comma belongs to the match: without it, id 1 would also accept the answer to id 10.
    const std::string moje = "{\"id\":" + std::to_string(id) + ",";
    // At most 100 waits of 100 ms, which makes the 10 s limit; arriving data uses up a turn
    // sooner.
    for (int i = 0; i < 100; ++i) {
        for (std::size_t k; (k = bufor_.find('\0')) != std::string::npos;) {
            std::string wiadomosc = bufor_.substr(0, k);
            // Events and late answers to earlier commands are dropped here. An unfinished message
            // stays in `bufor_`, also for the next call.
            bufor_.erase(0, k + 1);
            if (wiadomosc.starts_with(moje)) {
                return wiadomosc;
            }
        }
        pollfd p{od_, POLLIN, 0};
        if (poll(&p, 1, 100) > 0) {
            char b[65536];
            const ssize_t n = read(od_, b, sizeof b);
            if (n <= 0) {
                return {};
            }
            bufor_.append(b, static_cast<std::size_t>(n));
        }
    }
    return {};
}

// True as soon as the browser answers, when the page may still be loading. The address goes into
// the JSON as it is, so it must hold no quotes or backslashes.
bool Przegladarka::otworz(const std::string& adres) {
    return !polecenie("Page.navigate", "{\"url\":\"" + adres + "\"}").empty();
}

std::string Przegladarka::wartosc(const std::string& wyrazenie) {
    std::string js;
    for (char c : wyrazenie) {
        // Quotes and backslashes are escaped for the JSON string around the script. String() turns
        // other results into text, so 1 + 1 comes back as "2", which pole() can read.
        if (c == '"' || c == '\\') {
            js += '\\';
        }
        js += c;
    }
    return pole(polecenie("Runtime.evaluate",
                          "{\"expression\":\"String(" + js + ")\",\"returnByValue\":true}"),
                "value");
}

bool Przegladarka::zrzut(const std::string& plik_png) {
    const std::string dane =
        pole(polecenie("Page.captureScreenshot", "{\"format\":\"png\"}"), "data");
    // Without image data the file is not even created.
    if (dane.empty()) {
        return false;
    }
    std::ofstream f(plik_png, std::ios::binary);
    f << base64(dane);
    return static_cast<bool>(f);
}

}  // namespace wsparcie
