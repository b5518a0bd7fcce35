// A character's sprite layers: the frame each layer shows, the equipment entry its look
// selects, the order the layer table stacks them in, the tint, and the normal sheet a
// character other than a player loads for itself.

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/SpriteRenderer.h"
#include "support/SpriteSheets.h"
#include "world/CharacterWorld.h"
#include "world/MainCoreShell.h"
#include "world/NpcRes.h"

using platform::SpriteRenderer;
using testsupport::CharacterSheet;
using testsupport::CharacterWorld;
using testsupport::Rgba;

namespace {

constexpr int32_t MAN = Wrap32(0xFFFF0001u);  // template -1, level 1
constexpr int32_t WOMAN = Wrap32(0xFFFE0001u);  // template -2, level 1

// Layers 0..10 have this many entries each; armour needs entries 18 and 39.
constexpr std::array<int32_t, 11> kEntries = {3, 3, 40, 40, 40, 40, 3, 3, 3, 3, 3};

Rgba EquipColour(int32_t layer, int32_t entry, int32_t sex, int32_t action, int32_t frame) {
    return Rgba{static_cast<uint8_t>(layer * 20 + sex), static_cast<uint8_t>(entry),
                static_cast<uint8_t>(action * 64 + frame), 255};
}

class SpriteLayers : public ::testing::Test {
protected:
    SpriteLayers() {
        // Two sprite actions of 16 frames (two a direction) and one of 24 (three a direction).
        testsupport::FillPlayerTables(*w.bench.data, kEntries, {16, 16, 24}, 2, 2, EquipColour);
    }

    Npc* Player(bool bWoman = false) {
        Npc* npc = w.Add(300, 300, bWoman ? WOMAN : MAN);
        npc->m_nHelmType = 1;
        npc->m_nArmorType = 18;
        npc->m_nWeaponType = 2;
        npc->m_nHorseType = 0;
        Pose(npc, cdo_fightstand, 0, 8, 0);
        return npc;
    }
    static void Pose(Npc* npc, EN_CLIENTACTION action, int32_t dir, int32_t T, int32_t C) {
        npc->m_caClientDoing = action;
        npc->m_nDirRes = dir;
        npc->m_dfFrames = {T, C};
    }
    static NpcRes* Res(Npc* npc) { return npc->m_nrNpcRes.Get(); }
    static SpriteRenderer* Layer(Npc* npc, size_t i) { return Res(npc)->m_aSrNpcResSpecial[i].Get(); }

    // The equipment entry a layer's sprite comes from, by its texture; -1 for none.
    int32_t EntryShown(Npc* npc, size_t i, int32_t sex = 0) {
        const SpriteRenderer* sr = Layer(npc, i);
        if (!sr->HasSource()) return -1;
        const auto& list =
            w.bench.data->m_stNpcResSpecialEquipDataFullLoad.aNpcResEquipDataFullLoad[i].aNpcResEquipPathDataFullLoad;
        for (size_t m = 0; m < list.size(); ++m)
            if ((sex ? list[m].texWomanTexture : list[m].texManTexture) == sr->SourceTexture())
                return static_cast<int32_t>(m);
        return -2;
    }
    // The rectangle of frame f of an action of an equipment sheet.
    platform::RectI Rect(size_t layer, int32_t entry, int32_t action, int32_t f) {
        const auto& e = w.bench.data->m_stNpcResSpecialEquipDataFullLoad.aNpcResEquipDataFullLoad[layer]
                            .aNpcResEquipPathDataFullLoad[static_cast<size_t>(entry)];
        const auto& fr =
            e.stManNpcResSpecialEquipTextureData.aStNpcResSpecialEquipActionTextureData[static_cast<size_t>(action)]
                .aStNpcResSpecialEquipActionFrameTextureData[static_cast<size_t>(f)];
        return {fr.nX, fr.nY, fr.nW, fr.nH};
    }

    CharacterWorld w;
};

}  // namespace

TEST(SpriteFrame, FramesOfADirectionFollowTheAnimation) {
    struct Case {
        size_t frames;
        int32_t T, C, dir, want;
    };
    for (const Case& c : {
             Case{16, 8, 4, 16, 5},  // two a direction: 2 * 4 / 8 + 2 * 2
             Case{24, 15, 14, 60, 2},  // the last half sector wraps to direction 0
             Case{24, 15, 14, 59, 23},
             Case{16, 0, 4, 0, -1},  // no animation
             Case{16, 8, 8, 56, -1},  // past the action's frames
             Case{16, 8, -8, 0, -1},
             Case{16, -8, 4, 16, 3},
             // A server's hurt count: 3 x C passes 32 bits but not the 64 it is taken in.
             Case{24, INT32_MAX, INT32_MAX - 1, 0, 2},
             Case{24, INT32_MIN, INT32_MAX, 8, 1},
             Case{7, 8, 4, 0, 0},  // fewer frames than directions: the first of them
             Case{0, 8, 4, 0, -1},
         }) {
        const int32_t D = GameMath::DirToDir8(c.dir, 64);
        EXPECT_EQ(NpcRes::FrameIndex(c.frames, c.T, c.C, D), c.want)
            << c.frames << " frames, " << c.C << " of " << c.T << ", direction " << c.dir;
    }
}

TEST_F(SpriteLayers, APlayerDrawsEachLayerFromTheEntryItsLookSelects) {
    Npc* npc = Player();
    Pose(npc, cdo_fightstand, 16, 8, 4);
    Res(npc)->Activate();
    EXPECT_EQ(EntryShown(npc, 0), 1);
    EXPECT_EQ(EntryShown(npc, 1), 1);
    EXPECT_EQ(EntryShown(npc, 6), 2);
    EXPECT_EQ(EntryShown(npc, 8), 0);
    EXPECT_EQ(Layer(npc, 0)->SourceRect(), Rect(0, 1, 0, 5));
    EXPECT_EQ(Layer(npc, 10)->SourceRect(), Rect(10, 0, 0, 5));
    EXPECT_FALSE(Res(npc)->m_srNpcResNormal->HasSource());

    // Armour types 21..41 wear entry 39, all others entry 18, never the type itself.
    for (auto [type, entry] : {std::pair{25, 39}, std::pair{21, 39}, std::pair{41, 39}, std::pair{42, 18},
                               std::pair{20, 18}, std::pair{-5, 18}}) {
        npc->m_nArmorType = type;
        Res(npc)->Activate();
        for (size_t i = 2; i <= 5; ++i) EXPECT_EQ(EntryShown(npc, i), entry) << "armour " << type << " layer " << i;
    }
}

TEST_F(SpriteLayers, ALookWithoutAnEntryLeavesItsLayersEmpty) {
    struct Case {
        const char* what;
        int32_t Npc::*look;
        int32_t value;
        size_t first, last;
    };
    for (const Case& c :
         {Case{"no horse", &Npc::m_nHorseType, -1, 8, 10}, Case{"a helm past its list", &Npc::m_nHelmType, 3, 0, 1},
          Case{"no helm", &Npc::m_nHelmType, -1, 0, 1}}) {
        Npc* npc = Player();
        Res(npc)->Activate();
        npc->*c.look = c.value;
        Res(npc)->Activate();
        for (size_t i = 0; i < 11; ++i)
            EXPECT_EQ(Layer(npc, i)->HasSource(), i < c.first || i > c.last) << c.what << " layer " << i;
        w.bench.shell->RemoveNpc(npc->gameObject());
    }
}

TEST_F(SpriteLayers, SheetsOrActionsThatDoNotFitLeaveTheLayerEmpty) {
    Npc* npc = Player();
    auto& helm =
        w.bench.data->m_stNpcResSpecialEquipDataFullLoad.aNpcResEquipDataFullLoad[0].aNpcResEquipPathDataFullLoad;
    helm[1].stManNpcResSpecialEquipTextureData.aStNpcResSpecialEquipActionTextureData[1].nNumDir = 4;
    helm[2].texManTexture.reset();
    w.bench.data->m_stNpcResSpecialEquipDataFullLoad.aNpcResEquipDataFullLoad.resize(9);
    struct Case {
        const char* what;
        EN_CLIENTACTION action;
        int32_t helm;
        bool helmShown;
    };
    for (const Case& c : {Case{"the sheet's first action", cdo_fightstand, 1, true},
                          Case{"an action of four directions", cdo_stand, 1, false},
                          Case{"an action past the sheet's", cdo_fightwalk, 1, false},
                          Case{"a sheet without its texture", cdo_fightstand, 2, false}}) {
        npc->m_nHelmType = c.helm;
        Pose(npc, c.action, 0, 8, 0);
        Res(npc)->Activate();
        EXPECT_EQ(Layer(npc, 0)->HasSource(), c.helmShown) << c.what;
        EXPECT_FALSE(Layer(npc, 9)->HasSource()) << "the table has no list for the layer";
    }
    // An action the player action table has not: no sprite action at all.
    npc->m_nHelmType = 1;
    npc->m_nWeaponType = 9;
    Res(npc)->Activate();
    for (size_t i = 0; i < 11; ++i) EXPECT_FALSE(Layer(npc, i)->HasSource()) << i;
}

TEST_F(SpriteLayers, AWomanDrawsTheWomansSheetsAndHerOwnLayerOrders) {
    testsupport::FillPlayerTables(*w.bench.data, kEntries, {16, 16, 24}, 2, 2, EquipColour, 4,
                                  [](int32_t sex, int32_t i) { return sex ? 100 - i : i; });
    Npc* man = Player();
    Npc* woman = Player(true);
    for (Npc* npc : {man, woman}) Res(npc)->Activate();
    EXPECT_EQ(EntryShown(woman, 0, 1), 1);
    EXPECT_EQ(EntryShown(woman, 0, 0), -2) << "not the man's file of the pair";
    EXPECT_EQ(EntryShown(man, 0, 0), 1);
    for (size_t i = 0; i < 11; ++i) {
        EXPECT_EQ(Layer(woman, i)->sortingOrder, 100 - static_cast<int32_t>(i));
        EXPECT_EQ(Layer(man, i)->sortingOrder, static_cast<int32_t>(i));
    }
}

TEST_F(SpriteLayers, TheLastLayerEntryReachedInTheAnimationOrdersTheLayers) {
    auto& dir =
        w.bench.data->m_stNpcResLayerData.aNpcResLayerSexData[0].aNpcResLayerActionData[0].aNpcResLayerDirData[2];
    dir.aNpcResLayerFrameData = {{0.0f, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
                                 {0.5f, {50, 51, 52}},
                                 {0.8f, {80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90}}};
    Npc* npc = Player();
    struct Case {
        int32_t C;  // of 10 frames
        std::vector<int32_t> want;
    };
    for (const Case& c :
         {Case{6, {50, 51, 52, 13, 14, 15, 16, 17, 18, 19, 20}}, Case{0, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
          Case{5, {50, 51, 52, 13, 14, 15, 16, 17, 18, 19, 20}},
          Case{9, {80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90}}}) {
        Pose(npc, cdo_fightstand, 16, 10, c.C);
        Res(npc)->Activate();
        for (size_t i = 0; i < 11; ++i) EXPECT_EQ(Layer(npc, i)->sortingOrder, c.want[i]) << c.C << " layer " << i;
    }
}

// The table is indexed by the sex, the action and the direction; one it does not have leaves
// the orders as the last step set them.
TEST_F(SpriteLayers, AnOrderTheLayerTableDoesNotHaveLeavesTheLayersAsTheyWere) {
    Npc* npc = Player(true);
    testsupport::FillPlayerTables(*w.bench.data, kEntries, {16, 16, 24}, 2, 2, EquipColour, 4,
                                  [](int32_t, int32_t i) { return 7 * i; });
    Res(npc)->Activate();
    auto& sexes = w.bench.data->m_stNpcResLayerData.aNpcResLayerSexData;
    for (const char* what : {"direction", "action", "sex"}) {
        if (std::string_view(what) == "direction") sexes[1].aNpcResLayerActionData[0].aNpcResLayerDirData.resize(0);
        if (std::string_view(what) == "action") sexes[1].aNpcResLayerActionData.resize(0);
        if (std::string_view(what) == "sex") sexes.resize(1);
        for (size_t i = 0; i < 11; ++i) Layer(npc, i)->sortingOrder = -1;
        Res(npc)->Activate();
        for (size_t i = 0; i < 11; ++i) EXPECT_EQ(Layer(npc, i)->sortingOrder, -1) << what << " layer " << i;
    }
}

// Only a new frame, another action or another look gives a layer its sprite again; the tint
// is set only when it changed. What a test leaves in a renderer shows whether the step
// touched it.
TEST_F(SpriteLayers, AnUnchangedStepTouchesNoRenderer) {
    Npc* npc = Player();
    Res(npc)->Activate();
    const auto marker = std::make_shared<platform::TextureData>();
    auto mark = [&] {
        for (size_t i = 0; i < 11; ++i) {
            Layer(npc, i)->SetSource(marker, {1, 2, 3, 4}, {0, 0});
            Layer(npc, i)->color = platform::Color{0.5f, 0.5f, 0.5f, 1};
        }
    };
    auto marked = [&](size_t i) { return Layer(npc, i)->SourceTexture() == marker; };

    mark();
    Res(npc)->Activate();
    for (size_t i = 0; i < 11; ++i) {
        EXPECT_TRUE(marked(i)) << i;
        EXPECT_EQ(Layer(npc, i)->color, (platform::Color{0.5f, 0.5f, 0.5f, 1})) << i;
    }

    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<size_t> redrawn;
    };
    const std::vector<size_t> all = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    for (const Case& c : {
             Case{"a frame within the same sprite frame", [&] { npc->m_dfFrames.nCurrentFrame = 1; }, {}},
             Case{"the next sprite frame", [&] { npc->m_dfFrames.nCurrentFrame = 4; }, all},
             Case{"another action at the same frame", [&] { npc->m_caClientDoing = cdo_stand; }, all},
             Case{"another helm", [&] { npc->m_nHelmType = 2; }, {0, 1}},
             Case{"another armour of the same entry", [&] { npc->m_nArmorType = 19; }, {2, 3, 4, 5}},
             Case{"another weapon", [&] { npc->m_nWeaponType = 1; }, {6, 7}},
             Case{"another horse", [&] { npc->m_nHorseType = 1; }, {8, 9, 10}},
         }) {
        mark();
        c.change();
        Res(npc)->Activate();
        for (size_t i = 0; i < 11; ++i) {
            const bool bRedrawn = std::find(c.redrawn.begin(), c.redrawn.end(), i) != c.redrawn.end();
            EXPECT_EQ(marked(i), !bRedrawn) << c.what << " layer " << i;
        }
    }

    mark();
    npc->m_cNpcAdjustColor = NpcDef::ADJUST_COLOR_POISON;
    Res(npc)->Activate();
    for (size_t i = 0; i < 11; ++i) {
        EXPECT_TRUE(marked(i)) << i;
        EXPECT_EQ(Layer(npc, i)->color, NpcDef::ADJUST_COLOR_POISON) << i;
    }
}

// A reused slot starts with plain colours on every layer, also on one that showed nothing:
// the next character would otherwise wear the tint of the one before wherever its look fills
// a layer the other left empty.
TEST_F(SpriteLayers, AReusedSlotStartsPlain) {
    Npc* npc = Player();
    npc->m_nHorseType = -1;
    npc->m_cNpcAdjustColor = NpcDef::ADJUST_COLOR_FREEZE;
    Res(npc)->Activate();
    EXPECT_EQ(Layer(npc, 9)->color, NpcDef::ADJUST_COLOR_FREEZE);
    EXPECT_FALSE(Layer(npc, 9)->HasSource());
    w.bench.shell->RemoveNpc(npc->gameObject());
    for (size_t i = 0; i < 11; ++i) {
        EXPECT_FALSE(Layer(npc, i)->HasSource()) << i;
        EXPECT_EQ(Layer(npc, i)->color, NpcDef::ADJUST_COLOR_PHYSICS) << i;
    }
    Npc* again = Player();
    ASSERT_EQ(again, npc);
    Res(again)->Activate();
    EXPECT_EQ(Layer(again, 9)->color, NpcDef::ADJUST_COLOR_PHYSICS);
    EXPECT_TRUE(Layer(again, 9)->HasSource());
}

// --- the normal sheet ---

class NormalSheet : public SpriteLayers {
protected:
    NormalSheet() {
        for (int32_t n : {1, 2}) {
            const CharacterSheet sheet({16, 16}, 2, 2, [n](int32_t a, int32_t f) {
                return Rgba{static_cast<uint8_t>(n), static_cast<uint8_t>(a), static_cast<uint8_t>(f), 255};
            });
            sheet.WriteNormal(w.bench.root, "ani10" + std::to_string(n));
            sheets.push_back(sheet.sheet.frames);
        }
    }
    Npc* Monster(const std::string& name) {
        Npc* npc = w.Add(300, 300);
        npc->m_strNormalType = name;
        Pose(npc, cdo_stand, 16, 8, 4);
        return npc;
    }
    bool Loaded(Npc* npc) {
        return testsupport::LoadFramesUntil(w.bench.world, [&] { return !Res(npc)->m_bNormalLoading; });
    }
    SpriteRenderer* Normal(Npc* npc) { return Res(npc)->m_srNpcResNormal.Get(); }

    std::vector<std::vector<testsupport::ST_SheetFrame>> sheets;
};

TEST_F(NormalSheet, ACharacterShowsItsSheetOnlyOnceTextureAndFrameTableAreIn) {
    Npc* npc = Monster("ani101");
    Res(npc)->Activate();
    EXPECT_TRUE(Res(npc)->m_bNormalLoading);
    EXPECT_FALSE(Normal(npc)->HasSource());
    Res(npc)->Activate();
    EXPECT_FALSE(Normal(npc)->HasSource()) << "nothing while the load runs";
    ASSERT_TRUE(Loaded(npc));
    EXPECT_EQ(Res(npc)->m_strNormalType, "ani101");
    ASSERT_NE(Res(npc)->m_texNpcResNormal, nullptr);
    EXPECT_FALSE(Normal(npc)->HasSource()) << "until the next step";

    Res(npc)->Activate();
    ASSERT_TRUE(Normal(npc)->HasSource());
    EXPECT_EQ(Normal(npc)->SourceTexture(), Res(npc)->m_texNpcResNormal);
    const testsupport::ST_SheetFrame& f = sheets[0][16 + 5];  // action 1, frame 5
    EXPECT_EQ(Normal(npc)->SourceRect(), (platform::RectI{f.nX, f.nY, f.nW, f.nH}));
    for (size_t i = 0; i < 11; ++i) EXPECT_FALSE(Layer(npc, i)->HasSource()) << i;

    npc->m_cNpcAdjustColor = NpcDef::ADJUST_COLOR_POISON;
    Res(npc)->Activate();
    EXPECT_EQ(Normal(npc)->color, NpcDef::ADJUST_COLOR_POISON);

    // Another name loads the other sheet, showing nothing meanwhile.
    npc->m_strNormalType = "ani102";
    Res(npc)->Activate();
    EXPECT_FALSE(Normal(npc)->HasSource());
    ASSERT_TRUE(Loaded(npc));
    Res(npc)->Activate();
    EXPECT_EQ(Normal(npc)->SourceTexture(), Res(npc)->m_texNpcResNormal);
    EXPECT_EQ(Res(npc)->m_strNormalType, "ani102");
}

TEST_F(NormalSheet, ASheetThatIsNotThereIsAskedForOnce) {
    // Only a picture, only a frame table, a frame table that is not one, a name that would
    // leave the resource folder.
    CharacterSheet({16}, 2, 2, [](int32_t, int32_t) {
        return Rgba{1, 1, 1, 255};
    }).sheet.WritePng(w.bench.root / "Sprite/NpcRes/Normal/notable.png");
    testsupport::WriteText(w.bench.root / "TextAsset/NpcRes/Normal/notexture.json",
                           CharacterSheet({16}, 2, 2, [](int32_t, int32_t) { return Rgba{}; }).NormalJson());
    CharacterSheet({16}, 2, 2, [](int32_t, int32_t) {
        return Rgba{1, 1, 1, 255};
    }).sheet.WritePng(w.bench.root / "Sprite/NpcRes/Normal/broken.png");
    testsupport::WriteText(w.bench.root / "TextAsset/NpcRes/Normal/broken.json", "{\"nWidth\": \"wide\"}");
    struct Case {
        const char* name;
        const char* line;
    };
    for (const Case& c : {Case{"nothing", ""}, Case{"notable", ""}, Case{"notexture", ""},
                          Case{"broken",
                               "Loi NpcRes SCIESetUpdateNormalType ReadObject == false broken nWidth: not "
                               "an integer"},
                          Case{"../ani101", "Loi Resources path refused Sprite/NpcRes/Normal/../ani101"}}) {
        platform::LogCapture log;
        Npc* npc = Monster(c.name);
        Res(npc)->Activate();
        ASSERT_TRUE(Loaded(npc)) << c.name;
        EXPECT_EQ(Res(npc)->m_strNormalType, c.name);
        for (int i = 0; i < 3; ++i) {
            Res(npc)->Activate();
            EXPECT_FALSE(Res(npc)->m_bNormalLoading) << c.name << ": not asked for again";
            EXPECT_FALSE(Normal(npc)->HasSource()) << c.name;
        }
        if (*c.line) {
            EXPECT_TRUE(log.Contains(c.line)) << c.name;
        }
        w.bench.shell->RemoveNpc(npc->gameObject());
    }
}

// Giving the slot back ends the load it had under way; the next character of the slot loads
// its own sheet and never sees the other's.
TEST_F(NormalSheet, ASlotReusedMidLoadLoadsOnlyTheNewCharactersSheet) {
    Npc* npc = Monster("ani101");
    Res(npc)->Activate();
    ASSERT_TRUE(Res(npc)->m_bNormalLoading);
    const size_t routines = w.bench.world.RoutineCount();
    w.bench.shell->RemoveNpc(npc->gameObject());
    EXPECT_FALSE(Res(npc)->m_bNormalLoading);
    EXPECT_EQ(w.bench.world.RoutineCount(), routines - 1);

    Npc* again = Monster("ani102");
    ASSERT_EQ(again, npc);
    EXPECT_TRUE(Res(again)->m_strNormalType.empty());
    Res(again)->Activate();
    ASSERT_TRUE(Loaded(again));
    // Frames enough for a load that was not ended to come in as well.
    for (int i = 0; i < 20; ++i)
        testsupport::LoadFramesUntil(
            w.bench.world, [] { return false; }, std::chrono::milliseconds(5));
    EXPECT_EQ(Res(again)->m_strNormalType, "ani102");
    Res(again)->Activate();
    const testsupport::ST_SheetFrame& f = sheets[1][16 + 5];
    EXPECT_EQ(Normal(again)->SourceRect(), (platform::RectI{f.nX, f.nY, f.nW, f.nH}));
    EXPECT_EQ(Normal(again)->SourceTexture()->rgba[0], 2) << "the second sheet's pixels";
}

// A player shows nothing on the normal layer, and a character that stops being one loads the
// sheet it is named by.
TEST_F(NormalSheet, APlayerLeavesTheNormalLayerEmpty) {
    Npc* npc = Monster("ani101");
    Res(npc)->Activate();
    ASSERT_TRUE(Loaded(npc));
    Res(npc)->Activate();
    ASSERT_TRUE(Normal(npc)->HasSource());
    npc->m_nNpcSettingIdx = GameDef::PLAYER_MALE_NPCTEMPLATEID;
    npc->m_strNormalType = "ani102";
    Res(npc)->Activate();
    EXPECT_FALSE(Normal(npc)->HasSource());
    EXPECT_TRUE(Layer(npc, 2)->HasSource());
    EXPECT_FALSE(Res(npc)->m_bNormalLoading);
    npc->m_nNpcSettingIdx = 0;
    Res(npc)->Activate();
    EXPECT_TRUE(Res(npc)->m_bNormalLoading);
    EXPECT_FALSE(Layer(npc, 2)->HasSource());
    ASSERT_TRUE(Loaded(npc));
    EXPECT_EQ(Res(npc)->m_strNormalType, "ani102");
}
