#pragma once
// What the advertising tests share: a fixture with its own data folder, a fixed device clock and a
// headless engine, and a recording stand-in for the mediation SDK whose events the test raises.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/DeviceClock.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "services/AdMediationService.h"
#include "services/LocalAnalytics.h"
#include "services/Services.h"
#include "tests/support/ProcessTest.h"

namespace adtest {

// A well-formed key made at run time (86 characters of the SDK key alphabet); its content means
// nothing.
inline std::string MakeKey(char fill = 'k') {
    std::string key(86, fill);
    key[3] = '_';
    key[40] = '7';
    return key;
}

// Records every call; loads and readiness are left to the test.
class FakeAdSdk : public AdMediationService {
  public:
    std::string sdkKey;
    int initializeCalls = 0;
    bool initialized = false;
    bool interstitialReady = false;
    bool rewardedReady = false;
    std::vector<std::string> calls;         // in order, e.g. "load int I1", "show rv R1 Revive"
    std::vector<double> interstitialLoads;  // real time of each interstitial load request
    std::vector<double> rewardedLoads;
    bool bannerCreated = false;
    BannerPosition bannerPosition = BannerPosition::TopCenter;
    std::string bannerParameter;
    Color bannerColor{0.5f, 0.5f, 0.5f, 0.5f};
    int bannerShows = 0, bannerHides = 0;  // counted only once a banner exists

    void SetSdkKey(const std::string& k) override { sdkKey = k; }
    void InitializeSdk() override { ++initializeCalls; }
    bool IsInitialized() const override { return initialized; }
    void LoadInterstitial(const std::string& u) override {
        calls.push_back("load int " + u);
        interstitialLoads.push_back(Time::unscaledTimeAsDouble());
    }
    bool IsInterstitialReady(const std::string&) override { return interstitialReady; }
    void ShowInterstitial(const std::string& u) override {
        calls.push_back("show int " + u);
        interstitialReady = false;
    }
    void LoadRewardedAd(const std::string& u) override {
        calls.push_back("load rv " + u);
        rewardedLoads.push_back(Time::unscaledTimeAsDouble());
    }
    bool IsRewardedAdReady(const std::string&) override { return rewardedReady; }
    void ShowRewardedAd(const std::string& u) override {
        calls.push_back("show rv " + u);
        rewardedReady = false;
    }
    void ShowRewardedAd(const std::string& u, const std::string& p) override {
        calls.push_back("show rv " + u + " " + p);
        rewardedReady = false;
    }
    void CreateBanner(const std::string& u, BannerPosition p) override {
        calls.push_back("banner " + u);
        bannerCreated = true;
        bannerPosition = p;
    }
    void SetBannerExtraParameter(const std::string&, const std::string& k,
                                 const std::string& v) override {
        if (bannerCreated) bannerParameter = k + "=" + v;
    }
    void SetBannerBackgroundColor(const std::string&, Color c) override {
        if (bannerCreated) bannerColor = c;
    }
    void ShowBanner(const std::string&) override { bannerShows += bannerCreated; }
    void HideBanner(const std::string&) override { bannerHides += bannerCreated; }

    void FinishInit() {
        initialized = true;
        OnSdkInitializedEvent.Raise();
    }
    int Count(const std::string& prefix) const {
        int n = 0;
        for (auto& c : calls) n += c.rfind(prefix, 0) == 0;
        return n;
    }
};

class AdFixture : public GameProcessTest {
  protected:
    AdFixture() : GameProcessTest("strut-ads-test") {}
    // 2024-03-01 12:00:00 UTC, shown in UTC.
    static constexpr double kStart = 1709294400;

    void SetUp() override {
        GameProcessTest::SetUp();
        dir_ = folder_.path();
        FixClock(kStart);
        Screen::SetSize(1125, 2436);
        Services::localAnalytics()->SetWriteFile(false);
        engine = std::make_unique<Engine>();
    }
    void TearDown() override {
        engine.reset();
        GameProcessTest::TearDown();
    }

    // Whole frames of 1/60 s.
    void Run(float seconds) {
        const int frames = static_cast<int>(seconds * 60 + 0.5f);
        for (int i = 0; i < frames; ++i) engine->Step(1.f / 60);
    }
    // The device clock moves on without the engine (the game in the background, say).
    static void Wait(double seconds) { DeviceClock::Advance(seconds); }

    static std::vector<std::string> Events(const std::string& sdk = "") {
        return Services::localAnalytics()->Names(sdk);
    }
    static void ClearEvents() { Services::localAnalytics()->Clear(); }

    std::unique_ptr<Engine> engine;

  private:
    std::filesystem::path dir_;
};

}  // namespace adtest
