/*
 * Tests how a fight's arena is chosen and how the scene is then dressed for it. The choice comes
 * first, as tables for CareerArena, ChooseArena and BigArenaFog. ArenaScene then builds a small
 * scene whose controller, once activated, lets Arena_Script read the stored mode, map and stage,
 * remove unneeded arenas and hand cameras and crowds to StartScript, SkipScript and Ending. Stored
 * values must therefore be written before Open is called, and results are read after the frame
 * that Open steps. The last test loads the full fight scene instead.
 */
#include "match/Arena_Script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "match/Ending.h"
#include "match/SkipScript.h"
#include "match/StartScript.h"
#include "platform/Audio.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "platform/PrefStore.h"
#include "platform/Render.h"
#include "platform/SaveStore.h"
#include "platform/Texture.h"
#include "platform/World.h"

namespace {

using namespace mma;

// ------------------------------------------------------------------ the choice, as a table

TEST(Arena_ScriptChoice, CareerStagesFollowTheLadder) {
  // Here n is one more than the stored career stage: stage 4 is looked up as n = 5.
  struct Case {
    int n;
    int arena;
  };
  // The rows sit around the steps of the ladder, which is not uniform: 5 is the mid arena but 6
  // drops back to the small one, while 20 and 21 are both mid and 25 moves on to medium.
  const Case cases[] = {
      {0, kArenaSmall},   {1, kArenaSmall},   {5, kArenaMid},          {6, kArenaSmall},        {20, kArenaMid},
      {21, kArenaMid},    {25, kArenaMedium}, {40, kArenaMedium},      {41, kArenaMedium},      {45, kArenaRipper},
      {60, kArenaRipper}, {61, kArenaRipper}, {65, kArenaToro},        {70, kArenaToro},        {71, kArenaToro},
      {75, kArenaViper},  {81, kArenaViper},  {85, kArenaBig},         {100, kArenaBig},        {101, kArenaBig},
      {123, kArenaBig},   {130, kArenaBig},   {131, kArenaHallOfFame}, {150, kArenaHallOfFame}, {-1, kArenaNone}};
  for (const Case& c : cases) {
    const ArenaChoice choice = CareerArena(c.n);
    EXPECT_EQ(choice.arena, c.arena) << "n = " << c.n;
    // The golden ring begins at the same n as the hall of fame, 131, so 130 still has the big
    // arena and an ordinary ring.
    EXPECT_EQ(choice.goldenRing, c.n >= 131) << "n = " << c.n;
  }
}

TEST(Arena_ScriptChoice, ModesStagesAndTiersPickTheirArena) {
  // The mode decides which of the other columns counts. Each row fills in the one its mode reads
  // and leaves the rest at zero or empty, apart from a few rows that set a map to show it is
  // ignored.
  struct Case {
    const char* mode;
    int careerStage;
    const char* map;
    int tier, challenge, tournament, draw;
    int arena;
  };
  // Edge rows to keep when editing: map names are case sensitive, so "smallarena" finds nothing;
  // challenge stages 6 and 7 share the big arena while 8 and -1 give none; a tournament stage of 3
  // gives none; the play-offs pick the hall of fame whatever the map says.
  const Case cases[] = {
      {"Career", 4, "", 0, 0, 0, 0, kArenaMid},  // n = 5
      {"Career", 130, "", 0, 0, 0, 0, kArenaHallOfFame},
      {"QuickFight", 0, "SmallArena", 0, 0, 0, 0, kArenaSmall},
      {"QuickFight", 0, "MediumArena", 0, 0, 0, 0, kArenaMedium},
      {"QuickFight", 0, "MidArena", 0, 0, 0, 0, kArenaMid},
      {"QuickFight", 0, "ViperArena", 0, 0, 0, 0, kArenaViper},
      {"QuickFight", 0, "ToroArena", 0, 0, 0, 0, kArenaToro},
      {"QuickFight", 0, "RipperArena", 0, 0, 0, 0, kArenaRipper},
      {"QuickFight", 0, "BigArena", 0, 0, 0, 0, kArenaBig},
      {"QuickFight", 0, "BigArenaHOF", 0, 0, 0, 0, kArenaHallOfFame},
      {"QuickFight", 0, "XMASS", 0, 0, 0, 0, kArenaSeasonal},
      {"QuickFight", 0, "smallarena", 0, 0, 0, 0, kArenaNone},
      {"QuickFight", 0, "", 0, 0, 0, 0, kArenaNone},
      {"Multiplayer", 0, "", 0, 0, 0, 0, kArenaSmall},
      {"Multiplayer", 0, "", 1, 0, 0, 0, kArenaMid},
      {"Multiplayer", 0, "", 2, 0, 0, 0, kArenaMedium},
      {"Multiplayer", 0, "", 3, 0, 0, 0, kArenaRipper},
      {"Multiplayer", 0, "", 4, 0, 0, 0, kArenaViper},
      {"Multiplayer", 0, "", 5, 0, 0, 0, kArenaToro},
      {"Multiplayer", 0, "", 6, 0, 0, 0, kArenaBig},
      {"Multiplayer", 0, "", 7, 0, 0, 0, kArenaHallOfFame},
      {"Multiplayer", 0, "", 8, 0, 0, 0, kArenaNone},
      {"LW_Challenge", 0, "", 0, 0, 0, 0, kArenaSmall},
      {"MW_Challenge", 0, "", 0, 1, 0, 0, kArenaMid},
      {"HW_Challenge", 0, "", 0, 2, 0, 0, kArenaMedium},
      {"Rumble_Challenge", 0, "", 0, 3, 0, 0, kArenaRipper},
      {"LW_Challenge", 0, "", 0, 4, 0, 0, kArenaViper},
      {"LW_Challenge", 0, "", 0, 5, 0, 0, kArenaToro},
      {"LW_Challenge", 0, "", 0, 6, 0, 0, kArenaBig},
      {"LW_Challenge", 0, "", 0, 7, 0, 0, kArenaBig},
      {"LW_Challenge", 0, "", 0, 8, 0, 0, kArenaNone},
      {"LW_Challenge", 0, "", 0, -1, 0, 0, kArenaNone},
      {"LW_Tournament", 0, "", 0, 0, 0, 0, kArenaMid},
      {"MW_Tournament", 0, "", 0, 0, 1, 0, kArenaViper},
      {"HW_Tournament", 0, "", 0, 0, 2, 0, kArenaBig},
      {"Rumble_Tournament", 0, "", 0, 0, 3, 0, kArenaNone},
      {"CyberLeague", 0, "", 0, 0, 0, 0, kArenaSmall},
      {"CyberLeague", 0, "", 0, 0, 0, 1, kArenaMedium},
      {"CyberLeague", 0, "", 0, 0, 0, 2, kArenaBig},
      {"CyberLeague_PlayOffs", 0, "SmallArena", 0, 0, 0, 0, kArenaHallOfFame},
      {"Training", 0, "SmallArena", 0, 0, 0, 0, kArenaNone},
      {"QuickBrawl", 0, "SmallArena", 0, 0, 0, 0, kArenaNone},
      {"", 0, "SmallArena", 0, 0, 0, 0, kArenaNone},
  };
  for (const Case& c : cases) {
    // A fresh ArenaInputs for each row keeps values from an earlier mode from leaking into the
    // next choice.
    ArenaInputs in;
    in.mode = c.mode;
    in.careerStage = c.careerStage;
    in.map = c.map;
    in.multiplayerEvent = c.tier;
    in.challengeStage = c.challenge;
    in.tournamentStage = c.tournament;
    in.leagueDraw = c.draw;
    const ArenaChoice choice = ChooseArena(in);
    EXPECT_EQ(choice.arena, c.arena) << c.mode << " " << c.map << " " << c.tier << c.challenge << c.tournament;
    // Hiding the skip button depends on the mode alone, so it also holds for multiplayer tier 8,
    // where no arena is found.
    EXPECT_EQ(choice.hideSkip, std::string(c.mode) == "Multiplayer") << c.mode;
    // A quick fight on BigArenaHOF reaches the same arena but must not ask for the map to be
    // stored.
    EXPECT_EQ(choice.storeHofMap, std::string(c.mode) == "CyberLeague_PlayOffs") << c.mode;
  }
}

TEST(Arena_ScriptChoice, BigArenaFogFollowsTheWallTexture) {
  struct Case {
    int t, r, g, b;
  };
  // The table ends at 6, and a larger index such as 9 gets the same colour as 6.
  const Case cases[] = {{0, 0, 63, 197}, {1, 212, 19, 47},   {2, 217, 137, 0},   {3, 160, 0, 207},
                        {4, 32, 188, 0}, {5, 227, 222, 153}, {6, 106, 146, 168}, {9, 106, 146, 168}};
  for (const Case& c : cases) {
    const eng::Color fog = BigArenaFog(c.t);
    // Colours are listed as 0 to 255 and compared as fractions, so a red of 212 is expected as
    // about 0.831. The alpha of 181 is common to all rows.
    EXPECT_FLOAT_EQ(fog.r, c.r / 255.0f) << c.t;
    EXPECT_FLOAT_EQ(fog.g, c.g / 255.0f) << c.t;
    EXPECT_FLOAT_EQ(fog.b, c.b / 255.0f) << c.t;
    EXPECT_FLOAT_EQ(fog.a, 181 / 255.0f) << c.t;
  }
}

// ------------------------------------------------------------------ the dressing, in a small scene

// Every arena, camera, crowd, board and list the arena set-up works with, laid out as the fight
// scene lays them out: the gym shown, every other arena hidden. One scene per world.
class ArenaScene {
 public:
  // The seed goes to the world, so tests that need different texture picks or league draws build
  // one scene per seed.
  explicit ArenaScene(std::uint64_t seed = 21) : world(seed) {}

  // Opens the scene with what the mode screens stored; Awake makes the choice.
  Arena_Script* Open() {
    eng::GameObject* controller = world.CreateObject("Controller");
    // Kept inactive while the fields below are filled in. Activating it earlier would let Awake
    // make its choice with arenas, lists and scripts still null.
    controller->SetActive(false);
    // The three partner scripts are kept as members because the tests read the cameras and crowds
    // that Arena_Script stores in them.
    start = controller->AddComponent<StartScript>();
    skip = controller->AddComponent<SkipScript>();
    ending = controller->AddComponent<Ending>();
    Arena_Script* a = controller->AddComponent<Arena_Script>();
    a->GYM_GO = Obj("GYM");
    a->SmalArenaGO = Obj("SmallArena", false);
    a->MediumArenaGO = Obj("MediumArena", false);
    a->BigArenaGO = Obj("BigArena", false);
    a->BigArenaHOFGO = Obj("BigArenaHOF", false);
    a->ToroArenaGO = Obj("ToroArena", false);
    a->RipperArenaGO = Obj("RipperArena", false);
    a->ViperArenaGO = Obj("ViperArena", false);
    a->MidArenaGO = Obj("MidArena", false);
    a->XmassGO = Obj("Xmass", false);
    a->Crowd3D_BigArena = Obj("Crowd3D_Big");
    a->Crowd2D_BigArena = Obj("Crowd2D_Big");
    a->Crowd3D_MediumArena = Obj("Crowd3D_Medium");
    a->Crowd2D_MediumArena = Obj("Crowd2D_Medium");
    a->Crowd3D_SmalArena = Obj("Crowd3D_Small");
    a->Crowd2D_SmalArena = Obj("Crowd2D_Small");
    a->Small_Arena_Material = NewMaterial("SmallWalls");
    a->Medium_Arena_Material = NewMaterial("MediumWalls");
    a->Mid_Arena_Material = NewMaterial("MidWalls");
    a->Big_Arena_Blue = NewMaterial("BigWalls");
    a->FlootMaterial = NewMaterial("Floor");
    a->ringTextures = Textures("Ring", 3);
    a->hofRingTextures = Textures("HofRing", 2);
    // Seven wall textures give the indexes 0 to 6, one for each distinct colour in the fog table
    // above.
    a->bigArenaTextures = Textures("BigWall", 7);
    a->mediumArenaTextures = Textures("MediumWall", 2);
    a->smallArenaTextures = Textures("SmallWall", 2);
    // Wall and glow lists have the same length here, so every wall index has a glow partner. The
    // short-list case has its own test at the end.
    a->midArenaTex = Textures("MidWall", 3);
    a->midArenaGITex = Textures("MidGlow", 3);
    a->commercialTextures = Textures("Ad", 4);
    a->CommercialUPGO = Board("BoardUp");
    a->CommercialDownGO = Board("BoardDown");
    eng::GameObject* ambience = Obj("Ambience");
    // With playOnAwake off, a clip found playing on this source was started by the arena set-up.
    ambience->AddComponent<eng::AudioSource>()->playOnAwake = false;
    a->AmbientSoundGO = ambience;
    a->Smal_Arena_Sound_Clip = eng::AudioClips::Add("ArenaTest Small Crowd", 30);
    a->Medium_Arena_Sound_Clip = eng::AudioClips::Add("ArenaTest Medium Crowd", 30);
    a->Big_Arena_Sound_Clip = eng::AudioClips::Add("ArenaTest Big Crowd", 30);
    a->FogGO = Obj("Fog");
    a->Fog2GO = Obj("Fog2");
    a->Fog3GO = Obj("Fog3");
    // The three walk-in cameras start hidden, so finding one active later proves that the set-up
    // switched it on.
    a->Big_Arena_CamGO = Obj("BigCam", false);
    a->MediumArena_CamGO = Obj("MediumCam", false);
    a->SmalArena_CamGO = Obj("SmallCam", false);
    a->Gym_CamGO = Obj("GymCam");
    a->Last_Cam_Big_Arena = Obj("LastCamBig");
    a->Cam_End_Big = Obj("EndBig");
    a->Cam_End_Gym = Obj("EndGym");
    a->Very_Last_Cam_Medium_ArenaGO = Obj("VeryLastMedium");
    a->start_script = start;
    a->ending_Script = ending;
    a->skip_Script = skip;
    a->SkipBtnGO = Obj("SkipBtn");
    // Awake runs from this call, so every field has to be assigned above it.
    controller->SetActive(true);
    world.Step(1.0f / 60.0f);  // destroyed objects go at the end of the frame
    return a;
  }

  // Looks up the pointer saved at creation and asks it whether it was destroyed, which needs the
  // object to remain readable after the world has dropped it. An unknown name makes at() throw, so
  // a typo in a table cannot pass unnoticed.
  bool Gone(const std::string& name) const { return objects.at(name)->destroyed(); }
  eng::GameObject* at(const std::string& name) const { return objects.at(name); }
  // Turning null into "(none)" lets a table row expect an unassigned reference with the same
  // string comparison as a named one.
  static std::string NameOf(const eng::GameObject* o) { return o ? o->name : "(none)"; }
  static bool In(const std::vector<const eng::Texture*>& list, const eng::Texture* t) {
    return std::find(list.begin(), list.end(), t) != list.end();
  }
  // Recovers which random pick was made by finding the texture's position in its list, or -1 if it
  // is not there. Comparison is by pointer, not by name.
  static int IndexIn(const std::vector<const eng::Texture*>& list, const eng::Texture* t) {
    const auto it = std::find(list.begin(), list.end(), t);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
  }
  const eng::Material* BoardMaterial(const std::string& name) {
    return at(name)->GetComponent<eng::MeshRenderer>()->material();
  }

  eng::World world;
  // Filled by Obj, with non-owning pointers keyed by name, so names must be unique within a scene.
  // The controller is created directly and is not in here.
  std::map<std::string, eng::GameObject*> objects;
  StartScript* start = nullptr;
  SkipScript* skip = nullptr;
  Ending* ending = nullptr;

 private:
  eng::GameObject* Obj(const std::string& name, bool active = true) {
    eng::GameObject* o = world.CreateObject(name);
    o->SetActive(active);
    objects[name] = o;
    return o;
  }
  static std::vector<const eng::Texture*> Textures(const std::string& prefix, int n) {
    std::vector<const eng::Texture*> out;
    // Names carry the index, for example "ArenaTest/Ring0" to "ArenaTest/Ring2" for a count of 3,
    // which keeps the textures of one list distinct.
    for (int i = 0; i < n; ++i) out.push_back(eng::Textures::Add("ArenaTest/" + prefix + std::to_string(i)));
    return out;
  }
  eng::Material* NewMaterial(const std::string& name) {
    return world.GetSystem<eng::RenderSystem>().NewMaterial(eng::Material(name));
  }
  eng::GameObject* Board(const std::string& name) {
    eng::GameObject* o = Obj(name);
    // Each board gets a material of its own, so the two can be given adverts independently.
    o->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(NewMaterial(name));
    return o;
  }
};

class Arena_ScriptScene : public ::testing::Test {
 protected:
  // Preferences and save files are static stores that outlive a world. Without this, a mode or map
  // left by one test would steer the next one's choice.
  void SetUp() override {
    eng::Prefs::DeleteAll();
    eng::SaveFiles::DeleteAll();
  }
  // Stores the mode under the save key the arena choice reads, so call it before a scene is
  // opened.
  static void Mode(const char* mode) { eng::SaveFiles::Save("Current_GameMode.txt?tag=Name", mode); }
};

// Describes one arena's expected dressing. The destroyed and kept lists name only the objects
// worth checking for that arena, not the whole scene, and kept objects may still be hidden.
struct DressCase {
  const char* mode;
  const char* map;
  int challengeStage;
  int arena;
  const char* root;
  std::vector<std::string> destroyed;
  std::vector<std::string> kept;
  const char* walkInCam;
  const char* crowd3D;
  const char* endingCrowd3D;  // "(none)" for the big arenas
  const char* arenaView;
  const char* veryLast;
  const char* ambience;
  bool fogOn;
  bool big;
};

TEST_F(Arena_ScriptScene, EachArenaIsDressedAsItsRowSays) {
  // Camera and crowd do not follow from each other: Viper pairs the medium camera with the small
  // crowd, and Toro and Ripper pair the big camera with it. Change such a row by hand rather than
  // copying a neighbour.
  const DressCase cases[] = {
      {"QuickFight",
       "SmallArena",
       0,
       kArenaSmall,
       "SmallArena",
       {"GYM", "MediumArena", "BigArena", "Fog", "Fog2", "Fog3", "GymCam", "BigCam", "MediumCam", "LastCamBig"},
       {"MidArena", "ViperArena", "EndGym"},
       "SmallCam",
       "Crowd3D_Small",
       "Crowd3D_Small",
       "EndGym",
       "EndGym",
       "ArenaTest Small Crowd",
       false,
       false},
      {"QuickFight",
       "MediumArena",
       0,
       kArenaMedium,
       "MediumArena",
       {"GYM", "SmallArena", "BigArena", "Fog", "GymCam", "SmallCam", "BigCam"},
       {"LastCamBig", "MidArena"},
       "MediumCam",
       "Crowd3D_Medium",
       "Crowd3D_Medium",
       "EndGym",
       "VeryLastMedium",
       "ArenaTest Medium Crowd",
       false,
       false},
      {"QuickFight",
       "MidArena",
       0,
       kArenaMid,
       "MidArena",
       {"GYM", "SmallArena", "BigArena", "BigArenaHOF", "MediumArena", "ViperArena", "Fog3"},
       {"ToroArena"},
       "MediumCam",
       "Crowd3D_Medium",
       "Crowd3D_Medium",
       "EndGym",
       "VeryLastMedium",
       "ArenaTest Medium Crowd",
       true,
       false},
      {"LW_Challenge",
       "",
       4,
       kArenaViper,
       "ViperArena",
       {"SmallArena", "GYM", "MediumArena", "BigArena", "BigArenaHOF", "Fog2", "BigCam"},
       {"ToroArena", "MidArena"},
       "MediumCam",
       "Crowd3D_Small",
       "Crowd3D_Small",
       "EndGym",
       "EndGym",
       "ArenaTest Small Crowd",
       true,
       false},
      {"QuickFight",
       "ToroArena",
       0,
       kArenaToro,
       "ToroArena",
       {"SmallArena", "GYM", "MediumArena", "BigArena", "BigArenaHOF", "Fog", "MediumCam", "SmallCam"},
       {"ViperArena", "RipperArena"},
       "BigCam",
       "Crowd3D_Small",
       "Crowd3D_Small",
       "EndGym",
       "EndGym",
       "ArenaTest Small Crowd",
       true,
       false},
      {"LW_Challenge",
       "",
       3,
       kArenaRipper,
       "RipperArena",
       {"SmallArena", "GYM", "MediumArena", "BigArena", "BigArenaHOF", "ViperArena", "ToroArena", "Fog"},
       {"MidArena"},
       "BigCam",
       "Crowd3D_Small",
       "Crowd3D_Small",
       "EndGym",
       "EndGym",
       "ArenaTest Small Crowd",
       true,
       false},
      {"QuickFight",
       "BigArena",
       0,
       kArenaBig,
       "BigArena",
       {"EndGym", "GYM", "SmallArena", "MediumArena", "GymCam", "SmallCam", "MediumCam"},
       {"Fog", "BigArenaHOF", "LastCamBig"},
       "BigCam",
       "Crowd3D_Big",
       "(none)",
       "EndBig",
       "(none)",
       "ArenaTest Big Crowd",
       false,
       true},
      {"CyberLeague_PlayOffs",
       "",
       0,
       kArenaHallOfFame,
       "BigArenaHOF",
       {"EndGym", "GYM", "SmallArena", "MediumArena", "BigArena"},
       {"Fog2"},
       "BigCam",
       "Crowd3D_Big",
       "(none)",
       "EndBig",
       "(none)",
       "ArenaTest Big Crowd",
       false,
       true},
      {"QuickFight",
       "XMASS",
       0,
       kArenaSeasonal,
       "Xmass",
       {"GYM", "SmallArena", "MediumArena", "BigArena", "Fog", "Fog2", "Fog3"},
       {"MidArena", "BigArenaHOF"},
       "MediumCam",
       "Crowd3D_Medium",
       "Crowd3D_Medium",
       "EndGym",
       "EndGym",
       "ArenaTest Medium Crowd",
       false,
       false},
  };
  for (const DressCase& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + c.map + " " + std::to_string(c.challengeStage));
    Mode(c.mode);
    eng::Prefs::SetString("Map", c.map);
    // Written for every row, zeros included, because SetUp clears the store once per test and a
    // stage from an earlier row would otherwise remain.
    eng::Prefs::SetInt("My_Slected_Opponent_Stage", c.challengeStage);
    ArenaScene s;
    const Arena_Script* a = s.Open();
    EXPECT_EQ(a->arenaInt, c.arena);
    EXPECT_EQ(a->ArenaRoot(c.arena), s.at(c.root));
    EXPECT_TRUE(s.at(c.root)->activeSelf());
    EXPECT_FALSE(s.Gone(c.root));
    for (const std::string& d : c.destroyed) EXPECT_TRUE(s.Gone(d)) << d << " should be destroyed";
    for (const std::string& k : c.kept) EXPECT_FALSE(s.Gone(k)) << k << " should stay";
    EXPECT_EQ(ArenaScene::NameOf(s.start->FirstStartCam), c.walkInCam);
    // The start and skip scripts must hold the same walk-in camera, since both are checked against
    // one column.
    EXPECT_EQ(ArenaScene::NameOf(s.skip->StartCam), c.walkInCam);
    // The null test comes first so that a missing camera fails the expectation instead of crashing
    // the run.
    EXPECT_TRUE(s.start->FirstStartCam && s.start->FirstStartCam->activeSelf());
    EXPECT_EQ(ArenaScene::NameOf(s.start->Crowd3D), c.crowd3D);
    // For the big arenas the ending script is left without a 3D crowd although the start script
    // has one, which is why the two crowds have separate columns.
    EXPECT_EQ(ArenaScene::NameOf(s.ending->Crowd3D), c.endingCrowd3D);
    EXPECT_EQ(ArenaScene::NameOf(s.ending->EndingCamArenaView), c.arenaView);
    EXPECT_EQ(ArenaScene::NameOf(s.ending->VeryLastCamAngle), c.veryLast);
    const auto* source = s.at("Ambience")->GetComponent<eng::AudioSource>();
    ASSERT_NE(source->playingClip(), nullptr);
    EXPECT_EQ(source->playingClip()->name, c.ambience);
    // The Ripper row turns fog on and the big arena row after it expects fog off, so the setting
    // must not carry over from one world to the next.
    EXPECT_EQ(eng::RenderSettings::Current().fog, c.fogOn);
    EXPECT_EQ(a->bigArena, c.big);
    // The seasonal arena is left out of the floor check. The hall of fame draws its floor from its
    // own list, every other row from the common one.
    if (c.arena != kArenaSeasonal) {
      const auto& floors = c.arena == kArenaHallOfFame ? a->hofRingTextures : a->ringTextures;
      EXPECT_TRUE(ArenaScene::In(floors, a->FlootMaterial->mainTexture()));
    }
  }
}

TEST_F(Arena_ScriptScene, PairedTexturesAndFogsMatch) {
  // Several seeds vary the random picks, and the pairs must agree whichever index comes up.
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    Mode("QuickFight");
    {
      eng::Prefs::SetString("Map", "MidArena");
      ArenaScene s(seed);
      const Arena_Script* a = s.Open();
      const int wall = ArenaScene::IndexIn(a->midArenaTex, a->Mid_Arena_Material->mainTexture());
      // Stops here if the wall is not in the list. Otherwise a wall and a glow that were both
      // missing would each give -1 and compare as equal.
      ASSERT_GE(wall, 0);
      EXPECT_EQ(ArenaScene::IndexIn(a->midArenaGITex, a->Mid_Arena_Material->GetTexture("_EmissionMap")), wall);
      const eng::Color fog = eng::RenderSettings::Current().fogColor;
      EXPECT_FLOAT_EQ(fog.r, 130 / 255.0f);
      EXPECT_FLOAT_EQ(fog.a, 72 / 255.0f);
      for (const char* board : {"BoardUp", "BoardDown"}) {
        const eng::Material* m = s.BoardMaterial(board);
        EXPECT_TRUE(ArenaScene::In(a->commercialTextures, m->mainTexture())) << board;
        // A board glows with the very advert it shows, so both texture slots must hold the same
        // pointer.
        EXPECT_EQ(m->GetTexture("_EmissionMap"), m->mainTexture()) << board;
      }
    }
    {
      eng::Prefs::SetString("Map", "BigArena");
      ArenaScene s(seed);
      const Arena_Script* a = s.Open();
      const int wall = ArenaScene::IndexIn(a->bigArenaTextures, a->Big_Arena_Blue->mainTexture());
      ASSERT_GE(wall, 0);
      // Unlike the mid arena, which has a separate glow list, the big arena uses the wall texture
      // itself as its glow.
      EXPECT_EQ(a->Big_Arena_Blue->GetTexture("_EmissionMap"), a->Big_Arena_Blue->mainTexture());
      const eng::Color fog = eng::RenderSettings::Current().fogColor;
      // The fog is tied to the wall that was drawn: wall 1, for instance, calls for a red of
      // 212/255 and a blue of 47/255.
      EXPECT_FLOAT_EQ(fog.r, BigArenaFog(wall).r);
      EXPECT_FLOAT_EQ(fog.b, BigArenaFog(wall).b);
      EXPECT_FALSE(eng::RenderSettings::Current().fog);  // the big arena leaves the fog switch alone
    }
    {
      eng::Prefs::SetString("Map", "MediumArena");
      ArenaScene s(seed);
      const Arena_Script* a = s.Open();
      EXPECT_TRUE(ArenaScene::In(a->mediumArenaTextures, a->Medium_Arena_Material->mainTexture()));
      EXPECT_EQ(a->Medium_Arena_Material->GetTexture("_EmissionMap"), a->Medium_Arena_Material->mainTexture());
    }
  }
}

TEST_F(Arena_ScriptScene, ThemedFogColours) {
  struct Case {
    const char* map;
    int r, g, b, a;
  };
  // The hall of fame row equals entry 0 of the big arena's fog table, alpha included, while the
  // other three have colours and alphas of their own.
  const Case cases[] = {{"ViperArena", 130, 210, 253, 72},
                        {"ToroArena", 255, 0, 0, 150},
                        {"RipperArena", 0, 255, 255, 255},
                        {"BigArenaHOF", 0, 63, 197, 181}};
  Mode("QuickFight");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    eng::Prefs::SetString("Map", c.map);
    ArenaScene s;
    s.Open();
    const eng::Color fog = eng::RenderSettings::Current().fogColor;
    EXPECT_FLOAT_EQ(fog.r, c.r / 255.0f);
    EXPECT_FLOAT_EQ(fog.g, c.g / 255.0f);
    EXPECT_FLOAT_EQ(fog.b, c.b / 255.0f);
    EXPECT_FLOAT_EQ(fog.a, c.a / 255.0f);
  }
}

TEST_F(Arena_ScriptScene, CareerReadsTheCareerFightersStage) {
  Mode("Career");
  // The fighter's name is the first part of the save key used below, so the stage is found only if
  // this preference matches it.
  eng::Prefs::SetString("Current_Career_Fighter", "My_LW_Fighter");
  eng::SaveFiles::Save("My_LW_FighterCareer.txt?tag=CareerStage", 24);  // n = 25
  ArenaScene s;
  EXPECT_EQ(s.Open()->arenaInt, kArenaMedium);

  eng::SaveFiles::Save("My_LW_FighterCareer.txt?tag=CareerStage", 130);  // n = 131
  // A second scene is needed because the choice is made once, on activation; the first scene would
  // not notice the new stage.
  ArenaScene last;
  const Arena_Script* a = last.Open();
  EXPECT_EQ(a->arenaInt, kArenaHallOfFame);
  EXPECT_TRUE(a->goldenRing);
  EXPECT_TRUE(a->bigArena);
}

TEST_F(Arena_ScriptScene, AnOnlineFightHidesTheSkipButton) {
  Mode("Multiplayer");
  eng::Prefs::SetInt("MultiplayerEvent", 6);
  ArenaScene s;
  EXPECT_EQ(s.Open()->arenaInt, kArenaBig);
  EXPECT_FALSE(s.at("SkipBtn")->activeSelf());

  // An event tier outside the table still hides it.
  eng::Prefs::SetInt("MultiplayerEvent", 12);
  ArenaScene other;
  other.Open();
  EXPECT_FALSE(other.at("SkipBtn")->activeSelf());
  // Tier 12 finds no arena, so the gym stays on show even though the button is hidden.
  EXPECT_TRUE(other.at("GYM")->activeSelf());
}

TEST_F(Arena_ScriptScene, PlayOffsLeaveTheHallOfFameMapForLaterQuickFights) {
  Mode("CyberLeague_PlayOffs");
  eng::Prefs::SetString("Map", "SmallArena");
  ArenaScene s;
  EXPECT_EQ(s.Open()->arenaInt, kArenaHallOfFame);
  // The stored map plays no part in the play-off choice, yet it is overwritten: "SmallArena" goes
  // in and "BigArenaHOF" is left behind.
  EXPECT_EQ(eng::Prefs::GetString("Map"), "BigArenaHOF");
  EXPECT_TRUE(s.at("SkipBtn")->activeSelf());
}

TEST_F(Arena_ScriptScene, TheLeagueOnlyDrawsSmallMediumOrBig) {
  Mode("CyberLeague");
  std::set<int> seen;
  for (std::uint64_t seed = 1; seed <= 30; ++seed) {
    ArenaScene s(seed);
    const Arena_Script* a = s.Open();
    seen.insert(a->arenaInt);
    // Translates the drawn arena into its root's name. Anything other than small or medium is
    // looked up as the big arena.
    EXPECT_TRUE(s.at(a->arenaInt == kArenaSmall    ? "SmallArena"
                     : a->arenaInt == kArenaMedium ? "MediumArena"
                                                   : "BigArena")
                    ->activeSelf());
    for (const char* themed : {"MidArena", "ViperArena", "ToroArena", "RipperArena"}) {
      EXPECT_FALSE(s.at(themed)->activeSelf()) << themed;
    }
  }
  // Comparing whole sets checks both directions: no other arena was ever drawn, and thirty seeds
  // were enough to reach each of the three.
  EXPECT_EQ(seen, (std::set<int>{kArenaSmall, kArenaMedium, kArenaBig}));
}

TEST_F(Arena_ScriptScene, AMapOutsideTheTableKeepsTheSceneAsLaidOut) {
  Mode("QuickFight");
  eng::Prefs::SetString("Map", "Moon");
  ArenaScene s;
  const Arena_Script* a = s.Open();
  // An unknown map must not remove anything, so every registered object is checked, not just the
  // arenas.
  for (const auto& [name, o] : s.objects) EXPECT_FALSE(o->destroyed()) << name;
  EXPECT_TRUE(s.at("GYM")->activeSelf());
  EXPECT_FALSE(s.at("SmallArena")->activeSelf());
  // These references start out null and stay so, since no arena was found to supply them.
  EXPECT_EQ(s.start->FirstStartCam, nullptr);
  EXPECT_EQ(s.start->Crowd3D, nullptr);
  EXPECT_EQ(s.ending->EndingCamArenaView, nullptr);
  EXPECT_FALSE(a->bigArena);
}

TEST_F(Arena_ScriptScene, AShortGlowListLeavesTheGlowAlone) {
  Mode("QuickFight");
  eng::Prefs::SetString("Map", "MidArena");
  for (std::uint64_t seed = 1; seed <= 8; ++seed) {
    // Open is never called on this scene. It only lends its seeded world to the bare controller
    // built below, which has no arenas, cameras or partner scripts.
    ArenaScene s(seed);
    eng::GameObject* controller = s.world.CreateObject("Controller2");
    controller->SetActive(false);
    auto* a = controller->AddComponent<Arena_Script>();
    a->Mid_Arena_Material = s.world.GetSystem<eng::RenderSystem>().NewMaterial(eng::Material("Mid"));
    // Two walls but a single glow: wall 0 has a partner, wall 1 does not. Eight seeds give both a
    // chance to be drawn.
    a->midArenaTex = {eng::Textures::Add("ArenaTest/W0"), eng::Textures::Add("ArenaTest/W1")};
    a->midArenaGITex = {eng::Textures::Add("ArenaTest/G0")};
    controller->SetActive(true);  // a choice without any other scene content must not fail
    const int wall = ArenaScene::IndexIn(a->midArenaTex, a->Mid_Arena_Material->mainTexture());
    ASSERT_GE(wall, 0);
    const eng::Texture* glow = a->Mid_Arena_Material->GetTexture("_EmissionMap");
    // With wall 0 the glow must be G0. With wall 1 the slot must remain null, as on a new
    // material, rather than read past the end of the glow list.
    EXPECT_EQ(glow, wall == 0 ? a->midArenaGITex[0] : nullptr);
  }
}

}  // namespace

namespace {

// The fight scene as the runner opens it.
TEST_F(Arena_ScriptScene, TheFightSceneOpensInTheChosenArena) {
  struct Case {
    const char* map;
    const char* root;
    const char* walkIn;
    std::vector<const char*> gone;
  };
  // The two rows cover an arena with the medium walk-in camera and one with the big one, under the
  // object names the full scene uses.
  const Case cases[] = {
      {"MidArena", "Fight/Arenas/MidArena", "MediumArenaCam", {"GYM", "SmallArena", "BigArena", "ViperArena", "Fog"}},
      {"BigArenaHOF", "Fight/Arenas/BigArenaHOF", "BigArenaCam", {"GYM", "SmallArena", "MediumArena", "BigArena"}},
  };
  Mode("QuickFight");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    eng::Prefs::SetString("Map", c.map);
    eng::World world(3);
    // The lookups below dereference what they find, so the test ends here if the scene does not
    // load.
    ASSERT_TRUE(world.LoadSceneNow("MMA_GameScene"));
    // One frame has to pass before destroyed arenas leave the scene and Find returns null for
    // them.
    world.Step(1.0f / 60.0f);
    EXPECT_NE(world.Find(c.root), nullptr);
    for (const char* g : c.gone) EXPECT_EQ(world.Find(std::string("Fight/Arenas/") + g), nullptr) << g;
    const auto* start = world.Find("Fight/Controller")->GetComponent<StartScript>();
    ASSERT_NE(start->FirstStartCam, nullptr);
    EXPECT_EQ(start->FirstStartCam->name, c.walkIn);
    const auto* ambience = world.Find("Fight/Arenas/Ambience")->GetComponent<eng::AudioSource>();
    EXPECT_TRUE(ambience->isPlaying());
  }
}

}  // namespace
