// A headless screenshot of the world as the scene view draws it: the own player in helm,
// armour and weapon, a monster on its normal sheet, an item dropping and money lying, on a
// map of two regions with the camera on the own character. Every sheet is of a flat colour
// per frame, so each pixel tells which frame of which sheet it shows.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "core/GameMath.h"
#include "platform/Camera.h"
#include "platform/sdl/RenderTarget.h"
#include "platform/sdl/TextRenderer.h"
#include "platform/sdl/TextureCache.h"
#include "platform/view/SceneView.h"
#include "support/SpriteSheets.h"
#include "world/CharacterWorld.h"
#include "world/MainCoreShell.h"
#include "world/MainPlayer.h"
#include "world/NpcRes.h"
#include "world/ObjDrop.h"
#include "world/ObjDropRes.h"

using testsupport::Rgba;
using MDD = MainDataDef;

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 300;
constexpr int32_t MAN = Wrap32(0xFFFF0001u);
constexpr std::array<int32_t, 11> kEntries = {3, 3, 19, 19, 19, 19, 3, 3, 1, 1, 1};
const std::vector<int32_t> kFrames = {16, 16, 24};

// Layer i is 8 x (12 - i) texels wide and 24 high, standing on its pivot: each layer above
// is narrower, so a band of four pixels of every layer shows at its left edge.
int32_t LayerWidth(int32_t layer) { return 8 * (12 - layer); }

Rgba EquipColour(int32_t layer, int32_t entry, int32_t sex, int32_t action, int32_t frame) {
    return Rgba{static_cast<uint8_t>(layer * 20 + sex), static_cast<uint8_t>(entry),
                static_cast<uint8_t>(action * 64 + frame), 255};
}
Rgba MonsterColour(int32_t action, int32_t frame) {
    return Rgba{250, static_cast<uint8_t>(action), static_cast<uint8_t>(frame), 255};
}
Rgba DropColour(int32_t frame) { return Rgba{10, 200, static_cast<uint8_t>(10 * frame), 255}; }
Rgba CoinColour(int32_t frame) { return Rgba{230, 230, static_cast<uint8_t>(10 * frame), 255}; }

std::array<uint8_t, 3> Rgb(Rgba c) { return {c[0], c[1], c[2]}; }

// The frame a character's sheet shows now, by the sheet's layout of kFrames.
int32_t CharacterFrame(const Npc& npc) {
    const int32_t A = npc.GetCurrentAction();
    if (A < 0 || A >= static_cast<int32_t>(kFrames.size())) return -1;
    return NpcRes::FrameIndex(static_cast<size_t>(kFrames[static_cast<size_t>(A)]), npc.m_dfFrames.nTotalFrame,
                              npc.m_dfFrames.nCurrentFrame, GameMath::DirToDir8(npc.m_nDirRes, 64));
}

}  // namespace

TEST(SpriteScreenshot, TheWorldShowsEachSpritesFrameWithTheLowerObjectInFront) {
    testsupport::CharacterWorld w(2, 1);
    testsupport::WorldBench& bench = w.bench;
    testsupport::FillPlayerTables(*bench.data, kEntries, kFrames, 0, 24, EquipColour, 4, {}, 0.5f, 0.0f, LayerWidth);
    testsupport::CharacterSheet(kFrames, 20, 20, MonsterColour, 0.5f, 0.0f).WriteNormal(bench.root, "ani200");
    testsupport::WriteObjDropSheet(bench.root, "drop6", 6, 1, 20, 20, DropColour, 0.5f, 0.0f);
    testsupport::WriteObjDropSheet(bench.root, "coin", 4, 1, 30, 16, CoinColour, 0.5f, 0.0f);
    MDD::ST_MemberNpcNormalSettingsData monsterRow;
    monsterRow.nStandFrame = 16;
    monsterRow.strNpcResType = "ani200";
    w.SettingsRows({monsterRow});
    MDD::ST_MemberObjDropData itemRow;
    itemRow.nKind = Obj_Kind_Item;
    itemRow.nLifeTime = 1000;
    itemRow.strImageDropName = "drop6";
    itemRow.nDropTotalFrame = 6;
    itemRow.nDropTotalDir = 1;
    itemRow.uDropInterval = 60;
    itemRow.strImageName = "coin";
    MDD::ST_MemberObjDropData coinRow;
    coinRow.nKind = Obj_Kind_Money;
    coinRow.nLifeTime = 1000;
    coinRow.strImageName = "coin";
    coinRow.nTotalFrame = 4;
    coinRow.nTotalDir = 1;
    coinRow.uInterval = 5;
    bench.data->m_stObjDropData.aStMemberObjDropData = {itemRow, coinRow};

    // The own player at (512, 600), the monster a little lower and to the right of it, over
    // its right half; the item further left and money just below it, over its lower part.
    Npc* own = w.Add(512, 600, MAN);
    ASSERT_NE(own, nullptr);
    bench.player->m_goNpc = own->gameObject();
    own->m_nHelmType = 1;
    own->m_nArmorType = 18;
    own->m_nWeaponType = 2;
    own->m_nHorseType = -1;
    Npc* monster = w.Add(530, 620, 0);
    ASSERT_NE(monster, nullptr);
    // A poisoned monster to the right of them all, alone: the state tints its sheet.
    Npc* poisoned = w.Add(620, 620, 0);
    ASSERT_NE(poisoned, nullptr);
    poisoned->m_ksPoisonState.nTime = 1000;
    for (Npc* npc : {own, monster, poisoned}) npc->SendCommand(do_stand, 0, 0, 0, 0, 0, 0, nullptr);
    MainCoreShell::ST_KObjItemInfo dropping;
    dropping.m_nMovieFlag = 1;
    ObjDrop* item = bench.shell->AddObjDrop(7, 1, -1, 0, 0, 420, 660, dropping)->GetComponent<ObjDrop>();
    ObjDrop* coin = bench.shell->AddObjDrop(8, 2, -1, 0, 0, 430, 680, {})->GetComponent<ObjDrop>();
    bench.camera->gameObject()->GetComponent<platform::Camera>()->orthographicSize =
        static_cast<float>(kHeight) / 200.0f;

    auto target = platform::RenderTarget::CreateOffscreen(kWidth, kHeight);
    ASSERT_TRUE(target);
    platform::TextureCache textures(*target);
    platform::TextRenderer text(*target, textures);
    platform::SceneView view(*target, textures, text);

    // The first step asks for the sheets; they come in while the world stands still, and the
    // shot is taken a fixed number of steps later.
    w.Step();
    NpcRes* monsterRes = monster->m_nrNpcRes.Get();
    ObjDropRes* itemRes = item->m_odrObjDropRes.Get();
    ObjDropRes* coinRes = coin->m_odrObjDropRes.Get();
    ASSERT_TRUE(testsupport::LoadFramesUntil(bench.world, [&] {
        return !monsterRes->m_bNormalLoading && !poisoned->m_nrNpcRes->m_bNormalLoading &&
               !itemRes->m_bObjDropLoading && !coinRes->m_bObjDropLoading;
    }));
    w.Step(10);
    view.Draw(bench.world);
    view.Present();
    const std::filesystem::path shot = std::filesystem::path(CLIENT_TEST_OUTPUT_DIR) / "screens" / "world_sprites.png";
    std::filesystem::create_directories(shot.parent_path());
    EXPECT_TRUE(view.SaveScreenshot(shot));
    auto at = [&](int x, int y) {
        const auto p = target->PixelAt(x, y);
        return std::array<uint8_t, 3>{p[0], p[1], p[2]};
    };

    // The camera is on the own player's feet, the middle of the frame. One map pixel is a
    // screen pixel across and half of one down.
    const int32_t F = CharacterFrame(*own);
    ASSERT_GE(F, 0);
    const int32_t A = own->GetCurrentAction();
    const std::array<int32_t, 8> entry = {1, 1, 18, 18, 18, 18, 2, 2};
    for (int32_t i = 0; i < 8; ++i) {
        const int x = kWidth / 2 - LayerWidth(i) / 2 + 2;
        EXPECT_EQ(at(x, 140), Rgb(EquipColour(i, entry[static_cast<size_t>(i)], 0, A, F))) << "layer " << i;
    }
    EXPECT_EQ(at(186, 140), Rgb(EquipColour(7, 2, 0, A, F))) << "no horse over the weapon";
    EXPECT_EQ(at(200, 120), (std::array<uint8_t, 3>{0, 0, 0})) << "above the layers";

    // The monster stands 10 screen pixels lower and 18 to the right: it covers the player.
    const int32_t Fm = CharacterFrame(*monster);
    ASSERT_GE(Fm, 0);
    const Rgba monsterShown = MonsterColour(monster->GetCurrentAction(), Fm);
    EXPECT_EQ(at(218, 155), Rgb(monsterShown));
    EXPECT_EQ(at(212, 145), Rgb(monsterShown)) << "the lower character in front";

    // The poisoned one shows its frame's colour times the poison tint.
    const int32_t Fp = CharacterFrame(*poisoned);
    ASSERT_GE(Fp, 0);
    const Rgba plain = MonsterColour(poisoned->GetCurrentAction(), Fp);
    const platform::Color tint = NpcDef::ADJUST_COLOR_POISON;
    const std::array<float, 3> factor = {tint.r, tint.g, tint.b};
    const std::array<uint8_t, 3> shown = at(308, 155);
    for (size_t c = 0; c < 3; ++c) EXPECT_NEAR(shown[c], plain[c] * factor[c], 1.0) << "poison tint, channel " << c;
    EXPECT_NE(shown, Rgb(plain));

    // The item is still dropping; the money lies below it and in front of it.
    ASSERT_EQ(item->m_nDropState, 1);
    const int32_t Fd =
        ObjDropRes::ChooseFrame(6, 1, 6, 1, 60, itemRes->m_uImageCurentTime - 1, item->m_nDir, true).nFrame;
    const int32_t Fc =
        ObjDropRes::ChooseFrame(4, 1, 4, 1, 5, coinRes->m_uImageCurentTime - 1, coin->m_nDir, false).nFrame;
    ASSERT_GE(Fd, 0);
    ASSERT_GE(Fc, 0);
    EXPECT_EQ(at(100, 165), Rgb(DropColour(Fd)));
    EXPECT_EQ(at(125, 185), Rgb(CoinColour(Fc)));
    EXPECT_EQ(at(110, 177), Rgb(CoinColour(Fc))) << "the lower object in front";
    EXPECT_EQ(at(10, 10), (std::array<uint8_t, 3>{0, 0, 0}));
}
