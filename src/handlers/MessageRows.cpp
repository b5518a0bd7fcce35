/*
 * Gathers the row tables of the six message families into one list for the network agent.
 */
#include "handlers/MessageRows.h"

#include <array>

#include "handlers/ChatDialogMessages.h"
#include "handlers/ItemMessages.h"
#include "handlers/LoginMessages.h"
#include "handlers/OwnCharacterMessages.h"
#include "handlers/SkillMessages.h"
#include "handlers/WorldSyncMessages.h"

// The list is built on the first call and lives until the program ends. A new family needs its
// entry here and a larger array size.
std::span<const std::span<const ST_MessageRow>> MessageRows::Families() {
    static const std::array<std::span<const ST_MessageRow>, 6> aFamilies = {
        LoginMessages::Rows(), WorldSyncMessages::Rows(), OwnCharacterMessages::Rows(),
        SkillMessages::Rows(), ItemMessages::Rows(),      ChatDialogMessages::Rows(),
    };
    return aFamilies;
}
