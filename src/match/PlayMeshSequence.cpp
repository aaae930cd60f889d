/*
 * Plays stored vertex frames on a few shared meshes, so one vertex copy moves every filter that
 * shows the mesh. Awake gathers the frames, builds the three working meshes and starts a repeating
 * call to runMeshSequence. Each call advances the counters, copies one frame into a working mesh
 * and points the chosen crowd's filters at it. The flags and the active state of
 * Not_IngameCrowed_GO are read afresh on each call, so a change takes effect at the next step.
 */
#include "match/PlayMeshSequence.h"

#include <algorithm>

#include "match/MeshVerts.h"
#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/MeshFilter.h"

namespace mma {

PlayMeshSequence::PlayMeshSequence() = default;
PlayMeshSequence::~PlayMeshSequence() = default;

// A copy (Instantiate) keeps the settings and the frames; it builds its own working meshes.
PlayMeshSequence::PlayMeshSequence(const PlayMeshSequence& other)
    : eng::Component(other),
      meshVerts(other.meshVerts),
      AllMeshFilder(other.AllMeshFilder),
      Not_IngameCrowed(other.Not_IngameCrowed),
      Smallest_Not_IngameCrowed(other.Smallest_Not_IngameCrowed),
      Not_IngameCrowed_GO(other.Not_IngameCrowed_GO),
      NoMeshSeq(other.NoMeshSeq),
      SingleMeshSeq(other.SingleMeshSeq),
      LessCrowed(other.LessCrowed),
      NoCrowed(other.NoCrowed),
      Counter(other.Counter),
      CounterCutScenes(other.CounterCutScenes),
      Stored_Vertices(other.Stored_Vertices),
      PrecisionMultiplierF(other.PrecisionMultiplierF),
      StartOnce(false),
      CompleteMeshSequence(other.CompleteMeshSequence),
      mainCam(other.mainCam),
      minF(other.minF),
      MaxF(other.MaxF),
      Zf(other.Zf) {}

// StartOnce keeps a second call from adding the frames again and starting another repeating call.
void PlayMeshSequence::Awake() {
  if (StartOnce) return;
  StartOnce = true;
  if (meshVerts) {
    // New frames are numbered after those already stored: with 10 present, keys 0 to 9, the next
    // gets key 10. Playback looks frames up by number, so the keys must run from 0 without gaps.
    int key = static_cast<int>(Stored_Vertices.size());
    for (const VecPos& frame : meshVerts->VertsList) Stored_Vertices[key++] = frame.vertices;
    meshVerts = nullptr;
  }
  // The first filter's mesh is the template for all three working meshes. It has to be copied
  // before that filter is given working mesh 0 below. Later frames replace only the vertices, so
  // they must keep the vertex order that these triangles and uv values refer to.
  const eng::MeshFilter* first = AllMeshFilder.empty() ? nullptr : AllMeshFilder.front();
  static const char* const kNames[3] = {"123", "1234", "12345"};
  for (int i = 0; i < 3; ++i) {
    auto mesh = std::make_shared<eng::MeshGeometry>();
    mesh->name = kNames[i];
    if (first && first->sharedMesh) {
      mesh->vertices = first->sharedMesh->vertices;
      mesh->uv = first->sharedMesh->uv;
      mesh->triangles = first->sharedMesh->triangles;
    }
    working_[i] = std::move(mesh);
  }
  if (first) AllMeshFilder.front()->sharedMesh = working_[0];
  // Shows a frame at once instead of waiting for the first repeat; the working meshes must exist
  // by now, or the call returns early.
  runMeshSequence();
  InvokeRepeating("runMeshSequence", 1.0f / 30.0f, 1.0f / 30.0f);
}

// An unknown frame leaves the mesh as it was, so an empty frame store simply shows the template's
// shape.
bool PlayMeshSequence::PutFrame(int frame, eng::MeshGeometry& mesh) const {
  const auto it = Stored_Vertices.find(frame);
  if (it == Stored_Vertices.end()) return false;
  mesh.vertices = it->second;  // same size every frame: reuses the buffer
  return true;
}

void PlayMeshSequence::runMeshSequence() {
  if (!working_[0]) return;
  const int frames = frameCount();
  // Cut-scene crowds come before the NoMeshSeq and SingleMeshSeq exits, so they keep moving when
  // those flags stop the rest.
  if (!cutSceneCrowds_.empty()) {
    ++CounterCutScenes;
    if (CounterCutScenes >= frames) CounterCutScenes = 0;
    PutFrame(CounterCutScenes, *working_[0]);
    for (eng::MeshFilter* f : cutSceneCrowds_) {
      if (f) f->sharedMesh = working_[0];
    }
  }
  if (NoMeshSeq) return;
  ++Counter;
  const bool fullCrowd = Not_IngameCrowed_GO && Not_IngameCrowed_GO->activeInHierarchy();
  if (SingleMeshSeq) return;
  // With 30 frames, 29 is followed by 30, which wraps to 0. With no frames the counter stays at 0
  // and PutFrame finds nothing.
  if (Counter >= frames) Counter = 0;
  eng::MeshGeometry& target = fullCrowd ? *working_[0] : LessCrowed ? *working_[2] : *working_[1];
  PutFrame(Counter, target);
  if (fullCrowd) {
    for (eng::MeshFilter* f : AllMeshFilder) {
      if (f) f->sharedMesh = working_[0];
    }
    return;
  }
  if (!LessCrowed) {
    // The in-fight crowd starts where the out-of-fight list ends.
    const size_t from = Not_IngameCrowed.empty() ? 0 : Not_IngameCrowed.size() - 1;
    for (size_t i = from; i < AllMeshFilder.size(); ++i) {
      if (AllMeshFilder[i]) AllMeshFilder[i]->sharedMesh = working_[1];
    }
    return;
  }
  // NoCrowed only matters in the smallest-crowd case, where it leaves the filters as they are.
  if (!NoCrowed) {
    for (eng::MeshFilter* f : Smallest_Not_IngameCrowed) {
      if (f) f->sharedMesh = working_[2];
    }
  }
}

// Appends to the crowds already added. The pointers are not owned, so the list has to be cleared
// before the filters are destroyed.
void PlayMeshSequence::Add_CutScene_Crowed(const std::vector<eng::MeshFilter*>& filters) {
  eng::Log::Info("Add_CutScene_Crowed");
  cutSceneCrowds_.insert(cutSceneCrowds_.end(), filters.begin(), filters.end());
}

// Only empties the list; the filters keep the first working mesh they were given.
void PlayMeshSequence::ClearCrowedCutScenes() { cutSceneCrowds_.clear(); }

// All limits are exclusive. With the defaults, a viewport point of (0.5, 0.5, 3) passes and (1,
// 0.5, 3) fails. Without a camera nothing counts as in view.
bool PlayMeshSequence::checkIfinCamView(const eng::Transform& target) const {
  if (!mainCam) return false;
  const eng::Vec3 p = mainCam->WorldToViewportPoint(target.position());
  return p.x > minF && p.x < MaxF && p.y > minF && p.y < MaxF && p.z > Zf;
}

MMA_REGISTER_COMPONENT(PlayMeshSequence) {
  b.Field("meshVerts", &PlayMeshSequence::meshVerts)
      .Field("AllMeshFilder", &PlayMeshSequence::AllMeshFilder)
      .Field("Not_IngameCrowed", &PlayMeshSequence::Not_IngameCrowed)
      .Field("Smallest_Not_IngameCrowed", &PlayMeshSequence::Smallest_Not_IngameCrowed)
      .Field("Not_IngameCrowed_GO", &PlayMeshSequence::Not_IngameCrowed_GO)
      .Field("NoMeshSeq", &PlayMeshSequence::NoMeshSeq)
      .Field("SingleMeshSeq", &PlayMeshSequence::SingleMeshSeq)
      .Field("LessCrowed", &PlayMeshSequence::LessCrowed)
      .Field("NoCrowed", &PlayMeshSequence::NoCrowed)
      .Field("Counter", &PlayMeshSequence::Counter)
      .Field("CounterCutScenes", &PlayMeshSequence::CounterCutScenes)
      .Field("Stored_Vertices", &PlayMeshSequence::Stored_Vertices)
      .Field("PrecisionMultiplierF", &PlayMeshSequence::PrecisionMultiplierF)
      .Field("StartOnce", &PlayMeshSequence::StartOnce)
      .Field("CompleteMeshSequence", &PlayMeshSequence::CompleteMeshSequence)
      .Field("mainCam", &PlayMeshSequence::mainCam)
      .Field("minF", &PlayMeshSequence::minF)
      .Field("MaxF", &PlayMeshSequence::MaxF)
      .Field("Zf", &PlayMeshSequence::Zf);
  // InvokeRepeating in Awake names runMeshSequence by this string, so keep the two the same.
  b.Method("runMeshSequence", &PlayMeshSequence::runMeshSequence)
      .Method("ClearCrowedCutScenes", &PlayMeshSequence::ClearCrowedCutScenes);
}

}  // namespace mma
