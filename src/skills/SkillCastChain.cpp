/*
 * Keeps the depth and slot count of the running cast chain in one global record without a lock, so
 * chains must run on a single thread. The outermost Scope resets the record. Once a bound is hit,
 * further scopes and slots are refused until that outermost Scope ends.
 */
#include "skills/SkillCastChain.h"

#include "platform/Log.h"

namespace {

struct ST_Chain {
    int32_t nOpen = 0;
    int32_t nDepth = 0;
    int32_t nSlots = 0;
    bool bCut = false;
};

ST_Chain g_stChain;

}  // namespace

SkillCastChain::Scope::Scope(bool bNests) : m_bOuter(g_stChain.nOpen == 0) {
    if (m_bOuter) g_stChain = ST_Chain{};
    ++g_stChain.nOpen;
    if (g_stChain.bCut) return;
    if (bNests && g_stChain.nDepth >= MAX_CAST_DEPTH) {
        g_stChain.bCut = true;
        return;
    }
    m_bEntered = true;
    if (bNests) {
        m_bNested = true;
        ++g_stChain.nDepth;
    }
}

SkillCastChain::Scope::~Scope() {
    // A refused scope never raised the depth, so it lowers only the open count.
    if (m_bNested) --g_stChain.nDepth;
    --g_stChain.nOpen;
    if (m_bOuter && g_stChain.bCut)
        platform::Log::Line("Loi Skill Cast nCastDepth >= ", MAX_CAST_DEPTH, " || nLayoutSlots >= ", MAX_LAYOUT_SLOTS);
}

bool SkillCastChain::Scope::Answer(bool bResult) const { return m_bOuter && g_stChain.bCut ? false : bResult; }

bool SkillCastChain::TakeSlot() {
    if (g_stChain.bCut) return false;
    if (g_stChain.nSlots >= MAX_LAYOUT_SLOTS) {
        g_stChain.bCut = true;
        return false;
    }
    ++g_stChain.nSlots;
    return true;
}
