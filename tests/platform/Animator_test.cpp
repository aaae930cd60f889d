/*
 * Drives the animator frame by frame and checks states, parameters, events, poses and root motion.
 * The first tests use small controllers written as JSON in the tests; the later ones load the
 * fighter's and the referee's controllers and rigs from the resources. A test sets parameters or
 * calls Play, steps the world, and then reads the state info, the bone transforms or a log of
 * calls. Clip events reach components through method names registered with the component, and
 * state changes through listener and behaviour overrides. The call log and the behaviour counters
 * are static, so the fixture clears the ones that tests count from zero.
 */
#include "platform/Animator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/Engine.h"

namespace {

using eng::Json;

// One list shared by every sink, in the order the calls came in. It lives as long as the process,
// so a test that counts calls has to start from a cleared list.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// Receives the fixture clips' events and hears state changes.
class AnimEventSink : public eng::Component, public eng::AnimatorListener {
  // The component is reached in two ways: clip events call Hit, Tick and Note by their registered
  // names, and state changes come through the AnimatorListener overrides. Both write to the same
  // list, so their relative order shows up too.
  MMA_COMPONENT(AnimEventSink)
  void Hit(int id) { Calls().push_back("Hit " + std::to_string(id)); }
  void Tick() { Calls().push_back("Tick"); }
  void Note(std::string s) { Calls().push_back("Note " + s); }
  // Entries are written as "enter <layer> <state>", for example "enter 0 idle". The name is the
  // short one, without the layer in front, and the tests compare the whole string.
  void OnAnimatorStateEnter(eng::Animator&, const eng::AnimatorStateInfo& s, int layer) override {
    Calls().push_back("enter " + std::to_string(layer) + " " + std::string(s.name()));
  }
  void OnAnimatorStateExit(eng::Animator&, const eng::AnimatorStateInfo& s, int layer) override {
    Calls().push_back("exit " + std::to_string(layer) + " " + std::string(s.name()));
  }
};
// The strings here are what a clip's "function" field is matched against. The parameter type of
// the method decides which argument of the event it gets: Hit takes the "int", Note the "string",
// Tick none.
MMA_REGISTER_COMPONENT(AnimEventSink) {
  b.Method("Hit", &AnimEventSink::Hit).Method("Tick", &AnimEventSink::Tick).Method("Note", &AnimEventSink::Note);
}

// A second receiver of "Hit" on the same object.
class AnimEventSink2 : public eng::Component {
  MMA_COMPONENT(AnimEventSink2)
  int hits = 0;
  // Counts in a member and not in Calls(), so the hits of this receiver can be told apart from
  // those of AnimEventSink, which has a method of the same name.
  void Hit(int) { ++hits; }
};
MMA_REGISTER_COMPONENT(AnimEventSink2) { b.Method("Hit", &AnimEventSink2::Hit); }

// Counts the entries and exits of the state it is placed on.
class CountingBehaviour : public eng::StateMachineBehaviour {
 public:
  // These are static because the animator makes the behaviour objects itself and the test holds no
  // pointer to them. SetUp resets the first three; made runs on through the whole process, so
  // tests compare it with a value taken beforehand.
  static int enters, exits, updates, made;
  static std::string label;
  CountingBehaviour() { ++made; }
  // Receives the "fields" object of the behaviour's JSON entry. The label is static too, so it
  // shows the object loaded last; a missing key gives an empty string.
  void Load(const Json& f) override { label = f.value("label", std::string()); }
  void OnStateEnter(eng::Animator&, const eng::AnimatorStateInfo&, int) override { ++enters; }
  void OnStateUpdate(eng::Animator&, const eng::AnimatorStateInfo&, int) override { ++updates; }
  void OnStateExit(eng::Animator&, const eng::AnimatorStateInfo&, int) override { ++exits; }
};
int CountingBehaviour::enters = 0, CountingBehaviour::exits = 0, CountingBehaviour::updates = 0,
    CountingBehaviour::made = 0;
std::string CountingBehaviour::label;
MMA_REGISTER_STATE_BEHAVIOUR(CountingBehaviour);

// idle (loop 1 s) <-> Punch (0.5 s, hand forward 1 m at 0.25 s) on the trigger "Go"; a reaction layer.
const char* kFixture = R"({
  "parameters": [
    {"name": "Go", "type": "Trigger"}, {"name": "Attack", "type": "Int", "default": 0},
    {"name": "Fast", "type": "Float", "default": 1.0}, {"name": "Guard", "type": "Bool"},
    {"name": "Mix", "type": "Float", "default": 0}],
  "clips": [
    {"name": "Idle", "length": 1.0, "loop": true,
     "bones": {"RightHand": {"t": [0], "pos": [[0.2, 0, 0.2]]}}},
    {"name": "Punch", "length": 0.5,
     "events": [{"time": 0.0, "function": "Tick"}, {"time": 0.25, "function": "Hit", "int": 7},
                {"time": 0.45, "function": "Note", "string": "end"}],
     "bones": {"RightHand": {"t": [0, 0.25, 0.5], "pos": [[0.2, 0, 0.2], [0.2, 0, 1.2], [0.2, 0, 0.2]]},
               "Spine": {"t": [0, 0.25], "rot": [[0, 0, 0], [0, 40, 0]]}}},
    {"name": "Guard", "length": 1.0, "loop": true,
     "bones": {"RightHand": {"t": [0], "pos": [[1.2, 0, 0.2]]}}},
    {"name": "Walk", "length": 1.0, "loop": true, "rootMotion": {"displacement": [0, 0, 1.5], "turn": 90}},
    {"name": "Low", "length": 1.0, "loop": true, "bones": {"Hips": {"t": [0], "pos": [[0, 0.5, 0]]}}},
    {"name": "High", "length": 1.0, "loop": true, "bones": {"Hips": {"t": [0], "pos": [[0, 1.5, 0]]}}}],
  "layers": [
    {"name": "Base Layer", "entry": "idle",
     "states": [
       {"name": "idle", "tag": "Idle", "clip": "Idle",
        "behaviours": [{"type": "CountingBehaviour", "fields": {"label": "idle state"}}],
        "transitions": [{"to": "Punch", "conditions": [["Go", "Trigger"]], "duration": 0.1},
                        {"to": "Walk", "conditions": [["Attack", "Equals", 9]]}]},
       {"name": "Punch", "tag": "Attack", "clip": "Punch", "speedParameter": "Fast",
        "transitions": [{"to": "idle", "exitTime": 0.9, "duration": 0.05}]},
       {"name": "Walk", "clip": "Walk", "transitions": [{"to": "idle", "conditions": [["Attack", "Equals", 0]]}]},
       {"name": "Stance", "blend": {"parameter": "Mix", "motions": [[0, "Low"], [1, "High"]]}}],
     "anyState": [{"to": "Stance", "conditions": [["Attack", "Equals", 5]]}]},
    {"name": "Guard Layer", "weight": 0, "entry": "NoBlock",
     "states": [
       {"name": "NoBlock", "transitions": [{"to": "Guard", "conditions": [["Guard", "If"]]}]},
       {"name": "Guard", "clip": "Guard", "transitions": [{"to": "NoBlock", "conditions": [["Guard", "IfNot"]]}]}]}]
})";

class AnimatorTest : public ::testing::Test {
 protected:
  // Builds a small skeleton by hand: Rig, Hips, Spine, then Head and RightHand side by side under
  // Spine. The object names match the bone names in the fixture's clips, which is how a track
  // finds the transform it moves.
  void SetUp() override {
    Calls().clear();
    CountingBehaviour::enters = CountingBehaviour::exits = CountingBehaviour::updates = 0;
    // The controller is stored under its name, and SetController looks it up by that name, so Add
    // has to come first. Tests that change the controller add theirs under another name and leave
    // this one as it is.
    eng::AnimatorController::Add("Test/Fixture", Json::parse(kFixture));
    rig = world.CreateObject("Rig");
    hips = world.CreateObject("Hips", rig);
    // The local positions set here become the rest pose, so they have to be in place before the
    // controller is bound. Later tests expect the hips back at a height of 1 whenever no clip
    // moves them.
    hips->transform().localPosition = {0, 1, 0};
    spine = world.CreateObject("Spine", hips);
    spine->transform().localPosition = {0, 0.25f, 0};
    head = world.CreateObject("Head", spine);
    head->transform().localPosition = {0, 0.5f, 0};
    hand = world.CreateObject("RightHand", spine);
    sink = rig->AddComponent<AnimEventSink>();
    anim = rig->AddComponent<eng::Animator>();
    anim->SetController("Test/Fixture");
    // Drops anything reported while the controller was being bound. The entries into the first
    // states come with the first step, so a test still sees those.
    Calls().clear();
  }
  // Steps at 60 frames per second unless told otherwise, so times convert as frames / 60: 6 frames
  // are 0.1 s and 30 frames are one full Punch.
  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) world.Step(dt);
  }
  // Compares whole strings, argument included: Count("Hit 7") does not count a "Hit 1".
  int Count(const std::string& call) const {
    int n = 0;
    for (const auto& c : Calls()) n += c == call ? 1 : 0;
    return n;
  }

  eng::World world{3};
  // Plain pointers into objects that the world made; the fixture never deletes them. Tests remove
  // a component through world.Destroy.
  eng::GameObject *rig = nullptr, *hips = nullptr, *spine = nullptr, *head = nullptr, *hand = nullptr;
  AnimEventSink* sink = nullptr;
  eng::Animator* anim = nullptr;
};

// Follows "Go" through its life: set, used up by the transition out of idle, then set again while
// Punch plays, where no transition asks for it.
TEST_F(AnimatorTest, TriggerFiresTransitionAndIsConsumed) {
  Frames(1);
  EXPECT_TRUE(anim->GetCurrentStateInfo(0).IsName("idle"));
  EXPECT_TRUE(anim->GetCurrentStateInfo(0).IsName("Base Layer.idle"));
  EXPECT_TRUE(anim->GetCurrentStateInfo(0).IsTag("Idle"));
  anim->SetTrigger("Go");
  // Parameters are read during the step, so setting the trigger alone moves nothing. After one
  // frame idle is still the current state and Punch is the next one, because the transition has a
  // duration of 0.1 s.
  Frames(1);
  EXPECT_TRUE(anim->IsInTransition(0));
  EXPECT_TRUE(anim->GetNextStateInfo(0).IsName("Punch"));
  EXPECT_FALSE(anim->GetBool("Go")) << "the transition consumed its trigger";
  // The blend takes 6 frames; the seventh leaves room for rounding.
  Frames(7);  // 0.1 s blend done
  EXPECT_FALSE(anim->IsInTransition(0));
  EXPECT_TRUE(anim->GetCurrentStateInfo(0).IsTag("Attack"));

  // A trigger no transition of the current state uses waits until one does.
  anim->SetTrigger("Go");
  // The only way out of Punch is its exit time, which has no conditions, so nothing consumes the
  // trigger here and it stays set.
  Frames(3);
  EXPECT_TRUE(anim->GetBool("Go"));
  // Punch reaches its exit point of 0.45 s after 27 frames and blends for 3 more. Ten frames of it
  // have gone by already, so these 30 lead through idle and into the second punch.
  Frames(30);  // Punch ends at its exit time, idle takes the trigger at once
  EXPECT_FALSE(anim->GetBool("Go"));
  // Either answer is right, since the second blend of 6 frames may still be running or may just
  // have ended.
  EXPECT_TRUE(anim->GetCurrentStateInfo(0).IsName("Punch") || anim->GetNextStateInfo(0).IsName("Punch"));
  anim->ResetTrigger("Go");
  EXPECT_FALSE(anim->GetBool("Go"));
}

// One row of the condition table: a single parameter of the given type gets the value, and fires
// tells whether the transition must be taken. Bool rows use 0 and 1 as the value, and their
// threshold plays no part.
struct ConditionCase {
  const char* mode;
  const char* type;
  float threshold;
  float value;
  bool fires;
};

class AnimatorConditionTest : public ::testing::TestWithParam<ConditionCase> {};

TEST_P(AnimatorConditionTest, ConditionKinds) {
  const ConditionCase c = GetParam();
  eng::World world(1);
  // The JSON library makes an object of a braced list when each element is a pair that starts with
  // a string, and an array otherwise. That is why the condition, with its three elements, stays an
  // array such as ["P", "Greater", 0.5]. The state list names no entry, so "A", the first one, is
  // where the layer starts.
  Json j = {{"parameters", {{{"name", "P"}, {"type", c.type}}}},
            {"layers",
             {{{"name", "L"},
               {"states",
                {{{"name", "A"}, {"transitions", {{{"to", "B"}, {"conditions", {{"P", c.mode, c.threshold}}}}}}},
                 {{"name", "B"}}}}}}}};
  eng::AnimatorController::Add("Test/Cond", j);
  eng::GameObject* o = world.CreateObject("O");
  auto* a = o->AddComponent<eng::Animator>();
  a->SetController("Test/Cond");
  // Only the setter that fits the declared type runs, so a row never writes a parameter through
  // the wrong type.
  if (std::string(c.type) == "Int") a->SetInteger("P", static_cast<int>(c.value));
  if (std::string(c.type) == "Float") a->SetFloat("P", c.value);
  if (std::string(c.type) == "Bool") a->SetBool("P", c.value != 0.0f);
  world.Step(1.0f / 60);
  // The transition has no duration, so B is already the current state after the single step and
  // not merely the next one.
  EXPECT_EQ(a->GetCurrentStateInfo(0).IsName("B"), c.fires) << c.mode << " " << c.type << " " << c.value;
}

// The rows with equal value and threshold fix the edges: 0.5 is not greater than 0.5 and 2 is not
// less than 2. Each mode has one row that fires and one that does not.
INSTANTIATE_TEST_SUITE_P(
    Animator, AnimatorConditionTest,
    ::testing::Values(ConditionCase{"Equals", "Int", 3, 3, true}, ConditionCase{"Equals", "Int", 3, 4, false},
                      ConditionCase{"NotEqual", "Int", 3, 4, true}, ConditionCase{"NotEqual", "Int", 3, 3, false},
                      ConditionCase{"Greater", "Float", 0.5f, 0.6f, true},
                      ConditionCase{"Greater", "Float", 0.5f, 0.5f, false},
                      ConditionCase{"Less", "Float", 0.5f, 0.4f, true}, ConditionCase{"Less", "Int", 2, 2, false},
                      ConditionCase{"If", "Bool", 0, 1, true}, ConditionCase{"If", "Bool", 0, 0, false},
                      ConditionCase{"IfNot", "Bool", 0, 0, true}, ConditionCase{"IfNot", "Bool", 0, 1, false}));

TEST_F(AnimatorTest, ExitTimeWaitsForItsPoint) {
  // Play enters Punch directly, without a blend, so the frame count from here equals the time in
  // the clip.
  anim->Play("Punch");
  // 0.9 of 0.5 s = 0.45 s: not yet at 0.4 s, leaving by 0.5 s.
  Frames(24);
  EXPECT_TRUE(anim->GetCurrentStateInfo(0).IsName("Punch"));
  EXPECT_FALSE(anim->IsInTransition(0));
  // This makes 28 frames, about 0.467 s. The exit point came at frame 27 and the blend lasts 3
  // frames, so the check has to fall between frames 27 and 30 to catch the transition while it
  // runs.
  Frames(4);
  EXPECT_TRUE(anim->IsInTransition(0));
  EXPECT_TRUE(anim->GetNextStateInfo(0).IsName("idle"));
}

// An exit time on a looping clip is a point in every pass and not a threshold. If the conditions
// are false at that moment the chance is gone, and it comes back one clip length later.
TEST(AnimatorExitTimeTest, OnALoopItWaitsForTheNextPassWhenTheConditionsFail) {
  eng::World world(1);
  eng::AnimatorController::Add("Test/LoopExit", Json::parse(R"({
      "parameters": [{"name": "Ok", "type": "Bool"}],
      "clips": [{"name": "L", "length": 1.0, "loop": true}],
      "layers": [{"name": "Base", "states": [
        {"name": "A", "clip": "L", "transitions": [{"to": "B", "conditions": [["Ok", "If"]], "exitTime": 0.5}]},
        {"name": "B"}]}]})"));
  eng::GameObject* o = world.CreateObject("O");
  auto* a = o->AddComponent<eng::Animator>();
  a->SetController("Test/LoopExit");
  // 42 frames are 0.7 s, so the first exit point at 0.5 s has gone by with "Ok" still false.
  for (int i = 0; i < 42; ++i) world.Step(1.0f / 60);  // past 0.5 with the condition false
  a->SetBool("Ok", true);
  // With "Ok" now true, a transition that only compared the time with 0.5 would leave at once.
  // Staying in A until 1.2 s shows that the point has to be crossed again.
  for (int i = 0; i < 30; ++i) world.Step(1.0f / 60);  // 1.2 s: not yet at 1.5
  EXPECT_TRUE(a->GetCurrentStateInfo(0).IsName("A"));
  // 92 frames in all are about 1.53 s, just beyond the second exit point at 1.5 s. The transition
  // has no duration, so B is current right away.
  for (int i = 0; i < 20; ++i) world.Step(1.0f / 60);
  EXPECT_TRUE(a->GetCurrentStateInfo(0).IsName("B"));
}

// "Fast" is the state's speedParameter. It scales how fast the clip time runs, while the reported
// length stays that of the clip: 12 frames are 0.2 s, doubled to 0.4 s, which is 0.8 of the 0.5 s
// clip.
TEST_F(AnimatorTest, SpeedParameterScalesTheState) {
  anim->SetFloat("Fast", 2.0f);
  anim->Play("Punch");
  Frames(12);  // 0.2 s at double speed: 0.4 s of the clip
  EXPECT_NEAR(anim->GetCurrentStateInfo(0).normalizedTime, 0.8f, 0.02f);
  EXPECT_FLOAT_EQ(anim->GetCurrentStateInfo(0).speed, 2.0f);
  EXPECT_FLOAT_EQ(anim->GetCurrentStateInfo(0).length, 0.5f);
}

TEST_F(AnimatorTest, EventsFireOnceWithArgumentsToEveryReceiver) {
  // This receiver is added after SetController has already run in SetUp, so the animator cannot
  // rely on a list of receivers made at that time.
  auto* second = rig->AddComponent<AnimEventSink2>();
  anim->Play("Punch");
  // 40 frames run past the end of Punch and back into idle. "Note" sits at 0.45 s, the same moment
  // as the exit point, and must still be heard exactly once.
  Frames(40);
  EXPECT_EQ(Count("Tick"), 1) << "an event at time 0 fires when the state starts";
  EXPECT_EQ(Count("Hit 7"), 1);
  EXPECT_EQ(Count("Note end"), 1);
  EXPECT_EQ(second->hits, 1) << "a receiver added after binding is found";
  // Order within the clip.
  std::vector<std::string> events;
  // Leaves out the state changes, which the sink writes to the same list. rfind with position 0
  // tests whether the string starts with the given word.
  for (const auto& c : Calls()) {
    if (c.rfind("enter", 0) != 0 && c.rfind("exit", 0) != 0) events.push_back(c);
  }
  EXPECT_EQ(events, (std::vector<std::string>{"Tick", "Hit 7", "Note end"}));

  // A destroyed receiver hears nothing more.
  world.Destroy(second);
  Frames(1);
  anim->Play("Punch");
  // 20 frames are 0.33 s, past the "Hit" at 0.25 s and before the "Note" at 0.45 s. The sink hears
  // its second hit in total, while the destroyed component's count stays where it was.
  Frames(20);
  EXPECT_EQ(second->hits, 1);
  EXPECT_EQ(Count("Hit 7"), 2);
}

// A looping clip with events at 0.1 s and 0.4 s of a 0.5 s cycle, under several time scales.
class AnimatorLoopEventsTest : public ::testing::TestWithParam<float> {};

// Compares the number of calls with a count worked out from the playing time, so skipped and
// doubled events both show, at slow, normal and fast time.
TEST_P(AnimatorLoopEventsTest, EachPassFiresOnce) {
  const float scale = GetParam();
  Calls().clear();
  eng::World world(1);
  eng::AnimatorController::Add("Test/Loop", Json::parse(R"({"clips": [{"name": "L", "length": 0.5, "loop": true,
                     "events": [{"time": 0.1, "function": "Hit", "int": 1}, {"time": 0.4, "function": "Hit", "int": 2}]}],
                     "layers": [{"name": "Base", "states": [{"name": "S", "clip": "L"}]}]})"));
  eng::GameObject* o = world.CreateObject("O");
  o->AddComponent<AnimEventSink>();
  auto* a = o->AddComponent<eng::Animator>();
  a->SetController("Test/Loop");
  eng::Time::SetTimeScale(scale);
  // At scale 1 this plays 203 / 60 = 3.383 s. At none of the three scales does the end fall
  // exactly on an event, where rounding could decide the count either way.
  const int frames = 203;
  for (int i = 0; i < frames; ++i) world.Step(1.0f / 60);
  // Done in double so that the expected value does not take on the rounding of a float.
  const double played = frames * (1.0 / 60) * scale;
  // Number of times the point t has been passed in a 0.5 s cycle. At scale 1, t = 0.1 gives
  // floor(6.57) + 1 = 7 and t = 0.4 gives floor(5.97) + 1 = 6; the one added is the first pass.
  const auto passes = [&](double t) { return static_cast<int>(std::floor((played - t) / 0.5)) + 1; };
  int ones = 0, twos = 0;
  for (const auto& c : Calls()) {
    // The comparison yields 0 or 1, so the sum is the number of matches.
    ones += c == "Hit 1";
    twos += c == "Hit 2";
  }
  EXPECT_EQ(ones, passes(0.1));
  EXPECT_EQ(twos, passes(0.4));
  // normalizedTime keeps growing over the loops and does not wrap to 0: at scale 1 it ends near
  // 6.77, which is six full passes and a part of the seventh.
  EXPECT_NEAR(a->GetCurrentStateInfo(0).normalizedTime, played / 0.5, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Animator, AnimatorLoopEventsTest, ::testing::Values(0.5f, 1.0f, 3.0f));

// When a single frame covers several cycles, an event has to fire once for each cycle, and the
// cycles must not be merged or sorted by event.
TEST_F(AnimatorTest, OneLongStepFiresEveryPassInOrder) {
  eng::AnimatorController::Add("Test/Short", Json::parse(R"({"clips": [{"name": "L", "length": 0.25, "loop": true,
                     "events": [{"time": 0.05, "function": "Hit", "int": 1}, {"time": 0.2, "function": "Hit", "int": 2}]}],
                     "layers": [{"name": "Base", "states": [{"name": "S", "clip": "L"}]}]})"));
  anim->SetController("Test/Short");
  Calls().clear();
  eng::Time::SetTimeScale(3.0f);
  // One third of a second at scale 3 is 1 s, four cycles of 0.25 s. The events fall at 0.05, 0.2,
  // 0.3, 0.45, 0.55, 0.7, 0.8 and 0.95 s, which is the alternating list expected below.
  world.Step(1.0f / 3);  // one frame of a whole second: four cycles
  std::vector<std::string> hits;
  for (const auto& c : Calls()) {
    if (c.rfind("Hit", 0) == 0) hits.push_back(c);
  }
  EXPECT_EQ(hits, (std::vector<std::string>{"Hit 1", "Hit 2", "Hit 1", "Hit 2", "Hit 1", "Hit 2", "Hit 1", "Hit 2"}));
}

TEST_F(AnimatorTest, RootMotionMovesAlongTheFacingOnlyWhenOn) {
  // The value 9 meets the condition from idle to Walk, and the way back needs 0, so Walk stays the
  // current state for the rest of the test.
  anim->SetInteger("Attack", 9);
  Frames(60);  // root motion off
  EXPECT_EQ(rig->transform().localPosition, eng::Vec3{});

  // Switched on only after the first check. The clip carries its motion the whole time; this flag
  // decides whether the object follows it.
  anim->applyRootMotion = true;
  rig->transform().SetEulerAngles({0, 90, 0});  // facing +X
  // Starts the clip again from 0, so that the next 60 frames are exactly one cycle of it.
  anim->Play("Walk");
  Frames(60);  // one cycle: 1.5 m ahead, turned a further 90 degrees
  const eng::Vec3 p = rig->transform().localPosition;
  // The 1.5 m are walked along an arc, because the clip turns 90 degrees on the way. The radius is
  // 1.5 / (pi / 2) = 0.955 m, so x ends near 0.955, and the straight distance is the radius times
  // the square root of 2, about 1.35 m.
  EXPECT_GT(p.x, 0.8f);
  EXPECT_NEAR(eng::Distance(p, {}), 1.5f * 2 * std::sqrt(2.0f) / eng::kPi, 0.05f)
      << "a quarter circle of 1.5 m arc length";
  // 90 degrees set by hand plus the 90 of the clip.
  EXPECT_NEAR(rig->transform().eulerAngles().y, 180.0f, 1.0f);
}

// The animator sits on a child, and the object named in rootMotionTarget moves in its place. The
// rig must stay at its local zero, or the move would count twice for anything under it.
TEST_F(AnimatorTest, RootMotionTargetTakesTheMove) {
  eng::GameObject* body = world.CreateObject("Body");
  rig->transform().SetParent(&body->transform(), false);
  anim->rootMotionTarget = body;
  anim->applyRootMotion = true;
  // Rebind comes before the parameter is set, because it puts parameters back to their defaults
  // and would turn "Attack" into 0 again.
  anim->Rebind();
  anim->SetInteger("Attack", 9);
  Frames(30);
  // Half a cycle is an arc of 0.75 m with a turn of 45 degrees, a straight distance of about 0.73
  // m. The limit of 0.5 leaves room for a frame lost at the start.
  EXPECT_GT(body->transform().localPosition.Length(), 0.5f);
  EXPECT_EQ(rig->transform().localPosition, eng::Vec3{});
}

TEST_F(AnimatorTest, KeyframesInterpolateAndTransitionsBlend) {
  anim->Play("Punch");
  // At the middle key the hand's z is 1.2 and the spine's rotation reaches its last key, so both
  // tracks are checked at a known value.
  Frames(15);  // 0.25 s: the hand at its peak, the spine turned 40 degrees
  EXPECT_NEAR(hand->transform().localPosition.z, 1.2f, 0.03f);
  EXPECT_NEAR(spine->transform().localEulerAngles().y, 40.0f, 1.0f);
  anim->Play("idle");
  // Set after Play("idle"), since the transition that uses the trigger belongs to idle.
  anim->SetTrigger("Go");
  Frames(4);  // 1/15 s into a 0.1 s blend from idle (hand z 0.2) toward the start of the punch
  EXPECT_TRUE(anim->IsInTransition(0));
  // Idle holds z at 0.2. The punch, at most 1/15 s in, has come to about 0.47 at the most, so a
  // mix of the two lies above 0.2 and well below the peak. Only the range is checked, not the
  // exact weight.
  const float z = hand->transform().localPosition.z;
  EXPECT_GT(z, 0.2f);
  EXPECT_LT(z, 1.2f);
  // Bones no state animates go back to their rest pose.
  EXPECT_EQ(hips->transform().localPosition, (eng::Vec3{0, 1, 0}));
}

TEST_F(AnimatorTest, BlendStatesMixByTheirParameter) {
  anim->SetFloat("Mix", 0.25f);
  // Stance is reached through the any-state list, so it does not matter which state the layer is
  // in when the value 5 arrives.
  anim->SetInteger("Attack", 5);
  Frames(2);
  EXPECT_TRUE(anim->GetCurrentStateInfo(0).IsName("Stance"));
  // "Low" at 0 puts the hips at 0.5 and "High" at 1 puts them at 1.5. A quarter of the way gives
  // 0.75 * 0.5 + 0.25 * 1.5 = 0.75.
  EXPECT_NEAR(hips->transform().localPosition.y, 0.75f, 1e-4f);
  // Beyond the last motion the value is held at the end of the range. Carrying the line on to 3
  // would put the hips at 3.5.
  anim->SetFloat("Mix", 3.0f);
  Frames(1);
  EXPECT_NEAR(hips->transform().localPosition.y, 1.5f, 1e-4f);
}

// Idle holds the hand's x at 0.2 and the Guard clip holds it at 1.2, so the result tells the
// weight of the upper layer directly.
TEST_F(AnimatorTest, LayerWeightsBlendTheLayerOverTheOnesBelow) {
  anim->SetBool("Guard", true);
  Frames(2);
  // A layer of weight 0 still runs its transitions; only its pose has no effect.
  EXPECT_TRUE(anim->GetCurrentStateInfo(1).IsName("Guard"));
  EXPECT_NEAR(hand->transform().localPosition.x, 0.2f, 1e-4f) << "the guard layer starts at weight 0";
  anim->SetLayerWeight(1, 0.5f);
  Frames(1);
  // Halfway between the two poses: 0.2 + 0.5 * (1.2 - 0.2) = 0.7.
  EXPECT_NEAR(hand->transform().localPosition.x, 0.7f, 1e-4f);
  anim->SetLayerWeight(1, 1.0f);
  Frames(1);
  EXPECT_NEAR(hand->transform().localPosition.x, 1.2f, 1e-4f);
  // The call is accepted but changes nothing for layer 0, because the layers above need a full
  // pose to blend over.
  anim->SetLayerWeight(0, 0.0f);
  EXPECT_FLOAT_EQ(anim->GetLayerWeight(0), 1.0f) << "the base layer always weighs 1";
  EXPECT_EQ(anim->GetLayerIndex("Guard Layer"), 1);
}

// A rebind to the same controller keeps the animator's behaviours (a fight rebinds both fighters at
// every restart, and nothing should be made again); another controller gets its own.
TEST_F(AnimatorTest, RebindKeepsTheBehavioursOfTheSameController) {
  // Taken after SetUp, which has already made the fixture's one behaviour. The counter is not
  // reset between tests, so only the difference means something.
  const int made = CountingBehaviour::made;
  anim->Rebind();
  anim->Rebind();
  EXPECT_EQ(CountingBehaviour::made, made);
  Frames(2);
  EXPECT_EQ(CountingBehaviour::label, "idle state");
  EXPECT_GE(CountingBehaviour::enters, 1) << "the kept behaviour still hears its state";

  Json other = Json::parse(kFixture);
  // Changes the label of the behaviour on idle, the first state of the first layer, so that the
  // two controllers can be told apart by what Load received.
  other["layers"][0]["states"][0]["behaviours"][0]["fields"]["label"] = "other idle";
  eng::AnimatorController::Add("Test/Other", other);
  anim->SetController("Test/Other");
  // A different controller needs its own behaviour object, and the fixture JSON has exactly one,
  // on idle.
  EXPECT_EQ(CountingBehaviour::made, made + 1);
  EXPECT_EQ(CountingBehaviour::label, "other idle");
}

// Prepare makes the behaviours of a controller before it is needed, so that the later
// SetController has none left to make. The animator keeps a set for each controller it has been
// given.
TEST_F(AnimatorTest, PreparedControllerSwitchesBackAndForthWithoutMakingBehaviours) {
  Json other = Json::parse(kFixture);
  other["layers"][0]["states"][0]["behaviours"][0]["fields"]["label"] = "other idle";
  eng::AnimatorController::Add("Test/Other", other);
  const int made = CountingBehaviour::made;
  anim->Prepare("Test/Other");
  EXPECT_EQ(CountingBehaviour::made, made + 1) << "made ahead";
  // The current controller has to stay in place, since preparing may happen while it is playing.
  EXPECT_EQ(anim->runtimeAnimatorController()->name(), "Test/Fixture") << "preparing switches nothing";

  anim->SetController("Test/Other");
  // Cleared after the switch, so the count covers only what the prepared behaviour hears. Exactly
  // 1 also shows that the fixture's own behaviour no longer takes part.
  CountingBehaviour::enters = 0;
  Frames(2);
  EXPECT_EQ(CountingBehaviour::enters, 1) << "the prepared behaviour hears its state";
  // Goes back and forth more than once, because a set that was dropped on leaving would be made
  // again on the return and raise the counter.
  anim->SetController("Test/Fixture");
  anim->SetController("Test/Other");
  anim->SetController("Test/Fixture");
  EXPECT_EQ(CountingBehaviour::made, made + 1) << "both sets are kept for the switches";
  CountingBehaviour::enters = 0;
  // After the last switch the fixture's first set is in use again, and it must still be connected
  // to its state.
  Frames(2);
  EXPECT_EQ(CountingBehaviour::enters, 1);
  EXPECT_TRUE(anim->GetCurrentStateInfo(0).IsName("idle"));
}

// Moves every kind of stored value away from its start, then checks that one Rebind brings all of
// them back.
TEST_F(AnimatorTest, RebindResetsStatesParametersWeightsAndPose) {
  anim->SetInteger("Attack", 5);
  anim->SetFloat("Fast", 3.0f);
  anim->SetLayerWeight(1, 1.0f);
  anim->SetBool("Guard", true);
  Frames(3);
  // Makes sure there is something to undo. At "Mix" 0 the Stance state holds the hips at 0.5, and
  // its weight on layer 0 is full.
  ASSERT_TRUE(anim->GetCurrentStateInfo(0).IsName("Stance"));
  // No step follows before the checks, so states, values and pose have to be reset inside the call
  // itself.
  anim->Rebind();
  EXPECT_TRUE(anim->GetCurrentStateInfo(0).IsName("idle"));
  EXPECT_TRUE(anim->GetCurrentStateInfo(1).IsName("NoBlock"));
  EXPECT_EQ(anim->GetInteger("Attack"), 0);
  // The default comes from the controller's data: "Fast" goes back to 1, not to 0. A speed of 0
  // would leave Punch standing still.
  EXPECT_FLOAT_EQ(anim->GetFloat("Fast"), 1.0f);
  EXPECT_FLOAT_EQ(anim->GetLayerWeight(1), 0.0f);
  EXPECT_EQ(hips->transform().localPosition, (eng::Vec3{0, 1, 0})) << "rest pose, not the last animated one";
}

// The new controller shares no parameter with the fixture, so a value or a name left over from the
// old one would be noticed.
TEST_F(AnimatorTest, ControllerSwapTakesTheNewDefaults) {
  eng::AnimatorController::Add("Test/Other", Json::parse(R"({
      "parameters": [{"name": "Other", "type": "Int", "default": 4}],
      "layers": [{"name": "Only", "states": [{"name": "Lone"}]}]})"));
  int warnings = 0;
  // The listener adds to a local variable through a reference, so it has to be removed before this
  // function returns.
  const int id = eng::Log::AddListener([&](const eng::LogLine& l) { warnings += l.level == eng::LogLevel::Warning; });
  anim->SetController("Test/Other");
  EXPECT_EQ(anim->runtimeAnimatorController()->name(), "Test/Other");
  EXPECT_EQ(anim->layerCount(), 1);
  EXPECT_EQ(anim->GetInteger("Other"), 4);
  // Neither an entry nor a clip is given: the layer starts in its first state, and that state is
  // current without a step.
  EXPECT_TRUE(anim->GetCurrentStateInfo(0).IsName("Lone"));
  EXPECT_FALSE(anim->HasParameter("Attack"));
  anim->SetInteger("Attack", 1);
  // The second call is made on purpose. Code that sets an unknown parameter in every frame would
  // otherwise fill the log.
  anim->SetInteger("Attack", 1);
  EXPECT_EQ(warnings, 1) << "an unknown parameter is reported once";
  eng::Log::RemoveListener(id);
  anim->SetController("Test/Fixture");
  EXPECT_TRUE(anim->HasParameter("Attack"));
}

TEST_F(AnimatorTest, StateCallbacksAndBehaviours) {
  Frames(1);
  // Both layers enter their first state in the first step, layer 0 before layer 1.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"enter 0 idle", "enter 1 NoBlock"}));
  EXPECT_EQ(CountingBehaviour::enters, 1);
  EXPECT_EQ(CountingBehaviour::label, "idle state");
  // A state gets its first update in the same step as its entry.
  EXPECT_EQ(CountingBehaviour::updates, 1);
  Calls().clear();
  anim->SetTrigger("Go");
  // When a blend begins the new state is entered at once, while the old one has not been left yet.
  // For the length of the blend both are active, so there is no "exit 0 idle" in the list.
  Frames(1);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"enter 0 Punch"}));
  Frames(1);
  EXPECT_EQ(Count("Tick"), 1) << "the punch starts playing the frame after its blend began";
  EXPECT_EQ(CountingBehaviour::exits, 0) << "idle exits when the blend ends";
  // The blend of 0.1 s ends within these frames, and only then do the listener and the behaviour
  // hear that idle is left.
  Frames(7);
  EXPECT_EQ(CountingBehaviour::exits, 1);
  EXPECT_EQ(Count("exit 0 idle"), 1);
  // Long enough for the exit at 0.45 s, after which idle is entered for the second time.
  Frames(40);
  EXPECT_EQ(CountingBehaviour::enters, 2) << "back in idle after the punch";
}

TEST_F(AnimatorTest, PlaySwitchesAtOnceAndUnknownStatesChangeNothing) {
  // The third argument is a share of the clip and not seconds. No step follows, so the state info
  // has to show the new state and time straight away.
  anim->Play("Walk", 0, 0.5f);
  EXPECT_TRUE(anim->GetCurrentStateInfo(0).IsName("Walk"));
  EXPECT_FLOAT_EQ(anim->GetCurrentStateInfo(0).normalizedTime, 0.5f);
  // Without a layer, the state is searched for on all of them. The base layer has a clip called
  // Guard but no state of that name, so the match is on layer 1.
  anim->Play("Guard");  // found on layer 1
  EXPECT_TRUE(anim->GetCurrentStateInfo(1).IsName("Guard"));
  anim->Play("Nowhere");
  EXPECT_TRUE(anim->GetCurrentStateInfo(0).IsName("Walk"));
  // A layer index out of range gives an info object that says it is not valid.
  EXPECT_FALSE(anim->GetCurrentStateInfo(7).valid());
}

TEST_F(AnimatorTest, LookAtTurnsTheHeadByWeightWithinItsClamp) {
  // Taken before the first step, so the targets below stay fixed points in the world relative to
  // the resting head.
  const eng::Vec3 headPos = head->transform().position();
  // Angle between straight ahead and the head's direction, seen from above; a turn to the right is
  // positive.
  const auto yaw = [&] { return eng::SignedAngleY(eng::Vec3::Forward(), head->transform().forward()); };
  anim->SetLookAtPosition(headPos + eng::Vec3{1, 0, 1});  // 45 degrees to the right
  anim->SetLookAtWeight(1.0f);
  Frames(1);
  EXPECT_NEAR(yaw(), 45.0f, 0.5f);
  // The turn is laid over the animated pose anew in each frame. Were it added to the last result,
  // five more frames would carry the head past the target.
  Frames(5);
  EXPECT_NEAR(yaw(), 45.0f, 0.5f) << "the turn does not accumulate";
  anim->SetLookAtWeight(0.5f);
  Frames(1);
  // Half the weight turns the head half of the way: 22.5 of 45 degrees.
  EXPECT_NEAR(yaw(), 22.5f, 0.5f);
  // This target lies 135 degrees to the right. The head still turns to that side but stops at 45.
  anim->SetLookAtPosition(headPos + eng::Vec3{1, 0, -1});  // behind: clamped
  anim->SetLookAtWeight(1.0f, 0.0f, 1.0f, 0.0f, 1.0f);
  Frames(1);
  EXPECT_NEAR(yaw(), 45.0f, 0.5f);
  anim->SetLookAtWeight(0.0f);
  Frames(1);
  // At weight 0 the head returns to its unturned pose, without anything left of the earlier turn.
  EXPECT_NEAR(yaw(), 0.0f, 0.01f);
}

// Disabling stops the clock of the state without resetting it. Once enabled again, the clip goes
// on from the stored time and does not make up for the ten frames in between.
TEST_F(AnimatorTest, DisabledAnimatorStops) {
  anim->Play("Punch");
  Frames(3);
  const float t = anim->GetCurrentStateInfo(0).normalizedTime;
  anim->SetEnabled(false);
  Frames(10);
  EXPECT_FLOAT_EQ(anim->GetCurrentStateInfo(0).normalizedTime, t);
  anim->SetEnabled(true);
  Frames(1);
  EXPECT_GT(anim->GetCurrentStateInfo(0).normalizedTime, t);
}

// A mistake in the data costs only the part it sits in: the controller is still made, and each
// problem is added to the list, so one load shows them all.
TEST(AnimatorControllerTest, ReportsBadDataAndKeepsTheRest) {
  std::vector<std::string> errors;
  auto c = eng::AnimatorController::FromJson("Bad", Json::parse(R"({
      "parameters": [{"name": "B", "type": "Bool"}, {"name": "X", "type": "Vector"}],
      "clips": [{"name": "C", "length": 1, "bones": {"Hand": {"t": [0, 1], "pos": [[0, 0, 0]]}}}],
      "layers": [{"name": "L", "states": [
        {"name": "A", "clip": "Missing", "transitions": [{"to": "Z", "conditions": [["B", "If"]]},
                                                          {"to": "A", "conditions": [["B", "Greater", 1]]},
                                                          {"to": "A"}]},
        {"name": "A"}]}]})"),
                                             errors);
  // The parameter with the type "Vector" is dropped and "B" remains.
  EXPECT_EQ(c->parameters().size(), 1u);
  // The second state named "A" is dropped. The first is kept although its clip does not exist.
  EXPECT_EQ(c->layers().at(0).states.size(), 1u);
  // All three transitions are rejected: one leads to an unknown state, one uses "Greater" on a
  // Bool, and one has neither a condition nor an exit time.
  EXPECT_TRUE(c->layers()[0].states[0].transitions.empty());
  // The track has two times but only one position, so it is left out, while the clip itself stays.
  EXPECT_TRUE(c->clips().at(0).tracks().empty());
  // The parameter type, the track, the missing clip, the three transitions and the repeated state
  // make seven.
  EXPECT_EQ(errors.size(), 7u) << ::testing::PrintToString(errors);
}

}  // namespace

// ---------------------------------------------------------------- the fighter's authored controller

class AnimatorFighterControllerTest : public ::testing::Test {
 protected:
  // Turns any message above Info level into a test failure while the authored data is read, so
  // broken data fails even where no check looks at it.
  void SetUp() override {
    warnings_ = 0;
    // Added before the load, because the messages of interest come up during it.
    listener_ = eng::Log::AddListener([this](const eng::LogLine& l) {
      // The state behaviours belong to the fight code, which a platform test may run without.
      if (l.text.rfind("Unknown state behaviour type", 0) == 0) return;
      if (l.level != eng::LogLevel::Info) {
        ++warnings_;
        ADD_FAILURE() << l.text;
      }
    });
    // A controller kept from an earlier test would be handed out again without being read, and
    // then the listener would have nothing to hear.
    eng::AnimatorController::ClearCache();
    controller = eng::AnimatorController::Load("NewBoxerAC 1");
    ASSERT_NE(controller, nullptr);
  }
  // The listener holds a pointer to this object, so it must not outlive the test. The test
  // framework calls TearDown even when the ASSERT in SetUp has failed.
  void TearDown() override { eng::Log::RemoveListener(listener_); }

  // Gives a null pointer for an unknown name. The pointer otherwise leads into the controller's
  // own data and is good for as long as the controller is held.
  const eng::AnimatorStateDef* State(int layer, const std::string& name) const {
    const int i = controller->FindState(layer, name);
    return i < 0 ? nullptr : &controller->layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(i)];
  }
  // The state that an any-state transition on "Attack" == id reaches on the base layer.
  const eng::AnimatorStateDef* AttackState(int id) const {
    // Takes only transitions with exactly one condition, so a state that needs something besides
    // "Attack" does not count. The threshold is stored as a float and is cast for the comparison.
    // The first match is returned, or null if there is none.
    const auto& base = controller->layers()[0];
    for (const auto& t : base.anyState) {
      if (t.conditions.size() == 1 &&
          controller->parameters()[static_cast<size_t>(t.conditions[0].parameter)].name == "Attack" &&
          t.conditions[0].mode == eng::ConditionMode::Equals && static_cast<int>(t.conditions[0].threshold) == id) {
        return &base.states[static_cast<size_t>(t.to)];
      }
    }
    return nullptr;
  }
  // Uses the first motion entry. A state with no clip has no entries, and at() then throws, which
  // fails the test and does not read past the end.
  const eng::AnimationClip& ClipOf(const eng::AnimatorStateDef& s) const {
    return controller->clips()[static_cast<size_t>(s.motion.entries.at(0).clip)];
  }

  std::shared_ptr<const eng::AnimatorController> controller;
  int warnings_ = 0;
  int listener_ = 0;
};

TEST_F(AnimatorFighterControllerTest, HasTheVocabularyTheFightUses) {
  using T = eng::AnimatorParameterType;
  // The type is compared as well as the name, since the setters are chosen by type. Names are
  // matched letter for letter, and other code refers to them by these strings.
  const std::vector<std::pair<const char*, T>> params = {{"Attack", T::Int},
                                                         {"Passiv", T::Int},
                                                         {"SubmissionInt", T::Int},
                                                         {"KO", T::Int},
                                                         {"EndingInt", T::Int},
                                                         {"IdleInt", T::Int},
                                                         {"TauntInt", T::Int},
                                                         {"DodgeInt", T::Int},
                                                         {"Block", T::Int},
                                                         {"GroundInt", T::Int},
                                                         {"BlockUp", T::Bool},
                                                         {"Injured", T::Bool},
                                                         {"StartFight", T::Bool},
                                                         {"StopFightBool", T::Bool},
                                                         {"StepForward", T::Bool},
                                                         {"StepBackward", T::Bool},
                                                         {"StepLeft", T::Bool},
                                                         {"StepRight", T::Bool},
                                                         {"BigStepForward", T::Bool},
                                                         {"BigStepBackward", T::Bool},
                                                         {"BigStepBackwardSkilled", T::Bool},
                                                         {"BigStepLeft", T::Bool},
                                                         {"BigStepRight", T::Bool},
                                                         {"BlockBreaker", T::Bool},
                                                         {"HardBreak", T::Bool},
                                                         {"ForwardBool", T::Bool},
                                                         {"BackwardBool", T::Bool},
                                                         {"LeftBool", T::Bool},
                                                         {"RightBool", T::Bool},
                                                         {"RejectTacle", T::Bool},
                                                         {"ExitBool", T::Bool},
                                                         {"PlayerAhead", T::Bool},
                                                         {"StayUpKO", T::Bool},
                                                         {"IdleFloat", T::Float},
                                                         {"IdleFloat2", T::Float},
                                                         {"Speed", T::Float},
                                                         {"MovementSpeed", T::Float},
                                                         {"MovementDistance", T::Float},
                                                         {"distance", T::Float},
                                                         {"Dodge1", T::Trigger},
                                                         {"Dodge2", T::Trigger},
                                                         {"Dodge3", T::Trigger},
                                                         {"DodgeStart", T::Trigger},
                                                         {"BreakDodge", T::Trigger},
                                                         {"CelebrationPunch", T::Trigger},
                                                         {"GettingUpContinue", T::Trigger},
                                                         {"GettingUpFail", T::Trigger},
                                                         {"GroundJabRight", T::Trigger},
                                                         {"GroundJabLeft", T::Trigger},
                                                         {"GRHammerRight", T::Trigger},
                                                         {"GRHammerLeft", T::Trigger},
                                                         {"GRElbowRight", T::Trigger},
                                                         {"GRElbowLeft", T::Trigger},
                                                         {"ArmbarAttacker", T::Trigger},
                                                         {"ArmbarDefender", T::Trigger},
                                                         {"GuitineAttacker", T::Trigger},
                                                         {"GuitineDefender", T::Trigger},
                                                         {"KneebarAttacker", T::Trigger},
                                                         {"KneebarDefender", T::Trigger},
                                                         {"GroundClinchBottom", T::Trigger},
                                                         {"GroundClinchTop", T::Trigger},
                                                         {"SlamAttacker", T::Trigger},
                                                         {"SlamDefender", T::Trigger},
                                                         {"ThrowDownAttacker", T::Trigger},
                                                         {"ThrowDownDefender", T::Trigger},
                                                         {"TripTakeDownAttacker", T::Trigger},
                                                         {"TripTakeDownDefender", T::Trigger}};
  for (const auto& [name, type] : params) {
    const int i = controller->FindParameter(name);
    // Stops the test on a missing name, because the index of -1 would be used in the next line.
    ASSERT_GE(i, 0) << name;
    EXPECT_EQ(controller->parameters()[static_cast<size_t>(i)].type, type) << name;
  }
  ASSERT_GE(controller->layers().size(), 9u);
  const std::vector<std::pair<int, std::vector<std::string>>> states = {
      {0,
       {"idle", "Switch", "LeftJab", "LeftHook", "LeftUppercut", "LeftJabBody", "LeftHookBody", "RightUppercutBody",
        "ExitAnim", "CelebrationPunch", "KOStomach 1", "KOFront", "LeftHitKO", "RightHitKO", "AnyKO", "FrontKickKO"}},
      {1, {"New State", "Dodge1", "Dodge2", "Dodge3"}},
      {2,
       {"New State", "NoAttack", "IdleDefender", "RightPunchDefender", "LeftPunchDefender", "IdleAttacker",
        "Ground_RightJab", "GroundLeftJab", "ClinchIdleDefnder"}},
      {3, {"New State", "VictoryJump", "DefeatCelebration"}},
      {4, {"NoBlock"}},
      {5,
       {"Layer5Idle",
        "getting_up",
        "GettingUpContinue",
        "GettingUpFail",
        "StartAnimation",
        "WarmingUp2",
        "WarmingUpP1",
        "WarmingUpP2",
        "Taunt0",
        "Taunt1",
        "Taunt2",
        "Taunt3",
        "Taunt4",
        "Taunt5",
        "Taunt6",
        "SittingDazedKO",
        "Fence VICTORY",
        "FinalIdleEnding_Winner",
        "FinalIdleEnding_Looser",
        "PlayerSitting",
        "Drinking",
        "Sitting2"}}};
  // The layer number is part of the contract too: "New State" exists on several layers, so a name
  // found on the wrong one would not help the code that asks for it.
  for (const auto& [layer, names] : states) {
    for (const auto& n : names) EXPECT_NE(State(layer, n), nullptr) << "layer " << layer << " state " << n;
  }
  const std::vector<std::string> events = {"AttackFunction",
                                           "SendDodge",
                                           "GotHitted2",
                                           "SlowMotionVoid",
                                           "SlowMotionEnd",
                                           "EndOfAttack2",
                                           "EndOfHitTrigger",
                                           "EndOfPassiv",
                                           "EndOfBlock",
                                           "EndOFKO",
                                           "EndingEnd",
                                           "EndOfEtnry",
                                           "EndOfMovement",
                                           "BlockBreaker",
                                           "HardBreakFalse",
                                           "CancledDodge",
                                           "CheckDistance",
                                           "KnockDown_SoundF",
                                           "HeadBlockBool",
                                           "BodyBlockBool",
                                           "MultiplayerBlock",
                                           "YouCanCounter",
                                           "IdleEnd",
                                           "CheckGeneration",
                                           "StromatchHit",
                                           "PauseRegen",
                                           "WaitWithRegenCounter",
                                           "HandsUpVoice",
                                           "ResetKO",
                                           "DisableCriticalInstantly",
                                           "CrititcalDamage",
                                           "ActivateGroundLogic",
                                           "RejectTacle",
                                           "Player1GroundAttack",
                                           "EndGroundPunch",
                                           "EndRegularAttack",
                                           "PlayGroundSound",
                                           "PlayGrapSound",
                                           "SubmissionEndOF",
                                           "ContinueGroundIdle",
                                           "CorrectyMyPosB",
                                           "StartFirstCorrectioN",
                                           "ActivateRest",
                                           "ActivateColliders",
                                           "ActivatePhyisics",
                                           "DelayShoBorder",
                                           "ExtraDelayEndGround",
                                           "MoreIntensityBlock",
                                           "LessIntensityBlock",
                                           "SendHealthScriptPassiv",
                                           "RegularAttacks",
                                           "CheckDamageValue",
                                           "TakeDownDamage",
                                           "FixTacklePosition",
                                           "EndOFGroundSpecial",
                                           "Rotation_TO_Fix",
                                           "RipOffShirt",
                                           "Tutorial_Send_MoveString",
                                           "Tutorial_Send_PunchString"};
  // The names that the controller's clips call. Extra names are fine; only a missing one is
  // reported.
  const auto& have = controller->eventNames();
  for (const auto& e : events) EXPECT_NE(std::find(have.begin(), have.end(), e), have.end()) << e;
  // Reaction codes of the stand-up hits and of the ground strikes.
  for (int code : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 30, 40, 41, 42}) {
    bool found = false;
    for (const auto& t : controller->layers()[1].anyState) {
      // The same form as in AttackState, a single condition, but looked for on layer 1 and on the
      // parameter "Passiv". The comparison mode is not checked here.
      found |= t.conditions.size() == 1 && static_cast<int>(t.conditions[0].threshold) == code &&
               controller->parameters()[static_cast<size_t>(t.conditions[0].parameter)].name == "Passiv";
    }
    EXPECT_TRUE(found) << "Passiv " << code;
  }
  // The ring referee's controller reads cleanly too.
  const auto referee = eng::AnimatorController::Load("Referee");
  ASSERT_NE(referee, nullptr);
  // The listener from SetUp is still active, so warnings from reading this controller fail the
  // test as well.
  for (const char* p : {"Forward", "Backward", "Left", "Right", "Idle", "Count", "End", "Player1Wins", "Player2Wins"}) {
    EXPECT_GE(referee->FindParameter(p), 0) << p;
  }
  EXPECT_EQ(warnings_, 0);
}

// Checks the events in each attack's clip as data, without playing it. The ids are 1 to 27, 100 to
// 116 and 120, which makes 45.
TEST_F(AnimatorFighterControllerTest, EveryAttackIdPlaysAClipThatExecutesIt) {
  std::vector<int> ids;
  for (int i = 1; i <= 27; ++i) ids.push_back(i);
  for (int i = 100; i <= 116; ++i) ids.push_back(i);
  ids.push_back(120);
  for (const int id : ids) {
    const eng::AnimatorStateDef* s = AttackState(id);
    ASSERT_NE(s, nullptr) << "attack " << id;
    EXPECT_TRUE(s->tag == "Attack" || s->tag == "Combo" || s->tag == "Special") << s->name;
    // An index below 0 would mean that no parameter drives the speed, and the attack could then
    // not be played faster or slower.
    ASSERT_GE(s->speedParameter, 0) << s->name;
    const auto& clip = ClipOf(*s);
    // -1 stands for "not found". Times start at 0, so the checks below can tell a missing event
    // from one at the very start.
    float attack = -1, hit = -1, end = -1, dodge = -1;
    for (const auto& e : clip.events()) {
      if (e.function == "AttackFunction" && e.arg.i == id) attack = e.time;
      // Takes the first hit after the blow. This works in one pass only if the events come in
      // order of time, as attack has to be known before the hit is reached.
      if (e.function == "GotHitted2" && e.time > attack && attack >= 0 && hit < 0) hit = e.time;
      if (e.function == "EndOfAttack2") end = e.time;
      if (e.function == "SendDodge" && dodge < 0) dodge = e.time;
    }
    EXPECT_GE(attack, 0.0f) << clip.name() << " calls AttackFunction(" << id << ")";
    EXPECT_GT(hit, attack) << clip.name();
    EXPECT_GT(end, hit) << clip.name();
    // Only the ids up to 6 have to offer a dodge, and it must come before the AttackFunction
    // event.
    if (id <= 6) EXPECT_TRUE(dodge >= 0 && dodge < attack) << clip.name() << ": the dodge is decided before the blow";
  }
}

// Plays each strike on the real rig and measures how far the hand gets by the time of its hit
// event. Clip data that looks right but misses the opponent is found this way.
TEST_F(AnimatorFighterControllerTest, PunchesReachForwardAtTheirHitTime) {
  eng::World world(1);
  const eng::Template* rig = eng::Resources::Load("Rigs/Fighter");
  ASSERT_NE(rig, nullptr);
  eng::GameObject* fighter = world.Instantiate(*rig);
  auto* anim = fighter->GetComponent<eng::Animator>();
  ASSERT_NE(anim, nullptr);
  // Compares addresses, not names: the rig has to get the very object that SetUp loaded, so the
  // states looked up below belong to the controller that is playing.
  ASSERT_EQ(anim->runtimeAnimatorController(), controller.get());
  for (const char* bone : {"Hips", "Spine", "Head", "LeftHand", "RightHand", "LeftFoot", "RightFoot"}) {
    EXPECT_NE(anim->GetBone(bone), nullptr) << bone;
  }
  // Read once, before any Rebind. It is the value the parameter starts with, and Rebind returns to
  // that same value.
  const float speed = anim->GetFloat("Speed");
  std::vector<int> ids;
  for (int i = 1; i <= 12; ++i) ids.push_back(i);
  for (int i = 100; i <= 116; ++i) ids.push_back(i);
  ids.push_back(120);
  // The hand of each attack id's row in the attack table.
  const auto leftHanded = [](int id) {
    return (id >= 1 && id <= 3) || (id >= 7 && id <= 9) || id == 100 || id == 101 || id == 102 || id == 106 ||
           id == 107 || id == 108 || id == 112 || id == 116 || id == 120;
  };
  for (const int id : ids) {
    const eng::AnimatorStateDef* s = AttackState(id);
    ASSERT_NE(s, nullptr);
    const auto& clip = ClipOf(*s);
    float hit = 0;
    for (const auto& e : clip.events()) {
      if (e.function == "GotHitted2") hit = e.time;
    }
    // Each strike starts from the rest pose and the default parameters, so the order of the ids
    // has no influence on the measurement.
    anim->Rebind();
    anim->Play(s->name, 0);
    // Advancing by 0 applies the pose of the first moment without letting time pass. Without it
    // the start position would be that of the rest pose.
    anim->Advance(0.0f);
    eng::Transform* hand = anim->GetBone(leftHanded(id) ? "LeftHand" : "RightHand");
    const eng::Vec3 start = hand->position();
    // Event times are in clip seconds, while Advance takes real ones. With a speed of 1.5, for
    // example, a hit at 0.3 s is reached after 0.2 s.
    anim->Advance(hit / speed);
    const eng::Vec3 at = hand->position();
    // The lower limit asks for a real reach, the upper one keeps the arm from being stretched too
    // far.
    EXPECT_GT(at.z - start.z, 0.6f) << s->name;
    EXPECT_LT(at.z - start.z, 0.9f) << s->name;
    EXPECT_GT(at.z, 0.9f) << s->name << " reaches the opponent's body";
    EXPECT_LT(std::fabs(at.x), 0.15f) << s->name << " lands on the centre line";
    // Real time of the blow at the nominal speed.
    EXPECT_LT(hit / speed, 0.45f) << s->name;
  }
}

TEST_F(AnimatorFighterControllerTest, AttackRunsBackToIdleAndClearsItself) {
  // A receiver of the end-of-attack event that clears "Attack" as the fight's executor does.
  eng::World world(1);
  eng::GameObject* fighter = world.Instantiate(*eng::Resources::Load("Rigs/Fighter"));
  auto* anim = fighter->GetComponent<eng::Animator>();
  // An any-state transition of the base layer waits for this value and leads to LeftJab.
  anim->SetInteger("Attack", 1);
  world.Step(1.0f / 60);
  world.Step(1.0f / 60);
  EXPECT_TRUE(anim->GetCurrentStateInfo(0).IsName("LeftJab") || anim->GetNextStateInfo(0).IsName("LeftJab"));
  // Set back while the jab is still playing. The state needs its condition only to be entered, so
  // the punch runs on; with the value left at 1 the same any-state transition could be taken
  // again.
  anim->SetInteger("Attack", 0);
  // 40 frames are two thirds of a second, by which the jab has to be over and blended back.
  for (int i = 0; i < 40; ++i) world.Step(1.0f / 60);
  EXPECT_TRUE(anim->GetCurrentStateInfo(0).IsName("idle"));
  // Every layer rests in its idle state.
  EXPECT_TRUE(anim->GetCurrentStateInfo(1).IsName("New State"));
  EXPECT_TRUE(anim->GetCurrentStateInfo(2).IsName("New State"));
  EXPECT_TRUE(anim->GetCurrentStateInfo(3).IsName("New State"));
  EXPECT_TRUE(anim->GetCurrentStateInfo(4).IsName("NoBlock"));
  EXPECT_TRUE(anim->GetCurrentStateInfo(5).IsName("Layer5Idle"));
}

namespace {

// Answers the authored clips' reset events the way the fight's components do, and logs the others.
class FightEventsStandIn : public eng::Component {
  MMA_COMPONENT(FightEventsStandIn)
  eng::Animator* a = nullptr;
  // Keeps the events that change nothing in the animator, with their argument where there is one,
  // for the check at the end of the journey.
  std::vector<std::string> heard;
  // Needs an animator on the same object already, since the pointer is fetched once and used by
  // the methods below without a test.
  void Awake() override { a = GetComponent<eng::Animator>(); }
  void EndOFKO() { a->SetInteger("KO", 0); }
  void EndOfPassiv() { a->SetInteger("Passiv", 0); }
  void SubmissionEndOF() { a->SetInteger("SubmissionInt", 0); }
  void EndOfAttack2() { a->SetInteger("Attack", 0); }
  // An ending may follow a knockout, so both values go back to 0 here; one left standing would
  // start its state again.
  void EndingEnd() {
    a->SetInteger("KO", 0);
    a->SetInteger("EndingInt", 0);
  }
  void CancledDodge() { a->SetInteger("DodgeInt", 0); }
  void HandsUpVoice() { heard.push_back("HandsUpVoice"); }
  void RipOffShirt() { heard.push_back("RipOffShirt"); }
  void Player1GroundAttack(int kind) { heard.push_back("Player1GroundAttack " + std::to_string(kind)); }
  void ActivateGroundLogic() { heard.push_back("ActivateGroundLogic"); }
};
// The clips find these methods by the strings given here. A method that is not listed would never
// be called, and its parameter would keep its value.
MMA_REGISTER_COMPONENT(FightEventsStandIn) {
  b.Method("EndOFKO", &FightEventsStandIn::EndOFKO)
      .Method("EndOfPassiv", &FightEventsStandIn::EndOfPassiv)
      .Method("SubmissionEndOF", &FightEventsStandIn::SubmissionEndOF)
      .Method("EndOfAttack2", &FightEventsStandIn::EndOfAttack2)
      .Method("EndingEnd", &FightEventsStandIn::EndingEnd)
      .Method("CancledDodge", &FightEventsStandIn::CancledDodge)
      .Method("HandsUpVoice", &FightEventsStandIn::HandsUpVoice)
      .Method("RipOffShirt", &FightEventsStandIn::RipOffShirt)
      .Method("Player1GroundAttack", &FightEventsStandIn::Player1GroundAttack)
      .Method("ActivateGroundLogic", &FightEventsStandIn::ActivateGroundLogic);
}

// Takes one fighter through falls, grappling, guard, dodge, getting up and an ending in a single
// run. The stages build on each other: each must bring its layer and its parameter back, or the
// next one starts from the wrong state.
TEST(AnimatorFighterJourneyTest, FallsGrapplingGroundGuardAndEndingsComeBackToRest) {
  eng::World world(1);
  eng::GameObject* f = world.Instantiate(*eng::Resources::Load("Rigs/Fighter"));
  auto* a = f->GetComponent<eng::Animator>();
  auto* events = f->AddComponent<FightEventsStandIn>();
  // Cuts the time to whole frames of 1/60 s: run(0.05f) is 3 steps, and anything below one frame
  // would do nothing.
  const auto run = [&](float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) world.Step(1.0f / 60);
  };
  const auto on = [&](int layer, const char* state) { return a->GetCurrentStateInfo(layer).IsName(state); };

  // The test only sets the value. The fall plays, its event calls EndOFKO, and that sets "KO" back
  // to 0, so the check below covers the path from clip to component and back.
  a->SetInteger("KO", 2);
  run(1.0f);
  EXPECT_TRUE(on(0, "KOFront"));
  EXPECT_LT(a->GetBone("Hips")->position().y, 0.5f) << "down on the canvas";
  run(2.5f);
  EXPECT_TRUE(on(0, "idle"));
  EXPECT_EQ(a->GetInteger("KO"), 0);

  // The same loop on layer 1 with "Passiv". The base layer is not touched by the reaction.
  a->SetInteger("Passiv", 40);
  run(0.2f);
  EXPECT_TRUE(on(1, "BodyHitFront"));
  run(0.6f);
  EXPECT_TRUE(on(1, "New State"));
  EXPECT_EQ(a->GetInteger("Passiv"), 0);

  a->SetInteger("SubmissionInt", 200);
  // Two seconds show that the clinch is a state that holds until it is told to end.
  run(2.0f);
  EXPECT_TRUE(on(2, "ClinchAttacker"));
  // The value 500 leads out of the grappling states. It must not remain, so SubmissionEndOF has to
  // be heard on the way out.
  a->SetInteger("SubmissionInt", 500);
  run(1.2f);
  EXPECT_TRUE(on(2, "New State"));
  EXPECT_EQ(a->GetInteger("SubmissionInt"), 0);

  a->SetTrigger("SlamAttacker");
  run(0.5f);
  EXPECT_TRUE(on(2, "SlamAttacker"));
  // A trigger is used up by a transition, yet layers 2 and 8 both react to this one. It therefore
  // has to stay visible until every layer has looked at it in that step.
  EXPECT_TRUE(on(8, "GroundBreath")) << "the ground layer hears the same trigger";
  // On top, the fighter strikes by itself: idle, right jab, left jab, idle again.
  bool idle = false, right = false, left = false;
  // Looks at the state every 3 frames for 4 seconds. The test does not depend on the exact length
  // of the clips, only on the order of the states.
  for (int i = 0; i < 80; ++i) {
    run(0.05f);
    idle = idle || on(2, "IdleAttacker");
    // A state counts only after the one before it has been seen, so the same three in another
    // order would not pass.
    right = right || (idle && on(2, "Ground_RightJab"));
    left = left || (right && on(2, "GroundLeftJab"));
  }
  EXPECT_TRUE(idle && right && left) << idle << right << left;
  a->SetInteger("SubmissionInt", 500);
  run(1.2f);
  EXPECT_TRUE(on(2, "New State"));
  EXPECT_TRUE(on(8, "New State"));

  // The guard follows a Bool and not a trigger: it holds while the value is true and is let go
  // when it turns false, so nothing has to be cleared by an event.
  a->SetBool("BlockUp", true);
  run(0.2f);
  EXPECT_TRUE(on(4, "Guard"));
  a->SetBool("BlockUp", false);
  run(0.2f);
  EXPECT_TRUE(on(4, "NoBlock"));

  a->SetTrigger("DodgeStart");
  run(0.2f);
  EXPECT_TRUE(on(2, "DodgeMove"));
  a->SetTrigger("BreakDodge");
  run(0.3f);
  EXPECT_TRUE(on(2, "New State"));
  a->SetTrigger("BreakDodge");  // a dodge ended with none running leaves nothing pending
  run(0.1f);
  // A trigger left set would wait and then end the next dodge as soon as it began.
  EXPECT_FALSE(a->GetBool("BreakDodge"));

  a->Play("getting_up");
  // The state is on layer 5, where Play finds it by name. The weight lets the layer show in the
  // pose; it would run its states without it.
  a->SetLayerWeight(5, 1.0f);
  run(1.0f);
  // Answers the wait in getting_up with success; the fighter then has to reach GotUpGuard by
  // himself.
  a->SetTrigger("GettingUpContinue");
  run(2.5f);
  EXPECT_TRUE(on(5, "GotUpGuard"));

  a->SetInteger("EndingInt", 103);
  run(4.0f);
  EXPECT_TRUE(on(5, "FinalIdleEnding_Winner"));
  // EndingEnd has cleared the value, while the winner's final state stays on, since it is meant to
  // hold after the fight.
  EXPECT_EQ(a->GetInteger("EndingInt"), 0);

  const std::vector<std::string> heard = events->heard;
  for (const char* e :
       {"HandsUpVoice", "RipOffShirt", "ActivateGroundLogic", "Player1GroundAttack 1", "Player1GroundAttack 700"}) {
    // Checks only that each entry came at least once. Text and argument are one string, so
    // "Player1GroundAttack 1" and the one with 700 are separate entries.
    EXPECT_NE(std::find(heard.begin(), heard.end(), e), heard.end()) << e;
  }
}

}  // namespace

namespace {

// Sets the look-at in the animator's IK pass, as the referee's head look-at does.
class RefereeLookAt : public eng::Component, public eng::AnimatorListener {
  MMA_COMPONENT(RefereeLookAt)
  eng::Transform* target = nullptr;
  int passes = 0;
  // Called by the animator in each frame before the head is turned, so the target may move and the
  // head follows without delay. The target has to be set before the first step, as it is used here
  // without a test.
  void OnAnimatorIK(eng::Animator& a, int) override {
    ++passes;
    a.SetLookAtWeight(1.0f, 1.0f, 0.5f, 0.25f, 1.0f);
    a.SetLookAtPosition(target->position());
  }
};
// The body is empty because no clip event calls this component; it is reached through the listener
// interface only.
MMA_REGISTER_COMPONENT(RefereeLookAt) {}

TEST(AnimatorRefereeTest, WalksByItsBoolsAndTurnsItsHeadInTheIKPass) {
  eng::World world(1);
  eng::GameObject* ref = world.Instantiate(*eng::Resources::Load("Rigs/Referee"));
  auto* a = ref->GetComponent<eng::Animator>();
  ASSERT_NE(a->runtimeAnimatorController(), nullptr);
  eng::GameObject* fighter = world.CreateObject("Fighter");
  fighter->transform().localPosition = {3, 1.65f, 3};  // ahead and to the right, at head height
  auto* look = ref->AddComponent<RefereeLookAt>();
  look->target = &fighter->transform();
  // The walk states depend on both Bools, so "Idle" is taken back before a direction is set.
  a->SetBool("Idle", false);
  a->SetBool("Forward", true);
  for (int i = 0; i < 30; ++i) world.Step(1.0f / 60);
  EXPECT_TRUE(a->GetCurrentStateInfo(0).IsName("WalkForward"));
  // One call for each of the 30 steps, so the look-at is neither skipped nor applied twice in a
  // frame.
  EXPECT_EQ(look->passes, 30);
  // Read from the bone after the step, so it includes both the walking clip and the turn laid over
  // it.
  const float yaw = eng::SignedAngleY(eng::Vec3::Forward(), a->GetBone("Head")->forward());
  EXPECT_GT(yaw, 20.0f) << "the head turns toward the fighter";
  EXPECT_LE(yaw, 45.5f) << "within the clamp";
  a->SetBool("Forward", false);
  a->SetBool("Idle", true);
  // "Idle" and "Count" are set together, and within half a second the referee has to get from
  // walking to counting. "End" must then take him out of the count although "Count" is still true.
  a->SetBool("Count", true);
  for (int i = 0; i < 30; ++i) world.Step(1.0f / 60);
  EXPECT_TRUE(a->GetCurrentStateInfo(0).IsName("Count"));
  a->SetBool("End", true);
  for (int i = 0; i < 30; ++i) world.Step(1.0f / 60);
  EXPECT_TRUE(a->GetCurrentStateInfo(0).IsName("End"));
}

}  // namespace
