// What a missile touches and shows: the hit test by height and collide range, piercing, the
// hit effects by damage range with their slots and the attached-effect list, the hit
// effect's animator and lifetime, and the fly effect's direction, speed, height and order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameMath.h"
#include "platform/Animator.h"
#include "platform/SpriteRenderer.h"
#include "support/MissleWorld.h"

using platform::GameObject;
using testsupport::EffectProbe;
using testsupport::MissleWorld;
using testsupport::ST_Shot;
using SD = SkillDef;

namespace {

// A missile that stands still where it is placed: each flight step is a hit test there.
MissleLib Standing(int32_t nHeight = 10) {
    MissleLib lib = MissleWorld::Template();
    lib.m_nHeight = nHeight << 10;
    return lib;
}

constexpr int32_t X = 1008, Y = 1008;  // the middle of a cell, far from the launcher

// A point nCellsX, nCellsY cells away from (X, Y).
int32_t At(int32_t v, int32_t cells) { return v + 32 * cells; }

// Hit effects made so far (fly effects are journaled too).
size_t Effects() {
    size_t n = 0;
    for (const std::string& name : EffectProbe::Journal()) n += name == MissleWorld::HIT ? 1u : 0u;
    return n;
}

std::vector<SD::EN_MissleEventType> EventKinds() {
    std::vector<SD::EN_MissleEventType> out;
    for (const auto& e : MissleWorld::Events()) out.push_back(e.metEvent);
    return out;
}

GameObject* FirstEffectChild(const GameObject* parent, std::string_view name) {
    for (GameObject* child : parent->Children())
        if (child->Name() == name && !child->IsDestroyQueued()) return child;
    return nullptr;
}

}  // namespace

TEST(MissleHit, HeightDecidesBetweenGroundHitAndPassingOver) {
    struct Case {
        int32_t nHeight;
        bool bHit, bActive;
        size_t effects;
        std::vector<SD::EN_MissleEventType> events;
    };
    // On the ground it shows its effects (it explodes by itself) and ends without a hit.
    for (const Case& c :
         {Case{0, false, false, 1, {SD::Missle_VanishEvent}},
          Case{20, true, false, 1, {SD::Missle_CollideEvent, SD::Missle_VanishEvent}}, Case{21, false, true, 0, {}}}) {
        MissleWorld mw;
        mw.SkillRecord().m_bCollideEvent = true;
        mw.SkillRecord().m_bVanishedEvent = true;
        const Npc* target = mw.AddTarget(X + 5, Y);
        MissleLib lib = Standing(c.nHeight);
        lib.m_bAutoExplode = true;
        lib.m_nDamageRange = 1;
        Missle* m = mw.Place(lib, {.nX = X, .nY = Y});
        m->FirstFrameFixed();
        EXPECT_EQ(m->m_goColiNpc[0].Get() == target->gameObject(), c.bHit) << c.nHeight;
        EXPECT_EQ(MissleWorld::Active(m), c.bActive) << c.nHeight;
        EXPECT_EQ(Effects(), c.effects) << c.nHeight;
        EXPECT_EQ(EventKinds(), c.events) << c.nHeight;
    }
}

TEST(MissleHit, CollideRangesSearchTheirCellsColumnByColumnFromTheLeft) {
    struct Case {
        int32_t nRange;
        bool bOwnCell;  // a character stands in the missile's own cell too
        int want;  // 0 none, 1 the own cell's, 2 the one left and below, 3 the one right and above
    };
    for (const Case& c : {Case{0, false, 0}, Case{1, false, 0}, Case{2, false, 2}, Case{0, true, 1}, Case{1, true, 1},
                          Case{2, true, 2}, Case{-1, true, 0}, Case{2147483647, false, 2}}) {
        MissleWorld mw;
        const Npc* right = mw.AddTarget(At(X, 1), At(Y, -1));
        const Npc* left = mw.AddTarget(At(X, -1), At(Y, 2));
        const Npc* own = c.bOwnCell ? mw.AddTarget(X, Y) : nullptr;
        MissleLib lib = Standing();
        lib.m_nCollideRange = c.nRange;
        lib.m_bCollideVanish = false;
        Missle* m = mw.Place(lib, {.nX = X, .nY = Y});
        m->FirstFrameFixed();
        const GameObject* want[] = {nullptr, own ? own->gameObject() : nullptr, left->gameObject(),
                                    right->gameObject()};
        EXPECT_EQ(m->m_goColiNpc[0].Get(), want[c.want]) << c.nRange << " " << c.bOwnCell;
        EXPECT_FALSE(m->m_goColiNpc[1]) << c.nRange;
    }
}

TEST(MissleHit, APiercingMissileTouchesOnlyItsFirstCharacterWhileItStaysOnIt) {
    MissleWorld mw;
    mw.SkillRecord().m_bCollideEvent = true;
    const Npc* first = mw.AddTarget(X, Y);
    mw.AddTarget(At(X, 1), Y);  // later in the search order
    MissleLib lib = Standing();
    lib.m_nCollideRange = 2;
    lib.m_bCollideVanish = false;
    lib.m_nDamageRange = 1;
    Missle* m = mw.Place(lib, {.nX = X, .nY = Y});
    m->FirstFrameFixed();
    mw.Step(3);
    EXPECT_TRUE(MissleWorld::Active(m));
    EXPECT_EQ(m->m_msMissleStatus, SD::MS_DoFly);
    EXPECT_EQ(m->m_goColiNpc[0].Get(), first->gameObject());
    EXPECT_FALSE(m->m_goColiNpc[1]);
    EXPECT_EQ(EventKinds(), std::vector<SD::EN_MissleEventType>{SD::Missle_CollideEvent});
    EXPECT_EQ(Effects(), 1u);
}

TEST(MissleHit, TwentyHitSlotsFullTurnLaterTouchesIntoEffectsOnly) {
    MissleWorld mw;
    mw.SkillRecord().m_bCollideEvent = true;
    mw.AddTarget(X, Y);
    Missle* m = mw.Place(Standing(), {.nX = X, .nY = Y});
    for (auto& slot : m->m_goColiNpc) slot = mw.launcher->gameObject();
    EXPECT_EQ(m->CheckCollision(), 1);
    EXPECT_TRUE(MissleWorld::Active(m));
    EXPECT_TRUE(MissleWorld::Events().empty());
}

TEST(MissleHit, DamageRangesCoverTheSquareOfHalfTheirSize) {
    struct Case {
        int32_t nRange;
        int32_t want;
    };
    for (const Case& c : {Case{3, 9}, Case{1, 1}, Case{0, 0}, Case{4, 20}, Case{2147483647, 20}}) {
        MissleWorld mw;
        for (int32_t dx = -2; dx <= 2; ++dx)
            for (int32_t dy = -2; dy <= 2; ++dy) mw.AddTarget(At(X, dx), At(Y, dy));
        MissleLib lib = Standing();
        lib.m_nDamageRange = c.nRange;
        Missle* m = mw.Place(lib, {.nX = X, .nY = Y});
        EXPECT_EQ(m->ProcessCollision(), c.want) << c.nRange;
        EXPECT_EQ(Effects(), static_cast<size_t>(c.want)) << c.nRange;
        // Each character shows its effect once, and twenty of them at most.
        EXPECT_EQ(m->ProcessCollision(), 0) << c.nRange;
    }
}

TEST(MissleHit, NoLauncherOrAClientSentSkillShowsNoEffects) {
    MissleWorld mw;
    mw.AddTarget(X, Y);
    MissleLib lib = Standing();
    lib.m_nDamageRange = 1;
    Missle* bare = mw.Place(lib, {.nX = X, .nY = Y});
    bare->m_goLauncher.Reset();
    EXPECT_EQ(bare->ProcessCollision(), 0);
    Missle* sent = mw.Place(lib, {.nX = X, .nY = Y});
    sent->m_bClientSend = true;
    EXPECT_EQ(sent->ProcessCollision(), 0);
    EXPECT_EQ(Effects(), 0u);
}

TEST(MissleHit, AttachedEffectsComeOncePerCharacterAndGroundEffectsAtEveryTouch) {
    struct Case {
        bool bFollow;
        uint32_t uInterval;
        size_t effects;  // after two touches
    };
    for (const Case& c : {Case{true, 1, 1}, Case{true, 0, 1}, Case{false, 1, 2}, Case{false, 0, 1}}) {
        MissleWorld mw;
        const Npc* target = mw.AddTarget(X, Y);
        MissleLib lib = Standing();
        lib.m_nDamageRange = 1;
        lib.m_bFollowNpcWhenCollid = c.bFollow;
        lib.m_uDamageInterval = c.uInterval;
        Missle* m = mw.Place(lib, {.nX = X, .nY = Y});
        EXPECT_EQ(m->ProcessCollision(), 1);
        m->ProcessCollision();
        EXPECT_EQ(Effects(), c.effects) << c.bFollow << c.uInterval;
        EXPECT_EQ(FirstEffectChild(target->gameObject(), MissleWorld::HIT) != nullptr, c.bFollow);
        EXPECT_EQ(m->m_lGoNpcEffect.size(), c.bFollow ? 1u : 0u);
    }
}

TEST(MissleHit, AHitEffectPlaysItsFramesAtItsSpeedAndEndsWithThem) {
    MissleWorld mw;
    Npc* target = mw.AddTarget(X, Y);
    Missle* m = mw.Place(Standing(), {.nX = X, .nY = Y});
    m->m_nDirRes = 20;
    ASSERT_TRUE(m->CreateSpecialEffect(SD::MS_DoCollision, X, Y, 0, target->gameObject()));
    GameObject* hit = FirstEffectChild(target->gameObject(), MissleWorld::HIT);
    ASSERT_NE(hit, nullptr);
    const auto* anim = hit->GetComponent<platform::Animator>();
    EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 3.0f);  // 18 / (2 x 24 / 8)
    EXPECT_FLOAT_EQ(anim->GetFloat("Dir"), static_cast<float>(GameMath::DirToDir8(20, 64)));
    EXPECT_FLOAT_EQ(hit->LocalPosition().y, -0.005f);
    EXPECT_EQ(hit->GetComponent<platform::SpriteRenderer>()->sortingOrder, 20);
    // (24 x 2 / 8) / 18 = 0.333 seconds: six steps of the design rate.
    mw.Step(5);
    EXPECT_NE(FirstEffectChild(target->gameObject(), MissleWorld::HIT), nullptr);
    mw.Step(3);
    EXPECT_EQ(FirstEffectChild(target->gameObject(), MissleWorld::HIT), nullptr);
    // Again for the same character: no second attached effect, and another status shows none.
    EXPECT_FALSE(m->CreateSpecialEffect(SD::MS_DoCollision, X, Y, 0, target->gameObject()));
    EXPECT_TRUE(m->CreateSpecialEffect(SD::MS_DoFly, X, Y, 0, nullptr));
    EXPECT_EQ(Effects(), 1u);
}

TEST(MissleHit, AGroundEffectStandsUnderTheCharacterInItsRowsOrder) {
    MissleWorld mw;
    Missle* m = mw.Place(Standing(), {.nX = X, .nY = Y});
    // A hit animation without directions lives as one of one direction: 48 / 18 seconds.
    m->m_nCollisionAnimDir = 0;
    ASSERT_TRUE(m->CreateSpecialEffect(SD::MS_DoCollision, 700, 900, 0, nullptr));
    GameObject* hit = nullptr;
    for (GameObject* root : mw.w.world.Roots())
        if (root->Name() == MissleWorld::HIT) hit = root;
    ASSERT_NE(hit, nullptr);
    const platform::Vec3 want = mw.map->GetLocalPositionByMps(700, 895);
    EXPECT_FLOAT_EQ(hit->Position().x, want.x);
    EXPECT_FLOAT_EQ(hit->Position().y, want.y);
    EXPECT_EQ(hit->GetComponent<platform::SpriteRenderer>()->sortingOrder, 895 - 32768);
    EXPECT_FLOAT_EQ(hit->GetComponent<platform::Animator>()->GetFloat("Speed"), 0.0f);
    const platform::Ref<GameObject> ref = hit;
    mw.Step(45);
    EXPECT_TRUE(ref);
    mw.Step(8);
    EXPECT_FALSE(ref);
}

TEST(MissleHit, TheFlyEffectFollowsTheMissileWithItsDirectionSpeedHeightAndOrder) {
    struct Case {
        int32_t nDir;
        bool bLoop;
        int32_t nStart;
        float fSpeed;
        uint32_t writes;  // "Dir" is written only for a direction that differs from the last shown
    };
    for (const Case& c : {Case{0, false, 4, 0.5f, 1}, Case{8, true, 0, 9.0f, 2}, Case{0, true, 0, 9.0f, 1}}) {
        MissleWorld mw;
        MissleLib lib = Standing();
        lib.m_bLoopAnim = c.bLoop;
        lib.m_nLifeTime = 36;  // from start 4 to its end at 40: 18 / 36
        Missle* m = mw.Place(lib, {.nX = X, .nY = Y, .nDir = c.nDir, .nStart = c.nStart});
        m->FirstFrameFixed();
        mw.Step(c.nStart);
        GameObject* fly = m->m_goFlyMissleRes.Get();
        ASSERT_NE(fly, nullptr) << c.nDir;
        EXPECT_EQ(fly->Parent(), m->gameObject());
        const auto* anim = fly->GetComponent<platform::Animator>();
        EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), c.fSpeed) << c.nDir;
        EXPECT_FLOAT_EQ(anim->GetFloat("Dir"), static_cast<float>(GameMath::DirToDir8(c.nDir, 64)));
        mw.Step(2);
        EXPECT_EQ(anim->FloatWriteCount(), c.writes) << c.nDir;
        // Height 10: ((10 x 887) >> 10) / 100 above the missile.
        EXPECT_FLOAT_EQ(fly->LocalPosition().y, 0.08f);
        EXPECT_EQ(fly->GetComponent<platform::SpriteRenderer>()->sortingOrder, Y - 32768);
        const platform::Vec3 want = mw.map->GetLocalPositionByMps(X, Y);
        EXPECT_FLOAT_EQ(m->gameObject()->Position().x, want.x);
        // Given back to the pool, the missile takes its fly effect with it.
        const platform::Ref<GameObject> ref = fly;
        m->DoVanish();
        mw.Step();
        EXPECT_FALSE(ref);
    }
}

TEST(MissleHit, CellsAwayBeyondThirtyTwoBitsLieOffTheMap) {
    MissleWorld mw;
    Missle* m = mw.Place(Standing(), {.nX = X, .nY = Y});
    struct Case {
        int32_t nSrcX, nOffX, nOffY;
        bool bOn;
        int32_t nX, nY;
    };
    // 32 x (2^31 - 1) wraps to -32 in 32 bits, which would be a point beside the source.
    for (const Case& c :
         {Case{X, 1, -1, true, X + 32, Y - 32}, Case{X, 2147483647, 0, false, 0, 0},
          Case{X, 0, -2147483647 - 1, false, 0, 0}, Case{-1, 1, 0, false, 0, 0}, Case{X, 40, 0, false, 0, 0}}) {
        int32_t nX = 7, nY = 7;
        EXPECT_EQ(m->GetOffsetAxis(c.nSrcX, Y, c.nOffX, c.nOffY, nX, nY), c.bOn) << c.nOffX << " " << c.nOffY;
        EXPECT_EQ(std::make_pair(nX, nY), std::make_pair(c.nX, c.nY)) << c.nOffX << " " << c.nOffY;
    }
}
