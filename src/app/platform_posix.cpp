// On Linux the program's messages go to the terminal it was started from (or the desktop's
// journal); its arguments are UTF-8 already.
#include "app/platform.h"
#include "toolkit/system.h"

namespace start {

std::vector<std::string> argumenty(int argc, char** argv) {
    return tk::utf8_arguments(argc, argv);
}

void dziennik(const std::filesystem::path&) {}

}  // namespace start
