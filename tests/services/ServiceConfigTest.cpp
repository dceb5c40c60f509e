// The local demo configuration: what it gives the services when no key is configured, that it is
// never written, and that any one configured key turns it off.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/storage/Settings.h"
#include "services/LocalAdNetwork.h"
#include "services/LocalAttribution.h"
#include "services/ServiceConfig.h"
#include "tests/support/ProcessTest.h"

namespace {

class ServiceConfigTest : public ServicesProcessTest {
  protected:
    ServiceConfigTest() : ServicesProcessTest("strut-service-config-test") {}
    std::string SettingsText() const {
        std::ifstream in(Settings::filePath());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(ServiceConfigTest, WithNoKeysTheDemoGivesEachServiceAValueOfItsShapeAndWritesNone) {
    EXPECT_FALSE(ServiceConfig::demo());
    EXPECT_EQ(ServiceConfig::GetString("AdSdkKey", "authored"), "authored") << "off until asked";
    ASSERT_TRUE(ServiceConfig::StartDemoUnlessConfigured());
    EXPECT_TRUE(ServiceConfig::demo());

    const std::string sdkKey = ServiceConfig::GetString("AdSdkKey");
    EXPECT_TRUE(LocalAdNetwork::IsWellFormedSdkKey(sdkKey));
    EXPECT_TRUE(LocalAttribution::IsWellFormedKey(ServiceConfig::GetString("AttributionApiKey")));
    for (const char* unit :
         {"AdAndroidInterstitialUnit", "AdAndroidRewardedUnit", "AdAndroidBannerUnit"})
        EXPECT_EQ(ServiceConfig::GetString(unit).rfind("demo-", 0), 0u) << unit;
    // What the demo has no value for keeps the caller's.
    EXPECT_EQ(ServiceConfig::GetString("AdReportKey", "authored"), "authored");

    // Held in memory only: the store holds none of it, and a change to the store writes none.
    Settings::SetInt("tut", 1);
    for (const std::string& key : ServiceConfig::Keys()) EXPECT_FALSE(Settings::HasKey(key));
    const std::string written = SettingsText();
    EXPECT_NE(written.find("tut"), std::string::npos) << "the store was written";
    EXPECT_EQ(written.find(sdkKey), std::string::npos);
    EXPECT_EQ(written.find("demo-"), std::string::npos);

    // Each process draws its own: a reset ends the demo, and the next one has other keys.
    ServiceConfig::ResetProcessState();
    EXPECT_FALSE(ServiceConfig::demo());
    EXPECT_EQ(ServiceConfig::GetString("AdSdkKey"), "");
    ASSERT_TRUE(ServiceConfig::StartDemoUnlessConfigured());
    EXPECT_NE(ServiceConfig::GetString("AdSdkKey"), sdkKey);
}

TEST_F(ServiceConfigTest, AnyOneConfiguredKeyTurnsTheWholeDemoOff) {
    for (const std::string& key : ServiceConfig::Keys()) {
        SCOPED_TRACE(key);
        Settings::DeleteAll();
        ServiceConfig::ResetProcessState();
        Settings::SetString(key, "configured");
        EXPECT_TRUE(ServiceConfig::Configured());
        EXPECT_FALSE(ServiceConfig::StartDemoUnlessConfigured());
        EXPECT_FALSE(ServiceConfig::demo());
        EXPECT_EQ(ServiceConfig::GetString(key), "configured");
        // The others stay unset: a configured build runs on its own keys alone.
        for (const char* other : {"AdSdkKey", "AttributionApiKey", "AdAndroidRewardedUnit"}) {
            if (key == other) continue;
            EXPECT_EQ(ServiceConfig::GetString(other, "none"), "none") << other;
        }
    }
    // The testers' settings of the local services are no configuration.
    Settings::DeleteAll();
    Settings::SetInt("AdFillPercent", 50);
    Settings::SetString("RemoteConfigOutcome", "error");
    EXPECT_FALSE(ServiceConfig::Configured());
}

}  // namespace
