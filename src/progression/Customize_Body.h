#pragma once
// The body panel of the customisation screen: skin (bought for silver or gold), eyes, body normal
// map, tattoo, weight (fat or muscle) and height, each shown on the model being edited and written
// into the record at once; a skin for sale is only previewed until it is bought. The lightweight
// record is shown on the first model, every other record on the second. It keeps track of the
// beard in use, which a skin's face shape and the body weight reshape.
#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Routine.h"
#include "progression/SkinScript.h"

namespace eng {
class GameObject;
class Image;
class SkinnedMeshRenderer;
class Text;
class Transform;
struct Texture;
}  // namespace eng

class Customize_Body : public eng::Component {
  MMA_COMPONENT(Customize_Body)

  static constexpr float kScaleAt182_5 = 15.0f;  // the models' scale at 182.5 cm

  eng::GameObject* headBone = nullptr;  // the hair set: every hair and beard hangs under it
  bool MultiplayerBool = false;
  std::vector<cosmetics::Item> AllSkins;
  std::vector<std::string> AvaibleSkins;
  std::vector<std::string> shopSkins;
  std::string Fighter_File_Name;
  eng::SkinnedMeshRenderer* PlayerMesh_KB = nullptr;
  eng::SkinnedMeshRenderer* PlayerMesh_Korvath = nullptr;
  std::vector<cosmetics::Item> AllBodyNormals;
  std::vector<std::string> AvaibleNormals;
  std::vector<cosmetics::Item> AllTattoos;
  std::vector<std::string> AvaibleTattoos;
  std::string ownedSkin;
  eng::Image* ownedSkinImage = nullptr;
  std::vector<const eng::Texture*> allEyes;
  int eyeCounter = 0;
  eng::Image* eyePupil = nullptr;
  std::string currentBeardString;
  eng::GameObject* currentBeard = nullptr;
  std::vector<std::string> allBeardsOnMesh;
  std::string NormalMapName;
  eng::GameObject* buySkinBtn = nullptr;
  eng::Text* priceText = nullptr;
  eng::GameObject* silverIMG = nullptr;
  eng::GameObject* goldIMG = nullptr;
  int Skins_Counter = 0;
  std::string currentSkinString;
  std::optional<cosmetics::Item> currentSkinPrefab;
  eng::GameObject* cashRegisterClip = nullptr;  // PlaySingleAudio
  eng::GameObject* deniedClip = nullptr;        // PlaySingleAudio
  int Body_Normal_Counter = 0;
  int TattoosCounter = 0;
  eng::GameObject* BodySlider = nullptr;  // carries the weight Scrollbar
  bool Lightweightbool = false;
  bool MiddleweightBool = false;
  bool HeavyweightBool = false;
  eng::GameObject* Body_Height_Slider = nullptr;  // carries the height Scrollbar
  eng::GameObject* Player_KB_GO = nullptr;
  eng::GameObject* Player_Korvath_GO = nullptr;
  float cm_height2 = 0;
  float heightF2 = 0;

  void Start() override;

  void SwitchSkin();
  void BuyThisSkin();
  void ChangeEyeColor();
  void Switch_Body_Normal();
  void Change_Tattoos();
  void Body_Weight();
  void Body_Weight_New(float Bodyweight);
  void Body_Height();
  void Body_Height_Changing(float Value);
  void RefreshAll();
  void UpdateSelectedBeard(float waitTime);

  // The pupil dot's colour of an eye texture, as loaded and as chosen; false for other names.
  static bool PupilColor(const std::string& eyes, bool chosen, eng::Color& out);
  // Centimetres of a height control value (0 to 1) for a class and handler; false with no class.
  static bool HeightOf(float value, bool light, bool middle, bool heavy, bool scrollBar, float& cm);

  void PlayCash();
  void PlayDenied();

 private:
  eng::Routine FindBeardAfter(float waitTime);
  bool EditsLightweight() const;
  eng::SkinnedMeshRenderer* EditedMesh() const;
  eng::GameObject* EditedModel() const;
  void LoadRecord();
  void ApplyWeight(float a, bool beardFollows);
  void ApplyHeight(float cm);
  void RebuildSkins();
};
