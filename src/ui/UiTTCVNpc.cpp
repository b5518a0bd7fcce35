#include "ui/UiTTCVNpc.h"

#include <string_view>

#include "core/Wrap32.h"
#include "platform/Log.h"
#include "platform/TypeRegistry.h"
#include "world/MapWorld.h"
#include "platform/World.h"
#include "ui/UiTTSDCayKy.h"
#include "world/MainCoreShell.h"
#include "world/MainPlayer.h"
#include "world/Npc.h"

using platform::GameObject;
using platform::Log;

void UiTTCVNpc::Register(platform::TypeRegistry& registry) {
    registry.Add<UiTTCVNpc>("UiTTCVNpc").Method("ChonNpc", &UiTTCVNpc::ChonNpc);
}

// Every character makes its head display from the template, so the partners are found by
// their tags rather than set in a scene.
void UiTTCVNpc::Create() {
    m_scMainCoreShell.Reset();
    m_scMainPlayer.Reset();
    m_goUiTTSDCayKy.Reset();
    const platform::World& world = GetWorld();
    if (GameObject* go = world.FindWithTag("MainCoreShell")) {
        m_scMainCoreShell = go->GetComponent<MainCoreShell>();
        if (!m_scMainCoreShell) Log::Write("Loi UiTTCVNpc Create m_scMainCoreShell == null");
    } else {
        Log::Write("Loi UiTTCVNpc Create goMainCoreShell == null");
    }
    if (GameObject* go = world.FindWithTag("MainPlayer")) {
        m_scMainPlayer = go->GetComponent<MainPlayer>();
        if (!m_scMainPlayer) Log::Write("Loi UiTTCVNpc Create m_scMainPlayer == null");
    } else {
        Log::Write("Loi UiTTCVNpc Create goMainPlayer == null");
    }
    GameObject* goMainUi = world.FindWithTag("MainUi");
    if (!goMainUi) {
        Log::Write("Loi UiTTCVNpc Create goMainUi == null");
        return;
    }
    // Each level takes the first child of its name and stops there, the bar being where the
    // scene puts it or nowhere.
    GameObject* go = goMainUi;
    for (std::string_view strName : {"UiGame", "UiTrungTam", "UiTTSuDung", "UiTTSDCayKy"})
        if (go) go = go->Find(strName);
    m_goUiTTSDCayKy = go;
    if (!m_goUiTTSDCayKy) Log::Write("Loi UiTTCVNpc Create m_goUiTTSDCayKy == null");
}

void UiTTCVNpc::ChonNpc() {
    MainCoreShell* shell = m_scMainCoreShell.Get();
    const MainPlayer* player = m_scMainPlayer.Get();
    if (!shell) return;
    GameObject* goTarget = shell->SearchNpcByUiNpc(gameObject());
    if (!goTarget) {
        shell->LockSomeoneAction(nullptr);
        return;
    }
    GameObject* goOwn = player ? player->m_goNpc.Get() : nullptr;
    const EN_NPC_RELATION nrRelation = shell->GetRelation(goOwn, goTarget);
    if (nrRelation == relation_dialog) {
        shell->LockSomeoneAction(goTarget);
    } else if (nrRelation == relation_enemy) {
        const GameObject* goBar = m_goUiTTSDCayKy.Get();
        const UiTTSDCayKy* bar = goBar ? goBar->GetComponent<UiTTSDCayKy>() : nullptr;
        if (!bar || !shell->LockSomeoneUseSkill(goTarget, Wrap32(bar->AttackSkillId())))
            shell->LockSomeoneAction(nullptr);
    }
    // The character walks to whatever was tapped, also after a lock that failed.
    if (const Npc* target = goTarget->GetComponent<Npc>()) {
        int32_t nX = 0;
        int32_t nY = 0;
        target->GetMpsPos(nX, nY);
        shell->GotoWhere(nX, nY, 0);
    }
}
