/*
 * Builds a stage in code on which a knock-out, a submission or a decision can be played without
 * fighting a match first. BuildEndingStage makes the fighters, cameras, screen widgets, crew and
 * sounds, then hands pointers to them to the StartScript and Ending components on the "Controller"
 * object. Many fight components are added but switched off: they are there to be referred to, not
 * to run. EndingStageDriver sits on the same object, waits for its moment, sets the result flags
 * and starts the ending once. Each kind of ending is registered as a scene of its own when the
 * program starts.
 */
#include "app/EndingStage.h"

#include <string>

#include "app/StageBuild.h"
#include "fighters/AICombat.h"
#include "fighters/AIMovement.h"
#include "fighters/Controller.h"
#include "fighters/HealthScript.h"
#include "fighters/InputScript.h"
#include "fighters/LookAtScript.h"
#include "fighters/Tackle.h"
#include "fighters/TouchScript.h"
#include "match/Announcer.h"
#include "match/CameraScript.h"
#include "match/Ending.h"
#include "match/FixRotationOnKeyFrame.h"
#include "match/ReplayCams.h"
#include "match/Sounds.h"
#include "match/StartScript.h"
#include "platform/Animator.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/CapsuleCollider.h"
#include "platform/Image.h"
#include "platform/MeshRenderer.h"
#include "platform/Ragdoll.h"
#include "platform/RectTransform.h"
#include "platform/Render.h"
#include "platform/Replay.h"
#include "platform/Rigidbody.h"
#include "platform/SkinnedMeshRenderer.h"
#include "platform/Text.h"
#include "shell/AI_Options.h"
#include "shell/PlaySingleAudio.h"

namespace app {

// Kind is registered as a plain integer; BuildEndingStage casts the enum to it and Update casts it
// back.
MMA_REGISTER_COMPONENT(EndingStageDriver) {
  b.Field("Kind", &EndingStageDriver::Kind)
      .Field("AtSeconds", &EndingStageDriver::AtSeconds)
      .Field("Player1Wins", &EndingStageDriver::Player1Wins)
      .Field("LastPunch", &EndingStageDriver::LastPunch);
}

using namespace stage;

namespace {

// One animator controller shared by the animated cameras, the flash and the logo transition.
constexpr const char* kPresentation = "EndingPresentation";
constexpr float kThrowLead = 0.6f;  // the ending blow is thrown this long before the end

// A clip already registered under the name is used as it is, and length then has no effect.
// Otherwise a clip of that length in seconds is added, so building a second stage finds the clips
// of the first.
const eng::AudioClip* Clip(const char* name, float length) {
  if (const eng::AudioClip* c = eng::AudioClips::Find(name)) return c;
  return eng::AudioClips::Add(name, length);
}

// Makes an object without a parent at a world position, turned by yaw degrees about the vertical
// axis. The ending's marker spots are made with it as well as the fighters.
eng::GameObject* Place(eng::World& world, const char* name, const eng::Vec3& at, float yaw) {
  eng::GameObject* o = Make(world, name);
  o->transform().SetPosition(at);
  o->transform().SetRotation(eng::Quat::Euler(0, yaw, 0));
  return o;
}

// A camera made with animated false gets no Animator at all, so code that asks for one has to
// expect null. Most cameras here start inactive and wait for the ending to switch them on.
eng::GameObject* CameraObject(eng::World& world, const char* name, bool animated, bool active,
                              eng::GameObject* parent = nullptr) {
  eng::GameObject* o = Make(world, name, parent, active);
  o->AddComponent<eng::Camera>();
  if (animated) o->AddComponent<eng::Animator>()->SetController(kPresentation);
  return o;
}

// The ending's buttons call the match director's Ending.
stage::Binding EndingCall(const char* method) { return {"Controller", "Ending", method}; }

eng::GameObject* Sound(eng::World& world, const char* name, bool active = true) {
  eng::GameObject* o = Make(world, name, nullptr, active);
  // Silent until some script plays it; otherwise every source on the stage could sound as soon as
  // the scene opens.
  o->AddComponent<eng::AudioSource>()->playOnAwake = false;
  return o;
}

// Builds one side from the root down: body, hit capsule, model, then the scripts that point into
// the model. Without the "PrefabMeshes/Base" template the fighter still gets its scripts, but
// their animator and mesh pointers stay null.
eng::GameObject* Fighter(eng::World& world, bool player1, const eng::Vec3& at, float yaw) {
  eng::GameObject* f = Place(world, player1 ? "Player1" : "Player2", at, yaw);
  // The replay recorder picks its targets by these two tags, so they have to match its targetTags
  // list in BuildEndingStage.
  f->tag = player1 ? "Player1" : "Player2";
  auto* body = f->AddComponent<eng::Rigidbody>();
  // With gravity off the body stays at the height it was placed at.
  body->useGravity = false;
  f->AddComponent<eng::AudioSource>()->playOnAwake = false;
  // The loser's body capsule the ring scene stretches: "Capsule" on player 2, "Capsule (2)" on player 1.
  eng::GameObject* capsule = Make(world, player1 ? "Capsule (2)" : "Capsule", f);
  capsule->tag = player1 ? "BodyP1" : "BodyP2";
  auto* c = capsule->AddComponent<eng::CapsuleCollider>();
  c->isTrigger = true;  // the hit target of the fists
  // Half of the 1.8 height, so the capsule reaches from 0 to 1.8 above the fighter's origin, which
  // lies at the feet.
  c->center = {0, 0.9f, 0};
  c->height = 1.8f;
  c->radius = 0.25f;

  eng::GameObject* model = nullptr;
  if (const eng::Template* tpl = eng::Resources::Load("PrefabMeshes/Base")) model = world.Instantiate(*tpl, f);
  eng::Animator* animator = nullptr;
  eng::SkinnedMeshRenderer* mesh = nullptr;
  if (model) {
    // The ragdoll's bones are the rig's plain objects; collider objects on them are not bones.
    for (const char* bone : {"mixamorig:Spine", "mixamorig:Spine2", "mixamorig:LeftArm", "mixamorig:RightArm"}) {
      // A bone the rig lacks is passed over. The collider goes on a new child object, which keeps
      // the bone itself plain.
      if (eng::GameObject* b = eng::FindDeepChild(*model, bone)) {
        auto* part = Make(world, "RagdollCapsule", b)->AddComponent<eng::CapsuleCollider>();
        part->radius = 0.1f;
        part->height = 0.3f;
        // These colliders start switched off, like the Ragdoll added below, so they take no part
        // while the model is animated.
        part->SetEnabled(false);
      }
    }
    model->AddComponent<eng::Ragdoll>()->SetEnabled(false);
    model->AddComponent<mma::FixRotationOnKeyFrame>();
    animator = model->GetComponent<eng::Animator>();
    mesh = eng::FindDeepChild(*model, "Mesh")
               ? eng::FindDeepChild(*model, "Mesh")->GetComponent<eng::SkinnedMeshRenderer>()
               : nullptr;
  }
  auto* health = f->AddComponent<mma::HealthScript>();
  health->SetEnabled(false);  // the fight is over before it begins here
  // Player 2 is the computer's side; the AI components below are given to that side alone.
  health->AIBool = !player1;
  health->PlayerAnimator = animator;
  health->PlayerMeshM = mesh;
  auto* input = f->AddComponent<mma::InputScript>();
  input->SetEnabled(false);
  input->PlayerAnimator = animator;
  // Health and input point at each other, so this pair of links can be set only after both
  // components exist.
  input->HealthScript = health;
  health->this_InpustScript = input;
  auto* look = f->AddComponent<mma::LookAtScript>();
  look->PlayerAnimator = animator;
  f->AddComponent<mma::Tackle>();
  if (!player1) {
    auto* combat = f->AddComponent<mma::AICombat>();
    auto* movement = f->AddComponent<mma::AIMovement>();
    combat->SetEnabled(false);
    movement->SetEnabled(false);
    // Both AI components drive the same animator as the health and input scripts.
    combat->AI_Animator = movement->AI_AnimC = animator;
    combat->AIMovement = movement;
  }
  return f;
}

// Makes a parent with two animated members numbered from 1, such as "BlueCorner1" and
// "BlueCorner2". No animator controller is set on them here.
eng::GameObject* Crew(eng::World& world, const char* name, const char* member) {
  eng::GameObject* crew = Make(world, name);
  for (int i = 0; i < 2; ++i) {
    Make(world, (std::string(member) + std::to_string(i + 1)).c_str(), crew)->AddComponent<eng::Animator>();
  }
  return crew;
}

// Falls back to an empty object when the rig template is missing, so callers get a referee either
// way. The name is set again because an instance of the template need not carry the requested one,
// and an Animator is added only if the rig brought none.
eng::GameObject* Referee(eng::World& world, const char* name, bool active) {
  eng::GameObject* ref = nullptr;
  if (const eng::Template* tpl = eng::Resources::Load("Rigs/Referee")) ref = world.Instantiate(*tpl);
  if (!ref) ref = Make(world, name);
  ref->name = name;
  if (!ref->GetComponent<eng::Animator>()) ref->AddComponent<eng::Animator>()->SetController("Referee");
  ref->SetActive(active);
  return ref;
}

}  // namespace

// Looks up the winner's animator through Ending and the winner's HealthScript, with each link
// allowed to be null. Player1Wins is read here, so it has to be set before Start runs. Without an
// animator no blow is thrown, but the ending still starts.
void EndingStageDriver::Start() {
  ending_ = GetComponent<mma::Ending>();
  eng::GameObject* winner = ending_ ? (Player1Wins ? ending_->Player1GO : ending_->Player2GO) : nullptr;
  auto* health = winner ? winner->GetComponent<mma::HealthScript>() : nullptr;
  winnerAnimator_ = health ? health->PlayerAnimator : nullptr;
}

// Runs in two phases: shortly before AtSeconds the winner throws the last blow, and from AtSeconds
// on the ending is started, once.
void EndingStageDriver::Update() {
  if (done_ || !ending_) return;
  const float now = eng::Time::time();
  const auto kind = static_cast<StagedEnding>(Kind);
  eng::Animator* animator = winnerAnimator_;
  // With AtSeconds at 5, the blow can start from 4.4 up to, but not including, 5. The test for 0
  // keeps later frames in that window from setting the attack again while one is under way. A
  // submission or a decision throws nothing.
  if (kind == StagedEnding::KnockOut && animator && now >= AtSeconds - kThrowLead && now < AtSeconds &&
      animator->GetInteger("Attack") == 0) {
    animator->SetInteger("Attack", LastPunch);
  }
  if (now < AtSeconds) return;
  // Set before the ending is started, so every later Update returns at the top.
  done_ = true;
  // Clears the attack for each kind of ending, so the animator isn't left asking for the same
  // blow.
  if (animator) animator->SetInteger("Attack", 0);
  mma::Ending* ending = ending_;
  // The winner and the flags in the switch are set before StartEndScene is called, so that it can
  // already read them. A Kind outside the three cases starts no ending, and since done_ is set it
  // isn't tried again.
  ending->Player1WinsBool = Player1Wins;
  switch (kind) {
    case StagedEnding::KnockOut:
      ending->KO_Bool = true;
      ending->StartEndScene(LastPunch);
      break;
    case StagedEnding::Submission:
      ending->WinnerBySubmission = true;
      ending->EndingOnGroundBool = true;
      ending->StartEndScene(LastPunch);
      break;
    case StagedEnding::Decision:
      ending->WinnerByDecissionBool = true;
      // A decision has no finishing blow, so 0 is passed in place of LastPunch.
      ending->StartEndScene(0);
      break;
  }
}

// Objects are made first and wired afterwards, because StartScript and Ending receive plain
// pointers that must exist when they are assigned. The result carries the pointers a caller needs
// to adjust the stage before it runs.
EndingStageObjects BuildEndingStage(eng::World& world, StagedEnding kind) {
  EndingStageObjects s;
  // Recording from the scene's opening; it keeps the last 8 s for the replay.
  auto* recorder = Make(world, "Recorder")->AddComponent<eng::ReplayRecorder>();
  recorder->maxSeconds = 8.0f;
  // The tags Fighter() gives to the two root objects.
  recorder->targetTags = {"Player1", "Player2"};

  // The fighters stand 1.1 apart, at -0.55 and 0.55 on the z axis, turned half a circle from each
  // other.
  s.player1 = Fighter(world, true, {0, 0, -0.55f}, 0);
  s.player2 = Fighter(world, false, {0, 0, 0.55f}, 180);
  // Done here and not in Fighter(), since each side needs the other to exist already.
  s.player1->GetComponent<mma::LookAtScript>()->OtherOpponent = s.player2;
  s.player2->GetComponent<mma::LookAtScript>()->OtherOpponent = s.player1;

  eng::GameObject* mainCam = CameraObject(world, "Main Camera", true, true);
  mainCam->tag = "MainCamera";
  mainCam->transform().SetPosition({3.5f, 1.7f, 0});
  mainCam->transform().LookAt({0, 1.2f, 0});
  // An Animator left running could move the camera away from the place set just above.
  mainCam->GetComponent<eng::Animator>()->SetEnabled(false);
  auto* camScript = mainCam->AddComponent<mma::CameraScript>();
  camScript->SetEnabled(false);  // the stage films from a fixed place
  camScript->Player1 = s.player1;
  camScript->Player2 = s.player2;

  eng::GameObject* canvas = Make(world, "Canvas");
  canvas->AddComponent<eng::Canvas>();
  // The widgets below use x, y, width and height within this 1920 by 1080 area: the fight buttons
  // at 1500 with width 420 end at the right edge, and the life bars at 980 with height 100 end at
  // the limit of 1080.
  canvas->AddComponent<eng::RectTransform>()->SetScreenRect({0, 0, 1920, 1080});
  eng::GameObject* fightButtons = Widget(world, "FightButtons", canvas, {1500, 0, 420, 400});
  eng::GameObject* joystick = Widget(world, "Joystick", canvas, {0, 0, 400, 400});
  eng::GameObject* lifeBars = Widget(world, "LifeBars", canvas, {0, 980, 1920, 100});
  // The last argument makes it start inactive, as with the logo, the caption and the connection
  // text; they stay hidden until switched on.
  eng::GameObject* flash = Widget(world, "Flash", canvas, {0, 0, 1920, 1080}, false);
  flash->AddComponent<eng::Animator>()->SetController(kPresentation);
  eng::GameObject* logo = Widget(world, "LogoTransition", canvas, {0, 0, 1920, 1080}, false);
  logo->AddComponent<eng::Animator>()->SetController(kPresentation);
  eng::GameObject* panel = Widget(world, "RecordingPanel", canvas, {0, 0, 1920, 200});
  // EndingCall holds the names of the object, component and method, not pointers. The "Controller"
  // object is made further down, so its name and the Ending method names must stay in step with
  // these strings.
  ButtonTo(world, "SkipReplay", panel, {1620, 40, 260, 120}, EndingCall("SkipRecording"));
  ButtonTo(world, "CamLeft", panel, {40, 40, 160, 120}, EndingCall("SwitchReplayLeft"));
  ButtonTo(world, "CamRight", panel, {240, 40, 160, 120}, EndingCall("SwitchReplayRight"));
  // Hides the panel together with the three buttons under it, which then appear with it.
  panel->SetActive(false);
  eng::GameObject* skip = ButtonTo(world, "SkipEnding", canvas, {1620, 40, 260, 120}, EndingCall("SkipEnding"));
  skip->SetActive(false);
  eng::GameObject* caption = Widget(world, "ReplayCaption", canvas, {760, 900, 400, 80}, false);
  caption->AddComponent<eng::Text>()->text = "REPLAY";
  eng::GameObject* connection = Widget(world, "ConnectionText", canvas, {560, 500, 800, 80}, false);
  auto* connectionText = connection->AddComponent<eng::Text>();
  // Stays null when the board template is missing, and Ending is then given a null WinboardGO.
  eng::GameObject* board = nullptr;
  if (const eng::Template* tpl = eng::Resources::Load("UI/WinBoard")) {
    eng::GameObject* boardUi = world.Instantiate(*tpl, canvas);
    board = eng::FindDeepChild(*boardUi, "WinBoard");
  }

  eng::GameObject* ring = Make(world, "Ring");
  auto* ringMesh = ring->AddComponent<eng::MeshRenderer>();
  ringMesh->SetMaterials({world.GetSystem<eng::RenderSystem>().NewMaterial(eng::Material("Ring"))});
  eng::GameObject* ref = Referee(world, "Referee", true);
  // Two separate referees: this one is handed to StartScript as Ref_AI, the one above as Ref.
  eng::GameObject* ringRef = Referee(world, "RingReferee", true);
  ringRef->transform().SetPosition({1.8f, 0, 1.8f});
  eng::GameObject* crowd = Make(world, "ArenaCrowd");
  Make(world, "HDCrowd", crowd, false);
  eng::GameObject* options = Make(world, "Options");
  auto* optionsScript = options->AddComponent<AI_Options>();
  optionsScript->SetEnabled(false);  // the settings stay as stored
  optionsScript->currentCrowd = crowd;

  eng::GameObject* soundsGO = Sound(world, "Sounds");
  auto* sounds = soundsGO->AddComponent<mma::Sounds>();
  eng::GameObject* commentator = Sound(world, "Commentator");
  // Made as a top-level object first, then moved under "Sounds", whose script plays through its
  // source.
  commentator->transform().SetParent(&soundsGO->transform());
  sounds->comSource = commentator->GetComponent<eng::AudioSource>();
  sounds->KOComSounds = {Clip("Commentator KO", 2.5f), Clip("Commentator KO 2", 2.2f)};
  eng::GameObject* announcerGO = Sound(world, "Announcer");
  auto* announcer = announcerGO->AddComponent<mma::Announcer>();
  announcer->WelcomeSound_Clip = Clip("Announcer Welcome", 3.0f);
  announcer->KO_Sound_Clip = Clip("Announcer KO", 2.0f);
  announcer->TKO_Sound_Clip = Clip("Announcer TKO", 2.0f);
  announcer->Winner_By_Decission = Clip("Announcer Decision", 3.0f);
  announcer->Winner_By_Submission = Clip("Announcer Submission", 3.0f);
  eng::GameObject* ambience = Sound(world, "CrowdAmbience");
  ambience->AddComponent<PlaySingleAudio>()->SoundFile = Clip("Crowd Ambience", 30.0f);
  eng::GameObject* endingSounds = Sound(world, "EndingSounds");
  // Made with Make and not Sound, so playOnAwake keeps the component's default. The object itself
  // starts inactive.
  eng::GameObject* bell = Make(world, "TripleBell", nullptr, false);
  auto* bellSource = bell->AddComponent<eng::AudioSource>();
  bellSource->clip = Clip("Triple Bell", 3.0f);

  // The name matters, because the buttons look for "Controller". The driver also finds Ending with
  // GetComponent on its own object, so both components have to be placed here.
  s.controller = Make(world, "Controller");
  s.controller->AddComponent<eng::AudioSource>()->playOnAwake = false;
  auto* start = s.controller->AddComponent<mma::StartScript>();
  start->SetEnabled(false);  // no opening: the stage begins in the last second of the fight
  s.controller->AddComponent<mma::Controller>()->SetEnabled(false);
  s.controller->AddComponent<mma::TouchScript>()->SetEnabled(false);
  // StartScript is switched off but still filled in: its fields can be read by other scripts even
  // though its own frame methods don't run.
  start->Player1 = s.player1;
  start->Player2 = s.player2;
  start->SoundsGO = soundsGO;
  start->playerConnText = connectionText;
  start->endStaff = Make(world, "EndStaff", nullptr, false);
  start->BlueCrew = Crew(world, "BlueCrew", "BlueCorner");
  start->RedCrew = Crew(world, "RedCrew", "RedCorner");
  start->blueCrewAnim = "CornerCrew";
  start->redCrewAnim = "CornerCrew";
  start->refEnding = "Referee";
  start->FogEffectGO = Make(world, "FogEffect", nullptr, false);
  start->Normal_Fog = Make(world, "NormalFog");
  start->Ring_Mesh = ringMesh;
  start->Ref = ref;
  start->Ref_AI = ringRef;
  start->JoyStickGO = joystick;

  s.ending = s.controller->AddComponent<mma::Ending>();
  mma::Ending& e = *s.ending;
  e.Player1GO = s.player1;
  e.Player2GO = s.player2;
  e.EndingFlashingUI = flash;
  e.AnnouncerGO = announcerGO;
  e.LaserLightsGO = Make(world, "LaserLights", nullptr, false);
  e.trippleBellEnd = bellSource;
  e.optionsScript = optionsScript;
  e.KO_Sound = Clip("KO Hit", 1.2f);
  e.KO_Sound2 = Clip("KO Hit 2", 1.2f);
  e.AmbientSoundGO = ambience;
  e.LogoTransitionSound = Clip("Whoosh", 0.8f);
  e.MainCamGO = mainCam;
  e.KO_Sound_Source = endingSounds;
  e.UI_BtnsGO = fightButtons;
  e.ResetGOs = {lifeBars, nullptr};
  e.victoryRopes = Place(world, "VictoryRopes", {2.2f, 0, 2.2f}, 45);
  e.PosLooser = Place(world, "PosLooser", {-2.0f, 0, -2.0f}, 45);
  e.EndingCam1GO = CameraObject(world, "EndingCam1", false, false);
  e.LogoTransitionGO = logo;
  e.JoyStickGO = joystick;
  e.fenceSequence = Make(world, "FenceEffect", nullptr, false);
  e.replayDisclaimerText = caption;
  e.EndingCamArenaView = CameraObject(world, "ArenaViewCam", false, false);
  // The winner and loser spots lie 1.6 apart on the x axis, at 0.8 and -0.8, turned opposite ways.
  e.WinnerPlaceEndGO = Place(world, "WinnerPlaceEnd", {0.8f, 0, 0}, -90);
  e.LooserPlaceEndGO = Place(world, "LooserPlaceEnd", {-0.8f, 0, 0}, 90);
  e.EndingThemeSound = Clip("Ending Theme", 12.0f);
  e.Crowd3D = Make(world, "Crowd3D", nullptr, false);
  e.Crowd2D = Make(world, "Crowd2D");
  e.LastCamGO = CameraObject(world, "LastCam", true, false);
  e.VeryLastCamAngle = CameraObject(world, "VeryLastCam", true, false);
  // Unlike LastCam, this camera has its animation held back, so switching the object on doesn't by
  // itself start it.
  e.VeryLastCamAngle->GetComponent<eng::Animator>()->SetEnabled(false);
  e.WinboardGO = board;
  e.SkipGO = skip;
  e.BigCelebrationBool = true;
  e.refEndPos = Place(world, "RefEndPos", {0, 0, 0.6f}, 180);
  // Ending takes the recorder's object here, not the component.
  e.recordScript = recorder->gameObject();
  e.recordingPanel = panel;
  e.pitchedReplayPunch = {Clip("Punch Slow 1", 0.7f), Clip("Punch Slow 2", 0.7f)};
  // These cameras have no animator; a ReplayCams script on each one follows a head instead.
  for (const char* name : {"ReplayCamRingside", "ReplayCamHigh"}) {
    eng::GameObject* cam = CameraObject(world, name, false, false);
    auto* follow = cam->AddComponent<mma::ReplayCams>();
    follow->Player1WinsBool = false;  // watch the loser's head
    // The heads are looked up inside the models, so this must come after the fighters are built.
    // If the model is missing, the lookup gives null.
    follow->Player1Head = eng::FindDeepChild(*s.player1, "mixamorig:Head");
    follow->Player2Head = eng::FindDeepChild(*s.player2, "mixamorig:Head");
    e.replayCams.push_back(cam);
  }
  // The three replay cameras start inactive while their sub-cameras are active. A child of an
  // inactive object is inactive too, so each sub-camera comes on together with its parent.
  e.ReplayCamGO1 = CameraObject(world, "ReplayCam1", true, false);
  e.ReplayCamGO2 = CameraObject(world, "ReplayCam2", true, false);
  e.ReplayCamGO3 = CameraObject(world, "ReplayCam3", true, false);
  // All three sub-cameras have the same name, so they are handed over as pointers; a search by
  // name couldn't tell them apart.
  e.ReplayCamGO1_SubCam = CameraObject(world, "SubCam", true, true, e.ReplayCamGO1);
  e.ReplayCamGO2_SubCam = CameraObject(world, "SubCam", true, true, e.ReplayCamGO2);
  e.ReplayCamGO3_SubCam = CameraObject(world, "SubCam", true, true, e.ReplayCamGO3);
  // Knock-out places for winner and loser, 1.0 apart along the same axis as the fighters' starting
  // places.
  e.KO_Winner_Transform = Place(world, "KO_Winner", {0, 0, -0.5f}, 0);
  e.KO_Looser_Transform = Place(world, "KO_Looser", {0, 0, 0.5f}, 180);

  // Added last, when Ending is complete. Only Kind is set here; AtSeconds, Player1Wins and
  // LastPunch keep their defaults unless the caller changes them through s.driver before the first
  // frame.
  s.driver = s.controller->AddComponent<EndingStageDriver>();
  s.driver->Kind = static_cast<int>(kind);
  return s;
}

namespace {
// The static object below runs this constructor during program start-up, so the scenes can be
// opened by name without a call from elsewhere. The three builders differ only in the kind they
// pass, and the returned pointers are dropped because the objects live in the world.
struct RegisterStages {
  RegisterStages() {
    eng::World::RegisterScene("EndingStage_KO", [](eng::World& w) { BuildEndingStage(w, StagedEnding::KnockOut); });
    eng::World::RegisterScene("EndingStage_Submission",
                              [](eng::World& w) { BuildEndingStage(w, StagedEnding::Submission); });
    eng::World::RegisterScene("EndingStage_Decision",
                              [](eng::World& w) { BuildEndingStage(w, StagedEnding::Decision); });
  }
} registerStages;
}  // namespace

}  // namespace app
