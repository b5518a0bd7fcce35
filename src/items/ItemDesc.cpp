// The item tooltip, apart from the rest of the item: it is the one place that writes the
// item's texts for the player.

#include <array>
#include <charconv>
#include <string_view>

#include "core/GameMath.h"
#include "core/MagicAttribDef.h"
#include "core/Wrap32.h"
#include "items/Item.h"
#include "items/ItemGenerator.h"
#include "items/MagicDesc.h"
#include "world/MainCoreShell.h"
#include "world/MainPlayer.h"

namespace {

// The leading space is part of the closing text. kBroken and kIndestructibleLine bring their own
// closing tag and must not be followed by this one; constants that only open a colour, such as
// kDurability, need it.
constexpr std::string_view kEndColor = " </color>";
constexpr std::string_view kWhite = "<color=#ffffffff>";
constexpr std::string_view kYellow = "<color=#ffff00ff>";
constexpr std::string_view kPink = "<color=#ff00ffff>";
constexpr std::string_view kMagicBlue = "<color=#6464ffff>";

// Indexed by series, 0 to 4. The literals are cut after \xe9 because a hex escape takes in every
// hex digit behind it: joined, \xe9 and the letter c would be read as one escape and not as two
// characters.
constexpr std::array<std::string_view, 5> kSeriesLines = {
    "<color=#ffffffff> Thu\xe9"
    "c t\xddnh ng\xf2 h\xb5nh:</color> <color=#f6ff75ff>Kim </color>",
    "<color=#ffffffff> Thu\xe9"
    "c t\xddnh ng\xf2 h\xb5nh:</color> <color=#00ff78ff>M\xe9"
    "c </color>",
    "<color=#ffffffff> Thu\xe9"
    "c t\xddnh ng\xf2 h\xb5nh:</color> <color=#4c7cffff>Thu\xfb </color>",
    "<color=#ffffffff> Thu\xe9"
    "c t\xddnh ng\xf2 h\xb5nh:</color> <color=#ff5a00ff>Ho\xb6 </color>",
    "<color=#ffffffff> Thu\xe9"
    "c t\xddnh ng\xf2 h\xb5nh:</color> <color=#fecfb3ff>Th\xe6 </color>",
};

constexpr std::string_view kLevelOpen = " [C\xcap ";
constexpr std::string_view kInsured = " Tr\xb9ng b\xde \xae\xb7 \xae\xddnh b\xb6o hi\xd3m ";
constexpr std::string_view kUnlock = " Th\xb8o: ";
constexpr std::string_view kBroken =
    "<color=#ff0000ff> Trang b\xde \xae\xb7 h\xe1ng, kh\xabng th\xd3 \xf6 d\xf4ng </color>";
constexpr std::string_view kIndestructibleLine = "<color=#ffff00ff> Kh\xabng th\xd3 b\xde ph\xb8 hu\xfb </color>";
constexpr std::string_view kDurability = "<color=#ffffffff> \xa7\xe9 b\xd2n s\xf6 d\xf4ng: ";
constexpr std::string_view kIndestructible = "Kh\xabng th\xd3 b\xde ph\xb8 hu\xfb";
constexpr std::string_view kAllSkills = "K\xfc n\xa8ng v\xe8n c\xe3: +";
constexpr std::string_view kAllSkillsEnd = " C\xcap";
constexpr std::string_view kPinkNoMagic = "<color=#ffff00ff>Cha kh\xb6m n\xb9m</color>";
constexpr std::string_view kMetRequirement = "<color=#ffffffff> ";
constexpr std::string_view kUnmetRequirement = "<color=#ff0000ff> ";
constexpr std::string_view kMemberWorn = "<color=#00ff00ff> ";
constexpr std::string_view kMemberNotWorn = "<color=#006400ff> ";

constexpr std::array<int32_t, 12> kMonthDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int32_t kMinutesPerDay = 1440;

// The longest int32_t text is -2147483648 with 11 characters, so 16 bytes hold any result and res
// needs no error check.
void AppendNumber(std::string& strOut, int32_t nValue) {
    std::array<char, 16> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), nValue);
    strOut.append(buf.data(), res.ptr);
}

// Converting an 8-bit table text up to its zero byte, without a temporary.
void AppendBytes(std::string& strOut, const std::vector<uint8_t>& aBytes) {
    for (uint8_t b : aBytes) {
        if (b == 0) break;
        strOut += static_cast<char>(b);
    }
}

std::string_view NameColor(const Item& item) {
    switch (item.m_kcaCommonAttrib.nItemGenre) {
        case item_equip:
            // The special kind is tested before IsItemMagic, so a pink or gold piece keeps its
            // colour whatever its magic slots hold.
            if (item.m_kspSpecialParam.uItemType == 2) return kPink;
            if (item.m_kspSpecialParam.uItemType == 1) return kYellow;
            return item.IsItemMagic() ? kMagicBlue : kWhite;
        case item_medicine:
            return kWhite;
        case item_task:
            return kYellow;
        default:
            return {};
    }
}

// The colour of magic slot i: visible slots and the hidden ones that count are bright, the
// hidden ones that do not are dimmed.
std::string_view MagicColor(int32_t nItemType, size_t i, int32_t nActiveAttrib) {
    // Even slots are the visible ones. Slots 1, 3 and 5 give 0, 1 and 2 here, so an nActiveAttrib
    // of 2 brightens slots 1 and 3 and leaves slot 5 dimmed, while 0 dims all three.
    const bool bBright = i % 2 == 0 || static_cast<int32_t>((i - 1) / 2) < nActiveAttrib;
    switch (nItemType) {
        case 1:
            return bBright ? "<color=#ffff00ff> " : "<color=#646400ff> ";
        case 2:
            return bBright ? "<color=#ff00ffff> " : "<color=#611661ff> ";
        default:
            return bBright ? "<color=#6464ffff> " : "<color=#787878ff> ";
    }
}

void AppendSeriesLine(std::string& strMsg, int32_t nSeries) {
    // Keeps the index inside kSeriesLines. A series of -1 therefore adds neither text nor a line
    // break.
    if (nSeries < 0 || nSeries > 4) return;
    strMsg += '\n';
    strMsg += kSeriesLines[static_cast<size_t>(nSeries)];
}

// The unlock time is a count of minutes into a year of twelve months without a leap day; a
// count past the year shows as month 13.
void AppendUnlockLine(std::string& strMsg, int32_t nVersion) {
    // The time starts at version 3, hence the offset. For nVersion 46143, m is 46140; January's
    // 44640 minutes come off, leaving 1500 with j at 1. February's 40320 are not reached, so the
    // text reads 1:0 1-2.
    int32_t m = nVersion - 3;
    size_t j = 0;
    // The size test comes first: a count past December stops the loop with j at 12 before the
    // array is read beyond its end.
    while (j < kMonthDays.size() && m >= kMonthDays[j] * kMinutesPerDay) {
        m -= kMonthDays[j] * kMinutesPerDay;
        ++j;
    }
    strMsg += '\n';
    strMsg += kUnlock;
    AppendNumber(strMsg, (m % kMinutesPerDay) / 60);
    strMsg += ':';
    AppendNumber(strMsg, m % 60);
    strMsg += ' ';
    AppendNumber(strMsg, m / kMinutesPerDay);
    strMsg += '-';
    AppendNumber(strMsg, static_cast<int32_t>(j) + 1);
    strMsg += ' ';
}

}  // namespace

// Appends to strMsg without clearing it, so whatever the caller has put there stays in front.
// Without a shell there is no MagicDesc, and the attribute lines that depend on it are left out
// along with the gold set members; without a player every requirement is coloured as unmet.
void Item::GetDesc(std::string& strMsg, int32_t nActiveAttrib) const {
    const MainCoreShell* shell = m_scMainCoreShell.Get();
    const MainPlayer* player = m_scMainPlayer.Get();
    const MagicDesc* md = shell ? &shell->m_mdMagicDesc : nullptr;
    const int32_t nGenre = m_kcaCommonAttrib.nItemGenre;

    strMsg += NameColor(*this);
    strMsg += ' ';
    AppendBytes(strMsg, m_kcaCommonAttrib.szItemName);
    if (nGenre == item_equip) {
        strMsg += kLevelOpen;
        const int32_t nLevel = m_kcaCommonAttrib.nLevel;
        // A gold piece shows the item level kept from its row, a pink one folds its level into 1
        // to 10: level 23 gives 22 % 10 + 1 = 3, and level 20 gives 10. Taking 1 off first is what
        // lets 10 appear where a plain remainder would give 0.
        if (m_kspSpecialParam.uItemType == 1) AppendNumber(strMsg, m_nItemLevel);
        else if (m_kspSpecialParam.uItemType == 2) AppendNumber(strMsg, Wrap32Sub(nLevel, 1) % 10 + 1);
        else AppendNumber(strMsg, nLevel);
        strMsg += ']';
    }
    strMsg += kEndColor;

    if (nGenre == item_equip) AppendSeriesLine(strMsg, m_kcaCommonAttrib.nSeries);
    strMsg += '\n';
    strMsg += kWhite;
    strMsg += ' ';
    AppendBytes(strMsg, m_kcaCommonAttrib.szIntro);
    strMsg += kEndColor;
    // GenQuest gives a series only to quest items of level 2. Their line follows the intro, while
    // equipment has it above the intro.
    if (nGenre == item_task && m_kcaCommonAttrib.nLevel == 2) AppendSeriesLine(strMsg, m_kcaCommonAttrib.nSeries);

    if (nGenre == item_equip) {
        if (m_kgpGeneratorParam.nVersion == 2) {
            strMsg += '\n';
            strMsg += kInsured;
        } else if (m_kgpGeneratorParam.nVersion >= 3) {
            AppendUnlockLine(strMsg, m_kgpGeneratorParam.nVersion);
        }
    }

    for (const ST_KItemNormalAttrib& attrib : m_knaAryBaseAttrib) {
        if (attrib.nAttribType == 0) continue;
        // The durability line comes from the item's current state and not from the attribute's
        // value: 0 shows as broken, -1 as indestructible, and other values are set against the
        // maximum.
        if (attrib.nAttribType == magic_durability_v) {
            strMsg += '\n';
            if (m_nCurrentDur == 0) {
                strMsg += kBroken;
            } else if (m_nCurrentDur == -1) {
                strMsg += kIndestructibleLine;
            } else {
                strMsg += kDurability;
                AppendNumber(strMsg, m_nCurrentDur);
                strMsg += " /";
                AppendNumber(strMsg, GetMaxDurability());
                strMsg += kEndColor;
            }
            continue;
        }
        // The mark lets the line be taken back. Its break and opening text are written before
        // AppendDesc is asked, so when that returns false, resizing to nMark removes them and no
        // blank line is left. The two loops below work the same way.
        const size_t nMark = strMsg.size();
        strMsg += "\n ";
        if (!md || !md->AppendDesc(attrib, strMsg)) {
            strMsg.resize(nMark);
            continue;
        }
        strMsg += ' ';
    }

    for (const ST_KItemNormalAttrib& attrib : m_knaAryRequireAttrib) {
        if (attrib.nAttribType == 0) continue;
        const bool bMet = player && player->m_ilItemList.EnoughAttrib(attrib);
        const size_t nMark = strMsg.size();
        strMsg += '\n';
        strMsg += bMet ? kMetRequirement : kUnmetRequirement;
        if (!md || !md->AppendDesc(attrib, strMsg)) {
            strMsg.resize(nMark);
            continue;
        }
        strMsg += kEndColor;
    }

    for (size_t i = 0; i < m_knaAryMagicAttrib.size(); ++i) {
        const ST_KItemNormalAttrib& attrib = m_knaAryMagicAttrib[i];
        // Skill-level attributes, which GenMagicAttribGold makes from types 1000 to 1999, get no
        // line in the tooltip.
        if (attrib.nAttribType == 0 || attrib.nAttribType == magic_addskilllevel_v) continue;
        // The attribute alone is not enough: the text appears only while the current durability is
        // -1, so it cannot contradict the durability line above.
        if (attrib.nAttribType == magic_indestructible_b && m_nCurrentDur != -1) continue;
        const size_t nMark = strMsg.size();
        strMsg += '\n';
        // The index passed is the slot's own and not a count of printed lines, so skipped slots do
        // not shift the bright and dimmed colours.
        strMsg += MagicColor(m_kspSpecialParam.uItemType, i, nActiveAttrib);
        if (attrib.nAttribType == magic_indestructible_b) {
            strMsg += kIndestructible;
        } else if (attrib.nAttribType == magic_addallskillslevel_v) {
            strMsg += kAllSkills;
            AppendNumber(strMsg, attrib.nValue[0]);
            strMsg += kAllSkillsEnd;
        } else if (attrib.nAttribType == magic_itempinknomagic) {
            strMsg += kPinkNoMagic;
        } else if (!md || !md->AppendDesc(attrib, strMsg)) {
            strMsg.resize(nMark);
            continue;
        }
        strMsg += kEndColor;
    }

    // Lists the pieces of the set in the order ItemGenerator gathered them, with the worn ones in
    // the brighter green.
    if (nGenre == item_equip && m_kspSpecialParam.uItemType == 1 && m_kspSpecialParam.uItemGroup >= 1) {
        strMsg += '\n';
        if (!shell) return;
        const std::vector<bool>* aBActive = nullptr;
        const ST_EQUIP_ITEM_GOLD_GROUP& group =
            shell->m_igItemGen.GetEquipItemGoldGroup(m_kspSpecialParam.uItemGroup, aBActive);
        const auto& members = group.lEigigEquipItemGoldInGroup;
        for (size_t m = 0; m < members.size(); ++m) {
            // Flags and members share their index; the size test keeps a shorter flag list from
            // being read past its end and shows such members as not worn.
            const bool bWorn = aBActive && m < aBActive->size() && (*aBActive)[m];
            strMsg += '\n';
            strMsg += bWorn ? kMemberWorn : kMemberNotWorn;
            strMsg += members[m].strName;
            strMsg += kEndColor;
        }
    }
}
