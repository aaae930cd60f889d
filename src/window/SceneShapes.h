#pragma once
// What the window draws of the 3D scene, gathered each frame as simple solids (boxes, spheres,
// capsule pieces) since renderers carry no vertex meshes:
//   - a fighter's rig (an object named "Hips", or "<prefix>:Hips", with its bones Spine, Head,
//     LeftHand, RightHand, LeftFoot, RightFoot below) becomes capsules between its bones: hips to
//     spine to head, shoulders to hands, hips to feet. Skin takes the colour of the body's
//     skinned renderer; a renderer whose object is named for gloves or shorts colours the hands or
//     the hips and thighs. The bones' world positions carry the rig's height and scale; a bone
//     that is missing, or sits on the bone it hangs from (a rig without its pose), is drawn where
//     a standing fighter in guard has it. Mesh pieces on the rig (hair) without a shape of their
//     own are a cap on the head, or a small ball where they sit.
//   - any other renderer is drawn as its object's ShapeHint, else its collider, else a unit box
//     scaled by the object's transform.
//   - a playing particle system is a small cloud of spheres.
// Only active objects with enabled renderers count. The lists keep their memory between frames.
#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "window/Mat4.h"

namespace eng {

class GameObject;
class Renderer;
class Transform;
class World;
struct Texture;

enum class ShapeMesh : std::uint8_t { Box, Sphere, Cylinder, Hemisphere };
constexpr int kShapeMeshCount = 4;

// One solid: the unit mesh (box and cylinder from -1 to 1, sphere of radius 1, hemisphere its half
// above y = 0) placed by `model`.
struct ShapeDraw {
  ShapeMesh mesh = ShapeMesh::Box;
  Mat4 model;
  Color color;
  const Texture* texture = nullptr;
  const GameObject* object = nullptr;  // the object it stands for
};

// The point lights of the scene that the window lights with.
struct PointLight {
  Vec3 position;
  Color color;  // colour times intensity
  float range = 10;
};

class SceneShapes {
 public:
  static constexpr int kMaxLights = 4;
  // What a renderer without a colour property, and a rig without a body renderer, are drawn with.
  static constexpr Color kDefaultColor{0.75f, 0.75f, 0.75f, 1};
  static constexpr Color kDefaultSkin{0.86f, 0.66f, 0.52f, 1};

  void Collect(const World& world);

  std::vector<ShapeDraw>& shapes() { return shapes_; }
  const std::vector<ShapeDraw>& shapes() const { return shapes_; }
  const std::vector<PointLight>& lights() const { return lights_; }

  // A capsule as a cylinder and two end caps (a sphere when its ends meet).
  void AddCapsule(const Vec3& a, const Vec3& b, float radius, const Color& color, const Texture* texture,
                  const GameObject* object);
  void AddSphere(const Vec3& center, float radius, const Color& color, const Texture* texture,
                 const GameObject* object);
  void AddBox(const Vec3& center, const Quat& rotation, const Vec3& halfExtents, const Color& color,
              const Texture* texture, const GameObject* object);

 private:
  struct Paint {
    Color color = kDefaultColor;
    const Texture* texture = nullptr;
    bool set = false;
  };
  struct Rig {
    const GameObject* scope = nullptr;  // the object whose skinned renderers the rig draws
    const Transform* head = nullptr;
    Vec3 headCenter, up;
    float scale = 1;
  };

  void AddRig(const GameObject& hips);
  void AddRenderer(const GameObject& object, const Renderer& renderer);
  void AddParticles(const GameObject& object, float time, float duration);
  const Rig* RigOf(const GameObject& object) const;
  void AddRigPiece(const GameObject& object, const Renderer& renderer, const Rig& rig);
  static Paint PaintOf(const Renderer& renderer);

  std::vector<ShapeDraw> shapes_;
  std::vector<PointLight> lights_;
  std::vector<Rig> rigs_;
};

}  // namespace eng
