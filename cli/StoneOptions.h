#pragma once

#include <span>
#include <string>
#include <vector>

#include "stone/StoneTypes.h"

// What the arguments after "stone" ask for. The targets are the goal, then
// each --or in the order given, all worth 1, then each --value. Without
// --value the expected value is the chance of meeting at least one target.
struct StoneQuery {
    StoneState m_state;
    std::vector<StoneValuedTarget> m_vecTargets;
    bool m_bValued = false;  // --value was given: the answer is a value, not a probability
    StoneOdds m_odds;
    bool m_bJson = false;
};

// Reads the arguments after "stone". Returns the problem, or nothing.
std::string ParseStoneArgs(std::span<const std::string> args, StoneQuery& query);
