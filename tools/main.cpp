#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "basetool.h"
#include "toolkit/system.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    // The tool writes bases and tables byte for byte, CR LF included.
    tk::binary_standard_streams();
    const std::vector<std::string> args = tk::utf8_arguments(argc, argv);
    // Started by a path (from a build folder, say), the commands it suggests name that path, so
    // they work as printed; started from the PATH, its name does.
    const std::string program =
        argc > 0 && std::string_view(argv[0]).find_first_of("/\\") != std::string_view::npos
            ? std::string(argv[0])
            : std::string("dukatowo-baza");
    return basetool::run(args, std::cin, std::cout, std::cerr, program);
}
