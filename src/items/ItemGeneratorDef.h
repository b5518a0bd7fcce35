#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The generator declares records only. Never instantiated.
class ItemGeneratorDef {
public:
    ItemGeneratorDef() = delete;
};

struct ST_KMINMAXPAIR {
    int32_t nMin = 0;
    int32_t nMax = 0;
};

// One base attribute column group of an equipment row: the id and the range of its value.
struct ST_KEQCP_BASIC {
    int32_t nType = 0;
    ST_KMINMAXPAIR sRange;
};

// One requirement column group of an equipment row.
struct ST_KEQCP_REQ {
    int32_t nType = 0;
    int32_t nPara = 0;
};

struct ST_KMACP {
    int32_t nPropKind = 0;
    std::array<ST_KMINMAXPAIR, 3> aryRange{};
};

struct ST_EQUIP_ITEM_GOLD_IN_GROUP {
    int32_t nDetailType = 0;
    int32_t nParticularType = 0;
    std::string strName;
};

// One gold set: its number (1 or more) and its pieces in the order the tables were read.
struct ST_EQUIP_ITEM_GOLD_GROUP {
    int32_t nGroup = 0;
    std::vector<ST_EQUIP_ITEM_GOLD_IN_GROUP> lEigigEquipItemGoldInGroup;
};
