/*
 * Checks the purchase of multiplayer points with gold. A refused purchase must change neither
 * balance and call the deny method on the counter's own object; an accepted one moves both
 * balances, redraws two texts and asks the udb object to upload.
 */
#include "progression/GlobalMultiplayerAttributes.h"

#include <gtest/gtest.h>

#include "platform/PrefStore.h"
#include "platform/Text.h"
#include "platform/World.h"

namespace {

// One type serves as both receivers: on the counter's object its denies are checked, on the udb
// object its uploads.
class Recorder : public eng::Component {
  MMA_COMPONENT(Recorder)
  int uploads = 0, denies = 0;
  void UpdateDB() { ++uploads; }
  void SucessSound() { ++denies; }
};
MMA_REGISTER_COMPONENT(Recorder) {
  b.Method("UpdateDB", &Recorder::UpdateDB).Method("SucessSound", &Recorder::SucessSound);
}

TEST(GlobalMultiplayerAttributes, BuyingPointsCostsTwoThousandGoldAndUploads) {
  eng::Prefs::DeleteAll();
  eng::World world(1);
  auto* o = world.CreateObject("Points");
  auto* text = o->AddComponent<eng::Text>();
  auto* deny = o->AddComponent<Recorder>();
  auto* counter = o->AddComponent<GlobalMultiplayerAttributes>();
  auto* fake = world.CreateObject("Fake");
  auto* fakeText = fake->AddComponent<eng::Text>();
  fake->AddComponent<GlobalMultiplayerAttributes>();
  counter->FakeGO = fake;
  auto* uploader = world.CreateObject("Sync");
  auto* sync = uploader->AddComponent<Recorder>();
  counter->udb = uploader;

  // One gold short of the price of 2000.
  eng::Prefs::SetInt("Gold", 1999);
  counter->Fake_Buy_Points(100);
  EXPECT_EQ(deny->denies, 1);
  EXPECT_EQ(eng::Prefs::GetInt("Gold"), 1999);
  EXPECT_EQ(eng::Prefs::GetInt("MultiplayerAbillityPoints"), 0);
  EXPECT_EQ(sync->uploads, 0);

  eng::Prefs::SetInt("Gold", 2000);
  // 950 + 100 = 1050 passes into four digits, so the grouping shows in both texts as well.
  eng::Prefs::SetInt("MultiplayerAbillityPoints", 950);
  counter->Fake_Buy_Points(100);
  EXPECT_EQ(eng::Prefs::GetInt("Gold"), 0);
  EXPECT_EQ(eng::Prefs::GetInt("MultiplayerAbillityPoints"), 1050);
  EXPECT_EQ(text->text, "1.050");
  EXPECT_EQ(fakeText->text, "1.050");
  EXPECT_EQ(sync->uploads, 1);
}

}  // namespace
