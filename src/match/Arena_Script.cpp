/*
 * Chooses the arena for a fight and dresses the scene for it. Awake reads the saved game mode and
 * its stage, map or tier into ArenaInputs, ChooseArena maps them to an arena id without touching
 * the scene, and Build calls that arena's method. Each arena method activates its root, destroys
 * rivals, sets textures, fog and sound, and hands crowds and cameras to the start, skip and ending
 * scripts. Because rivals are destroyed and not hidden, a second arena cannot simply be built over
 * the first.
 */
#include "match/Arena_Script.h"

#include "fighters/GameKeys.h"
#include "match/Ending.h"
#include "match/SkipScript.h"
#include "match/StartScript.h"
#include "platform/AudioSource.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "platform/PrefStore.h"
#include "platform/Random.h"
#include "platform/Render.h"
#include "platform/SafeNumber.h"
#include "platform/SaveStore.h"
#include "platform/World.h"

namespace pref = mma::keys::pref;

namespace mma {

namespace {
// Camera sets for ArenaCams. They are a separate numbering from the arena ids, though both travel
// as plain int.
enum CamSet { kCamsSmall = 0, kCamsMedium = 1, kCamsBig = 2 };
}  // namespace

const char* ArenaName(int arena) {
  switch (arena) {
    case kArenaSmall:
      return "small arena";
    case kArenaMedium:
      return "medium arena";
    case kArenaBig:
      return "big arena";
    case kArenaHallOfFame:
      return "hall of fame arena";
    case kArenaViper:
      return "Viper arena";
    case kArenaToro:
      return "Toro arena";
    case kArenaRipper:
      return "Ripper arena";
    case kArenaMid:
      return "mid arena";
    case kArenaSeasonal:
      return "seasonal arena";
    default:
      return "no arena";
  }
}

// Up to fight 100, every fifth fight previews the arena of the next band. Fight 19 is in the small
// arena, 20 previews the mid arena, 21 to 24 stay there and 25 previews the medium one. A negative
// number returns the default choice.
ArenaChoice CareerArena(int n) {
  ArenaChoice c;
  if (n < 0) return c;
  const bool fifth = n % 5 == 0;
  // Zero needs its own case: 0 % 5 is 0, so it would otherwise count as a fifth fight and get the
  // mid arena.
  if (n == 0) {
    c.arena = kArenaSmall;
  } else if (n <= 20) {
    c.arena = fifth ? kArenaMid : kArenaSmall;
  } else if (n <= 40) {
    c.arena = fifth ? kArenaMedium : kArenaMid;
  } else if (n <= 60) {
    c.arena = fifth ? kArenaRipper : kArenaMedium;
  } else if (n <= 70) {
    c.arena = fifth ? kArenaToro : kArenaRipper;
  } else if (n <= 80) {
    c.arena = fifth ? kArenaViper : kArenaToro;
  } else if (n <= 100) {
    c.arena = fifth ? kArenaBig : kArenaViper;
  } else if (n <= 130) {
    c.arena = kArenaBig;
  } else {
    // From fight 131 on the arena no longer changes, and the choice also asks for the golden ring.
    c.arena = kArenaHallOfFame;
    c.goldenRing = true;
  }
  return c;
}

// Matches the stored map name exactly, including case; any other text gives kArenaNone.
int QuickFightArena(std::string_view map) {
  if (map == "SmallArena") return kArenaSmall;
  if (map == "MediumArena") return kArenaMedium;
  if (map == "MidArena") return kArenaMid;
  if (map == "ViperArena") return kArenaViper;
  if (map == "ToroArena") return kArenaToro;
  if (map == "RipperArena") return kArenaRipper;
  if (map == "BigArena") return kArenaBig;
  if (map == "BigArenaHOF") return kArenaHallOfFame;
  if (map == "XMASS") return kArenaSeasonal;
  return kArenaNone;
}

// The range test comes before the lookup, so a bad stored tier gives kArenaNone and not a read
// past the table. The 8 must follow the table's length.
int OnlineEventArena(int tier) {
  static constexpr int kArenas[] = {kArenaSmall, kArenaMid,  kArenaMedium, kArenaRipper,
                                    kArenaViper, kArenaToro, kArenaBig,    kArenaHallOfFame};
  return tier >= 0 && tier < 8 ? kArenas[tier] : kArenaNone;
}

// Same ladder as the online tiers except at the top: stage 7 stays in the big arena.
int ChallengeArena(int stage) {
  static constexpr int kArenas[] = {kArenaSmall, kArenaMid,  kArenaMedium, kArenaRipper,
                                    kArenaViper, kArenaToro, kArenaBig,    kArenaBig};
  return stage >= 0 && stage < 8 ? kArenas[stage] : kArenaNone;
}

int TournamentArena(int stage) {
  static constexpr int kArenas[] = {kArenaMid, kArenaViper, kArenaBig};
  return stage >= 0 && stage < 3 ? kArenas[stage] : kArenaNone;
}

int LeagueArena(int draw) {
  static constexpr int kArenas[] = {kArenaSmall, kArenaMedium, kArenaBig};
  return draw >= 0 && draw < 3 ? kArenas[draw] : kArenaNone;
}

// Depends on its argument alone. A mode not listed here returns the default choice.
ArenaChoice ChooseArena(const ArenaInputs& in) {
  ArenaChoice c;
  const std::string& m = in.mode;
  if (m == "Career") {
    // The saved stage is one behind the fight number: stage 4 becomes fight 5 and gets the mid
    // arena. A plain + 1 on the largest int would overflow.
    c = CareerArena(eng::AddSaturated(in.careerStage, 1));
  } else if (m == "QuickFight") {
    c.arena = QuickFightArena(in.map);
  } else if (m == "Multiplayer") {
    // Set before the tier is looked up, so the skip button goes away even when the tier matches no
    // arena.
    c.hideSkip = true;
    c.arena = OnlineEventArena(in.multiplayerEvent);
  } else if (m == "LW_Challenge" || m == "MW_Challenge" || m == "HW_Challenge" || m == "Rumble_Challenge") {
    c.arena = ChallengeArena(in.challengeStage);
  } else if (m == "LW_Tournament" || m == "MW_Tournament" || m == "HW_Tournament" || m == "Rumble_Tournament") {
    c.arena = TournamentArena(in.tournamentStage);
  } else if (m == "CyberLeague") {
    c.arena = LeagueArena(in.leagueDraw);
  } else if (m == "CyberLeague_PlayOffs") {
    c.storeHofMap = true;
    c.arena = kArenaHallOfFame;
  }
  return c;
}

// Dividing by 255.0f keeps the fraction: 181 becomes about 0.71, where integer division would give
// 0.
eng::Color FromBytes(int r, int g, int b, int a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

// The cases follow the order of bigArenaTextures, so reordering that list mismatches walls and
// fog. An index past 5 gets the default colour.
eng::Color BigArenaFog(int wallTexture) {
  switch (wallTexture) {
    case 0:
      return FromBytes(0, 63, 197, 181);
    case 1:
      return FromBytes(212, 19, 47, 181);
    case 2:
      return FromBytes(217, 137, 0, 181);
    case 3:
      return FromBytes(160, 0, 207, 181);
    case 4:
      return FromBytes(32, 188, 0, 181);
    case 5:
      return FromBytes(227, 222, 153, 181);
    default:
      return FromBytes(106, 146, 168, 181);
  }
}

// ------------------------------------------------------------------ the component

namespace {
// What the choice went by, for the log.
std::string ArenaReason(const ArenaInputs& in) {
  const std::string& m = in.mode;
  std::string r = "game mode " + m;
  if (m == "Career") return r + ", career stage " + std::to_string(in.careerStage);
  if (m == "QuickFight") return r + ", map " + in.map;
  if (m == "CyberLeague_PlayOffs") return r + ", map BigArenaHOF";
  if (m == "Multiplayer") return r + ", event tier " + std::to_string(in.multiplayerEvent);
  // The suffix covers all weight classes and Rumble at once. An unknown mode with this ending does
  // not get here, since the text is built only after an arena was chosen.
  if (m.ends_with("_Challenge")) return r + ", stage " + std::to_string(in.challengeStage);
  if (m.ends_with("_Tournament")) return r + ", stage " + std::to_string(in.tournamentStage);
  return r;
}
}  // namespace

void Arena_Script::Awake() { Create_Location_Arena(); }

// Loads the inputs, applies the side effects of the choice, then builds. It can also be called by
// its registered name.
void Arena_Script::Create_Location_Arena() {
  ArenaInputs in;
  in.mode = eng::SaveFiles::LoadString(mma::keys::Entry<mma::keys::save::Current_GameMode, "Name">);
  const std::string& m = in.mode;
  if (m == "Career") {
    // The career file is named after the current fighter plus "Career", so each fighter has a
    // separate stage.
    in.careerStage = eng::SaveFiles::LoadInt(
        mma::keys::Path(eng::Prefs::GetString(pref::Current_Career_Fighter) + "Career", "CareerStage"));
  } else if (m == "QuickFight") {
    in.map = eng::Prefs::GetString(pref::Map);
  } else if (m == "Multiplayer") {
    in.multiplayerEvent = eng::Prefs::GetInt(pref::MultiplayerEvent);
  } else if (m == "CyberLeague") {
    // The league draws its arena at random here and returns, bypassing ChooseArena.
    Create_Location_Arena_Random();
    return;
  }
  // Read for every remaining mode, but ChooseArena uses each one only for its own kind of event.
  in.challengeStage = eng::Prefs::GetInt(pref::My_Slected_Opponent_Stage);
  in.tournamentStage = eng::Prefs::GetInt(pref::My_Slected_Opponent_Stage_Tournament);

  const ArenaChoice c = ChooseArena(in);
  // These three are applied before the kArenaNone exit, so they hold even when no arena is built.
  // goldenRing must also be set before Build, because BigArena picks its floor by it.
  if (c.hideSkip && SkipBtnGO) SkipBtnGO->SetActive(false);
  if (c.storeHofMap) eng::Prefs::SetString(pref::Map, "BigArenaHOF");
  if (c.goldenRing) goldenRing = true;
  if (c.arena == kArenaNone) {
    eng::Log::Info("Arena: none chosen for game mode '" + m + "'; the scene keeps its arenas as laid out");
    return;
  }
  eng::Log::Info(std::string("Arena: ") + ArenaName(c.arena) + " (" + ArenaReason(in) + ")");
  Build(c.arena);
}

void Arena_Script::Create_Location_Arena_Random() {
  // The upper bound is exclusive, giving 0, 1 or 2, the indices LeagueArena accepts.
  arenaInt = eng::Random::Range(0, 3);
  const int arena = LeagueArena(arenaInt);
  eng::Log::Info(std::string("Arena: ") + ArenaName(arena) + " (game mode CyberLeague, draw " +
                 std::to_string(arenaInt) + ")");
  // arenaInt holds the draw only until here; the arena method that Build calls overwrites it with
  // the arena id.
  Build(arena);
}

void Arena_Script::Build(int arena) {
  switch (arena) {
    case kArenaSmall:
      SmalArena();
      break;
    case kArenaMedium:
      MediumArena();
      break;
    case kArenaBig:
      // The big arena goes through RandomBigArena, since its wall texture has to be drawn first.
      RandomBigArena();
      break;
    case kArenaHallOfFame:
      BigArenaHOF();
      break;
    case kArenaViper:
      ViperArena();
      break;
    case kArenaToro:
      ToroArena();
      break;
    case kArenaRipper:
      RipperArena();
      break;
    case kArenaMid:
      MidArena();
      break;
    case kArenaSeasonal:
      XmassMap();
      break;
    default:
      break;
  }
}

// Only looks the root up: nothing is shown or destroyed. An unknown id gives null, and so may an
// arena whose field is unset.
eng::GameObject* Arena_Script::ArenaRoot(int arena) const {
  switch (arena) {
    case kArenaSmall:
      return SmalArenaGO;
    case kArenaMedium:
      return MediumArenaGO;
    case kArenaBig:
      return BigArenaGO;
    case kArenaHallOfFame:
      return BigArenaHOFGO;
    case kArenaViper:
      return ViperArenaGO;
    case kArenaToro:
      return ToroArenaGO;
    case kArenaRipper:
      return RipperArenaGO;
    case kArenaMid:
      return MidArenaGO;
    case kArenaSeasonal:
      return XmassGO;
    default:
      return nullptr;
  }
}

// ------------------------------------------------------------------ dressing helpers

void Arena_Script::ShowRoot(eng::GameObject* root) {
  if (root) root->SetActive(true);
}

// Skips null entries, so a scene may leave out any of the objects an arena lists.
void Arena_Script::DestroyAll(std::initializer_list<eng::GameObject*> objects) {
  for (eng::GameObject* o : objects) {
    if (o) gameObject()->world().Destroy(o);
  }
}

void Arena_Script::DestroyFogObjects() { DestroyAll({FogGO, Fog2GO, Fog3GO}); }

// Turns on the renderer's fog, which is separate from the fog objects that DestroyFogObjects
// removes. The arenas calling this do both.
void Arena_Script::FogOn(const eng::Color& color) {
  eng::RenderSettings& rs = eng::RenderSettings::Current();
  rs.fog = true;
  rs.fogColor = color;
}

const eng::Texture* Arena_Script::RandomTexture(const std::vector<const eng::Texture*>& list, const char* listName) {
  // An empty list has no valid index, so it must be caught before the draw. The list name is there
  // only for the warning.
  if (list.empty()) {
    eng::Log::Warning(std::string("Arena_Script: ") + listName + " is empty");
    return nullptr;
  }
  return list[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(list.size())))];
}

void Arena_Script::FloorTexture(const std::vector<const eng::Texture*>& list, const char* listName) {
  // The result is null for an empty list, and the ring then keeps its present texture.
  const eng::Texture* t = RandomTexture(list, listName);
  if (FlootMaterial && t) FlootMaterial->SetMainTexture(t);
}

void Arena_Script::Boards() {
  for (eng::GameObject* board : {CommercialUPGO, CommercialDownGO}) {
    // Drawn inside the loop, so the two boards may show different pictures.
    const eng::Texture* t = RandomTexture(commercialTextures, "commercialTextures");
    auto* r = board ? board->GetComponent<eng::MeshRenderer>() : nullptr;
    // Continue, not return: a missing upper board must not keep the lower one from being dressed.
    if (!r || !t || !r->material()) continue;
    r->material()->SetMainTexture(t);
    // The same picture is used as emission map, so the board glows in its own colours.
    r->material()->SetTexture("_EmissionMap", t);
  }
}

void Arena_Script::Ambience(const eng::AudioClip* clip) {
  auto* source = AmbientSoundGO ? AmbientSoundGO->GetComponent<eng::AudioSource>() : nullptr;
  // Without a clip the source is left alone, and whatever it was playing goes on.
  if (!source || !clip) return;
  // The clip has to be in place before Play, which starts the source's current clip.
  source->clip = clip;
  source->Play();
}

// Hands the crowds to the start script and, if toEnding is set, to the ending script too. The big
// arenas pass false, so the ending keeps the pair it already has.
void Arena_Script::CrowdPair(eng::GameObject* crowd3D, eng::GameObject* crowd2D, bool toEnding) {
  if (start_script) {
    start_script->Crowd3D = crowd3D;
    start_script->Crowd2D = crowd2D;
  }
  if (toEnding && ending_Script) {
    ending_Script->Crowd3D = crowd3D;
    ending_Script->Crowd2D = crowd2D;
  }
}

// setVeryLast tells "leave the last camera as it is" apart from "set it to null". The big arenas
// pass null with false and so change only the arena view.
void Arena_Script::EndCams(eng::GameObject* arenaView, eng::GameObject* veryLast, bool setVeryLast) {
  if (!ending_Script) return;
  ending_Script->EndingCamArenaView = arenaView;
  if (setVeryLast) ending_Script->VeryLastCamAngle = veryLast;
}

// Activates one set's opening camera, destroys the others and gives the start and skip scripts the
// same camera. An unknown set returns before anything has changed.
void Arena_Script::ArenaCams(int set) {
  eng::GameObject* cam = nullptr;
  switch (set) {
    case kCamsBig:
      cam = Big_Arena_CamGO;
      DestroyAll({Gym_CamGO, SmalArena_CamGO, MediumArena_CamGO});
      break;
    case kCamsMedium:
      cam = MediumArena_CamGO;
      DestroyAll({Gym_CamGO, SmalArena_CamGO, Big_Arena_CamGO});
      break;
    case kCamsSmall:
      cam = SmalArena_CamGO;
      // Only the small set also removes Last_Cam_Big_Arena.
      DestroyAll({Gym_CamGO, Big_Arena_CamGO, MediumArena_CamGO, Last_Cam_Big_Arena});
      break;
    default:
      return;
  }
  if (cam) cam->SetActive(true);
  // Passed on even when null, replacing whatever camera the scripts held.
  if (start_script) start_script->FirstStartCam = cam;
  if (skip_Script) skip_Script->StartCam = cam;
}

// ------------------------------------------------------------------ the arenas

void Arena_Script::SmalArena() {
  // Every arena method records its id here first. The steps that follow set the pattern for the
  // others: root, rivals, fog, textures, sound, crowd, ending cameras, opening camera.
  arenaInt = kArenaSmall;
  ShowRoot(SmalArenaGO);
  // Roots not in the list stay as the scene has them.
  DestroyAll({GYM_GO, MediumArenaGO, BigArenaGO});
  DestroyFogObjects();
  FloorTexture(ringTextures, "ringTextures");
  const eng::Texture* wall = RandomTexture(smallArenaTextures, "smallArenaTextures");
  if (Small_Arena_Material && wall) Small_Arena_Material->SetMainTexture(wall);
  Ambience(Smal_Arena_Sound_Clip);
  CrowdPair(Crowd3D_SmalArena, Crowd2D_SmalArena, true);
  // One camera serves both as arena view and as the very last angle.
  EndCams(Cam_End_Gym, Cam_End_Gym, true);
  ArenaCams(kCamsSmall);
}

void Arena_Script::MediumArena() {
  arenaInt = kArenaMedium;
  ShowRoot(MediumArenaGO);
  DestroyAll({GYM_GO, SmalArenaGO, BigArenaGO});
  DestroyFogObjects();
  const eng::Texture* wall = RandomTexture(mediumArenaTextures, "mediumArenaTextures");
  if (Medium_Arena_Material && wall) {
    Medium_Arena_Material->SetMainTexture(wall);
    // Unlike the small arena, the wall texture also drives the glow.
    Medium_Arena_Material->SetTexture("_EmissionMap", wall);
  }
  FloorTexture(ringTextures, "ringTextures");
  Ambience(Medium_Arena_Sound_Clip);
  CrowdPair(Crowd3D_MediumArena, Crowd2D_MediumArena, true);
  EndCams(Cam_End_Gym, Very_Last_Cam_Medium_ArenaGO, true);
  ArenaCams(kCamsMedium);
}

void Arena_Script::MidArena() {
  arenaInt = kArenaMid;
  ShowRoot(MidArenaGO);
  DestroyAll({GYM_GO, SmalArenaGO, BigArenaGO, BigArenaHOFGO, MediumArenaGO, ViperArenaGO});
  DestroyFogObjects();
  // The scene's fog objects go, and renderer fog in pale blue takes their place.
  FogOn(FromBytes(130, 210, 253, 72));
  if (midArenaTex.empty()) {
    eng::Log::Warning("Arena_Script: midArenaTex is empty");
  } else {
    // Draws an index and not a texture, because the same index must select from two lists. With
    // four walls and three glow maps, index 3 changes the wall and only logs a warning for the
    // glow.
    const size_t i = static_cast<size_t>(eng::Random::Range(0, static_cast<int>(midArenaTex.size())));
    if (Mid_Arena_Material) {
      Mid_Arena_Material->SetMainTexture(midArenaTex[i]);
      // The glow map must pair with the wall texture; a shorter list leaves the glow as it was.
      if (i < midArenaGITex.size()) {
        Mid_Arena_Material->SetTexture("_EmissionMap", midArenaGITex[i]);
      } else {
        eng::Log::Warning("Arena_Script: midArenaGITex is shorter than midArenaTex");
      }
    }
  }
  FloorTexture(ringTextures, "ringTextures");
  Boards();
  // Sound, crowd and cameras are borrowed from the medium arena.
  Ambience(Medium_Arena_Sound_Clip);
  CrowdPair(Crowd3D_MediumArena, Crowd2D_MediumArena, true);
  EndCams(Cam_End_Gym, Very_Last_Cam_Medium_ArenaGO, true);
  ArenaCams(kCamsMedium);
}

// Common build for the Viper, Toro and Ripper arenas, which differ in id, root, fog and camera
// set. Sound, crowd and ending cameras are the small arena's, whichever camera set is passed.
void Arena_Script::ThemedArena(int arena, eng::GameObject* root, const eng::Color& fog, int camSet) {
  arenaInt = arena;
  ShowRoot(root);
  DestroyAll({SmalArenaGO, GYM_GO, MediumArenaGO, BigArenaGO, BigArenaHOFGO});
  // Kept out of the common list because for the other two themed arenas one of these is the root
  // just shown.
  if (arena == kArenaRipper) DestroyAll({ViperArenaGO, ToroArenaGO});
  DestroyFogObjects();
  FogOn(fog);
  const eng::Texture* wall = RandomTexture(midArenaTex, "midArenaTex");
  // Uses the mid arena's wall material and textures but does not set a glow map.
  if (Mid_Arena_Material && wall) Mid_Arena_Material->SetMainTexture(wall);
  FloorTexture(ringTextures, "ringTextures");
  Boards();
  Ambience(Smal_Arena_Sound_Clip);
  CrowdPair(Crowd3D_SmalArena, Crowd2D_SmalArena, true);
  EndCams(Cam_End_Gym, Cam_End_Gym, true);
  ArenaCams(camSet);
}

void Arena_Script::ViperArena() { ThemedArena(kArenaViper, ViperArenaGO, FromBytes(130, 210, 253, 72), kCamsMedium); }
void Arena_Script::ToroArena() { ThemedArena(kArenaToro, ToroArenaGO, FromBytes(255, 0, 0, 150), kCamsBig); }
void Arena_Script::RipperArena() { ThemedArena(kArenaRipper, RipperArenaGO, FromBytes(0, 255, 255, 255), kCamsBig); }

void Arena_Script::RandomBigArena() {
  // An empty list yields 0: BigArena then takes the first fog colour and its range check skips the
  // wall.
  const int t = bigArenaTextures.empty() ? 0 : eng::Random::Range(0, static_cast<int>(bigArenaTextures.size()));
  BigArena(t);
}

void Arena_Script::BigArena(int wallTexture) {
  arenaInt = kArenaBig;
  bigArena = true;
  ShowRoot(BigArenaGO);
  // The gym ending camera can go, as this arena's ending view is Cam_End_Big.
  DestroyAll({Cam_End_Gym, GYM_GO, SmalArenaGO, MediumArenaGO});
  // Only the colour changes. The fog switch and the fog objects are left alone, unlike in the
  // smaller arenas.
  eng::RenderSettings::Current().fogColor = BigArenaFog(wallTexture);
  if (goldenRing) {
    FloorTexture(hofRingTextures, "hofRingTextures");
  } else {
    FloorTexture(ringTextures, "ringTextures");
  }
  // The index may come from a caller other than RandomBigArena, so it is checked here again.
  if (wallTexture >= 0 && wallTexture < static_cast<int>(bigArenaTextures.size()) && Big_Arena_Blue) {
    const eng::Texture* wall = bigArenaTextures[static_cast<size_t>(wallTexture)];
    Big_Arena_Blue->SetMainTexture(wall);
    Big_Arena_Blue->SetTexture("_EmissionMap", wall);
  }
  Boards();
  Ambience(Big_Arena_Sound_Clip);
  CrowdPair(Crowd3D_BigArena, Crowd2D_BigArena, false);
  EndCams(Cam_End_Big, nullptr, false);
  ArenaCams(kCamsBig);
}

// Follows BigArena but with a fixed fog colour, the one BigArenaFog gives for wall 0. The floor
// comes from the hall of fame list whatever goldenRing says, and walls and boards are not redrawn.
void Arena_Script::BigArenaHOF() {
  arenaInt = kArenaHallOfFame;
  bigArena = true;
  ShowRoot(BigArenaHOFGO);
  DestroyAll({Cam_End_Gym, GYM_GO, SmalArenaGO, MediumArenaGO, BigArenaGO});
  eng::RenderSettings::Current().fogColor = FromBytes(0, 63, 197, 181);
  FloorTexture(hofRingTextures, "hofRingTextures");
  Ambience(Big_Arena_Sound_Clip);
  CrowdPair(Crowd3D_BigArena, Crowd2D_BigArena, false);
  EndCams(Cam_End_Big, nullptr, false);
  ArenaCams(kCamsBig);
}

// Draws no textures at all: floor, walls and boards keep what the scene gives them. Sound, crowd
// and cameras are the medium arena's.
void Arena_Script::XmassMap() {
  arenaInt = kArenaSeasonal;
  ShowRoot(XmassGO);
  DestroyAll({GYM_GO, SmalArenaGO, MediumArenaGO, BigArenaGO});
  DestroyFogObjects();
  Ambience(Medium_Arena_Sound_Clip);
  CrowdPair(Crowd3D_MediumArena, Crowd2D_MediumArena, true);
  EndCams(Cam_End_Gym, Cam_End_Gym, true);
  ArenaCams(kCamsMedium);
}

// The keys repeat the member names letter for letter, odd spellings included; correcting one in
// the string alone changes the key.
MMA_REGISTER_COMPONENT(Arena_Script) {
  b.Field("GYM_GO", &Arena_Script::GYM_GO)
      .Field("SmalArenaGO", &Arena_Script::SmalArenaGO)
      .Field("MediumArenaGO", &Arena_Script::MediumArenaGO)
      .Field("BigArenaGO", &Arena_Script::BigArenaGO)
      .Field("BigArenaHOFGO", &Arena_Script::BigArenaHOFGO)
      .Field("ToroArenaGO", &Arena_Script::ToroArenaGO)
      .Field("RipperArenaGO", &Arena_Script::RipperArenaGO)
      .Field("ViperArenaGO", &Arena_Script::ViperArenaGO)
      .Field("MidArenaGO", &Arena_Script::MidArenaGO)
      .Field("XmassGO", &Arena_Script::XmassGO)
      .Field("Crowd3D_BigArena", &Arena_Script::Crowd3D_BigArena)
      .Field("Crowd2D_BigArena", &Arena_Script::Crowd2D_BigArena)
      .Field("Crowd3D_MediumArena", &Arena_Script::Crowd3D_MediumArena)
      .Field("Crowd2D_MediumArena", &Arena_Script::Crowd2D_MediumArena)
      .Field("Crowd3D_SmalArena", &Arena_Script::Crowd3D_SmalArena)
      .Field("Crowd2D_SmalArena", &Arena_Script::Crowd2D_SmalArena)
      .Field("Small_Arena_Material", &Arena_Script::Small_Arena_Material)
      .Field("Medium_Arena_Material", &Arena_Script::Medium_Arena_Material)
      .Field("Mid_Arena_Material", &Arena_Script::Mid_Arena_Material)
      .Field("Big_Arena_Blue", &Arena_Script::Big_Arena_Blue)
      .Field("FlootMaterial", &Arena_Script::FlootMaterial)
      .Field("ringTextures", &Arena_Script::ringTextures)
      .Field("hofRingTextures", &Arena_Script::hofRingTextures)
      .Field("bigArenaTextures", &Arena_Script::bigArenaTextures)
      .Field("mediumArenaTextures", &Arena_Script::mediumArenaTextures)
      .Field("smallArenaTextures", &Arena_Script::smallArenaTextures)
      .Field("midArenaTex", &Arena_Script::midArenaTex)
      .Field("midArenaGITex", &Arena_Script::midArenaGITex)
      .Field("commercialTextures", &Arena_Script::commercialTextures)
      .Field("CommercialUPGO", &Arena_Script::CommercialUPGO)
      .Field("CommercialDownGO", &Arena_Script::CommercialDownGO)
      .Field("AmbientSoundGO", &Arena_Script::AmbientSoundGO)
      .Field("Smal_Arena_Sound_Clip", &Arena_Script::Smal_Arena_Sound_Clip)
      .Field("Medium_Arena_Sound_Clip", &Arena_Script::Medium_Arena_Sound_Clip)
      .Field("Big_Arena_Sound_Clip", &Arena_Script::Big_Arena_Sound_Clip)
      .Field("FogGO", &Arena_Script::FogGO)
      .Field("Fog2GO", &Arena_Script::Fog2GO)
      .Field("Fog3GO", &Arena_Script::Fog3GO)
      .Field("Big_Arena_CamGO", &Arena_Script::Big_Arena_CamGO)
      .Field("MediumArena_CamGO", &Arena_Script::MediumArena_CamGO)
      .Field("SmalArena_CamGO", &Arena_Script::SmalArena_CamGO)
      .Field("Gym_CamGO", &Arena_Script::Gym_CamGO)
      .Field("Last_Cam_Big_Arena", &Arena_Script::Last_Cam_Big_Arena)
      .Field("Cam_End_Big", &Arena_Script::Cam_End_Big)
      .Field("Cam_End_Gym", &Arena_Script::Cam_End_Gym)
      .Field("Very_Last_Cam_Medium_ArenaGO", &Arena_Script::Very_Last_Cam_Medium_ArenaGO)
      .Field("start_script", &Arena_Script::start_script)
      .Field("ending_Script", &Arena_Script::ending_Script)
      .Field("skip_Script", &Arena_Script::skip_Script)
      .Field("SkipBtnGO", &Arena_Script::SkipBtnGO)
      .Field("bigArena", &Arena_Script::bigArena)
      .Field("goldenRing", &Arena_Script::goldenRing)
      .Field("arenaInt", &Arena_Script::arenaInt)
      .Field("Crowd2DBigArena", &Arena_Script::Crowd2DBigArena)
      .Field("Crowd3DBigArena", &Arena_Script::Crowd3DBigArena);
  // BigArena and ArenaCams take an int through this table, which is why each copes with values out
  // of range. Build and the dressing helpers are not registered.
  b.Method("Create_Location_Arena", &Arena_Script::Create_Location_Arena)
      .Method("Create_Location_Arena_Random", &Arena_Script::Create_Location_Arena_Random)
      .Method("SmalArena", &Arena_Script::SmalArena)
      .Method("MediumArena", &Arena_Script::MediumArena)
      .Method("MidArena", &Arena_Script::MidArena)
      .Method("ViperArena", &Arena_Script::ViperArena)
      .Method("ToroArena", &Arena_Script::ToroArena)
      .Method("RipperArena", &Arena_Script::RipperArena)
      .Method("RandomBigArena", &Arena_Script::RandomBigArena)
      .Method("BigArena", &Arena_Script::BigArena)
      .Method("BigArenaHOF", &Arena_Script::BigArenaHOF)
      .Method("XmassMap", &Arena_Script::XmassMap)
      .Method("ArenaCams", &Arena_Script::ArenaCams);
}

}  // namespace mma
