#pragma once
// The world's render state, kept for tests and for the renderer that draws it later: the shared
// and per-renderer materials, the cameras, and the scene's fog and light settings.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Material.h"
#include "platform/Math.h"
#include "platform/World.h"

namespace eng {

class Camera;

// Fog and ambient light of the open scene; back to these defaults when a scene unloads.
struct RenderSettings {
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  float fogDensity = 0.01f;
  float fogStartDistance = 0.0f;
  float fogEndDistance = 300.0f;
  Color ambientLight{0.2f, 0.2f, 0.2f, 1.0f};
  float ambientIntensity = 1.0f;

  // The settings of the current world.
  static RenderSettings& Current();
};

class RenderSystem : public System {
 public:
  explicit RenderSystem(World& world);

  void OnSceneUnload() override;

  // The shared material of that name: assets/Materials/<name>.json, read once per world. A missing
  // one logs a warning and is made blank, so renderers keep their material slots.
  Material* SharedMaterial(std::string_view name);
  // A material owned by the world (inline data, a renderer's own copy); lives as long as the world.
  Material* NewMaterial(const Material& source);

  RenderSettings settings;

  void AddCamera(Camera* camera);
  void RemoveCamera(Camera* camera);
  // Enabled cameras on active objects, in the order they were enabled.
  const std::vector<Camera*>& cameras() const { return cameras_; }

 private:
  std::map<std::string, Material*, std::less<>> shared_;
  std::deque<Material> materials_;
  std::vector<Camera*> cameras_;
};

}  // namespace eng
