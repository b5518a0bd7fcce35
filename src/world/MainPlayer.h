#pragma once

#include <cstdint>

#include "core/GameComponent.h"
#include "core/ProtocolDef.h"
#include "items/ItemList.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "world/MainPlayerDef.h"
#include "world/PlayerPK.h"

namespace platform {
class TypeRegistry;
}

class MainNetAgent;
class UiTTNoiChuyen;

// The own character. So far it holds what the world owner, the server link, the dialog and
// the character's skills and attributes use: the own character's object, the player-kill
// state, the flag that takes the next own position in full after a map load, the stop of the
// own character, the server's dialog texts and the player's choice in them, the weapon place
// of its item list and its current attributes; its values and other commands come with the
// own character itself.
class MainPlayer : public GameComponent {
public:
    static void Register(platform::TypeRegistry& registry);
    // The scene's partners so far; the creation check comes with the whole list.
    template <class V> static void SceneReferences(V& v) {
        v(&MainPlayer::m_scMainNetAgent, "m_scMainNetAgent");
        v(&MainPlayer::m_scUiTTNoiChuyen, "m_scUiTTNoiChuyen");
    }

    void CreateAgain();
    // Stops the own character: it stands and its pending command is cleared.
    void ClearNpcAllCommand();
    // A dialog text of a script goes to the dialog panel; other script actions are not the
    // client's.
    void OnScriptAction(const ST_PLAYER_SCRIPTACTION_SYNC& psasScriptAction);
    // The player's option in a dialog goes to the server.
    void OnSelectFromUI(int32_t nSelectUI, EN_UIInfo eUIInfo);

    // An item or a state adds to a current attribute (negative to take it off). Strength
    // changes with or without an own character, the others only with one; what derives
    // from them comes with the own character's values.
    void ChangeCurStrength(int32_t nStrength);
    void ChangeCurDexterity(int32_t nDexterity);
    void ChangeCurVitality(int32_t nVitality);
    void ChangeCurEngergy(int32_t nEngergy);
    // The own character's physical damage from its weapon and its strength or dexterity.
    void SetNpcDamageAttrib();

    // The own character's world object; none until the server names it.
    platform::Ref<platform::GameObject> m_goNpc;
    // The ground object the own character has chosen; none for none.
    platform::Ref<platform::GameObject> m_goObject;
    PlayerPK m_ppkPK;
    bool m_bUpdateNpcPostInNewMapFromServer = false;
    platform::Ref<MainNetAgent> m_scMainNetAgent;
    platform::Ref<UiTTNoiChuyen> m_scUiTTNoiChuyen;
    ItemList m_ilItemList;
    int32_t m_nCurStrength = 0;
    int32_t m_nCurDexterity = 0;
    int32_t m_nCurVitality = 0;
    int32_t m_nCurEngergy = 0;
    // Skill-practice counters shown by the skill tooltips; the server keeps them, nothing here
    // writes them.
    int32_t m_nTask191 = 0;
    int32_t m_nTask192 = 0;
    int32_t m_nTask193 = 0;

protected:
    void Create() override;
    void Start() override;

private:
    void ResetCurAttributes();
    bool HasOwnNpc() const;
};
