// One fixed step of the game screen's controls against the head-display refresh alone, in the
// same iterations: a held joystick aiming a run command at the server, the quick-slot bar's
// aura check, the skill panel's point label and the character layer refreshing the head
// displays of 256 active characters whose values do not change. The other side calls only
// `UpdateUiAllNpc` of the world owner. The figures are `ratio_vs_update_alone` (the controls'
// time over the refresh's) and the allocations of 1,000 steady steps of the controls (must be
// 0). The held stick must have aimed the own character the stick's way at every step, and
// the label and the aura must stay as the first step left them.
#include "common/AllocationCounter.h"
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "core/PoolDataType.h"
#include "core/TextGenerator.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "skills/SkillDef.h"
#include "ui/UiKyNang.h"
#include "ui/UiTTCanhVat.h"
#include "ui/UiTTDieuKhien.h"
#include "ui/UiTTSDCayKy.h"
#include "world/CharacterSkillWorld.h"
#include "world/MainCoreShell.h"

using benchsupport::g_allocations;

namespace {

using Clock = std::chrono::steady_clock;
using platform::GameObject;
using testsupport::CharacterSkillWorld;
using testsupport::SkillRowOf;

constexpr int32_t kNpc = NpcDef::MAX_NPC;
constexpr int32_t kAura = 30;
constexpr int32_t kOwnX = 1000, kOwnY = 1000;
constexpr int32_t kSkillPoint = 7;

class WidthGenerator final : public TextGenerator {
public:
    float GetPreferredWidth(std::string_view strText, const ST_TextGenerationSettings&) override {
        return 7.0f * static_cast<float>(strText.size());
    }
    float GetPreferredHeight(std::string_view, const ST_TextGenerationSettings&) override { return 0; }
};

// The work of one fixed step of a component, as the world's step runs it.
template <class T> void StepOf(T& component) {
    struct Open : T {
        using T::Activate;
    };
    (component.*&Open::Activate)();
}

// A component on a new object under the parent, wired before its creation runs.
template <class T, class Wire> T* Make(platform::World& world, const char* name, GameObject* parent, Wire wire) {
    GameObject* go = world.CreateObject(name, parent);
    go->SetActive(false);
    T* component = go->AddComponent<T>();
    wire(*component);
    go->SetActive(true);
    return component;
}

void BM_GameControlsStep(benchmark::State& state) {
    platform::Log::SetEcho(false);
    platform::Camera::SetScreenSize(1280, 720);
    CharacterSkillWorld w({SkillRowOf(kAura, SkillDef::SKILL_SS_InitiativeNpcState,
                                      [](MainDataDef::ST_MemberSkillsData& r, MainDataDef::ST_MemberChildDataByLevel&) {
                                          r.nIsAura = 1;
                                          r.strSkillIcon = "Aura";
                                      })},
                          4, 4);
    testsupport::WorldBench& b = w.bench;
    MainCoreShell& shell = *b.shell;
    shell.m_pdtPoolDataType.m_tgTextGenerator = std::make_unique<WidthGenerator>();
    shell.m_bEnterGamePlaying = true;

    Npc* own = w.AddOwn(kOwnX, kOwnY);
    if (!own) {
        state.SkipWithError("the pool could not take the own character");
        return;
    }
    own->m_nkKind = kind_player;
    own->m_strName = "Nguoi choi";
    CharacterSkillWorld::Learn(own, kAura);
    for (int32_t i = 1; i < kNpc; ++i) {
        Npc* npc = w.Add(40 + 120 * (i % 16), 40 + 240 * (i / 16));
        if (!npc) {
            state.SkipWithError("the pool could not take a character");
            return;
        }
        npc->m_nkKind = kind_normal;
        npc->m_strName = "Quai vat " + std::to_string(i);
        npc->m_oatSeries = static_cast<EN_OBJ_ATTRIBYTE_TYPE>(i % 5);
        npc->m_nHeight = 20 + i % 7;
        npc->m_nStature = 60;
        npc->m_nCurrentLife = 60 + i % 40;
        npc->m_nCurrentLifeMax = 100;
    }

    // The game screen is shown, as while playing.
    b.goGame->SetActive(true);
    // The stick held with the knob 50 canvas units right of its base.
    GameObject* goBase = b.world.CreateObject("UiTTDKKhung", b.goGame);
    GameObject* goKnob = b.world.CreateObject("UiTTDKHinh", b.goGame);
    goBase->AddComponent<platform::Image>();
    goKnob->AddComponent<platform::Image>();
    UiTTDieuKhien& stick = *b.joystick;
    stick.m_goUiTTDKKhung = goBase;
    stick.m_goUiTTDKHinh = goKnob;
    stick.m_goUiTrungTam = b.goTrungTam;
    stick.m_scMainPlayer = b.player;
    stick.m_scMainCoreShell = b.shell;
    stick.m_scMainNetAgent = b.agent;
    goBase->SetLocalPosition({300, 200, 0});
    goKnob->SetLocalPosition({350, 200, 0});
    stick.m_bDrag = true;

    UiTTCanhVat* layer = Make<UiTTCanhVat>(b.world, "UiTTCanhVatStep", b.goTrungTam,
                                           [&](UiTTCanhVat& c) { c.m_scMainCoreShell = b.shell; });
    UiTTSDCayKy* bar = Make<UiTTSDCayKy>(b.world, "UiTTSDCayKy", b.goTrungTam, [&](UiTTSDCayKy& c) {
        for (int i = 0; i < 6; ++i) c.m_aGoUiTTSDCKNut.emplace_back(b.world.CreateObject("Nut", c.gameObject()));
        c.m_goUiTTSDCKChon = b.world.CreateObject("UiTTSDCKChon", c.gameObject());
        c.m_scMainPlayer = b.player;
        c.m_scMainCoreShell = b.shell;
    });
    platform::Text* label = b.world.CreateObject("UiKNDiem", b.goGame)->AddComponent<platform::Text>();
    UiKyNang* panel = Make<UiKyNang>(b.world, "UiKyNang", b.goGame, [&](UiKyNang& c) {
        c.m_scMainPlayer = b.player;
        c.m_tUiKNDiem = label;
        c.m_goUiKNChon = b.world.CreateObject("UiKNChon", c.gameObject());
    });
    if (bar->m_aUSkillId.size() != 6 || !layer->gameObject()->ActiveInHierarchy()) {
        state.SkipWithError("the game screen's controls were not made");
        return;
    }
    // The aura slot holds a skill the own character has, as the skill list put it there.
    bar->m_aUSkillId.back() = static_cast<uint32_t>(kAura);
    b.player->m_nSkillPoint = kSkillPoint;

    const auto controls = [&] {
        StepOf(stick);
        StepOf(*bar);
        StepOf(*panel);
        StepOf(*layer);
    };
    // The first step writes the label, hands the aura over and measures the names; the rest
    // is the steady state.
    controls();
    const int32_t nAimX = kOwnX + 5000;
    bool agree = label->text == "7" && bar->m_uAuraSkillIdPrev == static_cast<uint32_t>(kAura);

    double controlsSeconds = 0, aloneSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        controls();
        const auto t1 = Clock::now();
        shell.UpdateUiAllNpc();
        const auto t2 = Clock::now();
        const double c = std::chrono::duration<double>(t1 - t0).count();
        controlsSeconds += c;
        aloneSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(c);
        agree = agree && own->m_ncdCommand.CmdKind == do_run && own->m_ncdCommand.Param_X == nAimX &&
                own->m_ncdCommand.Param_Y == kOwnY;
        own->m_ncdCommand.CmdKind = do_none;
    }
    agree = agree && label->text == "7" && bar->m_uAuraSkillIdPrev == static_cast<uint32_t>(kAura);
    if (!agree) state.SkipWithError("the held stick did not aim each step, or the label or the aura changed");

    const uint64_t before = g_allocations.load();
    for (int i = 0; i < 1000; ++i) controls();
    state.counters["allocations_in_1000_steps"] = static_cast<double>(g_allocations.load() - before);
    state.counters["characters"] = kNpc;
    state.counters["ratio_vs_update_alone"] = aloneSeconds > 0 ? controlsSeconds / aloneSeconds : 0;
}
BENCHMARK(BM_GameControlsStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
