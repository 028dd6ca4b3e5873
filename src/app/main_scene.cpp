#include "app/main_scene.h"

#include "app/interface_services.h"
#include "engine/scene/object.h"

namespace qeld {

void BuildMainScene(engine::Object& root) {
    AddSceneInterface(root);
}

} // namespace qeld
