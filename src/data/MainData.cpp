#include "data/MainData.h"

#include "platform/TypeRegistry.h"

void MainData::Register(platform::TypeRegistry& registry) { registry.Add<MainData>("MainData"); }

bool MainData::LoadLoginData() {
    m_strLoginAccountData.clear();
    m_strLoginPasswordMD5Data.clear();
    return false;
}

void MainData::SaveLoginData() {}
