// Authored references that find nothing say so once, with the scene, object, field and path.
#include "platform/TypeRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"

namespace {

class Wired : public eng::Component {
  MMA_COMPONENT(Wired)
  eng::GameObject* Target = nullptr;
  Wired* Partner = nullptr;
  std::vector<eng::GameObject*> Chain;
};
MMA_REGISTER_COMPONENT(Wired) {
  b.Field("Target", &Wired::Target).Field("Partner", &Wired::Partner).Field("Chain", &Wired::Chain);
}

struct Warnings {
  Warnings() : id(eng::Log::AddListener([this](const eng::LogLine& l) {
                 if (l.level != eng::LogLevel::Info) lines.push_back(l.text);
               })) {}
  ~Warnings() { eng::Log::RemoveListener(id); }
  std::vector<std::string> lines;
  int id;
};

eng::Json Arm(const std::string& fields) {
  return eng::Json::parse(R"({"name": "Arm", "components": [{"type": "Wired", "fields": )" + fields +
                          R"(}], "children": [{"name": "Hand", "children": [{"name": "Tip"}]}]})");
}

TEST(TypeRegistryTest, ReferencesThatFindNothingWarnWithObjectFieldAndPath) {
  struct Case {
    const char* fields;
    const char* expected;  // "" when no warning is due
  };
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
    Warnings w;
    // Built twice: the fault is one warning, not one per copy.
    ASSERT_NE(world.Instantiate(*tpl), nullptr);
    ASSERT_NE(world.Instantiate(*tpl), nullptr);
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

}  // namespace
