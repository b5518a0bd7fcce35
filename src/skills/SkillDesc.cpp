// The skill tooltip: name, description, level, the details of the current and next level
// and the limits, in the TCVN3 bytes the interface font draws.

#include <algorithm>
#include <string>
#include <string_view>

#include "core/GameDef.h"
#include "core/MagicAttribDef.h"
#include "platform/GameObject.h"
#include "skills/Skill.h"
#include "skills/SkillList.h"
#include "world/MainCoreShell.h"
#include "world/MainPlayer.h"
#include "world/Npc.h"

using platform::GameObject;
using SD = SkillDef;

namespace {

// Durations of the tables count fixed steps; the player reads whole seconds.
constexpr int32_t STEPS_PER_SECOND = GameDef::GAME_FPS;

// Keeps the argument's own type, so std::to_string picks the matching overload: a uint32_t level
// prints unsigned and an int64_t prints in full. A cast at the call decides the width and sign
// that show.
template <class N> void AppendNumber(std::string& str, N n) { str += std::to_string(n); }

// One attribute line, in the world owner's attribute describer's words; the line stays
// empty without a world owner.
void AppendDescribed(std::string& str, const ST_KMagicAttrib& attrib, const MainCoreShell* shell) {
    str += ' ';
    // Without the shell the spaces and the line break are still written, so the attribute keeps
    // its line in the tooltip.
    if (shell) shell->m_mdMagicDesc.AppendDesc(attrib, str);
    str += " \n";
}

// Value v of the last of the record's state entries with the id, 0 when none.
int32_t LastStateValue(const Skill& sk, int32_t nId, size_t v) {
    // This start value is also the answer for an absent id, so a caller cannot tell it from an
    // entry that holds 0.
    int32_t nValue = 0;
    // The count is a signed field of the record: a negative one reads nothing, and one above
    // MAXSKILLLEVELSETTINGNUM stops at that limit.
    const int32_t n = std::clamp(sk.m_nStateAttribsNum, 0, SD::MAXSKILLLEVELSETTINGNUM);
    // The loop runs on after a match, so later entries overwrite earlier ones: two entries holding
    // 5 and then 8 give 8.
    for (int32_t i = 0; i < n; ++i)
        if (sk.m_aKmaStateAttribs[static_cast<size_t>(i)].nAttribType == nId)
            nValue = sk.m_aKmaStateAttribs[static_cast<size_t>(i)].nValue[v];
    return nValue;
}

// An id without a text, such as 6 or -1, yields an empty view, and GetDesc then leaves out the
// whole weapon line. The views point at string literals, so they stay valid after the call.
std::string_view WeaponText(int32_t nEquiptLimited) {
    switch (nEquiptLimited) {
        case 0:
            return "Tr\xad\xeang Ki\xd5m \n";
        case 1:
            // The literal is split because a hex escape takes in every hex digit after it: the
            // letter a right behind \xae would become part of the escape. The same split is needed
            // before any of the letters a to f in the texts of this file.
            return "\xa7\xacn \xae"
                   "ao \n";
        case 2:
            return "C\xabn B\xe6ng \n";
        case 3:
            return "Th\xad\xacng k\xdd"
                   "ch \n";
        case 4:
            return "Song Chu\xfa \n";
        case 5:
            return "Song \xa7"
                   "ao \n";
        case 9:
            return "Tay Kh\xabng \n";
        default:
            return {};
    }
}

}  // namespace

// Apart from the world owner, nothing of this object goes into the text: it is built from the
// records of uSkillId at uCurLevel and one level above. GetDescAboutLevel then adds the details of
// each of those records from that record's own fields.
void Skill::GetDesc(uint32_t uSkillId, uint32_t uLevel, uint32_t uCurLevel, std::string& strMsg, GameObject* goNpcOwner,
                    bool bGetNextLevelDesc) const {
    // A null owner returns before the clear and leaves strMsg as it was; an absent shell or head
    // record returns after it, with strMsg empty.
    if (!goNpcOwner) return;
    strMsg.clear();
    const MainCoreShell* shell = m_scMainCoreShell.Get();
    if (!shell) return;
    const auto record = [shell, uSkillId](uint32_t uAt) {
        return shell->m_smSkillManager.GetSkill(static_cast<int32_t>(uSkillId), static_cast<int32_t>(uAt));
    };
    // Level 0 has no record of its own, so level 1 serves as both head and next. With uCurLevel 0
    // the result is current null, next 1, head 1; with uCurLevel 5 it is current 5, next 6, head
    // 5.
    const Skill* current = uCurLevel != 0 ? record(uCurLevel) : nullptr;
    const Skill* next = record(uCurLevel != 0 ? uCurLevel + 1 : 1);
    const Skill* head = uCurLevel != 0 ? current : next;
    // The head is not replaced by the next record: at level 5 without a record for 5, the text
    // stays empty even if level 6 has one.
    if (!head) return;

    strMsg += "<color=#ffff00ff> ";
    strMsg += head->m_strName;
    strMsg += " </color>\n ";
    strMsg += head->m_strSkillDesc;
    strMsg += " \n\n";
    // A physical skill shows no level line here and no next-level part at the end.
    if (!head->m_bIsPhysical) {
        if (uCurLevel == uLevel) {
            strMsg += " \xa7\xbcng c\xcap hi\xd6n th\xeai: ";
            AppendNumber(strMsg, uCurLevel);
            strMsg += " \n\n";
        } else {
            // When the two levels differ, the line changes colour and shows the sum: uCurLevel 7
            // with uLevel 5 prints as 7 (5+2).
            strMsg += "<color=#6464ffff> \xa7\xbcng c\xcap hi\xd6n th\xeai: ";
            AppendNumber(strMsg, uCurLevel);
            strMsg += " (";
            AppendNumber(strMsg, uLevel);
            strMsg += '+';
            AppendNumber(strMsg, uCurLevel - uLevel);
            strMsg += ") </color>\n\n";
        }
    }
    // At level 0 this is skipped, so the details of level 1 appear just under the next-level
    // heading, if that part is asked for.
    if (current) current->GetDescAboutLevel(strMsg, uCurLevel, goNpcOwner);
    // The limits are read from head, so they also show for a skill at level 0.
    if (const std::string_view strWeapon = WeaponText(head->m_nEquiptLimited); !strWeapon.empty()) {
        strMsg += "\n H\xb9n ch\xd5 v\xf2 kh\xdd : <color=#00ff78ff>";
        strMsg += strWeapon;
        strMsg += " </color>";
    }
    switch (head->m_nHorseLimited) {
        case 0:
            break;
        case 1:
            strMsg +=
                "\n Kh\xabng th\xd3 s\xf6 d\xf4ng khi tr\xaan ng\xf9"
                "a \n";
            break;
        case 2:
            strMsg += "\n\n";
            break;
        default:
            // A value outside 0 to 2 ends the text here, which leaves out the next-level part too.
            return;
    }
    // There is no next record above the last level, and the heading is then dropped together with
    // the details. uCurLevel + 1 matches the level next was fetched at, including 1 for level 0.
    if (next && !head->m_bIsPhysical && bGetNextLevelDesc) {
        strMsg += "\n<color=#ff0000ff> \xa7\xbcng c\xcap k\xd5 ti\xd5p </color>\n";
        next->GetDescAboutLevel(strMsg, uCurLevel + 1, goNpcOwner);
    }
}

// Appends to strMsg without clearing it, since GetDesc calls this for two records in one text. The
// figures come from this record's fields; uLevel itself is not printed and just decides whether
// the event skills are listed. The order of the blocks is the order of the lines in the tooltip.
void Skill::GetDescAboutLevel(std::string& strMsg, uint32_t uLevel, GameObject* goNpcOwner) const {
    const MainCoreShell* shell = m_scMainCoreShell.Get();
    // The owner may be null or lack an Npc component; the lines that need its skill list are then
    // left out and the others still appear.
    const Npc* npcOwner = goNpcOwner ? goNpcOwner->GetComponent<Npc>() : nullptr;
    // Answers null without a shell, so the code below has one test to make on the record and none
    // on the shell.
    const auto record = [shell](int32_t nId, int32_t nLevel) -> const Skill* {
        return shell ? shell->m_smSkillManager.GetSkill(nId, nLevel) : nullptr;
    };

    // Cost, range and cool-downs.
    if (m_nCost != 0) {
        // An unknown cost type leaves this view empty, and the line is dropped rather than showing
        // a number without a label.
        std::string_view strCost;
        switch (m_naSkillCostType) {
            case 0:
                strCost =
                    " Ti\xaau hao n\xe9i l\xf9"
                    "c: ";
                break;
            case 1:
                strCost =
                    " Ti\xaau hao th\xd3 l\xf9"
                    "c: ";
                break;
            case 2:
                strCost =
                    " Ti\xaau hao sinh l\xf9"
                    "c: ";
                break;
            default:
                break;
        }
        if (!strCost.empty()) {
            strMsg += strCost;
            AppendNumber(strMsg, m_nCost);
            strMsg += " \n";
        }
    }
    if (m_nAttackRadius != 0) {
        strMsg += " Ph\xb9m vi hi\xd6u qu\xb6: ";
        AppendNumber(strMsg, m_nAttackRadius);
        strMsg += " \n";
    }
    // A cool-down under one second would print as 0 and is left out. The division drops the
    // remainder, so two and a half seconds of steps show as 2.
    if (m_nMinTimePerCast >= STEPS_PER_SECOND) {
        strMsg +=
            " Th\xeai gian ph\xf4"
            "c h\xe5i chi\xaau th\xf8"
            "c: ";
        AppendNumber(strMsg, m_nMinTimePerCast / STEPS_PER_SECOND);
        strMsg += " gi\xa9y \n";
    }
    // Tested apart from the cool-down on foot, so either line can appear without the other.
    if (m_nMinTimePerCastHorse >= STEPS_PER_SECOND) {
        strMsg +=
            "Th\xeai gian ph\xf4"
            "c h\xe5i chi\xaau th\xf8"
            "c tr\xaan ng\xf9"
            "a: ";
        AppendNumber(strMsg, m_nMinTimePerCastHorse / STEPS_PER_SECOND);
        strMsg += " gi\xa9y \n";
    }

    // The damage attributes that say more than their description.
    for (const ST_KMagicAttrib& a : m_aKmaDamageAttribs) {
        const auto& v = a.nValue;
        switch (a.nAttribType) {
            case magic_skilllevelexp:
                // v[0] is the amount that makes 100% and the divisor below, so it must be at least
                // 1; v[2] selects the player's counter.
                if (v[0] >= 1 && v[2] >= 1) {
                    int32_t nCounter = 0;
                    if (const MainPlayer* player = m_scMainPlayer.Get()) {
                        // Any other selector, like an absent main player, keeps the counter at 0,
                        // and the line reads 0%.
                        if (v[2] == 191) nCounter = player->m_nTask191;
                        else if (v[2] == 192) nCounter = player->m_nTask192;
                        else if (v[2] == 193) nCounter = player->m_nTask193;
                    }
                    strMsg += " Luy\xd6n t\xcbp k\xfc n\xa8ng: ";
                    // Widened before the multiplication: a counter of 30,000,000 times 100 would
                    // overflow 32 bits. With v[0] at 60,000,000 it prints 50; fractions are
                    // dropped, so 1 of 3 prints 33.
                    AppendNumber(strMsg, static_cast<int64_t>(nCounter) * 100 / v[0]);
                    strMsg += "% \n";
                }
                break;
            case magic_nstatus_p:
                // v[0] is the chance in percent and v[1] the duration in steps. The chance alone
                // decides whether the line appears, so a duration under one second prints as 0.
                if (v[0] >= 1) {
                    strMsg +=
                        " X\xb8"
                        "c su\xcat ";
                    AppendNumber(strMsg, v[0]);
                    strMsg +=
                        "% lo\xb9i b\xe1 tr\xb9ng th\xb8i kh\xabng t\xe8t cho b\xb6n th\xa9n v\xb5 \xae\xe5ng "
                        "\xae\xe9i. Duy tr\xd7 k\xd0o d\xb5i ";
                    AppendNumber(strMsg, v[1] / STEPS_PER_SECOND);
                    strMsg += " gi\xa9y \n";
                }
                break;
            case magic_invisibility_p:
                // Here v[0] is itself the duration in steps, not a chance.
                if (v[0] >= 1) {
                    strMsg += " Tr\xb9ng th\xb8i \xc8n th\xa9n trong v\xdfng ";
                    AppendNumber(strMsg, v[0] / STEPS_PER_SECOND);
                    strMsg += " gi\xa9y. Khi thi tri\xd3n v\xe2 c\xabng kh\xabng th\xd3 duy tr\xd7 \n";
                }
                break;
            case magic_madness_p:
                if (v[0] >= 1) {
                    strMsg +=
                        " X\xb8"
                        "c su\xcat ";
                    AppendNumber(strMsg, v[0]);
                    strMsg +=
                        "% l\xb5m cho m\xf4"
                        "c ti\xaau r\xaci v\xb5o tr\xb9ng th\xb8i ho\xb6ng lo\xb9n trong ";
                    AppendNumber(strMsg, v[1] / STEPS_PER_SECOND);
                    strMsg += " gi\xa9y \n Sau khi ch\xd5t, l\xb5m cho \xae\xe8i ph\xacng ho\xb6ng lo\xb9n trong ";
                    // The same v[1] is printed a second time, as the duration of the effect after
                    // the target's death.
                    AppendNumber(strMsg, v[1] / STEPS_PER_SECOND);
                    strMsg += " gi\xa9y \n";
                }
                break;
            default:
                break;
        }
    }

    // Support from the owner's other skills.
    if (m_uId >= 1 && m_uId <= 500 && npcOwner) {
        // The list counts skills from id 1, so id 1 reads entry 0 and id 500 reads entry 499. The
        // range test above must hold before this access, because id 0 would wrap the index.
        const int32_t nSupport = npcOwner->m_slSkillList.m_aNCurrentListSkillAddDame[m_uId - 1];
        if (nSupport > 0) {
            strMsg +=
                "H\xe7 tr\xee t\xf5 k\xfc n\xa8ng kh\xb8"
                "c: ";
            AppendNumber(strMsg, nSupport);
            strMsg += "% \n";
        }
    }

    const int32_t nImmediate = std::clamp(m_nImmediateAttribsNum, 0, SD::MAXSKILLLEVELSETTINGNUM);
    // Type 0 marks an unused entry. It is skipped and does not end the loop, so entries after a
    // gap still show.
    for (int32_t i = 0; i < nImmediate; ++i)
        if (m_aKmaImmediateAttribs[static_cast<size_t>(i)].nAttribType != 0)
            AppendDescribed(strMsg, m_aKmaImmediateAttribs[static_cast<size_t>(i)], m_scMainCoreShell.Get());
    for (const ST_KMagicAttrib& a : m_aKmaDamageAttribs)
        if (a.nAttribType != 0) AppendDescribed(strMsg, a, m_scMainCoreShell.Get());

    // State attributes, some of which describe the skill they trigger.
    const int32_t nState = std::clamp(m_nStateAttribsNum, 0, SD::MAXSKILLLEVELSETTINGNUM);
    for (int32_t i = 0; i < nState; ++i) {
        const ST_KMagicAttrib& a = m_aKmaStateAttribs[static_cast<size_t>(i)];
        const auto& v = a.nValue;
        // Looked up for every entry before its type is known. v[1] and v[2] are a skill id and
        // level just for the doskilleffec kinds; the other cases ignore the result.
        const Skill* skRef = record(v[1], v[2]);
        // The duration is taken from the referenced skill's first state entry, whatever its type,
        // and stands for the whole effect in the text.
        const int32_t nRefLasts = skRef ? skRef->m_aKmaStateAttribs[0].nValue[1] / STEPS_PER_SECOND : 0;
        switch (a.nAttribType) {
            case 0:
                break;
            case magic_returndoskillemty_p: {
                // Level 1 is enough here, as this record supplies nothing but the name.
                const Skill* skReturn = record(v[1], 1);
                if (!npcOwner || !skReturn) break;
                // The level shown is the owner's own, capped by v[2]: an owner at 12 with a cap of
                // 10 shows 10, one at 4 shows 4.
                const int32_t nLevel = std::min(npcOwner->m_slSkillList.GetCurrentLevel(v[1]), v[2]);
                strMsg +=
                    " Khi b\xde c\xabng k\xdd"
                    "ch x\xb8"
                    "c su\xcat ";
                AppendNumber(strMsg, v[0]);
                strMsg += "% thi tri\xd3n k\xfc n\xa8ng <color=#6464ffff>[ ";
                strMsg += skReturn->m_strName;
                strMsg += " ]<color> \xae\xbcng c\xcap ";
                AppendNumber(strMsg, nLevel);
                strMsg += " b\xde \xae\xe9ng \n";
                break;
            }
            case magic_doskilleffec_p:
                // Without the referenced record there are no figures to print, so the whole line
                // is left out.
                if (!skRef) break;
                strMsg +=
                    " X\xb8"
                    "c su\xcat ";
                AppendNumber(strMsg, v[0]);
                strMsg +=
                    " khi \xae\xe8i ph\xad\xacng b\xde \xae\xe9"
                    "c s\xb8t r\xf3t ";
                AppendNumber(strMsg, LastStateValue(*skRef, magic_manafromdame_p, 0));
                strMsg +=
                    " % n\xe9i l\xf9"
                    "c. K\xd0o d\xb5i trong th\xeai gian ";
                AppendNumber(strMsg, nRefLasts);
                strMsg += " gi\xa9y \n";
                break;
            case magic_doskilleffec1_p:
                if (!skRef) break;
                strMsg +=
                    " X\xb8"
                    "c su\xcat ";
                AppendNumber(strMsg, v[0]);
                strMsg +=
                    "% khi t\xcan c\xabng ch\xddnh x\xb8"
                    "c khi\xd5n m\xf4"
                    "c ti\xaau gi\xb6m ph\xb6n \xae\xdfn t\xc7m xa ";
                // The text speaks of a reduction, so a stored -30 must print as 30. Negating in 64
                // bits also covers the lowest 32-bit value, which has no positive counterpart in
                // 32 bits.
                AppendNumber(strMsg, -static_cast<int64_t>(LastStateValue(*skRef, magic_rangedamagereturn_p, 0)));
                strMsg += "% \nGi\xb6m kh\xb8ng ho\xb6 ";
                AppendNumber(strMsg, -static_cast<int64_t>(LastStateValue(*skRef, magic_fireres_p, 0)));
                strMsg += "%, gi\xb6m kh\xb6 n\xa8ng ph\xdfng th\xf1 ";
                AppendNumber(strMsg, -static_cast<int64_t>(LastStateValue(*skRef, magic_physicsres_p, 0)));
                strMsg += "%. K\xd0o d\xb5i trong th\xeai gian ";
                AppendNumber(strMsg, nRefLasts);
                strMsg += " gi\xa9y \n";
                break;
            case magic_doskilleffec2_p:
                if (!skRef) break;
                // The 25% and the effect's name are fixed words of this text; just the chance and
                // the figures after it come from the records.
                strMsg +=
                    " Khi sinh l\xf9"
                    "c xu\xe8ng \xae\xd5n 25% c\xe3 ";
                AppendNumber(strMsg, v[0]);
                strMsg +=
                    "% x\xb8"
                    "c su\xcat ph\xb8t ra L\xad\xecng Nghi Ch\xa9n Kh\xdd \n N\xe9i l\xf9"
                    "c b\xb6n nh\xa9n l\xaan ";
                AppendNumber(strMsg, LastStateValue(*skRef, magic_manashieldex_v, 0));
                strMsg +=
                    " l\xc7n, h\xe9 th\xa9n. T\xe8"
                    "c \xae\xe9 di chuy\xd3n t\xa8ng ";
                AppendNumber(strMsg, LastStateValue(*skRef, magic_fastwalkrun_p, 0));
                strMsg += "%. Duy tr\xd7 trong th\xeai gian ";
                AppendNumber(strMsg, nRefLasts);
                strMsg += " gi\xa9y \n";
                break;
            case magic_timecastskilleffec_v:
            case magic_timecastskilleffec1_v:
            case magic_timecastskilleffec2_v:
                // v[0] is the trigger's cool-down on foot and v[1] the one on horseback, each
                // shown only from one full second up, like the skill's own cool-downs above.
                if (v[0] >= STEPS_PER_SECOND) {
                    strMsg +=
                        " Th\xeai gian ph\xf4"
                        "c h\xe5i chi\xaau th\xf8"
                        "c: ";
                    AppendNumber(strMsg, v[0] / STEPS_PER_SECOND);
                    strMsg += " gi\xa9y \n";
                }
                if (v[1] >= STEPS_PER_SECOND) {
                    strMsg +=
                        " Th\xeai gian ph\xf4"
                        "c h\xe5i chi\xaau th\xf8"
                        "c tr\xaan ng\xf9"
                        "a: ";
                    AppendNumber(strMsg, v[1] / STEPS_PER_SECOND);
                    strMsg += " gi\xa9y \n";
                }
                break;
            case magic_doskillbuff1:
            case magic_doskillbuff2:
            case magic_doskillbuff3:
            case magic_doskillbuff4:
            case magic_doskillbuff5: {
                if (!npcOwner) break;
                // v[0] is the buff's skill id and v[1] the highest level it may have. The record
                // is fetched at the capped level, so the lines below show the values of the level
                // printed beside the name.
                const int32_t nLevel = std::min(npcOwner->m_slSkillList.GetCurrentLevel(v[0]), v[1]);
                const Skill* skBuff = record(v[0], nLevel);
                if (!skBuff) break;
                strMsg += "<color=#6464ffff> ";
                strMsg += skBuff->m_strName;
                strMsg += " [";
                AppendNumber(strMsg, nLevel);
                strMsg += " C\xcap] </color>\n";
                const int32_t nBuff = std::clamp(skBuff->m_nStateAttribsNum, 0, SD::MAXSKILLLEVELSETTINGNUM);
                // The buff's entries go straight to the describer and not through this switch, so
                // a buff that names a further buff is not followed.
                for (int32_t b = 0; b < nBuff; ++b)
                    if (skBuff->m_aKmaStateAttribs[static_cast<size_t>(b)].nAttribType != 0)
                        AppendDescribed(strMsg, skBuff->m_aKmaStateAttribs[static_cast<size_t>(b)],
                                        m_scMainCoreShell.Get());
                break;
            }
            default:
                AppendDescribed(strMsg, a, m_scMainCoreShell.Get());
                break;
        }
    }

    // The event skills, numbered from 2 in the order of the events.
    if (uLevel >= 1 && uLevel < static_cast<uint32_t>(SD::MAX_SKILLLEVEL) && m_nEventSkillLevel >= 1 &&
        m_nEventSkillLevel < SD::MAX_SKILLLEVEL) {
        // The number moves on for each valid id, even one without a record. With start 0, fly 30,
        // collide 40 without a record and vanished 50, skill 30 is numbered 2 and skill 50 is
        // numbered 4.
        int32_t k = 1;
        for (int32_t nEventId : {m_nStartSkillId, m_nFlySkillId, m_nCollideSkillId, m_nVanishedSkillId}) {
            if (nEventId < 1 || nEventId >= SD::MAX_SKILL) continue;
            ++k;
            // The events share one level, m_nEventSkillLevel, whatever uLevel is.
            const Skill* skEvent = record(nEventId, m_nEventSkillLevel);
            if (!skEvent) continue;
            strMsg +=
                "\n Th\xf8"
                "c th\xf8 ";
            AppendNumber(strMsg, k);
            strMsg += ": <color=#6464ffff>";
            strMsg += skEvent->m_strName;
            strMsg += " </color>\n";
            for (const ST_KMagicAttrib& a : skEvent->m_aKmaDamageAttribs)
                if (a.nAttribType != 0 && a.nAttribType != magic_seriesdame)
                    AppendDescribed(strMsg, a, m_scMainCoreShell.Get());
        }
    }

    // The damage this skill adds to the owner's other skills.
    if (std::any_of(m_aNAddSkillsDame.begin(), m_aNAddSkillsDame.end(), [](const auto& p) { return p.first >= 1; }))
        strMsg += '\n';
    // An id below 1 marks an unused pair. The level 1 record is enough, since name and style are
    // the two things read from it; melee skills are left out of the list.
    for (const auto& [nOther, nPercent] : m_aNAddSkillsDame) {
        if (nOther < 1) continue;
        const Skill* skOther = record(nOther, 1);
        if (!skOther || skOther->m_sksSkillStyle == SD::SKILL_SS_Melee) continue;
        strMsg += " K\xfc n\xa8ng ";
        strMsg += skOther->m_strName;
        strMsg += " : +";
        AppendNumber(strMsg, nPercent);
        strMsg += "% \n";
    }
}
