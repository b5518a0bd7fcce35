// The relation table, how one character sees another, the own character's target search and
// the distances between characters.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "support/WorldBench.h"

using platform::GameObject;
using testsupport::WorldBench;

namespace {

// What the relations read of a character.
struct Look {
    // The cases fill these members by position and leave out the tail, so the order and the
    // defaults are part of each case. {kind_normal, camp_justice}, for example, means flag 0, PK
    // value 0, fighting, type 0 and id 50.
    EN_NPCKIND kind = kind_normal;
    EN_NPCCAMP camp = camp_evil;
    int32_t pkFlag = 0;
    int32_t pkValue = 0;
    int32_t fight = 1;
    int32_t type = 0;
    uint32_t id = 50;
};

// Writes each field of the Look, so a character can be reused from case to case without traces of
// the last one. The position and the player's own PK settings are not touched.
void Apply(Npc& n, const Look& l) {
    n.m_nkKind = l.kind;
    n.m_ncaCurrentCamp = l.camp;
    n.m_nPKFlag = l.pkFlag;
    n.m_nPKValue = l.pkValue;
    n.m_nFightMode = l.fight;
    n.m_nTypeNpc = l.type;
    n.m_uID = l.id;
}

// The own character is of another camp than these two, so the camps alone would make them enemies.
// The ids differ because the exercise and enmity aims name their opponent by id.
constexpr Look kPlayer{kind_player, camp_evil, 2, 0, 1, 0, 50};
constexpr Look kMonster{kind_normal, camp_evil, 0, 0, 0, 0, 60};
constexpr Look kOwn{kind_player, camp_justice, 2, 0, 1, 0, 7};

class Relations : public ::testing::Test {
protected:
    Relations() {
        w.MakeMap(4, 4);
        own = w.MakeOwn(1000, 1000);
        a = w.AddNpc(1000, 1000);
        b = w.AddNpc(1000, 1000);
        Apply(*own, kOwn);
        // The own character's PK flag is taken from the player's PK settings and not from
        // m_nPKFlag, which Apply writes, so it has to be set separately.
        w.player->m_ppkPK.m_nNormalPKFlag = 2;
    }
    // The first is the one who looks, the second the one looked at. The order matters, as several
    // relations differ between the two directions.
    EN_NPC_RELATION Rel(const Npc* x, const Npc* y) { return w.shell->GetRelation(x->gameObject(), y->gameObject()); }
    // Takes the lowest free slot, so the order of the calls decides who comes first in a search.
    Npc* Place(const Look& l, int32_t x, int32_t y) {
        Npc* n = w.AddNpc(x, y);
        Apply(*n, l);
        return n;
    }

    WorldBench w;
    Npc* own = nullptr;
    Npc* a = nullptr;
    Npc* b = nullptr;
};

}  // namespace

TEST(RelationTable, GenOneRelation) {
    struct Case {
        EN_NPCKIND k1, k2;
        EN_NPCCAMP c1, c2;
        EN_NPC_RELATION want;
    };
    // A dialoger on either side gives dialog, whatever the camps. Without one, camp_event gives
    // none, and camp_begin against camp_animal is hostile in both orders. Two of camp_free are
    // enemies if both are players but allies as normal characters.
    const Case cases[] = {
        {kind_dialoger, kind_normal, camp_event, camp_justice, relation_dialog},
        {kind_normal, kind_dialoger, camp_evil, camp_event, relation_dialog},
        {kind_normal, kind_normal, camp_event, camp_justice, relation_none},
        {kind_player, kind_normal, camp_begin, camp_animal, relation_enemy},
        {kind_normal, kind_player, camp_animal, camp_begin, relation_enemy},
        {kind_normal, kind_normal, camp_begin, camp_evil, relation_ally},
        {kind_player, kind_player, camp_justice, camp_justice, relation_ally},
        {kind_player, kind_player, camp_free, camp_justice, relation_enemy},
        {kind_player, kind_player, camp_free, camp_free, relation_enemy},
        {kind_normal, kind_normal, camp_free, camp_free, relation_ally},
        {kind_player, kind_normal, camp_justice, camp_evil, relation_enemy},
        {kind_bird, kind_mouse, camp_balance, camp_balance, relation_ally},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MainCoreShell::GenOneRelation(c.k1, c.k2, c.c1, c.c2), c.want)
            << c.k1 << " " << c.k2 << " " << c.c1 << " " << c.c2;
    WorldBench w;
    // The table is indexed by first kind, second kind, first camp, second camp. The fixed 1 and 2
    // are kind_player and camp_evil, as the call shows, so one slice is compared with the
    // function, over each first kind and each second camp.
    for (int k1 = 0; k1 < kind_num; ++k1)
        for (int c2 = 0; c2 < camp_num; ++c2)
            EXPECT_EQ(w.shell->m_aNrRelationTable[static_cast<size_t>(k1)][1][2][static_cast<size_t>(c2)],
                      MainCoreShell::GenOneRelation(static_cast<EN_NPCKIND>(k1), kind_player, camp_evil,
                                                    static_cast<EN_NPCCAMP>(c2)));
}

TEST_F(Relations, OtherPlayersByFlagsAndFightMode) {
    struct Case {
        const char* name;
        int32_t flagA, flagB, fightA, fightB;
        EN_NPC_RELATION want;
    };
    // While both fight, even flags of 0 leave them enemies. Once one is out of fight the flag of
    // the one who looks decides: 0 gives none, 1 needs a flag on the other side too, and 2 is
    // enough against a flag of 0.
    const Case cases[] = {
        {"both fighting, flags 0", 0, 0, 1, 1, relation_enemy},
        {"A out, flag 0", 0, 2, 0, 1, relation_none},
        {"B out, A flag 1 and B flag 0", 1, 0, 1, 0, relation_none},
        {"A out, A flag 1 and B flag 1", 1, 1, 0, 1, relation_enemy},
        {"B out, A flag 2", 2, 0, 1, 0, relation_enemy},
    };
    for (const Case& c : cases) {
        // The camps are opposed, so a result of none has to come from the flags and fight modes.
        Apply(*a, {kind_player, camp_justice, c.flagA, 0, c.fightA, 0, 1});
        Apply(*b, {kind_player, camp_evil, c.flagB, 0, c.fightB, 0, 2});
        EXPECT_EQ(Rel(a, b), c.want) << c.name;
    }
}

TEST_F(Relations, OtherCharactersByKindTypeAndCamp) {
    struct Case {
        const char* name;
        Look la, lb;
        EN_NPC_RELATION want;
    };
    // Between a player and a monster only the player's fight mode counts, in both directions;
    // kMonster itself is always out of fight here. Type 3 is one-sided: it sees a type 0 of
    // another camp as none, while that one sees it as an enemy. Kinds and camps outside their
    // range have no place in the relation table and give none.
    const Case cases[] = {
        {"player out of fight sees a monster", {kind_player, camp_justice, 2, 0, 0}, kMonster, relation_none},
        {"player in fight sees a monster", {kind_player, camp_justice, 2, 0, 1}, kMonster, relation_enemy},
        {"monster sees a player out of fight", kMonster, {kind_player, camp_justice, 2, 0, 0}, relation_none},
        {"player sees a partner", kPlayer, {kind_partner, camp_justice, 0, 0, 1}, relation_none},
        {"type 3 sees a type 0", {kind_normal, camp_evil, 0, 0, 1, 3}, {kind_normal, camp_justice}, relation_none},
        {"both type 3, other camps",
         {kind_normal, camp_evil, 0, 0, 1, 3},
         {kind_normal, camp_justice, 0, 0, 1, 3},
         relation_enemy},
        {"type 3 of the same camp", {kind_normal, camp_evil}, {kind_normal, camp_evil, 0, 0, 1, 3}, relation_none},
        {"type 3 of another camp", {kind_normal, camp_justice}, {kind_normal, camp_evil, 0, 0, 1, 3}, relation_enemy},
        {"kind out of range", {static_cast<EN_NPCKIND>(6), camp_justice}, kMonster, relation_none},
        {"camp out of range", {kind_normal, static_cast<EN_NPCCAMP>(7)}, kMonster, relation_none},
        {"negative camp", kMonster, {kind_normal, static_cast<EN_NPCCAMP>(-1)}, relation_none},
        {"negative kind", kMonster, {static_cast<EN_NPCKIND>(-3), camp_justice}, relation_none},
    };
    for (const Case& c : cases) {
        Apply(*a, c.la);
        Apply(*b, c.lb);
        EXPECT_EQ(Rel(a, b), c.want) << c.name;
    }
}

TEST_F(Relations, TheOwnCharactersViewAndHowOthersSeeIt) {
    struct Case {
        const char* name;
        Look lown, lother;
        // These three and the enmity state go into the player's PK settings, not into the
        // character.
        int32_t ownFlag, exercise, enmityAim;
        EN_PK_ENMITY_STATE enmity;
        EN_NPC_RELATION ownSees, seenBy;
    };
    // PK value 3 here against 10 below: the own character then sees none where it would otherwise
    // see an enemy, unless an exercise or enmity aim names this id, 50.
    const Look value3{kind_player, camp_evil, 2, 3, 1, 0, 50};
    const Look own10{kind_player, camp_justice, 2, 10, 1, 0, 7};
    const Look ownOut{kind_player, camp_justice, 2, 0, 0, 0, 7};
    const Look type3{kind_normal, camp_evil, 0, 0, 1, 3, 60};
    const Look dialoger{kind_dialoger, camp_justice, 0, 0, 0, 0, 61};
    // An enmity aim counts only in the PKING state; the same aim in the TIME state leaves the
    // relation at none. In the case of aim 0 the other character's id is also 0, so the two match,
    // and yet it must not count as a named opponent.
    const Case cases[] = {
        {"player in fight", kOwn, kPlayer, 2, 0, 0, enumPK_ENMITY_STATE_CLOSE, relation_enemy, relation_enemy},
        {"own flag 0", kOwn, kPlayer, 0, 0, 0, enumPK_ENMITY_STATE_CLOSE, relation_none, relation_enemy},
        {"own flag 1, theirs 0",
         kOwn,
         {kind_player, camp_evil, 0, 0, 1, 0, 50},
         1,
         0,
         0,
         enumPK_ENMITY_STATE_CLOSE,
         relation_none,
         relation_none},
        {"PK value 10 against 3", own10, value3, 2, 0, 0, enumPK_ENMITY_STATE_CLOSE, relation_none, relation_enemy},
        {"PK value 10, exercise opponent", own10, value3, 2, 50, 0, enumPK_ENMITY_STATE_CLOSE, relation_enemy,
         relation_enemy},
        {"PK value 10, enmity opponent fighting", own10, value3, 2, 0, 50, enumPK_ENMITY_STATE_PKING, relation_enemy,
         relation_enemy},
        {"enmity opponent not yet fighting", own10, value3, 2, 0, 50, enumPK_ENMITY_STATE_TIME, relation_none,
         relation_enemy},
        {"aim 0 names nobody",
         own10,
         {kind_player, camp_evil, 2, 3, 1, 0, 0},
         2,
         0,
         0,
         enumPK_ENMITY_STATE_PKING,
         relation_none,
         relation_enemy},
        {"negative aim names nobody", own10, value3, 2, -1, -1, enumPK_ENMITY_STATE_PKING, relation_none,
         relation_enemy},
        {"monster, own out of fight", ownOut, kMonster, 2, 0, 0, enumPK_ENMITY_STATE_CLOSE, relation_none,
         relation_none},
        {"monster, own in fight", kOwn, kMonster, 2, 0, 0, enumPK_ENMITY_STATE_CLOSE, relation_enemy, relation_enemy},
        {"dialoger, own out of fight", ownOut, dialoger, 2, 0, 0, enumPK_ENMITY_STATE_CLOSE, relation_dialog,
         relation_dialog},
        {"type 3 of another camp", kOwn, type3, 2, 0, 0, enumPK_ENMITY_STATE_CLOSE, relation_enemy, relation_none},
        {"type 3 of the own camp",
         kOwn,
         {kind_normal, camp_justice, 0, 0, 1, 3, 60},
         2,
         0,
         0,
         enumPK_ENMITY_STATE_CLOSE,
         relation_none,
         relation_none},
        {"partner",
         kOwn,
         {kind_partner, camp_evil, 0, 0, 1, 0, 62},
         2,
         0,
         0,
         enumPK_ENMITY_STATE_CLOSE,
         relation_none,
         relation_none},
        {"camp out of range",
         kOwn,
         {kind_normal, static_cast<EN_NPCCAMP>(9), 0, 0, 1, 0, 63},
         2,
         0,
         0,
         enumPK_ENMITY_STATE_CLOSE,
         relation_none,
         relation_none},
    };
    for (const Case& c : cases) {
        Apply(*own, c.lown);
        Apply(*a, c.lother);
        PlayerPK& pk = w.player->m_ppkPK;
        pk.m_nNormalPKFlag = c.ownFlag;
        pk.m_nExercisePKAim = c.exercise;
        pk.m_nEnmityPKAim = c.enmityAim;
        pk.m_pesEnmityPKState = c.enmity;
        // Both directions are checked, because the own side follows the player's PK settings and
        // the other side its own flag. With own flag 0 the own character sees none, while the
        // other, with flag 2, still sees an enemy.
        EXPECT_EQ(Rel(own, a), c.ownSees) << c.name;
        EXPECT_EQ(Rel(a, own), c.seenBy) << c.name;
    }
}

TEST_F(Relations, SelfMissingAndBareObjects) {
    EXPECT_EQ(Rel(a, a), relation_self);
    // Looking at oneself is settled before the rules for the own character come in.
    EXPECT_EQ(Rel(own, own), relation_self);
    EXPECT_EQ(w.shell->GetRelation(nullptr, a->gameObject()), relation_none);
    // The selection marker is a real object without an Npc component, and it is treated like a
    // missing one.
    EXPECT_EQ(w.shell->GetRelation(a->gameObject(), w.shell->m_goSelectNpc.Get()), relation_none);
    // Without an own character everybody is judged as another character.
    w.player->m_goNpc.Reset();
    Apply(*own, kOwn);
    Apply(*a, kMonster);
    // The character still exists; only the player's link to it is gone. It now follows the general
    // rule for a player and a monster: none out of fight, enemy once its fight mode is 1.
    own->m_nFightMode = 0;
    EXPECT_EQ(Rel(own, a), relation_none);
    own->m_nFightMode = 1;
    EXPECT_EQ(Rel(own, a), relation_enemy);
}

TEST_F(Relations, SearchTakesTheNearestStrictlyAndPlayersFirst) {
    // The fixture puts these two on the own character's very point. At distance 0 they could win
    // the searches below, so they are removed first.
    w.shell->RemoveNpc(a->gameObject());
    w.shell->RemoveNpc(b->gameObject());
    auto search = [&](int32_t range, bool proviso, bool players) {
        return w.shell->SearchNpcAt(relation_enemy, range, proviso, players);
    };
    Npc* at100 = Place(kMonster, 1100, 1000);
    // The range includes its edge: at distance 100 a range of 100 finds the monster, a range of 99
    // does not, and moving it to 101 loses it again.
    EXPECT_EQ(search(100, false, false), at100->gameObject());
    EXPECT_EQ(search(99, false, false), nullptr);
    at100->m_nMpsX = 1101;
    EXPECT_EQ(search(100, false, false), nullptr);
    at100->m_nMpsX = 1100;

    Npc* tie = Place(kMonster, 1000, 1100);  // the same distance, a later slot
    // Only a strictly smaller distance replaces the candidate found so far, so at equal distance
    // the lower slot stays.
    EXPECT_EQ(search(500, false, false), at100->gameObject());
    Npc* player90 = Place(kPlayer, 1000, 910);
    Npc* near10 = Place(kMonster, 1010, 1000);
    EXPECT_EQ(search(500, false, false), near10->gameObject());
    // With players first, the player at distance 90 wins over the monster at 10. The nearest other
    // character serves only when no player qualifies, as with the range of 50 below.
    EXPECT_EQ(search(500, false, true), player90->gameObject());
    EXPECT_EQ(search(50, false, true), near10->gameObject());  // no player in range

    near10->m_ncDoing = do_death;
    player90->m_ncDoing = do_revive;
    // Dying or reviving characters are still found as long as the proviso is off. With it on, both
    // are skipped, and since no other player is left, the search falls back to the monster at 100.
    EXPECT_EQ(search(500, false, true), player90->gameObject());
    EXPECT_EQ(search(500, true, true), at100->gameObject());
    EXPECT_EQ(search(500, true, false), at100->gameObject());
    static_cast<void>(tie);

    // Never the own character, whatever the mask; nothing without one.
    EXPECT_NE(w.shell->SearchNpcAt(relation_all, 500, false, false), own->gameObject());
    EXPECT_EQ(w.shell->SearchNpcAt(relation_self, 500, false, false), nullptr);
    // The largest range must still work although its square does not fit into 32 bits.
    EXPECT_EQ(search(std::numeric_limits<int32_t>::max(), true, false), at100->gameObject());
    EXPECT_EQ(search(-5, false, false), nullptr);
    w.player->m_goNpc.Reset();
    EXPECT_EQ(w.shell->SearchNpcAt(relation_all, 500, false, false), nullptr);
}

TEST_F(Relations, DistancesAreExactFarOut) {
    a->m_nMpsX = 0;
    a->m_nMpsY = 0;
    b->m_nMpsX = 40000;
    b->m_nMpsY = 40000;
    // 40000 squared twice gives 3,200,000,000, which is more than an int32_t holds. The distance
    // must still come from the full sum, whose root 56568.5 is cut to 56568, while the square is
    // held at the largest int32_t.
    EXPECT_EQ(w.shell->GetDistance(a->gameObject(), b->gameObject()), 56568);
    EXPECT_EQ(w.shell->GetDistanceSquare(a->gameObject(), b->gameObject()), std::numeric_limits<int32_t>::max());
    b->m_nMpsX = 30;
    b->m_nMpsY = -40;
    // 30 and -40 give 900 + 1600 = 2500 and a root of 50. The sign of a difference and the order
    // of the two characters do not matter.
    EXPECT_EQ(w.shell->GetDistance(a->gameObject(), b->gameObject()), 50);
    EXPECT_EQ(w.shell->GetDistanceSquare(b->gameObject(), a->gameObject()), 2500);
    // From 0 to the smallest int32_t even the plain difference, 2147483648, is too large for 32
    // bits, so it has to be widened before the subtraction.
    b->m_nMpsX = std::numeric_limits<int32_t>::min();
    EXPECT_EQ(w.shell->GetDistanceSquare(a->gameObject(), b->gameObject()), std::numeric_limits<int32_t>::max());
    // A missing object or one without a character gives -1, because 0 is a real distance between
    // two characters on the same point.
    EXPECT_EQ(w.shell->GetDistance(a->gameObject(), nullptr), -1);
    EXPECT_EQ(w.shell->GetDistanceSquare(w.shell->m_goSelectNpc.Get(), a->gameObject()), -1);
}
