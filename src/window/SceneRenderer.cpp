/*
 * Draws the world's shapes as instanced meshes, once per camera. Prepare packs the visible shapes
 * into one buffer sorted by a key whose upper fields group them by transparency, mesh and picture;
 * DrawRuns then issues one draw for each group, with a shader variant that Use builds on demand.
 * Init has to succeed, with an OpenGL context current, before Draw is called. The members camera_
 * and current_ carry state between the steps: the values to send to each variant, and the program
 * believed to be bound, which must be cleared whenever another program is bound directly.
 */
#include "window/SceneRenderer.h"

#include <algorithm>
#include <cstddef>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Render.h"
#include "platform/Texture.h"
#include "platform/World.h"
#include "window/Gl.h"
#include "window/TextureCache.h"

namespace eng {

namespace {
// Both shaders are compiled per variant with FOG, COLOR_CORRECTION, TEXTURED, VIGNETTE and
// POINT_LIGHTS defined in front.
const char* kVertexShader = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
layout(location = 7) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform vec3 uKeyDir;
uniform vec3 uKeyColor;
uniform vec3 uAmbient;
#if POINT_LIGHTS > 0
uniform vec4 uPointPos[POINT_LIGHTS];
uniform vec3 uPointColor[POINT_LIGHTS];
#endif
uniform vec2 uFogRange;
out vec4 vColor;
out vec2 vUv;
out float vFog;
void main() {
  mat4 m = mat4(iM0, iM1, iM2, iM3);
  vec4 w = m * vec4(aPos, 1.0);
  // The model matrices are rotations times scales: dividing by the squared scale gives the
  // normal matrix without an inverse.
  vec3 s2 = max(vec3(dot(iM0.xyz, iM0.xyz), dot(iM1.xyz, iM1.xyz), dot(iM2.xyz, iM2.xyz)), vec3(1e-10));
  vec3 n = normalize(mat3(m) * (aNormal / s2));
  vec3 light = uAmbient + uKeyColor * max(dot(n, -uKeyDir), 0.0);
#if POINT_LIGHTS > 0
  for (int i = 0; i < POINT_LIGHTS; ++i) {
    vec3 d = uPointPos[i].xyz - w.xyz;
    float dist = max(length(d), 1e-4);
    float att = clamp(1.0 - dist / uPointPos[i].w, 0.0, 1.0);
    light += uPointColor[i] * max(dot(n, d / dist), 0.0) * att * att;
  }
#endif
  vColor = vec4(iColor.rgb * light, iColor.a);
#if FOG
  vFog = clamp((length(w.xyz - uCameraPos) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
#else
  vFog = 0.0;
#endif
  vUv = aUv;
  gl_Position = uViewProj * w;
}
)";

// The order of the steps matters: fog is mixed in after the color correction, so it keeps exactly
// the color set for it. The correction raises saturation by 1.2 and contrast by 1.08 around 0.5,
// so a 0.5 grey is unchanged while white becomes 1.04 and is clamped. For the vignette, dot(p, p)
// is 0 in the middle of the view, 1 at the middle of an edge and 2 in a corner: darkening starts
// at 0.35 and is complete from 1.4, so the corners get the full strength.
const char* kFragmentShader = R"(
in vec4 vColor;
in vec2 vUv;
in float vFog;
uniform vec3 uFogColor;
uniform sampler2D uTex;
uniform float uVignette;
uniform vec2 uInvViewport;
out vec4 outColor;
void main() {
  vec4 c = vColor;
#if TEXTURED
  c *= texture(uTex, vUv);
#endif
#if COLOR_CORRECTION
  float l = dot(c.rgb, vec3(0.299, 0.587, 0.114));
  c.rgb = (mix(vec3(l), c.rgb, 1.2) - 0.5) * 1.08 + 0.5;
#endif
#if FOG
  c.rgb = mix(c.rgb, uFogColor, vFog);
#endif
#if VIGNETTE
  vec2 p = gl_FragCoord.xy * uInvViewport * 2.0 - 1.0;
  c.rgb *= 1.0 - uVignette * smoothstep(0.35, 1.4, dot(p, p));
#endif
  outColor = vec4(clamp(c.rgb, 0.0, 1.0), c.a);
}
)";

// The camera's background behind everything drawn (at the far plane), darkened in the corners
// like the solids when the camera's post effects are on.
const char* kBackgroundVertex = R"(#version 330 core
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kBackgroundFragment = R"(#version 330 core
uniform vec3 uColor;
uniform float uVignette;
uniform vec2 uInvViewport;
out vec4 outColor;
void main() {
  vec2 p = gl_FragCoord.xy * uInvViewport * 2.0 - 1.0;
  outColor = vec4(uColor * (1.0 - uVignette * smoothstep(0.35, 1.4, dot(p, p))), 1.0);
}
)";

// The prefix and the source are compiled as one text. GLSL wants #version ahead of any other code,
// so the solids' prefix begins with it, while the background sources carry their own. On failure
// the log goes into error and 0 is returned, which is never the name of a real shader.
unsigned Compile(GLenum kind, const std::string& prefix, const char* source, std::string& error) {
  const GLuint s = glCreateShader(kind);
  const char* parts[2] = {prefix.c_str(), source};
  glShaderSource(s, 2, parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    error = std::string("shader: ") + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

unsigned Link(const char* vertex, const char* fragment, const std::string& prefix, std::string& error) {
  const unsigned vs = Compile(GL_VERTEX_SHADER, prefix, vertex, error);
  if (!vs) return 0;
  const unsigned fs = Compile(GL_FRAGMENT_SHADER, prefix, fragment, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  const GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // Attached shaders are only marked for deletion here and go away together with the program, so
  // nothing else has to keep their names.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    error = std::string("program: ") + log;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

// Eight packed floats; BuildMesh describes these fields to attributes 0 to 2 by their offsets, so
// a change here must be matched there and in the vertex shader.
struct Vertex {
  float p[3], n[3], uv[2];
};

void AddVertex(std::vector<Vertex>& v, const Vec3& p, const Vec3& n, float u, float t) {
  v.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, {u, t}});
}

// Every mesh is convex around its origin: triangles are turned to face outward, and degenerate
// ones (at the poles) are dropped.
void AddTriangle(const std::vector<Vertex>& v, std::vector<unsigned short>& idx, unsigned short a, unsigned short b,
                 unsigned short c) {
  const Vec3 pa{v[a].p[0], v[a].p[1], v[a].p[2]}, pb{v[b].p[0], v[b].p[1], v[b].p[2]},
      pc{v[c].p[0], v[c].p[1], v[c].p[2]};
  // The sum of the corners points from the origin toward the triangle's middle. When the cross
  // product points against it, swapping two corners reverses the winding. Callers may therefore
  // pass the corners in either order, and back-face culling relies on the result.
  const Vec3 n = Cross(pb - pa, pc - pa);
  if (n.SqrLength() < 1e-12f) return;
  if (Dot(n, pa + pb + pc) < 0) std::swap(b, c);
  idx.insert(idx.end(), {a, b, c});
}

// Meshes reach from -1 to 1 around the origin, so a model matrix's scale is half the full size.
// Indices are 16 bits wide: the box has 6 * 25 = 150 vertices and the sphere 9 * 13 = 117, far
// below the limit, but much finer grids would overflow them.
void MeshData(ShapeMesh mesh, std::vector<Vertex>& v, std::vector<unsigned short>& idx) {
  constexpr int kSlices = 12, kStacks = 8;
  switch (mesh) {
    case ShapeMesh::Box: {
      // Each face a grid of quads, so that lighting worked out at the corners still shows a pool
      // of light on a large floor.
      constexpr int kGrid = 4;
      const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
      for (const Vec3& n : normals) {
        // Any axis at right angles to the normal will do: X for the top and bottom, Y for the
        // sides. The cross product supplies the face's second axis.
        const Vec3 a = std::fabs(n.y) > 0.5f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
        const Vec3 b = Cross(n, a);
        // Faces do not share vertices, since the normals differ along a common edge.
        const auto base = static_cast<unsigned short>(v.size());
        for (int i = 0; i <= kGrid; ++i) {
          for (int j = 0; j <= kGrid; ++j) {
            const float u = static_cast<float>(i) / kGrid, t = static_cast<float>(j) / kGrid;
            AddVertex(v, n + a * (2 * u - 1) + b * (2 * t - 1), n, u, t);
          }
        }
        for (int i = 0; i < kGrid; ++i) {
          for (int j = 0; j < kGrid; ++j) {
            // A row holds 5 vertices, so d is c's neighbour in the next row. On the first face, i
            // = 1 and j = 2 give c = 7 and d = 12, and the triangles 7, 12, 13 and 7, 13, 8.
            const auto c = static_cast<unsigned short>(base + i * (kGrid + 1) + j);
            const auto d = static_cast<unsigned short>(c + kGrid + 1);
            AddTriangle(v, idx, c, d, static_cast<unsigned short>(d + 1));
            AddTriangle(v, idx, c, static_cast<unsigned short>(d + 1), static_cast<unsigned short>(c + 1));
          }
        }
      }
      break;
    }
    case ShapeMesh::Sphere:
    case ShapeMesh::Hemisphere: {
      const int stacks = mesh == ShapeMesh::Sphere ? kStacks : kStacks / 2;
      for (int i = 0; i <= stacks; ++i) {
        // Dividing by kStacks rather than stacks makes the hemisphere end at a quarter turn: its
        // last ring is i = 4, theta = pi / 2, y = 0, so it is the upper half of the same sphere.
        const float theta = kPi * static_cast<float>(i) / kStacks;
        // The last column repeats the first one's position with u = 1 instead of 0. Without it the
        // final slice would run the picture backward from 11/12 to 0.
        for (int j = 0; j <= kSlices; ++j) {
          const float phi = 2 * kPi * static_cast<float>(j) / kSlices;
          const Vec3 p{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
          AddVertex(v, p, p, static_cast<float>(j) / kSlices, 1.0f - static_cast<float>(i) / kStacks);
        }
      }
      for (int i = 0; i < stacks; ++i) {
        for (int j = 0; j < kSlices; ++j) {
          const auto a = static_cast<unsigned short>(i * (kSlices + 1) + j);
          const auto b = static_cast<unsigned short>(a + kSlices + 1);
          AddTriangle(v, idx, a, b, static_cast<unsigned short>(b + 1));
          AddTriangle(v, idx, a, static_cast<unsigned short>(b + 1), static_cast<unsigned short>(a + 1));
        }
      }
      break;
    }
    case ShapeMesh::Cylinder:
      // Vertices alternate bottom and top, so slice j owns numbers 2j and 2j + 1 and its neighbour
      // the next two. Only the side wall is made, with no vertices for flat ends.
      for (int j = 0; j <= kSlices; ++j) {
        const float phi = 2 * kPi * static_cast<float>(j) / kSlices;
        const Vec3 n{std::cos(phi), 0, std::sin(phi)};
        AddVertex(v, n + Vec3{0, -1, 0}, n, static_cast<float>(j) / kSlices, 0);
        AddVertex(v, n + Vec3{0, 1, 0}, n, static_cast<float>(j) / kSlices, 1);
      }
      for (int j = 0; j < kSlices; ++j) {
        const auto a = static_cast<unsigned short>(j * 2);
        AddTriangle(v, idx, a, static_cast<unsigned short>(a + 1), static_cast<unsigned short>(a + 3));
        AddTriangle(v, idx, a, static_cast<unsigned short>(a + 3), static_cast<unsigned short>(a + 2));
      }
      break;
  }
}
}  // namespace

// If OpenGL objects are still held, their context must be current here. After an explicit Shutdown
// the names are zero and no OpenGL call is made.
SceneRenderer::~SceneRenderer() { Shutdown(); }

// On failure, whatever was already made stays in the members until Shutdown or the destructor
// releases it.
bool SceneRenderer::Init(std::string& error) {
  backgroundProgram_ = Link(kBackgroundVertex, kBackgroundFragment, "", error);
  if (!backgroundProgram_) return false;
  backgroundColor_ = glGetUniformLocation(backgroundProgram_, "uColor");
  backgroundVignette_ = glGetUniformLocation(backgroundProgram_, "uVignette");
  backgroundInvViewport_ = glGetUniformLocation(backgroundProgram_, "uInvViewport");
  // The plainest variant must build; the others are made when first needed.
  if (!Use(0)) {
    error = programError_;
    return false;
  }
  glGenBuffers(1, &instanceVbo_);
  // The core profile refuses to draw without a vertex array bound, even when the vertex shader
  // reads no attributes.
  glGenVertexArrays(1, &emptyVao_);
  for (ShapeMesh m : {ShapeMesh::Box, ShapeMesh::Sphere, ShapeMesh::Cylinder, ShapeMesh::Hemisphere}) BuildMesh(m);
  instances_.reserve(1024);
  cameras_.reserve(8);
  // This reports an error left over from any earlier OpenGL call too, since errors stay recorded
  // until they are asked for.
  if (glGetError() != GL_NO_ERROR) {
    error = "OpenGL buffers could not be made";
    return false;
  }
  return true;
}

// Returns the variant's program, bound and ready for uniforms, or null if it cannot be built. The
// failure is remembered, so a broken variant is not compiled again on each draw. A variant number
// combines the flag bits with the number of point lights above them, and is also the index into
// programs_.
SceneRenderer::Program* SceneRenderer::Use(int variant) {
  Program& p = programs_[static_cast<size_t>(variant)];
  if (!p.id && !p.failed) {
    auto flag = [variant](int bit) { return std::string(variant & bit ? "1" : "0"); };
    // With fog and two lights, for example, this gives FOG 1, POINT_LIGHTS 2 and 0 for the rest.
    // At zero lights the shader leaves its light arrays out, because GLSL does not allow arrays of
    // length zero.
    const std::string defines = "#version 330 core\n#define TEXTURED " + flag(kTextured) + "\n#define FOG " +
                                flag(kFog) + "\n#define COLOR_CORRECTION " + flag(kColorCorrection) +
                                "\n#define VIGNETTE " + flag(kVignette) + "\n#define POINT_LIGHTS " +
                                std::to_string(variant >> kLightShift) + "\n";
    p.id = Link(kVertexShader, kFragmentShader, defines, programError_);
    if (!p.id) {
      p.failed = true;
      return nullptr;
    }
    // A uniform that the variant does not use gets location -1, which the glUniform calls ignore,
    // so SetCameraUniforms need not know the variant.
    p.viewProj = glGetUniformLocation(p.id, "uViewProj");
    p.cameraPos = glGetUniformLocation(p.id, "uCameraPos");
    p.keyDir = glGetUniformLocation(p.id, "uKeyDir");
    p.keyColor = glGetUniformLocation(p.id, "uKeyColor");
    p.ambient = glGetUniformLocation(p.id, "uAmbient");
    p.pointPos = glGetUniformLocation(p.id, "uPointPos");
    p.pointColor = glGetUniformLocation(p.id, "uPointColor");
    p.fogColor = glGetUniformLocation(p.id, "uFogColor");
    p.fogRange = glGetUniformLocation(p.id, "uFogRange");
    p.tex = glGetUniformLocation(p.id, "uTex");
    p.vignette = glGetUniformLocation(p.id, "uVignette");
    p.invViewport = glGetUniformLocation(p.id, "uInvViewport");
  }
  if (!p.id) return nullptr;
  if (current_ != &p) {
    glUseProgram(p.id);
    current_ = &p;
  }
  return &p;
}

// The glUniform calls act on the bound program, so Use must have returned p just before this.
void SceneRenderer::SetCameraUniforms(const Program& p) const {
  const CameraState& c = camera_;
  // GL_FALSE means no transposing: Mat4 already stores its columns one after another.
  glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, c.viewProj.m.data());
  glUniform3f(p.cameraPos, c.eye.x, c.eye.y, c.eye.z);
  glUniform3f(p.keyDir, c.keyDir.x, c.keyDir.y, c.keyDir.z);
  glUniform3f(p.keyColor, 0.75f, 0.73f, 0.7f);
  glUniform3f(p.ambient, c.ambient.r, c.ambient.g, c.ambient.b);
  // This count has to equal the one built into the variant; both come from the same collected
  // list.
  const int lights = static_cast<int>(shapes_.lights().size());
  if (lights > 0) {
    glUniform4fv(p.pointPos, lights, c.pointPos);
    glUniform3fv(p.pointColor, lights, c.pointColor);
  }
  glUniform3f(p.fogColor, c.fogColor.r, c.fogColor.g, c.fogColor.b);
  glUniform2f(p.fogRange, c.fogStart, c.fogEnd);
  glUniform1i(p.tex, 0);
  glUniform1f(p.vignette, kVignetteStrength);
  glUniform2f(p.invViewport, c.invWidth, c.invHeight);
}

void SceneRenderer::BuildMesh(ShapeMesh mesh) {
  std::vector<Vertex> v;
  std::vector<unsigned short> idx;
  MeshData(mesh, v, idx);
  MeshBuffers& b = meshes_[static_cast<int>(mesh)];
  b.indexCount = static_cast<int>(idx.size());
  glGenVertexArrays(1, &b.vao);
  glBindVertexArray(b.vao);
  glGenBuffers(1, &b.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(Vertex)), v.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, p)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, n)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glGenBuffers(1, &b.ibo);
  // The element buffer binding is part of the vertex array's state, so it is made while the array
  // is bound and must not be undone before the array is released.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(unsigned short)), idx.data(),
               GL_STATIC_DRAW);
  // Attributes 3 to 6 are the model matrix's columns and 7 is the color. A divisor of 1 moves them
  // on once per instance instead of once per vertex. Their pointers are left to DrawRuns, because
  // they depend on where a run starts in the buffer.
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  for (int i = 0; i < 5; ++i) {
    glEnableVertexAttribArray(3 + i);
    glVertexAttribDivisor(3 + i, 1);
  }
  glBindVertexArray(0);
}

// Names and flags are reset as they are released, so a second call does nothing, and a later Init
// gives failed variants another try.
void SceneRenderer::Shutdown() {
  for (MeshBuffers& b : meshes_) {
    if (b.vao) glDeleteVertexArrays(1, &b.vao);
    if (b.vbo) glDeleteBuffers(1, &b.vbo);
    if (b.ibo) glDeleteBuffers(1, &b.ibo);
    b = MeshBuffers{};
  }
  if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
  for (Program& p : programs_) {
    if (p.id) glDeleteProgram(p.id);
    p = Program{};
  }
  current_ = nullptr;
  if (backgroundProgram_) glDeleteProgram(backgroundProgram_);
  instanceVbo_ = emptyVao_ = backgroundProgram_ = 0;
  instanceCapacity_ = 0;
}

// Fills the instance buffer for this frame from the collected shapes. The eye serves only for the
// depth part of the sort key.
void SceneRenderer::Prepare(TextureCache& textures, const Vec3& eye) {
  instances_.clear();
  for (const ShapeDraw& s : shapes_.shapes()) {
    Instance in;
    Color c = s.color;
    in.texture = textures.Get(s.texture);
    // Where the cache has no OpenGL texture for a picture, the picture's tint multiplies the color
    // instead and the shape is drawn untextured.
    if (!in.texture && s.texture) {
      const Color t = textures.Tint(s.texture);
      c = {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
    }
    if (c.a <= 0.0f) continue;
    const bool transparent = c.a < 0.999f;
    // Within one mesh and picture: near to far for solid ones (hidden pixels are not shaded), far
    // to near for see-through ones (they blend over what is behind them).
    const Vec3 at{s.model.at(0, 3), s.model.at(1, 3), s.model.at(2, 3)};
    // Distance is counted in steps of 1/1024 unit and capped at 24 bits, reached at about 16384
    // units. A solid at 2.5 units stores 2560; a see-through one stores 16777215 - 2560, so
    // ascending order puts the farther one first.
    const auto depth = static_cast<std::uint64_t>(std::min(Distance(at, eye) * 1024.0f, 16777215.0f));
    in.key = (static_cast<std::uint64_t>(transparent) << kTransparentShift) |
             (static_cast<std::uint64_t>(s.mesh) << kMeshShift) |
             (static_cast<std::uint64_t>(in.texture) << kTextureShift) | (transparent ? 16777215 - depth : depth);
    std::copy(s.model.m.begin(), s.model.m.end(), in.model);
    in.color[0] = c.r, in.color[1] = c.g, in.color[2] = c.b, in.color[3] = c.a;
    instances_.push_back(in);
  }
  std::sort(instances_.begin(), instances_.end(), [](const Instance& a, const Instance& b) { return a.key < b.key; });
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  const size_t bytes = instances_.size() * sizeof(Instance);
  if (bytes > instanceCapacity_) {
    // Growth at least doubles: 1000 bytes asked to hold 1200 become 2000, but asked to hold 3000
    // become 3000.
    instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  } else {
    // Orphan the old storage so the driver need not wait for the previous frame.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  }
  if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());
}

// Collecting must come first, since both the instances and the lights are read from shapes_
// afterwards.
void SceneRenderer::Draw(const World& world, TextureCache& textures, int pixelWidth, int pixelHeight) {
  shapes_.Collect(world);
  current_ = nullptr;  // the interface's renderer changes programs between frames
  glViewport(0, 0, pixelWidth, pixelHeight);
  cameras_.clear();
  if (const auto* render = world.FindSystem<RenderSystem>()) {
    for (const Camera* c : render->cameras()) cameras_.push_back(c);
  }
  // A few cameras: an insertion sort keeps the order of enabling among equal depths.
  for (size_t i = 1; i < cameras_.size(); ++i) {
    for (size_t j = i; j > 0 && cameras_[j - 1]->depth > cameras_[j]->depth; --j)
      std::swap(cameras_[j - 1], cameras_[j]);
  }
  // Without a camera the window still needs clearing, or old contents could show behind the
  // interface.
  if (cameras_.empty()) {
    glClearColor(0.08f, 0.08f, 0.1f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  // The buffer is sorted once, from the lowest camera's position, and the other cameras reuse that
  // order.
  Prepare(textures, cameras_.front()->transform().position());
  bool first = true;
  for (const Camera* c : cameras_) {
    DrawCamera(*c, world, pixelWidth, pixelHeight, first);
    first = false;
  }
  glBindVertexArray(0);
  glUseProgram(0);
  current_ = nullptr;
}

// The first camera clears color and depth; later ones clear depth alone, so they draw over the
// picture so far without being hidden by it.
void SceneRenderer::DrawCamera(const Camera& camera, const World& world, int pixelWidth, int pixelHeight, bool first) {
  if (first) {
    const Color bg = camera.backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  const Transform& t = camera.transform();
  const Vec3 eye = t.position();
  // A window of zero height would otherwise divide by zero. The planes are held apart below for
  // the same reason, as Perspective divides by their difference.
  const float aspect = static_cast<float>(pixelWidth) / static_cast<float>(std::max(pixelHeight, 1));
  const float nearPlane = std::max(camera.nearClipPlane, 1e-3f);
  const float farPlane = std::max(camera.farClipPlane, nearPlane + 1e-2f);
  // Matrices apply from right to left: world to camera frame, then to clip space.
  const Mat4 viewProj =
      Mat4::Perspective(camera.fieldOfView, aspect, nearPlane, farPlane) * Mat4::View(eye, t.rotation());

  const RenderSystem* render = world.FindSystem<RenderSystem>();
  const RenderSettings settings = render ? render->settings : RenderSettings{};
  CameraState& c = camera_;
  c.viewProj = viewProj;
  c.eye = eye;
  c.keyDir = Vec3{0.35f, -1.0f, 0.45f}.Normalized();
  const Color a = settings.ambientLight;
  const float ai = settings.ambientIntensity;
  // The added 0.1 keeps surfaces that no light reaches from going fully black. At intensity 1, an
  // ambient of 0.28 becomes 0.38.
  c.ambient = {a.r * ai + 0.1f, a.g * ai + 0.1f, a.b * ai + 0.1f, 1};
  const auto& lights = shapes_.lights();
  for (size_t i = 0; i < lights.size(); ++i) {
    // Packed as the shader's arrays expect, four floats for position and range and three for
    // color: light 1 starts at pointPos[4] and pointColor[3]. The range has a floor because the
    // shader divides by it. The falloff is squared, so at half the range a quarter of the light is
    // left.
    c.pointPos[i * 4] = lights[i].position.x, c.pointPos[i * 4 + 1] = lights[i].position.y;
    c.pointPos[i * 4 + 2] = lights[i].position.z, c.pointPos[i * 4 + 3] = std::max(lights[i].range, 1e-3f);
    c.pointColor[i * 3] = lights[i].color.r, c.pointColor[i * 3 + 1] = lights[i].color.g;
    c.pointColor[i * 3 + 2] = lights[i].color.b;
  }
  c.fogColor = settings.fogColor;
  c.fogStart = settings.fogStartDistance;
  c.fogEnd = settings.fogEndDistance;
  c.invWidth = 1.0f / static_cast<float>(std::max(pixelWidth, 1));
  c.invHeight = 1.0f / static_cast<float>(std::max(pixelHeight, 1));
  // The texture flag is not included, because it differs from run to run; DrawRuns adds it.
  c.variant = (settings.fog ? kFog : 0) | (camera.colorCorrection ? kColorCorrection : 0) |
              (camera.postEffects ? kVignette : 0) | (static_cast<int>(lights.size()) << kLightShift);
  // Uniforms stay in a program between draws, so a new camera has to mark them as not yet sent.
  c.uniformsSet.fill(false);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // The engine's frame is left-handed: outward faces turn clockwise on the screen.
  glFrontFace(GL_CW);
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  // Solids go first, so that their depth can hide the see-through shapes behind them.
  DrawRuns(false);
  // Darkened corners need the background drawn where nothing else is; a plain one is the clear.
  if (first && camera.postEffects) DrawBackground(camera.backgroundColor, true);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // See-through shapes are tested against depth but do not write it, so one does not cut out
  // another that is drawn later behind it.
  glDepthMask(GL_FALSE);
  DrawRuns(true);
  // glClear obeys this mask too: left off, the next depth clear would do nothing.
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
}

void SceneRenderer::DrawBackground(const Color& color, bool vignette) {
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glUseProgram(backgroundProgram_);
  // This program was bound without Use. If current_ kept its old value, Use would take its variant
  // for still bound and skip the switch.
  current_ = nullptr;
  glUniform3f(backgroundColor_, color.r, color.g, color.b);
  glUniform1f(backgroundVignette_, vignette ? kVignetteStrength : 0.0f);
  glUniform2f(backgroundInvViewport_, camera_.invWidth, camera_.invHeight);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

// Walks the sorted instances and draws the runs of the wanted kind. Three solid boxes followed by
// two solid spheres with the same picture make two runs, 0 to 3 and 3 to 5, and so two draws.
void SceneRenderer::DrawRuns(bool transparent) {
  size_t i = 0;
  while (i < instances_.size()) {
    const std::uint64_t run = instances_[i].key >> kTextureShift;
    size_t j = i;
    while (j < instances_.size() && (instances_[j].key >> kTextureShift) == run) ++j;
    if (((instances_[i].key >> kTransparentShift) & 1) == static_cast<std::uint64_t>(transparent)) {
      const MeshBuffers& mesh = meshes_[(instances_[i].key >> kMeshShift) & 0xf];
      glBindVertexArray(mesh.vao);
      // glVertexAttribPointer records the buffer bound at that moment, so the instance buffer has
      // to be bound before the pointers are set.
      glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
      // OpenGL 3.3 has no draw call that takes a first instance, so the pointers themselves are
      // moved to the run's start.
      const size_t base = i * sizeof(Instance);
      for (int c = 0; c < 4; ++c) {
        glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(base + offsetof(Instance, model) + c * 4 * sizeof(float)));
      }
      glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            reinterpret_cast<void*>(base + offsetof(Instance, color)));
      const unsigned tex = instances_[i].texture;
      const int variant = camera_.variant | (tex ? kTextured : 0);
      const Program* program = Use(variant);
      if (!program) {
        // A variant that cannot be built costs only its own run. Moving on here is essential,
        // since continue skips the step at the end of the loop.
        i = j;
        continue;
      }
      // Sent once for each variant and camera; further runs with the same variant reuse what the
      // program already holds.
      if (!camera_.uniformsSet[static_cast<size_t>(variant)]) {
        SetCameraUniforms(*program);
        camera_.uniformsSet[static_cast<size_t>(variant)] = true;
      }
      glBindTexture(GL_TEXTURE_2D, tex);
      // The null pointer is an offset of zero into the mesh's element buffer, and j - i is the
      // number of copies.
      glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(j - i));
    }
    i = j;
  }
  glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace eng
