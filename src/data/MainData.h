#pragma once

#include <string>

#include "data/GameTables.h"
#include "platform/Component.h"

namespace platform {
class TypeRegistry;
}

// The data hub: brings the downloadable content up to date, keeps the bundle table, loads
// and holds the game tables and remembers the last login.
class MainData : public platform::Component, public GameTables {
public:
    static void Register(platform::TypeRegistry& registry);

    // The remembered login: the last account name and password digest, kept in memory and in
    // the protected login file of the data folder.
    bool LoadLoginData();
    void SaveLoginData();
    const std::string& GetLoginAccountData() const { return m_strLoginAccountData; }
    const std::string& GetLoginPasswordMD5Data() const { return m_strLoginPasswordMD5Data; }
    void SetLoginAccountData(std::string strAccount) { m_strLoginAccountData = std::move(strAccount); }
    void SetLoginPasswordMD5Data(std::string strDigest) { m_strLoginPasswordMD5Data = std::move(strDigest); }

    std::string m_strLoginAccountData;
    std::string m_strLoginPasswordMD5Data;
};
