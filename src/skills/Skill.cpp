#include "skills/Skill.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "world/MainCoreShell.h"
#include "world/MainPlayer.h"

void Skill::Create(platform::Ref<MainCoreShell> scMainCoreShell, platform::Ref<MainPlayer> scMainPlayer) {
    // Every list is at full capacity with id-0 entries, so readers may walk all of it.
    *this = Skill{};
    m_scMainCoreShell = scMainCoreShell;
    m_scMainPlayer = scMainPlayer;
}

void Skill::FindPartners(platform::Ref<MainCoreShell>& scMainCoreShell, platform::Ref<MainPlayer>& scMainPlayer) {
    using platform::Log;
    const platform::World* world = platform::World::Current();
    scMainCoreShell.Reset();
    scMainPlayer.Reset();
    platform::GameObject* goMainCoreShell = world ? world->FindWithTag("MainCoreShell") : nullptr;
    if (!goMainCoreShell) {
        Log::Write("Loi Skill Create goMainCoreShell == null");
    } else {
        scMainCoreShell = goMainCoreShell->GetComponent<MainCoreShell>();
        if (!scMainCoreShell) Log::Write("Loi Skill Create m_scMainCoreShell == null");
    }
    platform::GameObject* goMainPlayer = world ? world->FindWithTag("MainPlayer") : nullptr;
    if (!goMainPlayer) {
        Log::Write("Loi Skill Create goMainPlayer == null");
    } else {
        scMainPlayer = goMainPlayer->GetComponent<MainPlayer>();
        if (!scMainPlayer) Log::Write("Loi Skill Create m_scMainPlayer == null");
    }
}

bool Skill::Cast(platform::GameObject*, int32_t, int32_t, platform::GameObject*, int32_t,
                 SkillDef::EN_eSkillLauncherType) const {
    return false;
}

void Skill::FlyEvent(Missle* mMissle) const { OnMissleEvent(SkillDef::Missle_FlyEvent, mMissle); }

void Skill::Collidsion(Missle* mMissle) const { OnMissleEvent(SkillDef::Missle_CollideEvent, mMissle); }

void Skill::Vanish(Missle* mMissle) const { OnMissleEvent(SkillDef::Missle_VanishEvent, mMissle); }

bool Skill::OnMissleEvent(SkillDef::EN_MissleEventType metEvent, Missle* mMissle) const {
    if (!mMissle) return false;
    if (m_fnMissleEventWatch) m_fnMissleEventWatch(*this, metEvent, *mMissle);
    return false;
}
