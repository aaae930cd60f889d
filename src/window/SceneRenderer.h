#pragma once
// Draws the 3D part of a frame with OpenGL 3.3: every enabled camera in order of depth (the first
// clears to its background colour, later ones draw over it), the scene's solids lit by the ambient
// light, a key light from above and the scene's point lights, with the scene's fog. A camera's
// colour correction lifts saturation and contrast; its post effects darken the corners.
// Lighting is worked out per vertex, which keeps the software rasteriser's per-pixel work small;
// the programs are compiled per combination of the features a frame uses, since it runs both
// sides of every branch. Solids of one mesh and picture go to the GPU as one instanced draw,
// nearest first, so hidden pixels are not shaded.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "window/Mat4.h"
#include "window/SceneShapes.h"

namespace eng {

class Camera;
class TextureCache;
class World;

class SceneRenderer {
 public:
  SceneRenderer() = default;
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;
  ~SceneRenderer();

  // Needs a current OpenGL 3.3 context; false with the reason when shaders or buffers fail.
  bool Init(std::string& error);
  void Shutdown();

  // Draws the world's cameras into the current framebuffer of that size in pixels.
  void Draw(const World& world, TextureCache& textures, int pixelWidth, int pixelHeight);

  const SceneShapes& shapes() const { return shapes_; }

 private:
  struct MeshBuffers {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
  };
  // Sort key: see-through last, then mesh, then picture, then distance (24 bits).
  static constexpr int kTransparentShift = 60, kMeshShift = 56, kTextureShift = 24;
  // One instance as the vertex shader reads it, with the sort key in front.
  struct Instance {
    std::uint64_t key = 0;
    unsigned texture = 0;
    float model[16];
    float color[4];
  };
  // A variant of the solid shader for one combination of features.
  struct Program {
    unsigned id = 0;
    bool failed = false;
    int viewProj = -1, cameraPos = -1, keyDir = -1, keyColor = -1, ambient = -1, pointPos = -1, pointColor = -1,
        fogColor = -1, fogRange = -1, tex = -1, vignette = -1, invViewport = -1;
  };
  static constexpr int kTextured = 1, kFog = 2, kColorCorrection = 4, kVignette = 8, kLightShift = 4;
  static constexpr int kVariants = 16 * (SceneShapes::kMaxLights + 1);
  static constexpr float kVignetteStrength = 0.45f;
  // What the programs of one camera's pass share.
  struct CameraState {
    Mat4 viewProj;
    Vec3 eye, keyDir;
    Color ambient, fogColor;
    float fogStart = 0, fogEnd = 0;
    float invWidth = 0, invHeight = 0;
    float pointPos[SceneShapes::kMaxLights * 4] = {};
    float pointColor[SceneShapes::kMaxLights * 3] = {};
    int variant = 0;
    std::array<bool, kVariants> uniformsSet{};
  };

  void BuildMesh(ShapeMesh mesh);
  void Prepare(TextureCache& textures, const Vec3& eye);
  void DrawCamera(const Camera& camera, const World& world, int pixelWidth, int pixelHeight, bool first);
  void DrawRuns(bool transparent);
  void DrawBackground(const Color& color, bool vignette);
  Program* Use(int variant);
  void SetCameraUniforms(const Program& program) const;

  std::array<Program, kVariants> programs_{};
  Program* current_ = nullptr;
  std::string programError_;
  CameraState camera_;
  unsigned backgroundProgram_ = 0, emptyVao_ = 0, instanceVbo_ = 0;
  int backgroundColor_ = -1, backgroundVignette_ = -1, backgroundInvViewport_ = -1;
  size_t instanceCapacity_ = 0;
  MeshBuffers meshes_[kShapeMeshCount];
  SceneShapes shapes_;
  std::vector<Instance> instances_;
  std::vector<const Camera*> cameras_;
};

}  // namespace eng
