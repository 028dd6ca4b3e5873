/*
 * Fixes the chapter order through pointers to the object's own members, then joins their parts.
 */
#include "tutorial/chapters/chapters.h"

namespace qeld {

Chapters::Chapters() : all{&farm, &firstLine, &run, &techTree, &docs, &firstLoop} {
    for (const Chapter* chapter : all)
        parts.insert(parts.end(), chapter->Parts().begin(), chapter->Parts().end());
}

} // namespace qeld
