// Ground objects: their lifetime by kind, their place and draw order on the map, their small
// setters, and the frame their sprite shows, with the drop animation an item plays once.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "core/GameDef.h"
#include "platform/Log.h"
#include "platform/SortingGroup.h"
#include "platform/SpriteRenderer.h"
#include "support/SpriteSheets.h"
#include "world/CharacterWorld.h"
#include "world/MainCoreShell.h"
#include "world/MainPlayer.h"
#include "world/MapWorld.h"
#include "world/ObjDrop.h"
#include "world/ObjDropRes.h"

using platform::GameObject;
using platform::SpriteRenderer;
using testsupport::CharacterWorld;
using testsupport::Rgba;
using MDD = MainDataDef;

namespace {

// Puts the frame number into the red channel, so the frames of a test sheet differ from each
// other. The cast to one byte keeps them distinct up to 255, far above the 16 frames used here.
Rgba FrameColour(int32_t i) { return Rgba{static_cast<uint8_t>(i), 0, 0, 255}; }

class GroundObjects : public ::testing::Test {
protected:
    // Row n of the table is added as data id n + 1.
    ObjDrop* Add(const MDD::ST_MemberObjDropData& row, int32_t x = 300, int32_t y = 300, int32_t nDir = 0,
                 bool bMovie = false) {
        // The rows only grow within a test, so a row's data id stays valid for the objects added
        // before it.
        auto& rows = w.bench.data->m_stObjDropData.aStMemberObjDropData;
        rows.push_back(row);
        MainCoreShell::ST_KObjItemInfo info;
        info.m_nMovieFlag = bMovie ? 1 : 0;
        // The row count after the push is the data id, and 1000 more is the world id: the first
        // object has data id 1 and world id 1001. Both are unique within a test.
        GameObject* go = w.bench.shell->AddObjDrop(static_cast<int32_t>(rows.size()) + 1000,
                                                   static_cast<int32_t>(rows.size()), -1, nDir, 0, x, y, info);
        // Null when the shell adds no object, so a test that depends on the object has to assert
        // it.
        return go ? go->GetComponent<ObjDrop>() : nullptr;
    }
    static MDD::ST_MemberObjDropData Row(int32_t nKind, int32_t nLifeTime) {
        MDD::ST_MemberObjDropData row;
        row.nKind = nKind;
        row.nLifeTime = nLifeTime;
        return row;
    }
    static ObjDropRes* Res(ObjDrop* obj) { return obj->m_odrObjDropRes.Get(); }
    static SpriteRenderer* Sprite(ObjDrop* obj) { return Res(obj)->m_srObjDropRes.Get(); }
    // Runs the world until the loading flag falls. True means only that the load is over, not that
    // a sheet was found, because a failed load lowers the flag too.
    bool Loaded(ObjDrop* obj) {
        return testsupport::LoadFramesUntil(w.bench.world, [&] { return !Res(obj)->m_bObjDropLoading; });
    }
    // The frame a sprite shows, by its colour; -1 for none.
    static int32_t FrameShown(ObjDrop* obj) {
        // Finds the frame by comparing the sprite's source rectangle with those of the loaded
        // sheet; the index is counted over all directions.
        const SpriteRenderer* sr = Sprite(obj);
        if (!sr->HasSource()) return -1;
        const auto& frames = Res(obj)->m_stObjDropResTextureData.aStObjDropResFrameTextureData;
        for (size_t i = 0; i < frames.size(); ++i)
            if (sr->SourceRect() == platform::RectI{frames[i].nX, frames[i].nY, frames[i].nW, frames[i].nH})
                return static_cast<int32_t>(i);
        // A sprite that shows something which is no frame of its sheet. Kept apart from -1 so that
        // a wrong rectangle is not taken for a hidden sprite.
        return -2;
    }

    CharacterWorld w;
};

}  // namespace

// A corpse goes when its lifetime is used up; what the server drops lies 100 steps past it;
// the rest stays until the world owner takes it away.
TEST_F(GroundObjects, EachKindLastsItsOwnTime) {
    struct Case {
        int32_t kind, lifeTime;
        int removedInStep;  // 0: still there after 300 steps
    };
    // Each step lowers the lifetime by one and then compares. A corpse of 3 reaches 0 in step 3,
    // and one of 0 or less is past its end in step 1. An item of 5 reaches -100 in step 105, while
    // a prop of -150 is already below -100 in step 1.
    for (const Case& c :
         {Case{Obj_Kind_Body, 3, 3}, Case{Obj_Kind_Body, 0, 1}, Case{Obj_Kind_Body, -7, 1}, Case{Obj_Kind_Item, 0, 100},
          Case{Obj_Kind_Item, 5, 105}, Case{Obj_Kind_Money, 0, 100}, Case{Obj_Kind_Prop, 0, 100},
          Case{Obj_Kind_Prop, -150, 1},
          // The table's lifetime counts down with the game's wrap: the lowest
          // value turns into the highest.
          Case{Obj_Kind_Item, INT32_MIN, 0}, Case{Obj_Kind_Box, 0, 0}, Case{Obj_Kind_Door, 0, 0},
          Case{Obj_Kind_Trap, 0, 0}, Case{Obj_Kind_MapObj, 0, 0}, Case{Obj_Kind_LoopSound, 0, 0},
          Case{Obj_Kind_RandSound, 0, 0}, Case{Obj_Kind_Light, 0, 0}, Case{Obj_Kind_Num, 0, 0}, Case{-1, 0, 0}}) {
        ObjDrop* obj = Add(Row(c.kind, c.lifeTime));
        ASSERT_NE(obj, nullptr);
        EXPECT_EQ(w.map->GetRef(300, 300, obj_object), 1);
        int removed = 0;
        // Stops at the first step that finds the object inactive; 300 steps are well past the
        // longest finite case of 105.
        for (int step = 1; step <= 300 && !removed; ++step) {
            w.Step();
            if (!obj->gameObject()->ActiveSelf()) removed = step;
        }
        EXPECT_EQ(removed, c.removedInStep) << "kind " << c.kind << " lifetime " << c.lifeTime;
        if (removed) {
            EXPECT_EQ(w.map->GetRef(300, 300, obj_object), 0);
            if (c.kind != Obj_Kind_Body) {
                EXPECT_LE(obj->m_nLifeTime, -100);
            }
        } else {
            // The lasting kinds have to be taken away by hand, or the next case would find two
            // objects on the same cell.
            w.bench.shell->RemoveObjDrop(obj->gameObject());
        }
    }
}

// Without a map the world owner cannot take the object away: it lies on and asks again.
TEST_F(GroundObjects, AnObjectPastItsTimeWithoutAMapAsksAgainNextStep) {
    ObjDrop* obj = Add(Row(Obj_Kind_Body, 1));
    // Only the shell's reference is dropped; the fixture still holds the map and can put it back
    // below.
    w.bench.shell->m_scMapWorld.Reset();
    w.Step(3);
    EXPECT_TRUE(obj->gameObject()->ActiveSelf());
    // The lifetime goes on falling while the removal fails: 1 becomes 0, -1, -2 over three steps.
    // The first step with a map then removes the object.
    EXPECT_EQ(obj->m_nLifeTime, -2);
    w.bench.shell->m_scMapWorld = w.map;
    w.Step();
    EXPECT_FALSE(obj->gameObject()->ActiveSelf());
}

TEST_F(GroundObjects, AnObjectStandsAtItsMapPlaceInItsDrawOrder) {
    // A map whose first region row is 3: its top pixel row is 3072.
    w.map = w.bench.MakeMap(testsupport::BarrierFile(1, 2, 3, 3, 3));
    struct Case {
        int32_t x, y;
    };
    // The third place is the top left corner of the map, where the draw order has its lowest
    // value.
    for (const Case& c : {Case{1100, 3100}, Case{1500, 4000}, Case{1024, 3072}}) {
        ObjDrop* obj = Add(Row(Obj_Kind_Box, 0), c.x, c.y);
        ASSERT_NE(obj, nullptr) << c.x << "," << c.y;
        w.Step();
        const platform::Vec3 at = obj->gameObject()->LocalPosition();
        EXPECT_EQ(at, w.map->GetLocalPositionByMps(c.x, c.y));
        // The order counts pixel rows from the top of the map, starting at -32768, the lowest
        // signed 16-bit value. Row 3100 gives 28 - 32768 = -32740, so an object further down gets
        // the higher order. Without taking off the 3072, the order would depend on where the map
        // begins.
        EXPECT_EQ(obj->gameObject()->GetComponent<platform::SortingGroup>()->sortingOrder, c.y - 3072 - 32768);
    }
}

TEST_F(GroundObjects, SettersHoldTheirValuesToWhatTheyMayBe) {
    ObjDrop* obj = Add(Row(Obj_Kind_Box, 0));
    struct DirCase {
        int32_t in, want;
    };
    // Directions run from 0 to 63. A value outside is neither wrapped nor clamped to the nearer
    // end but becomes 0, so 64 and -1 both give 0.
    for (const DirCase& c : {DirCase{0, 0}, DirCase{63, 63}, DirCase{64, 0}, DirCase{-1, 0}, DirCase{INT32_MIN, 0}}) {
        obj->SetDir(c.in);
        EXPECT_EQ(obj->m_nDir, c.want) << c.in;
    }
    // World ids have only a lower bound: negative ones become 0, and the highest int32_t passes.
    for (const DirCase& c : {DirCase{7, 7}, DirCase{0, 0}, DirCase{-1, 0}, DirCase{INT32_MAX, INT32_MAX}}) {
        obj->SetWorldID(c.in);
        EXPECT_EQ(obj->m_nID, c.want) << c.in;
    }
    obj->SetState(2, 1);
    EXPECT_EQ(obj->m_nState, 2);
    obj->SetState(-1, 0);
    EXPECT_EQ(obj->m_nState, 2) << "a negative state is ignored";
    // Box and door calls write the same m_nState and do not look at the object's kind; this object
    // is a box and takes the door states as well.
    obj->BoxOpen();
    EXPECT_EQ(obj->m_nState, ObjDropDef::OBJ_BOX_STATE_OPEN);
    obj->BoxClose();
    EXPECT_EQ(obj->m_nState, ObjDropDef::OBJ_BOX_STATE_CLOSE);
    obj->DoorOpen();
    EXPECT_EQ(obj->m_nState, ObjDropDef::OBJ_DOOR_STATE_OPEN);
    obj->DoorClose();
    EXPECT_EQ(obj->m_nState, ObjDropDef::OBJ_DOOR_STATE_CLOSE);
}

// A slot given back goes to the next object the server adds; a character still aiming at it
// would take that one for its target.
TEST_F(GroundObjects, TakingAnObjectAwayClearsEveryTargetOnIt) {
    ObjDrop* obj = Add(Row(Obj_Kind_Item, 50));
    ObjDrop* other = Add(Row(Obj_Kind_Item, 50), 400, 400);
    Npc* own = w.AddOwn(200, 200);
    Npc* npc = w.Add(250, 250);
    own->m_goObject = obj->gameObject();
    npc->m_goObject = other->gameObject();
    // The player holds an object target of its own beside the one of the own character, so both
    // have to be cleared.
    w.bench.player->m_goObject = obj->gameObject();
    w.bench.shell->RemoveObjDrop(obj->gameObject());
    EXPECT_FALSE(own->m_goObject);
    EXPECT_FALSE(w.bench.player->m_goObject);
    EXPECT_EQ(npc->m_goObject.Get(), other->gameObject()) << "another object's target stays";
}

// --- the frame choice ---

TEST(ObjDropFrame, TheTimeAndTheDirectionChooseTheFrame) {
    // The sheet's frames divided by its directions give the frames per direction; the row's frames
    // divided by its directions give the frames of one pass, which takes one interval. The step is
    // k = pass * time / interval, and the frame is sector * frames per direction + k modulo that
    // number. First case: 4 a direction, 4 a pass, k = 4 * 7 / 3 = 9, 9 modulo 4 is 1, and sector
    // 1 gives 4 + 1 = 5.
    struct Case {
        const char* what;
        size_t sheetFrames;
        int32_t sheetDirs, frames, dirs;
        uint32_t interval, time;
        int32_t dir;
        // True while a drop animation plays: reaching the end then reports bDropEnds and no frame,
        // where the lying image would start over.
        bool check;
        int32_t want;
        bool dropEnds;
    };
    // The 64 directions are rounded to the nearest sector. With 2 sheet directions a sector is 32
    // wide, so 16 plus half of 32 falls into the second. With 8 directions 60 + 4 = 64 is sector
    // 8, which wraps to 0. In the case of the long time the product needs nearly 63 bits; it
    // leaves 1 modulo 4, and sector 2 makes that frame 9.
    for (const Case& c : {
             Case{"4 directions, direction 16 in sector 1", 16, 4, 8, 2, 3, 7, 16, false, 5, false},
             Case{"2 directions, direction 16 in the second", 16, 2, 8, 8, 1, 3, 16, false, 11, false},
             Case{"8 directions, direction 60 wraps to the first", 16, 8, 1, 1, 1, 1, 60, false, 1, false},
             Case{"any other direction count draws the first", 9, 3, 1, 1, 1, 4, 40, false, 1, false},
             Case{"no direction count counts as one", 4, 0, 1, 0, 1, 6, 40, false, 2, false},
             Case{"an interval of 0 is 1", 4, 1, 1, 1, 0, 3, 0, false, 3, false},
             Case{"the same at interval 1", 4, 1, 1, 1, 1, 3, 0, false, 3, false},
             Case{"a drop still under way", 6, 1, 6, 1, 12, 11, 0, true, 5, false},
             Case{"a drop at its end", 6, 1, 6, 1, 12, 12, 0, true, -1, true},
             Case{"the lying image loops", 6, 1, 6, 1, 12, 12, 0, false, 0, false},
             // Fewer frames than directions: nothing to show, and a drop ends at once.
             Case{"a sheet of no frame a direction", 2, 4, 8, 1, 1, 0, 0, false, -1, false},
             Case{"a drop on it", 2, 4, 8, 1, 1, 0, 0, true, -1, true},
             Case{"no sheet frames", 0, 1, 8, 1, 1, 5, 0, false, -1, false},
             Case{"a long time over many frames", 16, 4, INT32_MAX, 1, 1, UINT32_MAX, 32, false, 9, false},
             Case{"a negative frame count", 16, 4, -7, 1, 1, 3, 0, false, -1, false},
         }) {
        const ObjDropRes::ST_FrameChoice got =
            ObjDropRes::ChooseFrame(c.sheetFrames, c.sheetDirs, c.frames, c.dirs, c.interval, c.time, c.dir, c.check);
        EXPECT_EQ(got.nFrame, c.want) << c.what;
        EXPECT_EQ(got.bDropEnds, c.dropEnds) << c.what;
    }
}

TEST(ObjDropFrame, ADropOfSixFramesOverTwelveSteps) {
    std::vector<int32_t> shown;
    for (uint32_t t = 0; t <= 12; ++t) {
        const auto got = ObjDropRes::ChooseFrame(6, 1, 6, 1, 12, t, 0, true);
        // 99 stands for the end of the drop, a number that no frame of this sheet has. Frame t * 6
        // / 12 shows each image for two steps, and t = 12 is the first to reach 6.
        shown.push_back(got.bDropEnds ? 99 : got.nFrame);
    }
    EXPECT_EQ(shown, (std::vector<int32_t>{0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 99}));
}

// --- the sprite ---

class GroundSprites : public GroundObjects {
protected:
    // Writes both sheets before any object can ask for them: a drop of 6 frames in one direction,
    // and a lying image of 16 frames in 4 directions.
    GroundSprites() {
        testsupport::WriteObjDropSheet(w.bench.root, "drop6", 6, 1, 2, 2, FrameColour);
        testsupport::WriteObjDropSheet(w.bench.root, "lie16", 16, 4, 2, 2, FrameColour);
    }
    // The lifetime of 1000 keeps the item on the ground throughout these tests. Lying, it plays 8
    // / 2 = 4 frames in 3 steps; dropping, 6 frames in 12 steps.
    static MDD::ST_MemberObjDropData ItemRow() {
        MDD::ST_MemberObjDropData row = Row(Obj_Kind_Item, 1000);
        row.strImageName = "lie16";
        row.nTotalFrame = 8;
        row.nTotalDir = 2;
        row.uInterval = 3;
        row.strImageDropName = "drop6";
        row.nDropTotalFrame = 6;
        row.nDropTotalDir = 1;
        row.uDropInterval = 12;
        return row;
    }
};

TEST_F(GroundSprites, AnItemPlaysItsDropOnceThenLiesFacingItsDirection) {
    ObjDrop* obj = Add(ItemRow(), 300, 300, 16, true);
    ASSERT_EQ(obj->m_nDropState, 1);
    // The first step only asks for the sheet. Until it has arrived the sprite has no source.
    w.Step();
    EXPECT_TRUE(Res(obj)->m_bObjDropLoading);
    EXPECT_FALSE(Sprite(obj)->HasSource());
    ASSERT_TRUE(Loaded(obj));
    EXPECT_EQ(Res(obj)->m_strImageName, "drop6");
    EXPECT_EQ(FrameShown(obj), 0) << "the first frame as soon as the sheet is in";
    std::vector<int32_t> shown;
    // Frame 0 at time 0 was checked above, so these eleven steps are times 1 to 11 and the list
    // starts with the second half of frame 0.
    for (int i = 0; i < 11; ++i) {
        w.Step();
        shown.push_back(FrameShown(obj));
    }
    EXPECT_EQ(shown, (std::vector<int32_t>{0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5}));
    // The twelfth step ends the drop and sets the time back to 0, so that the lying image starts
    // at its first frame.
    w.Step();
    EXPECT_EQ(obj->m_nDropState, 0);
    EXPECT_EQ(Res(obj)->m_uImageCurentTime, 0u);
    w.Step();
    EXPECT_TRUE(Res(obj)->m_bObjDropLoading) << "the lying image next";
    ASSERT_TRUE(Loaded(obj));
    EXPECT_EQ(Res(obj)->m_strImageName, "lie16");
    // Direction 16 is sector 1 of the sheet's four: frames 4..7, four a pass over 3 steps.
    EXPECT_EQ(FrameShown(obj), 4);
    shown.clear();
    // Four frames in three steps leave one out: k runs 1, 2, 4, 5, 6, 8, 9, 10, which is never 3
    // modulo 4, so frame 7 does not appear.
    for (int i = 0; i < 8; ++i) {
        w.Step();
        shown.push_back(FrameShown(obj));
    }
    // Times 1..8: k = 4 t / 3.
    EXPECT_EQ(shown, (std::vector<int32_t>{5, 6, 4, 5, 6, 4, 5, 6}));
    // A turn only changes the sector. The time runs on and no sheet is loaded again.
    obj->SetDir(48);
    w.Step();
    EXPECT_EQ(FrameShown(obj), 12 + 0) << "time 9, k 12, sector 3";
}

// Money and the rest lie down at once, whatever the server's flag says.
TEST_F(GroundSprites, OnlyAnItemPlaysTheDrop) {
    // The row still names a drop sheet and the flag is set, so the kind alone decides that no drop
    // is played.
    MDD::ST_MemberObjDropData row = ItemRow();
    row.nKind = Obj_Kind_Money;
    ObjDrop* obj = Add(row, 300, 300, 0, true);
    EXPECT_EQ(obj->m_nDropState, 0);
    w.Step();
    ASSERT_TRUE(Loaded(obj));
    EXPECT_EQ(Res(obj)->m_strImageName, "lie16");
}

TEST_F(GroundSprites, ASheetThatIsNotThereIsAskedForOnceAndHidesTheObject) {
    testsupport::WriteText(w.bench.root / "TextAsset/ObjDropRes/table.json", "{\"nNumDir\": 1}");
    testsupport::WriteObjDropSheet(w.bench.root, "nofit", 2, 4, 2, 2, FrameColour);
    // Four ways to get no image: no file at all, a table without frames, a sheet with 2 frames for
    // 4 directions, and a name that leads out of the sheet folder.
    for (const char* name : {"nothing", "table", "nofit", "../lie16"}) {
        MDD::ST_MemberObjDropData row = Row(Obj_Kind_Box, 0);
        row.strImageName = name;
        row.nTotalFrame = 2;
        ObjDrop* obj = Add(row);
        w.Step();
        ASSERT_TRUE(Loaded(obj)) << name;
        // Further steps would raise the loading flag again if the failed name were not remembered.
        for (int i = 0; i < 3; ++i) {
            w.Step();
            EXPECT_FALSE(Res(obj)->m_bObjDropLoading) << name << ": not asked for again";
            EXPECT_FALSE(Sprite(obj)->HasSource()) << name;
        }
        w.bench.shell->RemoveObjDrop(obj->gameObject());
    }
}

// An item whose drop animation cannot be had would stay hidden for good; it lies down at once.
TEST_F(GroundSprites, AnItemWhoseDropSheetIsNotThereLiesDownAtOnce) {
    MDD::ST_MemberObjDropData row = ItemRow();
    row.strImageDropName = "nothing";
    ObjDrop* obj = Add(row, 300, 300, 16, true);
    w.Step();
    ASSERT_TRUE(Loaded(obj));
    // The step after the failed load ends the drop; the next one asks for the lying sheet, so two
    // steps are needed. Direction 16 then shows frame 4, the first of sector 1.
    w.Step();
    EXPECT_EQ(obj->m_nDropState, 0);
    w.Step();
    ASSERT_TRUE(Loaded(obj));
    EXPECT_EQ(FrameShown(obj), 4);
}

TEST_F(GroundSprites, ASlotGivenBackMidLoadEndsTheLoad) {
    ObjDrop* obj = Add(ItemRow(), 300, 300, 0, true);
    w.Step();
    ASSERT_TRUE(Res(obj)->m_bObjDropLoading);
    // Giving the slot back in the middle of a load has to lower the flag and empty the name,
    // because the same component serves the next object.
    w.bench.shell->RemoveObjDrop(obj->gameObject());
    EXPECT_FALSE(Res(obj)->m_bObjDropLoading);
    EXPECT_TRUE(Res(obj)->m_strImageName.empty());

    MDD::ST_MemberObjDropData row = ItemRow();
    row.strImageName = "lie16";
    ObjDrop* again = Add(row);
    // The test depends on getting the same slot again; with another one a late result of the first
    // load could not show up here.
    ASSERT_EQ(again, obj);
    w.Step();
    ASSERT_TRUE(Loaded(again));
    // The condition is never met, so each round runs for its 5 milliseconds. This gives the
    // abandoned drop sheet time to arrive, and it must not replace the lying image.
    for (int i = 0; i < 20; ++i)
        testsupport::LoadFramesUntil(
            w.bench.world, [] { return false; }, std::chrono::milliseconds(5));
    EXPECT_EQ(Res(again)->m_strImageName, "lie16");
    EXPECT_EQ(FrameShown(again), 0);
}
