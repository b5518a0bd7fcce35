// Feeds arbitrary bytes as a run of the server's item traffic on the own character's rooms:
// items of any kind, series and durability placed anywhere, confirmed moves between any
// places and positions, removals and riding switches, with tooltips of every item through a
// magic-description table made from the input. No crash, hang or sanitizer report; no item
// lies in two cells; and once every item is removed again the character carries exactly its
// own values.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "core/MagicAttribDef.h"
#include "core/WireReader.h"
#include "items/Item.h"
#include "items/ItemList.h"
#include "platform/TypeRegistry.h"
#include "support/ItemWorld.h"
#include "app/GameTypes.h"
#include "world/Npc.h"

namespace {

using namespace testsupport;

// Five attribute types, one for each value that Carried reads, plus 0. Slots drawn from this list
// therefore land mostly on values the closing comparison can see.
constexpr std::array<int32_t, 6> kIds = {magic_armordefense_v, magic_attackrating_v, magic_lifemax_v,
                                         magic_manamax_v,      magic_fireres_p,      0};

// One world with a character that has an Npc component and is linked to the player, so item
// effects reach it, plus an item list with its rooms created.
struct ST_Own {
    ItemWorld w;
    Npc* npc = nullptr;
    ST_Own() {
        platform::GameObject* goNpc = w.world.CreateObject("Npc");
        npc = goNpc->AddComponent<Npc>();
        w.player->m_goNpc = goNpc;
        w.player->m_ilItemList.Create();
    }
};

// Built on the first input and never deleted, so every input in the process shares one character.
// Each run must therefore undo what it did.
ST_Own& Own() {
    static ST_Own* own = [] {
        FuzzSupport::QuietSetUp();
        RegisterGameTypes(platform::TypeRegistry::Instance());
        return new ST_Own();
    }();
    return *own;
}

class Bytes {
public:
    explicit Bytes(std::span<const uint8_t> bytes) : m_reader(bytes) {}
    uint8_t Byte() {
        uint8_t b = 0;
        m_reader(b);
        return b;
    }
    // Mostly small values around the ranges, now and then any 32-bit value.
    int32_t Int() {
        // A tag below 0x80 is the value itself less 16, so 0x00 gives -16, 0x10 gives 0 and 0x7F
        // gives 111. A tag with the top bit set is dropped and a whole 32-bit value is read after
        // it.
        const uint8_t tag = Byte();
        if ((tag & 0x80) == 0) return static_cast<int32_t>(tag & 0x7F) - 16;
        int32_t v = 0;
        m_reader(v);
        return v;
    }
    bool Done() const { return !m_reader.Ok(); }

private:
    WireReader m_reader;
};

std::array<int32_t, 5> Carried(const Npc& n) {
    return {n.m_nCurrentDefend, n.m_nCurrentAttackRating, n.m_nCurrentLifeMax, n.m_nCurrentManaMax,
            n.m_nCurrentFireResist};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ST_Own& own = Own();
    ItemList& l = own.w.player->m_ilItemList;
    Npc& npc = *own.npc;
    // The last input may have ended while riding or with another series, so both are put back
    // before the base values are taken.
    npc.m_bRideHorse = false;
    npc.m_oatSeries = series_metal;
    const std::array<int32_t, 5> base = Carried(npc);
    Bytes in(std::span<const uint8_t>(data, size));

    auto& rows = own.w.data->m_stMagicDescData.aStMemberMagicDescData;
    rows.assign(in.Byte() % 8, {});
    for (auto& row : rows) {
        row.strDesc.resize(in.Byte() % 16);
        // A first byte divisible by 4 gives '#'; otherwise a second byte is read and becomes the
        // character.
        for (char& c : row.strDesc) c = static_cast<char>(in.Byte() % 4 == 0 ? '#' : in.Byte());
    }
    npc.m_oatSeries = static_cast<EN_OBJ_ATTRIBYTE_TYPE>(in.Byte() % 5);

    std::vector<platform::GameObject*> items;
    for (int i = 0; i < 8; ++i) {
        Item* item = own.w.world.CreateObject("Item")->AddComponent<Item>();
        item->m_kcaCommonAttrib.nItemGenre = in.Byte() % 7;
        item->m_kcaCommonAttrib.nDetailType = in.Byte() % 13 - 1;
        // Gives -1..5, one step beyond either end of the 0..4 that the character's own series can
        // take.
        item->m_kcaCommonAttrib.nSeries = in.Byte() % 7 - 1;
        item->m_kcaCommonAttrib.nLevel = in.Int();
        item->m_nCurrentDur = in.Byte() % 3 - 1;
        // Ids come from a single byte, so two of the eight items can share one.
        item->m_uID = in.Byte();
        item->m_kspSpecialParam.uItemType = in.Byte() % 3;
        item->m_kgpGeneratorParam.nVersion = in.Int();
        // Braced lists are evaluated left to right, so the type is read before its values and an
        // input always decodes to the same slots.
        for (auto& slot : item->m_knaAryBaseAttrib) slot = {kIds[in.Byte() % kIds.size()], {in.Int(), in.Int(), 0}};
        // The remainder keeps its sign, so types run from -219 to 219.
        for (auto& slot : item->m_knaAryMagicAttrib) slot = {in.Int() % 220, {in.Int(), in.Int(), in.Int()}};
        for (auto& slot : item->m_knaAryRequireAttrib) slot = {in.Int() % 50, {in.Int(), 0, 0}};
        // The magic slots stay within the additive attributes where the run counts values.
        for (size_t s = 0; s < item->m_knaAryMagicAttrib.size(); s += 2)
            item->m_knaAryMagicAttrib[s].nAttribType = kIds[static_cast<size_t>(in.Byte()) % kIds.size()];
        items.push_back(item->gameObject());
    }

    for (int step = 0; step < 64 && !in.Done(); ++step) {
        platform::GameObject* go = items[in.Byte() % items.size()];
        switch (in.Byte() % 5) {
            case 0:
                l.Add(go, in.Int(), in.Int(), in.Int());
                break;
            case 1: {
                const ST_ItemPos src{in.Int(), in.Int(), in.Int()};
                const ST_ItemPos des{in.Int(), in.Int(), in.Int()};
                l.ExchangeItemSelect(src, des);
                break;
            }
            case 2:
                l.Remove(go);
                break;
            case 3: {
                platform::GameObject* horse = l.GetEquipment(itempart_horse);
                const Item* item = horse ? horse->GetComponent<Item>() : nullptr;
                const bool bRide = !npc.m_bRideHorse;
                // The horse's attributes come off while the riding flag is still set and go on
                // only after it is set, so each switch undoes the one before. A switch that
                // skipped either half would leave a remainder in the final comparison.
                if (item && !bRide) item->RemoveMagicAttribFromNPC(npc, l.GetEquipEnhanceP(itempart_horse));
                npc.m_bRideHorse = bRide;
                if (item && bRide) item->ApplyMagicAttribToNPC(npc, l.GetEquipEnhanceP(itempart_horse));
                break;
            }
            default: {
                std::string text;
                go->GetComponent<Item>()->GetDesc(text, in.Int());
                const ST_KMagicAttrib attrib{in.Int(), {in.Int(), in.Int(), in.Int()}};
                const std::string desc = own.w.shell->m_mdMagicDesc.GetDesc(attrib);
                // Attribute types index the description rows: with 3 rows, types -1 and 3 must
                // both give an empty text.
                if (attrib.nAttribType < 0 || static_cast<size_t>(attrib.nAttribType) >= rows.size())
                    FuzzSupport::Check(desc.empty());
                break;
            }
        }
        // An item lies in one cell at most.
        for (platform::GameObject* item : items) {
            // Counts cells over all four rooms. Zero is fine for an item that was never placed or
            // has been removed; two means a move copied it.
            int n = 0;
            for (ItemList::Room room : {ItemList::Room(l.m_pirEquipItem), ItemList::Room(l.m_pirEquipment),
                                        ItemList::Room(l.m_pirRepository), ItemList::Room(l.m_pirImmediacy)})
                for (const ST_PlayerItemRoom& cell : room) n += cell.goItem.Get() == item ? 1 : 0;
            FuzzSupport::Check(n <= 1);
        }
    }

    for (platform::GameObject* go : items) {
        // Items in no room are skipped; for one that is held, Remove must report success.
        if (l.HoldsItem(go)) FuzzSupport::Check(l.Remove(go));
    }
    // The base was taken with no items placed, so any difference is an effect applied and not
    // taken back, or taken back twice.
    FuzzSupport::Check(Carried(npc) == base);
    // The rooms are made anew before the items are destroyed, so the next input starts without
    // this run's items.
    l.CreateAgain();
    for (platform::GameObject* go : items) own.w.world.Destroy(go);
    own.w.world.EndOfFrame();
    return 0;
}
