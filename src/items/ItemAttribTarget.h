#pragma once

#include "items/ItemDef.h"

namespace platform {
class GameObject;
}

// What an item needs of a character to put its attributes on and take them off: the
// character's own attribute modifier entry. The character hands the id and values on to the
// world owner's modifier, which ignores ids it has no handler for (id 0 among them), so the
// same id with every value negated takes a change back.
class ItemAttribTarget {
public:
    virtual void ModifyAttrib(platform::GameObject* goAttacker, const ST_KItemNormalAttrib& attrib) = 0;

protected:
    ItemAttribTarget() = default;
    ItemAttribTarget(const ItemAttribTarget&) = default;
    ItemAttribTarget& operator=(const ItemAttribTarget&) = default;
    ~ItemAttribTarget() = default;
};
