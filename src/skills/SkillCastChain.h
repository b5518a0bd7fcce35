#pragma once

#include <cstdint>

// The bounds of one chain of casts. A cast, the layout of its missiles, the first steps of
// those missiles and the events they raise all run on the call stack, and the skill table
// may lead a chain back into itself or ask for millions of slots; the chain stops at these
// bounds instead of overflowing the stack or stalling the step. A chain is everything that
// runs inside its outermost cast, layout or missile event.
class SkillCastChain {
public:
    SkillCastChain() = delete;

    static constexpr int32_t MAX_CAST_DEPTH = 16;
    static constexpr int32_t MAX_LAYOUT_SLOTS = 4096;

    // One cast, layout or missile event on the stack. Casts and events nest (they count
    // towards the depth); a layout only opens a chain when it is called by itself.
    class Scope {
    public:
        explicit Scope(bool bNests);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

        // False once the chain is too deep or spent: the caller lays and casts nothing.
        bool Entered() const { return m_bEntered; }
        // The answer of the caller: a chain that was cut answers false at its outermost cast.
        bool Answer(bool bResult) const;

    private:
        bool m_bOuter = false;
        bool m_bNested = false;
        bool m_bEntered = false;
    };

    // Counts one layout slot of the chain; false when the chain has handled its share.
    static bool TakeSlot();
};
