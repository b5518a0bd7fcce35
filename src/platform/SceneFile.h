#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/TypeRegistry.h"
#include "platform/Vector.h"

namespace platform {

struct ST_ComponentDesc {
    const TypeInfo* type = nullptr;
    struct ST_FieldSet {
        const FieldDef* field = nullptr;
        ST_FieldValue value;
    };
    std::vector<ST_FieldSet> fields;
};

// One object of a described tree; objects are listed parent before child, children in order.
struct ST_ObjectDesc {
    std::string name;
    std::string tag;
    bool bActive = true;
    Vec3 position;
    Vec3 scale{1, 1, 1};
    int32_t parent = -1;
    std::vector<ST_ComponentDesc> components;
};

// A checked scene or template description: every type, field, method and reference in it is
// known, so instantiating it cannot fail half way.
class SceneFile {
public:
    std::string name;
    std::vector<ST_ObjectDesc> objects;
};

}  // namespace platform
