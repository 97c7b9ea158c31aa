// The socket headers of Windows (Winsock), for the web layer's portable socket code.
#pragma once

#include <winsock2.h>
#include <ws2tcpip.h>
