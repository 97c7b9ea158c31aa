#include <iostream>
#include <string>
#include <vector>

#include "basetool.h"
#include "toolkit/system.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    // The tool writes bases and tables byte for byte, CR LF included.
    tk::binary_standard_streams();
    const std::vector<std::string> args = tk::utf8_arguments(argc, argv);
    return basetool::run(args, std::cin, std::cout, std::cerr);
}
