// Authored references that find nothing say so once, with the scene, object, field and path.
#include "platform/TypeRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Sprite.h"

namespace {

// Covers three kinds of reference: an object, a component on an object, and a list of objects.
class Wired : public eng::Component {
  MMA_COMPONENT(Wired)
  eng::GameObject* Target = nullptr;
  Wired* Partner = nullptr;
  std::vector<eng::GameObject*> Chain;
};
MMA_REGISTER_COMPONENT(Wired) {
  b.Field("Target", &Wired::Target).Field("Partner", &Wired::Partner).Field("Chain", &Wired::Chain);
}

// Written as its number, so the 2 in the authored data stands for Switch.
enum class Stance { Orthodox, Southpaw, Switch };

// Has one field for each kind of value that the round-trip test writes and reads, and two, Turn
// and Target, that have no written form.
class Valued : public eng::Component {
  MMA_COMPONENT(Valued)
  int Count = 0;
  float Reach = 0;
  bool Left = false;
  std::string Label;
  Stance stance = Stance::Orthodox;
  std::vector<int> Rounds;
  eng::Vec3 Spot;
  eng::Color Tint;
  const eng::Sprite* Badge = nullptr;
  eng::Quat Turn;  // reads, has no written form
  eng::GameObject* Target = nullptr;
};
MMA_REGISTER_COMPONENT(Valued) {
  b.Field("Count", &Valued::Count)
      .Field("Reach", &Valued::Reach)
      .Field("Left", &Valued::Left)
      .Field("Label", &Valued::Label)
      .Field("stance", &Valued::stance)
      .Field("Rounds", &Valued::Rounds)
      .Field("Spot", &Valued::Spot)
      .Field("Tint", &Valued::Tint)
      .Field("Badge", &Valued::Badge)
      .Field("Turn", &Valued::Turn)
      .Field("Target", &Valued::Target);
}

// Collects every line above Info level for as long as it lives. The listener keeps a pointer to
// this object, so it must not be copied or moved.
struct Warnings {
  Warnings() : id(eng::Log::AddListener([this](const eng::LogLine& l) {
                 if (l.level != eng::LogLevel::Info) lines.push_back(l.text);
               })) {}
  ~Warnings() { eng::Log::RemoveListener(id); }
  // Must stay declared before `id`: members are set up in this order, and the listener that `id`
  // registers writes to this list.
  std::vector<std::string> lines;
  int id;
};

// Builds an object with a Wired component, a child Hand and a grandchild Tip. `fields` is pasted
// in as it stands, so it has to be valid JSON.
eng::Json Arm(const std::string& fields) {
  return eng::Json::parse(R"({"name": "Arm", "components": [{"type": "Wired", "fields": )" + fields +
                          R"(}], "children": [{"name": "Hand", "children": [{"name": "Tip"}]}]})");
}

TEST(TypeRegistryTest, ReferencesThatFindNothingWarnWithObjectFieldAndPath) {
  struct Case {
    const char* fields;
    const char* expected;  // "" when no warning is due
  };
  // The first row shows what counts as fine: a path, an empty text for no reference, and the bare
  // name "Tip", which is found although it sits one level below Hand. In the list with a good and
  // a bad path, just the bad one is reported.
  const Case cases[] = {
      {R"({"Target": "Hand/Tip", "Partner": "", "Chain": ["Hand", "Tip"]})", ""},
      {R"({"Target": null})", ""},
      {R"({"Target": "NoSuchChild"})",
       "Unresolved reference in Test/Wired: object Arm(Clone), field Wired.Target = \"NoSuchChild\": no object"},
      {R"({"Partner": "Hand"})",
       "Unresolved reference in Test/Wired: object Arm(Clone), field Wired.Partner = \"Hand\": no Wired component"},
      {R"({"Chain": ["Hand", "Hand/Nail"]})",
       "Unresolved reference in Test/Wired: object Arm(Clone), field Wired.Chain = \"Hand/Nail\": no object"},
      {R"({"Target": 3})",
       "Unresolved reference in Test/Wired: object Arm(Clone), field Wired.Target = \"3\": a path must be a text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    eng::World world;
    const eng::Template* tpl = eng::Resources::Add("Test/Wired", Arm(c.fields));
    // Starts listening after the template is added and before the first copy is built, so the
    // lines come from building the copies.
    Warnings w;
    // Built twice: the fault is one warning, not one per copy.
    ASSERT_NE(world.Instantiate(*tpl), nullptr);
    ASSERT_NE(world.Instantiate(*tpl), nullptr);
    // The message after << is evaluated on failure alone, so front() is not called on an empty
    // list.
    if (*c.expected == 0) {
      EXPECT_TRUE(w.lines.empty()) << w.lines.front();
    } else {
      ASSERT_EQ(w.lines.size(), 1u);
      EXPECT_EQ(w.lines[0], c.expected);
    }
  }
}

TEST(TypeRegistryTest, SceneReferencesNameTheSceneAndTheNestedFile) {
  eng::Resources::Add("Test/Wired", Arm(R"({"Target": "Hand/Thumb"})"));
  // The scene gives the nested template its own name, so the warning must say Ring/LeftArm and not
  // Arm(Clone). It must also name both the scene and the template file.
  eng::Resources::Add("Scenes/WiringFixture", eng::Json::parse(R"({"objects": [
      {"name": "Ring", "children": [{"template": "Test/Wired", "name": "LeftArm"}]}]})"));
  eng::World world;
  Warnings w;
  ASSERT_TRUE(world.LoadSceneNow("WiringFixture"));
  ASSERT_EQ(w.lines.size(), 1u);
  EXPECT_EQ(w.lines[0],
            "Unresolved reference in scene WiringFixture, Test/Wired: object Ring/LeftArm, field Wired.Target = "
            "\"Hand/Thumb\": no object");
}

// What a field writes reads back to the same value, so listings and digests taken from the
// registry show the state a template or a save would rebuild.
TEST(TypeRegistryTest, ValueFieldsWriteWhatTheyRead) {
  // The sprite has to be known before the Badge field is read, as that field looks it up by name.
  eng::Sprites::Add("Badges/Gold");
  // The fractions, such as 1.5 and 0.25, have an exact binary form, so rounding cannot upset the
  // comparisons for equality below.
  const eng::Json authored = eng::Json::parse(R"({"Count": 7, "Reach": 1.5, "Left": true, "Label": "Jab",
      "stance": 2, "Rounds": [3, 1, 2], "Spot": [1, 2, 3], "Tint": [0.25, 0.5, 0.75, 1], "Badge": "Badges/Gold"})");
  const eng::TypeInfo& type = Valued::StaticType();
  Valued v;
  // Reads all fields into one object first, so a field that overwrote another would show in the
  // second loop.
  for (const auto& [name, value] : authored.items()) type.FindField(name)->read(v, value);
  for (const auto& [name, value] : authored.items()) {
    SCOPED_TRACE(name);
    const eng::FieldInfo* f = type.FindField(name);
    // `write` may be empty, as it is for Turn and Target, so it is checked before it is called.
    ASSERT_TRUE(f->write);
    eng::Json out;
    f->write(v, out);
    EXPECT_EQ(out, value);
    // Reads the written form into a fresh object and writes it again. Comparing JSON works for all
    // field types alike, with no need for each to have its own equality.
    Valued again;
    f->read(again, out);
    eng::Json twice;
    f->write(again, twice);
    EXPECT_EQ(twice, out);
  }
  eng::Json none;
  // A sprite field without a sprite writes null, not an empty name.
  v.Badge = nullptr;
  type.FindField("Badge")->write(v, none);
  EXPECT_TRUE(none.is_null());
  EXPECT_FALSE(type.FindField("Turn")->write) << "a type without a written form writes nothing";
  EXPECT_FALSE(type.FindField("Target")->write) << "references are resolved, not written";
}

}  // namespace
