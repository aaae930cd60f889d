#pragma once
// A world against a scripted loopback server for the online screens' tests: the server address and
// device set, fresh stores, a message panel from its template, and a clock that lets game time
// stand still while a request is out (so a one-look wait sees what the server sends at once).
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "online/LogPanel.h"
#include "platform/Engine.h"
#include "platform/Http.h"
#include "platform/PrefStore.h"
#include "platform/Resources.h"
#include "platform/SaveStore.h"
#include "platform/Settings.h"
#include "support/LoopbackServer.h"

namespace testsupport {

// A reply of that body (and status).
inline ScriptedReply Body(std::string body, int status = 200) {
  ScriptedReply r;
  r.status = status;
  r.body = std::move(body);
  return r;
}
// The same, sent only after `ms` milliseconds.
inline ScriptedReply Late(std::string body, int ms) {
  ScriptedReply r = Body(std::move(body));
  r.delayMs = ms;
  return r;
}

inline constexpr const char* kOnlineDevice = "feedc0de12345678";

class OnlineScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.ok());
    for (const char* s : {"MainMenu", "Multiplayer"}) eng::World::RegisterScene(s, [](eng::World&) {});
    eng::Settings::Set("GameServerUrl", server.url());
    eng::Settings::Set("DeviceIdOverride", kOnlineDevice);
    eng::Prefs::DeleteAll();
    eng::SaveFiles::DeleteAll();
    world = std::make_unique<eng::World>(1);
    world->LoadSceneNow("MainMenu");
    panel = world->Instantiate(*eng::Resources::Load("UI/LogPanel"))->GetComponent<LogPanel>();
  }
  void TearDown() override {
    world.reset();
    // Stand-ins only while a test runs: other tests load the real scenes.
    for (const char* s : {"MainMenu", "Multiplayer"}) eng::World::UnregisterScene(s);
    eng::Settings::ClearOverrides();
    eng::Http::Shutdown();
  }

  // A new world and fresh stores, for one case of a table.
  void Fresh() {
    TearDown();
    SetUp();
  }

  // settleMs: how long one frame waits for a request in flight (0: the server's delay is real).
  void Run(float seconds, int settleMs = 2000) {
    constexpr float kFrame = 1.0f / 60.0f;
    for (float t = 0; t < seconds; t += kFrame) {
      const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(settleMs);
      while (eng::Http::PendingCount() > 0 && std::chrono::steady_clock::now() < until) {
        eng::Http::Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      world->Step(kFrame);
    }
  }

  LoopbackServer server;
  std::unique_ptr<eng::World> world;
  LogPanel* panel = nullptr;
};

}  // namespace testsupport
