// The per-step refresh of a full character pool against the same work done bare, measured in
// the same iterations: 256 characters, each with 5 timed states counting down (each shown by
// an effect that stays) and a head display refreshed with values that do not change, except
// for a damage number every 10th step. The world side runs each character's state processing
// and effect refresh, then the head displays of all of them; the bare side does the same
// counting, cache comparisons, viewport conversion, position writes and number texts over
// plain structs. Both measure a name's width only when the name changes (not once in the
// steady steps). The figures are `ratio_vs_bare` (the world's time over the bare time) and
// the allocations of 1,000 steady steps (must be 0). Both sides must end with the same
// display positions, state times and number texts.
#include "common/AllocationCounter.h"
#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <charconv>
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
#include "platform/Log.h"
#include "platform/Text.h"
#include "skills/SkillDef.h"
#include "world/CharacterSkillWorld.h"
#include "world/MainCoreShell.h"

using benchsupport::g_allocations;

namespace {

using Clock = std::chrono::steady_clock;
using testsupport::CharacterSkillWorld;
using testsupport::SkillRowOf;

constexpr int32_t kNpc = NpcDef::MAX_NPC;
constexpr size_t kStates = 5;
constexpr int32_t kFirstState = 401;
// About 1.07 billion steps, so that no state runs out during a run and the work of each step stays
// the same.
constexpr int32_t kLongTime = 1 << 30;
constexpr int32_t kScreenW = 1280;
constexpr int32_t kScreenH = 720;
constexpr int32_t kNumberEvery = 10;

// Seven canvas units a character, and a count of the measurements.
class CountingGenerator final : public TextGenerator {
public:
    float GetPreferredWidth(std::string_view strText, const ST_TextGenerationSettings&) override {
        ++m_nCalls;
        return 7.0f * static_cast<float>(strText.size());
    }
    float GetPreferredHeight(std::string_view, const ST_TextGenerationSettings&) override { return 0; }
    // Both sides measure through this one object, so a single count shows whether either of them
    // measured again.
    int64_t m_nCalls = 0;
};

// ---- the bare side ----

struct Vec {
    float x, y, z;
};

// A skill of 0 marks an empty slot and a left of -1 a state that does not count down; prev is the
// graphics last taken over.
struct PlainSlot {
    int32_t skill, left, graphics, prev;
};

// One character flattened: the inputs, then the shown values they are compared with, then the
// results. A result is rewritten only when its input differs from the shown value, except the
// positions, which are written each step.
struct Plain {
    float wx, wy;
    std::array<PlainSlot, kStates> slots;
    float tint[4];
    int32_t height, stature, kind, camp, series, typeNpc, life, lifeMax, pk, pkFlag;
    bool boss;
    std::string name, shownName;
    float nameWidth;
    int32_t shownKind, shownCamp, shownSeries, shownLife, shownLifeMax, lifeState, nextNumber, blood;
    bool nameOn, seriesOn, lifeOn, bloodOn;
    float fill;
    Vec root, namePos, seriesPos, lifePos, bloodPos;
    std::array<std::string, 2> numbers;
    // Views are enough here and below, since they point only at literals and static tables.
    std::array<std::string_view, 2> numberStates;
    std::string_view nameState, seriesState, lifeStateName;
};

struct BareRefresh {
    std::vector<Plain> plain;
    // Copied once from the world's camera before the first step, so the camera must stay still for
    // both sides to agree.
    float camX = 0, camY = 0, ortho = 1;
    float reference = 640;
    // Borrowed: the shell owns it and must outlive this object's steps.
    TextGenerator* generator = nullptr;

    static constexpr std::array<std::string_view, 5> kLifeStates = {"Cao", "Trung", "Thap", "DoSat", "ToiDa"};
    static constexpr std::array<std::string_view, 5> kSeries = {"Kim", "Moc", "Thuy", "Hoa", "Tho"};

    // A slot with 1 left goes to 0 in one step and is emptied in the next. Emptying sets graphics
    // and prev both to 0, so the second loop sees no change there.
    void States(Plain& p) {
        p.tint[0] = p.tint[1] = p.tint[2] = p.tint[3] = 1.0f;
        for (PlainSlot& s : p.slots) {
            if (s.skill == 0 || s.left == -1) continue;
            if (s.left != 0) --s.left;
            else s = PlainSlot{};
        }
        for (PlainSlot& s : p.slots)
            if (s.graphics != s.prev) s.prev = s.graphics;
    }

    void Display(Plain& p) {
        const float W = static_cast<float>(kScreenW), H = static_cast<float>(kScreenH);
        // The view is 2 * ortho world units high: with ortho 3.6 and 720 pixels, a unit is 100
        // pixels.
        const float ppu = H / (2.0f * ortho);
        const float vx = (W * 0.5f + (p.wx - camX) * ppu) / W;
        const float vy = (H * 0.5f + (p.wy - camY) * ppu) / H;
        // Canvas units from the centre of the screen, with the height fixed at the reference. For
        // a reference of 640 the top right corner (1, 1) becomes about (568.9, 320).
        p.root = {reference * (vx - 0.5f) * W / H, reference * (vy - 0.5f), 0};
        const int32_t h = p.height + p.stature;
        const float fH = static_cast<float>(h);

        if (!p.nameOn) p.nameOn = true;
        p.namePos = {0, fH, 0};
        // The comparison runs each step, the measuring only after a change. "Quai vat 0" has 10
        // characters and so measures 70.
        if (p.name != p.shownName) {
            p.shownName = p.name;
            p.nameWidth = generator->GetPreferredWidth(p.shownName, {});
        }
        if (p.kind != p.shownKind || p.camp != p.shownCamp) {
            p.shownKind = p.kind;
            p.shownCamp = p.camp;
            p.nameState = p.typeNpc == 1 ? "ThongThuongHoangKim" : p.boss ? "ThongThuongThuLinh" : "ThongThuongMacDinh";
        }

        if (!p.seriesOn) p.seriesOn = true;
        // Half the name's width, scaled from screen to canvas, plus a gap of 5: a width of 70
        // gives 640 * 70 / 720 * 0.5 + 5, about 36.1.
        p.seriesPos = {reference * p.nameWidth / H * 0.5f + 5.0f, fH, 0};
        if (p.series != p.shownSeries) {
            p.shownSeries = p.series;
            p.seriesState = kSeries[static_cast<size_t>(p.series)];
        }

        if (!p.lifeOn) p.lifeOn = true;
        p.lifePos = {0, fH - 2, 0};
        // Stays 0 for negative life or a maximum below 1, which also avoids dividing by zero; life
        // above the maximum counts as full. 60 of 100 gives 0.6 and state 0, while exactly 0.25
        // still gives state 1.
        float f = 0;
        if (p.life >= 0 && p.lifeMax >= 1)
            f = p.life > p.lifeMax ? 1.0f : static_cast<float>(p.life) / static_cast<float>(p.lifeMax);
        const int32_t state = f >= 0.5f ? 0 : f >= 0.25f ? 1 : 2;
        if (state != p.lifeState) {
            p.lifeState = state;
            p.lifeStateName = kLifeStates[static_cast<size_t>(state)];
        }
        if (p.life != p.shownLife || p.lifeMax != p.shownLifeMax) {
            p.shownLife = p.life;
            p.shownLifeMax = p.lifeMax;
            p.fill = f;
        }

        if (!p.bloodOn) p.bloodOn = true;
        // Halved as an integer: a height of 81 puts the number at 40, not 40.5.
        p.bloodPos = {0, static_cast<float>(h / 2), 0};
        // Hits gathered since the last step show as one number. The two texts are used in turn (0,
        // 1, 0), and clearing the amount keeps it from showing again in the next step.
        if (p.blood >= 1) {
            const size_t i = static_cast<size_t>(p.nextNumber);
            char buf[16];
            const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, p.blood);
            p.numbers[i].assign(buf, r.ptr);
            if (p.numberStates[i] != "TonThat") p.numberStates[i] = "TonThat";
            p.nextNumber = static_cast<int32_t>((i + 1) % p.numbers.size());
            p.blood = 0;
        }
    }

    // Two passes over the whole pool, in the order in which the world side runs its own.
    void Step() {
        for (Plain& p : plain) States(p);
        for (Plain& p : plain) Display(p);
    }
};

// From 7 to 11, repeating every five characters, so texts of one and of two digits both occur.
int32_t Hit(size_t i) { return 7 + static_cast<int32_t>(i % 5); }

void BM_CharacterRefresh(benchmark::State& state) {
    platform::Log::SetEcho(false);
    platform::Camera::SetScreenSize(kScreenW, kScreenH);
    std::vector<MainDataDef::ST_MemberSkillsData> rows;
    for (int32_t k = 0; k < static_cast<int32_t>(kStates); ++k)
        rows.push_back(SkillRowOf(kFirstState + k, SkillDef::SKILL_SS_InitiativeNpcState,
                                  [k](MainDataDef::ST_MemberSkillsData& r, MainDataDef::ST_MemberChildDataByLevel&) {
                                      // Skills 401 to 405 get 1, 2, 1, 2, 1; the graphics of the
                                      // plain slots below must follow the same pattern.
                                      r.nStateSpecialId = 1 + k % 2;
                                  }));
    CharacterSkillWorld w(rows, 4, 4);
    if (!w.PackEffects({{"Lua", CharacterSkillWorld::EffectTemplate("Lua")},
                        {"Khoi", CharacterSkillWorld::EffectTemplate("Khoi")}})) {
        state.SkipWithError("the effect bundle could not be packed");
        return;
    }
    w.StateRows({{.nType = 3, .nInterVal = 2, .strName = "Lua"}, {.nType = 2, .nInterVal = 3, .strName = "Khoi"}});
    MainCoreShell& shell = *w.bench.shell;
    auto owned = std::make_unique<CountingGenerator>();
    // Taken before the move, which leaves `owned` empty; the object itself stays where it is.
    CountingGenerator& generator = *owned;
    shell.m_pdtPoolDataType.m_tgTextGenerator = std::move(owned);
    const platform::Camera* camera = w.bench.camera->gameObject()->GetComponent<platform::Camera>();
    const platform::Canvas* canvas = w.bench.goTrungTam->GetComponent<platform::Canvas>();
    if (!camera || !canvas) {
        state.SkipWithError("the camera or the centre panel's canvas is missing");
        return;
    }

    BareRefresh bare;
    bare.plain.resize(kNpc);
    bare.generator = &generator;
    bare.reference = canvas->referenceResolution.y;
    const platform::Vec3 c = camera->gameObject()->Position();
    bare.camX = c.x;
    bare.camY = c.y;
    bare.ortho = camera->orthographicSize;

    std::vector<Npc*> npcs;
    const std::array<ST_KMagicAttrib, 1> attrib = {ST_KMagicAttrib{magic_armordefense_v, {1, 0, 0}}};
    for (int32_t i = 0; i < kNpc; ++i) {
        // Sixteen to a row: character 17 stands at (160, 280).
        Npc* npc = w.Add(40 + 120 * (i % 16), 40 + 240 * (i / 16));
        if (!npc) {
            state.SkipWithError("the pool could not take a character");
            return;
        }
        npcs.push_back(npc);
        npc->m_nkKind = kind_normal;
        npc->m_strName = "Quai vat " + std::to_string(i);
        npc->m_oatSeries = static_cast<EN_OBJ_ATTRIBYTE_TYPE>(i % 5);
        npc->m_nHeight = 20 + i % 7;
        npc->m_nStature = 60;
        npc->m_nCurrentLife = 60 + i % 40;
        npc->m_nCurrentLifeMax = 100;
        for (int32_t k = 0; k < static_cast<int32_t>(kStates); ++k)
            npc->SetStateSkillEffect(nullptr, kFirstState + k, 1, attrib, 1, kLongTime);

        Plain& p = bare.plain[static_cast<size_t>(i)];
        // The place is copied once, so the bare side stays right only while the character does not
        // move.
        const platform::Vec3 pos = npc->gameObject()->Position();
        p = Plain{};
        p.wx = pos.x;
        p.wy = pos.y;
        for (size_t k = 0; k < kStates; ++k)
            p.slots[k] =
                PlainSlot{kFirstState + static_cast<int32_t>(k), kLongTime, 1 + static_cast<int32_t>(k % 2), 0};
        p.height = npc->m_nHeight;
        p.stature = npc->m_nStature;
        p.kind = kind_normal;
        p.camp = npc->m_ncaCurrentCamp;
        p.series = npc->m_oatSeries;
        p.life = npc->m_nCurrentLife;
        p.lifeMax = npc->m_nCurrentLifeMax;
        p.name = npc->m_strName;
        // Values no character has, so that the first Display finds each cached field changed and
        // fills it. They must never be used as an index.
        p.shownKind = kind_num;
        p.shownCamp = camp_num;
        p.shownSeries = series_num;
        p.shownLife = p.shownLifeMax = p.lifeState = -1;
        for (std::string& n : p.numbers) n.reserve(16);
    }
    // The world's labels get the same room as the bare texts, so writing a number need not grow a
    // string.
    for (Npc* npc : npcs)
        for (const platform::Ref<platform::Text>& t : npc->m_tUiNpcBloodInfo)
            if (platform::Text* label = t.Get()) label->text.reserve(16);

    // Shared by the first step, the timed loop and the allocation count, so the rhythm of every
    // 10th step runs on through all three.
    uint64_t nStep = 0;
    const auto game = [&] {
        for (Npc* npc : npcs) {
            npc->ProcessState();
            npc->UpdateEffect();
        }
        shell.UpdateUiAllNpc();
    };
    // Both sides get the same damage, outside the timed spans. Counting starts at 0, so steps 0,
    // 10, 20 and so on bring hits.
    const auto hits = [&] {
        if (nStep++ % kNumberEvery != 0) return;
        for (size_t i = 0; i < npcs.size(); ++i) {
            npcs[i]->AddBlood(Hit(i));
            bare.plain[i].blood += Hit(i);
        }
    };
    // The first step makes the effects and measures the names on both sides; the rest is
    // the steady state.
    hits();
    game();
    bare.Step();
    // Taken after the first step, which is the one allowed to measure names.
    const int64_t nMeasuredBefore = generator.m_nCalls;

    double gameSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        hits();
        const auto t0 = Clock::now();
        game();
        const auto t1 = Clock::now();
        bare.Step();
        const auto t2 = Clock::now();
        const double g = std::chrono::duration<double>(t1 - t0).count();
        gameSeconds += g;
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
        // Reports the world's time alone; the hits and the bare step of the same iteration are
        // left out.
        state.SetIterationTime(g);
    }
    // Must come before the allocation count, which steps only the world and would leave the bare
    // side behind. Positions are compared exactly, without a tolerance.
    bool agree = generator.m_nCalls == nMeasuredBefore;
    for (size_t i = 0; i < npcs.size(); ++i) {
        const Npc* npc = npcs[i];
        const Plain& p = bare.plain[i];
        const platform::Vec3 root = npc->m_goUiNpc->LocalPosition();
        agree = agree && root.x == p.root.x && root.y == p.root.y &&
                npc->m_aKsnStateSkillList[kStates - 1].m_LeftTime == p.slots[kStates - 1].left &&
                npc->m_nUiNextNpcBloodInfo == p.nextNumber && npc->m_tUiNpcBloodInfo.size() == p.numbers.size();
        // Runs only while all else agrees, so the sizes are known to match before the texts are
        // indexed.
        for (size_t k = 0; agree && k < p.numbers.size(); ++k) agree = npc->m_tUiNpcBloodInfo[k]->text == p.numbers[k];
    }
    if (!agree) state.SkipWithError("the world and the bare refresh disagree");

    // The 1,000 steps include 100 with hits, so writing the number texts is covered too.
    const uint64_t before = g_allocations.load();
    for (int i = 0; i < 1000; ++i) {
        hits();
        game();
    }
    state.counters["allocations_in_1000_steps"] = static_cast<double>(g_allocations.load() - before);
    state.counters["characters"] = kNpc;
    state.counters["ratio_vs_bare"] = bareSeconds > 0 ? gameSeconds / bareSeconds : 0;
}
// Manual time makes the library use the value given to SetIterationTime instead of the whole
// loop's duration.
BENCHMARK(BM_CharacterRefresh)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
