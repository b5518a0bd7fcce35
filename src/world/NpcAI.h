#pragma once

// The own character's auto-approach toward a locked target; the world owner owns it. Its
// steps come with the own actions.
class NpcAI {
public:
    void Create() {}
};
