/*
 * Checks the crowd animation: which mesh filters receive which of the three working meshes, how
 * the frame counters advance, and which flags hold them back. The fixture leaves the crowd
 * inactive so that a test can still change flags before it switches the crowd on. Activation takes
 * over the frames and plays the first tick at once; after that each Tick moves the animation by
 * one frame. The last test covers the step before this, where MeshVerts captures its frames from a
 * list of meshes.
 */
#include "match/PlayMeshSequence.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "match/MeshVerts.h"
#include "platform/MeshFilter.h"
#include "platform/World.h"

namespace {

using namespace mma;
constexpr float kFrame = 1.0f / 60.0f;

// Fills the normals, the extra uv sets and a blend shape so that the set-up test can show they are
// dropped from the working meshes. Each call returns a new mesh, so comparing pointers tells
// whether a filter was given another one.
std::shared_ptr<eng::MeshGeometry> SourceMesh() {
  auto m = std::make_shared<eng::MeshGeometry>();
  m->name = "CrowdBase";
  m->vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
  m->normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
  m->uv = {{0, 0}, {0, 1}, {1, 0}};
  m->uv3 = m->uv;
  m->uv4 = m->uv;
  m->triangles = {0, 1, 2};
  m->blendShapeNames = {"Cheer"};
  return m;
}

// Frame k moves every vertex to x = k.
VecPos Frame(int k) {
  return VecPos{{{static_cast<float>(k), 0, 0}, {static_cast<float>(k), 1, 0}, {static_cast<float>(k), 0, 1}}};
}

// A crowd of four mesh filters animated from a three-frame source.
class CrowdTest : public ::testing::Test {
 protected:
  PlayMeshSequence* Build(int frames, bool fullCrowd) {
    eng::GameObject* source = world.CreateObject("CrowdFrames");
    verts = source->AddComponent<MeshVerts>();
    for (int k = 0; k < frames; ++k) verts->VertsList.push_back(Frame(k));
    fullCrowdGO = world.CreateObject("NotInGameCrowd");
    // Whether this object is active decides between the full crowd and the smaller in-fight crowd.
    fullCrowdGO->SetActive(fullCrowd);
    for (int i = 0; i < 4; ++i) {
      auto* f = world.CreateObject("Fan" + std::to_string(i))->AddComponent<eng::MeshFilter>();
      f->sharedMesh = SourceMesh();
      filters.push_back(f);
    }
    crowd = world.CreateObject("Crowd");
    // Deactivated before the component is added, so that its start-up waits for SetActive(true)
    // and finds the fields set below.
    crowd->SetActive(false);
    auto* seq = crowd->AddComponent<PlayMeshSequence>();
    seq->meshVerts = verts;
    seq->AllMeshFilder = filters;
    // The order matters, because the animated part is counted from the last entry of these lists:
    // filter 1 for the fight crowd and filter 3 for the smallest.
    seq->Not_IngameCrowed = {filters[0], filters[1]};
    seq->Smallest_Not_IngameCrowed = {filters[3]};
    seq->Not_IngameCrowed_GO = fullCrowdGO;
    return seq;
  }
  // Frame(k) puts its vertices at x = k, so this is the number of the frame on show. A filter that
  // still has its source mesh also gives 0.
  float X(const eng::MeshFilter* f) const { return f->sharedMesh->vertices.front().x; }
  void Tick() {  // one crowd frame (1/30 s) of two game frames
    world.Step(kFrame);
    world.Step(kFrame);
  }

  eng::World world{1};
  MeshVerts* verts = nullptr;
  eng::GameObject* fullCrowdGO = nullptr;
  eng::GameObject* crowd = nullptr;
  std::vector<eng::MeshFilter*> filters;
};

TEST_F(CrowdTest, SetsUpThreeWorkingMeshesFromTheFirstFilter) {
  PlayMeshSequence* seq = Build(3, true);
  crowd->SetActive(true);
  EXPECT_TRUE(seq->StartOnce);
  // The source reference is dropped once its frames have been copied to Stored_Vertices, so later
  // reads must go there.
  EXPECT_EQ(seq->meshVerts, nullptr);
  ASSERT_EQ(seq->frameCount(), 3);
  EXPECT_EQ(seq->Stored_Vertices.at(2).front().x, 2.0f);
  const char* names[] = {"123", "1234", "12345"};
  for (int i = 0; i < 3; ++i) {
    const auto& m = seq->workingMesh(i);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->name, names[i]);
    EXPECT_EQ(m->uv.size(), 3u);
    EXPECT_EQ(m->triangles, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(m->normals.empty());
    EXPECT_TRUE(m->uv3.empty());
    EXPECT_TRUE(m->uv4.empty());
    EXPECT_TRUE(m->blendShapeNames.empty());
  }
  EXPECT_EQ(filters[0]->sharedMesh, seq->workingMesh(0));
}

TEST_F(CrowdTest, TheFullCrowdPlaysEveryFrameInTurnThirtyTimesASecond) {
  PlayMeshSequence* seq = Build(3, true);
  crowd->SetActive(true);
  // The first tick runs at once and shows frame 1.
  EXPECT_EQ(seq->Counter, 1);
  for (const auto* f : filters) EXPECT_EQ(f->sharedMesh, seq->workingMesh(0));
  EXPECT_EQ(X(filters[2]), 1.0f);
  Tick();
  EXPECT_EQ(X(filters[2]), 2.0f);
  Tick();
  EXPECT_EQ(X(filters[2]), 0.0f);  // wrapped
  const int before = seq->Counter;
  int ticks = 0, last = before;
  for (int i = 0; i < 60; ++i) {
    world.Step(kFrame);
    // With three frames each tick changes the counter, so counting the changes counts the ticks.
    // Sixty game frames are one second, which makes 30 ticks, give or take one for where the
    // window starts.
    if (seq->Counter != last) ++ticks;
    last = seq->Counter;
  }
  EXPECT_NEAR(ticks, 30, 1);
}

TEST_F(CrowdTest, InTheFightOnlyTheInFightPartOfTheCrowdMoves) {
  PlayMeshSequence* seq = Build(3, false);
  crowd->SetActive(true);
  // From the last out-of-fight entry on, the second working mesh.
  EXPECT_NE(filters[0]->sharedMesh, seq->workingMesh(1));
  // The last out-of-fight entry is filter 1, so filters 1 to 3 share the second mesh and filter 0
  // keeps what it had.
  for (int i = 1; i < 4; ++i) EXPECT_EQ(filters[static_cast<size_t>(i)]->sharedMesh, seq->workingMesh(1)) << i;
  Tick();
  EXPECT_EQ(X(filters[3]), 2.0f);
  EXPECT_EQ(seq->workingMesh(0)->vertices.front().x, 0.0f);  // the full crowd's mesh rests
}

TEST_F(CrowdTest, TheSmallestCrowdUsesTheThirdMeshUnlessThereIsNoCrowd) {
  PlayMeshSequence* seq = Build(3, false);
  seq->LessCrowed = true;
  crowd->SetActive(true);
  EXPECT_EQ(filters[3]->sharedMesh, seq->workingMesh(2));
  EXPECT_NE(filters[2]->sharedMesh, seq->workingMesh(2));
  Tick();
  EXPECT_EQ(X(filters[3]), 2.0f);

  // LessCrowed is still true here, so this shows that NoCrowed wins. The fresh mesh is needed
  // because the filter already holds the third working mesh and a new assignment would not be
  // noticed.
  seq->NoCrowed = true;
  filters[3]->sharedMesh = SourceMesh();
  Tick();
  EXPECT_NE(filters[3]->sharedMesh, seq->workingMesh(2));
}

TEST_F(CrowdTest, StopFlags) {
  PlayMeshSequence* seq = Build(3, true);
  seq->NoMeshSeq = true;
  // The flag is set before activation, so even the immediate first tick must not count.
  crowd->SetActive(true);
  Tick();
  EXPECT_EQ(seq->Counter, 0);

  seq->NoMeshSeq = false;
  seq->SingleMeshSeq = true;
  Tick();
  Tick();
  EXPECT_EQ(seq->Counter, 2);  // counts, but shows no frame
  EXPECT_EQ(seq->workingMesh(0)->vertices.front().x, 0.0f);
}

TEST_F(CrowdTest, CutSceneCrowdsFollowTheirOwnCounter) {
  PlayMeshSequence* seq = Build(3, false);
  crowd->SetActive(true);
  auto* extra = world.CreateObject("CutSceneFan")->AddComponent<eng::MeshFilter>();
  // Cut-scene filters use the first working mesh, which is at rest in this set-up because the full
  // crowd is hidden. Their own counter starts at 0, so one tick shows frame 1.
  seq->Add_CutScene_Crowed({extra});
  Tick();
  EXPECT_EQ(seq->CounterCutScenes, 1);
  EXPECT_EQ(extra->sharedMesh, seq->workingMesh(0));
  EXPECT_EQ(X(extra), 1.0f);
  seq->ClearCrowedCutScenes();
  Tick();
  // With the list cleared the counter keeps its value; it is not set back to 0.
  EXPECT_EQ(seq->CounterCutScenes, 1);
}

TEST_F(CrowdTest, ACrowdWithoutFramesStandsStill) {
  PlayMeshSequence* seq = Build(0, true);
  crowd->SetActive(true);
  Tick();
  // There is no frame count to wrap at, so the counter has to stay at 0 and the vertices stay
  // where they were.
  EXPECT_EQ(seq->Counter, 0);
  EXPECT_EQ(X(filters[1]), 0.0f);
}

TEST(MeshVertsTest, ActivateCapturesOneFramePerMesh) {
  eng::World world(1);
  auto* seq = world.CreateObject("Crowd")->AddComponent<PlayMeshSequence>();
  for (int k = 0; k < 2; ++k) {
    auto m = SourceMesh();
    m->vertices[0].x = 5.0f + k;
    seq->CompleteMeshSequence.push_back(m);
  }
  auto* verts = world.CreateObject("Frames")->AddComponent<MeshVerts>();
  verts->playMeshSequence = seq;
  // A leftover frame and a counter of 4 show that a capture starts afresh: afterwards the list
  // holds just the two meshes, the second with x = 5 + 1 = 6.
  verts->VertsList.push_back(Frame(9));
  verts->FrameCounter = 4;
  verts->Activate = true;
  world.Step(kFrame);
  EXPECT_FALSE(verts->Activate);
  EXPECT_EQ(verts->FrameCounter, 0);
  EXPECT_EQ(verts->overTime, 1.0f);
  ASSERT_EQ(verts->VertsList.size(), 2u);
  EXPECT_EQ(verts->VertsList[1].vertices[0].x, 6.0f);
}

}  // namespace
