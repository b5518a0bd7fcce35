#pragma once

#include <cstdint>

// Constants of the network agent. Never instantiated.
class MainNetAgentDef {
public:
    MainNetAgentDef() = delete;
};

// The phase of the network agent: which reader, if any, runs on each fixed step.
enum EN_MainNetAgentStatus : int32_t {
    ma_NetNon = 0,
    ma_NetLogin = 1,
    ma_NetGame = 2,
    ma_NettNum = 3,
};
