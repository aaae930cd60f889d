// The four cosmetic stores on one small content folder: what each offers, how a press pays, and
// when the store shows sold out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/DataFolder.h"
#include "platform/Material.h"
#include "platform/Render.h"
#include "platform/Resources.h"
#include "platform/SkinnedMeshRenderer.h"
#include "platform/Texture.h"
#include "progression/Gloves_Store.h"
#include "progression/GlobalExpScript.h"
#include "progression/GlobalGoldScript.h"
#include "progression/Hair_Store.h"
#include "progression/Shorts_Store.h"
#include "progression/StoreFixture.h"
#include "progression/Tattoo_Store.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using eng::Prefs;
using eng::SaveFiles;

// Stands in for the progress uploader: counts the uploads a store starts.
class UploadProbe : public eng::Component {
  MMA_COMPONENT(UploadProbe)
  int uploads = 0;
  void UpdateDB() { ++uploads; }
};
// Binding the method by name lets a store reach it through the plain object in udb, without
// knowing this class.
MMA_REGISTER_COMPONENT(UploadProbe) { b.Method("UpdateDB", &UploadProbe::UpdateDB); }

// The tests fill this by position, so the order of the fields matters; sport is written out as the
// template field Korvath.
struct ItemData {
  std::string name;
  int gold = 0, silver = 0;
  bool start = false, notInStore = false, sport = false;
};

// Five kinds for four stores: SportGloves is Gloves_Store with KorvathBool set, on the same folder
// and save file.
enum class Kind { Gloves, SportGloves, Hair, Shorts, Tattoo };

// Fixture with a temporary assets folder and the balances, price texts and sold-out objects that
// the stores share. A test writes its templates with Items, sets the balances, calls Open and
// drives the store through the returned Ops. The templates must be on disk before Open, because
// the offer is already built when it returns.
class CosmeticStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store_test::ClearStores();
    // The assets path outlives a test, so the old one is kept for TearDown to restore. The cache
    // is emptied on both sides, or templates loaded from one folder would still be found after the
    // switch to the other.
    previous_ = eng::DataFolder::AssetsPath();
    eng::DataFolder::SetAssets(assets_.path());
    eng::Resources::ClearCache();
    gold = world.CreateObject("Gold");
    gold->AddComponent<eng::Text>();
    gold->AddComponent<GlobalGoldScript>();
    silver = world.CreateObject("Silver");
    silver->AddComponent<eng::Text>();
    silver->AddComponent<GlobalExpScript>();
    beep = store_test::AddSound(world.CreateObject("Beep"));
    soldOut = world.CreateObject("SoldOut");
    soldOut->SetActive(false);
    buyButton = world.CreateObject("BuyBtn");
    priceGold = store_test::MakeText(world, "PriceGold");
    priceSilver = store_test::MakeText(world, "PriceSilver");
  }
  void TearDown() override {
    eng::Resources::ClearCache();
    eng::DataFolder::SetAssets(previous_);
  }

  // Writes one template per item, with the item's name as file name, which also sets the order of
  // the offer. boolalpha makes the flags JSON true and false instead of 1 and 0. Names go in
  // unescaped, so they must hold no quotes or backslashes.
  void Items(const char* folder, const std::vector<ItemData>& items) {
    fs::create_directories(assets_.path() / folder);
    for (const ItemData& i : items) {
      std::ofstream(assets_.path() / folder / (i.name + ".json")) << std::boolalpha
          << R"({"name": ")" << i.name << R"(", "components": [{"type": "SkinScript", "fields": {"Gold_PriceInt": )"
          << i.gold << R"(, "Silver_PriceInt": )" << i.silver << R"(, "AvaibleByStart": )" << i.start
          << R"(, "NotInStore": )" << i.notInStore << R"(, "Korvath": )" << i.sport << R"(, "NameString": ")" << i.name
          << R"("}}]})";
    }
  }
  void SameItemsEverywhere(const std::vector<ItemData>& items) {
    for (const char* f : {"GlovesPrefab", "HairsPrefab", "ShortsPrefab", "TattoosPrefab"}) Items(f, items);
  }

  // One store of a kind with its common fields set, opened; its swipes, buy and offer.
  struct Ops {
    // Wraps the differently named methods of the stores so that one test body can drive any of
    // them. The closures hold a raw store pointer and are valid as long as world is.
    std::function<void()> left, right, buy, visual;
    std::function<std::vector<std::string>()> offer;
    std::function<int()> cursor;
    const char* file = "";
  };
  // A template, because all it needs is that the stores use the same field names. Hide and Show
  // are the objects switched off and on when the store is sold out.
  template <class S>
  S* Common(S* s) {
    s->Gold_GO = gold;
    s->Global_Silver = silver;
    s->BeepSoundGO = beep;
    s->Short_Price_Text_Gold = priceGold;
    s->Short_Price_Text_Silver = priceSilver;
    s->Hide = {buyButton};
    s->Show = {soldOut};
    return s;
  }
  template <class S, class Offer>
  static std::vector<std::string> Names(S* s, Offer S::*offer) {
    std::vector<std::string> out;
    for (const auto& i : s->*offer) out.push_back(i.NameString);
    return out;
  }
  // Adds the store, fills its fields and steps one frame so that it starts with them set;
  // KorvathBool has to be in place by then because it decides the offer. The gloves get an empty
  // visual, since that store shows its last item without further calls.
  Ops Open(Kind kind) {
    eng::GameObject* o = store_test::AddSound(world.CreateObject("Store"));
    Ops ops;
    switch (kind) {
      case Kind::Gloves:
      case Kind::SportGloves: {
        auto* s = Common(o->AddComponent<Gloves_Store>());
        s->KorvathBool = kind == Kind::SportGloves;
        s->udb = world.CreateObject("Uploader");
        // A fresh probe per opened gloves store, so the count starts at 0; the other kinds do not
        // set upload.
        upload = s->udb->AddComponent<UploadProbe>();
        ops = {[s] { s->SwipeLeftGloves(); }, [s] { s->SwipeRightGloves(); }, [s] { s->BuyThisGloves(); }, [] {},
               [s] { return Names(s, &Gloves_Store::ALL_AvaibleGloves); }, [s] { return s->SwipeCounterGloves; },
               "ALL_MY_GLOVES.txt"};
        break;
      }
      case Kind::Hair: {
        auto* s = Common(o->AddComponent<Hair_Store>());
        ops = {[s] { s->SwipeLeftHairs(); }, [s] { s->SwipeRightHairs(); }, [s] { s->BuyThisHair(); },
               [s] { s->Activate_Visual_Store(); }, [s] { return Names(s, &Hair_Store::ALL_AvaibleHairs); },
               [s] { return s->SwipeCounterHairs; }, "ALL_MY_HAIRS.txt"};
        break;
      }
      case Kind::Shorts: {
        auto* s = Common(o->AddComponent<Shorts_Store>());
        ops = {[s] { s->SwipeLeftShorts(); }, [s] { s->SwipeRightShorts(); }, [s] { s->BuyThisShort(); },
               [s] { s->Activate_Visual_Store(); }, [s] { return Names(s, &Shorts_Store::ALL_AvaibleShorts); },
               [s] { return s->SwipeCounterShorts; }, "ALL_MY_SHORTS.txt"};
        break;
      }
      case Kind::Tattoo: {
        auto* s = Common(o->AddComponent<Tattoo_Store>());
        ops = {[s] { s->SwipeLeftTattoo(); }, [s] { s->SwipeRightTattoo(); }, [s] { s->BuyThisTattoo(); },
               [s] { s->Activate_Visual_Store(); }, [s] { return Names(s, &Tattoo_Store::ALL_AvaibleTattoo); },
               [s] { return s->SwipeCounterTattoo; }, "ALL_MY_TATTOO.txt"};
        break;
      }
    }
    world.Step(1.0f / 60);
    return ops;
  }
  void Balance(int g, int s) {
    Prefs::SetInt("Gold", g);
    Prefs::SetInt("Silver", s);
  }

  // Declared before world and so destroyed after it: the folder outlives the objects built from
  // its templates.
  testsupport::TempDir assets_;
  fs::path previous_;
  eng::World world{1};
  eng::GameObject *gold = nullptr, *silver = nullptr, *beep = nullptr, *soldOut = nullptr, *buyButton = nullptr;
  eng::Text *priceGold = nullptr, *priceSilver = nullptr;
  UploadProbe* upload = nullptr;
};

// Start items and owned items are left out in each store. Owned means that the value saved under
// the item's name is that same name, so Renamed stays on offer. Hidden is dropped by gloves and
// shorts but kept by hair and tattoos. Sport is kept out of the plain gloves, is all that the
// sport set offers, and counts as an ordinary item elsewhere.
TEST_F(CosmeticStoreTest, EachStoreOffersWhatIsNeitherStartNorOwnedAndMeetsItsOwnCondition) {
  SameItemsEverywhere({{"Start", 0, 10, true},
                       {"Owned", 0, 10},
                       {"Renamed", 0, 10},
                       {"Hidden", 0, 10, false, true},
                       {"Sport", 0, 10, false, false, true},
                       {"Plain", 0, 10}});
  const struct {
    Kind kind;
    const char* file;
    std::vector<std::string> offer;  // template order: by file name
  } cases[] = {
      {Kind::Gloves, "ALL_MY_GLOVES.txt", {"Plain", "Renamed"}},
      {Kind::SportGloves, "ALL_MY_GLOVES.txt", {"Sport"}},
      {Kind::Hair, "ALL_MY_HAIRS.txt", {"Hidden", "Plain", "Renamed", "Sport"}},
      {Kind::Shorts, "ALL_MY_SHORTS.txt", {"Plain", "Renamed", "Sport"}},
      {Kind::Tattoo, "ALL_MY_TATTOO.txt", {"Hidden", "Plain", "Renamed", "Sport"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file + std::string(c.kind == Kind::SportGloves ? " (sport set)" : ""));
    SaveFiles::DeleteAll();
    SaveFiles::Save(std::string(c.file) + "?tag=Owned", "Owned");
    SaveFiles::Save(std::string(c.file) + "?tag=Renamed", "Another Name");  // not its own name: not owned
    EXPECT_EQ(Open(c.kind).offer(), c.offer);
  }
}

// Gold is tried first, and a shortage beeps before silver is tried. With prices 30 and 300 and
// balances 29 and 500, the press beeps once, keeps the 29 gold and leaves 200 silver; with 299
// silver it beeps twice and buys nothing. A price of 0 means not sold in that currency, so an item
// with neither price is not bought and gives no beep.
TEST_F(CosmeticStoreTest, APressPaysGoldFirstThenSilverAndBuysOneItem) {
  const struct {
    const char* what;
    int goldPrice, silverPrice, goldBalance, silverBalance;
    bool bought;
    int goldAfter, silverAfter, denies;
  } cases[] = {
      {"gold price, enough gold", 30, 0, 100, 100, true, 70, 100, 0},
      {"silver price, enough silver", 0, 300, 100, 500, true, 100, 200, 0},
      {"both prices, enough gold: gold only", 30, 300, 100, 500, true, 70, 500, 0},
      {"both prices, too little gold: denied, then silver", 30, 300, 29, 500, true, 29, 200, 1},
      {"both prices, too little of both", 30, 300, 29, 299, false, 29, 299, 2},
      {"no price at all", 0, 0, 100, 100, false, 100, 100, 0},
      {"exactly the balance", 0, 300, 0, 300, true, 0, 0, 0},
  };
  for (Kind kind : {Kind::Gloves, Kind::Hair, Kind::Shorts, Kind::Tattoo}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.what);
      store_test::ClearStores();
      // Cached templates would keep the previous case's prices, so the cache has to go along with
      // the files.
      eng::Resources::ClearCache();
      fs::remove_all(assets_.path());
      // The item after it would be affordable too: one press buys one item.
      SameItemsEverywhere({{"A Item", c.goldPrice, c.silverPrice}, {"B Item", 0, 1}});
      Balance(c.goldBalance, c.silverBalance);
      Ops store = Open(kind);
      // The first item: the gloves store opens on the last one, the others show none until a swipe.
      if (kind != Kind::Gloves) store.left();
      // With two items this swipe wraps from the last one to A Item, the one that the case prices.
      store.right();
      // Counted after the swipes, so the difference holds the beeps of the press alone.
      const int deniesBefore = store_test::SoundsFrom("Beep");
      store.buy();
      EXPECT_EQ(SaveFiles::LoadString(std::string(store.file) + "?tag=A Item"), c.bought ? "A Item" : "");
      EXPECT_FALSE(SaveFiles::Exists(std::string(store.file) + "?tag=B Item"));
      EXPECT_EQ(Prefs::GetInt("Gold"), c.goldAfter);
      EXPECT_EQ(Prefs::GetInt("Silver"), c.silverAfter);
      EXPECT_EQ(store_test::SoundsFrom("Beep") - deniesBefore, c.denies);
      EXPECT_EQ(store.offer().size(), c.bought ? 1u : 2u);
      if (kind == Kind::Gloves) EXPECT_EQ(upload->uploads, c.bought ? 1 : 0);
    }
  }
}

// A single item left is a normal sale: 1000 - 100 leaves 900 silver and one upload. That buy
// empties the offer and swaps the button for the sold-out object. From then on a press or a swipe
// changes nothing, and the cursor stays at 0 with no list to wrap in.
TEST_F(CosmeticStoreTest, SoldOutOnlyWhenNothingIsOfferedAndThenAPressDoesNothing) {
  Items("GlovesPrefab", {{"Last Glove", 0, 100}});
  Balance(0, 1000);
  Ops gloves = Open(Kind::Gloves);
  // One glove left is still on sale and can be bought.
  EXPECT_FALSE(soldOut->activeSelf());
  EXPECT_TRUE(priceSilver->gameObject()->activeSelf());
  EXPECT_EQ(priceSilver->text, "100");
  gloves.buy();
  EXPECT_EQ(SaveFiles::LoadString("ALL_MY_GLOVES.txt?tag=Last Glove"), "Last Glove");
  EXPECT_TRUE(soldOut->activeSelf());
  EXPECT_FALSE(buyButton->activeSelf());
  gloves.buy();
  gloves.left();
  gloves.right();
  EXPECT_EQ(Prefs::GetInt("Silver"), 900);
  EXPECT_EQ(upload->uploads, 1);
  EXPECT_EQ(gloves.cursor(), 0);
}

// Removing an item moves the next one into its place, so the cursor can stay: once T1 is gone,
// index 0 is T2 at 200. T3 then sits at index 1; buying it leaves no index 1, and the cursor wraps
// to 0, which is T2 again.
TEST_F(CosmeticStoreTest, AfterABuyTheItemThatFollowedIsShown) {
  Items("TattoosPrefab", {{"T1", 0, 100}, {"T2", 0, 200}, {"T3", 5, 0}});
  Balance(0, 1000);
  Ops tattoos = Open(Kind::Tattoo);
  tattoos.visual();  // opening the panel shows the last item
  EXPECT_EQ(priceGold->text, "5");
  EXPECT_TRUE(priceGold->gameObject()->activeSelf());
  EXPECT_FALSE(priceSilver->gameObject()->activeSelf());
  tattoos.right();
  tattoos.buy();
  EXPECT_EQ(tattoos.cursor(), 0);
  EXPECT_EQ(priceSilver->text, "200");
  EXPECT_TRUE(priceSilver->gameObject()->activeSelf());
  // The last item bought wraps to the first.
  tattoos.right();
  // T3 costs exactly this much gold and has no silver price to fall back on, so the press needs
  // it.
  Prefs::SetInt("Gold", 5);
  tattoos.buy();
  EXPECT_EQ(tattoos.offer(), std::vector<std::string>{"T2"});
  EXPECT_EQ(tattoos.cursor(), 0);
  EXPECT_EQ(priceSilver->text, "200");
}

// Built without Open because the three meshes must be set before the first frame, which already
// dresses them. Opening puts the last item, Sport B, on both material slots, and the swipe to the
// right wraps to Sport A.
TEST_F(CosmeticStoreTest, TheGlovesPreviewDressesBothMaterialsOnlyForTheSportSet) {
  Items("GlovesPrefab", {{"Sport A", 0, 10, false, false, true}, {"Sport B", 0, 10, false, false, true}});
  // The store finds a texture under Gloves/ plus the item's name, so these paths must match the
  // names given to Items.
  const eng::Texture* a = eng::Textures::Add("Gloves/Sport A");
  const eng::Texture* b = eng::Textures::Add("Gloves/Sport B");
  std::vector<eng::SkinnedMeshRenderer*> meshes;
  for (const char* n : {"GlovesMesh", "ShortsMesh", "BootsMesh"}) {
    auto* r = world.CreateObject(n)->AddComponent<eng::SkinnedMeshRenderer>();
    auto& render = world.GetSystem<eng::RenderSystem>();
    // Each mesh gets two materials of its own, so a mesh or slot that the store skips cannot pass
    // by sharing another's.
    r->SetMaterials({render.NewMaterial(eng::Material("A")), render.NewMaterial(eng::Material("B"))});
    meshes.push_back(r);
  }
  eng::GameObject* o = store_test::AddSound(world.CreateObject("Store"));
  auto* s = Common(o->AddComponent<Gloves_Store>());
  s->KorvathBool = true;
  s->GlovesMesh = meshes[0];
  s->ShortsMesh = meshes[1];
  s->BootsMesh = meshes[2];
  world.Step(1.0f / 60);
  for (auto* r : meshes) {
    EXPECT_EQ(r->materials()[0]->GetTexture("_BaseMap"), b) << "opening shows the last item";
    EXPECT_EQ(r->materials()[1]->GetTexture("_BaseMap"), b);
  }
  s->SwipeRightGloves();
  for (auto* r : meshes) EXPECT_EQ(r->materials()[1]->GetTexture("_BaseMap"), a);
}

}  // namespace
