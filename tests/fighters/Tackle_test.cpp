/*
 * Plays the ground phase of a fight and checks positions, physics, buttons, camera and contests at
 * its stages. A phase runs from a takedown through strikes or a submission to an end that is
 * either delayed or immediate. The tests call the ground component's methods directly and then
 * advance the world, because many effects arrive only after a delay or from a frame of a clip.
 * Every scene is built anew, but the static flag BetweenTheRoundBool is shared by all of them;
 * while it is set, steps still pending from a ground phase must do nothing.
 */
#include "fighters/Tackle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "fighters/AICombat.h"
#include "fighters/AIMovement.h"
#include "fighters/CornerMiniGame.h"
#include "fighters/FightFixture.h"
#include "fighters/LookAtScript.h"
#include "match/CameraScript.h"
#include "match/StartScript.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"

namespace {

using mma::Tackle;

// Delays are checked a little before and a little after they are due, with more than one frame of
// margin: a delay of 1.25 s has not acted at 1.2 s and has acted at 1.3 s.
constexpr float kFrame = 1.0f / 60.0f;

// The ground between two fighters with the real controls: both fighters' ground components, bodies
// and facing, the computer's combat and footwork (switched off: the tests act for it), the fight
// camera, the tap-bar contest with its bar, the scene marks and the ground buttons.
class GroundScene {
 public:
  GroundScene() : world(31) {
    // Preferences, save files and the static round flag outlive a scene, so they are cleared here
    // to keep one test from influencing the next.
    eng::Prefs::DeleteAll();
    eng::SaveFiles::DeleteAll();
    mma::StartScript::BetweenTheRoundBool = false;
    s = fightfix::MakeScene(world, 1.0f);
    for (fightfix::Fighter* f : {&s.p1, &s.p2}) {
      auto* capsule = f->root->AddComponent<eng::CapsuleCollider>();
      capsule->center = {0, 0.9f, 0};
      // The capsules begin as triggers, so Solid() turning true shows that the ground logic
      // changed them.
      capsule->isTrigger = true;
      f->root->AddComponent<mma::LookAtScript>();
    }
    s.p1.root->GetComponent<mma::LookAtScript>()->OtherOpponent = s.p2.root;
    s.p2.root->GetComponent<mma::LookAtScript>()->OtherOpponent = s.p1.root;
    ai = s.p2.root->AddComponent<mma::AICombat>();
    feet = s.p2.root->AddComponent<mma::AIMovement>();
    ai->SetEnabled(false);
    feet->SetEnabled(false);

    eng::GameObject* camObject = world.CreateObject("Main Camera");
    cam = camObject->AddComponent<mma::CameraScript>();
    cam->SetEnabled(false);

    t1 = s.p1.root->AddComponent<Tackle>();
    t2 = s.p2.root->AddComponent<Tackle>();
    // Marks this component as the computer's. The same class serves both sides, and this flag
    // decides whose takedown it is and so who ends up on top.
    t2->AiBool = true;

    eng::GameObject* canvas = world.CreateObject("HUD");
    barBorder = world.CreateObject("MiniGameBarBorder", canvas);
    barBorder->SetActive(false);  // the contest prepares itself once its references are set
    eng::GameObject* bar = world.CreateObject("Bar", barBorder);
    auto* rect = bar->AddComponent<eng::RectTransform>();
    rect->sizeDelta = {60, 400};
    contest = barBorder->AddComponent<mma::CornerMiniGame>();
    contest->ProgressBarImg = bar->AddComponent<eng::Image>();
    contest->Player_1 = s.p1.root;
    contest->Player_2 = s.p2.root;
    contest->MainCamScript = cam;
    contest->IntervallGet = 10;
    contest->Interval = 0.3f;
    contest->HardTime = 0.8f;
    s.controller->MiniGameBorderScript = contest;
    barBorder->SetActive(true);

    allButtons = Ui("AllButtons", true);
    groundBar = Ui("GroundBar", false);
    activBar = Ui("ActivGroundBar", false);
    passivBar = Ui("PassivGroundBar", false);
    for (int i = 0; i < 3; ++i) {
      top[i] = Ui("GroundTopBtn" + std::to_string(i + 1), true);
      bottom[i] = Ui("GroundBottomBtn" + std::to_string(i + 1), true);
    }
    // Every mark has a place and a yaw of its own, so a fighter put on the wrong mark fails the
    // distance check.
    finalPos = Mark("TackleFinalPos", {0.2f, 0, 0.5f}, 10);
    idlePos = Mark("EndGroundPosIdleGround", {-0.3f, 0, 0.8f}, 170);
    armbarPos = Mark("GroundArmbarPos", {0.4f, 0, 0.2f}, 90);
    guillotinePos = Mark("GuitineStartPos", {0, 0, 0.3f}, 20);
    kneeBarPos = Mark("KneeBar_Start_Pos", {-0.4f, 0, 0.1f}, 270);

    // The numbering differs between the fields. Player1AnimC is the animator of the component's
    // own fighter and Player2AnimC the opponent's, so they swap for the computer, whereas
    // Player1GO and Player2GO are the player and the computer on both components.
    for (Tackle* t : {t1, t2}) {
      const bool computer = t == t2;
      t->Player1AnimC = computer ? s.p2.anim : s.p1.anim;
      t->Player2AnimC = computer ? s.p1.anim : s.p2.anim;
      t->Player1GO = s.p1.root;
      t->Player2GO = s.p2.root;
      t->Player1SpeedF = 1.2f;
      t->Player2SpeedF = 0.9f;
      t->CornerMiniGame = barBorder;
      t->CamScript = cam;
      t->ControllerScript = s.controller;
      t->touchscript = s.touch;
      t->JoyStickGO = s.joystick->gameObject();
      t->AllButtonsGO = allButtons;
      t->GroundBarGO = groundBar;
      t->Activ_Ground_Bar = activBar;
      t->Passiv_Ground_Bar = passivBar;
      t->TackleFinalPos = finalPos;
      t->EndGroundPosIdleGround = idlePos;
      t->GroundArmbarPos = armbarPos;
      t->GuitineStartPos = guillotinePos;
      t->KneeBar_Start_Pos = kneeBarPos;
      t->DamageValue2 = -40;
      t->MultiplyDmgValue = computer ? -1.5f : -1.0f;
      t->RotationDelayF = 0.5f;
    }
    // Only the player's component is given buttons. The tests also call RandomSubmission and
    // Submission2 on the computer's component, so these methods have to work without them.
    t1->SuperBunchBtn1 = top[0];
    t1->SuperBunchBtn2 = top[1];
    t1->SuperBunchBtn3 = top[2];
    t1->SuperPassivBtn1 = bottom[0];
    t1->SuperPassivBtn2 = bottom[1];
    t1->SuperPassivBtn3 = bottom[2];
    // The entries are not the contest's event codes: entry 1 leads to SubmissionEventInt 1
    // (armbar), 3 to 4 (guillotine) and the computer's 2 to 5 (knee bar).
    t1->SubmissionList = {1, 3};
    t2->SubmissionList = {2};
    world.Step(kFrame);
  }
  // A test may end with the round flag still set, so it is cleared for whatever runs next.
  ~GroundScene() { mma::StartScript::BetweenTheRoundBool = false; }
  GroundScene(const GroundScene&) = delete;
  GroundScene& operator=(const GroundScene&) = delete;

  void Run(float seconds) { fightfix::Run(world, seconds); }
  eng::Rigidbody* Body(const fightfix::Fighter& f) const { return f.root->GetComponent<eng::Rigidbody>(); }
  bool Solid(const fightfix::Fighter& f) const { return !f.root->GetComponent<eng::CapsuleCollider>()->isTrigger; }
  // The tests read the ground strikes, submissions and idles from layer 2.
  std::string State(const fightfix::Fighter& f, int layer) const {
    return std::string(f.anim->GetCurrentStateInfo(layer).name());
  }
  // A player's takedown that has landed, the player on top.
  void PlayerOnTop() {
    t1->ActivateGroundLogic();
    Run(0.1f);
  }

  eng::World world;
  fightfix::Scene s;
  mma::AICombat* ai = nullptr;
  mma::AIMovement* feet = nullptr;
  mma::CameraScript* cam = nullptr;
  eng::GameObject* barBorder = nullptr;
  mma::CornerMiniGame* contest = nullptr;
  eng::GameObject *allButtons = nullptr, *groundBar = nullptr, *activBar = nullptr, *passivBar = nullptr;
  eng::GameObject* top[3] = {};
  eng::GameObject* bottom[3] = {};
  eng::GameObject *finalPos = nullptr, *idlePos = nullptr, *armbarPos = nullptr, *guillotinePos = nullptr,
                  *kneeBarPos = nullptr;
  Tackle* t1 = nullptr;
  Tackle* t2 = nullptr;

 private:
  eng::GameObject* Ui(const std::string& name, bool shown) {
    eng::GameObject* o = world.CreateObject(name);
    o->SetActive(shown);
    return o;
  }
  eng::GameObject* Mark(const char* name, eng::Vec3 at, float yaw) {
    eng::GameObject* m = world.CreateObject(name);
    m->transform().SetPosition(at);
    m->transform().SetEulerAngles({0, yaw, 0});
    return m;
  }
};

// Heading in degrees. It is compared directly where the expected angle is far from the wrap at
// 360; other comparisons go through std::remainder.
float Yaw(const eng::GameObject* o) { return o->transform().eulerAngles().y; }

// Runs the same landing for each side. The ground bar appears either way, but the active bar
// belongs to a player on top and the passive bar to a player underneath.
TEST(Tackle, ALandedTakedownPutsBothOnTheGroundWithTheAttackerOnTop) {
  for (const bool computer : {false, true}) {
    GroundScene g;
    Tackle* attacker = computer ? g.t2 : g.t1;
    eng::GameObject* attackerGO = computer ? g.s.p2.root : g.s.p1.root;
    attacker->ActivateGroundLogic();
    EXPECT_TRUE(g.ai->GroundBool2);
    EXPECT_FALSE(g.feet->enabled());
    EXPECT_FALSE(g.s.touch->enabled());
    EXPECT_FALSE(g.s.joystick->gameObject()->activeSelf());
    EXPECT_TRUE(g.cam->GroundBool);
    EXPECT_FALSE(g.allButtons->activeSelf());
    EXPECT_TRUE(g.groundBar->activeSelf());
    EXPECT_EQ(!computer, g.activBar->activeSelf());
    EXPECT_EQ(computer, g.passivBar->activeSelf());
    // Both components must agree on who lies below, whichever of them landed the takedown, since
    // either may be asked later.
    EXPECT_EQ(computer, g.t1->Player1_LAY_On_Ground_Bool);
    EXPECT_EQ(computer, g.t2->Player1_LAY_On_Ground_Bool);
    EXPECT_EQ(computer, g.ai->AI_IsON_TOP_Ground_Bool);
    for (const fightfix::Fighter* f : {&g.s.p1, &g.s.p2}) {
      const eng::Rigidbody* body = g.Body(*f);
      EXPECT_TRUE(body->isKinematic);
      EXPECT_FALSE(body->useGravity);
      EXPECT_TRUE(body->constraints == eng::RigidbodyConstraints::FreezeAll);
      EXPECT_FLOAT_EQ(mma::kGroundRootHeight, f->root->transform().position().y);
      EXPECT_FLOAT_EQ(0.9f, f->anim->GetLayerWeight(8));
    }
    // The attacker takes x, z and yaw from TackleFinalPos. The height is not taken from the mark,
    // whose y is 0, but is kGroundRootHeight as checked above.
    const eng::Vec3 at = attackerGO->transform().position();
    EXPECT_FLOAT_EQ(0.2f, at.x);
    EXPECT_FLOAT_EQ(0.5f, at.z);
    EXPECT_NEAR(10, Yaw(attackerGO), 1e-3f);
  }
}

TEST(Tackle, TheTakedownHangsDuringItsContestAndGoesOnToTheGroundWhenWon) {
  GroundScene g;
  // Hidden first, so that seeing it active afterwards proves RejectTacle opened the contest.
  g.barBorder->SetActive(false);
  g.t1->RejectTacle();
  EXPECT_TRUE(g.barBorder->activeSelf());
  EXPECT_FALSE(g.allButtons->activeSelf());
  // A speed of 0.05 nearly freezes both clips while the contest runs; ContinueGround must bring
  // them back to 1 or the fighters would stay hanging.
  EXPECT_FLOAT_EQ(0.05f, g.s.p1.anim->speed);
  EXPECT_FLOAT_EQ(0.05f, g.s.p2.anim->speed);
  EXPECT_FALSE(g.s.p1.anim->GetBool("RejectTacle"));

  g.t1->ContinueGround();
  EXPECT_FLOAT_EQ(1, g.s.p1.anim->speed);
  EXPECT_FLOAT_EQ(1, g.s.p2.anim->speed);
  EXPECT_TRUE(g.groundBar->activeSelf());
  EXPECT_TRUE(g.Solid(g.s.p1));
  EXPECT_TRUE(g.Solid(g.s.p2));
  EXPECT_TRUE(g.Body(g.s.p2)->isKinematic);
  EXPECT_FLOAT_EQ(mma::kGroundRootHeight, g.s.p1.root->transform().position().y);
  EXPECT_FALSE(g.cam->GroundBool);
  g.Run(2.05f);
  EXPECT_TRUE(g.cam->GroundBool);  // the camera follows 2 s later

  // The delayed continue of the ground clinch goes on after 1.25 s, but not during a corner break.
  GroundScene h;
  h.t1->ContinueGroundDelay();
  h.Run(1.2f);
  EXPECT_FALSE(h.groundBar->activeSelf());
  h.Run(0.1f);
  EXPECT_TRUE(h.groundBar->activeSelf());
  GroundScene b;
  b.t1->ContinueGroundDelay();
  // Set after the delayed call was made, so the round flag has to be looked at when the delay runs
  // out and not only when it starts.
  mma::StartScript::BetweenTheRoundBool = true;
  b.Run(2);
  EXPECT_FALSE(b.groundBar->activeSelf());
  // Still at the starting height; going on to the ground would have put the root at
  // kGroundRootHeight.
  EXPECT_FLOAT_EQ(0, b.s.p1.root->transform().position().y);
}

// Strikes 1 to 4 hand over DamageValue2, here -40. The clinch knee, 700, works its damage out from
// the contest instead, using the bar's fill if the player started the clinch and
// RegenPowerClinch_AI if the computer did. A special under way overrides this and gives -40 again.
TEST(Tackle, EachGroundStrikeHandsItsDamageToTheOtherFighter) {
  // The knee rows come to -1 x 0.5 x 50 x 4 = -100 for the half-full bar and -1 x 1.25 x 50 x 4 =
  // -250 for the computer's clinch.
  struct Case {
    const char* name;
    int kind;
    bool special;         // a hammer or elbow is under way
    bool playerStarted;   // the clinch (strike 700) was started by the player
    float computerRegen;  // RegenPowerClinch_AI
    float handedOver;     // LifeFloat2 given to the other fighter
    int passiv;           // the other fighter's reaction code
  } cases[] = {
      {"right jab", 1, false, false, 0, -40, 130},
      {"left jab", 2, false, false, 0, -40, 131},
      {"hammer", 3, true, false, 0, -40, 132},
      {"elbow", 4, true, false, 0, -40, 132},
      {"clinch knee of the player's clinch (bar half full)", 700, false, true, 0, -1.0f * 0.5f * 50 * 4, 0},
      {"clinch knee of the computer's clinch", 700, false, false, 1.25f, -1.0f * 1.25f * 50 * 4, 0},
      {"clinch knee during a special", 700, true, true, 0, -40, 0},
  };
  for (const Case& c : cases) {
    GroundScene g;
    g.contest->Player1_Started_Clinch = c.playerStarted;
    g.contest->RegenPowerClinch_AI = c.computerRegen;
    g.contest->ButtonPushEnergy();  // the bar's height is its fill: 5 taps of 10 fill half of it
    for (int i = 0; i < 4; ++i) g.contest->ButtonPushEnergy();
    // A precondition and not the subject of the test: the row for the player's clinch is only
    // right when the bar is exactly half full.
    ASSERT_NEAR(0.5f, g.contest->BarHeight() / g.contest->MaxSizeF, 1e-4f)
        << g.contest->BarHeight() << " of " << g.contest->MaxSizeF;
    g.t1->SpecialGroundPunches = c.special;
    const float before = g.s.p2.health->life;
    g.t1->Player1GroundAttack(c.kind);
    EXPECT_FLOAT_EQ(c.handedOver, g.s.p2.health->LifeFloat2) << c.name;
    // Ground damage: (LifeFloat2 x defence - 3) x 0.7.
    EXPECT_NEAR(before + (c.handedOver * g.s.p2.health->DefenceValue - 3) * 0.7f, g.s.p2.health->life, 1e-3f) << c.name;
    EXPECT_EQ(c.passiv, g.s.p2.anim->GetInteger("Passiv")) << c.name;
    // Cleared by the strike itself. If it stayed set, the next clinch knee would count as a
    // special and do -40 instead of its own damage.
    EXPECT_FALSE(g.t1->SpecialGroundPunches) << c.name;
  }
}

// Each call raises a counter that picks the side, beginning with the right. Hammers and elbows
// count separately, so the first elbow is a right one even after three hammers.
TEST(Tackle, HammersAndElbowsAlternateRightAndLeftOverTheWholeFight) {
  GroundScene g;
  g.PlayerOnTop();
  const float start = g.s.p2.health->life;
  const char* expected[] = {"GroundHammerRight", "GroundHammerLeft", "GroundHammerRight"};
  for (const char* state : expected) {
    // Shown again before each call, because the call hides the button and the check below would
    // otherwise pass on the state left by the previous round.
    g.top[1]->SetActive(true);
    g.t1->HammerSlamGroundF();
    EXPECT_TRUE(g.t1->SpecialGroundPunches);
    EXPECT_FALSE(g.top[1]->activeSelf());
    g.Run(0.2f);
    EXPECT_EQ(state, g.State(g.s.p1, 2));
    g.Run(1.0f);  // the clip's hit frame hands the strike over
  }
  EXPECT_EQ(3, g.t1->HammerCounter);
  // The sum shows that every hammer landed exactly once: with a defence of 1 it would be 3 x -30.1
  // = -90.3.
  EXPECT_NEAR(start + 3 * (-40 * g.s.p2.health->DefenceValue - 3) * 0.7f, g.s.p2.health->life, 1e-2f);
  g.t1->ElbowGround();
  g.Run(0.2f);
  EXPECT_EQ("GroundElbowRight", g.State(g.s.p1, 2));
  EXPECT_FALSE(g.top[0]->activeSelf());
  g.Run(1.0f);
  g.t1->ElbowGround();
  g.Run(0.2f);
  EXPECT_EQ("GroundElbowLeft", g.State(g.s.p1, 2));
  EXPECT_EQ(2, g.t1->ElbowCounter);
}

// Despite its name RandomSubmission draws nothing at random but takes the list entries one after
// the other and starts over at the end, so the list {1, 3} gives armbar, guillotine, armbar.
TEST(Tackle, TheSubmissionButtonUsesTheListInTurnAndStartsTheContestThreeSecondsLater) {
  GroundScene g;
  g.PlayerOnTop();
  // The pointer to member names the camera flag expected for each submission, so a single loop can
  // check different flags.
  struct Step {
    int eventInt;
    bool mma::CameraScript::*cam;
    const char* attacker;
    const eng::GameObject* mark;
  } steps[] = {{1, &mma::CameraScript::Armbar_Cam_Bool, "ArmbarAttacker", g.armbarPos},
               {4, &mma::CameraScript::Guitine_Cam_Bool, "GuitineAttacker", g.guillotinePos},
               {1, &mma::CameraScript::Armbar_Cam_Bool, "ArmbarAttacker", g.armbarPos}};
  for (const Step& st : steps) {
    // Cleared by hand so that a flag seen below was set by this call and not by an earlier pass.
    g.cam->Armbar_Cam_Bool = g.cam->Guitine_Cam_Bool = false;
    g.top[2]->SetActive(true);
    g.groundBar->SetActive(true);
    g.t1->RandomSubmission();
    EXPECT_EQ(st.eventInt, g.contest->SubmissionEventInt);
    EXPECT_TRUE(g.cam->*st.cam);
    EXPECT_FALSE(g.top[2]->activeSelf());
    EXPECT_FALSE(g.groundBar->activeSelf());
    EXPECT_FLOAT_EQ(1.2f, g.s.p1.anim->GetFloat("Speed"));
    EXPECT_FLOAT_EQ(0.9f, g.s.p2.anim->GetFloat("Speed"));
    EXPECT_NEAR(0, eng::Distance(st.mark->transform().position(), g.s.p1.root->transform().position()), 1e-4f);
    g.Run(0.3f);
    EXPECT_EQ(st.attacker, g.State(g.s.p1, 2));
    EXPECT_FALSE(g.contest->Player1_DMG_MiniGame);
    // Together with the 0.3 s above this makes 3.05 s, just past the 3 s delay.
    g.Run(2.75f);
    EXPECT_TRUE(g.contest->Player1_DMG_MiniGame) << st.eventInt;
    EXPECT_TRUE(g.barBorder->activeSelf());
    // Ends the contest; otherwise its flag would still be set when the next pass expects the
    // contest not to have begun.
    g.contest->ResetMiniBarAll();
  }
  // Three calls on a list of two move the counter from 0 to 1, back to 0 and to 1 again.
  EXPECT_EQ(1, g.t1->SubmissionCounter);

  // The computer's knee bar: its contest is the player's escape; a list entry without a submission
  // only advances.
  g.t2->SubmissionList = {9, 2};
  g.t2->RandomSubmission();
  EXPECT_EQ(1, g.t2->SubmissionCounter);
  // Entry 9 starts nothing, so this is still the 1 left by the player's last armbar.
  EXPECT_EQ(1, g.contest->SubmissionEventInt);
  g.t2->RandomSubmission();
  EXPECT_EQ(5, g.contest->SubmissionEventInt);
  EXPECT_TRUE(g.contest->KneeBarBool);
  EXPECT_NEAR(0, eng::Distance(g.kneeBarPos->transform().position(), g.s.p2.root->transform().position()), 1e-4f);
  g.Run(3.05f);
  EXPECT_TRUE(g.contest->Player2_DMG_MiniGame);
  EXPECT_FALSE(g.contest->KneeBarBool);  // taken over by the contest as the damage unit

  // The fixed submission: the rear choke's codes, its contest 5 s later.
  GroundScene h;
  h.PlayerOnTop();
  h.t1->Submission3();
  // Attacker and defender get different codes, 5 and 6, and SubmissionEventInt stays at 0 because
  // the list is not used here.
  EXPECT_EQ(5, h.s.p1.anim->GetInteger("SubmissionInt"));
  EXPECT_EQ(6, h.s.p2.anim->GetInteger("SubmissionInt"));
  EXPECT_EQ(0, h.contest->SubmissionEventInt);
  h.Run(4.9f);
  EXPECT_FALSE(h.contest->Player1_DMG_MiniGame);
  h.Run(0.2f);
  EXPECT_TRUE(h.contest->Player1_DMG_MiniGame);
}

// The argument is the number of the button pressed, counted from 1, so 2 hides bottom[1] and
// leaves bottom[0] alone. The contest flag depends on which side called.
TEST(Tackle, TheGroundClinchFromUnderneathStartsTheContestOfItsSide) {
  GroundScene g;
  g.t2->ActivateGroundLogic();  // the computer on top
  g.Run(0.1f);
  g.t1->Submission2(2);
  EXPECT_FALSE(g.bottom[1]->activeSelf());
  EXPECT_TRUE(g.bottom[0]->activeSelf());
  EXPECT_FALSE(g.groundBar->activeSelf());
  EXPECT_TRUE(g.barBorder->activeSelf());
  EXPECT_TRUE(g.contest->PlayerPlayer_On_Ground);
  // The fighter moved to the idle mark is the one on top, which is the caller's opponent and not
  // the caller.
  EXPECT_NEAR(0, eng::Distance(g.idlePos->transform().position(), g.s.p2.root->transform().position()), 1e-4f);
  g.Run(0.3f);
  EXPECT_EQ("GroundClinchBottom", g.State(g.s.p1, 2));
  EXPECT_EQ("GroundClinchTop", g.State(g.s.p2, 2));

  // The computer's ground clinch (button 0) flags the other side's contest.
  GroundScene h;
  h.PlayerOnTop();
  h.t2->Submission2(0);
  EXPECT_TRUE(h.contest->PlayerGetTackledContinue);
  EXPECT_NEAR(0, eng::Distance(h.idlePos->transform().position(), h.s.p1.root->transform().position()), 1e-4f);
}

// EndGroundDelay works in two parts. The root's height, its tilt and the camera flag are put right
// at once, while the controls, the physics and the computer's scripts come back only when the
// delay has run out.
TEST(Tackle, TheDelayedEndReturnsBothToStandingAndReleasesTheGrapplingFlags) {
  GroundScene g;
  g.t2->ActivateGroundLogic();
  g.s.p1.input->NoEventBool = true;
  g.ai->NoEventBool = true;
  g.ai->NoAttacksAIBool2 = true;
  // A tilt that the end has to remove while keeping the heading: x returns to 0 and the yaw stays
  // at 30.
  g.s.p1.root->transform().SetEulerAngles({20, 30, 5});
  g.t1->EndGroundDelay(1.25f);
  g.t1->EndGroundDelay(1.25f);  // the contest may ask twice; both returns give the same result
  EXPECT_FLOAT_EQ(1.25f, g.t1->DelayTimeF);
  EXPECT_FALSE(g.cam->GroundBool);
  EXPECT_NEAR(0, g.s.p1.root->transform().eulerAngles().x, 1e-3f);
  EXPECT_NEAR(30, Yaw(g.s.p1.root), 1e-3f);
  EXPECT_FLOAT_EQ(mma::kStandingRootHeight, g.s.p2.root->transform().position().y);
  g.Run(1.2f);
  EXPECT_FALSE(g.s.touch->enabled());
  g.Run(0.1f);
  EXPECT_TRUE(g.s.touch->enabled());
  EXPECT_TRUE(g.ai->enabled());
  EXPECT_TRUE(g.feet->enabled());
  EXPECT_FALSE(g.ai->GroundBool2);
  EXPECT_FALSE(g.ai->NoAttacksAIBool2);
  EXPECT_TRUE(g.allButtons->activeSelf());
  EXPECT_FALSE(g.groundBar->activeSelf());
  EXPECT_TRUE(g.s.joystick->gameObject()->activeSelf());
  EXPECT_TRUE(g.Solid(g.s.p1));
  // Standing bodies obey gravity again and may move but not topple, which is what FreezeRotation
  // gives them.
  for (const fightfix::Fighter* f : {&g.s.p1, &g.s.p2}) {
    EXPECT_FALSE(g.Body(*f)->isKinematic);
    EXPECT_TRUE(g.Body(*f)->useGravity);
    EXPECT_TRUE(g.Body(*f)->constraints == eng::RigidbodyConstraints::FreezeRotation);
    EXPECT_TRUE(f->root->GetComponent<mma::LookAtScript>()->enabled());
  }
  // After a phase the computer won on top each fighter plays at its own speed again (the stamina
  // floats of the health components take over from the next physics step on).
  g.s.p1.health->SetEnabled(false);
  g.s.p2.health->SetEnabled(false);
  g.t1->EndGround();
  EXPECT_FLOAT_EQ(1.2f, g.s.p1.anim->GetFloat("Speed"));
  EXPECT_FLOAT_EQ(0.9f, g.s.p2.anim->GetFloat("MovementSpeed"));
  EXPECT_TRUE(g.s.p1.input->NoEventBool);  // no new grappling before 1.5 s
  // 1.3 s have run so far, and these 0.3 s bring the total to 1.6 s, past the 1.5 s hold.
  g.Run(0.3f);
  EXPECT_FALSE(g.s.p1.input->NoEventBool);
  EXPECT_FALSE(g.ai->NoEventBool);
}

// The 2.5 s are two delays in a row: after 0.5 s the method starts the usual delayed end, and that
// one waits another 2.0 s. DelayTimeF is therefore still 0 at 0.45 s and reads 2.0 at 0.55 s.
TEST(Tackle, GettingUpFromTheTopEndsThePhaseAfterTwoAndAHalfSeconds) {
  GroundScene g;
  g.t2->ActivateGroundLogic();
  g.s.p1.anim->SetInteger("GroundInt", 201);
  g.t1->GetOutOfGround_FromTop();
  EXPECT_EQ(0, g.s.p1.anim->GetInteger("GroundInt"));
  g.Run(0.45f);
  EXPECT_FLOAT_EQ(0, g.t1->DelayTimeF);
  g.Run(0.1f);
  EXPECT_FLOAT_EQ(2.0f, g.t1->DelayTimeF);
  g.Run(0.2f);  // "SubmissionInt" 500 leads both into the release
  EXPECT_EQ("GrappleRelease", g.State(g.s.p1, 2));
  EXPECT_EQ("GrappleRelease", g.State(g.s.p2, 2));
  EXPECT_FALSE(g.s.touch->enabled());
  g.Run(2.0f);
  EXPECT_TRUE(g.s.touch->enabled());
}

// The loop sends no input at all, so the sequence of idle, right jab and left jab has to keep
// itself going for either side.
TEST(Tackle, TheFighterOnTopKeepsStrikingRightThenLeftAndEveryStrikeLands) {
  for (const bool computerOnTop : {false, true}) {
    SCOPED_TRACE(computerOnTop ? "the computer on top" : "the player on top");
    GroundScene g;
    fightfix::Fighter& topF = computerOnTop ? g.s.p2 : g.s.p1;
    fightfix::Fighter& bottomF = computerOnTop ? g.s.p1 : g.s.p2;
    (computerOnTop ? g.t2 : g.t1)->ActivateGroundLogic();
    topF.anim->SetInteger("GroundInt", 202);  // the landing clips end in these idles
    bottomF.anim->SetInteger("GroundInt", 201);
    g.Run(0.3f);
    // Put back to 0 once the idles are reached. The cycle check below relies on starting in
    // IdleAttacker, which the assertion confirms.
    topF.anim->SetInteger("GroundInt", 0);
    bottomF.anim->SetInteger("GroundInt", 0);
    ASSERT_EQ("IdleAttacker", g.State(topF, 2));
    const float fresh = bottomF.health->life;
    std::vector<std::string> seen;
    for (int i = 0; i < 6 * 60; ++i) {
      g.world.Step(kFrame);
      const std::string now = g.State(topF, 2);
      // Records changes of state only, so a clip that lasts many frames appears once.
      if (seen.empty() || seen.back() != now) seen.push_back(now);
    }
    // Nothing else starts them: no touch input on the ground and no computer strikes.
    const std::vector<std::string> cycle = {"IdleAttacker", "Ground_RightJab", "GroundLeftJab"};
    // Six entries are two full rounds of the cycle; without this minimum the loop below would also
    // pass for a fighter that never strikes.
    ASSERT_GE(seen.size(), 6u);
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(cycle[i % 3], seen[i]) << i;
    // Asks for at least about four landed strikes in the 6 s. With a defence of 1 the life must
    // fall by more than 4 x 30.1 - 1 = 119.4.
    EXPECT_LT(bottomF.health->life, fresh + 4 * (-40 * bottomF.health->DefenceValue - 3) * 0.7f + 1);
  }
}

TEST(Tackle, TheGroundStrikesOfThePlayerOnTopLightTheGroundButtonsInTurn) {
  GroundScene g;
  mma::HealthScript* computer = g.s.p2.health;
  // The buttons are handed to the health component of the fighter being struck, although it is the
  // player who uses them.
  computer->SuperGroundBtn1 = g.top[0];
  computer->SuperGroundBtn2 = g.top[1];
  computer->SuperGroundBtn3 = g.top[2];
  computer->GroundPunchIntervall2 = 2;
  for (eng::GameObject* b : g.top) b->SetActive(false);
  g.t1->ActivateGroundLogic();
  g.s.p1.anim->SetInteger("GroundInt", 202);
  g.s.p2.anim->SetInteger("GroundInt", 201);
  g.Run(0.3f);
  g.s.p1.anim->SetInteger("GroundInt", 0);
  g.s.p2.anim->SetInteger("GroundInt", 0);
  int lit = 0;
  // Stops as soon as all three are lit; the limit of 12 s keeps a failure from looping forever.
  for (int i = 0; i < 12 * 60 && lit < 3; ++i) {
    g.world.Step(kFrame);
    lit = static_cast<int>(g.top[0]->activeSelf()) + g.top[1]->activeSelf() + g.top[2]->activeSelf();
  }
  EXPECT_EQ(3, lit);  // elbow, hammer and submission after 2, 4 and 6 strikes
}

// Starting a takedown holds the fighters' facing, and the immediate end at the bell has to release
// that hold. It must still not switch facing on by itself during the break, as the first half
// checks.
TEST(Tackle, ARoundEndDuringAGroundPhaseGivesTheFightersTheirTurningBack) {
  GroundScene g;
  g.t1->RejectTacle();  // the takedown start holds both fighters' facing
  g.t1->ContinueGround();
  g.PlayerOnTop();
  mma::StartScript::BetweenTheRoundBool = true;
  g.t1->DeactivateGround();
  auto* look1 = g.s.p1.root->GetComponent<mma::LookAtScript>();
  auto* look2 = g.s.p2.root->GetComponent<mma::LookAtScript>();
  look1->SetEnabled(false);  // the director switches facing off for the corner break
  look2->SetEnabled(false);
  g.Run(1);
  EXPECT_FALSE(look1->enabled());  // facing stays off on the stools
  EXPECT_FALSE(look2->enabled());
  // The next bell: the director switches facing on again, the fighters turned away.
  mma::StartScript::BetweenTheRoundBool = false;
  g.s.p1.root->transform().SetPosition({0, 0, -0.65f});
  g.s.p2.root->transform().SetPosition({0, 0, 0.65f});
  // The player stands 55 degrees off its opponent, who is straight ahead at yaw 0; the computer
  // stands at 130, 50 degrees off its target heading of 180.
  g.s.p1.root->transform().SetEulerAngles({0, 55, 0});
  g.s.p2.root->transform().SetEulerAngles({0, 180 - 50, 0});
  look1->SetEnabled(true);
  look2->SetEnabled(true);
  g.Run(3);
  for (const auto& [self, other] : {std::pair{g.s.p1.root, g.s.p2.root}, std::pair{g.s.p2.root, g.s.p1.root}}) {
    const eng::Vec3 d = other->transform().position() - self->transform().position();
    // With x as the first argument the angle is counted from +z, as yaw is: an opponent straight
    // ahead along +z gives 0, one behind gives 180.
    const float toward = std::atan2(d.x, d.z) * 180 / 3.14159265f;
    // The remainder brings the difference into -180 to 180, so a yaw of 359 against a target of 0
    // counts as 1 degree off and not 359.
    EXPECT_NEAR(0, std::remainder(Yaw(self) - toward, 360.0f), 5) << self->name;  // from 50 degrees away
  }
}

// DeactivateGround does in one call what the delayed end spreads out, and leaves another state
// behind: footwork is on but the combat script off, the bodies are held in height and the capsules
// are triggers again.
TEST(Tackle, TheImmediateEndStandsBothUpAndSwitchesTheComputerOff) {
  GroundScene g;
  g.t2->ActivateGroundLogic();
  g.ai->SetEnabled(true);
  g.ai->NoAttacksAIBool2 = true;
  g.Run(0.1f);
  // Gives the call a running contest to end, so the cleared flag and the hidden border below mean
  // something.
  g.contest->StartMiniGameDMG_Player2();
  g.t1->GameOverBool = true;  // the fight ends with it: the stand-up buttons stay hidden
  g.t1->DeactivateGround();
  for (const fightfix::Fighter* f : {&g.s.p1, &g.s.p2}) {
    EXPECT_FLOAT_EQ(mma::kStandingRootHeight, f->root->transform().position().y);
    EXPECT_FALSE(g.Solid(*f));
    EXPECT_TRUE(g.Body(*f)->constraints == eng::RigidbodyConstraints::FreezePositionY);
    EXPECT_TRUE(f->anim->GetBool("RejectTacle"));
    EXPECT_FLOAT_EQ(0, f->anim->GetLayerWeight(8));
    EXPECT_FLOAT_EQ(1, f->anim->speed);
  }
  EXPECT_FALSE(g.contest->Player2_DMG_MiniGame);
  EXPECT_FALSE(g.barBorder->activeSelf());
  EXPECT_FALSE(g.ai->enabled());
  EXPECT_FALSE(g.ai->GroundBool2);
  EXPECT_FALSE(g.ai->NoAttacksAIBool2);
  EXPECT_TRUE(g.feet->enabled());
  EXPECT_FALSE(g.allButtons->activeSelf());
  // The flag is used up by this call, so it keeps the buttons hidden for one immediate end only.
  EXPECT_FALSE(g.t1->GameOverBool);
  EXPECT_FALSE(g.groundBar->activeSelf());
  EXPECT_FLOAT_EQ(1.2f, g.s.p1.anim->GetFloat("Speed"));
  EXPECT_FLOAT_EQ(0.9f, g.s.p2.anim->GetFloat("Speed"));
  // Switched off by hand to show that it is the delayed step, 0.5 s in this scene, that switches
  // facing on again.
  g.s.p1.root->GetComponent<mma::LookAtScript>()->SetEnabled(false);
  g.Run(0.55f);  // facing returns after RotationDelayF
  EXPECT_TRUE(g.s.p1.root->GetComponent<mma::LookAtScript>()->enabled());
}

// Four delayed steps are started and then overtaken by the end of the round. The longest is due
// after 3 s, so a run of 4 s gives each of them the chance to act wrongly.
TEST(Tackle, StepsPendingWhenARoundEndsDuringAGroundPhaseDoNothingInTheCornerBreak) {
  GroundScene g;
  g.PlayerOnTop();
  g.t1->RandomSubmission();     // contest due in 3 s
  g.t1->DelayShoBorder();       // ground bar due in 1.45 s
  g.t1->ContinueGroundDelay();  // continue due in 1.25 s
  g.t1->EndGroundDelay(1.0f);   // full return due in 1 s
  // The round ends: the director ends the phase at once.
  mma::StartScript::BetweenTheRoundBool = true;
  // Called with the round flag already set, in the order in which the director ends a phase at the
  // bell.
  g.t1->DeactivateGround();
  g.Run(4);
  EXPECT_FALSE(g.contest->Player1_DMG_MiniGame);
  EXPECT_FALSE(g.groundBar->activeSelf());
  EXPECT_FALSE(g.s.touch->enabled());  // no full return
  EXPECT_FALSE(g.cam->GroundBool);
  // 0 is the standing height here; a late continue would have moved the root to kGroundRootHeight.
  EXPECT_FLOAT_EQ(0, g.s.p1.root->transform().position().y);  // no continue to the ground
}

TEST(Tackle, APendingReturnAfterTheEndOfTheFightLeavesTheStandUpButtonsHidden) {
  GroundScene g;
  g.PlayerOnTop();
  // Two returns with different delays are left pending, so both have to respect the end of the
  // fight and not just the first to fire.
  g.t1->EndGroundDelay(1.75f);
  g.t1->EndGroundDelay(0.75f);
  g.Run(0.1f);
  // The end of the fight: stand-up buttons off, both ground components switched off.
  g.t1->GameOverBool = g.t2->GameOverBool = true;
  g.allButtons->SetActive(false);
  g.t1->SetEnabled(false);
  g.t2->SetEnabled(false);
  g.t2->EndGround();
  EXPECT_FALSE(g.allButtons->activeSelf());
  // Long enough for the returns due at 0.75 s and 1.75 s, whether or not a disabled component
  // still runs its pending steps.
  g.Run(2);
  EXPECT_FALSE(g.allButtons->activeSelf());
}

TEST(Tackle, TheClipHelpersPlaceTurnAndSetTheGuard) {
  GroundScene g;
  g.s.p1.root->transform().SetPosition({0, 0, 0});
  // The shift follows the fighter's own facing and differs by side: the player goes 0.35 forward
  // and ends at a yaw of 25, the computer goes 0.4, which is towards -z because it faces that way.
  g.t1->CorrectyMyPosB();
  EXPECT_NEAR(0.35f, g.s.p1.root->transform().position().z, 1e-4f);
  EXPECT_NEAR(25, Yaw(g.s.p1.root), 1e-3f);
  const eng::Vec3 p2 = g.s.p2.root->transform().position();
  g.t2->CorrectyMyPosB();  // facing -z
  EXPECT_NEAR(p2.z - 0.4f, g.s.p2.root->transform().position().z, 1e-4f);
  const eng::Vec3 before = g.s.p2.root->transform().position();
  g.t2->Correcty_MY_POSITION();
  g.t1->Correcty_MY_POSITION();  // the player's component does not move
  // The correction of 0.1 comes between 0.3 s and 0.4 s after the call, and only for the
  // computer's component; the player's stays at the 0.35 reached before.
  g.Run(0.3f);
  EXPECT_NEAR(0, eng::Distance(before, g.s.p2.root->transform().position()), 1e-4f);
  g.Run(0.1f);
  EXPECT_NEAR(0.1f, eng::Distance(before, g.s.p2.root->transform().position()), 1e-4f);
  EXPECT_NEAR(0.35f, g.s.p1.root->transform().position().z, 1e-4f);
  g.t1->MoreIntensityBlock();
  EXPECT_FLOAT_EQ(1, g.s.p1.anim->GetLayerWeight(6));
  g.t1->LessIntensityBlock();
  EXPECT_FLOAT_EQ(0.65f, g.s.p1.anim->GetLayerWeight(6));
  // Here the caller's own fighter goes to the idle mark, unlike Submission2, which moves the
  // opponent.
  g.t1->ContinueGroundIdle();
  EXPECT_NEAR(0, eng::Distance(g.idlePos->transform().position(), g.s.p1.root->transform().position()), 1e-4f);
}

// Runs a whole phase through the controller and the contest instead of setting its stages up by
// hand, so it also covers the links between the components.
TEST(Tackle, ATakedownLeadsToTheGroundWithStrikesAndASubmissionAndBackToStanding) {
  GroundScene g;
  std::vector<std::string> lines;
  const int listener = eng::Log::AddListener([&lines](const eng::LogLine& l) { lines.push_back(l.text); });
  g.s.controller->GroundFunction();
  EXPECT_TRUE(g.contest->PlayerTackleDown);
  g.Run(0.6f);
  EXPECT_FLOAT_EQ(0.05f, g.s.p1.anim->speed);  // hanging in its contest
  // Taps until the contest is won, with an upper limit so that a bar that never fills ends in a
  // failed check and not in an endless loop.
  for (int i = 0; i < 12 && g.contest->PlayerTackleDown; ++i) g.contest->ButtonPushEnergy();
  EXPECT_FALSE(g.contest->PlayerTackleDown);
  EXPECT_FLOAT_EQ(1, g.s.p1.anim->speed);
  g.Run(1.5f);  // the clip lands the takedown
  EXPECT_TRUE(g.ai->GroundBool2);
  EXPECT_FALSE(g.t1->Player1_LAY_On_Ground_Bool);
  EXPECT_TRUE(g.activBar->activeSelf());
  g.Run(0.5f);

  const float fresh = g.s.p2.health->life;
  g.t1->HammerSlamGroundF();
  g.Run(1.2f);
  EXPECT_LT(g.s.p2.health->life, fresh);
  g.contest->ArmbarDmg_P1 = 30;  // the move loader's damage unit of the armbar
  g.t1->RandomSubmission();      // the armbar
  g.Run(3.1f);
  ASSERT_TRUE(g.contest->Player1_DMG_MiniGame);
  const float beforeTaps = g.s.p2.health->life;
  for (int i = 0; i < 5; ++i) g.contest->ButtonPushEnergy();  // every tap hurts
  // Five taps with a unit of 30 must cost more than 5 x 30 x 0.7 = 105 life.
  EXPECT_LT(g.s.p2.health->life, beforeTaps - 5 * 30 * 0.7f);
  g.Run(6.0f);  // the contest times out: the submission ends and both get up
  EXPECT_FALSE(g.contest->Player1_DMG_MiniGame);
  g.Run(3.0f);
  EXPECT_FALSE(g.ai->GroundBool2);
  EXPECT_TRUE(g.s.touch->enabled());
  EXPECT_FALSE(g.groundBar->activeSelf());
  EXPECT_FALSE(g.Body(g.s.p1)->isKinematic);
  EXPECT_TRUE(g.Body(g.s.p1)->useGravity);
  EXPECT_TRUE(g.Solid(g.s.p1));
  EXPECT_EQ(1, g.s.p1.root->GetComponent<mma::LookAtScript>()->enabled());
  eng::Log::RemoveListener(listener);
  // The log tells the phase in order.
  size_t at = 0;
  // The position is kept from one text to the next, so each must appear no earlier than the one
  // before it. If one is missing the search runs to the end and the texts after it fail too, so
  // the first failure reported is the one to look at.
  for (const char* step : {"Player1 starts a takedown", "takedown landed, the player on top", "hammer",
                           "strike 3, damage -40.0", "ArmbarAttacker", "getting up in 1.95 s", "back to standing"}) {
    while (at < lines.size() && lines[at].find(step) == std::string::npos) ++at;
    EXPECT_LT(at, lines.size()) << step;
  }
}

}  // namespace
