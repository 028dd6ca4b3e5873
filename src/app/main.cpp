/*
 * Hands control to the engine's host, with StartGame as its callback.
 */
#include "app/game.h"
#include "engine/host/host.h"

int main(int argc, char** argv) {
    return qeld::engine::RunHost(argc, argv, "Qeld", qeld::StartGame);
}
