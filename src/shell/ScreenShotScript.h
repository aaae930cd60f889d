#pragma once
// The icon renderer of the developer stage "IconStage": dresses the staged fighter in the look of
// each fighter template in turn (or puts each glove texture on the staged glove) and has the
// screen captured, background transparent, as a PNG named after the fighter or the glove. The
// window runner's --render-icons opens the stage; a name that could reach another file is skipped.
#include <string>
#include <vector>

#include "platform/Component.h"

namespace eng {
class Template;
class Text;
struct Texture;
}  // namespace eng
class FighterStats;

class ScreenShotScript : public eng::Component {
  MMA_COMPONENT(ScreenShotScript)

  std::vector<const eng::Template*> AllFighters;
  std::vector<const eng::Template*> playerFighters;
  eng::GameObject* fighter = nullptr;
  std::string directoryName = "Icons/";
  std::string directoryNameEQ = "IconsEQ/";
  eng::Text* progressText = nullptr;
  bool EQ = false;
  std::vector<const eng::Template*> allEQ;
  std::vector<const eng::Texture*> EQTex;
  eng::GameObject* EQ_Mesh = nullptr;
  eng::GameObject* playerPos = nullptr;  // not used
  int playerID = 0;
  bool isDebug = false;
  bool withoutGenerics = false;
  bool specificFighters = false;
  std::string specificName;
  std::vector<const eng::Template*> specificFighterList;

  // The run's choices before the stage starts (the runner's options).
  static void Configure(bool gloveMode, std::string outputFolder);
  // The folder the icon folders are made in: assets/ unless configured.
  static std::string OutputRoot();
  // Set when the last icon is done.
  bool finished = false;

  void Start() override;
  eng::Routine TakeScreenShot(float waitSeconds);

  // Dresses the staged fighter from a template's fighter data.
  void Dress(FighterStats& look, bool playerFighterMode);

 private:
  eng::Routine Capture(std::string folder, std::string name);
  void Progress(const std::string& text, float r, float g, float b);
  void HideHeadParts();
  eng::GameObject* HeadBone() const;
};
