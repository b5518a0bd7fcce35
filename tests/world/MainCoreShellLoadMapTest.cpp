// The map loader stage by stage, its failures, the pause of server reading it holds from its
// first stage to its end (against a scripted game server), and the camera.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/GameMath.h"
#include "platform/AudioSource.h"
#include "platform/Log.h"
#include "support/ScriptedServer.h"
#include "support/WorldBench.h"

using namespace std::chrono_literals;
using platform::GameObject;
using platform::LogCapture;
using testsupport::BarrierFile;
using testsupport::ScriptedServer;
using testsupport::ServerStep;
using testsupport::WorldBench;

namespace {

// What a frame leaves behind.
struct Seen {
    bool reading;
    std::string screen;
    float fill;
    bool map;
    bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Seen& s) {
    return os << "{" << s.reading << " " << s.screen << " " << s.fill << " " << s.map << "}";
}

// Map 5 spans regions 0 to 1 both ways, 2 x 2 = 4 regions, and has music; map 6 is a single region
// without any. The tests start a load by hand and then look at what the bench shows after every
// frame.
class Loader : public ::testing::Test {
protected:
    Loader() {
        w.PackMap(5, "Five", "Song", BarrierFile(5, 0, 0, 1, 1));
        w.PackMap(6, "Six", "", BarrierFile(6, 0, 0, 0, 0));
    }
    Seen Now() const {
        return {w.agent->m_bRunReadFromServer, w.ShownScreen(), w.progress->fillAmount,
                static_cast<bool>(w.shell->m_scMapWorld)};
    }
    // The frame in which the world synchronisation starts the loader.
    void Start(int32_t id, uint32_t frame) { w.StartLoad(id, frame, "Tong", "BC", 3, 4, true); }
    // Frames until reading is on again, what each left behind.
    std::vector<Seen> RunLoad(int limit = 20) {
        // Stays empty if reading is already on. The limit ends the loop when a loader never
        // finishes, and the comparison with the expected list then fails.
        std::vector<Seen> seen;
        for (int i = 0; i < limit && !w.agent->m_bRunReadFromServer; ++i) {
            w.loop.RunFrame();
            seen.push_back(Now());
        }
        return seen;
    }
    // The own character in a pool slot, standing at a point, counted on no grid yet.
    Npc* OwnWithoutMap(int32_t x, int32_t y) {
        // Takes the first pool slot directly, since AddNpc gives nothing without a map. The grid
        // count is left to the loader, which the tests check through GetRef.
        GameObject* go = w.shell->m_aGoNpc[0].Get();
        go->SetActive(true);
        Npc* own = go->GetComponent<Npc>();
        own->m_nMpsX = x;
        own->m_nMpsY = y;
        w.player->m_goNpc = go;
        return own;
    }

    WorldBench w;
};

}  // namespace

TEST_F(Loader, FirstEntryGoesFromTheFirstStageToTheEmptySceneInOneFrame) {
    // The point lies in region (1, 1), as 700 / 512 = 1 and 1500 / 1024 = 1, so it is inside map 5
    // and can be counted on its grid.
    Npc* own = OwnWithoutMap(700, 1500);
    own->m_ncdCommand.CmdKind = do_run;
    own->m_bProcessAI = false;
    Start(5, 12345);
    EXPECT_EQ(Now(), (Seen{false, "UiLoad", 0.0f, false}));
    EXPECT_EQ(w.world.ActiveSceneName(), "Load");
    EXPECT_EQ(own->m_ncdCommand.CmdKind, do_none);
    EXPECT_TRUE(own->m_bProcessAI);

    const std::vector<Seen> seen = RunLoad();
    EXPECT_EQ(w.world.ActiveSceneName(), "Assets/AssetBundles/Scene/MapFive.scene");
    const std::vector<Seen> want = {
        {false, "UiLoad", 0.0f, false},  // the map scene is asked for
        {false, "UiLoad", 0.9f, false},  // ready to replace it
        {false, "UiLoad", 1.0f, false},  // the map scene stands, the map object loads
        {true, "UiLoad", 1.0f, true},  // the first entry keeps the loading screen
    };
    EXPECT_EQ(seen, want);

    MapWorld* map = w.shell->m_scMapWorld.Get();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->m_uCurrentTime, 12345u);
    EXPECT_EQ(map->m_nSubWorldID, 5);
    EXPECT_EQ(map->m_nTotalRegion, 4);
    EXPECT_EQ(map->m_strTongName, "Tong");
    EXPECT_EQ(map->m_strTongNameBC, "BC");
    EXPECT_EQ((std::vector<int32_t>{map->m_nTongT, map->m_nTongVG}), (std::vector<int32_t>{3, 4}));
    EXPECT_TRUE(map->m_bCheckTong);
    EXPECT_EQ(map->GetRef(700, 1500, obj_npc), 1);
    EXPECT_EQ(own->m_nMpsX, 700);
    EXPECT_TRUE(w.player->m_bUpdateNpcPostInNewMapFromServer);
    EXPECT_TRUE(w.world.Find("Ground"));
    auto* source = map->GetComponent<platform::AudioSource>();
    ASSERT_TRUE(source);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->clipPath, "Audio/Map/Song");

    // The tick goes on from the server's frame.
    w.loop.RunFrame();
    EXPECT_EQ(map->m_uCurrentTime, 12346u);
}

TEST_F(Loader, MapChangeUnloadsTheOldMapClearsTheWorldAndShowsTheGameAgain) {
    Npc* own = OwnWithoutMap(300, 300);
    Start(5, 100);
    RunLoad();
    MapWorld* first = w.shell->m_scMapWorld.Get();
    ASSERT_TRUE(first);
    // A reference that turns empty once its object is destroyed; it is tested after the load, when
    // the raw pointer must no longer be used.
    const platform::Ref<MapWorld> old = first;
    auto* oldMusic = first->GetComponent<platform::AudioSource>();
    w.shell->m_bEnterGamePlaying = true;
    w.ui->ActiveChildByName("UiGame");
    Npc* other = w.AddNpc(300, 300);
    GameObject* missle = w.shell->AddMissle(300, 300);
    w.data->m_stObjDropData.aStMemberObjDropData.resize(1);
    GameObject* drop = w.shell->AddObjDrop(9, 1, 0, 0, 0, 300, 300, {});
    ASSERT_TRUE(other && missle && drop);

    // The first stage runs inside this call, while the old map still stands.
    Start(6, 777);
    // The first stage removed everything but the own character and stopped the old music.
    EXPECT_EQ(Now(), (Seen{false, "UiLoad", 0.0f, true}));
    EXPECT_FALSE(other->gameObject()->ActiveSelf());
    EXPECT_FALSE(missle->ActiveSelf());
    EXPECT_FALSE(drop->ActiveSelf());
    EXPECT_TRUE(own->gameObject()->ActiveSelf());
    // Two characters stood here, so 1 means that the other was taken off the grid and the own one
    // left on it.
    EXPECT_EQ(first->GetRef(300, 300, obj_npc), 1);
    EXPECT_EQ(first->GetRef(300, 300, obj_object), 1);  // the missile keeps its own count
    EXPECT_FALSE(oldMusic->IsPlaying());
    EXPECT_FALSE(first->m_acMapBG);

    const std::vector<Seen> seen = RunLoad();
    // One frame more than on the first entry, as the old map has to go with its scene before the
    // next scene is asked for.
    const std::vector<Seen> want = {
        {false, "UiLoad", 0.0f, false},  // the empty scene took the old map
        {false, "UiLoad", 0.0f, false}, {false, "UiLoad", 0.9f, false},
        {false, "UiLoad", 1.0f, false}, {true, "UiGame", 1.0f, true},
    };
    EXPECT_EQ(seen, want);
    EXPECT_FALSE(old);
    MapWorld* next = w.shell->m_scMapWorld.Get();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->m_nSubWorldID, 6);
    EXPECT_EQ(next->m_uCurrentTime, 777u);
    EXPECT_EQ(next->GetRef(300, 300, obj_npc), 1);
    EXPECT_FALSE(next->GetComponent<platform::AudioSource>()->IsPlaying());  // this map has no music
}

// A loader that gave up without turning reading on would leave the agent deaf to the server, so
// every case checks that first. Each case runs on a bench of its own, both before and after the
// game was entered.
TEST(LoaderFailure, EveryFailureEndsWithReadingOnAndNoMap) {
    struct Case {
        const char* name;
        int32_t id;
        std::function<void(WorldBench&)> spoil;
        const char* line;  // none: the failure has no line of the loader's own
    };
    // The cases follow the loader's way: the row, the file name in it, the scene bundle, then the
    // map object. Ids 40 to 43 are not packed by the bench, so a case adds the row it needs; id 40
    // has none. The last two use the good map 5 and spoil its template.
    const Case cases[] = {
        {"no row", 40, nullptr, "Loi MainCoreShell SCIELoadMap strMapFileLoad =="},
        {"an empty file name", 41,
         [](WorldBench& b) {
             b.data->m_stMapData.aStMemberMapData.push_back({41, "", "", ""});
         },
         "Loi MainCoreShell SCIELoadMap strMapFileLoad =="},
        {"a file name that leaves its folder", 42,
         [](WorldBench& b) {
             // Map Five is packed, yet a name that climbs out of the folder is refused like an
             // empty one, with the same line.
             b.data->m_stMapData.aStMemberMapData.push_back({42, "../Five", "", ""});
         },
         "Loi MainCoreShell SCIELoadMap strMapFileLoad =="},
        {"no scene bundle", 43,
         [](WorldBench& b) {
             b.data->m_stMapData.aStMemberMapData.push_back({43, "Missing", "", ""});
         },
         "Loi MainCoreShell SCIELoadMap abMapLoad == null"},
        {"no map template", 5, [](WorldBench& b) { std::filesystem::remove(b.root / "Prefab/Map/MapWorld.prefab"); },
         nullptr},
        {"a map template without its map", 5,
         [](WorldBench& b) {
             testsupport::WriteText(b.root / "Prefab/Map/MapWorld.prefab", R"({"objects": [{"name": "Bare"}]})");
         },
         nullptr},
    };
    for (bool entered : {false, true}) {
        for (const Case& c : cases) {
            WorldBench b;
            b.PackMap(5, "Five", "", BarrierFile(5, 0, 0, 0, 0));
            if (c.spoil) c.spoil(b);
            b.shell->m_bEnterGamePlaying = entered;
            LogCapture log;
            b.StartLoad(c.id, 1);
            b.RunUntilReading();
            EXPECT_TRUE(b.agent->m_bRunReadFromServer) << c.name;
            EXPECT_FALSE(b.shell->m_scMapWorld) << c.name;
            EXPECT_EQ(b.ShownScreen(), entered ? "UiGame" : "UiLoad") << c.name;
            std::vector<std::string> lines;
            // Keeps lines that begin with the loader's prefix: rfind from position 0 can match at
            // the start alone. Lines of other classes, logged along the way, do not count.
            for (const std::string& l : log.Lines())
                if (l.rfind("Loi MainCoreShell", 0) == 0) lines.push_back(l);
            EXPECT_EQ(lines, c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{}) << c.name;
            // Without a map nothing can be added, and the next synchronisation loads again.
            EXPECT_EQ(b.shell->AddNpc(0, 10, 10), nullptr) << c.name;
        }
    }
}

// ---- the pause of reading, against a game server ----

namespace {

constexpr uint32_t kServerKey = 0x0A0B0C0Du;
constexpr uint32_t kClientKey = 0x01020304u;

// Handlers are plain functions without a place for captured state, so they report through these
// globals. Frame 0 stands for a ping not handled yet and keeps the test's loop running.
uint64_t g_pingFrame = 0;
bool g_loaderDoneAtPing = false;

// Takes the place of the handler for protocol 74: it decodes the message and starts the loader as
// a routine of the agent, which goes on over the following frames after this returns.
bool StartLoaderLikeTheHandler(MainNetAgent& agent, std::span<const uint8_t> bytes, int32_t nSize) {
    ST_WORLD_SYNC sync;
    GameMath::ConvertByteArrayToStructure(bytes, nSize, sync);
    agent.StartRoutine(agent.m_scMainCoreShell->SCIELoadMap(sync.SubWorld, sync.Frame, "", "", sync.TongT, sync.TongVG,
                                                            sync.CheckTong != 0));
    return true;
}

// Notes the frame and whether the map stands, then hands over to the real handler so that the
// reply is still sent.
bool PingSeenDuringTheLoad(MainNetAgent& agent, std::span<const uint8_t> bytes, int32_t nSize) {
    g_pingFrame = agent.GetWorld().FrameCount();
    g_loaderDoneAtPing = static_cast<bool>(agent.m_scMainCoreShell->m_scMapWorld);
    return agent.s2cPing(bytes, nSize);
}

std::vector<uint8_t> WorldSync(int32_t subWorld, uint32_t frame) {
    ST_WORLD_SYNC sync;
    sync.ProtocolType = 74;
    sync.SubWorld = subWorld;
    sync.Frame = frame;
    std::vector<uint8_t> bytes(WireSize<ST_WORLD_SYNC>());
    int32_t n = 0;
    GameMath::ConvertStructureToByteArray(sync, bytes, n);
    return bytes;
}

}  // namespace

TEST_F(Loader, APingSentDuringTheLoadIsAnsweredOnlyAfterTheLoaderEnds) {
    // Cleared for a repeated run in the same process, where an old frame number would end the loop
    // at once.
    g_pingFrame = 0;
    g_loaderDoneAtPing = false;
    // The ping follows the synchronisation by 30 ms, while the load lasts several frames of at
    // least 20 ms each, so it arrives with reading paused.
    ScriptedServer server(
        {{ServerStep::Send(ScriptedServer::KeyPacket(kServerKey, kClientKey)), ServerStep::Pause(50),
          ServerStep::Send(ScriptedServer::Frame(WorldSync(5, 9000))), ServerStep::Pause(30),
          ServerStep::Send(ScriptedServer::Frame(testsupport::messages::Ping(4242))), ServerStep::Hold()}},
        kServerKey, kClientKey, 20s);
    w.agent->SetProtocolProcessFunc(74, &StartLoaderLikeTheHandler);
    w.agent->SetProtocolProcessFunc(142, &PingSeenDuringTheLoad);
    w.agent->GetNetWorkClient()->StartConnect("127.0.0.1", server.Port());
    ASSERT_EQ(w.agent->GetNetWorkClient()->WaitConnect(3s), ns_ConnectSVSuccess);
    w.agent->m_mnAgentStatus = ma_NetGame;

    // Frames at a steady pace until the ping is answered; note when the load was on.
    uint64_t loadStart = 0, loadEnd = 0;
    int32_t waitingAtEnd = 0;
    // A ping that is never answered ends in a failed check after ten seconds instead of a hang.
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (g_pingFrame == 0 && std::chrono::steady_clock::now() < until) {
        w.loop.RunFrame();
        const uint64_t frame = w.world.FrameCount();
        // Start and end are each noted once. The bytes waiting are read right after the frame that
        // ends the load, before another frame can drain the buffer.
        if (!w.agent->m_bRunReadFromServer && loadStart == 0) loadStart = frame;
        if (loadStart != 0 && loadEnd == 0 && w.agent->m_bRunReadFromServer) {
            loadEnd = frame;
            waitingAtEnd = w.agent->GetNetWorkClient()->GetSizeDataClient();
        }
        // The ping is in the receive buffer for most of the load: the frames outlast it.
        std::this_thread::sleep_for(20ms);
    }
    ASSERT_NE(loadStart, 0u);
    ASSERT_NE(loadEnd, 0u);
    ASSERT_NE(g_pingFrame, 0u);
    EXPECT_GT(waitingAtEnd, 0);  // the ping came during the load and waited in the buffer
    EXPECT_GT(g_pingFrame, loadEnd);
    EXPECT_TRUE(g_loaderDoneAtPing);

    ASSERT_TRUE(server.WaitFrames(1, 3s));
    const auto frames = server.Frames();
    ASSERT_GE(frames.size(), 1u);
    ASSERT_GE(frames[0].plain.size(), 7u);
    EXPECT_EQ(frames[0].plain[6], 122);  // the ping reply, after the client header
}

// ---- the camera ----

TEST(Camera, FollowsTheOwnCharacterAtItsDepthAndStaysWithoutOne) {
    WorldBench w;
    GameObject* cam = w.camera->gameObject();
    // A depth of its own, -10, against the character's 7 below: the camera takes x and y and keeps
    // its z.
    cam->SetLocalPosition({1, 2, -10});
    w.loop.RunFrame();
    EXPECT_EQ(cam->LocalPosition(), (platform::Vec3{1, 2, -10}));
    w.MakeMap(2, 2);
    Npc* own = w.MakeOwn(100, 100);
    own->gameObject()->SetLocalPosition({3.5f, -4.25f, 7});
    w.loop.RunFrame();
    EXPECT_EQ(cam->LocalPosition(), (platform::Vec3{3.5f, -4.25f, -10}));
}

TEST(Camera, CreateNamesAMissingMainCameraOrOwnCharacter) {
    constexpr const char* kNoMainCamera =
        "Loi MainCamera Create Camera.main.gameObject == null || Camera.main.gameObject != gameObject";
    platform::World world;
    RegisterGameTypes(platform::TypeRegistry::Instance());
    LogCapture log;
    GameObject* go = world.CreateObject("MainCamera");
    go->SetTag("MainCamera");
    // Tagged as the main camera but without a Camera component, so there is no main camera to
    // find; the empty world has no player either.
    go->AddComponent<MainCamera>();
    EXPECT_TRUE(log.Contains(kNoMainCamera));
    EXPECT_TRUE(log.Contains("Loi MainCamera Create m_scMainPlayer == null"));

    // Cleared so that the line from the first object cannot pass for the second one's.
    log.Clear();
    GameObject* other = world.CreateObject("Other");
    other->SetTag("MainCamera");
    other->AddComponent<platform::Camera>();
    GameObject* second = world.CreateObject("Second");
    // Held inactive until both components are on, so Create runs at SetActive(true). The main
    // camera then belongs to Other, which is the check's second half.
    second->SetActive(false);
    second->AddComponent<platform::Camera>();
    second->AddComponent<MainCamera>();
    second->SetActive(true);
    EXPECT_TRUE(log.Contains(kNoMainCamera));
}
