/*
 * Keeps the own character's item list in step with the server. Item messages are decoded into pool
 * records and applied to the player's ItemList, which is searched by the server's item id. A
 * synced item is built by the world shell, filled in and then offered to the list, and it is
 * destroyed again if the list does not keep it. The storage message bypasses the list and just
 * shows two windows.
 */
#include "handlers/ItemMessages.h"

#include <array>

#include "core/GameMath.h"
#include "core/MainNetAgent.h"
#include "core/PoolDataType.h"
#include "handlers/MessageTargets.h"
#include "items/Item.h"
#include "items/ItemDef.h"
#include "items/ItemList.h"
#include "platform/World.h"
#include "world/MainCoreShell.h"
#include "world/MainPlayer.h"

namespace {

// The genres whose items the generator rebuilds from the seed.
bool IsGeneratedGenre(int32_t nGenre) {
    // Decides whether the genre is written over by hand after the item is built. A genre added to
    // the generator belongs here too, and one missing here has its genre set from the message
    // instead.
    return nGenre == item_equip || nGenre == item_medicine || nGenre == item_task || nGenre == item_townportal;
}

}  // namespace

// The order matters: the old holder of the id is removed, the new object is built and given its
// values, and then it is added to the list. Pool, shell and player are all checked first, so a
// message that comes too early leaves the list untouched.
bool ItemMessages::s2cSyncItem(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize) {
    PoolDataType* pool = MessageTargets::Pool(agent);
    MainCoreShell* shell = MessageTargets::Shell(agent);
    MainPlayer* player = MessageTargets::Player(agent);
    if (!pool || !shell || !player) return false;
    GameMath::ConvertByteArrayToStructure(byDataRt, nSize, pool->stItemSync);
    const ST_ITEM_SYNC& st = pool->stItemSync;
    ItemList& ilItemList = player->m_ilItemList;
    // The list is searched by unsigned id, so the signed wire value is converted once here and
    // used both for the search and for the new item. An id of -1 becomes 4294967295, and
    // s2cRemoveItem converts the same way, so both messages find the same item.
    const uint32_t uID = static_cast<uint32_t>(st.m_ID);
    // The server's latest word on an id holds: the item it replaces goes first, taking off
    // what it gave the own character, so that nothing is worn or counted twice.
    if (platform::GameObject* goHeld = ilItemList.SearchID(uID)) ilItemList.Remove(goHeld);
    const std::array<int32_t, 6> aNMagicLevel = st.m_MagicLevel;
    platform::GameObject* goItem = shell->AddItem(st.m_Genre, st.m_Series, st.m_Level, st.m_Luck, st.m_Detail,
                                                  st.m_Particur, aNMagicLevel, st.m_Version, st.m_RandomSeed);
    // The message counts as handled although nothing was built. The former item with this id is
    // already gone by now, so the list then holds none for it.
    if (!goItem) return true;
    Item* item = goItem->GetComponent<Item>();
    // An object without an Item component cannot go into the list, and it would be left in the
    // scene with no owner, so it is destroyed at once.
    if (!item) {
        agent.GetWorld().Destroy(goItem);
        return true;
    }
    // The id, durability, luck and genre are all set before Add, so the list receives a finished
    // item and not one that changes after it was counted.
    item->SetID(uID);
    // Durability is held as a signed 16-bit number, so an incoming 65535 would be kept as -1.
    item->SetDurability(static_cast<int16_t>(st.m_Durability));
    item->m_kgpGeneratorParam.nLuck = st.m_Luck;
    // An item no generator builds keeps at least its genre, so that it is not taken for a
    // weapon when it is shown, used or counted.
    if (!IsGeneratedGenre(st.m_Genre)) item->m_kcaCommonAttrib.nItemGenre = st.m_Genre;
    // Place picks the room and the two coordinates the cell in it. Add's outcome is read back
    // through HoldsItem just below, which is why the object must not be used after that check
    // without asking again.
    ilItemList.Add(goItem, st.m_btPlace, st.m_btX, st.m_btY);
    // An item no room took would stay in the scene unseen, one more for every such message.
    if (!ilItemList.HoldsItem(goItem)) agent.GetWorld().Destroy(goItem);
    return true;
}

// An id the list does not hold is no error: nothing is removed and the answer is still true, so a
// repeated removal does no harm.
bool ItemMessages::s2cRemoveItem(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize) {
    PoolDataType* pool = MessageTargets::Pool(agent);
    MainPlayer* player = MessageTargets::Player(agent);
    if (!pool || !player) return false;
    GameMath::ConvertByteArrayToStructure(byDataRt, nSize, pool->stItemRemoveSync);
    ItemList& ilItemList = player->m_ilItemList;
    if (platform::GameObject* goItem = ilItemList.SearchID(static_cast<uint32_t>(pool->stItemRemoveSync.m_ID)))
        ilItemList.Remove(goItem);
    return true;
}

// The message is its code byte alone, so there is nothing to decode and neither pool nor player is
// needed. The two casts mark the parameters as unused on purpose.
bool ItemMessages::s2cOpenStoreBox(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize) {
    static_cast<void>(byDataRt);
    static_cast<void>(nSize);
    // A window that is missing or already showing is skipped, so a second message does not
    // activate an open window again.
    for (platform::GameObject* go : {agent.m_goUiRuongChua.Get(), agent.m_goUiHanhTrang.Get()})
        if (go && !go->ActiveSelf()) go->SetActive(true);
    return true;
}

// Passes the move on as the server describes it; which items change places, and whether they can,
// is left to the item list.
bool ItemMessages::s2cPlayerMoveItemSelect(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize) {
    PoolDataType* pool = MessageTargets::Pool(agent);
    MainPlayer* player = MessageTargets::Player(agent);
    if (!pool || !player) return false;
    GameMath::ConvertByteArrayToStructure(byDataRt, nSize, pool->stPlayerMoveItemSelectSync);
    const ST_PLAYER_MOVE_ITEM_SELECT_SYNC& st = pool->stPlayerMoveItemSelectSync;
    // Source comes first and destination second, each as place, x, y. Swapping the two groups
    // would still compile, since both have the same shape.
    player->m_ilItemList.ExchangeItemSelect({st.m_btSrcPlace, st.m_btSrcX, st.m_btSrcY},
                                            {st.m_btDesPlace, st.m_btDesX, st.m_btDesY});
    return true;
}

namespace {

using I = ItemMessages;

// Rows may share a record when their messages have the same layout: ST_CODE_ONLY_SYNC serves both
// the storage box and the finished exchange. A fixed row takes its length from its record, so
// changing a record's fields also changes how far the message walk steps.
constexpr ST_MessageRow kRows[] = {
    FixedMessage<ST_ITEM_SYNC>(s2c_syncitem, &I::s2cSyncItem),
    FixedMessage<ST_ITEM_REMOVE_SYNC>(s2c_removeitem, &I::s2cRemoveItem),
    FixedMessage<ST_PLAYER_MONEY_SYNC>(s2c_syncmoney),
    FixedMessage<ST_PLAYER_MOVE_ITEM_SYNC>(s2c_playermoveitem),
    FixedMessage<ST_TRADE_CHANGE_STATE_SYNC>(s2c_tradechangestate),
    FixedMessage<ST_TRADE_MONEY_SYNC>(s2c_trademoneysync),
    FixedMessage<ST_TRADE_DECISION_SYNC>(s2c_tradedecision),
    FixedMessage<ST_TRADE_STATE_SYNC>(s2c_tradepressoksync),
    FixedMessage<ST_SALE_BOX_SYNC>(s2c_opensalebox),
    FixedMessage<ST_CODE_ONLY_SYNC>(s2c_openstorebox, &I::s2cOpenStoreBox),
    FixedMessage<ST_TRADE_APPLY_START_SYNC>(s2c_tradeapplystart),
    FixedMessage<ST_ITEM_AUTO_MOVE_SYNC>(s2c_ItemAutoMove),
    FixedMessage<ST_CODE_ONLY_SYNC>(s2c_itemexchangefinish),
    FixedMessage<ST_VIEW_EQUIP_SYNC>(s2c_viewequip),
    FixedMessage<ST_ITEM_DURABILITY_CHANGE>(s2c_itemdurabilitychange),
    FixedMessage<ST_PLAYER_BLOCK_ITEM_RETURN_COMMAND>(s2c_playerblockitemreturn),
    FixedMessage<ST_PLAYER_UNBLOCK_ITEM_RETURN_COMMAND>(s2c_playerunblockitemreturn),
    FixedMessage<ST_PLAYER_UNBLOCK_ITEM_NOW_COMMAND>(s2c_playerunblockitemnow),
    FixedMessage<ST_PLAYER_ITEM_UPDATE_VERSION>(s2c_playerupdateitemvertion),
    FixedMessage<ST_PLAYER_OPEN_CHECK_ITEM_BOX>(s2c_playeropencheckitembox),
    FixedMessage<ST_PLAYER_OPEN_PG_BOX_ITEM>(s2c_playeropenpgboxitem),
    FixedMessage<ST_PLAYER_SHOP_PRICE_RETURN_COMMAND>(s2c_playershoppricereturn),
    FixedMessage<ST_PLAYER_UPDATE_SHOP_PRICE_COMMAND>(s2c_playerupdateshopprice),
    FixedMessage<ST_PLAYER_SHOP_OPEN_RETURN_COMMAND>(s2c_playershopopenreturn),
    FixedMessage<ST_NPC_UPDATE_SHOP>(s2c_playerupdateshop),
    FixedMessage<ST_BOX_BUY_SHOP_SYNC>(s2c_synclistitembuyshop),
    FixedMessage<ST_ITEM_BUY_SHOP_SYNC>(s2c_syncitembuyshop),
    FixedMessage<ST_PLAYER_BLOCK_BOX>(s2c_playerblockbox),
    FixedMessage<ST_PLAYER_OPEN_NEW_PW_BOX_ITEM>(s2c_playeropennewpwboxitem),
    FixedMessage<ST_PLAYER_MOVE_ITEM_SELECT_SYNC>(s2c_playermoveitemselect, &I::s2cPlayerMoveItemSelect),
};

}  // namespace

// The table has static storage, so the span stays valid after the call.
std::span<const ST_MessageRow> ItemMessages::Rows() { return kRows; }
