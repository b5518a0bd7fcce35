#include "handlers/ItemMessages.h"

namespace {

constexpr ST_MessageRow kRows[] = {
    FixedMessage<ST_ITEM_SYNC>(s2c_syncitem),
    FixedMessage<ST_ITEM_REMOVE_SYNC>(s2c_removeitem),
    FixedMessage<ST_PLAYER_MONEY_SYNC>(s2c_syncmoney),
    FixedMessage<ST_PLAYER_MOVE_ITEM_SYNC>(s2c_playermoveitem),
    FixedMessage<ST_TRADE_CHANGE_STATE_SYNC>(s2c_tradechangestate),
    FixedMessage<ST_TRADE_MONEY_SYNC>(s2c_trademoneysync),
    FixedMessage<ST_TRADE_DECISION_SYNC>(s2c_tradedecision),
    FixedMessage<ST_TRADE_STATE_SYNC>(s2c_tradepressoksync),
    FixedMessage<ST_SALE_BOX_SYNC>(s2c_opensalebox),
    FixedMessage<ST_CODE_ONLY_SYNC>(s2c_openstorebox),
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
    FixedMessage<ST_PLAYER_MOVE_ITEM_SELECT_SYNC>(s2c_playermoveitemselect),
};

}  // namespace

std::span<const ST_MessageRow> ItemMessages::Rows() { return kRows; }
