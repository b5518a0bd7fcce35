/*
 * Runs one dropped object on the map and lets the same object be used again for later drops.
 * Create finds the components and the shell once; CreateAgain and UnCreateAgain then only reset
 * data and pass the call on to ObjDropRes. Each fixed step first counts down the life time, asking
 * the shell to remove an expired drop, and then places the object from its map coordinates. Both
 * halves do nothing while the object is inactive.
 */
#include "world/ObjDrop.h"

#include "core/GameDef.h"
#include "core/Wrap32.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "world/MainCoreShell.h"
#include "world/MapWorld.h"
#include "world/ObjDropRes.h"

using platform::GameObject;
using platform::Log;

void ObjDrop::Register(platform::TypeRegistry& registry) { registry.Add<ObjDrop>("ObjDrop"); }

void ObjDrop::ClearImages() {
    m_strName.clear();
    m_strImageName.clear();
    m_strSoundName.clear();
    m_strImageDropName.clear();
    m_nImageTotalFrame = m_nImageTotalDir = m_nImageCurFrame = m_nImageCurDir = 0;
    m_uImageInterval = 0;
    m_nImageDropTotalFrame = m_nImageDropTotalDir = m_nImageDropCurFrame = m_nImageDropCurDir = 0;
    m_uImageDropInterval = 0;
}

void ObjDrop::ResetFields() {
    m_nID = -1;
    m_nDataID = m_nKind = m_nState = m_nDropState = m_nLifeTime = 0;
    ClearImages();
    m_nDrawFlag = 0;
    m_nMpsX = m_nMpsY = 0;
    m_nDir = 0;
    m_nColorID = 0;
}

// Anything not found is only logged, so the other methods test each reference before use.
void ObjDrop::Create() {
    ResetFields();
    m_odrObjDropRes = GetComponent<ObjDropRes>();
    if (!m_odrObjDropRes) Log::Write("Loi ObjDrop Create m_odrObjDropRes == null");
    m_scMainCoreShell.Reset();
    if (const GameObject* goMainCoreShell = GetWorld().FindWithTag("MainCoreShell")) {
        m_scMainCoreShell = goMainCoreShell->GetComponent<MainCoreShell>();
        if (!m_scMainCoreShell) Log::Write("Loi ObjDrop Create m_scMainCoreShell == null");
    } else {
        Log::Write("Loi ObjDrop Create goMainCoreShell == null");
    }
    m_sgSortingGroup = GetComponent<platform::SortingGroup>();
    m_bSortingOrderShown = false;
    SetStepFields(&m_nID, &m_bSortingOrderShown);
}

void ObjDrop::CreateAgain() {
    ResetFields();
    // Forces the next ActivateInMap to write the order, even if it equals the one from the
    // previous use.
    m_bSortingOrderShown = false;
    if (ObjDropRes* res = m_odrObjDropRes.Get()) res->CreateAgain();
}

void ObjDrop::UnCreateAgain() {
    // The rest stays as it was until the slot is taken again.
    ClearImages();
    if (ObjDropRes* res = m_odrObjDropRes.Get()) res->UnCreateAgain();
}

void ObjDrop::FixedUpdate() {
    // Ageing comes first; ActivateInMap then checks for itself whether the object is still active.
    Activate();
    ActivateInMap();
}

void ObjDrop::Activate() {
    GameObject* go = gameObject();
    if (!go || !go->ActiveSelf()) return;
    int32_t nLast = 0;
    switch (m_nKind) {
        case Obj_Kind_Body:
            nLast = 0;
            break;
        // What the server drops lies a while past its time, for a late pick-up to find it.
        case Obj_Kind_Item:
        case Obj_Kind_Money:
        case Obj_Kind_Prop:
            nLast = ObjDropDef::LIFETIME_GRACE;
            break;
        // Other kinds never age here and stay until something else removes them.
        default:
            return;
    }
    m_nLifeTime = Wrap32Sub(m_nLifeTime, 1);
    // A body with time 3 is removed on the third step, when the count reaches 0.
    if (m_nLifeTime > nLast) return;
    if (MainCoreShell* shell = m_scMainCoreShell.Get()) shell->RemoveObjDrop(go);
}

void ObjDrop::ActivateInMap() {
    GameObject* go = gameObject();
    const MainCoreShell* shell = m_scMainCoreShell.Get();
    const MapWorld* map = shell ? shell->m_scMapWorld.Get() : nullptr;
    if (!go || !go->ActiveSelf() || !map) return;
    go->SetLocalPosition(map->GetLocalPositionByMps(m_nMpsX, m_nMpsY));
    const int32_t nOrder = map->GetSortingOrderByMps(m_nMpsY);
    // The order is written only when it changes. It is noted as shown only once a group has taken
    // it, so a missing group is tried again next step.
    if (!m_bSortingOrderShown || nOrder != m_nSortingOrderShown)
        if (platform::SortingGroup* group = m_sgSortingGroup.Get()) {
            group->sortingOrder = nOrder;
            m_nSortingOrderShown = nOrder;
            m_bSortingOrderShown = true;
        }
}
