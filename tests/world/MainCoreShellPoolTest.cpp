// The world owner's pools, the npc request list and the stale-character rule.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "support/WorldBench.h"

using platform::GameObject;
using platform::LogCapture;
using testsupport::BarrierFile;
using testsupport::WorldBench;

namespace {

// Works on any of the three pools, whatever their length. The test for an empty slot comes before
// ActiveSelf, because a slot holds no object when its template was missing.
size_t ActiveCount(const auto& slots) {
    size_t n = 0;
    for (const auto& go : slots)
        if (go && go->ActiveSelf()) ++n;
    return n;
}

// Finds the slot by object identity and gives -1 for an object that is not in the npc pool, so
// tests can check which slot AddNpc took.
int32_t SlotOf(const MainCoreShell& shell, const GameObject* go) {
    for (size_t i = 0; i < shell.m_aGoNpc.size(); ++i)
        if (shell.m_aGoNpc[i].Get() == go) return static_cast<int32_t>(i);
    return -1;
}

class Pools : public ::testing::Test {
protected:
    // The map can only be made once the bench exists, which holds because this runs in the
    // constructor body. With 2 x 2 regions the first x off the right edge is 1024, and the tests
    // choose their points around that.
    Pools() { map = w.MakeMap(2, 2); }
    WorldBench w;
    // A plain pointer that does not follow a map change: after another map is loaded it must not
    // be used, and the new map is read from the shell instead.
    MapWorld* map = nullptr;
};

}  // namespace

TEST(PoolBuild, EverySlotHoldsAnInactiveChildOfTheWorldOwner) {
    WorldBench w;
    // The ASSERT inside this lambda only leaves the lambda, so an empty slot in one pool still
    // lets the other pools be checked.
    auto check = [&](const auto& slots, size_t n) {
        EXPECT_EQ(slots.size(), n);
        for (const auto& go : slots) {
            ASSERT_TRUE(go);
            EXPECT_FALSE(go->ActiveSelf());
            EXPECT_EQ(go->Parent(), w.shell->gameObject());
        }
    };
    check(w.shell->m_aGoNpc, 256);
    check(w.shell->m_aGoMissle, 500);
    check(w.shell->m_aGoObjDrop, 256);
    ASSERT_TRUE(w.shell->m_goSelectNpc);
    EXPECT_EQ(w.shell->m_goSelectNpc->Parent(), w.shell->gameObject());
    EXPECT_EQ(w.shell->m_nMeleeWeaponSkill[99], 53);
    EXPECT_EQ(w.shell->m_nRangeWeaponSkill[0], 2);
    EXPECT_EQ(w.shell->m_nHandSkill, 53);
    // The bench builds the shell and its pools without a map, so tests that place something call
    // MakeMap first.
    EXPECT_FALSE(w.shell->m_scMapWorld);
}

TEST(PoolBuild, MissingTemplatesLeaveSlotsEmptyAndTemplatesWithoutTheirComponentSaySo) {
    // The capture has to stand before the bench, because the messages counted below are written
    // while the bench builds the pools.
    LogCapture log;
    // The callback changes the prefab files under the bench's root before the pools are built from
    // them: one template disappears, the other stays loadable but has only a bare object.
    WorldBench w([](const std::filesystem::path& root) {
        std::filesystem::remove(root / "Prefab/Missle/Missle.prefab");
        testsupport::WriteText(root / "Prefab/ObjDrop/ObjDrop.prefab", R"({"objects": [{"name": "Bare"}]})");
    });
    for (const auto& go : w.shell->m_aGoMissle) EXPECT_FALSE(go);
    // One message for each of the 256 ground object slots. The missing missile template leaves its
    // slots empty without this kind of message.
    EXPECT_EQ(log.Count("Loi MainCoreShell Create scObjDrop != null"), 256u);
    EXPECT_EQ(log.Count("Loi MainCoreShell Create scMissle != null"), 0u);
    EXPECT_FALSE(log.ContainsText("m_aGoMissle"));
    // With a map present and the point on it, the null from AddMissle can only come from the empty
    // slots and not from the missing map.
    w.MakeMap(1, 1);
    EXPECT_EQ(w.shell->AddMissle(10, 10), nullptr);
    // An object without its component is never taken, nor reset.
    w.data->m_stObjDropData.aStMemberObjDropData.resize(1);
    // Data id 1 names the single row just made, so the row is valid and the refusal comes from the
    // pool.
    EXPECT_EQ(w.shell->AddObjDrop(1, 1, 0, 0, 0, 10, 10, {}), nullptr);
    EXPECT_EQ(w.shell->FindObjDropFree(), nullptr);
}

TEST(PoolBuild, MissingReferencesAreNamedInOneLine) {
    // A bare world takes the place of the bench, so the component starts with none of its
    // references set.
    platform::World world;
    // Without a bench the game types are registered by hand, before the component is added.
    RegisterGameTypes(platform::TypeRegistry::Instance());
    LogCapture log;
    world.CreateObject("MainCoreShell")->AddComponent<MainCoreShell>();
    // All six absent references must appear joined in a single log entry, in this order.
    EXPECT_TRUE(
        log.Contains("Loi MainCoreShell Create m_iUiDLTienDo == null || m_scMainUi == null || "
                     "m_scMainNetAgent == null || m_scMainData == null || m_scMainPlayer == null || "
                     "m_scUiTTDieuKhien == null"));
}

TEST_F(Pools, AFullPoolAndAnOffMapPointGiveNone) {
    EXPECT_EQ(w.shell->AddNpc(0, 1024, 10), nullptr);  // R of a 2 x 2 map
    EXPECT_EQ(w.shell->AddNpc(0, -1, 10), nullptr);
    // All 256 slots go to one point. The grid would have to show 256 there, but its counter holds
    // at 255.
    for (int i = 0; i < 256; ++i) ASSERT_NE(w.shell->AddNpc(0, 10, 10), nullptr) << i;
    EXPECT_EQ(map->GetRef(10, 10, obj_npc), 255);  // the count stops at its top
    // The point (600, 600) is on the map and unused, so only the full pool can refuse it. The next
    // check makes sure that a refused add has not raised the grid count.
    EXPECT_EQ(w.shell->AddNpc(0, 600, 600), nullptr);
    EXPECT_EQ(map->GetRef(600, 600, obj_npc), 0);
    EXPECT_EQ(w.shell->FindNpcFree(), nullptr);
    // The missile pool still has free slots here, so the null comes from the dropped map
    // reference.
    w.shell->m_scMapWorld.Reset();
    EXPECT_EQ(w.shell->AddMissle(10, 10), nullptr);
}

TEST_F(Pools, TakingAndGivingBackReusesTheLowestFreeSlot) {
    GameObject* a = w.shell->AddNpc(0, 100, 100);
    GameObject* b = w.shell->AddNpc(0, 200, 100);
    GameObject* c = w.shell->AddNpc(0, 300, 100);
    EXPECT_EQ((std::vector<int32_t>{SlotOf(*w.shell, a), SlotOf(*w.shell, b), SlotOf(*w.shell, c)}),
              (std::vector<int32_t>{0, 1, 2}));
    Npc* nb = b->GetComponent<Npc>();
    // AddNpc writes the point into the current, origin and previous position alike, so a reused
    // slot carries nothing over from its last character.
    EXPECT_EQ(
        (std::vector<int32_t>{nb->m_nMpsX, nb->m_nMpsY, nb->m_nOriginX, nb->m_nOriginY, nb->m_nPrevX, nb->m_nPrevY}),
        (std::vector<int32_t>{200, 100, 200, 100, 200, 100}));
    // The id is written by hand, since AddNpc takes none. The search must find it while the slot
    // is active and lose it after RemoveNpc, without anyone clearing the id.
    nb->m_uID = 77;
    EXPECT_EQ(w.shell->SearchNpcID(77), b);
    w.shell->RemoveNpc(b);
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_EQ(w.shell->SearchNpcID(77), nullptr);  // inactive slots are not searched
    EXPECT_EQ(map->GetRef(200, 100, obj_npc), 0);
    EXPECT_EQ(w.shell->FindNpcFree(), b);
    // Slots 0 and 2 are taken and slot 1 was given back, so the next character gets slot 1 and not
    // slot 3, and the active count returns to 3.
    EXPECT_EQ(w.shell->AddNpc(0, 400, 100), b);
    EXPECT_EQ(ActiveCount(w.shell->m_aGoNpc), 3u);
}

TEST(NpcSettingInfo, HighHalfIsTheSettingAndLowHalfTheSignedLevel) {
    struct Case {
        uint32_t info;
        int32_t idx, level;
    };
    // The halves are signed separately and nothing is borrowed between them: 0x0005FFFF gives
    // setting 5 and level -1, not setting 6. 0xFFFF0001 gives -1 and 1, and 0x7FFF8000 gives both
    // extremes, 32767 and -32768.
    for (const Case c : {Case{5u << 16 | 20u, 5, 20}, Case{5u << 16 | 0xFFFFu, 5, -1}, Case{0xFFFF0001u, -1, 1},
                         Case{0xFFFE0000u, -2, 0}, Case{0x7FFF8000u, 32767, -32768}}) {
        int32_t idx = 0, level = 0;
        // The table keeps the values unsigned so that patterns with the top bit set can be written
        // down; the cast hands the same bits to the signed parameter.
        MainCoreShell::SplitNpcSettingIdxInfo(static_cast<int32_t>(c.info), idx, level);
        EXPECT_EQ(idx, c.idx) << std::hex << c.info;
        EXPECT_EQ(level, c.level) << std::hex << c.info;
    }
}

TEST_F(Pools, RemovingACharacterOffTheMapOrTwiceLeavesTheGridAlone) {
    GameObject* a = w.shell->AddNpc(0, 100, 100);
    GameObject* b = w.shell->AddNpc(0, 100, 100);
    Npc* na = a->GetComponent<Npc>();
    // Writing the position directly skips the grid, so the count at (100, 100) still includes this
    // character while its own position points to no cell.
    na->m_nMpsX = 5000;  // it walked off the map without the grid knowing
    w.shell->RemoveNpc(a);
    EXPECT_FALSE(a->ActiveSelf());
    // The slot is freed, but with x at 5000 there is no cell to lower, so both counts stay.
    EXPECT_EQ(map->GetRef(100, 100, obj_npc), 2);
    w.shell->RemoveNpc(b);
    // The second call meets an inactive object and must not lower the count again: 2 goes to 1,
    // not to 0. The 1 that remains was left by the character that walked off.
    w.shell->RemoveNpc(b);
    EXPECT_EQ(map->GetRef(100, 100, obj_npc), 1);
    w.shell->RemoveNpc(nullptr);
    w.shell->RemoveNpc(w.shell->m_goSelectNpc.Get());  // no character on it
}

TEST_F(Pools, TheCharacterGridCountsEachCharacterOnceAcrossAddRemoveAndMapChange) {
    Npc* own = w.MakeOwn(700, 1500);
    for (int i = 0; i < 5; ++i) w.AddNpc(700, 1500);
    // The own character and the five others share the point, which makes 6.
    EXPECT_EQ(map->GetRef(700, 1500, obj_npc), 6);
    w.shell->RemoveAllNpcDontNpcMainPlayer();
    EXPECT_EQ(map->GetRef(700, 1500, obj_npc), 1);
    EXPECT_TRUE(own->gameObject()->ActiveSelf());
    // The loader moves the own count to the new grid; the old one goes with its scene.
    w.PackMap(2, "Two", "", BarrierFile(2, 0, 0, 1, 1));
    // A Ref is kept next to the plain pointer because it turns empty once the old map is
    // destroyed, which is what the test checks after the load.
    const platform::Ref<MapWorld> old = map;
    w.StartLoad(2, 500);
    w.RunUntilReading();
    EXPECT_FALSE(old);
    MapWorld* next = w.shell->m_scMapWorld.Get();
    ASSERT_TRUE(next);
    // The own character survives the load at the same position and must be counted exactly once on
    // the new grid: 0 would mean it was not carried over, 2 that it was added twice.
    EXPECT_EQ(next->GetRef(700, 1500, obj_npc), 1);
    w.AddNpc(700, 1500);
    EXPECT_EQ(next->GetRef(700, 1500, obj_npc), 2);
    // Unlike RemoveAllNpcDontNpcMainPlayer above, this also frees the own character, so the count
    // falls from 2 to 0.
    w.shell->RemoveAllNpc();
    EXPECT_EQ(next->GetRef(700, 1500, obj_npc), 0);
    EXPECT_FALSE(own->gameObject()->ActiveSelf());
}

TEST_F(Pools, MissilesCountOnTheObjectGridAndKeepTheirSlotWhileUnfilled) {
    GameObject* go = w.shell->AddMissle(300, 40);
    ASSERT_TRUE(go);
    Missle* m = go->GetComponent<Missle>();
    EXPECT_EQ(m->m_nMpsX, 300);
    EXPECT_EQ(m->m_nMpsY, 40);
    EXPECT_EQ(map->GetRef(300, 40, obj_object), 1);
    // An id of -1 marks a missile that was taken but not filled in yet. RemoveMissle leaves such a
    // slot active, so it cannot be handed out a second time in between.
    m->m_nMissleId = -1;
    w.shell->RemoveMissle(go);
    EXPECT_TRUE(go->ActiveSelf());
    m->m_nMissleId = 4;
    w.shell->RemoveMissle(go);
    EXPECT_FALSE(go->ActiveSelf());
    EXPECT_EQ(map->GetRef(300, 40, obj_object), 1);  // its own vanish handles its count
    // A map change frees every missile, filled in or not.
    GameObject* a = w.shell->AddMissle(1, 1);
    GameObject* b = w.shell->AddMissle(2, 2);
    a->GetComponent<Missle>()->m_nMissleId = -1;
    // Goes past the -1 rule of RemoveMissle, otherwise an unfilled missile would keep its slot
    // across the map change.
    w.shell->RemoveAllMissle();
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_FALSE(b->ActiveSelf());
}

TEST_F(Pools, GroundObjectsFromTheTableRowAndTheServersInfo) {
    MainDataDef::ST_MemberObjDropData row;
    row.nKind = Obj_Kind_Item;
    row.nLifeTime = 90;
    row.strName = "Tabled";
    row.strImageName = "img";
    row.nTotalFrame = 8;
    row.nTotalDir = 2;
    row.uInterval = 3;
    row.strImageDropName = "drop";
    row.nDropTotalFrame = 6;
    row.uDropInterval = 12;
    row.nDrawFlag = 1;
    auto& rows = w.data->m_stObjDropData.aStMemberObjDropData;
    // Data ids count from 1: id 1 is rows[0], an item, id 2 the money row and id 3 the box row.
    // The rows differ only in their kind.
    rows = {row, row, row};
    rows[1].nKind = Obj_Kind_Money;
    rows[2].nKind = Obj_Kind_Box;
    MainCoreShellDef::ST_KObjItemInfo info;
    info.m_nMovieFlag = 1;
    info.m_nColorID = 5;
    // Nine bytes are copied, with a zero after "Kiem" and text behind it, so the name has to be
    // read up to the first zero and not over the whole array.
    std::memcpy(info.m_szName.data(), "Kiem\0junk", 9);

    // With three rows the valid data ids are 1 to 3. Both 0 and 4 lie just outside and must give
    // no object.
    EXPECT_EQ(w.shell->AddObjDrop(1, 0, 0, 0, 0, 10, 10, info), nullptr);
    EXPECT_EQ(w.shell->AddObjDrop(1, 4, 0, 0, 0, 10, 10, info), nullptr);
    GameObject* go = w.shell->AddObjDrop(-3, 1, 1, 70, 9, 100, 200, info);
    ASSERT_TRUE(go);
    const ObjDrop* o = go->GetComponent<ObjDrop>();
    EXPECT_EQ(o->m_nID, 0);  // a negative world id becomes 0
    EXPECT_EQ(o->m_nDataID, 1);
    EXPECT_EQ(o->m_nKind, Obj_Kind_Item);
    EXPECT_EQ(o->m_nLifeTime, 90);
    // The name sent with the object wins over "Tabled" from the row, while the images and frame
    // counts come from the row.
    EXPECT_EQ(o->m_strName, "Kiem");
    EXPECT_EQ(o->m_strImageName, "img");
    EXPECT_EQ(o->m_strImageDropName, "drop");
    // The direction passed in was 70 and is stored as 0, whereas the 3 used in the loop below is
    // kept. The colour 5 comes from the server's info.
    EXPECT_EQ((std::vector<int32_t>{o->m_nImageTotalFrame, o->m_nImageTotalDir, o->m_nImageDropTotalFrame,
                                    o->m_nDrawFlag, o->m_nMpsX, o->m_nMpsY, o->m_nDir, o->m_nState, o->m_nColorID}),
              (std::vector<int32_t>{8, 2, 6, 1, 100, 200, 0, 1, 5}));
    EXPECT_EQ(o->m_uImageInterval, 3u);
    EXPECT_EQ(o->m_uImageDropInterval, 12u);
    EXPECT_EQ(map->GetRef(100, 200, obj_object), 1);

    struct Case {
        int32_t dataId;
        int32_t movie;
        int32_t dropState;
    };
    // The drop state is 1 only for an item with the movie flag set. Money and boxes get 0 even
    // with the flag, and an item without the flag gets 0 too.
    for (const Case c : {Case{1, 1, 1}, Case{1, 0, 0}, Case{2, 1, 0}, Case{3, 1, 0}}) {
        info.m_nMovieFlag = c.movie;
        GameObject* g = w.shell->AddObjDrop(40 + c.dataId, c.dataId, -1, 3, 0, 5, 5, info);
        ASSERT_TRUE(g);
        EXPECT_EQ(g->GetComponent<ObjDrop>()->m_nDropState, c.dropState) << c.dataId << " " << c.movie;
        EXPECT_EQ(g->GetComponent<ObjDrop>()->m_nDir, 3);
        EXPECT_EQ(w.shell->FindObjDropID(40 + c.dataId), g);
        w.shell->RemoveObjDrop(g);
    }
    // RemoveObjDrop lowers the object grid itself, unlike RemoveMissle, so four adds and four
    // removals at this point end at 0.
    EXPECT_EQ(map->GetRef(5, 5, obj_object), 0);
    w.shell->RemoveAllObjDrop();
    EXPECT_FALSE(go->ActiveSelf());
    EXPECT_EQ(map->GetRef(100, 200, obj_object), 0);
}

TEST_F(Pools, NpcRequestsAreAskedOnceUntilAnsweredOrLapsed) {
    // Requests are stamped with the map's tick, so the test sets the clock by hand.
    map->m_uCurrentTime = 1000;
    EXPECT_TRUE(w.shell->InsertNpcRequest(9));
    EXPECT_FALSE(w.shell->InsertNpcRequest(9));
    EXPECT_TRUE(w.shell->IsNpcRequestExist(9));
    w.shell->RemoveNpcRequest(9);
    EXPECT_FALSE(w.shell->IsNpcRequestExist(9));
    EXPECT_TRUE(w.shell->InsertNpcRequest(9));

    // The request was stamped at 1000. An age of 180 ticks still counts as pending, and 181 is the
    // first that has lapsed.
    map->m_uCurrentTime = 1180;
    EXPECT_TRUE(w.shell->IsNpcRequestExist(9));
    map->m_uCurrentTime = 1181;  // a full synchronisation that never came
    EXPECT_FALSE(w.shell->IsNpcRequestExist(9));
    EXPECT_TRUE(w.shell->InsertNpcRequest(9));
    // The lapsed entry must not stay beside the new one: there is one entry, carrying the new
    // stamp 1181.
    EXPECT_EQ(w.shell->m_lStRequestNpc.size(), 1u);
    EXPECT_EQ(w.shell->m_lStRequestNpc[0].dwRequestTime, 1181u);

    // Without a map nothing lapses.
    w.shell->m_scMapWorld.Reset();
    EXPECT_TRUE(w.shell->IsNpcRequestExist(9));
    EXPECT_TRUE(w.shell->InsertNpcRequest(10));
    // With no map there is no clock to read, so the stamp is 0.
    EXPECT_EQ(w.shell->m_lStRequestNpc.back().dwRequestTime, 0u);

    // A full list drops its oldest entry.
    for (uint32_t id = 100; id < 355; ++id) ASSERT_TRUE(w.shell->InsertNpcRequest(id));
    // The list held 9 and 10, and the loop adds the 255 ids from 100 to 354. That makes 257 for
    // 256 places, so only the oldest, 9, is pushed out, and 355 then pushes out 10.
    EXPECT_EQ(w.shell->m_lStRequestNpc.size(), 256u);
    EXPECT_FALSE(w.shell->IsNpcRequestExist(9));
    EXPECT_TRUE(w.shell->IsNpcRequestExist(10));
    EXPECT_TRUE(w.shell->InsertNpcRequest(355));
    EXPECT_FALSE(w.shell->IsNpcRequestExist(10));
    EXPECT_TRUE(w.shell->IsNpcRequestExist(355));
    EXPECT_EQ(w.shell->m_lStRequestNpc.size(), 256u);

    w.shell->CreateAgain();
    EXPECT_TRUE(w.shell->m_lStRequestNpc.empty());
}

TEST_F(Pools, StaleCharactersAreDroppedAfter180TicksWithoutARefresh) {
    struct Case {
        const char* name;
        uint32_t stamp;
        uint32_t tick;
        bool kept;
    };
    // The age is the tick minus the stamp, taken so that it survives the wrap: from 0xFFFFFFF0 to
    // 20 is 36 ticks. A tick set back from 1000 to 995 gives -5, which must count as fresh and not
    // as a huge unsigned age.
    const Case cases[] = {
        {"180 ticks", 20, 200, true},
        {"181 ticks", 20, 201, false},
        {"across 2^31", 0x7FFFFFF0u, 0x80000000u + 100u, true},
        {"above 2^31", 0x90000000u, 0x90000000u + 180u, true},
        {"above 2^31, stale", 0x90000000u, 0x90000000u + 181u, false},
        {"across the wrap", 0xFFFFFFF0u, 20, true},
        {"tick set back by 5", 1000, 995, true},
    };
    for (const Case& c : cases) {
        Npc* own = w.MakeOwn(10, 10);
        Npc* other = w.AddNpc(10, 10);
        // Both get the same stamp, so in the stale cases the own character is just as old and
        // stays only because it is exempt.
        own->m_nSyncSignal = other->m_nSyncSignal = static_cast<int32_t>(c.stamp);
        map->m_uCurrentTime = c.tick;
        w.shell->CheckBalance();
        EXPECT_EQ(other->gameObject()->ActiveSelf(), c.kept) << c.name;
        EXPECT_TRUE(own->gameObject()->ActiveSelf()) << c.name;
        // Empties the pool so that the next case starts with no characters left over.
        w.shell->RemoveAllNpc();
    }
}

TEST_F(Pools, TheMapTickDrivesTheRuleAndNothingRunsWithoutAMap) {
    Npc* other = w.AddNpc(10, 10);
    other->m_nSyncSignal = 0;
    // Each fixed step moves the tick on by one. Five steps reach 180, where a character stamped 0
    // is still kept, and the sixth reaches 181 and drops it within that same step.
    map->m_uCurrentTime = 175;
    for (int i = 0; i < 5; ++i) w.world.RunFixedStep();
    EXPECT_TRUE(other->gameObject()->ActiveSelf());
    w.world.RunFixedStep();
    EXPECT_EQ(map->m_uCurrentTime, 181u);
    EXPECT_FALSE(other->gameObject()->ActiveSelf());

    other = w.AddNpc(10, 10);
    other->m_nSyncSignal = 0;
    // The tick stood at 181, so this character with stamp 0 would be dropped if the map were still
    // set. Without it CheckBalance has no clock and leaves everyone alone.
    w.shell->m_scMapWorld.Reset();
    w.shell->CheckBalance();
    EXPECT_TRUE(other->gameObject()->ActiveSelf());
}

TEST_F(Pools, CreateAgainResetsEverySlotAndDropsTheMap) {
    w.MakeOwn(10, 10);
    w.AddNpc(20, 20);
    w.shell->AddMissle(30, 30);
    w.data->m_stObjDropData.aStMemberObjDropData.resize(1);
    w.shell->AddObjDrop(1, 1, 0, 0, 0, 40, 40, {});
    // The selection marker is taken off its parent on purpose, to show that CreateAgain hangs it
    // back under the shell.
    w.shell->m_goSelectNpc->SetParent(nullptr);
    w.shell->m_bEnterGamePlaying = true;
    w.shell->CreateAgain();
    // The sum takes in the own character as well, which a reset does not spare.
    EXPECT_EQ(ActiveCount(w.shell->m_aGoNpc) + ActiveCount(w.shell->m_aGoMissle) + ActiveCount(w.shell->m_aGoObjDrop),
              0u);
    EXPECT_EQ(w.shell->m_goSelectNpc->Parent(), w.shell->gameObject());
    EXPECT_FALSE(w.shell->m_bEnterGamePlaying);
    EXPECT_FALSE(w.shell->m_scMapWorld);
    // The slots are free again, but nothing can be placed until a new map is set.
    EXPECT_EQ(w.shell->AddNpc(0, 10, 10), nullptr);
}

TEST_F(Pools, SearchByHeadDisplay) {
    w.AddNpc(10, 10);
    Npc* b = w.AddNpc(20, 20);
    GameObject* head = w.world.CreateObject("Head");
    b->m_goUiNpc = head;
    EXPECT_EQ(w.shell->SearchNpcByUiNpc(head), b->gameObject());
    // A null head must match nobody, not even the first character, whose m_goUiNpc the test does
    // not set.
    EXPECT_EQ(w.shell->SearchNpcByUiNpc(nullptr), nullptr);
}
