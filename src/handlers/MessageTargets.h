#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/GameObject.h"

class MainCoreShell;
class MainNetAgent;
class MainPlayer;
class MapWorld;
class Npc;
class PoolDataType;

// What every handler reaches through the network agent: the world owner with its record pool
// and map, the own character, and a character by the id the server gave it. Each answers none
// when the scene has not wired it, so a message that comes too early changes nothing.
class MessageTargets {
public:
    MessageTargets() = delete;

    // What the messages sent most often need, found once per message.
    struct ST_Scene {
        MainCoreShell* pShell = nullptr;
        PoolDataType* pPool = nullptr;
        MapWorld* pMap = nullptr;
        const platform::GameObject* goOwn = nullptr;
    };
    static ST_Scene Scene(const MainNetAgent& agent);
    static Npc* FindNpc(const ST_Scene& stScene, uint32_t uId);
    static void Stamp(const ST_Scene& stScene, Npc& npc);

    static MainCoreShell* Shell(const MainNetAgent& agent);
    static PoolDataType* Pool(const MainNetAgent& agent);
    static MapWorld* Map(const MainNetAgent& agent);
    static MainPlayer* Player(const MainNetAgent& agent);
    // The own character, none until the server has named it.
    static Npc* OwnNpc(const MainNetAgent& agent);
    // Whether the character is the own one, without looking the own character up.
    static bool IsOwn(const MainNetAgent& agent, const Npc& npc);
    // The active pooled character with the id, none when none has it.
    static Npc* FindNpc(const MainNetAgent& agent, uint32_t uId);
    // The map tick in the character's refresh stamp; nothing without a map.
    static void Stamp(const MainNetAgent& agent, Npc& npc);
    // The region of a point on the map, -1 off the map or without one.
    static int32_t Region(const MapWorld* map, int32_t nMpsX, int32_t nMpsY);
    // One character per byte up to the first zero byte, into the text's own storage, which a
    // name of the same length reuses.
    static void AssignText(std::string& strText, std::span<const uint8_t> byText);
};
