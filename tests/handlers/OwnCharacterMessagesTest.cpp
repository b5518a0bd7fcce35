// The own-character, skill, item and chat handlers through the agent's handler table: on a
// map with pooled characters where the world is needed, on the first scene's interface where
// the panels are.

#include "handlers/OwnCharacterMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "handlers/HandlerWorld.h"
#include "items/Item.h"
#include "platform/Log.h"
#include "support/LinkedAgent.h"
#include "ui/UiTTTTKenhChat.h"

namespace {

using testsupport::HandlerWorld;
using testsupport::LinkedAgent;
namespace msg = testsupport::messages;

// The interface of the first scene on a game connection with its keys.
class PanelWorld {
public:
    // The order matters: Open provides the link, the key packet goes over it, and then the agent
    // enters the game phase. The send callback is set last, so sent collects frames from this
    // point on. It captures this, so a PanelWorld must stay where it was built.
    PanelWorld() {
        a.Open();
        const auto key = LinkedAgent::KeyPacket(HandlerWorld::kServerKey, HandlerWorld::kClientKey);
        a.link->Deliver(key);
        a.world.agent->m_mnAgentStatus = ma_NetGame;
        a.onSent = [this](std::span<const uint8_t> frame) {
            // The header is cut off, so tests compare message bodies alone.
            sent.emplace_back(frame.begin() + NetWorkClient::HEAD_SIZE, frame.end());
        };
    }
    // The first byte selects the handler, so the message must not be empty. A code without a
    // handler gives false. Sends are drained before returning, so a reply is already in sent when
    // the caller looks.
    bool Handle(std::span<const uint8_t> m) {
        const MainNetAgent::ProtocolProcessFunc fc = a.world.agent->GetProtocolProcessFunc(m[0]);
        const bool b = fc && fc(*a.world.agent, m, static_cast<int32_t>(m.size()));
        a.DrainSends();
        return b;
    }
    LinkedAgent a;
    std::vector<msg::Bytes> sent;
};

TEST(SyncEnd, AnswersWithOneByteAndShowsTheGame) {
    PanelWorld p;
    EXPECT_TRUE(p.Handle(msg::SyncEnd()));
    // One frame was sent, and its body is the single byte 67.
    EXPECT_EQ(p.sent, std::vector<msg::Bytes>{{67}});
    EXPECT_TRUE(p.a.world.shell->m_bEnterGamePlaying);
    platform::GameObject* goGame = p.a.world.ui->gameObject()->Find("UiGame");
    ASSERT_NE(goGame, nullptr);
    EXPECT_TRUE(goGame->ActiveSelf());
    EXPECT_FALSE(p.a.world.ui->gameObject()->Find("UiLoad")->ActiveSelf());
}

TEST(OpenStoreBox, OpensTheStorageAndTheInventoryAndLeavesOpenPanelsAlone) {
    // Runs once with both panels closed and once with both open; a handler that toggled them would
    // fail the second round.
    for (bool bOpen : {false, true}) {
        PanelWorld p;
        p.a.world.goRuongChua->SetActive(bOpen);
        p.a.world.goHanhTrang->SetActive(bOpen);
        EXPECT_TRUE(p.Handle(msg::Fixed(s2c_openstorebox, 1)));
        EXPECT_TRUE(p.a.world.goRuongChua->ActiveSelf());
        EXPECT_TRUE(p.a.world.goHanhTrang->ActiveSelf());
    }
}

TEST(PlayerSendChatOneSelect, TheLineReachesTheChatPanelAsItCame) {
    // The name and the line both carry markup, which must arrive neither escaped nor stripped.
    const std::u16string name = u"Ti\u1ec3u<b>";
    const std::u16string line = u"<color=#ff0000ff>do</color>";
    PanelWorld p;
    EXPECT_TRUE(p.Handle(msg::ChatLine(1, name, line)));
    // The same line handed to a panel of its own directly.
    PanelWorld q;
    q.a.world.chat->ThemNhanGuiTin(1, name, line);
    EXPECT_EQ(p.a.world.chatLog->text, q.a.world.chatLog->text);
    // Without this check two empty logs would count as equal.
    EXPECT_NE(p.a.world.chatLog->text, "");
    // Units fill both arrays without a terminator: the whole arrays are taken.
    const std::u16string longName(17, u'N'), longLine(47, u'L');
    EXPECT_TRUE(p.Handle(msg::ChatLine(0, longName, longLine)));
    q.a.world.chat->ThemNhanGuiTin(0, longName, longLine);
    // By now both panels have taken the same two lines in the same order, so their whole texts can
    // be compared.
    EXPECT_EQ(p.a.world.chatLog->text, q.a.world.chatLog->text);
}

TEST(ScriptAction, ShowsAtMostTheTextArrayAndNothingWithoutText) {
    struct Case {
        int32_t len;
        uint8_t param1;
        bool wantShown;
        bool wantLog;
    };
    // A question and one option filling the whole text array.
    const std::string text = std::string(298, 'a') + "|x";
    // The text is 298 + 2 = 300 characters. A claimed length of 500 must therefore show the same
    // as 300, while 0 and -4 show nothing. With param1 at 1 the dialog stays closed and a log line
    // appears instead.
    for (const Case& c : {Case{500, 0, true, false}, Case{300, 0, true, false}, Case{0, 0, false, false},
                          Case{-4, 0, false, false}, Case{300, 1, false, true}}) {
        PanelWorld p;
        platform::LogCapture log;
        // The handler reports true in all five cases, so the outcome has to be read from the
        // dialog and the log.
        EXPECT_TRUE(p.Handle(msg::ScriptAction(text, c.len, c.param1)));
        EXPECT_EQ(p.a.world.goDialog->ActiveSelf(), c.wantShown) << c.len;
        if (c.wantShown) {
            EXPECT_EQ(p.a.world.dialogText->text, std::string(298, 'a'));
            EXPECT_EQ(p.a.world.dialogLabels[0]->text, "x");
        }
        EXPECT_EQ(log.ContainsText("Ham khong mong muon OnScriptAction"), c.wantLog) << c.len;
        // The stored length is capped as well: the case claiming 500 may not leave more than 300
        // in the pool.
        EXPECT_LE(p.a.world.Pool().stPlayerScriptActionSync.m_nBufferLen, 300);
    }
}

TEST(SyncCurPlayerSkill, ReplacesTheOwnListWithTheEntriesOfTheMessage) {
    struct Case {
        std::vector<std::pair<uint16_t, uint8_t>> skills;
        int claimed;
        std::vector<int32_t> want;
    };
    std::vector<std::pair<uint16_t, uint8_t>> many;
    // One entry more than the 79 that the last case expects to find in the list.
    for (uint16_t i = 1; i <= 80; ++i) many.push_back({i, 0});
    std::vector<int32_t> first79;
    for (int32_t i = 1; i <= 79; ++i) first79.push_back(i);
    // An empty message empties the list. An entry with id 0 is passed over, so 10, 0, 12 gives 10,
    // 12. Of 80 entries the first 79 are kept and the last is dropped.
    for (const Case& c : {Case{{}, 0, {}}, Case{{{10, 0}, {0, 3}, {12, 0}}, -1, {10, 12}}, Case{many, 332, first79}}) {
        HandlerWorld w;
        Npc* own = w.AddOwn(1, 100, 100);
        // Skill 99 is in none of the messages, so it must be gone afterwards; merging instead of
        // replacing would leave it in the result.
        own->m_slSkillList.Add(99, 0, 0, 0);
        EXPECT_TRUE(w.Handle(msg::SkillListSync(c.skills, c.claimed))) << c.claimed;
        std::vector<int32_t> got;
        // Slot 0 is left out because used slots start at 1; FindSame returns 0 for a skill that is
        // not there.
        for (int32_t s = 1; s < SkillListDef::MAX_NPCSKILL; ++s)
            if (const int32_t id = own->m_slSkillList.m_aNsSkills[static_cast<size_t>(s)].SkillId) got.push_back(id);
        EXPECT_EQ(got, c.want) << c.skills.size();
    }
    HandlerWorld w;
    // No own character was added, so there is no list to fill and the handler returns false.
    EXPECT_FALSE(w.Handle(msg::SkillListSync({{10, 0}})));
}

TEST(PlayerSkillLevel, SetsOrAddsTheSkillAndTheFreePoints) {
    HandlerWorld w;
    EXPECT_FALSE(w.Handle(msg::SkillLevel(10, 1, 3)));
    Npc* own = w.AddOwn(1, 100, 100);
    SkillList& list = own->m_slSkillList;
    MainPlayer& player = *w.bench.player;
    // A value that differs from the 3 in the next message, so a refused message that still changed
    // the points would show.
    player.m_nSkillPoint = 9;
    // Level 65 is refused as a whole: false is returned, the points stay at 9 and the skill is not
    // added.
    EXPECT_FALSE(w.Handle(msg::SkillLevel(10, 65, 3)));
    EXPECT_EQ(player.m_nSkillPoint, 9);
    EXPECT_EQ(list.FindSame(10), 0);
    // An unknown skill takes the first free slot.
    EXPECT_TRUE(w.Handle(msg::SkillLevel(10, 0, 4)));
    EXPECT_EQ(list.FindSame(10), 1);
    EXPECT_EQ(player.m_nSkillPoint, 4);
    // 64 is beyond the list's levels: the points change, the level does not.
    EXPECT_TRUE(w.Handle(msg::SkillLevel(10, 64, 2)));
    EXPECT_EQ(player.m_nSkillPoint, 2);
    EXPECT_EQ(list.GetLevel(10), 0);
}

TEST(SyncCurPlayerNormal, NegativeValuesBecomeZeroAndNoOwnCharacterChangesNothing) {
    HandlerWorld w;
    // Without an own character the message still counts as handled, unlike the skill messages,
    // which return false.
    EXPECT_TRUE(w.Handle(msg::CurPlayerNormal(10, 20, 30)));
    Npc* own = w.AddOwn(1, 100, 100);
    // The values are life, stamina and mana in that order; -5 becomes 0 and the other two pass
    // unchanged.
    EXPECT_TRUE(w.Handle(msg::CurPlayerNormal(-5, 20, 30)));
    EXPECT_EQ(own->m_nCurrentLife, 0);
    EXPECT_EQ(own->m_nCurrentStamina, 20);
    EXPECT_EQ(own->m_nCurrentMana, 30);
}

TEST(SyncStateEffect, TheLengthCountsTheAttributes) {
    struct Case {
        int length;
        int32_t wantAdded;
    };
    const std::vector<ST_KMagicAttrib> attribs = {
        {magic_lifemax_v, {10, 0, 0}}, {magic_lifemax_v, {20, 0, 0}}, {magic_lifemax_v, {40, 0, 0}}};
    // The attributes start after 14 bytes and take 16 each: 46 = 14 + 2 * 16 counts two, so 10 +
    // 20 = 30 is added, and 62 counts three, giving 70. The odd bytes of 47 and 48 do not make a
    // third. A length of 300 would claim 17, but just the three present are applied.
    for (const Case& c : {Case{46, 30}, Case{14, 0}, Case{62, 70}, Case{47, 30}, Case{48, 30}, Case{300, 70}}) {
        HandlerWorld w;
        Npc* own = w.AddOwn(1, 100, 100);
        // The character already has a maximum life, so the test measures the difference.
        const int32_t nBefore = own->m_nCurrentLifeMax;
        EXPECT_TRUE(w.Handle(msg::StateEffect(77, 2, 90, attribs, c.length)));
        EXPECT_EQ(own->m_nCurrentLifeMax - nBefore, c.wantAdded) << c.length;
        // The state is entered in the first slot even when the length leaves room for no
        // attribute.
        EXPECT_EQ(own->m_aKsnStateSkillList[0].m_SkillID, 77) << c.length;
    }
    HandlerWorld w;
    EXPECT_TRUE(w.Handle(msg::StateEffect(77, 2, 90, attribs)));
}

TEST(PkSyncNormalFlag, TheServersFlagIsTheOwnMode) {
    HandlerWorld w;
    EXPECT_TRUE(w.Handle(msg::PkFlag(2)));
    EXPECT_EQ(w.bench.player->m_ppkPK.GetNormalPKState(), 2);
    // Going back to 0 shows that the server's value replaces the mode and is not merged with the
    // earlier 2.
    EXPECT_TRUE(w.Handle(msg::PkFlag(0)));
    EXPECT_EQ(w.bench.player->m_ppkPK.GetNormalPKState(), 0);
}

TEST(SyncCurPlayer, NamesTheOwnCharacterByItsId) {
    HandlerWorld w;
    // Added with the default kind_normal, so the kind_player below must come from the message that
    // names the character.
    Npc* npc = w.Add(5, 100, 100);
    EXPECT_TRUE(w.Handle(msg::CurPlayer(5, 12)));
    EXPECT_EQ(w.bench.player->m_goNpc.Get(), npc->gameObject());
    EXPECT_EQ(npc->m_nkKind, kind_player);
}

// The items of every genre rebuilt from the message, whatever room takes them.
void CollectItems(platform::GameObject& go, std::vector<Item*>& out) {
    // An item is listed before the items among its children, so nested ones are found too.
    if (Item* item = go.GetComponent<Item>()) out.push_back(item);
    for (platform::GameObject* child : go.Children()) CollectItems(*child, out);
}
// Searches from the roots down, so an item is found whatever it hangs under. One that is queued
// for destruction is still listed until a frame has run.
std::vector<Item*> ItemsIn(platform::World& world) {
    std::vector<Item*> out;
    for (platform::GameObject* root : world.Roots()) CollectItems(*root, out);
    return out;
}

TEST(SyncItem, TheItemTakesTheServersIdDurabilityLuckAndAGenreNoGeneratorBuilds) {
    struct Case {
        uint8_t genre;
        int32_t wantGenre;
    };
    // Genre 9 must come through as 9, neither refused nor turned into another genre.
    for (const Case& c : {Case{item_mine, item_mine}, Case{item_materials, item_materials}, Case{9, 9}}) {
        HandlerWorld w;
        // The prefab has to exist before the message arrives, since the item object is made from
        // it.
        testsupport::WriteText(w.bench.root / "Prefab/Item/Item.prefab",
                               R"({"objects": [{"name": "Item", "components": [{"type": "Item"}]}]})");
        EXPECT_TRUE(w.Handle(msg::ItemSync({.id = 31, .genre = c.genre, .luck = 7, .durability = 65535})));
        const std::vector<Item*> items = ItemsIn(w.bench.world);
        ASSERT_EQ(items.size(), 1u) << int{c.genre};
        EXPECT_EQ(items[0]->GetID(), 31u);
        // 65535 is 0xFFFF, which read as a signed 16-bit number is -1.
        EXPECT_EQ(items[0]->GetDurability(), -1);
        EXPECT_EQ(items[0]->m_kgpGeneratorParam.nLuck, 7);
        EXPECT_EQ(items[0]->GetGenre(), c.wantGenre);
    }
}

TEST(SyncItem, TheLatestMessageForAnIdReplacesTheItemItHolds) {
    HandlerWorld w;
    testsupport::WriteText(w.bench.root / "Prefab/Item/Item.prefab",
                           R"({"objects": [{"name": "Item", "components": [{"type": "Item"}]}]})");
    ItemList& list = w.bench.player->m_ilItemList;
    EXPECT_TRUE(w.Handle(msg::ItemSync({.id = 31, .place = pos_equiproom, .x = 0, .y = 0, .seed = 5})));
    platform::GameObject* goFirst = list.SearchID(31);
    ASSERT_NE(goFirst, nullptr);
    // Same id, but another cell and another seed, so the new object can be told from the old one.
    EXPECT_TRUE(w.Handle(msg::ItemSync({.id = 31, .place = pos_equiproom, .x = 2, .y = 1, .seed = 6})));
    platform::GameObject* goSecond = list.SearchID(31);
    ASSERT_NE(goSecond, nullptr);
    EXPECT_NE(goSecond, goFirst);
    // Seed 6 comes from the second message, so the id now leads to the new item.
    EXPECT_EQ(goSecond->GetComponent<Item>()->m_kgpGeneratorParam.uRandomSeed, 6u);
    EXPECT_TRUE(list.m_pirEquipment[0].goItem.IsNone());
    // A destroyed object stays in the world until a frame has run; counting earlier could still
    // find the first item.
    w.bench.loop.RunFrame();
    size_t nHeld = 0u;
    for (Item* item : ItemsIn(w.bench.world)) nHeld += item->GetID() == 31 ? 1u : 0u;
    EXPECT_EQ(nHeld, 1u);
}

TEST(SyncItem, AnItemNoRoomTakesIsDestroyedAtOnce) {
    HandlerWorld w;
    testsupport::WriteText(w.bench.root / "Prefab/Item/Item.prefab",
                           R"({"objects": [{"name": "Item", "components": [{"type": "Item"}]}]})");
    // The trade room takes no item from the server.
    EXPECT_TRUE(w.Handle(msg::ItemSync({.id = 31, .place = pos_traderoom})));
    const std::vector<Item*> items = ItemsIn(w.bench.world);
    ASSERT_EQ(items.size(), 1u);
    // The item was built before its place was refused, so it is still in the world here, already
    // marked for destruction. The next frame removes it, and nothing without an owner stays
    // behind.
    EXPECT_TRUE(items[0]->gameObject()->IsDestroyQueued());
    w.bench.loop.RunFrame();
    EXPECT_TRUE(ItemsIn(w.bench.world).empty());
}

}  // namespace
