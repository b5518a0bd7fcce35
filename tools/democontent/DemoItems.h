#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace demo {

// The items of the demo: one kind of each genre the client makes, with the row the tables
// give it, and where a new character keeps them.
class DemoItems {
public:
    DemoItems() = delete;

    struct ST_Kind {
        int32_t nGenre;
        int32_t nDetail;
        int32_t nParticular;
        int32_t nLevel;
        int32_t nSeries;
        std::string_view strName;  // UTF-8; the tables hold it in TCVN3
    };

    // Indexes into Kinds().
    enum EN_KIND : int32_t {
        kind_sword,
        kind_bow,
        kind_armor,
        kind_ring,
        kind_amulet,
        kind_boots,
        kind_belt,
        kind_helm,
        kind_cuff,
        kind_pendant,
        kind_horse,
        kind_life_potion,
        kind_mana_potion,
        kind_key,
        kind_portal,
        kind_count,
    };

    struct ST_Placed {
        EN_KIND kind;
        int32_t nPlace;  // an EN_ITEM_POSITION
        int32_t nX;
        int32_t nY;
    };

    static std::span<const ST_Kind> Kinds();
    static const ST_Kind& Kind(EN_KIND kind) { return Kinds()[static_cast<size_t>(kind)]; }
    // A new character's belongings: worn, in the bag, in the quick-use row and in the chest.
    static std::span<const ST_Placed> Start();
    // What monsters leave behind, in turn.
    static std::span<const EN_KIND> Drops();
};

}  // namespace demo
