/*
 * Holds a world's materials, cameras and scene settings; materials are handed out as raw pointers
 * into a deque, which keeps its elements in place as it grows at the end.
 */
#include "platform/Render.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace eng {

RenderSettings& RenderSettings::Current() {
  static RenderSettings none;  // without a world: a scratch copy
  return World::HasCurrent() ? World::Current().GetSystem<RenderSystem>().settings : none;
}

RenderSystem::RenderSystem(World&) {}

void RenderSystem::OnSceneUnload() { settings = RenderSettings{}; }

// The result is cached under its name even when no file exists, so the warning comes once per name
// and later callers get the same blank material.
Material* RenderSystem::SharedMaterial(std::string_view name) {
  if (auto it = shared_.find(name); it != shared_.end()) return it->second;
  Material* m = NewMaterial(Material(std::string(name)));
  const std::string path = "Materials/" + std::string(name);
  if (Resources::Exists(path)) {
    m->Read(Resources::LoadJson(path), path);
    // Set again so the requested name wins over whatever the read left there.
    m->name = std::string(name);
  } else {
    Log::Warning("Missing material: " + std::string(name));
  }
  shared_.emplace(std::string(name), m);
  return m;
}

Material* RenderSystem::NewMaterial(const Material& source) {
  materials_.push_back(source);
  return &materials_.back();
}

void RenderSystem::AddCamera(Camera* camera) {
  if (std::find(cameras_.begin(), cameras_.end(), camera) == cameras_.end()) cameras_.push_back(camera);
}

void RenderSystem::RemoveCamera(Camera* camera) { std::erase(cameras_, camera); }

}  // namespace eng
