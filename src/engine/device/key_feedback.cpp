/*
 * Keeps the keyboard's top edge; of the two setters, only Install marks installation.
 */
#include "engine/device/key_feedback.h"

namespace qeld::engine {

void KeyFeedbackPlugin::Install(float top) {
    installed = true;
    regionTop = top;
}

void KeyFeedbackPlugin::SetRegion(float top) {
    regionTop = top;
}

} // namespace qeld::engine
