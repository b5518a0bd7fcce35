#pragma once

// The long-lived objects an item and the item generator look up by tag (the data hub holding
// the tables a test fills, the world owner with its generator, the own character), and row
// builders for the item tables. A row starts with every range empty ({0, -1}), so it draws
// nothing until a test gives it a range.

#include "data/MainData.h"
#include "data/MainDataDef.h"
#include "items/Item.h"
#include "items/ItemGenerator.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "world/MainCoreShell.h"
#include "world/MainPlayer.h"

#include <array>
#include <cstdint>
#include <ostream>
#include <string>

// Slots print as {id: v0, v1, v2} in failure messages.
inline void PrintTo(const ST_KMagicAttrib& a, std::ostream* os) {
    *os << "{" << a.nAttribType << ": " << a.nValue[0] << ", " << a.nValue[1] << ", " << a.nValue[2] << "}";
}

namespace testsupport {

using MDD = MainDataDef;

class ItemWorld {
public:
    ItemWorld() {
        data = Tagged("MainData")->AddComponent<MainData>();
        shell = Tagged("MainCoreShell")->AddComponent<MainCoreShell>();
        player = Tagged("MainPlayer")->AddComponent<MainPlayer>();
    }

    ItemGenerator& Gen() { return shell->m_igItemGen; }
    // The generator's read at the end of the table load.
    void Load() { Gen().LoadGameDataStart(); }

    // A fresh item as the world owner prepares it: created, then given the server's seed.
    Item& NewItem(uint32_t uSeed) {
        Item* item = world.CreateObject("Item")->AddComponent<Item>();
        item->m_kgpGeneratorParam.uRandomSeed = uSeed;
        return *item;
    }

    platform::World world;
    MainData* data = nullptr;
    MainCoreShell* shell = nullptr;
    MainPlayer* player = nullptr;

private:
    platform::GameObject* Tagged(const char* tag) {
        platform::GameObject* o = world.CreateObject(tag);
        o->SetTag(tag);
        return o;
    }
};

struct ST_Range {
    int32_t nMin = 0;
    int32_t nMax = -1;
};

inline MDD::ST_MemberItemEquipmentData EquipRow(int32_t nDetail, int32_t nParticular, int32_t nLevel,
                                                std::string strName = {}) {
    MDD::ST_MemberItemEquipmentData row;
    row.strName = strName.empty() ? "e" + std::to_string(nParticular) + "_" + std::to_string(nLevel) : strName;
    row.nDetailType = nDetail;
    row.nParticularType = nParticular;
    row.nLevel = nLevel;
    using R = MDD::ST_MemberItemEquipmentData;
    for (int32_t R::*f :
         {&R::nPB0RMax, &R::nPB1RMax, &R::nPB2RMax, &R::nPB3RMax, &R::nPB4RMax, &R::nPB5RMax, &R::nPB6RMax,
          &R::nPG0RMax, &R::nPG1RMax, &R::nPG2RMax, &R::nPG3RMax, &R::nPG4RMax, &R::nPG5RMax})
        row.*f = -1;
    return row;
}

inline void SetBase(MDD::ST_MemberItemEquipmentData& row, size_t i, int32_t nType, ST_Range range) {
    using R = MDD::ST_MemberItemEquipmentData;
    static constexpr std::array<std::array<int32_t R::*, 3>, 7> kColumns = {{
        {&R::nPB0Type, &R::nPB0RMin, &R::nPB0RMax},
        {&R::nPB1Type, &R::nPB1RMin, &R::nPB1RMax},
        {&R::nPB2Type, &R::nPB2RMin, &R::nPB2RMax},
        {&R::nPB3Type, &R::nPB3RMin, &R::nPB3RMax},
        {&R::nPB4Type, &R::nPB4RMin, &R::nPB4RMax},
        {&R::nPB5Type, &R::nPB5RMin, &R::nPB5RMax},
        {&R::nPB6Type, &R::nPB6RMin, &R::nPB6RMax},
    }};
    row.*kColumns[i][0] = nType;
    row.*kColumns[i][1] = range.nMin;
    row.*kColumns[i][2] = range.nMax;
}

inline void SetGold(MDD::ST_MemberItemEquipmentData& row, size_t i, int32_t nType, ST_Range range) {
    using R = MDD::ST_MemberItemEquipmentData;
    static constexpr std::array<std::array<int32_t R::*, 3>, 6> kColumns = {{
        {&R::nPG0Type, &R::nPG0RMin, &R::nPG0RMax},
        {&R::nPG1Type, &R::nPG1RMin, &R::nPG1RMax},
        {&R::nPG2Type, &R::nPG2RMin, &R::nPG2RMax},
        {&R::nPG3Type, &R::nPG3RMin, &R::nPG3RMax},
        {&R::nPG4Type, &R::nPG4RMin, &R::nPG4RMax},
        {&R::nPG5Type, &R::nPG5RMin, &R::nPG5RMax},
    }};
    row.*kColumns[i][0] = nType;
    row.*kColumns[i][1] = range.nMin;
    row.*kColumns[i][2] = range.nMax;
}

inline void SetRequirement(MDD::ST_MemberItemEquipmentData& row, size_t i, int32_t nType, int32_t nPara) {
    using R = MDD::ST_MemberItemEquipmentData;
    static constexpr std::array<std::array<int32_t R::*, 2>, 6> kColumns = {{
        {&R::nPR0Type, &R::nPR0Para},
        {&R::nPR1Type, &R::nPR1Para},
        {&R::nPR2Type, &R::nPR2Para},
        {&R::nPR3Type, &R::nPR3Para},
        {&R::nPR4Type, &R::nPR4Para},
        {&R::nPR5Type, &R::nPR5Para},
    }};
    row.*kColumns[i][0] = nType;
    row.*kColumns[i][1] = nPara;
}

inline int32_t MDD::ST_MemberItemMagicAttribData::*DropRateColumn(size_t nType) {
    using R = MDD::ST_MemberItemMagicAttribData;
    static constexpr std::array<int32_t R::*, 11> kColumns = {
        &R::nDropRate0, &R::nDropRate1, &R::nDropRate2, &R::nDropRate3, &R::nDropRate4, &R::nDropRate5,
        &R::nDropRate6, &R::nDropRate7, &R::nDropRate8, &R::nDropRate9, &R::nDropRate10};
    return kColumns[nType];
}

// A magic-attribute row dropping on detail type 0 only, at the given rate.
inline MDD::ST_MemberItemMagicAttribData MagicRow(int32_t nPos, int32_t nClass, int32_t nLevel, int32_t nKind,
                                                  std::array<ST_Range, 3> ranges, int32_t nDropRate0 = 100) {
    MDD::ST_MemberItemMagicAttribData row;
    row.nPos = nPos;
    row.nClass = nClass;
    row.nLevel = nLevel;
    row.nMAPropKind = nKind;
    row.nMAR0Min = ranges[0].nMin;
    row.nMAR0Max = ranges[0].nMax;
    row.nMAR1Min = ranges[1].nMin;
    row.nMAR1Max = ranges[1].nMax;
    row.nMAR2Min = ranges[2].nMin;
    row.nMAR2Max = ranges[2].nMax;
    row.nDropRate0 = nDropRate0;
    return row;
}

}  // namespace testsupport
