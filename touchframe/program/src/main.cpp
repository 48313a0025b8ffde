// The touch-frame tray program.
#include "quorvelapp/Startup.h"

int main(int argc, char** argv) { return quorvel::RunQuorvel(argc, argv); }
