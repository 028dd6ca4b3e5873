#include "app/main_scene.h"

#include "engine/scene/object.h"

namespace qeld {

void BuildMainScene(engine::Object& root) {
    root.CreateChild("Services");
}

} // namespace qeld
