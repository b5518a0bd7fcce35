/*
 * Sets, saves and loads the remembered login through the hub's data object, then checks the
 * getters and the raw file bytes. The fixture gives a test its own data folder and key directory,
 * so the state that outlives a hub is the file plus the key. A load that fails has to clear both
 * fields in memory and leave the file as it was.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "support/DataTestSupport.h"
#include "support/NrbfTestStream.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kDigest = "E10ADC3949BA59ABBE56E057F20F883E";

// The remembered login as the login screens use it: through the data hub's operations, with
// the login file in the data folder and the key in a key store of the test's own.
class MainDataLoginTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_hub = std::make_unique<datatest::Hub>(Data());
        // Set before a test loads or saves, and beside the data folder rather than in it, so the
        // key does not lie next to the file it protects.
        m_hub->data->LoginKeyStore().SetDirectory(m_tmp.Path() / "config");
    }
    fs::path Data() const { return m_tmp.Path() / "data"; }
    fs::path File() const { return Data() / "LoginAccountData.ifd"; }
    // The string is built from the byte range, so zero bytes do not cut it short and find()
    // searches the whole file.
    std::string OnDisk() const {
        auto bytes = contenttest::ReadFile(File());
        return std::string(bytes.begin(), bytes.end());
    }

    // Declared before the hub, so the hub is destroyed first while this object still exists.
    contenttest::TempFolder m_tmp;
    std::unique_ptr<datatest::Hub> m_hub;
};

TEST_F(MainDataLoginTest, StartsEmptyAndNoFileLoadsAsNothing) {
    MainData& data = *m_hub->data;
    EXPECT_EQ(data.GetLoginAccountData(), "");
    EXPECT_EQ(data.GetLoginPasswordMD5Data(), "");
    // Stale values show that a failed load empties the fields instead of leaving them alone.
    data.SetLoginAccountData("stale");
    data.SetLoginPasswordMD5Data("stale");
    EXPECT_FALSE(data.LoadLoginData());
    EXPECT_EQ(data.GetLoginAccountData(), "");
    EXPECT_EQ(data.GetLoginPasswordMD5Data(), "");
}

TEST_F(MainDataLoginTest, SetThenSaveIsWhatTheNextStartLoads) {
    MainData& data = *m_hub->data;
    data.SetLoginAccountData("first1");
    data.SetLoginPasswordMD5Data("00000000000000000000000000000000");
    data.SaveLoginData();
    data.SetLoginAccountData("player");
    data.SetLoginPasswordMD5Data(kDigest);
    data.SaveLoginData();
    // Setting alone changes memory, not the file.
    data.SetLoginAccountData("unsaved");
    EXPECT_EQ(OnDisk().find("player"), std::string::npos);
    EXPECT_EQ(OnDisk().find(kDigest), std::string::npos);

    auto key = m_tmp.Path() / "config";
    // Dropping the hub discards what was in memory, "unsaved" included. The new hub needs the same
    // key directory, or it could not open the file.
    m_hub.reset();
    m_hub = std::make_unique<datatest::Hub>(Data());
    m_hub->data->LoginKeyStore().SetDirectory(key);
    ASSERT_TRUE(m_hub->data->LoadLoginData());
    EXPECT_EQ(m_hub->data->GetLoginAccountData(), "player");
    EXPECT_EQ(m_hub->data->GetLoginPasswordMD5Data(), kDigest);
}

TEST_F(MainDataLoginTest, APlainFileIsReadAndRewrittenProtected) {
    contenttest::WriteFile(File(), NrbfTestStream::Login("player", kDigest));
    ASSERT_TRUE(m_hub->data->LoadLoginData());
    EXPECT_EQ(m_hub->data->GetLoginAccountData(), "player");
    EXPECT_EQ(m_hub->data->GetLoginPasswordMD5Data(), kDigest);
    // No save was called here: the load itself replaced the plain file.
    EXPECT_EQ(OnDisk().find(kDigest), std::string::npos);
}

TEST_F(MainDataLoginTest, AnUnreadableFileLoadsAsNothingAndStays) {
    m_hub->data->SetLoginAccountData("player");
    m_hub->data->SetLoginPasswordMD5Data(kDigest);
    m_hub->data->SaveLoginData();
    const std::string saved = OnDisk();
    contenttest::WriteFile(File(), std::string_view(saved).substr(0, saved.size() / 2));
    EXPECT_FALSE(m_hub->data->LoadLoginData());
    EXPECT_EQ(m_hub->data->GetLoginAccountData(), "");
    EXPECT_EQ(m_hub->data->GetLoginPasswordMD5Data(), "");
    EXPECT_EQ(OnDisk(), saved.substr(0, saved.size() / 2));
}

}  // namespace
