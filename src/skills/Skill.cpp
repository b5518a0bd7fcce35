#include "skills/Skill.h"

void Skill::Create() {
    // Every list is at full capacity with id-0 entries, so readers may walk all of it.
    *this = Skill{};
}
