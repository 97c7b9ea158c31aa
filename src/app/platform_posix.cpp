// On Linux the launcher (data/dukatowo.sh) prepares the player's folder and starts the game in
// it; the program itself works in the folder it is started in.
#include "app/platform.h"
#include "toolkit/system.h"

namespace start {

std::string przygotuj_folder_gracza() {
    return {};
}

std::vector<std::string> argumenty(int argc, char** argv) {
    return tk::utf8_arguments(argc, argv);
}

}  // namespace start
