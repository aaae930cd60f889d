#pragma once
// The options panel of the menus and of the fight scene (one component, despite its name): ten
// player settings kept as small integers under "Options_" preference keys. When its object starts
// it writes the missing defaults and applies every setting; each button cycles one setting, stores
// it and applies it at once. Opening the panel pauses the fight (never an online fight). Outside
// the fight scene only the labels, the screen, the lights, the frame rate, music and sound change.
#include "platform/Component.h"

namespace eng {
class Text;
}

namespace mma {
class RoundTimer;
}

class AI_Options : public eng::Component {
  MMA_COMPONENT(AI_Options)

  eng::GameObject* UI_Border = nullptr;
  bool Playing_Bool = false;  // set by the match director while a round is live; the panel does not read it
  eng::GameObject* fpsLog = nullptr;
  eng::Text* postFXText = nullptr;
  eng::Text* framesText = nullptr;
  eng::Text* fpsText = nullptr;
  eng::Text* PropsText = nullptr;
  eng::Text* QualityText = nullptr;
  eng::Text* CrowdText = nullptr;
  eng::Text* RefText = nullptr;
  eng::GameObject* refHintBG = nullptr;
  eng::GameObject* currentCrowd = nullptr;
  eng::GameObject* currentLowCrowd = nullptr;
  eng::GameObject* current2DArenaCrowd = nullptr;
  eng::GameObject* additionalProps = nullptr;
  eng::GameObject* arenaProps = nullptr;
  eng::GameObject* additionalStaff = nullptr;
  eng::GameObject* referee = nullptr;
  int QualityCounter = 0;
  eng::GameObject* AI_PlayerGO = nullptr;
  eng::Text* Music_Text = nullptr;
  int MusicCounter = 0;
  eng::GameObject* Music_SceneGO = nullptr;
  eng::Text* Sound_Text = nullptr;
  int SoundCounter = 0;
  eng::GameObject* Sound_SceneGO = nullptr;
  eng::GameObject* Mainlight = nullptr;
  eng::GameObject* NO_ShadowLight = nullptr;
  eng::Text* Shadow_Text = nullptr;
  int ShadowCounter = 0;
  int propsCounter = 0;
  int crowdCounter = 0;
  int refCounter = 0;
  int fpsCounter = 0;
  int postFXCounter = 0;
  int framesCounter = 0;
  mma::RoundTimer* RoundTimer_S = nullptr;
  eng::Text* Analytics_Text = nullptr;  // the analytics switch: off until the player turns it on

  void Start() override;

  // Apply one setting's value.
  void CalcSettings(int value);
  void CalcShadows(int value);
  void CalcMusic(int value);
  void CalcSound(int value);
  void CalcFrames(int value);
  void CalcPostFX(int setting);
  void CalcProps(int value);
  void CalcCrowd(int value);
  void CalcRef(int value);
  void CalcFPS(int value);

  // One value each.
  void HIGH();
  void Medium();
  void Low();
  void FPS_60();
  void FPS_30();
  void RefON();
  void RefOFF();
  void FPS_ON();
  void FPS_OFF();
  void HIGH_Props();
  void Low_Props();
  void HIGH_Crowd();
  void Medium_Crowd();
  void Low_Crowd();

  // Buttons.
  void SetQuality();
  void ShadowBtn();
  void FramesBtn();
  void CrowdBtn();
  void PropsBtn();
  void RefBtn();
  void FPSBtn();
  void PostFXBtn();
  void MusicBtn();
  void Sound_Btn();
  void AnalyticsBtn();
  void OpenUI();
  void CloseUI();
  void EndRound();

  eng::Routine CheckIfRefereeShouldExist(float waitSeconds);

  // The frame rate the settings ask of the display (the headless runner keeps its own 60).
  static int targetFrameRate();

 private:
  bool InFightScene() const;
  void SetResolution(int width, int height) const;
};

// The settings' cycle: the next value after `current`, back to `first` past `last` (a value below
// the cycle steps to the next integer, so 0 becomes 1 on a 1-based setting).
int NextSettingValue(int current, int first, int last);
