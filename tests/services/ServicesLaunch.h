#pragma once
// One launch of the game's services in a real scene: the settings store in a given folder,
// the house video client and whatever HTTP client the test hands in, the services manager
// and the consent check on their own objects, and a notice that only remembers whether it
// shows. Each frame moves the outside services on as the app does, then runs the scene.
#include <memory>
#include <string>

#include "platform/core/Scene.h"
#include "platform/core/SettingsStore.h"
#include "platform/services/HouseAdClient.h"
#include "platform/services/HttpClient.h"
#include "platform/services/OutsideServices.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "services/ConsentNoticeView.h"
#include "services/GDPRCheck.h"
#include "services/LeaderBoardHandler.h"
#include "services/LocalizationManager.h"
#include "services/ServicesManager.h"

namespace glint::test {

class RecordingNotice final : public ConsentNoticeView {
 public:
  void ToggleNotice(bool show) override {
    showing = show;
    ++toggles;
  }
  bool showing = false;
  int toggles = 0;
};

/// Counts the requests made through it.
class CountingHttpClient final : public HttpClient {
 public:
  explicit CountingHttpClient(HttpClient* inner) : inner_(inner) {}
  std::unique_ptr<HttpGet> Get(const std::string& url) override {
    ++requests;
    return inner_->Get(url);
  }
  std::unique_ptr<HttpGet> Post(const std::string& url, std::string body, std::vector<HttpHeader> headers) override {
    ++requests;
    return inner_->Post(url, std::move(body), std::move(headers));
  }
  void Poll() override { inner_->Poll(); }
  int requests = 0;

 private:
  HttpClient* inner_;
};

class ServicesLaunch {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  /// `withConsent` false leaves the consent check out (adverts then load only when asked).
  ServicesLaunch(const std::string& dataFolder, HttpClient* http, HouseAdSettings adSettings = {},
                 bool withConsent = true)
      : ads(adSettings) {
    ResetSingletons();
    SettingsStore::Instance().Open(dataFolder);
    OutsideServices::Install({&ads, http, nullptr, nullptr, nullptr});
    Scene::SetCurrent(&scene);
    GameObject* root = scene.CreateObject("Services");
    root->SetActive(false);
    services = scene.CreateObject("ServicesManager", root)->AddComponent<ServicesManager>();
    if (withConsent) {
      consent = scene.CreateObject("GDPRCheck", root)->AddComponent<GDPRCheck>();
      consent->popUp = &notice;
      consent->RequestURL = "https://127.0.0.1:1/getconfig/pubvendors";
    }
    root->SetActive(true);
  }
  ~ServicesLaunch() {
    for (GameObject* o : std::vector<GameObject*>(scene.roots())) scene.DestroyImmediate(o);
    ResetSingletons();
    OutsideServices::Install({});
    if (Scene::Current() == &scene) Scene::SetCurrent(nullptr);
  }
  ServicesLaunch(const ServicesLaunch&) = delete;
  ServicesLaunch& operator=(const ServicesLaunch&) = delete;

  void Frame() {
    if (HttpClient* http = OutsideServices::Installed().http) http->Poll();
    ads.Advance(kFrame);
    scene.RunFrame(kFrame);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  /// Frames until the video is ready (or `maxFrames` pass).
  bool RunUntilVideoReady(int maxFrames = 600) {
    for (int i = 0; i < maxFrames && !services->HasVideoAd(); ++i) Frame();
    return services->HasVideoAd();
  }

  static void ResetSingletons() {
    AdManager::ResetInstance();
    AnalyticsManager::ResetInstance();
    LeaderBoardHandler::ResetInstance();
    LocalizationManager::ResetInstance();
  }

  HouseAdClient ads;
  RecordingNotice notice;
  Scene scene;
  ServicesManager* services = nullptr;
  GDPRCheck* consent = nullptr;
};

}  // namespace glint::test
