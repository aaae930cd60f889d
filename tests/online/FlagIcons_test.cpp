/*
 * Checks the flag picker and the loader for remote pictures on one shared screen fixture. Grid
 * builds the picker around an inactive tile, the component fills its grid with copies after a
 * short wait, and SelectFlag on a copy carries the choice to the main icon, the preferences and
 * the fighter record. The picture test hands GetImage a series of addresses and watches whether
 * the sprite changes.
 */
#include "online/FlagIcons.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "online/FlagSelect.h"
#include "online/GetImageScript.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/PngImage.h"
#include "platform/RectTransform.h"
#include "platform/Sprite.h"
#include "platform/Widgets.h"
#include "support/OnlineScreen.h"
#include "support/TempDir.h"

namespace {

using eng::Prefs;
using eng::SaveFiles;

class FlagsTest : public testsupport::OnlineScreen {
 protected:
  FlagIcons* Grid() {
    auto* root = world->CreateObject("Flags");
    main = world->CreateObject("MainIcon", root)->AddComponent<eng::Image>();
    auto* grid = world->CreateObject("Grid", root);
    grid->AddComponent<eng::RectTransform>();
    auto* tile = world->CreateObject("FlagTile", root);
    tile->AddComponent<eng::RectTransform>();
    tile->AddComponent<eng::Image>();
    tile->AddComponent<FlagSelect>()->mainIcon = main;
    // The tile is a pattern to copy, so it stays hidden itself; the copies are expected to be
    // active.
    tile->SetActive(false);
    auto* icons = root->AddComponent<FlagIcons>();
    icons->flagIcon = tile;
    icons->flagGrid = grid;
    icons->startSize = {816, 40};
    return icons;
  }
  eng::Image* main = nullptr;
};

TEST_F(FlagsTest, TheGridHoldsEveryFlagAndGrowsOncePerStartedRow) {
  FlagIcons* icons = Grid();
  Run(0.05f);
  const auto* grid = icons->flagGrid->GetComponent<eng::RectTransform>();
  EXPECT_FLOAT_EQ(grid->sizeDelta.y, 40);  // the tiles come after a short wait
  Run(0.2f);
  const std::size_t n = eng::Sprites::InFolder("Flags").size();
  ASSERT_GE(n, 9u);
  ASSERT_EQ(icons->tiles().size(), n);
  // (n + 3) / 4 rounds up to started rows of four: 8 flags need 2 rows, 9 need 3.
  EXPECT_FLOAT_EQ(grid->sizeDelta.y, 40 + FlagIcons::kRowHeight * static_cast<float>((n + 3) / 4));
  EXPECT_TRUE(icons->tiles()[0]->activeSelf());
  EXPECT_EQ(icons->tiles()[0]->GetComponent<eng::Image>()->sprite, icons->allFlags[0]);
}

TEST_F(FlagsTest, AChoiceGoesIntoTheRecordOnlyWhenItExists) {
  FlagIcons* icons = Grid();
  Run(0.2f);
  ASSERT_GE(icons->tiles().size(), 2u);
  // Drops the six characters of "Flags/" and leaves the country code.
  const auto code = [&](std::size_t i) { return icons->allFlags[i]->name.substr(6); };

  icons->tiles()[0]->GetComponent<FlagSelect>()->SelectFlag();
  EXPECT_EQ(Prefs::GetString("!MP_COUNTRY"), code(0));
  // Without a saved fighter the choice lives in the preferences alone; selecting a flag must not
  // create a record holding nothing but a country.
  EXPECT_FALSE(SaveFiles::Exists("My_Multiplayer_Fighter.txt"));
  EXPECT_EQ(main->sprite, icons->allFlags[0]);

  SaveFiles::Save("My_Multiplayer_Fighter.txt?tag=Name", std::string("My_Multiplayer_Fighter"));
  icons->tiles()[1]->GetComponent<FlagSelect>()->SelectFlag();
  EXPECT_EQ(Prefs::GetString("!MP_COUNTRY"), code(1));
  EXPECT_EQ(SaveFiles::LoadString("My_Multiplayer_Fighter.txt?tag=CountryName"), code(1));
  EXPECT_EQ(icons->tiles()[1]->GetComponent<FlagSelect>()->flagName, code(1));
}

// PngImage writes to a path, so the picture takes a detour through a temporary file to become a
// reply body. Each pixel has four bytes, hence w * h * 4.
std::string Png(int w, int h) {
  eng::PngImage img;
  img.width = w;
  img.height = h;
  img.pixels.assign(static_cast<std::size_t>(w * h * 4), 200);
  testsupport::TempDir dir;
  std::string error;
  EXPECT_TRUE(img.Write(dir.path() / "a.png", error)) << error;
  std::ifstream in(dir.path() / "a.png", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(FlagsTest, APictureLoadsOnlyFromAnAllowedAddressWithinItsBounds) {
  server.Reply("/ok.png", 200, Png(8, 6));
  // One side just past the limit is enough for a refusal, even though the picture is only 2 pixels
  // high.
  server.Reply("/huge.png", 200, Png(GetImageScript::kMaxSide + 1, 2));
  server.Reply("/text.png", 200, "not a picture");
  server.Reply("/gone.png", 404, "");
  auto* holder = world->CreateObject("Avatar");
  auto* image = holder->AddComponent<eng::Image>();
  auto* avatar = holder->AddComponent<GetImageScript>();
  const eng::Sprite* before = eng::Sprites::Add("Avatars/Before");
  struct Case {
    std::string url;
    bool loads;
  };
  const Case cases[] = {
      {"", false},
      {"http://example.com/ok.png", false},  // plain http off the loopback
      {"ftp://127.0.0.1/ok.png", false},
      {server.url() + "/huge.png", false},
      {server.url() + "/text.png", false},
      {server.url() + "/gone.png", false},
      {server.url() + "/ok.png", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // Put back before each address, so an unchanged sprite really means that this address loaded
    // nothing.
    image->sprite = before;
    avatar->GetImage(c.url);
    Run(0.5f);
    if (c.loads) {
      ASSERT_NE(image->sprite, before);
      EXPECT_FLOAT_EQ(image->sprite->width, 8);
      EXPECT_EQ(avatar->MyAvatar.height, 6);
    } else {
      EXPECT_EQ(image->sprite, before);
    }
  }
  // The empty, plain http and ftp addresses are refused before sending; huge, text, gone and ok
  // make up the four requests.
  EXPECT_EQ(server.Requests().size(), 4u);  // the refused addresses send nothing
}

}  // namespace
