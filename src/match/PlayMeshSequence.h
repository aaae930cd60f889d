#pragma once
// Animates a whole crowd by swapping the vertex positions of shared meshes, 30 frames a second on
// the scaled clock. Three working meshes ("123", "1234", "12345") take the frames: the first for
// the full crowd (while `Not_IngameCrowed_GO` is active), the second for the in-fight part of the
// crowd, the third for the smallest crowd (`LessCrowed`). Cut-scene crowds added at run time follow
// their own frame counter on the first working mesh.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace eng {
class Camera;
class MeshFilter;
struct MeshGeometry;
}  // namespace eng

namespace mma {

class MeshVerts;

class PlayMeshSequence : public eng::Component {
  MMA_COMPONENT(PlayMeshSequence)

  MeshVerts* meshVerts = nullptr;
  std::vector<eng::MeshFilter*> AllMeshFilder;
  std::vector<eng::MeshFilter*> Not_IngameCrowed;
  std::vector<eng::MeshFilter*> Smallest_Not_IngameCrowed;
  eng::GameObject* Not_IngameCrowed_GO = nullptr;
  bool NoMeshSeq = false;
  bool SingleMeshSeq = false;
  bool LessCrowed = false;
  bool NoCrowed = false;
  std::int16_t Counter = 0;
  std::int16_t CounterCutScenes = 0;
  std::map<int, std::vector<eng::Vec3>> Stored_Vertices;
  float PrecisionMultiplierF = 100;
  bool StartOnce = false;
  // The meshes the frame source captures from (authoring).
  std::vector<std::shared_ptr<eng::MeshGeometry>> CompleteMeshSequence;
  // The in-view test.
  eng::Camera* mainCam = nullptr;
  float minF = 0;
  float MaxF = 1;
  float Zf = 0;

  PlayMeshSequence();
  PlayMeshSequence(const PlayMeshSequence& other);
  ~PlayMeshSequence() override;

  void Awake() override;
  void runMeshSequence();
  void Add_CutScene_Crowed(const std::vector<eng::MeshFilter*>& filters);
  void ClearCrowedCutScenes();
  // Whether the point lies inside the camera's view, between minF and MaxF across and beyond Zf deep.
  bool checkIfinCamView(const eng::Transform& target) const;

  // The working meshes, 0 to 2 (empty before the crowd was set up).
  const std::shared_ptr<eng::MeshGeometry>& workingMesh(int i) const { return working_[i]; }
  int frameCount() const { return static_cast<int>(Stored_Vertices.size()); }

 private:
  // Copies frame n into a working mesh; false when there is no such frame.
  bool PutFrame(int frame, eng::MeshGeometry& mesh) const;

  std::shared_ptr<eng::MeshGeometry> working_[3];
  std::vector<eng::MeshFilter*> cutSceneCrowds_;
};

}  // namespace mma
