/*
 * Steps a world through frames of 1/60 s and checks which component hooks run, in what order, and
 * how lookups, scenes, timers and random draws behave. Probe components append "object.hook"
 * strings to one list shared by the whole process, and the tests compare that list with an exact
 * sequence, clearing it between phases so that each check sees just its own phase. The fixture
 * gives each test its own world. Calls on eng::Time and eng::Random name no world, so for those
 * tests the order in which worlds are made and dropped matters.
 */
#include "platform/World.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/Engine.h"
#include "support/WarningLog.h"

namespace {

// The function-local static is built on first use and outlives each test, so entries would leak
// from one test into the next if SetUp did not clear them.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// Logs every hook it receives, prefixed with its object's name.
class Probe : public eng::Component {
  MMA_COMPONENT(Probe)
  int Value = 0;
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void FixedUpdate() override { Log("FixedUpdate"); }
  void Update() override { Log("Update"); }
  void LateUpdate() override { Log("LateUpdate"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }
  void Ping() { Log("Ping"); }
  // The prefix is read when the hook runs, not when the component is added, so renaming an object
  // would change its later entries.
  void Log(const char* what) { Calls().push_back(name() + "." + what); }
};

// The strings are what SendMessage and Invoke look up: "Ping" is bound here, while "Nothing" is
// not, which is why sending it returns false.
MMA_REGISTER_COMPONENT(Probe) {
  b.Field("Value", &Probe::Value);
  b.Method("Ping", &Probe::Ping);
}

// Only counts frames; has no fixed or late hook.
class Counter : public eng::Component {
  MMA_COMPONENT(Counter)
  int Frames = 0;
  void Update() override { ++Frames; }
};
// The body is empty because the tests reach Frames through the pointer from AddComponent and never
// by name.
MMA_REGISTER_COMPONENT(Counter) {}

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override { Calls().clear(); }
  void Frame() { world.Step(1.0f / 60.0f); }
  // Built with the fixture object, before SetUp runs, so a test starts with an empty world seeded
  // with 7.
  eng::World world{7};
};

TEST_F(WorldTest, LifecycleRunsInEngineOrder) {
  eng::GameObject* a = world.CreateObject("A");
  a->AddComponent<Probe>();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
  Calls().clear();

  // 1/60 s has no fixed step yet (0.02 s); the second frame has one.
  Frame();
  // Start waits for the first frame even though Awake and OnEnable ran inside AddComponent.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"A.Start", "A.Update", "A.LateUpdate"}));
  Calls().clear();
  Frame();
  // Two frames make 0.0333 s, which pays for one step of 0.02 s and carries 0.0133 s over. Start
  // is gone from the list because it runs once.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"A.FixedUpdate", "A.Update", "A.LateUpdate"}));
  Calls().clear();

  world.Destroy(a);
  EXPECT_TRUE(Calls().empty()) << "destruction waits for the end of the frame";
  Frame();
  // The carried 0.0133 s plus 0.0167 s is 0.03 s, so this frame has a fixed step too. The doomed
  // object still gets its full round of updates before the two closing hooks.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"A.FixedUpdate", "A.Update", "A.LateUpdate", "A.OnDisable",
                                               "A.OnDestroy"}));
  // The pointer is read after the object has left the lookups, so the world must keep its memory
  // past the frame that destroyed it.
  EXPECT_TRUE(a->destroyed());
  EXPECT_EQ(world.Find("A"), nullptr);
}

TEST_F(WorldTest, ComponentsCreatedDuringAFrameStartOnTheNext) {
  eng::GameObject* a = world.CreateObject("A");
  a->AddComponent<Probe>();
  Frame();
  Calls().clear();
  eng::GameObject* b = world.CreateObject("B");
  b->AddComponent<Probe>();
  Frame();
  // B started this frame, before any update; it was not updated in the frame it was made.
  EXPECT_EQ(Calls().front(), "B.Awake");
  // Only the presence of B.Start is checked, since A's own hooks share the list and their order
  // relative to B is not the point here.
  EXPECT_NE(std::find(Calls().begin(), Calls().end(), "B.Start"), Calls().end());
}

TEST_F(WorldTest, InactiveObjectsGetNoUpdatesAndWakeOnActivation) {
  eng::GameObject* parent = world.CreateObject("P");
  eng::GameObject* child = world.CreateObject("C", parent);
  // The parent must be inactive before the components are added, otherwise Awake would run inside
  // AddComponent.
  parent->SetActive(false);
  auto* counter = child->AddComponent<Counter>();
  child->AddComponent<Probe>();
  EXPECT_TRUE(Calls().empty()) << "no Awake on an inactive object";
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(counter->Frames, 0);
  EXPECT_FALSE(child->activeInHierarchy());
  // The child's own flag stays true: only the parent's state holds it back, so activating the
  // parent is enough to wake it.
  EXPECT_TRUE(child->activeSelf());

  parent->SetActive(true);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"C.Awake", "C.OnEnable"}));
  Frame();
  EXPECT_EQ(counter->Frames, 1);

  Calls().clear();
  parent->SetActive(false);
  // Awake and OnEnable came together at the first activation, but switching off gives OnDisable
  // alone, as the object still lives.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"C.OnDisable"}));
  Frame();
  EXPECT_EQ(counter->Frames, 1);
}

TEST_F(WorldTest, DisabledComponentStopsUpdatingButKeepsItsState) {
  eng::GameObject* a = world.CreateObject("A");
  auto* counter = a->AddComponent<Counter>();
  Frame();
  counter->SetEnabled(false);
  Frame();
  Frame();
  // One enabled frame counted and the two disabled ones did not. Enabling again goes on from 1 to
  // 2 rather than from 0.
  EXPECT_EQ(counter->Frames, 1);
  counter->SetEnabled(true);
  Frame();
  EXPECT_EQ(counter->Frames, 2);
}

TEST_F(WorldTest, LookupsByNamePathTagAndType) {
  eng::GameObject* root = world.CreateObject("Root");
  eng::GameObject* hips = world.CreateObject("Hips", root);
  eng::GameObject* hand = world.CreateObject("Hand", hips);
  hand->tag = "BodyP1";
  hand->AddComponent<Probe>()->Value = 5;
  // It has to be created after the nested "Hand", because a lookup by bare name returns the
  // earliest active match.
  eng::GameObject* other = world.CreateObject("Hand");  // same name, a root

  EXPECT_EQ(world.Find("Root/Hips/Hand"), hand);
  EXPECT_EQ(world.Find("/Root/Hips"), hips);
  EXPECT_EQ(world.Find("Root/Nope"), nullptr);
  EXPECT_EQ(world.Find("Hand"), hand) << "the first created of that name";
  EXPECT_EQ(world.FindWithTag("BodyP1"), hand);
  EXPECT_EQ(root->GetComponentInChildren<Probe>()->Value, 5);
  EXPECT_EQ(hand->GetComponentInParent<Probe>()->Value, 5);
  // GetComponent looks at the object itself, so the Probe two levels down is not found from the
  // root.
  EXPECT_EQ(root->GetComponent<Probe>(), nullptr);
  EXPECT_EQ(world.FindObjectOfType<Probe>()->Value, 5);
  EXPECT_EQ(root->GetComponent("Probe"), nullptr);
  EXPECT_NE(hand->GetComponent("Probe"), nullptr);

  // Switching off the middle object hides the hand below it, so the bare name now falls through to
  // the second "Hand".
  hips->SetActive(false);
  EXPECT_EQ(world.Find("Hand"), other) << "inactive objects are not found";
  EXPECT_EQ(world.FindWithTag("BodyP1"), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Probe>(), nullptr);
  // Passing true includes inactive objects in the search.
  EXPECT_NE(root->GetComponentInChildren<Probe>(true), nullptr);
}

TEST_F(WorldTest, FindDeepChildTriesTheDirectPathThenDepthFirst) {
  eng::GameObject* root = world.CreateObject("Root");
  eng::GameObject* a = world.CreateObject("A", root);
  eng::GameObject* deepHead = world.CreateObject("Head", a);
  eng::GameObject* b = world.CreateObject("B", root);
  // The direct child comes after A and B, so a plain depth-first walk would meet A's "Head" first.
  // Getting this one proves that the direct path is tried before the walk.
  eng::GameObject* directHead = world.CreateObject("Head", root);
  world.CreateObject("Head", b);
  EXPECT_EQ(eng::FindDeepChild(*root, "Head"), directHead);
  // With the direct match renamed, the walk decides, and it reaches A's "Head" before B's.
  directHead->name = "Other";
  EXPECT_EQ(eng::FindDeepChild(*root, "Head"), deepHead) << "depth-first, children in order";
  EXPECT_EQ(eng::FindDeepChild(*root, "A/Head"), deepHead);
  EXPECT_EQ(eng::FindDeepChild(*root, "Missing"), nullptr);
}

TEST_F(WorldTest, SendMessageAndInvokeCallNamedOperations) {
  eng::GameObject* a = world.CreateObject("A");
  auto* probe = a->AddComponent<Probe>();
  Calls().clear();
  EXPECT_TRUE(a->SendMessage("Ping"));
  EXPECT_FALSE(a->SendMessage("Nothing"));
  probe->Invoke("Ping", 0.1f);
  EXPECT_TRUE(probe->IsInvoking("Ping"));
  Calls().clear();
  for (int i = 0; i < 5; ++i) Frame();  // 0.083 s
  EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "A.Ping"), 0);
  // The sixth frame brings the time to 6/60 = 0.1 s, the delay asked for. A single Invoke is then
  // used up, so IsInvoking turns false.
  Frame();
  EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "A.Ping"), 1);
  EXPECT_FALSE(probe->IsInvoking("Ping"));

  probe->InvokeRepeating("Ping", 0.0f, 0.5f);
  Calls().clear();
  for (int i = 0; i < 60; ++i) Frame();
  // Sixty frames cover 1 s and both ends count, hence three calls rather than two.
  EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "A.Ping"), 3) << "at 0, 0.5 and 1 s";
  probe->CancelInvoke("Ping");
  Calls().clear();
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "A.Ping"), 0);
}

TEST_F(WorldTest, FixedStepsFollowScaledTime) {
  struct Case {
    float scale;
    long steps;
  };
  // 600 frames of 1/60 s are 10 s: 500 steps of 0.02 s at full speed.
  for (const Case c : {Case{1.0f, 500}, Case{0.5f, 250}, Case{0.0f, 0}, Case{2.0f, 1000}}) {
    // Each case gets a fresh world, so its clock starts at zero. The scale is set after the world
    // is made and before its first step.
    eng::World w;
    eng::Time::SetTimeScale(c.scale);
    for (int i = 0; i < 600; ++i) w.Step(1.0f / 60.0f);
    // At scale 2 a frame brings 0.033 s, so some frames must run two fixed steps to reach 1000 in
    // 600 frames. At scale 0 no step runs, while unscaled time still reaches 10 s.
    EXPECT_EQ(w.clock.fixedSteps, c.steps) << "time scale " << c.scale;
    EXPECT_NEAR(eng::Time::time(), 10.0f * c.scale, 1e-3);
    EXPECT_NEAR(eng::Time::unscaledTime(), 10.0f, 1e-3);
  }
}

TEST_F(WorldTest, ScenesReplaceEverythingButSurvivors) {
  eng::World::RegisterScene("TestSceneA", [](eng::World& w) { w.CreateObject("FromA")->AddComponent<Probe>(); });
  eng::World::RegisterScene("TestSceneB", [](eng::World& w) { w.CreateObject("FromB"); });
  ASSERT_TRUE(world.LoadSceneNow("TestSceneA"));
  eng::GameObject* keeper = world.CreateObject("Music");
  // The mark must be set before the next load. The pointer comparison below shows that the same
  // object is kept, not a new one of that name.
  world.DontDestroyOnLoad(keeper);
  Frame();
  Calls().clear();

  // LoadScene only queues the change, unlike LoadSceneNow, which has replaced the scene by the
  // time it returns.
  world.LoadScene("TestSceneB");
  EXPECT_NE(world.Find("FromA"), nullptr) << "the load waits for the end of the frame";
  Frame();
  EXPECT_EQ(world.ActiveSceneName(), "TestSceneB");
  EXPECT_EQ(world.Find("FromA"), nullptr);
  EXPECT_NE(world.Find("FromB"), nullptr);
  EXPECT_EQ(world.Find("Music"), keeper);
  EXPECT_NE(std::find(Calls().begin(), Calls().end(), "FromA.OnDestroy"), Calls().end());

  world.LoadScene("NoSuchScene");
  Frame();
  EXPECT_EQ(world.ActiveSceneName(), "TestSceneB") << "an unknown scene keeps the current one";
  EXPECT_FALSE(world.LoadSceneNow("NoSuchScene"));
}

// Ahead of a load (a loading panel's first second) a scene's large templates go to worker threads
// and its small ones are read at once; the load takes what was read, so nothing is left reading.
TEST_F(WorldTest, ContentReadAheadIsTakenByTheLoad) {
  eng::Resources::ClearCache();
  eng::Resources::Add("Test/Small", eng::Json{{"name", "Small"}});
  // A template that names itself ends the read-ahead as it ends the build.
  eng::Resources::Add("Test/Loop", eng::Json::parse(R"({"name": "Loop", "children": [{"template": "Test/Loop"}]})"));
  // "Board" overrides the name in its template, while the second child keeps "Small" from its own,
  // which gives the two paths looked up after the load.
  eng::Resources::Add("Scenes/TestAhead", eng::Json::parse(R"({"objects": [{"name": "Root", "children": [
      {"template": "UI/WinBoard", "name": "Board"}, {"template": "Test/Small"}, {"template": "Test/Loop"}]}]})"));
  eng::World::ReadSceneContentAhead("TestAhead");
  // This can hold however fast the worker is only if BeingRead also covers content that has been
  // read but not yet taken.
  EXPECT_TRUE(eng::Resources::BeingRead("UI/WinBoard")) << "a template of 16 KB or more is read on a worker";
  EXPECT_FALSE(eng::Resources::BeingRead("Test/Small"));
  ASSERT_TRUE(world.LoadSceneNow("TestAhead"));
  EXPECT_FALSE(eng::Resources::BeingRead("UI/WinBoard")) << "the load took what was read ahead";
  EXPECT_NE(world.Find("Root/Board"), nullptr);
  EXPECT_NE(world.Find("Root/Small"), nullptr);
  eng::Resources::ClearCache();
  testsupport::WarningLog warnings;
  eng::World::ReadSceneContentAhead("NoSuchScene");
  EXPECT_TRUE(warnings.lines.empty()) << "the load that follows tells of a missing scene, once: " << warnings.All();
}

TEST_F(WorldTest, SameSeedSameDraws) {
  auto draws = [](std::uint64_t seed) {
    eng::World w(seed);
    std::vector<int> out;
    for (int i = 0; i < 50; ++i) out.push_back(eng::Random::Range(0, 10));
    return out;
  };
  EXPECT_EQ(draws(3), draws(3));
  EXPECT_NE(draws(3), draws(4));
  for (int v : draws(9)) {
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 10) << "integer draws never reach the upper bound";
  }
  eng::Random::Seed(5);
  bool sawMin = false, sawMax = false;
  // Each end zone is 0.001 wide in a span of 1, so 20000 draws should hit each about 20 times. The
  // fixed seed makes the outcome repeatable.
  for (int i = 0; i < 20000; ++i) {
    const float f = eng::Random::Range(1.0f, 2.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 2.0f);
    sawMin |= f < 1.001f;
    sawMax |= f > 1.999f;
  }
  EXPECT_TRUE(sawMin && sawMax);
  // Equal bounds leave no integer below the upper one, so the bound itself is returned.
  EXPECT_EQ(eng::Random::Range(4, 4), 4);
}

// Crowd cheers and idle variations draw from the looks stream: a fight seeded alike draws the same
// numbers whether or not they ran, and the looks replay with the seed too.
TEST_F(WorldTest, LooksDrawsLeaveTheFightsDrawsAlone) {
  auto fight = [](std::uint64_t seed, int looksBetween) {
    eng::World w(seed);
    std::vector<int> out, looks;
    for (int i = 0; i < 20; ++i) {
      out.push_back(eng::Random::Range(0, 1000));
      for (int k = 0; k < looksBetween; ++k) looks.push_back(eng::Random::Looks::Range(0, 1000));
    }
    return std::make_pair(out, looks);
  };
  // The second run makes 60 looks draws among the 20 fight draws, and the fight numbers must not
  // shift.
  EXPECT_EQ(fight(7, 0).first, fight(7, 3).first);
  EXPECT_EQ(fight(7, 2).second, fight(7, 2).second);
  EXPECT_NE(fight(7, 2).second, fight(8, 2).second);
  // With one looks draw per fight draw both lists hold 20 numbers, so a difference comes from the
  // values and not from the length.
  EXPECT_NE(fight(7, 1).first, fight(7, 1).second) << "the two streams are not one sequence";
}

TEST_F(WorldTest, AWorldMadeInsideAnotherLeavesTheOuterStreamWhereItWas) {
  auto draws = [](int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(eng::Random::Range(0, 1000));
    return out;
  };
  std::vector<int> alone;
  {
    eng::World outer(21);
    // The uninterrupted reference: 20 draws in a row from seed 21. The braces end this world
    // before another with the same seed is made.
    alone = draws(20);
  }
  eng::World outer(21);
  std::vector<int> interrupted = draws(10);
  {
    eng::World inner(99);  // a preview or a test world made mid-fight
    draws(7);
    // Reseeding while the inner world exists must touch its stream alone. When that world goes,
    // the outer seed and position have to be back.
    eng::Random::Seed(3);
    draws(5);
  }
  EXPECT_EQ(eng::Random::CurrentSeed(), 21u);
  const std::vector<int> rest = draws(10);
  interrupted.insert(interrupted.end(), rest.begin(), rest.end());
  // Ten draws before the inner world and ten after must equal the 20 uninterrupted ones, so the 12
  // inner draws cost the outer stream nothing.
  EXPECT_EQ(interrupted, alone);
}

}  // namespace
