#pragma once

// The one table-driven modifier through which magic attributes change a character's current
// values; the world owner owns it. Its handlers come with the attribute changes.
class NpcAttribModify {
public:
    void Create() {}
};
