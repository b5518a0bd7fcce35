/*
 * Counts the top-level objects of a parsed scene, those with a negative parent index.
 */
#include "platform/SceneFile.h"

namespace platform {

size_t SceneFile::RootCount() const {
    size_t n = 0;
    for (const ST_ObjectDesc& o : objects)
        if (o.parent < 0) ++n;
    return n;
}

}  // namespace platform
