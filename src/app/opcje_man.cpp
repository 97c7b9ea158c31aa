// Writes the manual page: its template with the synopsis and the options from the table.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/opcje.h"

// Copies the template line by line, putting text made from the option table in place of its two
// marker lines. Exits with 2 for a wrong argument count, 1 for a file failure.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "użycie: opcje_man SZABLON WYJŚCIE\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "opcje_man: nie można odczytać „" << argv[1] << "”\n";
        return 1;
    }
    std::ostringstream out;
    std::string line;
    while (std::getline(in, line)) {
        if (line == ".\\\" SKLADNIA Z TABELI") {
            out << opcje::skladnia_man();
        } else if (line == ".\\\" OPCJE Z TABELI") {
            out << opcje::opcje_man();
        } else {
            out << line << "\n";
        }
    }
    // The page is written beside its target and renamed over it only after a successful flush, so
    // a failed write leaves the previous page alone. The inner block closes the stream before the
    // rename.
    const std::string tmp = std::string(argv[2]) + ".tmp";
    {
        std::ofstream o(tmp, std::ios::binary);
        o << out.str();
        if (!o.flush()) {
            std::cerr << "opcje_man: nie można zapisać „" << tmp << "”\n";
            return 1;
        }
    }
    if (std::rename(tmp.c_str(), argv[2]) != 0) {
        std::cerr << "opcje_man: nie można zapisać „" << argv[2] << "”\n";
        return 1;
    }
    return 0;
}
