/*
 * Checks the stores that sell packs of points, boosts and tickets, and the one that sells coaches.
 * The pack stores have different types and field names but the same behaviour, so they are wrapped
 * in a common set of calls and run through the same tests from a table. The fixture's world holds
 * the counters and sound sources they share, while balances live in the static preferences and
 * have to be cleared between passes. The coach tests build their own worlds, since they check what
 * survives from one visit to the next.
 */
#include <gtest/gtest.h>

#include <functional>

#include "fighters/Fighting_Styles.h"
#include "modes/GameMode.h"
#include "progression/Abilities_Store.h"
#include "progression/Boost_Script_Store.h"
#include "progression/Boosts.h"
#include "progression/BuyCoach.h"
#include "progression/GlobalAbillityPoints.h"
#include "progression/GlobalExpScript.h"
#include "progression/GlobalGoldScript.h"
#include "progression/GlobalPermanentBoost.h"
#include "progression/PermanentBoost.h"
#include "progression/StoreFixture.h"
#include "progression/TicketScript.h"

namespace {

using store_test::MakeText;

// One store of each kind, driven through the same few calls.
struct StoreCase {
  // Selects the branch in Make and names the store's object, by which its sounds are found later.
  const char* name;
  // The preference that is charged; it also decides which counter must show the new balance.
  const char* pays;
  // The preference that the bought count is added to.
  const char* raises;
  // Whether a purchase must set _ChangedData to 1.
  bool setsChanged;
};

class PackStoresTest : public ::testing::Test {
 protected:
  // The counters and the beep are built once for each test and outlive the stores made inside it,
  // so a test that loops over stores reuses them.
  void SetUp() override {
    store_test::ClearStores();
    gold = world.CreateObject("Gold");
    gold->AddComponent<eng::Text>();
    gold->AddComponent<GlobalGoldScript>();
    silver = world.CreateObject("Silver");
    silver->AddComponent<eng::Text>();
    silver->AddComponent<GlobalExpScript>();
    beep = store_test::AddSound(world.CreateObject("Beep"));
    abilityCounter = world.CreateObject("AbilityCounter");
    abilityCounter->AddComponent<eng::Text>();
    abilityCounter->AddComponent<GlobalAbillityPoints>();
    boostCounter = world.CreateObject("BoostCounter");
    boostCounter->AddComponent<eng::Text>();
    boostCounter->AddComponent<Boosts>();
    permanentCounter = world.CreateObject("PermanentCounter");
    permanentCounter->AddComponent<eng::Text>();
    permanentCounter->AddComponent<GlobalPermanentBoost>();
  }

  // The calls that the pack stores have in common. The functions hold a raw pointer to a component
  // of the world, so they must not be used after the world is gone.
  struct Ops {
    std::function<void()> buy, left, right;
    eng::Text* count = nullptr;
    eng::Text* price = nullptr;
  };
  // Builds the named store with packs {100: 5, 250: 15, 600: 40}; returns its buy and swipes.
  Ops Make(const std::string& which) {
    Ops o;
    o.count = MakeText(world, "Count");
    o.price = MakeText(world, "Price");
    if (which == "Abilities_Store") {
      auto* s = world.CreateObject(which)->AddComponent<Abilities_Store>();
      // The store gets a sound of its own, so a sale, heard from the store, can be told from a
      // refusal, heard from "Beep".
      store_test::AddSound(s->gameObject());
      s->Gold_GO = gold, s->Global_Silver = silver, s->BeepSoundGO = beep, s->GlobalAbilitesGO = abilityCounter;
      s->AbillityPoints_Prices = {100, 250, 600}, s->AbillityPointss = {5, 15, 40};
      s->AbillityPoints_Count_Text = o.count, s->AbillityPoints_Price_Text = o.price;
      o.buy = [s] { s->BuyThisAbillityPoints(); };
      o.left = [s] { s->SwipeLeftAbillityPointss(); };
      o.right = [s] { s->SwipeRightAbillityPointss(); };
    } else if (which == "Boost_Script_Store") {
      auto* s = world.CreateObject(which)->AddComponent<Boost_Script_Store>();
      store_test::AddSound(s->gameObject());
      s->Gold_GO = gold, s->Global_Silver = silver, s->BeepSoundGO = beep, s->Global_BoostGO = boostCounter;
      s->Boost_Prices = {100, 250, 600}, s->Boosts = {5, 15, 40};
      s->Boost_Count_Text = o.count, s->Boost_Price_Text = o.price;
      o.buy = [s] { s->BuyThisBoost(); };
      o.left = [s] { s->SwipeLeftBoosts(); };
      o.right = [s] { s->SwipeRightBoosts(); };
    } else if (which == "TicketScript") {
      auto* s = world.CreateObject(which)->AddComponent<TicketScript>();
      store_test::AddSound(s->gameObject());
      s->Gold_GO = gold, s->Global_Silver = silver, s->BeepSoundGO = beep;
      s->Ticket_Prices = {100, 250, 600}, s->Tickets = {5, 15, 40};
      s->Ticket_Count_Text = o.count, s->Ticket_Price_Text = o.price;
      o.buy = [s] { s->BuyThisTicket(); };
      o.left = [s] { s->SwipeLeftTickets(); };
      o.right = [s] { s->SwipeRightTickets(); };
    } else {
      // Any name not matched above ends here, so a new store needs its own branch before this one.
      auto* s = world.CreateObject(which)->AddComponent<PermanentBoost>();
      store_test::AddSound(s->gameObject());
      s->Gold_GO = gold, s->Global_Silver = silver, s->BeepSoundGO = beep, s->GlobalPermanentBoostGO = permanentCounter;
      s->PermanentBoost_Prices = {100, 250, 600}, s->PermanentBoosts = {5, 15, 40};
      s->PermanentBoost_Count_Text = o.count, s->PermanentBoost_Price_Text = o.price;
      o.buy = [s] { s->BuyThisPermanentBoost(); };
      o.left = [s] { s->SwipeLeftPermanentBoosts(); };
      o.right = [s] { s->SwipeRightPermanentBoosts(); };
    }
    // A frame runs so that the new store has started before the caller swipes or buys.
    world.Step(1.0f / 60);
    return o;
  }

  eng::World world{1};
  eng::GameObject *gold, *silver, *beep, *abilityCounter, *boostCounter, *permanentCounter;
};

const StoreCase kStores[] = {
    {"Abilities_Store", "Gold", "AbillityPoints", false},
    {"Boost_Script_Store", "Silver", "Boosts", true},
    {"TicketScript", "Silver", "TrainingTickets", true},
    {"PermanentBoost", "Gold", "PermanentBoosts", true},
};

TEST_F(PackStoresTest, BuyBelowAtAndAboveThePriceOfTheSecondPack) {
  for (const StoreCase& store : kStores) {
    // One below the price of 250, exactly the price, and well above it.
    for (int balance : {249, 250, 1000}) {
      SCOPED_TRACE(testing::Message() << store.name << " with " << balance);
      // Preferences and saves are static and would carry the last pass's purchase into this one.
      store_test::ClearStores();
      // Sounds are counted from the whole history, so earlier passes have to be dropped for the
      // counts of 0 and 1 to hold.
      eng::Audio::ClearHistory();
      // The ability points count only while a game mode is stored.
      game_mode::Write("QuickFight");
      eng::Prefs::SetInt(store.pays, balance);
      eng::Prefs::SetInt(store.raises, 3);
      // The counters still show the previous pass; a cost of 0 redraws them from the new balance
      // without charging.
      gold->GetComponent<GlobalGoldScript>()->CalcGold(0);
      silver->GetComponent<GlobalExpScript>()->CalcSilver(0);
      Ops o = Make(store.name);
      o.right();  // the second pack: 250 for 15
      o.buy();
      const bool bought = balance >= 250;
      EXPECT_EQ(eng::Prefs::GetInt(store.pays), bought ? balance - 250 : balance);
      // 3 held before plus the 15 of the second pack.
      EXPECT_EQ(eng::Prefs::GetInt(store.raises), bought ? 18 : 3);
      EXPECT_EQ(eng::Prefs::GetInt("_ChangedData"), bought && store.setsChanged ? 1 : 0);
      EXPECT_EQ(store_test::SoundsFrom("Beep"), bought ? 0 : 1);
      EXPECT_EQ(store_test::SoundsFrom(store.name), bought ? 1 : 0);
      // The paying counter shows the new balance at once.
      eng::GameObject* payCounter = std::string(store.pays) == "Gold" ? gold : silver;
      // The balances left are 249, 0 and 750. With at most three digits they are shown without a
      // grouping point, so to_string matches.
      EXPECT_EQ(payCounter->GetComponent<eng::Text>()->text, std::to_string(bought ? balance - 250 : balance));
    }
  }
}

TEST_F(PackStoresTest, BuyRefreshesTheRaisedCounterWhereItHasOne) {
  game_mode::Write("QuickFight");
  eng::Prefs::SetInt("Gold", 1000);
  eng::Prefs::SetInt("Silver", 1000);
  // Buying without a swipe takes the first pack, 5 for 100, even though its texts are still empty.
  // Two stores draw on each currency, so 1000 covers them all.
  for (const StoreCase& store : kStores) Make(store.name).buy();
  EXPECT_EQ(abilityCounter->GetComponent<eng::Text>()->text, "5");
  EXPECT_EQ(boostCounter->GetComponent<eng::Text>()->text, "5");
  EXPECT_EQ(permanentCounter->GetComponent<eng::Text>()->text, "5");
  // Tickets have no counter in this fixture, so the stored number is checked instead.
  EXPECT_EQ(eng::Prefs::GetInt("TrainingTickets"), 5);
}

TEST_F(PackStoresTest, CarouselWrapsBothWaysAndFillsTextsOnlyAfterTheFirstSwipe) {
  for (const StoreCase& store : kStores) {
    SCOPED_TRACE(store.name);
    Ops o = Make(store.name);
    // The authored texts stay as they are when the store starts; it writes them on a swipe.
    EXPECT_EQ(o.price->text, "");
    EXPECT_EQ(o.count->text, "");
    o.left();  // from the first to the last
    EXPECT_EQ(o.price->text, "600");
    EXPECT_EQ(o.count->text, "X40");
    o.right();  // from the last to the first
    EXPECT_EQ(o.price->text, "100");
    EXPECT_EQ(o.count->text, "X5");
    o.right();
    EXPECT_EQ(o.price->text, "250");
  }
}

TEST_F(PackStoresTest, ListsOfDifferentLengthsSellOnlyThePacksBothHold) {
  eng::Prefs::SetInt("Silver", 10000);
  auto* s = world.CreateObject("TicketScript")->AddComponent<TicketScript>();
  s->Global_Silver = silver;
  s->BeepSoundGO = beep;
  s->Ticket_Prices = {100, 250, 600};
  // Three prices but two counts leave two packs on sale. A left swipe from the first therefore
  // wraps to index 1, not 2, and the purchase adds 15 for 250.
  s->Tickets = {5, 15};
  s->Ticket_Price_Text = MakeText(world, "Price");
  world.Step(1.0f / 60);
  s->SwipeLeftTickets();
  EXPECT_EQ(s->Swipe_Counter, 1) << "the third price has no count";
  EXPECT_EQ(s->Ticket_Price_Text->text, "250");
  s->BuyThisTicket();
  EXPECT_EQ(eng::Prefs::GetInt("TrainingTickets"), 15);
  // With no prices left, neither the swipe nor the purchase may index the lists; the purchase ends
  // in the one beep counted below.
  s->Ticket_Prices.clear();
  s->SwipeRightTickets();
  s->BuyThisTicket();
  EXPECT_EQ(eng::Prefs::GetInt("TrainingTickets"), 15) << "nothing on sale";
  EXPECT_EQ(store_test::SoundsFrom("Beep"), 1);
}

class BuyCoachTest : public ::testing::Test {
 protected:
  void SetUp() override { store_test::ClearStores(); }

  // A coach store of three styles priced 0, 2000 and 3000, as its screen lays it out.
  BuyCoach* Open(eng::World& world) {
    auto* store = store_test::AddSound(world.CreateObject("CoachStore"))->AddComponent<BuyCoach>();
    const std::pair<const char*, int> styles[] = {{"CLASSIC", 0}, {"OLD SCHOOL", 2000}, {"STING", 3000}};
    for (auto [name, price] : styles) {
      eng::GameObject* style = world.CreateObject(name);
      // The price sits on the style's own component, and the store reads it from there.
      style->AddComponent<Fighting_Styles>()->SilverPrice = price;
      // The style, its owned mark and its buy button are matched by position in three lists, so
      // they have to be added together.
      store->AllSyles.push_back(style);
      eng::GameObject* owned = world.CreateObject("Owned");
      // Hidden at first, so a visible mark later is the store's doing.
      owned->SetActive(false);
      store->OwnedText.push_back(owned);
      store->Coaches.push_back(world.CreateObject("BuyBtn"));
    }
    // The member follows the world opened last; the object from an earlier world is gone once that
    // world ends.
    gold = world.CreateObject("Gold");
    gold->AddComponent<eng::Text>();
    gold->AddComponent<GlobalGoldScript>();
    store->GlobalGoldGO = gold;
    store->BeepSoundGO = store_test::AddSound(world.CreateObject("Beep"));
    world.Step(1.0f / 60);
    return store;
  }
  eng::GameObject* gold = nullptr;
};

TEST_F(BuyCoachTest, ABoughtCoachIsOwnedNowAndOnTheNextVisitAndCannotBeBoughtTwice) {
  eng::Prefs::SetInt("Gold", 5000);
  eng::Prefs::SetInt("Silver", 100);
  {
    // This world ends with the block, so the second visit can learn of the purchase only from what
    // was stored.
    eng::World world{1};
    BuyCoach* store = Open(world);
    EXPECT_EQ(store->Owned_Coach, (std::vector<bool>{false, false, false}));
    store->Buy_Coach_Store(1);
    EXPECT_EQ(eng::Prefs::GetInt("Gold"), 3000) << "priced by SilverPrice, paid in gold";
    EXPECT_EQ(eng::Prefs::GetInt("Silver"), 100);
    EXPECT_EQ(gold->GetComponent<eng::Text>()->text, "3.000");
    // The file name carries no fighter here, unlike the styles hired on the moves screen.
    EXPECT_EQ(eng::SaveFiles::LoadString("ALL_MY_COACHES.txt?tag=OLD SCHOOL"), "OLD SCHOOL");
    EXPECT_TRUE(store->Owned_Coach[1]);
    EXPECT_TRUE(store->OwnedText[1]->activeSelf());
    EXPECT_FALSE(store->Coaches[1]->activeSelf());
    // A coach purchase leaves the changed flag unset, where most pack stores set it.
    EXPECT_FALSE(eng::Prefs::HasKey("_ChangedData"));
  }
  eng::World world{2};
  BuyCoach* store = Open(world);
  EXPECT_EQ(store->Owned_Coach, (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(store->OwnedText[1]->activeSelf());
  EXPECT_FALSE(store->Coaches[1]->activeSelf());
  EXPECT_TRUE(store->Coaches[2]->activeSelf());
  // An owned coach is refused with a beep, although 3000 gold would cover the price of 2000.
  store->Buy_Coach_Store(1);
  EXPECT_EQ(eng::Prefs::GetInt("Gold"), 3000);
  EXPECT_EQ(store_test::SoundsFrom("Beep"), 1);
  store->Buy_Coach_Store(2);  // 3000 of 3000: enough
  EXPECT_EQ(eng::Prefs::GetInt("Gold"), 0);
  // With a price of 0 it can be taken on an empty balance.
  store->Buy_Coach_Store(0);  // the free coach
  store->Buy_Coach_Store(7);  // no such coach
  EXPECT_EQ(store->Owned_Coach, (std::vector<bool>{true, true, true}));
  // The beeps are for the coach already owned and the index out of range; the free coach adds
  // none.
  EXPECT_EQ(store_test::SoundsFrom("Beep"), 2);
}

}  // namespace
