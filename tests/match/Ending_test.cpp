/*
 * Plays the end of a fight and checks what it shows, books and stores. EndingRingSide calls
 * CheckGameMode alone, feeding it a game mode, stage entries and a winner, then reads the
 * celebration objects and the saved values. EndingFight builds a whole fight scene, starts the end
 * through Begin and steps the world while a log listener collects the sequence's steps with their
 * real times. Tests compare that timeline or look at the scene between two steps. Preferences,
 * save files and the time scale are static, so the fixtures reset them around each test.
 */
#include "match/Ending.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fighters/AICombat.h"
#include "fighters/AIMovement.h"
#include "fighters/Controller.h"
#include "fighters/CountDown.h"
#include "fighters/FighterStats.h"
#include "fighters/HealthScript.h"
#include "fighters/InputScript.h"
#include "fighters/LookAtScript.h"
#include "fighters/SpawnScript.h"
#include "fighters/Tackle.h"
#include "fighters/TouchScript.h"
#include "match/Announcer.h"
#include "match/CameraScript.h"
#include "match/ReplayCams.h"
#include "match/Sounds.h"
#include "match/StartScript.h"
#include "match/WinBoard.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/CapsuleCollider.h"
#include "platform/Log.h"
#include "platform/MeshRenderer.h"
#include "platform/PrefStore.h"
#include "platform/Ragdoll.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/Render.h"
#include "platform/Replay.h"
#include "platform/Resources.h"
#include "platform/Rigidbody.h"
#include "platform/SaveStore.h"
#include "platform/SkinnedMeshRenderer.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "shell/AI_Options.h"
#include "shell/PlaySingleAudio.h"

namespace {

using eng::Prefs;
using eng::SaveFiles;

// The ring-side step of the final ring scene, with the celebration objects of the scene.
class EndingRingSide : public ::testing::Test {
 protected:
  // Tests with a case table call this again for each case. The world stays the same and gains
  // another set of objects with the same names, so tests must go through the members, which point
  // at the newest set, and not search by name.
  void SetUp() override {
    Prefs::DeleteAll();
    SaveFiles::DeleteAll();
    controller = world.CreateObject("Controller");
    controller->SetActive(false);  // only the ring-side step runs here
    ending = controller->AddComponent<mma::Ending>();
    ending->Player1GO = world.CreateObject("P1");
    ending->Player2GO = world.CreateObject("P2");
    // Player 2 starts hidden, so a celebration has to switch the loser's figure on as well as move
    // it.
    ending->Player2GO->SetActive(false);
    ending->BigCelebrationPosition = world.CreateObject("CelebrationSpot");
    // The x values 1 here and -1 on the winner's place are the marks that Celebrated tests for. If
    // either position changes, that check has to change with it.
    ending->BigCelebrationPosition->transform().SetPosition({1, 0, 2});
    ending->WinnerPlaceEndGO = world.CreateObject("WinnerPlace");
    ending->WinnerPlaceEndGO->transform().SetPosition({-1, 0, 3});
    confetti = world.CreateObject("Confetti");
    confetti->SetActive(false);
    ringLights = world.CreateObject("RingLights");
    // The null entry makes the celebration step over an unassigned slot in the list.
    ending->BigCelebrationShow = {confetti, nullptr};
    ending->BigCelebrationHide = {ringLights};
    ending->BigCelebration_130 = world.CreateObject("LastStage");
    ending->BigCelebration_130->SetActive(false);
  }
  void Mode(const char* mode) { SaveFiles::Save("Current_GameMode.txt?tag=Name", mode); }
  // True when the whole celebration took place: the show list is on, the hide list is off,
  // FinalStageMatch is stored, player 1 stands on the spot and player 2 is visible on the other
  // place. One missing effect makes it false, so a false result alone does not prove that nothing
  // changed.
  bool Celebrated() const {
    return confetti->activeSelf() && !ringLights->activeSelf() && Prefs::GetInt("FinalStageMatch") == 1 &&
           ending->Player1GO->transform().position().x == 1 && ending->Player2GO->activeSelf() &&
           ending->Player2GO->transform().position().x == -1;
  }

  eng::World world{3};
  eng::GameObject* controller = nullptr;
  mma::Ending* ending = nullptr;
  eng::GameObject* confetti = nullptr;
  eng::GameObject* ringLights = nullptr;
};

TEST_F(EndingRingSide, CareerMilestonesCelebrate) {
  // The stored count is one below the stage being won: 59 means the 60th win, which celebrates
  // with a belt, and 69 the 70th, which celebrates without one. 58 and 64 are ordinary stages.
  // Only 149 of these cases also switches on BigCelebration_130, whatever number its name carries.
  const struct {
    int stored;  // stages won before the fight
    bool celebrate, belt, lastStage;
  } cases[] = {
      {58, false, false, false}, {59, true, true, false}, {64, false, false, false},
      {69, true, false, false},  {99, true, true, false}, {149, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    // Clears the preferences and builds fresh objects, so FinalStageMatch, Career_IsBelt and the
    // confetti of the previous case cannot leak into this one.
    SetUp();
    Mode("Career");
    Prefs::SetString("Current_Career_Fighter", "My_LW_Fighter");
    SaveFiles::Save("My_LW_FighterCareer.txt?tag=CareerStage", c.stored);
    // The selected opponent's stage equals the stored one, which marks the fight as the next open
    // stage and not a repeat of an earlier one.
    Prefs::SetInt("My_Selected_Opponent_Career_Stage", c.stored);
    ending->Player1WinsBool = true;
    ending->CheckGameMode();
    EXPECT_EQ(Celebrated(), c.celebrate);
    EXPECT_EQ(ending->isBelt, c.belt);
    EXPECT_EQ(Prefs::GetInt("Career_IsBelt"), c.belt ? 1 : 0);
    EXPECT_EQ(ending->BigCelebration_130->activeSelf(), c.lastStage);
    EXPECT_EQ(SaveFiles::LoadInt("My_LW_FighterCareer.txt?tag=CareerStage"), c.stored);  // the board advances it
  }
}

TEST_F(EndingRingSide, AReplayedOrLostCareerStageCelebratesNothing) {
  Mode("Career");
  Prefs::SetString("Current_Career_Fighter", "My_LW_Fighter");
  SaveFiles::Save("My_LW_FighterCareer.txt?tag=CareerStage", 59);
  // The career stands at 59, a celebrating stage, but the opponent comes from stage 12, so the win
  // is a replay and earns nothing.
  Prefs::SetInt("My_Selected_Opponent_Career_Stage", 12);
  ending->Player1WinsBool = true;
  ending->CheckGameMode();
  EXPECT_FALSE(Celebrated());
  EXPECT_EQ(Prefs::GetInt("Career_IsBelt"), 0);

  // Now the stages match and only the lost fight stands against a celebration. No second SetUp is
  // needed, because the first call changed none of the things checked.
  Prefs::SetInt("My_Selected_Opponent_Career_Stage", 59);
  ending->Player1WinsBool = false;
  ending->CheckGameMode();
  EXPECT_FALSE(Celebrated());
}

TEST_F(EndingRingSide, WonFinalsCelebrateOnceKeyedByMode) {
  // Each row names the entry that holds the mode's progress and the preference that holds the
  // selected stage. The challenges celebrate at stage 6 and the tournaments at 2; the MW row at 5
  // and the second HW row at 1 are one stage short.
  const struct {
    const char* mode;
    const char* entry;
    const char* selected;
    int stage;
    const char* key;  // "" when the mode has none
    bool celebrate;
  } cases[] = {
      {"LW_Challenge", "Challenge_Stage_LW.txt?tag=Stage", "My_Slected_Opponent_Stage", 6, "Challange_LW_Once", true},
      {"Rumble_Challenge", "Challenge_Stage_Rumble.txt?tag=Stage", "My_Slected_Opponent_Stage", 6,
       "Challange_Rumble_Once", true},
      {"MW_Challenge", "Challenge_Stage_MW.txt?tag=Stage", "My_Slected_Opponent_Stage", 5, "Challange_MW_Once", false},
      {"LW_Tournament", "Tournament_Stage_LW.txt?tag=Stage", "My_Slected_Opponent_Stage_Tournament", 2,
       "Tournament_LW_Once", true},
      {"HW_Tournament", "Tournament_Stage_HW.txt?tag=Stage", "My_Slected_Opponent_Stage_Tournament", 2, "", true},
      {"HW_Tournament", "Tournament_Stage_HW.txt?tag=Stage", "My_Slected_Opponent_Stage_Tournament", 1, "", false},
      // The play-off final is read from the play-off stage the board advances.
      {"CyberLeague_PlayOffs", "My_Cyber_League.txt?tag=PlayOffStage", "My_Slected_Opponent_Stage_League", 2, "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " stage " + std::to_string(c.stage));
    SetUp();
    Mode(c.mode);
    SaveFiles::Save(c.entry, c.stage);
    // The selected stage is set equal to the stored one, so that the stage number alone decides
    // between the rows.
    Prefs::SetInt(c.selected, c.stage);
    ending->Player1WinsBool = true;
    ending->CheckGameMode();
    EXPECT_EQ(Celebrated(), c.celebrate);
    // In these modes a belt goes with every celebrated final, unlike the career, where stage 69
    // celebrates without one.
    EXPECT_EQ(Prefs::GetInt("Career_IsBelt"), c.celebrate ? 1 : 0);
    // Modes with no key of their own have nothing to look up, so the check is left out for them.
    if (*c.key) {
      EXPECT_EQ(Prefs::GetInt(c.key), c.celebrate ? 1 : 0);
    }
    // The stage must stay as it was: this step reads the progress but does not advance it.
    EXPECT_EQ(SaveFiles::LoadInt(c.entry), c.stage);
  }
}

TEST_F(EndingRingSide, AFinalPlayedFromAnotherStageOrLostCelebratesNothing) {
  Mode("LW_Challenge");
  SaveFiles::Save("Challenge_Stage_LW.txt?tag=Stage", 6);
  // Stage 6 is open, but the opponent chosen is from stage 4, so the win does not count as the
  // final.
  Prefs::SetInt("My_Slected_Opponent_Stage", 4);
  ending->Player1WinsBool = true;
  ending->CheckGameMode();
  EXPECT_FALSE(Celebrated());

  Prefs::SetInt("My_Slected_Opponent_Stage", 6);
  ending->Player1WinsBool = false;
  ending->CheckGameMode();
  EXPECT_FALSE(Celebrated());
  // The once key must stay unset after both calls, or a later real win of the final would find it
  // already taken.
  EXPECT_EQ(Prefs::GetInt("Challange_LW_Once"), 0);
}

TEST_F(EndingRingSide, LeagueFightsAreBookedWonOrLost) {
  Mode("CyberLeague");
  // The player's own table row is number 15 and the opponent's is 4 here. A fight gives its winner
  // 2 points and its loser one lost fight, whichever side the player was on.
  Prefs::SetInt("League_OpponnentID", 4);
  // The league stage lives under "MY_Cyber_League.txt", while the play-off stage uses
  // "My_Cyber_League.txt". The spellings differ in case and have to be kept as they are.
  SaveFiles::Save("MY_Cyber_League.txt?tag=Stage", 2);
  SaveFiles::Save("My_Cyber_League_Current_Opponent.txt?tag=Power", 70.0f);
  ending->Player1WinsBool = false;
  ending->CheckGameMode();
  EXPECT_EQ(SaveFiles::LoadInt("My_Cyber_League_Opponents.txt?tag=Points4"), 2);
  EXPECT_EQ(SaveFiles::LoadInt("My_Cyber_League_Opponents.txt?tag=Points15"), 0);
  EXPECT_EQ(SaveFiles::LoadInt("My_Cyber_League_Opponents.txt?tag=LostFights15"), 1);
  // The stage moves from 2 to 3 although the fight was lost: the league goes on either way. The
  // new number is also put in the LeagueStage preference.
  EXPECT_EQ(Prefs::GetInt("LeagueStage"), 3);
  // The current opponent's record is removed once the fight is booked, so the next fight cannot
  // read the old one.
  EXPECT_FALSE(SaveFiles::Exists("My_Cyber_League_Current_Opponent.txt"));

  // The second call books on top of the first. Row 15 then has 2 matches played and 2 points, row
  // 4 has its first lost fight, and the stage goes from 3 to 4.
  ending->Player1WinsBool = true;
  ending->CheckGameMode();
  EXPECT_EQ(SaveFiles::LoadInt("My_Cyber_League_Opponents.txt?tag=Points15"), 2);
  EXPECT_EQ(SaveFiles::LoadInt("My_Cyber_League_Opponents.txt?tag=MatchesPlayed15"), 2);
  EXPECT_EQ(SaveFiles::LoadInt("My_Cyber_League_Opponents.txt?tag=LostFights4"), 1);
  EXPECT_EQ(SaveFiles::LoadInt("MY_Cyber_League.txt?tag=Stage"), 4);
  EXPECT_FALSE(Celebrated());
}

TEST_F(EndingRingSide, OtherModesAndLostStagedFightsChangeNothing) {
  for (const char* mode : {"QuickFight", "Multiplayer", "LW_Tournament", ""}) {
    SCOPED_TRACE(mode);
    SetUp();
    Mode(mode);
    ending->Player1WinsBool = false;
    ending->CheckGameMode();
    // The confetti is checked by itself because Celebrated would also be false after a partial
    // celebration.
    EXPECT_FALSE(confetti->activeSelf());
    // HasKey is used because GetInt could not tell a key that was never written from one written
    // as 0.
    EXPECT_FALSE(Prefs::HasKey("LeagueStage"));
    EXPECT_FALSE(Prefs::HasKey("FinalStageMatch"));
  }
}

}  // namespace

namespace {

using eng::GameObject;
using eng::Vec3;

// A joint of the fighter models' ragdoll bodies.
class RagdollBodyJoint : public eng::Component {
  MMA_COMPONENT(RagdollBodyJoint)
};
MMA_REGISTER_COMPONENT(RagdollBodyJoint) {}

struct Step {
  std::string what;
  float at;  // real seconds since the end began
};

// The fight scene around "Controller" as the end of the fight finds it: two fighters on their
// models with ragdolls, cameras, the replay panel and skip control, referees, crews, announcer,
// recorder and the results board. `Begin` ends the fight; every "Ending: " line is kept with the
// real time it was written at.
class EndingFight : public ::testing::Test {
 protected:
  // Destroys the old world before building the next, so two never exist together. Tests that loop
  // over cases must call TearDown before calling this again: a second listener would otherwise be
  // added and each step recorded twice.
  void SetUp() override {
    steps.clear();
    world.reset();
    world = std::make_unique<eng::World>(11);
    eng::Prefs::DeleteAll();
    eng::SaveFiles::DeleteAll();
    // Keeps lines that begin with "Ending: " and strips that prefix of 8 characters and the
    // trailing time. A line "Ending: ring scene at 4.15" is kept as "ring scene".
    listener_ = eng::Log::AddListener([this](const eng::LogLine& line) {
      if (line.text.rfind("Ending: ", 0) != 0) return;
      // The search runs from the end, because a step's own words may contain " at ", as in "replay
      // at playback speed 0.5". If nothing is found, the count is huge and substr keeps the rest
      // of the line.
      const size_t at = line.text.rfind(" at ");
      steps.push_back({line.text.substr(8, at - 8), eng::Time::unscaledTime() - begunAt});
    });
    Build();
  }
  void TearDown() override {
    eng::Log::RemoveListener(listener_);
    // A test may stop in the middle of slow motion. The time scale is static, so the next test
    // would otherwise run slowed.
    eng::Time::SetTimeScale(1);
  }

  GameObject* Obj(const char* name, GameObject* parent = nullptr, bool active = true) {
    GameObject* o = world->CreateObject(name, parent);
    if (!active) o->SetActive(false);
    return o;
  }
  GameObject* Place(const char* name, const Vec3& at, float yaw = 0) {
    GameObject* o = Obj(name);
    o->transform().SetPosition(at);
    o->transform().SetRotation(eng::Quat::Euler(0, yaw, 0));
    return o;
  }
  // Cameras start inactive unless asked otherwise, so a camera found active in a test was switched
  // on by the sequence.
  GameObject* Cam(const char* name, bool active = false, GameObject* parent = nullptr) {
    GameObject* o = Obj(name, parent, active);
    o->AddComponent<eng::Camera>();
    o->AddComponent<eng::Animator>()->SetController("EndingPresentation");
    return o;
  }
  GameObject* Button(const char* name, GameObject* parent, const char* method) {
    GameObject* o = Obj(name, parent);
    o->AddComponent<eng::RectTransform>()->SetScreenRect({0, 0, 100, 100});
    // The click is stored as object, component and method names. The skip and camera buttons can
    // therefore be built before the "Controller" object exists.
    eng::PersistentCall call;
    call.target = "Controller";
    call.component = "Ending";
    call.method = method;
    o->AddComponent<eng::Button>()->onClick.persistentCalls.push_back(call);
    return o;
  }
  GameObject* Fighter(bool one) {
    // The fighters stand 1.1 apart on the z axis, and player 2 is turned by 180 degrees towards
    // player 1.
    GameObject* f = Place(one ? "P1" : "P2", {0, 0, one ? -0.55f : 0.55f}, one ? 0 : 180);
    f->tag = one ? "Player1" : "Player2";
    f->AddComponent<eng::Rigidbody>()->useGravity = false;
    f->AddComponent<eng::AudioSource>()->playOnAwake = false;
    // The two hit capsules have different names, and the ring scene test finds them by those
    // names. Both start with a height of 1.8, against which the loser's changed height is
    // compared.
    auto* hitBody = Obj(one ? "Capsule (2)" : "Capsule", f)->AddComponent<eng::CapsuleCollider>();
    hitBody->isTrigger = true;
    hitBody->center = {0, 0.9f, 0};
    hitBody->height = 1.8f;
    GameObject* model = world->Instantiate(*eng::Resources::Load("PrefabMeshes/Base"), f);
    // Three bones get a collider that starts off. The fall test expects the spine's to be switched
    // on and the forearm's to stay off, so both kinds of bone are needed.
    for (const char* bone : {"mixamorig:Spine", "mixamorig:LeftArm", "mixamorig:LeftForeArm"}) {
      auto* capsule = Obj("BoneCapsule", eng::FindDeepChild(*model, bone))->AddComponent<eng::CapsuleCollider>();
      capsule->radius = 0.08f;
      capsule->height = 0.25f;
      capsule->SetEnabled(false);
    }
    // Carries the physics parts of the ragdoll. After the fall they are removed from player 2 but
    // kept on player 1, which two tests check.
    GameObject* body = Obj("RagdollBody", model);
    body->AddComponent<eng::Rigidbody>()->isKinematic = true;
    body->AddComponent<RagdollBodyJoint>();
    model->AddComponent<eng::Ragdoll>()->SetEnabled(false);
    auto* mesh = eng::FindDeepChild(*model, "Mesh")->GetComponent<eng::SkinnedMeshRenderer>();
    // A local copy is edited and set back on this renderer. The order of the names matters, since
    // the face is driven by index: "Smile" is 0 and "Jaw" is 8.
    eng::Mesh face = mesh->sharedMesh;
    face.blendShapeNames = {"Smile", "a", "b", "c", "d", "e", "f", "g", "Jaw"};  // the face shapes are 0 and 8
    mesh->SetSharedMesh(face);
    auto* beard = eng::FindDeepChild(*model, "Beard Full")->GetComponent<eng::SkinnedMeshRenderer>();
    eng::Mesh beardMesh = beard->sharedMesh;
    // Appended to whatever shapes the beard already has, so its index is not fixed and has to be
    // looked up by name.
    beardMesh.blendShapeNames.push_back("MouthOpen");
    beard->SetSharedMesh(beardMesh);
    // Hidden at first, so that a visible belt in the online test can be put down to the ending.
    eng::FindDeepChild(*model, "Belt")->SetActive(false);
    auto* health = f->AddComponent<mma::HealthScript>();
    health->SetEnabled(false);
    health->PlayerAnimator = model->GetComponent<eng::Animator>();
    health->PlayerMeshM = mesh;
    // The getting-up camera and the count object start active, and the ring scene must hide both.
    health->GettingUpCamGO = Obj("GettingUpCam", f);
    health->countDownS = Obj("Count", f)->AddComponent<mma::CountDown>();
    f->AddComponent<mma::InputScript>()->SetEnabled(false);
    f->AddComponent<mma::LookAtScript>();
    f->AddComponent<mma::Tackle>();
    // Only player 2 has the computer's components, so freezing the fighters must also work for one
    // that lacks them.
    if (!one) {
      f->AddComponent<mma::AICombat>()->SetEnabled(false);
      f->AddComponent<mma::AIMovement>()->SetEnabled(false);
    }
    return f;
  }

  // Builds the scene in order of need: the fighters before the objects that point at them, and the
  // controller with its components near the end, when the things it refers to exist. The ending
  // component is wired last, and its fields are complete before the first frame is stepped.
  void Build() {
    recorder = Obj("Recorder")->AddComponent<eng::ReplayRecorder>();
    // Bounds the recording at 8 seconds, which at half playback speed is at most 16 seconds of
    // replay. The test that waits for the playback to run out relies on this limit.
    recorder->maxSeconds = 8;
    recorder->targetTags = {"Player1", "Player2"};
    p1 = Fighter(true);
    p2 = Fighter(false);
    p1->GetComponent<mma::LookAtScript>()->OtherOpponent = p2;
    p2->GetComponent<mma::LookAtScript>()->OtherOpponent = p1;

    GameObject* canvas = Obj("Canvas");
    canvas->AddComponent<eng::Canvas>();
    canvas->AddComponent<eng::RectTransform>()->SetScreenRect({0, 0, 1920, 1080});
    panel = Obj("RecordingPanel", canvas);
    panel->AddComponent<eng::RectTransform>()->SetScreenRect({0, 0, 1920, 200});
    Button("SkipReplay", panel, "SkipRecording");
    Button("CamRight", panel, "SwitchReplayRight");
    Button("CamLeft", panel, "SwitchReplayLeft");
    panel->SetActive(false);
    skip = Button("SkipEnding", canvas, "SkipEnding");
    skip->SetActive(false);
    board = Obj("WinBoard", canvas, false);
    board->AddComponent<mma::WinBoard>()->SetEnabled(false);  // its own start belongs to its tests
    connection = Obj("ConnectionText", canvas, false)->AddComponent<eng::Text>();

    sounds = Obj("Sounds")->AddComponent<mma::Sounds>();
    sounds->gameObject()->AddComponent<eng::AudioSource>()->playOnAwake = false;
    GameObject* commentator = Obj("Commentator", sounds->gameObject());
    sounds->comSource = commentator->AddComponent<eng::AudioSource>();
    // Clips are registered under readable names, because Played looks them up by name in the audio
    // history.
    sounds->KOComSounds = {eng::AudioClips::Add("Com KO", 2)};
    announcer = Obj("Announcer");
    announcer->AddComponent<eng::AudioSource>()->playOnAwake = false;
    auto* lines = announcer->AddComponent<mma::Announcer>();
    lines->KO_Sound_Clip = eng::AudioClips::Add("Ann KO", 2);
    lines->TKO_Sound_Clip = eng::AudioClips::Add("Ann TKO", 2);
    lines->Winner_By_Decission = eng::AudioClips::Add("Ann Decision", 2);
    lines->Winner_By_Submission = eng::AudioClips::Add("Ann Submission", 2);
    GameObject* crowd = Obj("ArenaCrowd");
    hdCrowd = Obj("HDCrowd", crowd, false);
    auto* options = Obj("Options")->AddComponent<AI_Options>();
    options->SetEnabled(false);
    options->currentCrowd = crowd;
    bell = Obj("TripleBell", nullptr, false)->AddComponent<eng::AudioSource>();
    bell->clip = eng::AudioClips::Add("Triple Bell", 3);
    GameObject* ambience = Obj("Ambience");
    ambience->AddComponent<eng::AudioSource>()->playOnAwake = false;
    ambience->AddComponent<PlaySingleAudio>()->SoundFile = eng::AudioClips::Add("Ambience", 10);

    controller = Obj("Controller");
    controller->AddComponent<eng::AudioSource>()->playOnAwake = false;
    start = controller->AddComponent<mma::StartScript>();
    // Start, controller, touch and spawn scripts are all disabled here: the ending uses their
    // fields, while their own behaviour would disturb the timeline. One test switches two of them
    // on to see them turned off.
    start->SetEnabled(false);
    controller->AddComponent<mma::Controller>()->SetEnabled(false);
    controller->AddComponent<mma::TouchScript>()->SetEnabled(false);
    spawn = controller->AddComponent<mma::SpawnScript>();
    spawn->SetEnabled(false);
    stats1 = Obj("Stats1")->AddComponent<FighterStats>();
    stats2 = Obj("Stats2")->AddComponent<FighterStats>();
    // The surname appears in the text shown when an online opponent leaves, and comes from player
    // 2's stats.
    stats2->Surname = "Okafor";
    spawn->Script_Prefab_Player1 = stats1;
    spawn->Script_Prefab_Player2 = stats2;
    start->SoundsGO = sounds->gameObject();
    start->playerConnText = connection;
    start->endStaff = Obj("EndStaff", nullptr, false);
    start->BlueCrew = Obj("BlueCrew");
    start->RedCrew = Obj("RedCrew");
    for (GameObject* crew : {start->BlueCrew, start->RedCrew}) {
      for (int i = 0; i < 2; ++i) Obj("Member", crew)->AddComponent<eng::Animator>();
    }
    start->blueCrewAnim = start->redCrewAnim = "CornerCrew";
    start->refEnding = "Referee";
    start->FogEffectGO = Obj("Fog", nullptr, false);
    start->Normal_Fog = Obj("NormalFog");
    start->Ring_Mesh = Obj("Ring")->AddComponent<eng::MeshRenderer>();
    start->Ring_Mesh->SetMaterials({world->GetSystem<eng::RenderSystem>().NewMaterial(eng::Material("Ring"))});
    start->Ref = Obj("Ref");
    // This referee has an animator without a controller, while the ring referee below has
    // "Referee". The arena view test relies on the difference to see the controller handed over.
    start->Ref->AddComponent<eng::Animator>();
    start->Ref_AI = Obj("RingRef");
    start->Ref_AI->AddComponent<eng::Animator>()->SetController("Referee");

    ending = controller->AddComponent<mma::Ending>();
    mma::Ending& e = *ending;
    e.Player1GO = p1;
    e.Player2GO = p2;
    e.EndingFlashingUI = Obj("Flash", canvas, false);
    e.EndingFlashingUI->AddComponent<eng::Animator>()->SetController("EndingPresentation");
    e.AnnouncerGO = announcer;
    e.LaserLightsGO = Obj("Lasers", nullptr, false);
    e.trippleBellEnd = bell;
    e.optionsScript = options;
    e.KO_Sound = eng::AudioClips::Add("KO Hit", 1);
    e.AmbientSoundGO = ambience;
    e.MainCamGO = Cam("MainCam", true);
    e.MainCamGO->GetComponent<eng::Animator>()->SetEnabled(false);
    e.MainCamGO->AddComponent<mma::CameraScript>()->SetEnabled(false);
    e.KO_Sound_Source = Obj("EndingSounds");
    e.KO_Sound_Source->AddComponent<eng::AudioSource>()->playOnAwake = false;
    e.EndingThemeSound = eng::AudioClips::Add("Ending Theme", 12);
    e.UI_BtnsGO = Obj("FightButtons", canvas);
    // The null second entry checks that hiding the fight's displays skips an empty slot.
    e.ResetGOs = {Obj("LifeBars", canvas), nullptr};
    e.JoyStickGO = Obj("Joystick", canvas);
    e.victoryRopes = Place("Ropes", {2, 0, 2}, 45);
    e.PosLooser = Place("LoserSeat", {-2, 0, -2}, 30);
    e.EndingCam1GO = Cam("RingSceneCam");
    e.LogoTransitionGO = Obj("Logo", canvas, false);
    e.LogoTransitionGO->AddComponent<eng::Animator>()->SetController("EndingPresentation");
    e.fenceSequence = Obj("Fence", nullptr, false);
    e.replayDisclaimerText = Obj("Caption", canvas, false);
    e.EndingCamArenaView = Cam("ArenaView");
    // Whatever the names say, player 2 is placed at WinnerPlaceEndGO and player 1 at
    // LooserPlaceEndGO in the final scene, no matter who won.
    e.WinnerPlaceEndGO = Place("WinnerPlace", {0.8f, 0, 0}, -90);
    e.LooserPlaceEndGO = Place("LoserPlace", {-0.8f, 0, 0}, 90);
    e.Crowd3D = Obj("Crowd3D", nullptr, false);
    e.Crowd2D = Obj("Crowd2D");
    e.LastCamGO = Cam("LastCam");
    e.VeryLastCamAngle = Cam("VeryLastCam");
    e.VeryLastCamAngle->GetComponent<eng::Animator>()->SetEnabled(false);
    e.WinboardGO = board;
    e.SkipGO = skip;
    // Opens the whole range of winner celebrations, 100 to 103. Without it the range begins at
    // 102.
    e.BigCelebrationBool = true;
    e.refEndPos = Place("RefPlace", {0, 0, 0.6f}, 180);
    e.recordScript = recorder->gameObject();
    e.recordingPanel = panel;
    e.pitchedReplayPunch = {eng::AudioClips::Add("Slow Punch", 0.7f)};
    for (const char* name : {"ReplayCamA", "ReplayCamB", "ReplayCamC"}) {
      GameObject* cam = Cam(name);
      // Disabled until the replay begins, so the replay test can see that the sequence enables all
      // of them.
      cam->AddComponent<mma::ReplayCams>()->SetEnabled(false);
      e.replayCams.push_back(cam);
    }
    e.ReplayCamGO1 = Cam("Replay1");
    e.ReplayCamGO2 = Cam("Replay2");
    e.ReplayCamGO3 = Cam("Replay3");
    // The sub cameras are active themselves but sit under inactive parents, so they come on
    // together with the parent.
    e.ReplayCamGO1_SubCam = Cam("Sub", true, e.ReplayCamGO1);
    e.ReplayCamGO2_SubCam = Cam("Sub", true, e.ReplayCamGO2);
    e.ReplayCamGO3_SubCam = Cam("Sub", true, e.ReplayCamGO3);
    e.KO_Winner_Transform = Place("KOWinner", {0, 0, -0.5f});
    e.KO_Looser_Transform = Place("KOLoser", {0, 0, 0.5f}, 180);
    // 30 frames of 1/60 s put half a second into the recorder, which the test of the recorded
    // length counts on.
    Frames(30);  // half a second of fight before the end
  }

  enum class Kind { KnockOut, TechnicalKnockOut, Submission, GroundKnockOut, Decision };
  // Turns a kind of ending into the flags the sequence reads. A knock-out on the ground sets both
  // KO_Bool and EndingOnGroundBool, a submission sets WinnerBySubmission and EndingOnGroundBool.
  // Every flag is assigned, so nothing remains from an earlier call.
  void Begin(Kind kind, bool player1Wins, int lastPunch = 6) {
    ending->Player1WinsBool = player1Wins;
    ending->KO_Bool = kind == Kind::KnockOut || kind == Kind::GroundKnockOut;
    ending->TKO_Bool = kind == Kind::TechnicalKnockOut;
    ending->WinnerBySubmission = kind == Kind::Submission;
    ending->EndingOnGroundBool = kind == Kind::Submission || kind == Kind::GroundKnockOut;
    ending->WinnerByDecissionBool = kind == Kind::Decision;
    // Has to be taken before the start, since the first steps are logged inside StartEndScene and
    // must come out at time 0.
    begunAt = eng::Time::unscaledTime();
    ending->StartEndScene(kind == Kind::Decision ? 0 : lastPunch);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Step(1.0f / 60.0f);
  }
  // Runs until `t` real seconds after the end began.
  void RunTo(float t) {
    while (eng::Time::unscaledTime() - begunAt < t - 1e-4f) world->Step(1.0f / 60.0f);
  }
  bool PressSkipReplay() { return eng::Widgets::Press(*world, "Canvas/RecordingPanel/SkipReplay"); }

  // Counts steps by the beginning of their text, so "replay" matches both "replay at playback
  // speed" and "replay skipped", while "replay at" matches the first alone.
  int Count(const std::string& prefix) const {
    return static_cast<int>(
        std::count_if(steps.begin(), steps.end(), [&](const Step& s) { return s.what.rfind(prefix, 0) == 0; }));
  }
  // Gives the time of the first matching step, or -1 if there is none. A repeated step is not
  // noticed here, so tests use Count for that.
  float At(const std::string& prefix) const {
    for (const Step& s : steps) {
      if (s.what.rfind(prefix, 0) == 0) return s.at;
    }
    return -1;
  }
  // Goes through the health component, so it returns the model's animator and not one on the
  // fighter's root object.
  eng::Animator* AnimatorOf(GameObject* fighter) const {
    return fighter->GetComponent<mma::HealthScript>()->PlayerAnimator;
  }
  eng::Ragdoll* RagdollOf(GameObject* fighter) const {
    return eng::FindDeepChild(*fighter, "Base(Clone)")->GetComponent<eng::Ragdoll>();
  }
  bool Played(const std::string& clip) const {
    // Looks through the history of plays, so a clip counts even if it has already finished.
    const auto& h = eng::Audio::History();
    return std::any_of(h.begin(), h.end(), [&](const eng::AudioPlay& p) { return p.clip == clip; });
  }

  std::unique_ptr<eng::World> world;
  std::vector<Step> steps;
  float begunAt = 0;
  GameObject* controller = nullptr;
  GameObject* p1 = nullptr;
  GameObject* p2 = nullptr;
  GameObject* panel = nullptr;
  GameObject* skip = nullptr;
  GameObject* board = nullptr;
  GameObject* announcer = nullptr;
  GameObject* hdCrowd = nullptr;
  eng::Text* connection = nullptr;
  eng::AudioSource* bell = nullptr;
  mma::Sounds* sounds = nullptr;
  mma::StartScript* start = nullptr;
  mma::SpawnScript* spawn = nullptr;
  FighterStats* stats1 = nullptr;
  FighterStats* stats2 = nullptr;
  eng::ReplayRecorder* recorder = nullptr;
  mma::Ending* ending = nullptr;

 private:
  int listener_ = 0;
};

// Two frames of 1/60 s last 0.0333 s, so the tolerance is just above two frames.
constexpr float kFrame = 0.035f;  // a wait resumes on the first frame at or after its time

// Compares only the beginning of a logged text, as long as the wanted one, so a row may leave out
// the end of a line. The size is asserted first because the loop indexes both lists. A failed
// assertion returns from this function alone, and the calling test goes on.
void ExpectTimeline(const std::vector<Step>& got, const std::vector<Step>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].what.substr(0, want[i].what.size()), want[i].what) << "step " << i;
    EXPECT_NEAR(got[i].at, want[i].at, kFrame) << want[i].what;
  }
}

TEST_F(EndingFight, StandUpKnockOutWaitsOnTheReplayUntilTheSkipButton) {
  Begin(Kind::KnockOut, true);
  // Thirty seconds is past the longest possible playback: it starts at 8.65 s and lasts at most 16
  // s. The panel being still up shows that the end of the recording does not move the sequence on.
  RunTo(30);
  EXPECT_TRUE(panel->activeSelf()) << "nothing but the skip button ends the replay";
  EXPECT_FALSE(ending->finalSceneStarted());
  // The skip happens at this time, so the later steps are expected relative to s: the arena view
  // at once, the final scene 5 s later, the verdict after another 0.5 s and the board 4 s after
  // that.
  const float s = eng::Time::unscaledTime() - begunAt;
  ASSERT_TRUE(PressSkipReplay());
  // Times passed here count from the start of the end, not from now, which is why s is added.
  RunTo(s + 10);
  // The early waits run in game time at half speed, so the fall at 0.6 s real is 0.3 s of game
  // time and the end of slow motion at 2.9 s is 1.45 s. From there on both clocks run alike.
  ExpectTimeline(steps, {{"start, knock-out, player 1 wins, last attack 6", 0},
                         {"slow motion, time scale 0.5", 0},
                         {"ragdoll fall of player 2", 0.6f},
                         {"ragdoll colliders of player 2 on", 0.8f},
                         {"winner's knock-out reaction", 1.0f},
                         {"ragdoll of player 2 relaxed", 2.0f},
                         {"slow motion over, time scale 1", 2.9f},
                         {"triple bell", 3.45f},
                         {"ring scene", 4.15f},
                         {"ragdoll of player 2 off", 4.15f},
                         {"replay at playback speed 0.5", 8.65f},
                         {"replay skipped", s},
                         {"arena view", s},
                         {"final scene", s + 5},
                         {"verdict, knock-out, player 1 wins", s + 5.5f},
                         {"results board shown", s + 9.5f}});
  EXPECT_TRUE(board->activeSelf());
  EXPECT_FALSE(recorder->IsPlaying());
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
}

TEST_F(EndingFight, GroundEndingsGoFromTheRingSceneStraightToTheFinalScene) {
  const struct {
    Kind kind;
    const char* start;
    const char* verdict;
  } cases[] = {
      {Kind::Submission, "start, submission, player 2 wins", "verdict, submission, player 2 wins"},
      {Kind::GroundKnockOut, "start, knock-out on the ground", "verdict, knock-out on the ground"},
  };
  // Player 2 wins in both cases, so player 1 falls. That is why the timeline has no rows for
  // ragdoll colliders or relaxing, which belong to player 2's fall.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    steps.clear();
    Begin(c.kind, false);
    RunTo(14);
    // There is no arena view row: the final scene follows 4.5 s after the ring scene, at the point
    // where a standing knock-out would start its replay.
    ExpectTimeline(steps, {{c.start, 0},
                           {"slow motion, time scale 0.5", 0},
                           {"ragdoll fall of player 1", 0.6f},
                           {"winner's knock-out reaction", 1.0f},
                           {"slow motion over, time scale 1", 2.9f},
                           {"triple bell", 3.45f},
                           {"ring scene", 4.15f},
                           {"ragdoll of player 1 off", 4.15f},
                           {"skip to the final scene", 8.65f},
                           {"final scene", 8.65f},
                           {c.verdict, 9.15f},
                           {"results board shown", 13.15f}});
    EXPECT_FALSE(ending->replayPlayback()) << "no replay";
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(board->activeSelf());
    // The pair has to stay in this order, so that the log listener is removed before SetUp adds
    // the next one.
    TearDown();
    SetUp();
  }
}

TEST_F(EndingFight, DecisionGoesToTheArenaViewWithoutSlowMotionRagdollOrReplay) {
  float lowestScale = 1;
  Begin(Kind::Decision, true);
  // Steps frame by frame, because a short slow motion or a ragdoll on for a few frames could be
  // missed between two samples. 600 frames make 10 s, just past the board at 9.5 s.
  for (int i = 0; i < 60 * 10; ++i) {
    world->Step(1.0f / 60.0f);
    lowestScale = std::min(lowestScale, eng::Time::timeScale());
    ASSERT_FALSE(RagdollOf(p1)->enabled() || RagdollOf(p2)->enabled());
  }
  // With no fall to show, the arena view begins in the same call as the start. The bell rings
  // inside that view, 2 s in, and not before it.
  ExpectTimeline(steps, {{"start, decision, player 1 wins, last attack 0", 0},
                         {"skip to the final scene", 0},
                         {"arena view", 0},
                         {"triple bell", 2},
                         {"final scene", 5},
                         {"verdict, decision, player 1 wins", 5.5f},
                         {"results board shown", 9.5f}});
  EXPECT_FLOAT_EQ(lowestScale, 1);
  EXPECT_FALSE(ending->replayPlayback());
  EXPECT_EQ(Count("ring scene"), 0);
  EXPECT_TRUE(Played("Ann Decision"));
  EXPECT_TRUE(board->activeSelf());
}

TEST_F(EndingFight, SlowMotionHalvesTheClockFor1_45GameSecondsThenRestoresIt) {
  const float gameAt = eng::Time::time();
  Begin(Kind::KnockOut, true);
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.5f);
  RunTo(2.85f);
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.5f);
  // 2.85 s of real time at half speed is 1.425 s of game time, just short of the 1.45 s after
  // which the scale returns to 1.
  EXPECT_NEAR(eng::Time::time() - gameAt, 1.425f, 0.02f);
  RunTo(2.95f);
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
  // 1.45 s of slow motion and then 0.05 s at full speed make 1.5 s of game time.
  EXPECT_NEAR(eng::Time::time() - gameAt, 1.5f, 0.02f);
  auto* mainCam = ending->MainCamGO->GetComponent<eng::Camera>();
  EXPECT_FALSE(mainCam->colorCorrection);
  RunTo(9);
  // The replay runs at half speed on its own clock; the game's clock runs at full speed.
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
  EXPECT_FLOAT_EQ(recorder->playbackTimeScale(), 0.5f);
  // The playback clock is sampled together with the game clock: over one second of game time the
  // replay may move on only half a second.
  const double replayAt = recorder->playbackTime();
  const float gameNow = eng::Time::time();
  RunTo(10);
  EXPECT_NEAR(recorder->playbackTime() - replayAt, 0.5 * (eng::Time::time() - gameNow), 0.02);
  EXPECT_NEAR(eng::Time::time() - gameNow, 1.0f, 0.02f);
}

TEST_F(EndingFight, TheStartFreezesBothFightersAndTheComputer) {
  // Everything that the end has to stop is switched on first, and the chances get values other
  // than 0. Otherwise the checks below would pass without the end doing anything.
  controller->GetComponent<mma::Controller>()->SetEnabled(true);
  controller->GetComponent<mma::TouchScript>()->SetEnabled(true);
  p2->GetComponent<mma::AICombat>()->Blockchance = 40;
  p2->GetComponent<mma::AICombat>()->SetEnabled(true);
  p2->GetComponent<mma::AIMovement>()->SetEnabled(true);
  p1->GetComponent<mma::InputScript>()->DodgeChance = 30;
  AnimatorOf(p2)->SetBool("BlockUp", true);
  Begin(Kind::TechnicalKnockOut, true);
  EXPECT_FALSE(controller->GetComponent<mma::Controller>()->enabled());
  EXPECT_FALSE(controller->GetComponent<mma::TouchScript>()->enabled());
  EXPECT_FALSE(ending->JoyStickGO->activeSelf());
  EXPECT_FALSE(ending->UI_BtnsGO->activeSelf());
  EXPECT_FALSE(ending->ResetGOs[0]->activeSelf());
  for (GameObject* f : {p1, p2}) {
    EXPECT_TRUE(f->GetComponent<mma::Tackle>()->GameOverBool);
    EXPECT_FALSE(f->GetComponent<mma::Tackle>()->enabled());
    EXPECT_EQ(f->GetComponent<mma::InputScript>()->DodgeChance, 0);
    // Layer 5 is the one in which the ending's poses are looked up in other tests, so it needs
    // full weight to be seen.
    EXPECT_FLOAT_EQ(AnimatorOf(f)->GetLayerWeight(5), 1);
  }
  EXPECT_EQ(p2->GetComponent<mma::AICombat>()->Blockchance, 0);
  EXPECT_FALSE(AnimatorOf(p2)->GetBool("BlockUp"));
  EXPECT_FALSE(p2->GetComponent<mma::AICombat>()->enabled());
  EXPECT_FALSE(p2->GetComponent<mma::AIMovement>()->enabled());
  EXPECT_FALSE(p2->GetComponent<mma::LookAtScript>()->enabled()) << "the loser stops facing";
  EXPECT_TRUE(start->MP_MatchOver);
  EXPECT_TRUE(start->blockRef);
  EXPECT_EQ(ending->WinnerPlayer, p1);
  EXPECT_EQ(ending->LooserPlayer, p2);
  EXPECT_TRUE(Played("Com KO"));
  EXPECT_TRUE(Played("KO Hit"));
  EXPECT_TRUE(ending->MainCamGO->GetComponent<mma::CameraScript>()->RotateCamBool);
  // The reaction starts at 1.0 s of real time and lasts 0.2 s of game time, which is 0.4 s at half
  // speed. At 1.05 s the value is set, and by 1.5 s it is back to 0.
  RunTo(1.05f);
  EXPECT_FALSE(ending->MainCamGO->GetComponent<mma::CameraScript>()->RotateCamBool);
  EXPECT_EQ(AnimatorOf(p1)->GetInteger("KO"), 100) << "the winner's reaction for 0.2 s of slow motion";
  RunTo(1.5f);
  EXPECT_EQ(AnimatorOf(p1)->GetInteger("KO"), 0);
  // The winner goes on facing the opponent; only the loser's look-at was turned off at the start.
  EXPECT_TRUE(p1->GetComponent<mma::LookAtScript>()->enabled());

  // A second end of the same fight (both fighters down at once) changes nothing.
  ending->Player1WinsBool = false;
  ending->StartEndScene(3);
  // The last attack keeps the 6 from Begin and does not take the 3, so the second call returned
  // before storing anything.
  EXPECT_EQ(ending->LastPunchInt, 6);
  EXPECT_TRUE(start->MP_MatchOver);
  EXPECT_EQ(Count("start"), 1);
}

TEST_F(EndingFight, RingSceneSeatsTheLoserAndSendsTheWinnerToTheRopes) {
  // Player 2 wins here, so the loser is player 1. 4.2 s is just past the ring scene at 4.15 s.
  Begin(Kind::KnockOut, false);
  RunTo(4.2f);
  EXPECT_FALSE(ending->MainCamGO->activeSelf());
  EXPECT_TRUE(ending->EndingCam1GO->activeSelf());
  EXPECT_TRUE(ending->fenceSequence->activeSelf());
  EXPECT_TRUE(ending->LogoTransitionGO->activeSelf());
  EXPECT_FALSE(start->Ref->activeSelf());
  EXPECT_FALSE(start->Ref_AI->activeSelf());
  EXPECT_FALSE(p1->GetComponent<mma::HealthScript>()->countDownS->gameObject()->activeSelf());
  EXPECT_FALSE(p2->GetComponent<mma::HealthScript>()->GettingUpCamGO->activeSelf());
  // Recording stops at the ring scene, so the poses set up here do not end up in the replay of the
  // fight.
  EXPECT_FALSE(recorder->IsRecording());
  // The states are read in layer 5: the loser sits dazed while the winner celebrates on the fence.
  EXPECT_TRUE(AnimatorOf(p1)->GetCurrentStateInfo(5).IsName("SittingDazedKO"));
  EXPECT_TRUE(AnimatorOf(p2)->GetCurrentStateInfo(5).IsName("Fence VICTORY"));
  EXPECT_LT(eng::Distance(p2->transform().position(), ending->victoryRopes->transform().position()), 1e-4f);
  EXPECT_LT(eng::Distance(p1->transform().position(), ending->PosLooser->transform().position()), 1e-4f);
  auto* body = p2->GetComponent<eng::Rigidbody>();
  // Kinematic and without gravity, the winner stays where the ropes put him and does not fall from
  // them.
  EXPECT_TRUE(body->isKinematic);
  EXPECT_FALSE(body->useGravity);
  // The loser's hit capsule grows from 1.8 to 4.27, while the winner's keeps its height.
  EXPECT_FLOAT_EQ(eng::FindDeepChild(*p1, "Capsule (2)")->GetComponent<eng::CapsuleCollider>()->height, 4.27f);
  EXPECT_FLOAT_EQ(eng::FindDeepChild(*p2, "Capsule")->GetComponent<eng::CapsuleCollider>()->height, 1.8f);
  EXPECT_FALSE(p1->GetComponent<mma::LookAtScript>()->enabled());
  EXPECT_FALSE(p2->GetComponent<mma::LookAtScript>()->enabled());
  EXPECT_FALSE(connection->gameObject()->activeSelf()) << "offline";
}

TEST_F(EndingFight, OnlineEndingsShowTheOpponentDisconnectedWhoeverWon) {
  // The mode is saved after SetUp, which clears the save files, and before Begin, so that the end
  // finds an online fight.
  eng::SaveFiles::Save("Current_GameMode.txt?tag=Name", "Multiplayer");
  Begin(Kind::KnockOut, true);
  RunTo(4.2f);
  EXPECT_TRUE(connection->gameObject()->activeSelf());
  // The name is player 2's surname, although player 1 won by knock-out and nobody has left.
  EXPECT_EQ(connection->text, "Okafor disconnected...");
}

TEST_F(EndingFight, OnlineBeltFightShowsTheWinnersBeltAlsoWhenTheOpponentWins) {
  eng::SaveFiles::Save("Current_GameMode.txt?tag=Name", "Multiplayer");
  // With a stored streak of 10 the online fight is about the belt. The streak belongs to the local
  // player, yet the belt goes on player 2, who wins.
  eng::Prefs::SetInt("MultiplayerWinStreak", 10);
  Begin(Kind::Decision, false);
  RunTo(5.1f);
  EXPECT_TRUE(eng::FindDeepChild(*p2, "Belt")->activeSelf());
  EXPECT_FALSE(eng::FindDeepChild(*p1, "Belt")->activeSelf());
}

TEST_F(EndingFight, FinalScenePlacesThePlayersNotWinnerAndLoser) {
  for (bool player1Wins : {true, false}) {
    SCOPED_TRACE(player1Wins);
    Begin(Kind::Decision, player1Wins);
    // 5.6 s is just past the verdict at 5.5 s, when the referee, the crews and the loser have
    // received their values.
    RunTo(5.6f);
    // Runs for both outcomes with the same expected places: player 1 on LooserPlaceEndGO, player 2
    // on WinnerPlaceEndGO. The winner shows only in the animations.
    EXPECT_LT(eng::Distance(p1->transform().position(), ending->LooserPlaceEndGO->transform().position()), 1e-4f);
    EXPECT_LT(eng::Distance(p2->transform().position(), ending->WinnerPlaceEndGO->transform().position()), 1e-4f);
    eng::Animator* ref = start->Ref->GetComponent<eng::Animator>();
    EXPECT_EQ(ref->GetBool("Player1Wins"), player1Wins);
    EXPECT_EQ(ref->GetBool("Player2Wins"), !player1Wins);
    // Player 1's crew is the blue one and player 2's the red one, so the crews change roles with
    // the winner.
    GameObject* winners = player1Wins ? start->BlueCrew : start->RedCrew;
    GameObject* losers = player1Wins ? start->RedCrew : start->BlueCrew;
    for (int i = 0; i < 2; ++i) {
      EXPECT_TRUE(winners->transform().GetChild(i)->gameObject()->GetComponent<eng::Animator>()->GetBool("Victory"));
      EXPECT_TRUE(losers->transform().GetChild(i)->gameObject()->GetComponent<eng::Animator>()->GetBool("Defeat"));
    }
    EXPECT_TRUE(start->endStaff->activeSelf());
    EXPECT_TRUE(start->Ref->activeSelf());
    EXPECT_FALSE(start->Ref_AI->activeSelf());
    EXPECT_TRUE(ending->Crowd3D->activeSelf());
    EXPECT_FALSE(ending->Crowd2D->activeSelf());
    // The arena view had this crowd on, and the final scene must turn it off again while the 3D
    // crowd stays.
    EXPECT_FALSE(hdCrowd->activeSelf());
    EXPECT_TRUE(ending->LastCamGO->activeSelf());
    EXPECT_FALSE(ending->EndingCamArenaView->activeSelf());
    // The ring has a different shine in each view: 0.039 here against 0.164 in the arena view.
    EXPECT_FLOAT_EQ(start->Ring_Mesh->materials().front()->GetFloat("_Shininess"), 0.039f);
    // The loser gets the fixed value 201, whereas the winner's number is drawn at random.
    EXPECT_EQ(AnimatorOf(player1Wins ? p2 : p1)->GetInteger("EndingInt"), 201);
    TearDown();
    SetUp();
  }
}

TEST_F(EndingFight, TheArenaViewShowsTheCrowdAndTheRefereeForFiveSeconds) {
  Begin(Kind::Decision, true);
  // A decision opens with the arena view, so a tenth of a second is enough to see all of it set
  // up.
  RunTo(0.1f);
  EXPECT_TRUE(skip->activeSelf());
  EXPECT_TRUE(ending->EndingCamArenaView->activeSelf());
  EXPECT_TRUE(hdCrowd->activeSelf());
  EXPECT_TRUE(ending->Crowd3D->activeSelf());
  EXPECT_TRUE(ending->LaserLightsGO->activeSelf());
  EXPECT_FLOAT_EQ(start->Ring_Mesh->materials().front()->GetFloat("_Shininess"), 0.164f);
  // Build gave this animator no controller, so the name can only come from the ring referee's
  // animator.
  EXPECT_EQ(start->Ref->GetComponent<eng::Animator>()->controller, "Referee") << "the ring referee's controller";
  EXPECT_LT(eng::Distance(start->Ref->transform().position(), ending->refEndPos->transform().position()), 1e-4f);
  EXPECT_TRUE(AnimatorOf(p1)->GetCurrentStateInfo(5).IsName("WarmingUpP1"));
  EXPECT_TRUE(AnimatorOf(p2)->GetCurrentStateInfo(5).IsName("WarmingUpP2"));
  // The bell's object is inactive until 2 s and is checked on both sides of that time.
  EXPECT_TRUE(bell->gameObject()->activeSelf() == false);
  RunTo(2.05f);
  EXPECT_TRUE(bell->gameObject()->activeSelf());
  EXPECT_TRUE(Played("Triple Bell"));
}

TEST_F(EndingFight, VerdictFlagsFollowTheEndingAndTheWinnerAnnouncerOrNot) {
  // The flags speak for player 1 alone. A knock-out or technical knock-out sets byKO if player 1
  // won, and the same ending won by player 2 leaves both flags false. The rows without an
  // announcer check that the flags do not depend on one being there.
  const struct {
    Kind kind;
    bool player1Wins, announcer;
    bool byKO, bySubmission;
    const char* line;  // the announcer's line, "" none
  } cases[] = {
      {Kind::KnockOut, true, true, true, false, "Ann KO"},
      {Kind::TechnicalKnockOut, true, true, true, false, "Ann TKO"},
      {Kind::Submission, true, true, false, true, "Ann Submission"},
      {Kind::KnockOut, false, true, false, false, "Ann KO"},
      {Kind::Submission, false, true, false, false, "Ann Submission"},
      {Kind::TechnicalKnockOut, true, false, true, false, ""},
      {Kind::Submission, true, false, false, true, ""},
      {Kind::Decision, true, false, false, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.kind) << " p1 wins " << c.player1Wins << " announcer "
                                    << c.announcer);
    // Cleared before the end starts. The object itself stays in the scene, so a line could still
    // be heard if the sequence found it another way.
    if (!c.announcer) ending->AnnouncerGO = nullptr;
    Begin(c.kind, c.player1Wins);
    // After 20 s decisions and submissions have passed their verdict, but standing knock-outs
    // still wait on the replay and need the skip button.
    RunTo(20);
    if (c.kind == Kind::KnockOut || c.kind == Kind::TechnicalKnockOut) {
      ASSERT_TRUE(PressSkipReplay());
      // The verdict comes 5.5 s after the skip, so 6 s is enough to reach it.
      RunTo(eng::Time::unscaledTime() - begunAt + 6);
    }
    ASSERT_TRUE(ending->finalSceneStarted());
    auto* winBoard = board->GetComponent<mma::WinBoard>();
    EXPECT_EQ(winBoard->YouWonByKOBool, c.byKO);
    EXPECT_EQ(winBoard->YouWonBySubmissionBool, c.bySubmission);
    if (*c.line) EXPECT_TRUE(Played(c.line));
    for (const char* line : {"Ann KO", "Ann TKO", "Ann Submission", "Ann Decision"}) {
      // One side is made a std::string so that the texts are compared and not the two pointers.
      if (line != std::string(c.line)) EXPECT_FALSE(Played(line)) << line;
    }
    TearDown();
    SetUp();
  }
}

TEST(EndingCelebration, WinnerEndingIntFromTheDraw) {
  // The draw is raised to the lowest allowed value: 100 with the big celebrations and 102 without.
  // 101 stays 101 in the first case and becomes 102 in the second; 103 is unchanged in both.
  const struct {
    int drawn;
    int big, heavyweight;  // with and without the big celebrations
  } cases[] = {{99, 100, 102}, {100, 100, 102}, {101, 101, 102}, {102, 102, 102}, {103, 103, 103}};
  for (const auto& c : cases) {
    EXPECT_EQ(mma::WinnerEndingInt(c.drawn, true), c.big) << c.drawn;
    EXPECT_EQ(mma::WinnerEndingInt(c.drawn, false), c.heavyweight) << c.drawn;
  }
}

TEST_F(EndingFight, WinnersCelebrationIsDrawnFromTheSeededRange) {
  std::map<int, int> seen;
  for (int seed = 1; seed <= 12; ++seed) {
    for (bool big : {true, false}) {
      // Seeded right before the end begins, so the draw depends on the seed and not on random
      // numbers used while the scene was built.
      eng::Random::Seed(static_cast<std::uint64_t>(seed));
      ending->BigCelebrationBool = big;
      Begin(Kind::Decision, true);
      RunTo(5.6f);
      // Read after the verdict at 5.5 s, when the winner's animator has received the drawn value.
      const int value = AnimatorOf(p1)->GetInteger("EndingInt");
      if (big) {
        EXPECT_TRUE(value >= 100 && value <= 103) << value;
        ++seen[value];
      } else {
        EXPECT_TRUE(value == 102 || value == 103) << value;
      }
      TearDown();
      SetUp();
    }
  }
  // Four values are possible, and twelve seeds must produce at least three of them. A constant or
  // nearly constant draw would fail here.
  EXPECT_GE(seen.size(), 3u) << "the draw varies with the seed";
}

TEST_F(EndingFight, TheWinnersFaceMorphsInFiveStepsThenSettles) {
  // The winner's stats name the beard he wears, and that piece has to follow the mouth.
  stats1->Beard_Name = "Beard Full";
  Begin(Kind::Decision, true);
  auto* body = p1->GetComponent<mma::HealthScript>()->PlayerMeshM;
  auto* beard = eng::FindDeepChild(*p1, "Beard Full")->GetComponent<eng::SkinnedMeshRenderer>();
  const int mouth = beard->GetBlendShapeIndex("MouthOpen");
  // The morph begins at 6 s, half a second after the verdict, so the face is still at rest just
  // before that.
  RunTo(5.95f);
  EXPECT_FLOAT_EQ(body->GetBlendShapeWeight(8), 0);
  std::vector<float> weights;
  for (int i = 0; i < 6; ++i) {
    // Samples 5 ms after each expected step of 0.1 s. The weight rises by 15 five times, up to 75,
    // and the sixth sample shows it settled at 50.
    RunTo(5 + 1 + 0.1f * i + 0.005f);
    weights.push_back(body->GetBlendShapeWeight(8));
    // Shapes 0 and 8 move together, so the smile has the same weight as the jaw at each sample.
    EXPECT_FLOAT_EQ(body->GetBlendShapeWeight(0), weights.back());
  }
  EXPECT_EQ(weights, (std::vector<float>{15, 30, 45, 60, 75, 50}));
  EXPECT_FLOAT_EQ(beard->GetBlendShapeWeight(mouth), 75) << "the beard keeps the widest mouth";
  // Stays at the highest value of the rise, not at the 50 on which the face settles.
  EXPECT_FLOAT_EQ(ending->smoothValue, 75);
}

// ---------------------------------------------------------------- the skip paths

TEST_F(EndingFight, SkipsNeverRunAStepTwice) {
  Begin(Kind::KnockOut, true);
  RunTo(10);
  ASSERT_TRUE(PressSkipReplay());
  // The first press hid the panel, so the button can no longer be pressed. The direct call that
  // follows goes round the button and must have no effect either.
  EXPECT_FALSE(PressSkipReplay()) << "the panel is gone";
  ending->SkipRecording();
  // The skip control of the arena view goes on to the final scene at once.
  RunTo(eng::Time::unscaledTime() - begunAt + 1);
  // Pressed 1 s into the arena view, while the view's own wait of 5 s is still running. That wait
  // must not start the final scene a second time.
  ASSERT_TRUE(eng::Widgets::Press(*world, "Canvas/SkipEnding"));
  const float skippedAt = eng::Time::unscaledTime() - begunAt;
  // Twelve seconds outlast the waits that were jumped over, so a step they repeated would be in
  // the log by now.
  RunTo(skippedAt + 12);
  // "replay at" and "replay skipped" are counted apart, since the prefix "replay" would match
  // both.
  for (const char* step : {"replay skipped", "arena view", "skip to the final scene", "final scene", "verdict",
                           "results board shown", "ring scene", "replay at"}) {
    EXPECT_EQ(Count(step), 1) << step;
  }
  EXPECT_NEAR(At("final scene"), skippedAt, kFrame);
  // The board follows the final scene by the usual 0.5 s and 4 s, so the skip shortens only what
  // came before.
  EXPECT_NEAR(At("results board shown"), skippedAt + 4.5f, kFrame);
  EXPECT_TRUE(board->activeSelf());
}

TEST_F(EndingFight, DecisionSkipDuringTheArenaViewGoesToTheFinalSceneOnce) {
  Begin(Kind::Decision, true);
  RunTo(1);
  ASSERT_TRUE(eng::Widgets::Press(*world, "Canvas/SkipEnding"));
  // The control disappears at the verdict, half a second after the final scene, so a second press
  // still reaches it and has to be ignored.
  EXPECT_TRUE(eng::Widgets::Press(*world, "Canvas/SkipEnding"))
      << "hidden at the verdict; a second press changes nothing";
  // Runs past 5 s, when the arena view would have gone on to the final scene by itself, so a
  // second run would be counted.
  RunTo(12);
  EXPECT_EQ(Count("final scene"), 1);
  EXPECT_EQ(Count("arena view"), 1);
  EXPECT_EQ(Count("results board shown"), 1);
  EXPECT_NEAR(At("final scene"), 1, kFrame);
}

TEST_F(EndingFight, SkippingDuringTheSlowMotionLeavesOutTheRingSceneAndReplay) {
  Begin(Kind::KnockOut, true);
  RunTo(1.2f);
  // Called directly because the skip control is not on screen yet during the slow motion. At 1.2 s
  // player 2 is already falling and time runs at half speed, and the jump has to clear up both.
  ending->SkipEnding();
  // 14 s lies beyond the usual times of the ring scene, 4.15 s, and the replay, 8.65 s, so neither
  // can still be on its way.
  RunTo(14);
  EXPECT_EQ(Count("ring scene"), 0);
  EXPECT_EQ(Count("replay"), 0);
  EXPECT_EQ(Count("final scene"), 1);
  EXPECT_NEAR(At("final scene"), 1.2f, kFrame);
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
  EXPECT_FALSE(RagdollOf(p2)->enabled());
  EXPECT_TRUE(board->activeSelf());
}

// ---------------------------------------------------------------- the ragdoll fall

TEST_F(EndingFight, LoserFallsAsARagdollAndSettlesBeforeTheRingScene) {
  Begin(Kind::KnockOut, true);
  eng::Ragdoll* ragdoll = RagdollOf(p2);
  GameObject* hips = eng::FindDeepChild(*p2, "mixamorig:Hips");
  // Taken while the loser still stands, as the measure for how far the hips drop.
  const float standingHips = hips->transform().position().y;
  RunTo(0.55f);
  EXPECT_FALSE(ragdoll->enabled());
  // The times in this test lie just after the logged steps: fall at 0.6 s, colliders at 0.8 s,
  // relaxing at 2.0 s and ragdoll off at 4.15 s.
  RunTo(0.62f);
  EXPECT_TRUE(ragdoll->enabled());
  EXPECT_TRUE(ragdoll->isFreeFall);
  EXPECT_FLOAT_EQ(ragdoll->rotateToPoseForce, 0.5f);
  EXPECT_FLOAT_EQ(ragdoll->targetBlendWeight(), 1);
  // The root body is made kinematic while the ragdoll moves the bones, so physics does not move
  // the fighter as a whole at the same time.
  EXPECT_TRUE(p2->GetComponent<eng::Rigidbody>()->isKinematic);
  GameObject* spine = eng::FindDeepChild(*p2, "mixamorig:Spine")->transform().Find("BoneCapsule")->gameObject();
  GameObject* forearm = eng::FindDeepChild(*p2, "mixamorig:LeftForeArm")->transform().Find("BoneCapsule")->gameObject();
  // The colliders come on 0.2 s after the ragdoll, so at this moment the spine's is still off.
  EXPECT_FALSE(spine->GetComponent<eng::CapsuleCollider>()->enabled());
  RunTo(0.82f);
  EXPECT_TRUE(spine->GetComponent<eng::CapsuleCollider>()->enabled());
  // The ragdoll bones also change to layer 11 when their colliders come on; the forearm keeps
  // layer 0.
  EXPECT_EQ(spine->layer, 11);
  EXPECT_FALSE(forearm->GetComponent<eng::CapsuleCollider>()->enabled()) << "not a ragdoll bone";
  EXPECT_EQ(forearm->layer, 0);
  RunTo(2.02f);
  // Relaxing lowers the force from 0.5 to 0.05, so the body holds its pose far less once it is on
  // its way down.
  EXPECT_FLOAT_EQ(ragdoll->rotateToPoseForce, 0.05f);
  RunTo(3.9f);
  // Down and at rest on the floor.
  EXPECT_TRUE(ragdoll->drivesBones());
  const float lyingHips = hips->transform().position().y;
  EXPECT_LT(lyingHips, standingHips * 0.5f);
  // Compares two moments 0.2 s apart, both before the ring scene. A difference under 0.01 means
  // that the body has come to rest.
  RunTo(4.1f);
  EXPECT_NEAR(hips->transform().position().y, lyingHips, 0.01f);
  EXPECT_FALSE(RagdollOf(p1)->enabled()) << "the winner stays animated";

  RunTo(4.2f);
  // After the ring scene begins, all that the fall switched on is off again, so that the animator
  // can seat the loser.
  EXPECT_FALSE(ragdoll->enabled());
  EXPECT_FALSE(ragdoll->drivesBones());
  EXPECT_FALSE(ragdoll->isFreeFall);
  EXPECT_FLOAT_EQ(ragdoll->rotateToPoseForce, 0);
  EXPECT_FALSE(p2->GetComponent<eng::Rigidbody>()->isKinematic);
  GameObject* ragdollBody = eng::FindDeepChild(*p2, "RagdollBody");
  // The body and its joint are removed from player 2 and not just disabled; the winner's are
  // untouched.
  EXPECT_EQ(ragdollBody->GetComponent<eng::Rigidbody>(), nullptr);
  EXPECT_EQ(ragdollBody->GetComponent<RagdollBodyJoint>(), nullptr);
  EXPECT_NE(eng::FindDeepChild(*p1, "RagdollBody")->GetComponent<eng::Rigidbody>(), nullptr);
  // The later runs of the final scene find nothing more to take away.
  ending->SkipEnding();
  // The final scene clears the ragdoll once more, and that must also work when the parts are
  // already gone.
  Frames(2);
  EXPECT_EQ(ragdollBody->GetComponent<eng::Rigidbody>(), nullptr);
}

TEST_F(EndingFight, PlayerOneFallsStifferAndSlowerWithoutCollidersOrRelaxing) {
  Begin(Kind::KnockOut, false);
  eng::Ragdoll* ragdoll = RagdollOf(p1);
  RunTo(0.62f);
  ASSERT_TRUE(ragdoll->enabled());
  // Player 1 falls with a force of 0.7, where player 2 has 0.5, and it stays 0.7 because his fall
  // has no relaxing step.
  EXPECT_FLOAT_EQ(ragdoll->rotateToPoseForce, 0.7f);
  const float early = ragdoll->blendWeight();
  RunTo(1.1f);  // 0.25 s of game time into a 1 s blend
  EXPECT_GT(ragdoll->blendWeight(), early);
  // The ragdoll takes over gradually: with a quarter of the 1 s blend gone, the weight must still
  // be under one half.
  EXPECT_LT(ragdoll->blendWeight(), 0.5f);
  RunTo(4.1f);
  EXPECT_FLOAT_EQ(ragdoll->rotateToPoseForce, 0.7f);
  GameObject* spine = eng::FindDeepChild(*p1, "mixamorig:Spine")->transform().Find("BoneCapsule")->gameObject();
  EXPECT_FALSE(spine->GetComponent<eng::CapsuleCollider>()->enabled());
  EXPECT_EQ(Count("ragdoll colliders"), 0);
  RunTo(4.2f);
  EXPECT_FALSE(ragdoll->enabled());
  // Unlike player 2's, these parts survive the ring scene; only the ragdoll itself is switched
  // off.
  EXPECT_NE(eng::FindDeepChild(*p1, "RagdollBody")->GetComponent<eng::Rigidbody>(), nullptr) << "kept";
  EXPECT_NE(eng::FindDeepChild(*p1, "RagdollBody")->GetComponent<RagdollBodyJoint>(), nullptr);
}

// ---------------------------------------------------------------- the replay

TEST_F(EndingFight, ReplayPlaysTheRecordingThroughTheFirstReplayCamera) {
  // The value 2 brings the ring referee into the replay, and 1, used in the next test, leaves him
  // out.
  eng::Prefs::SetInt("Options_RefSettings", 2);
  Begin(Kind::KnockOut, true);
  // The ring scene comes at 4.15 s of real time: 2.9 s at half speed are 1.45 s of game time, and
  // the remaining 1.25 s run at full speed, 2.7 s in all. The recorder keeps game time, so its
  // length is that plus the half second from Build.
  RunTo(8.7f);
  EXPECT_TRUE(recorder->IsPlaying(ending->replayPlayback()));
  // From the scene's opening (half a second of fight) to the ring scene, 2.7 s of game time later.
  EXPECT_NEAR(recorder->recordedSeconds(), 0.5 + 2.7, 0.05);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FALSE(ending->EndingCam1GO->activeSelf());
  EXPECT_FALSE(ending->fenceSequence->activeSelf());
  EXPECT_FALSE(ending->MainCamGO->activeSelf());
  // One replay camera is shown at first, but the scripts of all of them are enabled, so a later
  // switch finds them running.
  EXPECT_TRUE(ending->replayCams[0]->activeSelf());
  EXPECT_FALSE(ending->replayCams[1]->activeSelf());
  for (GameObject* cam : ending->replayCams) EXPECT_TRUE(cam->GetComponent<mma::ReplayCams>()->enabled());
  EXPECT_TRUE(start->Ref_AI->activeSelf()) << "the referee setting is on";
  // The commentator is silenced by hiding his object for the replay.
  EXPECT_FALSE(sounds->comSource->gameObject()->activeSelf());
  // The fighter's source gets a clip from pitchedReplayPunch, so the blows sound slowed like the
  // picture.
  EXPECT_EQ(p1->GetComponent<eng::AudioSource>()->clip->name, "Slow Punch");
}

TEST_F(EndingFight, ReplayShowsNoRingRefereeWhenTheSettingIsOff) {
  eng::Prefs::SetInt("Options_RefSettings", 1);
  Begin(Kind::KnockOut, true);
  RunTo(8.7f);
  EXPECT_FALSE(start->Ref_AI->activeSelf());
}

TEST_F(EndingFight, SkipWhileThePlaybackRunsBringsTheLiveSceneBack) {
  Begin(Kind::KnockOut, true);
  RunTo(8.6f);
  // The place on the loser's seat just before the replay starts, to be compared with the place the
  // recording puts him in.
  const Vec3 seated = p2->transform().position();
  RunTo(9.5f);
  ASSERT_TRUE(recorder->IsPlaying());
  EXPECT_GT(eng::Distance(p2->transform().position(), seated), 0.1f) << "the recording moves the fighters";
  // A speed other than 1 is set by hand, so the check below shows that the skip resets it.
  AnimatorOf(p1)->speed = 0.3f;
  ASSERT_TRUE(PressSkipReplay());
  EXPECT_FALSE(recorder->IsPlaying());
  EXPECT_FALSE(panel->activeSelf());
  for (GameObject* cam : ending->replayCams) EXPECT_FALSE(cam->activeSelf());
  EXPECT_FLOAT_EQ(AnimatorOf(p1)->speed, 1);
  EXPECT_FLOAT_EQ(AnimatorOf(p2)->speed, 1);
  Frames(1);
  // On its mark (its ragdoll colliders may lift it onto the floor).
  Vec3 offMark = p2->transform().position() - ending->WinnerPlaceEndGO->transform().position();
  // Only the place on the floor is compared, so the height is dropped before the length is taken.
  offMark.y = 0;
  EXPECT_LT(offMark.Length(), 1e-4f) << "placed for the arena view after the live scene came back";
  EXPECT_EQ(Count("arena view"), 1);
}

TEST_F(EndingFight, SkipAfterThePlaybackEndedOnlyGoesOn) {
  Begin(Kind::KnockOut, true);
  RunTo(8.7f);
  ASSERT_TRUE(recorder->IsPlaying());
  // The longest possible playback is 8 s at half speed, which is 16 s, plus 1 s to spare. What is
  // really recorded is shorter, so the playback has ended by then.
  RunTo(8.65f + 2 * 8 + 1);  // 8 s kept, at half speed
  EXPECT_FALSE(recorder->IsPlaying());
  EXPECT_TRUE(panel->activeSelf()) << "the panel stays up";
  // There is no playback left to stop, yet the button must still lead on to the arena view, once.
  ASSERT_TRUE(PressSkipReplay());
  RunTo(eng::Time::unscaledTime() - begunAt + 0.1f);
  EXPECT_EQ(Count("arena view"), 1);
}

TEST_F(EndingFight, ReplayCameraButtonsWrapAround) {
  Begin(Kind::KnockOut, true);
  RunTo(8.7f);
  // Returns the index of the one active camera, or -2 if none or several are active, so a switch
  // that leaves the old camera on is noticed too.
  auto shown = [&] {
    int on = -1, count = 0;
    for (size_t i = 0; i < ending->replayCams.size(); ++i) {
      if (ending->replayCams[i]->activeSelf()) {
        on = static_cast<int>(i);
        ++count;
      }
    }
    return count == 1 ? on : -2;
  };
  const struct {
    const char* button;
    // Starting from camera 0 of three: left wraps to 2, then goes to 1; right goes to 2, wraps to
    // 0, then goes to 1.
    int shows;
  } presses[] = {{"CamLeft", 2}, {"CamLeft", 1}, {"CamRight", 2}, {"CamRight", 0}, {"CamRight", 1}};
  for (const auto& p : presses) {
    ASSERT_TRUE(eng::Widgets::Press(*world, std::string("Canvas/RecordingPanel/") + p.button));
    EXPECT_EQ(shown(), p.shows) << p.button;
    EXPECT_EQ(ending->replayCamCounter, p.shows);
  }
  // With one camera both buttons keep showing it.
  ending->replayCams.resize(1);
  ending->replayCamCounter = 0;
  // With a single camera the next index is the same one. The old camera must not be switched off
  // after the new one is switched on, or nothing would be shown.
  ending->SwitchReplayRight();
  EXPECT_EQ(ending->replayCamCounter, 0);
  EXPECT_TRUE(ending->replayCams[0]->activeSelf());
  ending->SwitchReplayLeft();
  EXPECT_EQ(ending->replayCamCounter, 0);
  EXPECT_TRUE(ending->replayCams[0]->activeSelf());
}

TEST_F(EndingFight, FixedReplayCamerasShowOneAtATime) {
  // Called without Begin: these switches need no running end and also hide the main camera.
  ending->ReplayCam2();
  EXPECT_FALSE(ending->MainCamGO->activeSelf());
  EXPECT_TRUE(ending->ReplayCamGO2->activeSelf());
  EXPECT_FALSE(ending->ReplayCamGO1->activeSelf());
  ending->ReplayCam3();
  EXPECT_TRUE(ending->ReplayCamGO3->activeSelf());
  EXPECT_FALSE(ending->ReplayCamGO2->activeSelf());
}

TEST_F(EndingFight, ReEnactedReplayStopsGoingOnOnceTheSequenceJumped) {
  Begin(Kind::KnockOut, true);
  RunTo(4.2f);
  // Started by hand during the ring scene, when the slow motion is over, so that the scale of 0.65
  // checked below comes from this routine.
  controller->GetComponent<mma::Ending>()->StartRoutine("Ending3", ending->Ending3());
  EXPECT_TRUE(ending->ReplayCamGO1->activeSelf());
  EXPECT_TRUE(ending->replayDisclaimerText->activeSelf());
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.65f);
  // Repeats the last attack passed to Begin, which is 6 by default, with the winner on his
  // knock-out mark.
  EXPECT_EQ(AnimatorOf(p1)->GetInteger("Attack"), 6);
  EXPECT_LT(eng::Distance(p1->transform().position(), ending->KO_Winner_Transform->transform().position()), 1e-4f);
  // The second camera comes after 2.5 s of game time, which at a scale of 0.65 is about 3.85 s of
  // real time; 0.1 s is added to be past it.
  RunTo(4.2f + 2.5f / 0.65f + 0.1f);
  EXPECT_TRUE(ending->ReplayCamGO2->activeSelf());
  EXPECT_FALSE(ending->ReplayCamGO1->activeSelf());
  // Set between the second and the third step. The routine has to look at it after its wait, at 5
  // s of game time or about 7.69 s real, and stop there.
  ending->SkipBool = true;
  RunTo(4.2f + 5 / 0.65f + 0.1f);
  EXPECT_FALSE(ending->ReplayCamGO3->activeSelf()) << "no third step after the jump";
}

}  // namespace
