/*
 * Builds a small playable fight in code and registers two scenes around it. The builder makes both
 * fighters from one rig, links them to each other, then adds the cameras, the HUD and the
 * controller object, and last hands the shared objects to both health scripts. Each scene adds its
 * own driver to the controller object; from then on the driver's Update plays the player's part
 * frame by frame. The drivers and button bindings find things by object name and path, so the
 * names given in the builder are part of the wiring.
 */
#include "app/FightCoreStage.h"

#include <string>
#include <vector>

#include "app/StageBuild.h"
#include "fighters/Controller.h"
#include "fighters/CornerMiniGame.h"
#include "fighters/CountDown.h"
#include "fighters/HealthScript.h"
#include "fighters/HitScript.h"
#include "fighters/InputScript.h"
#include "fighters/LookAtScript.h"
#include "fighters/Moves.h"
#include "fighters/RecieveAnimationState.h"
#include "fighters/Tackle.h"
#include "fighters/TouchScript.h"
#include "match/CameraScript.h"
#include "match/Ending.h"
#include "match/GettingUpCam.h"
#include "match/RoundPoints.h"
#include "match/RoundTimer.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/CapsuleCollider.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Rigidbody.h"
#include "platform/SphereCollider.h"
#include "platform/Text.h"
#include "platform/Widgets.h"

namespace app {

MMA_REGISTER_COMPONENT(KnockDownStageDriver) { b.Field("PunchSeconds", &KnockDownStageDriver::PunchSeconds); }

MMA_REGISTER_COMPONENT(ClinchStageDriver) {
  b.Field("FirstClinchAt", &ClinchStageDriver::FirstClinchAt)
      .Field("SecondClinchAt", &ClinchStageDriver::SecondClinchAt)
      .Field("TapSeconds", &ClinchStageDriver::TapSeconds);
}

using namespace stage;

namespace {

// Player 1 stands at z 0 and the opponent at this z; the knock-down and clinch positions are
// derived from it too, so changing it moves all of them together.
constexpr float kApart = 1.2f;

// Hangs a trigger sphere with a HitScript on the named bone, or on the fighter's root if the rig
// has no such bone. The script comes back unlinked: Fighter sets its owner and Pair sets whom it
// hits.
mma::HitScript* Hand(eng::World& world, eng::GameObject* fighter, const char* bone) {
  eng::GameObject* b = eng::FindDeepChild(*fighter, bone);
  // The std::string makes this a comparison of characters; two plain char pointers would compare
  // addresses.
  eng::GameObject* hand = Make(world, bone == std::string("LeftHand") ? "LeftHit" : "RightHit", b ? b : fighter);
  auto* sphere = hand->AddComponent<eng::SphereCollider>();
  sphere->radius = 0.1f;
  sphere->isTrigger = true;
  return hand->AddComponent<mma::HitScript>();
}

// The parts of one fighter as non-owning pointers, kept so that Pair and the builder can link them
// without searching for the components again.
struct StageFighter {
  eng::GameObject* root = nullptr;
  eng::Animator* anim = nullptr;
  mma::HealthScript* health = nullptr;
  mma::InputScript* input = nullptr;
  mma::HitScript* left = nullptr;
  mma::HitScript* right = nullptr;
};

// Makes one fighter and fills in what depends on that fighter alone. Links to the other fighter
// and to the shared stage objects stay unset here, because those do not exist yet. The rig must
// load, since its template is dereferenced at once.
StageFighter Fighter(eng::World& world, bool ai, const std::vector<Moves*>& moves) {
  StageFighter f;
  const eng::Template* rig = eng::Resources::Load("Rigs/Fighter");
  // Player 1 is placed at the origin without a turn; the opponent is placed at z 1.2 and turned by
  // 180 degrees, so that the two face each other.
  f.root = world.Instantiate(*rig, eng::Vec3{0, 0, ai ? kApart : 0.0f}, eng::Quat::Euler(0, ai ? 180.0f : 0.0f, 0));
  f.root->name = ai ? "Player2" : "Player1";
  f.root->tag = f.root->name;
  auto* body = f.root->AddComponent<eng::Rigidbody>();
  body->isKinematic = true;
  body->useGravity = false;
  auto* capsule = f.root->AddComponent<eng::CapsuleCollider>();
  // A centre at 0.9 with a height of 1.8 covers 0 to 1.8 above the root, the whole standing body.
  // The hit box below uses the same span with a slightly smaller radius.
  capsule->center = {0, 0.9f, 0};
  capsule->radius = 0.32f;
  capsule->height = 1.8f;
  capsule->isTrigger = true;
  // The two names are not built alike: only the opponent's has an underscore. The tags, BodyP1 and
  // BodyP2, do follow one pattern.
  eng::GameObject* target = Make(world, ai ? "BodyCollider_Player2" : "BodyColliderPlayer1", f.root);
  target->tag = ai ? "BodyP2" : "BodyP1";
  auto* hitBox = target->AddComponent<eng::CapsuleCollider>();
  hitBox->center = {0, 0.9f, 0};
  hitBox->radius = 0.3f;
  hitBox->height = 1.8f;
  hitBox->isTrigger = true;
  f.root->AddComponent<eng::AudioSource>()->playOnAwake = false;
  // The Animator is expected to come with the rig; it is the one component here that is fetched
  // without having been added.
  f.anim = f.root->GetComponent<eng::Animator>();
  f.left = Hand(world, f.root, "LeftHand");
  f.right = Hand(world, f.root, "RightHand");
  f.health = f.root->AddComponent<mma::HealthScript>();
  f.input = f.root->AddComponent<mma::InputScript>();
  f.root->AddComponent<mma::RecieveAnimationState>();
  f.root->AddComponent<mma::LookAtScript>();
  f.root->AddComponent<mma::Tackle>()->AiBool = ai;

  mma::HealthScript& h = *f.health;
  h.AIBool = ai;
  h.StartLife = ai ? 2500.0f : 1000.0f;  // the opponent is built to take a long barrage
  h.StartEnergy = 500;
  h.DefenceValue = 0.8f;
  h.PlayerSpeed = 1;
  h.MaxStepsCounter = 33;
  h.SuperPunchIntervall = 10;
  h.ComboInterval = 14;
  h.ClinchInterval = 18;
  h.PlayerAnimator = f.anim;
  h.this_InpustScript = f.input;
  h.ThisAudioSource = f.root->GetComponent<eng::AudioSource>();
  mma::InputScript& in = *f.input;
  in.AI_Bool = ai;
  in.PlayerAnimator = f.anim;
  in.HealthScript = &h;
  in.MyLeftHand = f.left;
  in.MyRightHand = f.right;
  // All 300 slots hold the same amount, so whichever index from 0 to 299 is read gives -12 in the
  // player's script and -50 in the opponent's.
  in.AttackListDmg2.assign(300, ai ? -50.0f : -12.0f);
  // Both fighters are given pointers to the same Moves components, so a change to one move reaches
  // both.
  in.MoveList = moves;
  for (mma::HitScript* hand : {f.left, f.right}) {
    hand->InputScript = f.input;
    hand->AI_Bool = ai;
  }
  return f;
}

// Links one way only, from a to b, so the builder calls it twice with the arguments swapped. Both
// fighters must be complete first, which is why this is not part of Fighter.
void Pair(StageFighter& a, StageFighter& b) {
  a.health->Other_Inputscript = b.input;
  a.health->OtherPlayerAnimC = b.anim;
  a.input->OtherPlayerAnimC = b.anim;
  a.left->otherHealthScript = a.right->otherHealthScript = b.health;
  a.root->GetComponent<mma::LookAtScript>()->OtherOpponent = b.root;
}

}  // namespace

FightCoreStageObjects BuildFightCoreStage(eng::World& world) {
  FightCoreStageObjects out;
  // Every move throws with a knockout value of 2, so the barrage fills the meter in seconds.
  eng::GameObject* moveList = Make(world, "MoveList");
  std::vector<Moves*> moves;
  // The bound is inclusive: indices 0 to 44 make 45 moves. They are all alike, so the knockout
  // value does not depend on which move a punch picks.
  for (int i = 0; i <= 44; ++i) {
    auto* m = moveList->AddComponent<Moves>();
    m->KnockoutValue = 2.0f;
    m->EnergyCost = 6.0f;
    moves.push_back(m);
  }
  StageFighter p1 = Fighter(world, false, moves);
  StageFighter p2 = Fighter(world, true, moves);
  Pair(p1, p2);
  Pair(p2, p1);
  out.player1 = p1.root;
  out.player2 = p2.root;

  eng::GameObject* camGO = Make(world, "Main Camera");
  camGO->tag = "MainCamera";
  camGO->AddComponent<eng::Camera>();
  auto* cam = camGO->AddComponent<mma::CameraScript>();
  cam->Player1 = p1.root;
  cam->Player2 = p2.root;
  eng::GameObject* getUpRig = Make(world, "GettingUpRig", nullptr, false);
  eng::GameObject* getUpCamGO = Make(world, "GettingUpCam", getUpRig);
  getUpCamGO->AddComponent<eng::Camera>();
  auto* getUpCam = getUpCamGO->AddComponent<mma::GettingUpCam>();
  getUpCam->Player1GO = p1.root;
  getUpCam->Player2GO = p2.root;
  // The fallen opponent is laid where it stood, so it gets up within reach again.
  eng::GameObject* koPos = Make(world, "KO_POS");
  koPos->transform().SetPosition({0, 0, kApart});
  koPos->transform().SetRotation(eng::Quat::Euler(0, 180, 0));
  eng::GameObject* clinchPos = Make(world, "ClinchStayPos");
  // On z this is 1.2 - 0.8 = 0.4, a spot between the fighters, nearer to player 1.
  clinchPos->transform().SetPosition({0, 0, kApart - 0.8f});

  eng::GameObject* hud = Make(world, "HUD");
  hud->AddComponent<eng::Canvas>();
  // The widgets below are laid out by hand for this 1920 by 1080 screen. The count, for example,
  // starts at x 860 and is 200 wide, so its middle is at 960, the middle of the screen.
  hud->AddComponent<eng::RectTransform>()->SetScreenRect({0, 0, 1920, 1080});
  eng::GameObject* countGO = Widget(world, "Count", hud, {860, 700, 200, 120}, false);
  auto* count = countGO->AddComponent<mma::CountDown>();
  count->CountDownText = countGO->AddComponent<eng::Text>();
  count->AudioS = countGO->AddComponent<eng::AudioSource>();
  count->Player1HealthScript = p1.health;
  count->Player2HealthScript = p2.health;
  std::vector<eng::Image*> icons;
  // The icons start at x 1500, 1540 and 1580; at 32 wide, that leaves 8 between neighbours.
  for (int i = 0; i < 3; ++i) {
    eng::GameObject* icon =
        Widget(world, "KnockDownIcon", hud, {1500.0f + 40 * static_cast<float>(i), 1000, 32, 32}, false);
    icons.push_back(icon->AddComponent<eng::Image>());
  }
  eng::GameObject* specials = Widget(world, "Specials", hud, {1400, 100, 500, 300});
  // The binding is made of strings, the first being the name Fighter gave the player's root, so
  // renaming that object would break the button.
  eng::GameObject* superBtn1 =
      ButtonTo(world, "SuperPunchBtn1", specials, {1400, 100, 120, 120}, {"Player1", "InputScript", "SuperBtn1"}, false);
  eng::GameObject* barGO = Widget(world, "MiniGameBarBorder", hud, {100, 300, 60, 400}, false);
  eng::GameObject* progress = Widget(world, "Progress", barGO, {110, 300, 40, 360});
  auto* contest = barGO->AddComponent<mma::CornerMiniGame>();
  contest->ProgressBarImg = progress->AddComponent<eng::Image>();
  contest->Player_1 = p1.root;
  contest->Player_2 = p2.root;
  contest->MainCamScript = cam;
  ButtonTo(world, "Tap", barGO, {100, 200, 120, 90}, {"MiniGameBarBorder", "CornerMiniGame", "ButtonPushEnergy"}, true);
  // ClinchStageDriver looks at this field before it presses the button, so without it no clinch
  // would be started.
  p1.input->SuperPunchBtn1 = superBtn1;

  eng::GameObject* controllerGO = Make(world, "Controller");
  out.controller = controllerGO;
  auto* controller = controllerGO->AddComponent<mma::Controller>();
  auto* touch = controllerGO->AddComponent<mma::TouchScript>();
  controller->PlayerAnimator = p1.anim;
  controller->OtherPlayerAnimC = p2.anim;
  controller->OtherPlayerInputScript = p2.input;
  controller->touchscript = touch;
  controller->MiniGameBorderScript = contest;
  // These are two separate fields whose names differ only in the case of the first letter; both
  // are given the fight camera.
  controller->CamScript = controller->camScript = cam;
  controller->ClinchStayPos = clinchPos;
  controller->Player1Collider = {p1.left->gameObject(), p1.right->gameObject()};
  controller->Player2Collider = {p2.left->gameObject(), p2.right->gameObject()};
  touch->PlayerAnimator = p1.anim;
  touch->HealthScriptS = p1.health;
  p1.input->ControllerScript = controller;
  auto* clock = controllerGO->AddComponent<mma::RoundTimer>();
  clock->timer = 60;
  auto* points = controllerGO->AddComponent<mma::RoundPoints>();
  auto* ending = controllerGO->AddComponent<mma::Ending>();
  ending->Player1GO = p1.root;
  ending->Player2GO = p2.root;
  controller->roundTimerScript = clock;

  // This runs last because it hands out pointers to objects made in all the steps above. Both
  // fighters share one count, one contest, one get-up camera and one KO_POS, although that
  // position is the opponent's starting place.
  for (mma::HealthScript* h : {p1.health, p2.health}) {
    h->Controller_Script = controller;
    h->EndingS = ending;
    h->touchS = touch;
    h->roundpointScript = points;
    h->roundtimerS = clock;
    h->countDownS = count;
    h->KO_POS = koPos;
    h->GettingUpCamGO = getUpCamGO;
    h->GettingUp_Parent_CameraGO = getUpRig;
    h->MainCamGO = camGO;
    h->camScript = cam;
    h->cornerMinigameS = contest;
    h->MiniGameBarBorderGO = barGO;
    h->UI_Elements = {specials};
  }
  p2.health->kdIcons = icons;
  return out;
}

// ------------------------------------------------------------------------------ drivers

void KnockDownStageDriver::Update() {
  auto* controller = GetComponent<mma::Controller>();
  // While the controls are off the wait is held at zero, so the first punch after they return
  // comes a full PunchSeconds later and not at once.
  if (!controller || !controller->enabled() || !controller->PlayerAnimator) {
    sincePunch_ = 0;
    return;
  }
  sincePunch_ += eng::Time::deltaTime();
  if (sincePunch_ < PunchSeconds) return;
  // The wait restarts from zero and drops any overshoot, so the interval rounds up to whole
  // frames: with frames of 0.1 s, a setting of 0.45 gives a punch every 0.5 s.
  sincePunch_ = 0;
  // The position in the sequence survives a pause in the controls, so the barrage goes on with the
  // next punch instead of starting again at the jab.
  switch (next_++ % 3) {
    case 0:
      controller->TapJabHead();
      break;
    case 1:
      controller->SwipeR();
      break;
    default:
      controller->SwipeUP();
      break;
  }
}

void ClinchStageDriver::Update() {
  eng::World& world = gameObject()->world();
  const float now = eng::Time::time();
  // The number of clinches so far picks the next time: 1 s, then 8 s with the defaults, then -1,
  // which the test below takes as no more clinches.
  const float nextAt = clinches_ == 0 ? FirstClinchAt : clinches_ == 1 ? SecondClinchAt : -1;
  if (nextAt >= 0 && now >= nextAt) {
    eng::GameObject* player = world.Find("Player1");
    auto* input = player ? player->GetComponent<mma::InputScript>() : nullptr;
    if (input && input->SuperPunchBtn1) {
      // The clinch sits in slot 1 as the critical state's clinch chance would put it there.
      input->SuperBtn1Int = 4;
      input->SuperPunchBtn1->SetActive(true);
      eng::Widgets::Press(world, "HUD/Specials/SuperPunchBtn1");
    }
    // Set before the counter goes up, so it is true for the first clinch and false for the second,
    // which is therefore left untapped. The counter rises even if no button was found, so each
    // time is tried only once.
    tapping_ = clinches_ == 0;
    ++clinches_;
    sinceTap_ = 0;
  }
  if (!tapping_) return;
  eng::GameObject* bar = world.Find("HUD/MiniGameBarBorder");
  if (!bar || !bar->activeSelf()) {
    // A missing bar can mean that the contest has not opened yet or that it is over. Half a second
    // of grace tells them apart: with the default start of 1 s, tapping stops for good only if the
    // bar is off after 1.5 s.
    if (clinches_ > 0 && now > FirstClinchAt + 0.5f) tapping_ = false;
    return;
  }
  sinceTap_ += eng::Time::deltaTime();
  if (sinceTap_ < TapSeconds) return;
  sinceTap_ = 0;
  eng::Widgets::Press(world, "HUD/MiniGameBarBorder/Tap");
}

namespace {
// The constructor of the file-level object below registers both scenes during static
// initialisation. The lambdas only run when a scene is opened, and capture nothing, so each
// opening builds a fresh stage.
struct RegisterStages {
  RegisterStages() {
    eng::World::RegisterScene("KnockDownStage", [](eng::World& w) {
      const FightCoreStageObjects s = BuildFightCoreStage(w);
      s.controller->AddComponent<KnockDownStageDriver>();
      eng::Log::Info("KnockDownStage: the player's barrage against a passive opponent");
    });
    eng::World::RegisterScene("ClinchStage", [](eng::World& w) {
      const FightCoreStageObjects s = BuildFightCoreStage(w);
      s.controller->AddComponent<ClinchStageDriver>();
      eng::Log::Info("ClinchStage: a clinch won by taps, then one left to run out");
    });
  }
} registerStages;
}  // namespace

}  // namespace app
