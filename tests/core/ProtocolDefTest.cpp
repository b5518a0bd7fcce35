/*
 * Pins protocol codes, room sizes and default values as plain numbers, so that an entry inserted
 * into an enum or a changed base constant fails here. The casts to int let codes from different
 * enums be compared and printed as numbers.
 */
#include "core/GameDef.h"
#include "core/MagicAttribDef.h"
#include "core/ProtocolDef.h"
#include "platform/GameObject.h"

#include <gtest/gtest.h>

// The numbers the peer relies on where the names alone could mislead.
TEST(ProtocolDef, CodesSharedBetweenDirectionsAndTheListEnds) {
    // The same number can mean different things in the two directions, 66 and 52 here, so a code
    // can be read only together with its direction.
    EXPECT_EQ(static_cast<int>(s2c_login), 66);
    EXPECT_EQ(static_cast<int>(c2s_logiclogin), 66);
    EXPECT_EQ(static_cast<int>(s2c_notifyplayerlogin), 52);
    EXPECT_EQ(static_cast<int>(c2s_entergame), 52);
    EXPECT_EQ(static_cast<int>(s2c_end), 254);
    EXPECT_EQ(static_cast<int>(c2s_end), 254);
    EXPECT_EQ(static_cast<int>(_c2s_begin_relay), static_cast<int>(c2s_extend));
    EXPECT_EQ(static_cast<int>(_c2s_end_relay), static_cast<int>(c2s_extendfriend));
    // The reverse case: one message name, but 189 from the server and 154 from the client.
    EXPECT_EQ(static_cast<int>(s2c_playersendchatoneselect), 189);
    EXPECT_EQ(static_cast<int>(c2s_playersendchatoneselect), 154);
}

TEST(GameDef, DerivedRoomCountsAndPlaces) {
    EXPECT_EQ(GameDef::MAX_TRADE1_ITEM, GameDef::MAX_TRADE_ITEM);
    EXPECT_EQ(GameDef::MAX_TRADE1_ITEM, 40);
    EXPECT_EQ(GameDef::MAX_BUYSHOP_ITEM, GameDef::MAX_EQUIPMENT_ITEM);
    EXPECT_EQ(GameDef::MAX_BUYSHOP_ITEM, 20);
    EXPECT_EQ(GameDef::MAX_IMMEDIACY_ITEM, 3);
    EXPECT_EQ(GameDef::MAX_CHECKBOX_ITEM, 24);
    EXPECT_EQ(ST_ItemPos{}.nPlace, 0);
    EXPECT_LT(ST_ItemPos{}.nPlace, static_cast<int>(pos_hand));  // a zeroed position names no place
    EXPECT_EQ(static_cast<int>(magic_pass_new_end), 208);
    EXPECT_EQ(MagicAttribDef::INVALID_ATTRIB, -1);
    // A fresh room cell holds neither an item nor its icon.
    const ST_PlayerItemRoom cell;
    EXPECT_TRUE(cell.goItem.IsNone());
    EXPECT_TRUE(cell.goUiItem.IsNone());
}
