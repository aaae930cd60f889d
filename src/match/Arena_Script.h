#pragma once
// The arena of the fight scene. The scene holds every arena at once; when it opens (before the
// match director starts, so this runs in Awake) this picks one by game mode and stage, destroys the
// arenas and cameras that are not needed, dresses the chosen one (textures, fog, advertising boards,
// ambience) and tells the match director, the skip control and the end-of-fight sequence which
// crowd objects and cameras belong to it.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace eng {
class Material;
struct AudioClip;
struct Texture;
}  // namespace eng

namespace mma {

class Ending;
class SkipScript;
class StartScript;

// `arenaInt`: the arena in use, as the options panel knows it.
enum ArenaId : int {
  kArenaNone = -1,
  kArenaSmall = 0,
  kArenaMedium = 1,
  kArenaBig = 2,
  kArenaHallOfFame = 3,
  kArenaViper = 4,
  kArenaToro = 5,
  kArenaRipper = 6,
  kArenaMid = 7,
  kArenaSeasonal = 8,
};
const char* ArenaName(int arena);

// What the mode screens left for the fight scene.
struct ArenaInputs {
  std::string mode;          // "Current_GameMode.txt?tag=Name"
  int careerStage = 0;       // the career fighter's stored stage (from 0)
  std::string map;           // preference "Map"
  int multiplayerEvent = 0;  // preference "MultiplayerEvent"
  int challengeStage = 0;    // preference "My_Slected_Opponent_Stage"
  int tournamentStage = 0;   // preference "My_Slected_Opponent_Stage_Tournament"
  int leagueDraw = 0;        // the league's draw of 0, 1 or 2
};
struct ArenaChoice {
  int arena = kArenaNone;
  bool goldenRing = false;   // the career's last stages
  bool hideSkip = false;     // online fights have no skip button
  bool storeHofMap = false;  // play-offs leave "Map" at "BigArenaHOF"
};

// The arena of a career fight at n = stored stage + 1.
ArenaChoice CareerArena(int n);
int QuickFightArena(std::string_view map);
int OnlineEventArena(int tier);
int ChallengeArena(int stage);
int TournamentArena(int stage);
int LeagueArena(int draw);
ArenaChoice ChooseArena(const ArenaInputs& in);

// The big arena's fog by wall texture index (alpha 181).
eng::Color BigArenaFog(int wallTexture);
// A colour given as bytes 0..255.
eng::Color FromBytes(int r, int g, int b, int a);

class Arena_Script : public eng::Component {
  MMA_COMPONENT(Arena_Script)

  // Arena roots.
  eng::GameObject* GYM_GO = nullptr;
  eng::GameObject* SmalArenaGO = nullptr;
  eng::GameObject* MediumArenaGO = nullptr;
  eng::GameObject* BigArenaGO = nullptr;
  eng::GameObject* BigArenaHOFGO = nullptr;
  eng::GameObject* ToroArenaGO = nullptr;
  eng::GameObject* RipperArenaGO = nullptr;
  eng::GameObject* ViperArenaGO = nullptr;
  eng::GameObject* MidArenaGO = nullptr;
  eng::GameObject* XmassGO = nullptr;
  // Crowd pairs, detailed and flat.
  eng::GameObject* Crowd3D_BigArena = nullptr;
  eng::GameObject* Crowd2D_BigArena = nullptr;
  eng::GameObject* Crowd3D_MediumArena = nullptr;
  eng::GameObject* Crowd2D_MediumArena = nullptr;
  eng::GameObject* Crowd3D_SmalArena = nullptr;
  eng::GameObject* Crowd2D_SmalArena = nullptr;
  // Wall and floor materials.
  eng::Material* Small_Arena_Material = nullptr;
  eng::Material* Medium_Arena_Material = nullptr;
  eng::Material* Mid_Arena_Material = nullptr;
  eng::Material* Big_Arena_Blue = nullptr;
  eng::Material* FlootMaterial = nullptr;
  // Texture lists; midArenaGITex pairs with midArenaTex entry by entry.
  std::vector<const eng::Texture*> ringTextures;
  std::vector<const eng::Texture*> hofRingTextures;
  std::vector<const eng::Texture*> bigArenaTextures;
  std::vector<const eng::Texture*> mediumArenaTextures;
  std::vector<const eng::Texture*> smallArenaTextures;
  std::vector<const eng::Texture*> midArenaTex;
  std::vector<const eng::Texture*> midArenaGITex;
  std::vector<const eng::Texture*> commercialTextures;
  // Advertising boards.
  eng::GameObject* CommercialUPGO = nullptr;
  eng::GameObject* CommercialDownGO = nullptr;
  // Ambience.
  eng::GameObject* AmbientSoundGO = nullptr;
  const eng::AudioClip* Smal_Arena_Sound_Clip = nullptr;
  const eng::AudioClip* Medium_Arena_Sound_Clip = nullptr;
  const eng::AudioClip* Big_Arena_Sound_Clip = nullptr;
  // Fog effect objects.
  eng::GameObject* FogGO = nullptr;
  eng::GameObject* Fog2GO = nullptr;
  eng::GameObject* Fog3GO = nullptr;
  // Walk-in and end cameras.
  eng::GameObject* Big_Arena_CamGO = nullptr;
  eng::GameObject* MediumArena_CamGO = nullptr;
  eng::GameObject* SmalArena_CamGO = nullptr;
  eng::GameObject* Gym_CamGO = nullptr;
  eng::GameObject* Last_Cam_Big_Arena = nullptr;
  eng::GameObject* Cam_End_Big = nullptr;
  eng::GameObject* Cam_End_Gym = nullptr;
  eng::GameObject* Very_Last_Cam_Medium_ArenaGO = nullptr;
  // Links.
  StartScript* start_script = nullptr;
  Ending* ending_Script = nullptr;
  SkipScript* skip_Script = nullptr;
  eng::GameObject* SkipBtnGO = nullptr;
  // State.
  bool bigArena = false;
  bool goldenRing = false;
  int arenaInt = 0;
  std::vector<eng::GameObject*> Crowd2DBigArena;
  std::vector<eng::GameObject*> Crowd3DBigArena;

  void Awake() override;

  // The choice by game mode and stage, as the scene opens.
  void Create_Location_Arena();
  // The league's draw of the small, medium or big arena.
  void Create_Location_Arena_Random();
  void SmalArena();
  void MediumArena();
  void MidArena();
  void ViperArena();
  void ToroArena();
  void RipperArena();
  // Draws the big arena's wall texture, then builds it.
  void RandomBigArena();
  void BigArena(int wallTexture);
  void BigArenaHOF();
  void XmassMap();
  // The walk-in camera set: 0 small, 1 medium, 2 big.
  void ArenaCams(int set);

  // The root of an `arenaInt` value; null outside the table.
  eng::GameObject* ArenaRoot(int arena) const;

 private:
  void Build(int arena);
  void ShowRoot(eng::GameObject* root);
  void DestroyAll(std::initializer_list<eng::GameObject*> objects);
  void DestroyFogObjects();
  void FogOn(const eng::Color& color);
  // A uniform pick of the list; null (with a warning) when it is empty.
  const eng::Texture* RandomTexture(const std::vector<const eng::Texture*>& list, const char* listName);
  void FloorTexture(const std::vector<const eng::Texture*>& list, const char* listName);
  void Boards();
  void Ambience(const eng::AudioClip* clip);
  void CrowdPair(eng::GameObject* crowd3D, eng::GameObject* crowd2D, bool toEnding);
  void EndCams(eng::GameObject* arenaView, eng::GameObject* veryLast, bool setVeryLast);
  // Viper, Toro and Ripper share their dressing.
  void ThemedArena(int arena, eng::GameObject* root, const eng::Color& fog, int camSet);
};

}  // namespace mma
