// The mini-map: the map's name and picture by sub-world, one mini-map bundle open at a time,
// and the picture's window centred on the camera.

#include "GamePanelsWorld.h"

#include "platform/Log.h"
#include "platform/content/BundlePacker.h"
#include "platform/content/Resources.h"
#include "support/ContentTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

using uitest::GamePanelsWorld;

namespace {

// A picture with its texture and window, the way the mini-map template's object is.
platform::RawImage* Picture(GamePanelsWorld& w, float fW, float fH, int32_t nTw, int32_t nTh) {
    // The object is made under the same parent a loaded mini-map gets, and then given to the panel
    // by hand at the end, so the window can be tested with no bundle on disk.
    platform::GameObject* go = w.world.CreateObject("Hinh", w.goSoLuoc);
    auto* rect = go->AddComponent<platform::RectTransform>();
    rect->sizeDelta = {fW, fH};
    auto* picture = go->AddComponent<platform::RawImage>();
    picture->texture = {1, nTw, nTh};
    w.banDo->m_riUiTTBDSLChild = picture;
    return picture;
}

// The camera's local position whose mini-map point is (x, y): x * 100 / 16, -y * 200 / 32.
platform::Vec3 CameraAt(int32_t nX, int32_t nY) {
    // The inverse of the conversion the map does, so a case can name mini-map points. Point (1000,
    // 500) gives x = 1000 * 16 / 100 = 160 and y = -500 * 32 / 200 = -80; back again, 160 * 100 /
    // 16 = 1000 and 80 * 200 / 32 = 500.
    return {static_cast<float>(nX) * 16 / 100, -static_cast<float>(nY) * 32 / 200, 0};
}

// Writes <assets>/Ui/prefab_ui_game_trungtam_bando_soluoc_<file>, a template with a picture.
bool WriteMiniMapBundle(const std::filesystem::path& assets, const std::string& strFile) {
    // The source tree repeats the prefab's folder path, while the bundle's file name is that path
    // in lower case with underscores. The two must stay in step, or the panel finds no bundle or
    // no template in it.
    const std::filesystem::path source = assets / ("source-" + strFile);
    contenttest::WriteFile(source / "Prefab/Ui/Game/TrungTam/BanDo/SoLuoc" / (strFile + ".prefab"),
                           R"({"objects": [{"name": ")" + strFile + R"(", "components": [
                               {"type": "RectTransform", "sizeDelta": [200, 150]}, {"type": "RawImage"}]}]})");
    std::filesystem::create_directories(assets / "Ui");
    const bool ok =
        platform::BundlePacker::Pack(source, assets / "Ui" / ("prefab_ui_game_trungtam_bando_soluoc_" + strFile));
    // The unpacked source goes whether or not the packing worked, so what the panel loads can come
    // only from the bundle.
    std::filesystem::remove_all(source);
    return ok;
}

}  // namespace

// Expected x is the point less half the width, over the texture's width. Expected y is counted
// from the bottom: texture height less the point less half the height. For the first case that is
// 1000 - 100 = 900 of 2048, and 1024 - 500 - 75 = 449 of 1024.
TEST(UiTTBanDo, WindowIsCentredOnTheCamerasPointWithVFromTheBottom) {
    struct Case {
        float w, h;
        int32_t tw, th, px, py;
        platform::RectF uv;
    };
    // The second case truncates only for the centring; its window keeps the full width of 201.7.
    // The last one, at point (0, 0), shows that the window isn't clamped to the texture: x becomes
    // -50.
    const Case cases[] = {
        {200, 150, 2048, 1024, 1000, 500, {900.0f / 2048, 449.0f / 1024, 200.0f / 2048, 150.0f / 1024}},
        // A width of 201.7 truncates to 201, halved to 100.
        {201.7f, 150, 2048, 1024, 1000, 500, {900.0f / 2048, 449.0f / 1024, 201.7f / 2048, 150.0f / 1024}},
        {100, 100, 512, 512, 0, 0, {-50.0f / 512, 462.0f / 512, 100.0f / 512, 100.0f / 512}},
    };
    for (const Case& c : cases) {
        GamePanelsWorld w;
        w.UseMap(0);
        w.ShowGame();
        platform::RawImage* picture = Picture(w, c.w, c.h, c.tw, c.th);
        w.goCamera->SetLocalPosition(CameraAt(c.px, c.py));
        int32_t nPx = 0, nPy = 0;
        // Checks the float round trip first. If the camera's position gave a neighbouring point,
        // the window would be off by one and the failure would seem to be the panel's.
        w.map->GetPositionMiniMapByLocalPosition(w.goCamera->LocalPosition(), nPx, nPy);
        ASSERT_EQ(nPx, c.px);
        ASSERT_EQ(nPy, c.py);
        w.RunFrames(1);
        EXPECT_FLOAT_EQ(picture->uvRect.x, c.uv.x) << c.w;
        EXPECT_FLOAT_EQ(picture->uvRect.y, c.uv.y) << c.w;
        EXPECT_FLOAT_EQ(picture->uvRect.w, c.uv.w) << c.w;
        EXPECT_FLOAT_EQ(picture->uvRect.h, c.uv.h) << c.w;
    }
}

TEST(UiTTBanDo, PictureWithoutItsTextureKeepsItsWindow) {
    GamePanelsWorld w;
    w.UseMap(0);
    w.ShowGame();
    // A texture width of 0 would be the divisor of x and w. One zero side is enough to leave the
    // whole window alone, though the height is a good 1024.
    platform::RawImage* picture = Picture(w, 200, 150, 0, 1024);
    w.RunFrames(2);
    EXPECT_EQ(picture->uvRect, (platform::RectF{0, 0, 1, 1}));
}

TEST(UiTTBanDo, SubWorldNamesTheMapAndLoadsItsMiniMapOneBundleAtATime) {
    GamePanelsWorld w;
    const std::filesystem::path assets = w.m_folder.path / "assets";
    ASSERT_TRUE(WriteMiniMapBundle(assets, "bali"));
    ASSERT_TRUE(WriteMiniMapBundle(assets, "tuongduong"));
    // The resource root is static state shared with other tests, so the old one is kept here and
    // set again on the last line.
    const std::string root = platform::Resources::Root();
    platform::Resources::SetRoot(assets.string());
    // Rows 1 and 2 share one file under two names, row 3 has another file, row 4 a path that
    // climbs out of the folder, and row 5 no file at all.
    w.AddMapRow(1, "bali", "Ba L\xb8ng");
    w.AddMapRow(2, "bali", "Ba L\xb8ng 2");
    w.AddMapRow(3, "tuongduong", "T\xad\xea ng");
    w.AddMapRow(4, "../x", "Xa");
    w.AddMapRow(5, "", "Trong");
    w.ShowGame();

    w.UseMap(1);
    w.RunFrames(2);
    EXPECT_EQ(w.mapName->text, "Ba L\xb8ng");
    ASSERT_TRUE(w.banDo->m_riUiTTBDSLChild);
    EXPECT_EQ(w.banDo->m_goMiniMapShow->Name(), "bali");
    EXPECT_EQ(w.banDo->m_goMiniMapShow->Parent(), w.goSoLuoc);
    // Holding the first bundle keeps its address in use, so the later comparison can't match by
    // chance a new bundle allocated at the same place.
    const std::shared_ptr<platform::AssetBundle> first = w.banDo->m_abMiniMap;

    // Another sub-world on the same file renames and keeps the picture.
    const platform::Ref<platform::RawImage> picture = w.banDo->m_riUiTTBDSLChild;
    w.UseMap(2);
    w.RunFrames(2);
    EXPECT_EQ(w.mapName->text, "Ba L\xb8ng 2");
    EXPECT_EQ(w.banDo->m_riUiTTBDSLChild, picture);

    w.UseMap(3);
    w.RunFrames(2);
    EXPECT_NE(w.banDo->m_abMiniMap, first) << "one bundle open at a time";
    EXPECT_EQ(w.banDo->m_goMiniMapShow->Name(), "tuongduong");
    // The old picture's object must be gone from the parent as well as replaced in the field, or
    // pictures would pile up with each change of map.
    EXPECT_EQ(w.goSoLuoc->ChildCount(), 1u);

    // A file name that would leave its folder loads nothing and says so.
    platform::LogCapture log;
    // The refused file still changes the name, and it takes down the picture and bundle of the map
    // before, so no wrong map stays on show.
    w.UseMap(4);
    w.RunFrames(2);
    EXPECT_EQ(w.mapName->text, "Xa");
    EXPECT_FALSE(w.banDo->m_riUiTTBDSLChild);
    EXPECT_FALSE(w.banDo->m_abMiniMap);
    EXPECT_EQ(w.goSoLuoc->ChildCount(), 0u);
    EXPECT_TRUE(log.ContainsText("Loi UiTTBanDo SCIEThayDoiTrongSoLuoc"));

    // No row: nothing changes; an empty file: no mini-map and no line.
    log.Clear();
    // Sub-world 9 was given no row, so the name stays "Xa" from the step before. The log was
    // cleared first, so the final check for no lines covers this step and the next.
    w.UseMap(9);
    w.RunFrames(1);
    EXPECT_EQ(w.mapName->text, "Xa");
    w.UseMap(5);
    w.RunFrames(1);
    EXPECT_EQ(w.mapName->text, "Trong");
    EXPECT_FALSE(w.banDo->m_goMiniMapShow);
    EXPECT_TRUE(log.Lines().empty());
    platform::Resources::SetRoot(root);
}

TEST(UiTTBanDo, MissingReferencesAreLoggedInOneLine) {
    platform::World world;
    platform::LogCapture log;
    // The object is active when the component is added, so the check runs at once and no frame is
    // needed. All five references share one condition and so one line.
    world.CreateObject("UiTTBanDo")->AddComponent<UiTTBanDo>();
    EXPECT_TRUE(
        log.Contains("Loi UiTTBanDo Create m_goMainCamera == null || m_scMainData == null || "
                     "m_scMainCoreShell == null || m_tUiTTBDTen == null || m_goUiTTBDSoLuoc == null"));
}
