// The frame-rate overlay: its windows of half a second, the text it draws and where.

#include <gtest/gtest.h>

#include <vector>

#include "app/GameTypes.h"
#include "platform/Camera.h"
#include "platform/SceneDescription.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "platform/render/DrawList.h"
#include "platform/view/ImmediateUi.h"
#include "ui/GameDebug.h"

namespace {

class Overlay : public ::testing::Test {
protected:
    void SetUp() override { overlay = world.CreateObject("GameDebug")->AddComponent<GameDebug>(); }
    void TearDown() override { platform::Camera::SetScreenSize(1280, 720); }

    // One drawn frame: the world's frame, then the immediate-mode pass; gives the label's text.
    std::string Frame(float dt) {
        world.RunFrame(platform::ST_FrameTime{0, dt, 1.0f / 18.0f});
        world.RunGui();
        list.Clear();
        platform::ImmediateUi::MoveInto(list);
        if (list.ScreenLabels().size() != 1) return "<" + std::to_string(list.ScreenLabels().size()) + " labels>";
        const auto& label = list.ScreenLabels()[0];
        return std::string(list.Text(label.textBegin, label.textLength));
    }

    platform::World world;
    platform::DrawList list;
    GameDebug* overlay = nullptr;
};

TEST_F(Overlay, EachWindowOfHalfASecondGivesTheRateOfItsFrames) {
    // Durations that add up exactly: a window closes on the first frame that finds half a
    // second counted, and that frame belongs to no window.
    struct Window {
        std::vector<float> durations;
        const char* textAfter;  // on the frame that closes it
    };
    const float k64 = 1.0f / 64, k32 = 1.0f / 32;
    std::vector<float> thirty(29, k64);
    thirty.push_back(3 * k64);
    const Window windows[] = {
        {thirty, "Game FPS: 60"},
        {std::vector<float>(16, k32), "Game FPS: 32"},
        {std::vector<float>(16, k32), "Game FPS: 32"},
        {{0.25f, 0.5f}, "Game FPS: 2"},
    };
    // Empty until the first window has given a rate; a window's own frames show the rate of
    // the window before.
    std::string shown;
    for (const Window& w : windows) {
        for (float d : w.durations) EXPECT_EQ(Frame(d), shown);
        const char* before = overlay->m_strTextInfo.data();
        shown = w.textAfter;
        EXPECT_EQ(Frame(0.3f), shown);
        if (&w == &windows[2]) {
            EXPECT_EQ(overlay->m_strTextInfo.data(), before) << "a steady rate rebuilds no text";
        }
        EXPECT_EQ(overlay->m_nFrameCounter, 0);
        EXPECT_EQ(overlay->m_fTimeCounter, 0.0f);
    }
}

TEST_F(Overlay, FontAndRectangleFollowTheScreenHeight) {
    struct Case {
        int32_t width, height;
        int fontSize;
        float rectHeight;
    };
    for (const Case& c : {Case{1280, 720, 21, 14}, Case{1136, 640, 19, 12}, Case{800, 480, 14, 9}}) {
        platform::Camera::SetScreenSize(c.width, c.height);
        GameDebug* fresh = world.CreateObject("GameDebug")->AddComponent<GameDebug>();
        EXPECT_EQ(fresh->gsStyle.fontSize, c.fontSize) << c.height;
        EXPECT_EQ(fresh->rRect, (platform::RectF{0, 0, static_cast<float>(c.width), c.rectHeight})) << c.height;
        EXPECT_EQ(fresh->gsStyle.color, (platform::Color{1, 1, 0, 1}));
        EXPECT_EQ(fresh->gsStyle.align, platform::EN_TEXT_ALIGN::UpperLeft);
    }
}

TEST_F(Overlay, KeepsItsObjectAcrossSceneLoads) {
    RegisterGameTypes(platform::TypeRegistry::Instance());
    world.Scenes().Add("Empty", platform::SceneDescription::Parse("e.json", std::string_view(R"({"objects": []})")));
    Frame(0.1f);
    world.LoadScene("Empty");
    Frame(0.1f);
    EXPECT_NE(world.Find("GameDebug"), nullptr);
}

}  // namespace
