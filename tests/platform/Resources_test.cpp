/*
 * Checks how JSON templates become objects: fields are filled by name, path strings become
 * pointers, and nested templates and live objects can be copied. The tests register templates
 * under paths such as "Test/Arm", instantiate them in a local World and inspect the Limb
 * components built. Further tests follow the patches a node lays over its nested template, and the
 * answers for names that are missing or refused. Registered templates live in eng::Resources and
 * not in the World, so adding one again under the same path affects what is built afterwards.
 */
#include "platform/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Engine.h"
#include "support/WarningLog.h"

namespace {

// Holds one field of each kind the loader is tested with: plain values, a vector, a list, and
// references to an object, to a component and to a list of objects. The default values differ from
// those in the template, so a field that was not loaded shows up.
class Limb : public eng::Component {
  MMA_COMPONENT(Limb)
  float Reach = 0.0f;
  int Id = 0;
  bool Left = false;
  std::string Label;
  eng::Vec3 Offset;
  std::vector<int> Ids;
  eng::GameObject* Target = nullptr;
  Limb* Partner = nullptr;
  std::vector<eng::GameObject*> Chain;
  // Takes the Id that Awake found. It starts at -1, which neither the default Id nor the template
  // uses, so a missing Awake call can be told from one that came before the fields were set.
  int awakeSawId = -1;
  void Awake() override { awakeSawId = Id; }
};
// The loader finds fields through the names bound here, and a member left out could not be set
// from JSON. awakeSawId is not bound because Awake fills it.
MMA_REGISTER_COMPONENT(Limb) {
  b.Field("Reach", &Limb::Reach).Field("Id", &Limb::Id).Field("Left", &Limb::Left).Field("Label", &Limb::Label);
  b.Field("Offset", &Limb::Offset).Field("Ids", &Limb::Ids).Field("Target", &Limb::Target);
  b.Field("Partner", &Limb::Partner).Field("Chain", &Limb::Chain);
}

// Deliberately holds a path, a field and a component type that do not exist, so the tests built on
// it also show that such entries do not stop the rest from being built. Reference paths are
// relative to the object that owns the component, as in "Hand/Tip".
const eng::Json kArm = eng::Json::parse(R"({
  "name": "Arm", "tag": "Player1", "position": [1, 2, 3],
  "components": [{"type": "Limb", "fields": {"Reach": 0.8, "Id": 4, "Left": true, "Label": "jab",
                  "Offset": [0, 1, 0], "Ids": [1, 2, 3], "Target": "Hand", "Partner": "Hand",
                  "Chain": ["Hand", "Hand/Tip", "Missing"], "Unknown": 3}},
                 {"type": "NoSuchType"}],
  "children": [{"name": "Hand", "position": [0, 0, 1],
                "components": [{"type": "Limb", "fields": {"Id": 9}}],
                "children": [{"name": "Tip"}]}]
})");

TEST(ResourcesTest, InstantiateBuildsACopyWithFieldsAndReferences) {
  eng::World world;
  const eng::Template* tpl = eng::Resources::Add("Test/Arm", kArm);
  eng::GameObject* a = world.Instantiate(*tpl);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->name, "Arm(Clone)");
  EXPECT_EQ(a->tag, "Player1");
  auto* limb = a->GetComponent<Limb>();
  ASSERT_NE(limb, nullptr);
  EXPECT_FLOAT_EQ(limb->Reach, 0.8f);
  EXPECT_EQ(limb->awakeSawId, 4) << "Awake runs after the fields are set";
  EXPECT_TRUE(limb->Left);
  EXPECT_EQ(limb->Label, "jab");
  EXPECT_EQ(limb->Offset, (eng::Vec3{0, 1, 0}));
  EXPECT_EQ(limb->Ids, (std::vector<int>{1, 2, 3}));
  eng::GameObject* hand = a->transform().Find("Hand")->gameObject();
  EXPECT_EQ(limb->Target, hand);
  // Target and Partner hold the same path, and the type of the member decides the result: the
  // object itself, or the Limb found on it.
  EXPECT_EQ(limb->Partner, hand->GetComponent<Limb>());
  // A path that finds nothing keeps its place in the list as a null pointer, so later entries
  // would not move up. Code that walks such a list has to expect nulls.
  ASSERT_EQ(limb->Chain.size(), 3u);
  EXPECT_EQ(limb->Chain[1]->name, "Tip");
  EXPECT_EQ(limb->Chain[2], nullptr);
  // The hand's local (0, 0, 1) is added to the arm's (1, 2, 3), giving (1, 2, 4).
  EXPECT_EQ(hand->transform().position(), (eng::Vec3{1, 2, 4}));

  // A second copy is independent of the first.
  eng::GameObject* b = world.Instantiate(*tpl, {5, 0, 0}, eng::Quat::Euler(0, 90, 0));
  EXPECT_NE(b->GetComponent<Limb>()->Target, hand);
  // The position passed in replaces the template's own. A turn of 90 degrees about the y axis
  // takes the hand's local z of 1 to x, so its x is 5 + 1 = 6.
  EXPECT_NEAR(b->transform().Find("Hand")->position().x, 6.0f, 1e-5);
}

TEST(ResourcesTest, NestedTemplatesAndLiveCopies) {
  eng::World world;
  // The template is added here rather than taken from an earlier test, since another test
  // registers a changed arm under the same path.
  eng::Resources::Add("Test/Arm", kArm);
  const eng::Template* body = eng::Resources::Add("Test/Body", eng::Json::parse(R"({
    "name": "Body", "children": [{"template": "Test/Arm", "name": "LeftArm", "position": [-1, 0, 0]}]})"));
  eng::GameObject* o = world.Instantiate(*body);
  eng::Transform* arm = o->transform().Find("LeftArm");
  ASSERT_NE(arm, nullptr);
  auto* limb = arm->gameObject()->GetComponent<Limb>();
  EXPECT_EQ(limb->Target, arm->Find("Hand")->gameObject()) << "references resolve inside the nested template";

  // This call copies an object that is already in the world, not a template, so the name builds on
  // the current "LeftArm" rather than on "Arm".
  eng::GameObject* copy = world.Instantiate(*arm->gameObject());
  EXPECT_EQ(copy->name, "LeftArm(Clone)");
  auto* copied = copy->GetComponent<Limb>();
  EXPECT_FLOAT_EQ(copied->Reach, 0.8f);
  // The copied pointer must lead to the copy's own hand. Copied as it stood, it would still point
  // into the original arm, and both limbs would act on one hand.
  EXPECT_EQ(copied->Target, copy->transform().Find("Hand")->gameObject()) << "references inside the copy are remapped";
}

// A template node may patch its copy of the template (the arenas share one dressing and differ in
// their walls): paths under the template's root, "" the root; a path that names nothing is told and
// the rest still applies; the template itself, and its other nodes, keep their own values.
TEST(ResourcesTest, TemplateNodePatchesChangeOnlyTheirOwnCopy) {
  eng::World world;
  eng::Resources::Add("Test/Arm", kArm);
  const eng::Template* body = eng::Resources::Add("Test/PatchedBody", eng::Json::parse(R"({
    "name": "Body", "children": [
      {"template": "Test/Arm", "name": "LeftArm", "patches": [
        {"path": "", "fields": {"Limb": {"Reach": 2.5, "Label": "hook"}}},
        {"path": "Hand", "fields": {"Limb": {"Id": 12}}, "children": [{"name": "Glove"}]},
        {"path": "Hand/Tip", "active": false},
        {"path": "Hand/NoSuchChild", "fields": {"Limb": {"Id": 1}}},
        {"path": "Hand", "fields": {"NoSuchComponent": {"Id": 1}}}]},
      {"template": "Test/Arm", "name": "RightArm"}]})"));
  // Created before the instantiation, because the warnings about patches are expected while the
  // body is built.
  testsupport::WarningLog warnings;
  eng::GameObject* o = world.Instantiate(*body);
  eng::Transform* left = o->transform().Find("LeftArm");
  eng::Transform* right = o->transform().Find("RightArm");
  ASSERT_TRUE(left && right);
  auto* limb = left->gameObject()->GetComponent<Limb>();
  EXPECT_FLOAT_EQ(limb->Reach, 2.5f);
  EXPECT_EQ(limb->Label, "hook");
  EXPECT_EQ(limb->Id, 4) << "fields a patch does not name keep the template's value";
  EXPECT_EQ(limb->Target, left->Find("Hand")->gameObject()) << "references still resolve inside the copy";
  EXPECT_EQ(left->Find("Hand")->gameObject()->GetComponent<Limb>()->Id, 12);
  // A patch can add children as well as change fields, and the new child is found by path like one
  // from the template.
  EXPECT_NE(left->Find("Hand/Glove"), nullptr);
  EXPECT_FALSE(left->Find("Hand/Tip")->gameObject()->activeSelf());
  std::vector<std::string> told;  // the arm itself warns of its unknown field and type too
  for (const std::string& l : warnings.lines) {
    if (l.starts_with("Patch of")) told.push_back(l);
  }
  // Two patches miss their mark, one by its path and one by its component type, and they are
  // reported in the order they are listed.
  ASSERT_EQ(told.size(), 2u) << warnings.All();
  EXPECT_NE(told[0].find("Hand/NoSuchChild"), std::string::npos) << told[0];
  EXPECT_NE(told[1].find("NoSuchComponent"), std::string::npos) << told[1];

  // The right arm comes from the same template without patches and is built after the left one, so
  // a patch that leaked into shared data would show here.
  auto* plain = right->gameObject()->GetComponent<Limb>();
  EXPECT_FLOAT_EQ(plain->Reach, 0.8f);
  EXPECT_EQ(right->Find("Hand")->gameObject()->GetComponent<Limb>()->Id, 9);
  EXPECT_EQ(right->Find("Hand/Glove"), nullptr);
  EXPECT_TRUE(right->Find("Hand/Tip")->gameObject()->activeSelf());
  // Reads the stored JSON itself, which must still hold 0.8 and not the patched 2.5.
  EXPECT_EQ(eng::Resources::Load("Test/Arm")->data()["components"][0]["fields"]["Reach"], 0.8);
}

// A patched copy is made once: building the node again gives the same objects without patching
// (or warning) again, and a template added anew under the same path is patched afresh.
TEST(ResourcesTest, PatchedCopiesAreKeptUntilTheirTemplateChanges) {
  eng::World world;
  eng::Resources::Add("Test/Arm", kArm);
  const eng::Template* body = eng::Resources::Add("Test/KeptBody", eng::Json::parse(R"({
    "name": "Body", "children": [{"template": "Test/Arm", "name": "LeftArm", "patches": [
      {"path": "", "fields": {"Limb": {"Reach": 2.5}}}, {"path": "NoSuchChild", "active": false}]}]})"));
  testsupport::WarningLog warnings;
  // Builds the whole body again on each call and returns the limb of the new arm. The objects stay
  // in the world, so the pointers from earlier calls can still be compared.
  const auto built = [&] {
    eng::GameObject* o = world.Instantiate(*body);
    return o->transform().Find("LeftArm")->gameObject()->GetComponent<Limb>();
  };
  const Limb* first = built();
  const Limb* second = built();
  EXPECT_FLOAT_EQ(first->Reach, 2.5f);
  EXPECT_FLOAT_EQ(second->Reach, 2.5f);
  EXPECT_EQ(second->Id, 4);
  // The patch for "NoSuchChild" fails by design and serves as a counter: one warning after two
  // builds means that the patches were applied once.
  EXPECT_EQ(std::count_if(warnings.lines.begin(), warnings.lines.end(),
                          [](const std::string& l) { return l.starts_with("Patch of"); }),
            1)
      << warnings.All();

  // Changes a copy, since kArm is shared by the other tests. The body template is not added again,
  // so the new Id can only arrive if the nested path is checked anew when the body is built.
  eng::Json changed = kArm;
  changed["components"][0]["fields"]["Id"] = 7;
  eng::Resources::Add("Test/Arm", changed);
  const Limb* third = built();
  EXPECT_EQ(third->Id, 7) << "the changed template is built";
  EXPECT_FLOAT_EQ(third->Reach, 2.5f) << "with the node's patches applied to it";
}

TEST(ResourcesTest, MissingTemplatesAndFoldersAreEmpty) {
  EXPECT_EQ(eng::Resources::Load("Nope/Nothing"), nullptr);
  EXPECT_TRUE(eng::Resources::LoadAll("Nope").empty());
  EXPECT_TRUE(eng::Resources::LoadJson("Nope/Nothing").is_null());
  // This part relies on an asset that comes with the project, and the count below expects "Demo"
  // to hold exactly one template. A second one placed there would make the test fail.
  ASSERT_NE(eng::Resources::Load("Demo/Ball"), nullptr);
  EXPECT_EQ(eng::Resources::LoadAll("Demo").size(), 1u);
}

}  // namespace

namespace {
// Each name has one feature that is refused: a step to the parent folder, a leading slash, a
// backslash, a question mark or a trailing slash. The three lookups must agree on the answer, and
// listing ".." as a folder gives nothing.
TEST(ResourcesTest, NamesThatCouldLeaveTheAssetsFolderAreRefused) {
  for (const char* bad : {"Fighters/../../etc/passwd", "/etc/passwd", "Fighters/a\\b", "Fighters/x?tag=y", "Fighters/"}) {
    EXPECT_EQ(eng::Resources::Load(bad), nullptr) << bad;
    EXPECT_FALSE(eng::Resources::Exists(bad)) << bad;
    EXPECT_TRUE(eng::Resources::LoadJson(bad).is_null()) << bad;
  }
  EXPECT_TRUE(eng::Resources::LoadAll("..").empty());
}
}  // namespace
