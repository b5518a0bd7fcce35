#pragma once

#include <cstdint>
#include <string>

#include "core/GameComponent.h"
#include "platform/Ref.h"
#include "platform/SortingGroup.h"
#include "world/ObjDropDef.h"

namespace platform {
class TypeRegistry;
}

class MainCoreShell;
class ObjDropRes;

// A ground object (corpse, box, item or money on the ground, door, trap, prop, light, sound),
// held in a pool slot of the world owner, which fills it from the ground-object table and the
// server's add message. Each fixed step it counts down its lifetime, asks the world owner to
// take it away once that has run out, and stands at its map position in its draw order; its
// ObjDropRes shows the sheet.
class ObjDrop final : public GameComponent {
public:
    static void Register(platform::TypeRegistry& registry);

    // The world owner takes the slot (before it fills it) or gives it back.
    void CreateAgain();
    void UnCreateAgain();
    void Activate() override;
    void ActivateInMap();

    // A negative world id becomes 0.
    void SetWorldID(int32_t nID) { m_nID = nID < 0 ? 0 : nID; }
    // A direction outside 0..63 becomes 0.
    void SetDir(int32_t n64Dir) { m_nDir = n64Dir >= 0 && n64Dir < 64 ? n64Dir : 0; }
    // A negative state is ignored; the sound flag is not used.
    void SetState(int32_t nState, int32_t nPlaySoundFlag) {
        static_cast<void>(nPlaySoundFlag);
        if (nState >= 0) m_nState = nState;
    }
    void BoxClose() { m_nState = ObjDropDef::OBJ_BOX_STATE_CLOSE; }
    void BoxOpen() { m_nState = ObjDropDef::OBJ_BOX_STATE_OPEN; }
    void DoorClose() { m_nState = ObjDropDef::OBJ_DOOR_STATE_CLOSE; }
    void DoorOpen() { m_nState = ObjDropDef::OBJ_DOOR_STATE_OPEN; }

    // The server's world id; -1 while the slot is free.
    int32_t m_nID = -1;
    int32_t m_nDataID = 0;
    int32_t m_nKind = 0;
    int32_t m_nState = 0;
    // 1 while an item's drop animation is still to be played.
    int32_t m_nDropState = 0;
    // Steps left; an item, money or a prop counts on below zero.
    int32_t m_nLifeTime = 0;
    std::string m_strName;
    std::string m_strImageName;
    int32_t m_nImageTotalFrame = 0;
    int32_t m_nImageTotalDir = 0;
    int32_t m_nImageCurFrame = 0;
    int32_t m_nImageCurDir = 0;
    // Steps one pass through the frames of a direction takes.
    uint32_t m_uImageInterval = 0;
    std::string m_strSoundName;
    std::string m_strImageDropName;
    int32_t m_nImageDropTotalFrame = 0;
    int32_t m_nImageDropTotalDir = 0;
    int32_t m_nImageDropCurFrame = 0;
    int32_t m_nImageDropCurDir = 0;
    uint32_t m_uImageDropInterval = 0;
    int32_t m_nDrawFlag = 0;
    int32_t m_nMpsX = 0;
    int32_t m_nMpsY = 0;
    int32_t m_nDir = 0;
    int32_t m_nColorID = 0;
    platform::Ref<ObjDropRes> m_odrObjDropRes;
    platform::Ref<MainCoreShell> m_scMainCoreShell;

protected:
    void Create() override;
    void FixedUpdate() override;

private:
    void ResetFields();
    void ClearImages();

    // The group of the same object, found once, and the order last written to it: a ground
    // object does not move, and only it writes its group.
    platform::Ref<platform::SortingGroup> m_sgSortingGroup;
    int32_t m_nSortingOrderShown = 0;
    bool m_bSortingOrderShown = false;
};
