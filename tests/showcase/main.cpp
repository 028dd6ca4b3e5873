// Opens the engine's showcase in a window, to be tried by hand.

#include "engine/host/host.h"
#include "engine/host/runtime.h"
#include "engine/scene/world.h"
#include "showcase/showcase.h"

int main(int argc, char** argv) {
    using namespace qeld::engine;
    return RunHost(argc, argv, "Showcase",
                   [](Runtime& runtime) { runtime.world.ActiveScene().Add<Showcase>(); });
}
