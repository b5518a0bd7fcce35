// The missile layouts slot by slot (point, direction, flight factors, target point), the
// forms a cast turns into layouts, the order of the random draws between slots, and the
// bounds of a chain of casts.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <vector>

#include "core/GameMath.h"
#include "platform/Log.h"
#include "skills/SkillCastChain.h"
#include "support/MissleWorld.h"

using testsupport::MissleWorld;
using SD = SkillDef;
using Row = MainDataDef::ST_MemberSkillsData;
using Level = MainDataDef::ST_MemberChildDataByLevel;

namespace {

// What the shared generator gives for the next draws, from a seed.
struct Draws {
    // Repeats the generator's arithmetic so that a test can predict each draw and the final seed.
    // The product wraps at 32 bits. From seed 42 the next seed is 42 * 3877 + 29573 = 192407, so a
    // draw out of 100 gives 7.
    uint32_t seed;
    uint32_t Next(uint32_t n) {
        // A range of 0 gives 0 and leaves the seed alone. The delay test depends on this when half
        // of its spread of 1 rounds down to 0.
        if (n == 0) return 0;
        seed = seed * 3877u + 29573u;
        return seed % n;
    }
};

// One placed missile as a test compares it.
struct Slot {
    int32_t x, y, dir;
    bool operator==(const Slot&) const = default;
};

// Lets a failed comparison print points and directions instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Slot& s) {
    return os << "(" << s.x << "," << s.y << " d" << s.dir << ")";
}

// Gives each test a caster at (1000, 500) and two missile templates. A test loads a skill with
// Load, calls a layout directly or through a cast, and reads the result back from the missile pool
// with Placed or Slots.
class Layouts : public ::testing::Test {
protected:
    static constexpr int32_t kSkill = 20;
    static constexpr int32_t kChild = 21;

    Layouts() {
        mw.launcher->m_nMpsX = 1000;
        mw.launcher->m_nMpsY = 500;
        // Template 1 flies in a line; template 2 stands; both live long and touch nobody.
        MissleLib line = MissleWorld::Template();
        // Heights carry 10 fraction bits, so 30 << 10 is a height of 30.
        line.m_nHeight = 30 << 10;
        mw.w.shell->m_mlMisslesLib[1] = line;
        MissleLib stand = line;
        stand.m_nMissleId = 2;
        stand.m_mmkMoveKind = SD::MISSLE_MMK_Stand;
        mw.w.shell->m_mlMisslesLib[2] = stand;
    }

    // Loads skill nId (level 1), a base skill of template 1 unless edited.
    const Skill& Load(int32_t nId, const std::function<void(Row&, Level&)>& edit) {
        // Loads a table holding just this skill. Earlier skills stay loaded, which lets a test
        // load an event skill first and then the skill that raises it. The returned reference is
        // still used after later loads.
        MainDataDef::ST_SkillData table;
        Row row;
        row.nId = nId;
        row.strName = "skill";
        row.nMaxSkillLevel = 1;
        row.nBaseSkill = 1;
        row.nChildSkillId = 1;
        row.nEquiptLimited = -2;
        row.nRelation = relation_enemy;
        Level level;
        level.nLevel = 1;
        level.nChildSkillNum = 1;
        // The edit has to run before the two push_back calls, because they copy the level into the
        // row and the row into the table. A change made later would not reach the skill.
        edit(row, level);
        row.aStMemberChildDataByLevel.push_back(level);
        table.aStMemberSkillsData.push_back(row);
        mw.w.shell->m_smSkillManager.LoadGameDataStart(table);
        return *mw.w.shell->m_smSkillManager.GetSkill(nId, 1);
    }

    // Fills in the caster and a target point but no target object. The point is what a layout may
    // hand on to its missiles; where they are placed comes from the arguments of the layout call
    // itself.
    SD::ST_TOrdinSkillParam Param(int32_t nTX = 1000, int32_t nTY = 1000) const {
        SD::ST_TOrdinSkillParam tosp;
        tosp.goLauncher = mw.launcher->gameObject();
        tosp.nTagetX = nTX;
        tosp.nTagetY = nTY;
        return tosp;
    }

    // The active missiles in pool order, which is the order they were placed in.
    std::vector<Missle*> Placed() const {
        std::vector<Missle*> out;
        // Pool entries are reused, so free ones are skipped by their active flag. The order
        // matches the order of placing only while slots are taken from the front, as after
        // RemoveAllMissle.
        for (const auto& go : mw.w.shell->m_aGoMissle)
            if (go->ActiveSelf()) out.push_back(go->GetComponent<Missle>());
        return out;
    }
    std::vector<Slot> Slots() const {
        std::vector<Slot> out;
        // Reads the reference point, which a missile's own first step does not shift, so flying
        // missiles can be compared with the exact points of the layout.
        for (const Missle* m : Placed()) out.push_back({m->m_nRefPX, m->m_nRefPY, m->m_nDir});
        return out;
    }

    MissleWorld mw;
};

}  // namespace

TEST_F(Layouts, AWallRunsAcrossItsDirectionAndAFullPoolKeepsItsOffset) {
    const Skill& wall = Load(kSkill, [](Row&, Level& l) {
        l.nChildSkillNum = 3;
        l.nValue1 = 40;
    });
    EXPECT_EQ(wall.CastWall(Param(), 16, 1000, 1000), 3);
    // Offsets begin at minus half the whole width, -(3 * 40) / 2 = -60, and grow by 40 along the
    // direction. Direction 16 points left, so the offsets -60, -20 and 20 give x = 1060, 1020 and
    // 980.
    EXPECT_EQ(Slots(), (std::vector<Slot>{{1060, 1000, 16}, {1020, 1000, 16}, {980, 1000, 16}}));
    for (const Missle* m : Placed()) {
        // Flight factors are fixed-point with 1024 as one, so -1024 and 0 mean straight to the
        // left.
        EXPECT_EQ(m->m_nXFactor, -1024);
        EXPECT_EQ(m->m_nYFactor, 0);
        EXPECT_EQ(m->m_nTagetX, -1) << "a wall gives no target point";
        EXPECT_EQ(m->m_goLauncher.Get(), mw.launcher->gameObject());
        EXPECT_EQ(m->m_nSkillId, kSkill);
    }
    mw.w.shell->RemoveAllMissle();

    // Turned back a quarter: V2 faces the missiles the way the cast went.
    const Skill& turned = Load(kSkill + 1, [](Row&, Level& l) {
        l.nChildSkillNum = 2;
        l.nValue1 = 40;
        l.nValue2 = 1;
    });
    EXPECT_EQ(turned.CastWall(Param(), 16, 1000, 1000), 2);
    for (const Missle* m : Placed()) EXPECT_EQ(m->m_nDir, 0);
    mw.w.shell->RemoveAllMissle();

    // Two free pool slots: the first two offsets; the three later slots retry the third.
    for (int i = 0; i < MissleDef::MAX_MISSLE - 2; ++i) ASSERT_NE(mw.w.shell->AddMissle(10, 10), nullptr);
    const Skill& five = Load(kSkill + 2, [](Row&, Level& l) {
        l.nChildSkillNum = 5;
        l.nValue1 = 40;
    });
    EXPECT_EQ(five.CastWall(Param(), 16, 1000, 1000), 2);
    std::vector<Slot> last;
    // The missiles that fill the pool are active too, so the wall's own are picked out by skill
    // id.
    for (const Missle* m : Placed())
        if (m->m_nSkillId == kSkill + 2) last.push_back({m->m_nRefPX, m->m_nRefPY, m->m_nDir});
    EXPECT_EQ(last, (std::vector<Slot>{{1100, 1000, 16}, {1060, 1000, 16}}));
}

TEST_F(Layouts, AWallStopsAtItsFirstNegativePoint) {
    const Skill& wall = Load(kSkill, [](Row&, Level& l) {
        l.nChildSkillNum = 4;
        l.nValue1 = 40;
    });
    // Direction 48 runs to the right (cos -> +x); around x = 30 the first offset -80 is at -50.
    EXPECT_EQ(wall.CastWall(Param(), 48, 30, 1000), 0);
    EXPECT_TRUE(Placed().empty());
}

TEST_F(Layouts, LineSpreadAndCircleSlots) {
    struct Case {
        const char* name;
        SD::EN_eMisslesForm form;
        int32_t n, v1, v2, dir;
        std::vector<Slot> want;
    };
    // A line begins one spacing away from its origin, so y = 532 is 500 + 32. A spread steps by V1
    // around its direction: 2 - 4 * 2 = -6 wraps to 58. V2 is the distance from the centre. A
    // circle steps by 64 / 3 = 21, from 30 to 51 and then 72, which wraps to 8. A count of 0 must
    // return before that division.
    const Case cases[] = {
        {"line of 4 down",
         SD::SKILL_MF_Line,
         4,
         32,
         0,
         0,
         {{1000, 532, 0}, {1000, 564, 0}, {1000, 596, 0}, {1000, 628, 0}}},
        {"spread of 5",
         SD::SKILL_MF_Spread,
         5,
         4,
         100,
         8,
         {{1000 + ((GameMath::g_DirCos(0, 64) * 100) >> 10), 500 + ((GameMath::g_DirSin(0, 64) * 100) >> 10), 0},
          {1000 + ((GameMath::g_DirCos(4, 64) * 100) >> 10), 500 + ((GameMath::g_DirSin(4, 64) * 100) >> 10), 4},
          {1000 + ((GameMath::g_DirCos(8, 64) * 100) >> 10), 500 + ((GameMath::g_DirSin(8, 64) * 100) >> 10), 8},
          {1000 + ((GameMath::g_DirCos(12, 64) * 100) >> 10), 500 + ((GameMath::g_DirSin(12, 64) * 100) >> 10), 12},
          {1000 + ((GameMath::g_DirCos(16, 64) * 100) >> 10), 500 + ((GameMath::g_DirSin(16, 64) * 100) >> 10), 16}}},
        {"spread of 4 wraps below 0",
         SD::SKILL_MF_Spread,
         4,
         4,
         0,
         2,
         {{1000, 500, 58}, {1000, 500, 62}, {1000, 500, 2}, {1000, 500, 6}}},
        {"circle of 3", SD::SKILL_MF_Circle, 3, 0, 0, 30, {{1000, 500, 30}, {1000, 500, 51}, {1000, 500, 8}}},
        {"circle of 0", SD::SKILL_MF_Circle, 0, 0, 0, 30, {}},
    };
    int32_t id = kSkill;
    for (const Case& c : cases) {
        const Skill& s = Load(++id, [&c](Row&, Level& l) {
            l.nMisslesForm = c.form;
            l.nChildSkillNum = c.n;
            l.nValue1 = c.v1;
            l.nValue2 = c.v2;
        });
        int32_t placed = 0;
        if (c.form == SD::SKILL_MF_Line) placed = s.CastLine(Param(), c.dir, 1000, 500);
        if (c.form == SD::SKILL_MF_Spread) placed = s.CastSpread(Param(), c.dir, 1000, 500);
        if (c.form == SD::SKILL_MF_Circle) placed = s.CastCircle(Param(), c.dir, 1000, 500);
        EXPECT_EQ(placed, static_cast<int32_t>(c.want.size())) << c.name;
        EXPECT_EQ(Slots(), c.want) << c.name;
        // Of these three layouts, the target point is checked for the line alone. It is the one in
        // the parameters, (1000, 1000), and not the end of the line.
        if (c.form == SD::SKILL_MF_Line)
            for (const Missle* m : Placed()) {
                EXPECT_EQ(m->m_nTagetX, 1000) << c.name;
                EXPECT_EQ(m->m_nTagetY, 1000) << c.name;
            }
        mw.w.shell->RemoveAllMissle();
    }
}

TEST_F(Layouts, ZoneAndZoneZSlots) {
    const Skill& zone = Load(kSkill, [](Row&, Level& l) { l.nValue1 = 40; });
    // The missile starts at the point passed to the layout and takes its target from the
    // parameters. The two differ here so that a mix-up would show.
    EXPECT_EQ(zone.CastZone(Param(700, 900), 0, 1000, 500), 1);
    ASSERT_EQ(Placed().size(), 1u);
    EXPECT_EQ(Slots()[0], (Slot{1000, 500, 0}));
    EXPECT_EQ(Placed()[0]->m_nTagetX, 700);
    EXPECT_EQ(Placed()[0]->m_nTagetY, 900);
    mw.w.shell->RemoveAllMissle();

    const Skill& one = Load(kSkill + 1, [](Row&, Level&) {});
    EXPECT_EQ(one.CastZoneZ(Param(), 5, 400, 400), 1);
    EXPECT_EQ(Slots(), (std::vector<Slot>{{400, 400, 5}}));
    mw.w.shell->RemoveAllMissle();

    const Skill& three = Load(kSkill + 2, [](Row&, Level& l) { l.nChildSkillNum = 3; });
    // The count is the side of a square, so 3 gives 9 missiles. The first lies at 400 - 16 * 3 =
    // 352 on both axes, and the steps are 32, row by row.
    EXPECT_EQ(three.CastZoneZ(Param(), 5, 400, 400), 9);
    std::vector<Slot> grid;
    for (int32_t y = 352; y <= 416; y += 32)
        for (int32_t x = 352; x <= 416; x += 32) grid.push_back({x, y, 5});
    EXPECT_EQ(Slots(), grid);
    mw.w.shell->RemoveAllMissle();

    // Discs: N = 4 leaves (0,0), (0,1), (0,3), (1,0), (3,0) empty; N = 5 only the corners.
    struct Disc {
        int32_t n;
        std::vector<std::pair<int, int>> empty;
    };
    int32_t id = kSkill + 2;
    // With V1 set to 1 the square is cut to a disc. The empty cells are those farther than N / 2
    // cells from cell (2, 2). For N = 4 the cell (0, 1) is about 2.24 away and drops out, since
    // the radius is 2; for N = 5 the radius is 2.5 and it stays.
    for (const Disc& d :
         {Disc{4, {{0, 0}, {0, 1}, {0, 3}, {1, 0}, {3, 0}}}, Disc{5, {{0, 0}, {0, 4}, {4, 0}, {4, 4}}}}) {
        const Skill& disc = Load(++id, [&d](Row&, Level& l) {
            l.nChildSkillNum = d.n;
            l.nValue1 = 1;
        });
        // The return value counts missiles placed and not cells visited: 16 - 5 = 11 and 25 - 4 =
        // 21.
        EXPECT_EQ(disc.CastZoneZ(Param(), 0, 400, 400), d.n * d.n - static_cast<int32_t>(d.empty.size()));
        std::vector<Slot> want;
        for (int i = 0; i < d.n; ++i)
            for (int j = 0; j < d.n; ++j)
                if (std::find(d.empty.begin(), d.empty.end(), std::pair{i, j}) == d.empty.end())
                    want.push_back({400 - 16 * d.n + 32 * j, 400 - 16 * d.n + 32 * i, 0});
        EXPECT_EQ(Slots(), want) << d.n;
        mw.w.shell->RemoveAllMissle();
    }
}

TEST_F(Layouts, ACastTurnsItsFormIntoALayout) {
    // The target stands straight below the caster, so the cast direction is 0 and a wall, turned a
    // quarter, gets 16.
    const Npc* target = mw.AddTarget(1000, 900);
    struct Case {
        const char* name;
        SD::EN_eMisslesForm form;
        int32_t n, p1, p2;
        bool want;
        std::vector<Slot> slots;
    };
    const int32_t tx = 1000, ty = 900;
    // A first parameter of -2 means that the second is a direction, valid from 0 to 63, and -1
    // means that the point comes from the target object. Other values are map points. The single
    // wall missile sits at offset -50 / 2 = -25 along direction 16, which is 25 to the right.
    const Case cases[] = {
        {"wall at the point, turned a quarter", SD::SKILL_MF_Wall, 1, tx, ty, true, {{tx + 25, ty, 16}}},
        {"line from the caster", SD::SKILL_MF_Line, 2, tx, ty, true, {{1000, 550, 0}, {1000, 600, 0}}},
        {"line by direction", SD::SKILL_MF_Line, 1, -2, 48, true, {{1050, 500, 48}}},
        {"line by a direction past 63", SD::SKILL_MF_Line, 1, -2, 64, false, {}},
        {"wall by direction", SD::SKILL_MF_Wall, 1, -2, 0, false, {}},
        {"zone at the caster", SD::SKILL_MF_Zone, 1, tx, ty, true, {{1000, 500, 0}}},
        {"at the target", SD::SKILL_MF_AtTarget, 1, -1, 0, true, {{1000, 900, 0}}},
        {"at the caster", SD::SKILL_MF_AtFirer, 1, tx, ty, true, {{1000, 500, 0}}},
        {"random places nothing", SD::SKILL_MF_Random, 1, tx, ty, true, {}},
        {"a melee form places nothing", static_cast<SD::EN_eMisslesForm>(11), 1, tx, ty, true, {}},
    };
    int32_t id = kSkill;
    for (const Case& c : cases) {
        const Skill& s = Load(++id, [&c](Row& r, Level& l) {
            r.nChildSkillId = 2;  // standing missiles: no extractive line
            l.nMisslesForm = c.form;
            l.nChildSkillNum = c.n;
            l.nValue1 = 50;
        });
        // Casts by direction still need a target object; "wall by direction" is refused by its form.
        const bool got = s.Cast(mw.launcher->gameObject(), c.p1, c.p2, target->gameObject(), 0, SD::SKILL_SLT_Npc);
        // Cast reports success even where the layout is refused, so the real outcome is checked
        // through CastMissles on a cleared pool.
        EXPECT_TRUE(got) << c.name << ": the cast itself goes ahead";
        mw.w.shell->RemoveAllMissle();
        EXPECT_EQ(s.CastMissles(mw.launcher->gameObject(), c.p1, c.p2, target->gameObject(), 0, SD::SKILL_SLT_Npc),
                  c.want)
            << c.name;
        EXPECT_EQ(Slots(), c.slots) << c.name;
        mw.w.shell->RemoveAllMissle();
    }
}

TEST_F(Layouts, TheExtractiveLineFliesFromTheCasterToThePoint) {
    const Skill& line = Load(kSkill, [](Row&, Level& l) { l.nMisslesForm = SD::SKILL_MF_Line; });
    // The offset is (300, 400), so the distance is exactly 500. The factors are the exact slope,
    // 300 * 1024 / 500 = 614 and 400 * 1024 / 500 = 819, while the direction is only the nearest
    // of 64.
    EXPECT_TRUE(line.CastMissles(mw.launcher->gameObject(), 1300, 900, nullptr, 0, SD::SKILL_SLT_Npc));
    ASSERT_EQ(Placed().size(), 1u);
    const Missle* m = Placed()[0];
    EXPECT_EQ((Slot{m->m_nRefPX, m->m_nRefPY, m->m_nDir}),
              (Slot{1000, 500, GameMath::g_GetDirIndex(1000, 500, 1300, 900)}));
    EXPECT_EQ(m->m_nXFactor, 300 * 1024 / 500);
    EXPECT_EQ(m->m_nYFactor, 400 * 1024 / 500);
    EXPECT_EQ(m->m_nTagetX, 1300);
    EXPECT_EQ(m->m_nTagetY, 900);
    mw.w.shell->RemoveAllMissle();

    // With caster and point equal the distance is 0, and the slope would divide by it. The cast is
    // refused before a missile is taken.
    EXPECT_FALSE(line.CastMissles(mw.launcher->gameObject(), 1000, 500, nullptr, 0, SD::SKILL_SLT_Npc))
        << "a point on the caster has no line";
    EXPECT_TRUE(Placed().empty());

    // A thrown missile rises and falls over the steps of the flight; without a speed it keeps
    // the template's vertical speed.
    MissleLib toss = mw.w.shell->m_mlMisslesLib[1];
    toss.m_mmkMoveKind = SD::MISSLE_MMK_Parabola;
    toss.m_nZAcceleration = 4;
    toss.m_nHeightSpeed = 77;
    // Speed 0 is tested because the number of flight steps comes from a division by the speed.
    for (int32_t speed : {10, 0}) {
        toss.m_nSpeed = speed;
        mw.w.shell->m_mlMisslesLib[3] = toss;
        const Skill& thrown = Load(kSkill + 1 + speed, [](Row& r, Level& l) {
            r.nChildSkillId = 3;
            l.nMisslesForm = SD::SKILL_MF_Line;
        });
        EXPECT_TRUE(thrown.CastMissles(mw.launcher->gameObject(), 1300, 900, nullptr, 0, SD::SKILL_SLT_Npc));
        ASSERT_EQ(Placed().size(), 1u);
        // The first step has moved the vertical speed on by one acceleration already.
        const int32_t start = speed ? (500 / 10 - 1) * 4 / 2 : 77;
        EXPECT_EQ(Placed()[0]->m_nHeightSpeed, start - 4) << speed;
        mw.w.shell->RemoveAllMissle();
    }
}

TEST_F(Layouts, EachMissileDrawsItsPierceBeforeItsDelayAndStepsBeforeTheNext) {
    mw.launcher->m_nCurrentPiercePercent = 50;
    MissleLib pierce = mw.w.shell->m_mlMisslesLib[2];
    // The template starts with the flag off, so finding it set on a placed missile can only come
    // from the pierce draw.
    pierce.m_bCollideVanish = false;
    mw.w.shell->m_mlMisslesLib[2] = pierce;
    struct Case {
        SD::EN_eMisslesGenerateStyle style;
        int32_t n, d;
    };
    int32_t id = kSkill;
    // The centred style takes its delay from the distance to slot n / 2 and draws nothing for it.
    // For n = 5 and a spread of 3 the delays are 8, 5, 2, 5, 8 with the wait of 2; for n = 4 they
    // are 8, 5, 2, 5.
    for (const Case c : {Case{SD::SKILL_MGS_CENTEREXTENDLINE, 5, 3}, Case{SD::SKILL_MGS_CENTEREXTENDLINE, 4, 3},
                         Case{SD::SKILL_MGS_RANDONORDER, 4, 1}, Case{SD::SKILL_MGS_RANDONORDER, 6, 7}}) {
        for (uint32_t seed : {42u, 7u, 1000u}) {
            const Skill& s = Load(++id, [&c](Row& r, Level& l) {
                r.nChildSkillId = 2;
                r.nMisslesGenerateStyle = c.style;
                r.nMisslesGenerateData = c.d;
                r.nWaitTime = 2;
                l.nChildSkillNum = c.n;
            });
            // Set after loading and directly before the cast, so that the copy in Draws starts
            // from the same state.
            GameMath::g_RandomSeed(seed);
            ASSERT_EQ(s.CastLine(Param(), 0, 1000, 500), c.n);
            Draws draws{seed};
            const std::vector<Missle*> placed = Placed();
            for (int32_t k = 0; k < c.n; ++k) {
                // One draw out of 100 per missile, compared with the caster's 50. It has to be
                // taken before the delay draws below, since each draw moves the shared seed and
                // another order would change every later value.
                const bool pierces = static_cast<int32_t>(draws.Next(100)) < 50;
                int32_t delay = 2;
                if (c.style == SD::SKILL_MGS_CENTEREXTENDLINE) {
                    delay += std::abs(k - c.n / 2) * c.d;
                } else if (draws.Next(2) == 1) {
                    delay += k * c.d + static_cast<int32_t>(draws.Next(static_cast<uint32_t>(c.d)));
                } else {
                    delay += k * c.d - static_cast<int32_t>(draws.Next(static_cast<uint32_t>(c.d / 2)));
                }
                EXPECT_EQ(placed[static_cast<size_t>(k)]->m_bCollideVanish, pierces)
                    << c.style << " " << seed << " " << k;
                EXPECT_EQ(placed[static_cast<size_t>(k)]->m_nStartLifeTime, delay)
                    << c.style << " " << seed << " " << k;
            }
            // An equal final seed proves that the layout drew exactly as often as predicted. A
            // superfluous draw after the last missile would show only here.
            EXPECT_EQ(GameMath::g_GetRandomSeed(), draws.seed) << c.style << " " << seed;
            mw.w.shell->RemoveAllMissle();
        }
    }

    // A missile's first step raises its fly event, whose skill is laid before the next slot.
    const Skill& echo = Load(40, [](Row& r, Level& l) {
        r.nChildSkillId = 2;
        l.nMisslesForm = SD::SKILL_MF_AtFirer;
    });
    const Skill& wall = Load(41, [](Row& r, Level& l) {
        r.nChildSkillId = 1;
        r.nFlyingEvent = 1;
        r.nFlySkillId = 40;
        r.nFlyEventTime = 5;
        l.nEventSkillLevel = 1;
        l.nChildSkillNum = 2;
        l.nValue1 = 40;
    });
    EXPECT_EQ(wall.CastWall(Param(), 16, 1000, 1000), 2);
    std::vector<int32_t> order;
    for (const Missle* m : Placed()) order.push_back(m->m_nSkillId);
    // If all wall slots were laid before any missile stepped, the order would be 41, 41, 40, 40.
    // Code that collects the slots first and steps them later would change the pool order and the
    // draws.
    EXPECT_EQ(order, (std::vector<int32_t>{41, 40, 41, 40}));
    EXPECT_EQ(echo.GetSkillId(), 40u);
}

TEST_F(Layouts, SlotsOnlyTakeMissilesOfRealTemplatesOnTheMap) {
    struct Case {
        const char* name;
        int32_t child;
        int32_t rx, ry;
    };
    int32_t id = kSkill;
    for (const Case& c : {Case{"template 0", 0, 1000, 500}, Case{"template 250", 250, 1000, 500},
                          Case{"a negative template", -3, 1000, 500}, Case{"past the right edge", 1, 2100, 500},
                          Case{"past the bottom edge", 1, 500, 2100}, Case{"above the map", 1, 500, -40}}) {
        const Skill& s = Load(++id, [&c](Row& r, Level& l) {
            r.nChildSkillId = c.child;
            // This style and its spread of 9 would normally ask for a random delay. That makes the
            // unchanged seed below a real check that template and position are tested before any
            // draw.
            r.nMisslesGenerateStyle = SD::SKILL_MGS_RANDONSAME;
            r.nMisslesGenerateData = 9;
            l.nChildSkillNum = 1;
        });
        GameMath::g_RandomSeed(5);
        EXPECT_EQ(s.CastZone(Param(), 0, c.rx, c.ry), 0) << c.name;
        EXPECT_EQ(s.CastZoneZ(Param(), 0, c.rx, c.ry), 0) << c.name;
        EXPECT_EQ(s.CastCircle(Param(), 0, c.rx, c.ry), 0) << c.name;
        EXPECT_TRUE(Placed().empty()) << c.name;
        EXPECT_EQ(GameMath::g_GetRandomSeed(), 5u) << c.name << ": a slot that takes nothing draws nothing";
    }

    // A zone that reaches past the edge places only its points on the map.
    const Skill& zone = Load(60, [](Row&, Level& l) {
        l.nChildSkillNum = 5;
        l.nValue1 = 30;
    });
    // A zone point off the map costs just its own slot and the layout goes on, unlike the wall,
    // which ends at its first negative point.
    EXPECT_EQ(zone.CastZone(Param(), 0, 40, 1000), 4);
    for (const Missle* m : Placed()) EXPECT_GE(m->m_nRefPX, 0);
}

TEST_F(Layouts, ChainsOfCastsAreBounded) {
    // Must exist before the first cast, as the test counts the messages logged while it lives.
    platform::LogCapture log;
    const std::string cut = "Loi Skill Cast nCastDepth >= 16 || nLayoutSlots >= 4096";
    // A skill whose child is itself, in a zone: each cast lays the next.
    const Skill& cycle = Load(70, [](Row& r, Level& l) {
        r.nBaseSkill = 0;
        r.nChildSkillId = 70;
        r.nChildSkillLevel = 1;
        l.nMisslesForm = SD::SKILL_MF_AtFirer;
    });
    EXPECT_FALSE(cycle.Cast(mw.launcher->gameObject(), 1000, 900, nullptr, 0, SD::SKILL_SLT_Npc));
    // The limit is reached deep inside nested casts, yet it is logged once for the whole chain and
    // the outermost Cast returns false.
    EXPECT_EQ(log.Count(cut), 1u);

    // Huge child counts stop at the slot budget, in one step: the wall and the circle fill
    // the pool at one point, the grid at the caster lies wholly above and left of the map.
    struct Huge {
        SD::EN_eMisslesForm form;
        size_t placed;
    };
    size_t cuts = 1;
    // With a count of INT_MAX the half width and the grid origin must not overflow either. The
    // circle's step, 64 / INT_MAX, is 0, so its missiles share one direction as well as one point.
    for (const Huge c : {Huge{SD::SKILL_MF_Wall, 500}, Huge{SD::SKILL_MF_AtFirer, 0}, Huge{SD::SKILL_MF_Circle, 500}}) {
        const Skill& huge = Load(71 + c.form, [&c](Row& r, Level& l) {
            r.nChildSkillId = 2;
            l.nMisslesForm = c.form;
            l.nChildSkillNum = INT_MAX;
        });
        EXPECT_FALSE(huge.Cast(mw.launcher->gameObject(), 1000, 900, nullptr, 0, SD::SKILL_SLT_Npc)) << c.form;
        EXPECT_EQ(log.Count(cut), ++cuts) << c.form;
        // Missiles placed before the limit stay, although Cast returned false. The 500 are a full
        // pool; the remaining slots up to 4096 find no free entry but still count against the
        // budget.
        EXPECT_EQ(Placed().size(), c.placed) << c.form;
        mw.w.shell->RemoveAllMissle();
    }
    // A bounded chain does not spoil the next one.
    const Skill& plain = Load(90, [](Row& r, Level&) { r.nChildSkillId = 2; });
    // The counters belong to one outermost cast. If they kept their values, this ordinary skill
    // would be refused too.
    EXPECT_TRUE(plain.Cast(mw.launcher->gameObject(), 1000, 900, nullptr, 0, SD::SKILL_SLT_Npc));
    EXPECT_EQ(Placed().size(), 1u);
}

TEST_F(Layouts, AMissileCopiesItsTemplateTheSkillAndTheCastersModifiers) {
    MissleLib lib = mw.w.shell->m_mlMisslesLib[2];
    lib.m_nSpeed = 9;
    lib.m_nLifeTime = 40;
    lib.m_nHeight = 5 << 10;
    lib.m_bCollideVanish = false;
    mw.w.shell->m_mlMisslesLib[2] = lib;
    const Skill& s = Load(kSkill, [](Row& r, Level& l) {
        r.nChildSkillId = 2;
        r.nInteruptTypeWhenMove = 1;
        r.nCollideEvent = 1;
        r.nDoHurt = 3;
        r.nWaitTime = 4;
        l.nMisslesForm = SD::SKILL_MF_AtFirer;
        // These override the template values copied first. The slow-down comes after them: 21 / 2
        // gives 10, while halving the template's 9 would give 4.
        l.aMmacdMissleAttribs = {{magic_missle_speed_v, 21, 0, 0},
                                 {magic_missle_height_v, 7 << 10, 0, 0},
                                 {magic_missle_radius_v, 99, 0, 0},
                                 {magic_missle_lifetime_v, 30, 0, 0}};
    });
    mw.launcher->m_bCurrentSlowMissle = true;
    // A draw out of 100 is at most 99 and so lies below 100 each time, which makes the flag
    // certain without fixing a seed.
    mw.launcher->m_nCurrentPiercePercent = 100;
    ASSERT_EQ(s.CastZoneZ(Param(), 3, 1000, 500), 1);
    const Missle* m = Placed()[0];
    EXPECT_EQ(m->m_nSpeed, 10) << "the override, halved for a slowed caster";
    EXPECT_EQ(m->m_nHeight, 7 << 10);
    EXPECT_EQ(m->m_nCurrentMapZ, 5) << "the current height stays the template's";
    // The lifetime is an end step and not a duration. Without the start delay added, a missile
    // with a long wait would end before it had flown its 30 steps.
    EXPECT_EQ(m->m_nLifeTime, 30 + 4) << "counted from the start step";
    EXPECT_EQ(m->m_nStartLifeTime, 4);
    EXPECT_TRUE(m->m_bCollideVanish) << "a certain pierce chance: the missile vanishes on a hit";
    EXPECT_TRUE(m->m_bCollideEvent);
    EXPECT_EQ(m->m_nDoHurt, 3);
    EXPECT_EQ(m->m_nLauncherSrcPX, 1000);
    EXPECT_EQ(m->m_nLauncherSrcPY, 500);
    EXPECT_EQ(m->m_nMissleId, 2);
    EXPECT_EQ(m->m_nLevel, 1);
    mw.w.shell->RemoveAllMissle();

    // A melee skill's missiles keep their speed and draw no pierce chance.
    const Skill& melee = Load(kSkill + 1, [](Row& r, Level& l) {
        r.nChildSkillId = 2;
        r.nIsMelee = 1;
        l.nMisslesForm = SD::SKILL_MF_AtFirer;
    });
    GameMath::g_RandomSeed(3);
    ASSERT_EQ(melee.CastZoneZ(Param(), 3, 1000, 500), 1);
    EXPECT_EQ(Placed()[0]->m_nSpeed, 9);
    EXPECT_FALSE(Placed()[0]->m_bCollideVanish);
    // The caster is still slowed and still has a pierce chance of 100, so the untouched speed,
    // flag and seed come from the melee setting alone.
    EXPECT_EQ(GameMath::g_GetRandomSeed(), 3u);
}

TEST_F(Layouts, MissileEventsCastFromTheCasterOrTheMissile) {
    // 30 lays a standing missile at a point; 31 is its by-missile twin, a quarter-turned wall.
    Load(30, [](Row& r, Level& l) {
        r.nChildSkillId = 2;
        l.nMisslesForm = SD::SKILL_MF_AtTarget;
    });
    Load(31, [](Row& r, Level& l) {
        r.nChildSkillId = 2;
        l.nMisslesForm = SD::SKILL_MF_Wall;
    });
    Load(32, [](Row& r, Level& l) {
        r.nChildSkillId = 2;
        l.nMisslesForm = SD::SKILL_MF_Line;
    });
    struct Case {
        const char* name;
        int32_t event;  // the event skill
        bool byMissle;
        std::vector<Slot> want;
    };
    // The source missile stands at (600, 700) facing 0; its caster at (1000, 500).
    const Case cases[] = {
        {"from the caster, at the caster, facing nowhere", 30, false, {{1000, 500, -1}}},
        {"from the missile, a wall across it", 31, true, {{600, 700, 16}}},
        {"a line has no direction from a missile", 32, true, {}},
    };
    int32_t id = 40;
    for (const Case& c : cases) {
        const Skill& s = Load(++id, [&c](Row& r, Level& l) {
            r.nChildSkillId = 2;
            r.nCollideEvent = 1;
            r.nCollideSkillId = c.event;
            r.nByMissle = c.byMissle;
            l.nEventSkillLevel = 1;
            l.nMisslesForm = SD::SKILL_MF_AtTarget;
        });
        ASSERT_EQ(s.CastZoneZ(Param(), 0, 600, 700), 1) << c.name;
        Missle* source = Placed()[0];
        EXPECT_TRUE(s.OnMissleEvent(SD::Missle_CollideEvent, source)) << c.name;
        std::vector<Slot> made = Slots();
        // The source missile was placed first and is still active, so it leads the list and is
        // taken out before comparing.
        made.erase(made.begin());
        EXPECT_EQ(made, c.want) << c.name;
        if (c.byMissle && !made.empty()) {
            // The missile that raised the event is recorded as the parent only when the event is
            // cast by missile.
            EXPECT_EQ(Placed()[1]->m_goParentMissle.Get(), source->gameObject());
        }

        // Nothing for an event the skill does not raise, nor once the caster has left the map.
        EXPECT_FALSE(s.OnMissleEvent(SD::Missle_VanishEvent, source)) << c.name;
        // The caster's position is checked again at the time of the event. It is put back
        // afterwards because the next case casts from the same caster.
        mw.launcher->m_nMpsX = 5000;
        EXPECT_FALSE(s.OnMissleEvent(SD::Missle_CollideEvent, source)) << c.name;
        mw.launcher->m_nMpsX = 1000;
        mw.w.shell->RemoveAllMissle();
    }
}

TEST_F(Layouts, AMissileEndingInItsStepKeepsItsSlotFromItsOwnFlyEvent) {
    // The fly event lays another missile; the first flies off the map in that very step.
    Load(30, [](Row& r, Level& l) {
        r.nChildSkillId = 2;
        l.nMisslesForm = SD::SKILL_MF_AtFirer;
    });
    MissleLib fast = mw.w.shell->m_mlMisslesLib[1];
    // One step of 40 from x = 20 ends at -20, outside the map, so the missile is over within the
    // step that its placing runs.
    fast.m_nSpeed = 40;
    mw.w.shell->m_mlMisslesLib[3] = fast;
    const Skill& s = Load(31, [](Row& r, Level& l) {
        r.nChildSkillId = 3;
        r.nFlyingEvent = 1;
        r.nFlySkillId = 30;
        // A time of 1 makes the event due in the very first step, the one in which the missile
        // also leaves the map.
        r.nFlyEventTime = 1;
        l.nEventSkillLevel = 1;
    });
    // Facing left from x = 20: the first step leaves the map.
    ASSERT_EQ(s.CastZoneZ(Param(), 16, 20, 600), 1);
    const std::vector<Missle*> placed = Placed();
    ASSERT_EQ(placed.size(), 1u) << "the missile that left is free again, the event's own missile stays";
    EXPECT_EQ(placed[0]->m_nSkillId, 30);
    // The first missile had entry 0. It must stay taken until its step is finished: if the event's
    // missile moved in early, the end of the first would then clear the wrong one.
    EXPECT_NE(placed[0]->gameObject(), mw.w.shell->m_aGoMissle[0].Get()) << "the event did not refill that slot";
}
