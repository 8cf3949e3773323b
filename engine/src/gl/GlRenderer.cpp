/*
 * Draws a world's cameras and canvases with one OpenGL 3.3 program, to the window or to an
 * offscreen frame that is read back as a texture. DrawFrame gathers cameras and renderers; each
 * camera then draws opaque meshes as instanced runs, transparent items from back to front and its
 * canvases, and overlay canvases come last. Draws set texture and uniforms through Apply, which
 * skips what m_state says is already set. GPU copies of meshes and textures are made at first use
 * and refreshed when their revision changes. Init must succeed, with a GL context current, before
 * anything draws.
 */
#include "gl/GlRenderer.h"

// Must stand before the include: the header declares the GL functions themselves, and not just
// their pointer types, only when this is defined.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/RectMask2D.h"
#include "engine/Renderer.h"
#include "engine/SpriteRenderer.h"
#include "engine/Texture.h"
#include "engine/Time.h"
#include "engine/TrailRenderer.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "gl/Mipmaps.h"

namespace engine {

namespace {

// The renderer whose context owns the GPU copies of textures (one at a time).
GlRenderer* g_active = nullptr;

constexpr GLuint kModelAttribute = 4;          // a mat4: attributes 4 to 7
constexpr GLuint kInstanceColorAttribute = 8;  // a vec4; white wherever no array feeds it

// The model matrix and instance colour are attributes rather than uniforms, so one program serves
// both kinds of draw: arrays feed them per instance, or the current attribute value supplies one
// for the whole draw.
const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
layout(location = 8) in vec4 aInstanceColor;
uniform mat4 uViewProjection;
uniform vec4 uUvTransform;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vInstanceColor;
void main() {
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vColor = aColor;
    vInstanceColor = aInstanceColor;
    gl_Position = uViewProjection * aModel * vec4(aPosition, 1.0);
}
)";

// Textures are uploaded with the image's top row first, so v (up) is flipped here. The colour
// of a draw is the uniform one (opaque instanced draws leave it white) times the instance's.
const char* const kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
flat in vec4 vInstanceColor;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform int uGray;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTexture, vec2(vUv.x, 1.0 - vUv.y)) * vColor * uColor * vInstanceColor;
    if (uGray != 0) c.rgb = vec3(dot(c.rgb, vec3(0.299, 0.587, 0.114)));
    fragColor = c;
}
)";

// Returns 0 on failure, a name GL gives to no shader, after logging the compiler's message and
// deleting the shader.
GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error("renderer: shader does not compile: ", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// A material draws in greyscale when its shader is "gray" (or a path ending in "/gray").
bool IsGray(const Material* material) {
    if (!material) return false;
    const std::string& s = material->shader;
    // The size test asks for something before the slash: "ui/gray" matches, "/gray" alone does
    // not.
    return s == "gray" || (s.size() > 5 && s.compare(s.size() - 5, 5, "/gray") == 0);
}

// Packs the scale in xy and the offset in zw, the order in which the vertex shader reads them.
// Without a material the result leaves uvs unchanged.
glm::vec4 UvTransformOf(const Material* material) {
    if (!material) return {1.0f, 1.0f, 0.0f, 0.0f};
    return {material->mainTextureScale, material->mainTextureOffset};
}

MeshVertex StreamVertex(const glm::vec3& position, const glm::vec2& uv, const Color& color) {
    MeshVertex v;
    v.position = position;
    v.uv = uv;
    v.color = color;
    return v;
}

// Two triangles of a quad given counter-clockwise from its lower left.
void AppendQuad(std::vector<MeshVertex>& out, const MeshVertex& a, const MeshVertex& b, const MeshVertex& c,
                const MeshVertex& d) {
    out.insert(out.end(), {a, b, c, a, c, d});
}

// A missing or empty texture draws as plain white.
bool IsOpaque(const Texture* texture) {
    return !texture || texture->Width() == 0 || texture->Height() == 0 || texture->IsOpaque();
}

// Whatever is not a MeshRenderer counts as streamed; a kind that DrawTransparent has no Append
// method for simply adds no vertices.
bool IsStreamed(const Renderer* r) { return dynamic_cast<const MeshRenderer*>(r) == nullptr; }

// Levels 1 to 1 x 1 of the bound texture, from its pixels (gl/Mipmaps.h says why not the GL's).
void UploadMipmaps(const Texture& texture) {
    MipLevel level{texture.Width(), texture.Height(), {}};
    // Points at the full image first and then at the level just made, so each level is halved from
    // the one before it.
    const std::vector<std::uint8_t>* pixels = &texture.Pixels();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Runs until both sides are 1, since GL treats a texture with a mipmap filter as incomplete
    // when its chain stops early. A 1 x 1 texture gets no further levels.
    for (GLint index = 1; level.width > 1 || level.height > 1; ++index) {
        level = HalveImage(*pixels, level.width, level.height);
        pixels = &level.pixels;
        glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, level.width, level.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     level.pixels.data());
    }
}

}  // namespace

GlRenderer::~GlRenderer() { Shutdown(); }

// Records into whichever vertex array is bound and takes its data from the buffer bound to
// GL_ARRAY_BUFFER, so the caller binds both first. The locations 0 to 3 must match the vertex
// shader's.
void GlRenderer::SetupVertexLayout() {
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, color)));
}

bool GlRenderer::Init() {
    if (m_ready) return true;
    // ForgetTexture is static and finds its renderer through g_active, and a texture holds one GPU
    // name, so two renderers cannot be ready together.
    if (g_active && g_active != this) {
        Log::Error("renderer: another renderer is active");
        return false;
    }
    const GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    m_program = glCreateProgram();
    glAttachShader(m_program, vs);
    glAttachShader(m_program, fs);
    glLinkProgram(m_program);
    // An attached shader is only marked for deletion here; GL frees it together with the program,
    // or at once if it is no longer attached.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(m_program, GL_LINK_STATUS, &linked);
    if (!linked) {
        char log[2048] = {};
        glGetProgramInfoLog(m_program, sizeof log, nullptr, log);
        Log::Error("renderer: shaders do not link: ", log);
        glDeleteProgram(m_program);
        m_program = 0;
        return false;
    }
    m_uViewProjection = glGetUniformLocation(m_program, "uViewProjection");
    m_uColor = glGetUniformLocation(m_program, "uColor");
    m_uUvTransform = glGetUniformLocation(m_program, "uUvTransform");
    m_uGray = glGetUniformLocation(m_program, "uGray");
    m_uTexture = glGetUniformLocation(m_program, "uTexture");
    glUseProgram(m_program);
    // The sampler reads texture unit 0, the unit DrawFrame makes active before textures are bound.
    glUniform1i(m_uTexture, 0);
    // Everything drawn without instance arrays (streamed triangles, interface graphics, a
    // transparent mesh) takes its colour from the uniform alone.
    glVertexAttrib4f(kInstanceColorAttribute, 1.0f, 1.0f, 1.0f, 1.0f);

    glGenBuffers(1, &m_instanceVbo);
    glGenVertexArrays(1, &m_streamVao);
    glGenBuffers(1, &m_streamVbo);
    glBindVertexArray(m_streamVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_streamVbo);
    // The array remembers the stream buffer behind each attribute, so later draws replace the
    // buffer's data and need not describe the layout again.
    SetupVertexLayout();
    glBindVertexArray(0);

    // Set only after the steps that can fail, so a failed Init leaves another renderer free to
    // start.
    g_active = this;
    Texture::onDestroyGpu = &GlRenderer::ForgetTexture;
    m_ready = true;
    if (const GLenum error = glGetError(); error != GL_NO_ERROR)
        Log::Warning("renderer: GL error ", error, " at start");
    return true;
}

// Does nothing unless Init succeeded, so the destructor may follow an explicit call. The context
// must still be current, as GL names are deleted here.
void GlRenderer::Shutdown() {
    if (!m_ready) return;
    for (auto& [name, entry] : m_textures) {
        glDeleteTextures(1, &name);
        // The texture objects may outlive the renderer. Clearing their name and revision keeps a
        // later renderer from taking a deleted name for its own.
        entry.texture->gpuName = 0;
        entry.texture->gpuRevision = 0;
    }
    m_textures.clear();
    for (auto& [mesh, gpu] : m_meshes) DeleteMeshGpu(gpu);
    m_meshes.clear();
    glDeleteBuffers(1, &m_instanceVbo);
    glDeleteVertexArrays(1, &m_streamVao);
    glDeleteBuffers(1, &m_streamVbo);
    if (m_fbo) glDeleteFramebuffers(1, &m_fbo);
    if (m_colorBuffer) glDeleteRenderbuffers(1, &m_colorBuffer);
    if (m_depthBuffer) glDeleteRenderbuffers(1, &m_depthBuffer);
    if (m_pixelQuery) glDeleteQueries(1, &m_pixelQuery);
    // Zero means not created yet to EnsureFrameTarget and DrawFrame, so these objects are made
    // afresh if Init is called again.
    m_fbo = m_colorBuffer = m_depthBuffer = m_pixelQuery = 0;
    m_frameWidth = m_frameHeight = 0;
    glDeleteProgram(m_program);
    m_program = 0;
    if (g_active == this) {
        g_active = nullptr;
        Texture::onDestroyGpu = nullptr;
    }
    m_ready = false;
}

void GlRenderer::ForgetTexture(std::uint32_t gpuName) {
    if (!g_active) return;
    auto it = g_active->m_textures.find(gpuName);
    // A name this renderer does not hold is ignored, for instance one already dropped.
    if (it == g_active->m_textures.end()) return;
    const GLuint name = gpuName;
    glDeleteTextures(1, &name);
    // m_state keeps a bare pointer. A new texture allocated at the same address would compare
    // equal and never be bound, so the cached state is thrown away.
    if (g_active->m_state.texture == it->second.texture) g_active->m_stateValid = false;
    g_active->m_textures.erase(it);
}

void GlRenderer::EnsureFrameTarget(int width, int height) {
    // The target is kept while the size stays the same, so repeated captures allocate nothing new.
    if (m_fbo && width == m_frameWidth && height == m_frameHeight) return;
    // A change of size keeps the three names and only gives the renderbuffers new storage below.
    if (!m_fbo) {
        glGenFramebuffers(1, &m_fbo);
        glGenRenderbuffers(1, &m_colorBuffer);
        glGenRenderbuffers(1, &m_depthBuffer);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, m_colorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colorBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_depthBuffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("renderer: the offscreen frame of ", width, "x", height, " is incomplete");
    m_frameWidth = width;
    m_frameHeight = height;
}

// An empty size, as of a minimised window, draws nothing and leaves the statistics of the last
// frame as they were.
void GlRenderer::RenderFrame(World& world, int width, int height) {
    if (!m_ready || width <= 0 || height <= 0) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    DrawFrame(world, width, height);
}

// Draws the same frame as RenderFrame but into the offscreen target, and returns null when not
// ready or when the size is empty. The default framebuffer is bound again afterwards.
std::shared_ptr<Texture> GlRenderer::CaptureFrame(World& world, int width, int height) {
    if (!m_ready || width <= 0 || height <= 0) return nullptr;
    EnsureFrameTarget(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    DrawFrame(world, width, height);
    std::shared_ptr<Texture> frame = ReadFrame();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return frame;
}

void GlRenderer::DrawFrame(World& world, int width, int height) {
    m_stats.drawCalls = 0;
    m_stats.cameras = 0;
    m_stats.passes = 0;
    // Starts at 1 for the clear of the whole frame below; BeginCamera adds those of the cameras.
    m_stats.clears = 1;
    m_stats.stateChanges = 0;
    // Stays at -1 when samples are not counted, which tells that apart from a frame that drew
    // none.
    m_stats.pixels = -1;
    PurgeDeadCaches();
    if (m_countPixels) {
        if (!m_pixelQuery) glGenQueries(1, &m_pixelQuery);
        // Counts the samples that pass the depth test from here to the glEndQuery at the end of
        // the frame, so no return may be added in between.
        glBeginQuery(GL_SAMPLES_PASSED, m_pixelQuery);
    }

    glUseProgram(m_program);
    glDisable(GL_CULL_FACE);
    // glClear obeys the scissor and the write masks. The last frame ended with depth writes
    // possibly off, so all of them are reset before the clear.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glViewport(0, 0, width, height);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // Alpha has its own factors so that an opaque frame stays opaque: alpha 0.5 over 1 gives 0.5 +
    // 1 * 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_BLEND);
    // Mirrors the glDisable above; SetBlending trusts this flag and would otherwise skip a needed
    // call.
    m_blending = false;
    glActiveTexture(GL_TEXTURE0);
    // Makes the first Apply set everything. A texture edited since the last frame keeps its
    // address, so without this Apply could take it for bound and never reach TextureFor, which
    // uploads the new pixels.
    m_stateValid = false;

    // Cameras and renderers of active objects, in tree order.
    std::vector<Camera*> cameras;
    std::vector<Renderer*> renderers;
    for (Transform* root : world.Roots())
        root->GetGameObject().VisitTree(false, [&](const GameObject& go) {
            for (const auto& component : go.Components()) {
                if (auto* camera = dynamic_cast<Camera*>(component.get())) {
                    if (camera->IsActiveAndEnabled()) cameras.push_back(camera);
                } else if (auto* renderer = dynamic_cast<Renderer*>(component.get())) {
                    if (renderer->IsActiveAndEnabled()) renderers.push_back(renderer);
                }
            }
            return true;
        });
    // A stable sort, so cameras of equal depth keep their tree order; the lowest depth draws
    // first, underneath.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // Bare pointers, held for this frame alone and cleared once the overlay canvases are drawn.
    m_canvases = Canvas::RootCanvasesInDrawOrder();
    DrawCameras(cameras, renderers, width, height);

    // Overlay canvases on top of everything, in screen pixels.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    const int drawsBefore = m_stats.drawCalls;
    // A null camera selects the canvases that no camera draws.
    DrawCanvases(nullptr, width, height);
    if (m_stats.drawCalls > drawsBefore) ++m_stats.passes;
    m_canvases.clear();
    glBindVertexArray(0);
    if (m_countPixels) {
        glEndQuery(GL_SAMPLES_PASSED);
        GLuint64 samples = 0;
        // Waits until the GPU has finished the counted draws, so counting pixels slows the frame.
        glGetQueryObjectui64v(m_pixelQuery, GL_QUERY_RESULT, &samples);
        m_stats.pixels = static_cast<std::int64_t>(samples);
    }
    // A GL error is a bug of this renderer: say so once rather than every frame.
    if (const GLenum error = glGetError(); error != GL_NO_ERROR && !m_errorReported) {
        Log::Error("renderer: GL error ", error, " while drawing a frame");
        m_errorReported = true;
    }
}

// Works out the camera's pixel rectangle and sorts the renderers it draws into opaque and
// transparent, without touching GL. Returns false when the rectangle is empty, and the camera is
// then left out altogether.
bool GlRenderer::PrepareCamera(Camera& camera, const std::vector<Renderer*>& renderers, int width, int height,
                               CameraPass& pass) const {
    // Edges are rounded, not sizes, so that neighbouring viewports meet exactly. On a width of 101
    // split at 0.5, the shared edge is 50.5, rounded to 51 for both: one covers 0 to 51, the other
    // 51 to 101.
    const auto px = [](float v, int size) {
        return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * static_cast<float>(size)));
    };
    const int x0 = px(camera.viewport.x, width), y0 = px(camera.viewport.y, height);
    const int x1 = px(camera.viewport.x + camera.viewport.width, width);
    const int y1 = px(camera.viewport.y + camera.viewport.height, height);
    if (x1 <= x0 || y1 <= y0) return false;
    pass.camera = &camera;
    pass.view = {x0, y0, x1 - x0, y1 - y0};
    const glm::vec3 eye = camera.GetTransform().Position();
    const glm::vec3 forward = camera.GetTransform().Forward();
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        Renderer* r = renderers[i];
        if (!camera.Draws(r->GetGameObject().Layer())) continue;
        auto* mesh = dynamic_cast<MeshRenderer*>(r);
        // Only meshes with an opaque material go to the instanced path; sprites, particles, trails
        // and see-through meshes are sorted by distance.
        if (mesh && !IsTransparent(mesh->material.get())) {
            pass.opaque.push_back(mesh);
            continue;
        }
        const glm::vec3 at = r->GetTransform().Position();
        // An orthographic camera measures along its view direction, so items side by side in one
        // plane are equally far. A perspective one uses the true distance from the eye.
        const float distance = camera.orthographic ? glm::dot(at - eye, forward) : glm::distance(at, eye);
        // The index i is the place in tree order, the last tie-breaker in DrawTransparent.
        pass.transparent.push_back({r->sortingOrder, distance, i, r});
    }
    // Noted for CanDrawBehind: a world-space canvas is depth-tested against its own camera's
    // scene, which the reordered drawing does not keep.
    for (Canvas* canvas : m_canvases)
        if (canvas->DrawingCamera() == &camera && canvas->renderMode == CanvasRenderMode::WorldSpace &&
            camera.Draws(canvas->GetGameObject().Layer()))
            pass.worldCanvas = true;
    return true;
}

// Decides whether two successive cameras may swap part of their work. It needs a front camera that
// keeps the colour below and has opaque meshes to hide some of it, and a back camera with neither
// opaque meshes nor a world-space canvas.
bool GlRenderer::CanDrawBehind(const CameraPass& back, const CameraPass& front) {
    // The front camera keeps the colour and draws opaque geometry, which replaces whatever the
    // back camera puts there; the back camera needs no depth of its own (nothing it draws is
    // depth-sorted against itself).
    // The back camera clears its depth, so that its far plane passes wherever the front
    // camera's geometry is not.
    return back.camera->clearFlags == CameraClear::SolidColor && front.camera->clearFlags == CameraClear::Depth &&
           !front.opaque.empty() && back.opaque.empty() && !back.worldCanvas;
}

// The scissor is set along with the viewport because glViewport does not limit glClear; without it
// one camera's clear would wipe the whole frame. DrawCanvases also reads the scissor box back as
// its drawing area.
void GlRenderer::UseViewport(const CameraPass& pass) {
    glViewport(pass.view.x, pass.view.y, pass.view.width, pass.view.height);
    glScissor(pass.view.x, pass.view.y, pass.view.width, pass.view.height);
    glEnable(GL_SCISSOR_TEST);
}

void GlRenderer::BeginCamera(const CameraPass& pass) {
    ++m_stats.cameras;
    ++m_stats.passes;
    UseViewport(pass);
    // With depth writes off, the clears below would leave the old depth in place.
    glDepthMask(GL_TRUE);
    if (pass.camera->clearFlags == CameraClear::SolidColor) {
        const Color& c = pass.camera->backgroundColor;
        glClearColor(c.r, c.g, c.b, c.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        ++m_stats.clears;
    } else if (pass.camera->clearFlags == CameraClear::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
        ++m_stats.clears;
    }
}

void GlRenderer::DrawCameraOpaque(CameraPass& pass) {
    UseViewport(pass);
    glEnable(GL_DEPTH_TEST);
    // Less-or-equal lets geometry at exactly the cleared depth of 1.0 pass, on which the
    // background drawing in DrawCameras depends.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    SetBlending(false);
    SetViewProjection(pass.camera->ViewProjection());
    DrawOpaque(pass.opaque);
}

void GlRenderer::DrawCameraRest(CameraPass& pass, int width, int height) {
    UseViewport(pass);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Transparent items are tested against the opaque depth but write none, so that one does not
    // cut away another drawn after it.
    glDepthMask(GL_FALSE);
    SetBlending(true);
    // Set again although DrawCameraOpaque has set it, since in the paired case another camera's
    // drawing came in between.
    SetViewProjection(pass.camera->ViewProjection());
    DrawTransparent(pass.transparent, *pass.camera);
    DrawCanvases(pass.camera, width, height);
    // DrawCanvases may have switched depth writes off as well; either way they are on again for
    // the next camera.
    glDepthMask(GL_TRUE);
}

void GlRenderer::DrawCameras(const std::vector<Camera*>& cameras, const std::vector<Renderer*>& renderers, int width,
                             int height) {
    std::vector<CameraPass> passes;
    // Passes are all prepared before any drawing, because the loop below has to look at the next
    // camera before it draws the current one.
    passes.reserve(cameras.size());
    for (Camera* camera : cameras) {
        CameraPass pass;
        if (PrepareCamera(*camera, renderers, width, height, pass)) passes.push_back(std::move(pass));
    }
    for (std::size_t i = 0; i < passes.size(); ++i) {
        CameraPass& pass = passes[i];
        if (i + 1 < passes.size() && CanDrawBehind(pass, passes[i + 1])) {
            // A background camera under a scene camera: the scene's opaque geometry first, then
            // the background at the far plane where that left the depth buffer clear, so that
            // no pixel of the background is shaded only to be covered.
            CameraPass& front = passes[i + 1];
            // Both clears come before any drawing. The front camera clears depth only, so the back
            // camera's background colour stays.
            BeginCamera(pass);
            BeginCamera(front);
            DrawCameraOpaque(front);
            // Every fragment now lands at depth 1.0, whatever its real distance. Under the
            // less-or-equal test it passes only where the buffer still holds the cleared 1.0, that
            // is, where the front camera drew nothing opaque.
            glDepthRange(1.0, 1.0);
            // Tells DrawCanvases to keep the depth test on even for canvases that normally draw on
            // top.
            m_behindOpaque = true;
            DrawCameraRest(pass, width, height);
            m_behindOpaque = false;
            glDepthRange(0.0, 1.0);
            DrawCameraRest(front, width, height);
            // The front camera has been drawn too, so it is skipped: after a pair at 0 and 1 the
            // loop goes on with 2.
            ++i;
            continue;
        }
        BeginCamera(pass);
        DrawCameraOpaque(pass);
        DrawCameraRest(pass, width, height);
    }
}

// Works in two steps: graphics are first gathered into one vertex list and merged into batches,
// then uploaded and drawn together. A null camera stands for the overlay canvases in screen
// pixels.
void GlRenderer::DrawCanvases(Camera* camera, int width, int height) {
    // The area drawn into: the camera's viewport (its scissor is already set) or the screen.
    GLint view[4] = {0, 0, width, height};
    const bool wasScissoring = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    if (wasScissoring) glGetIntegerv(GL_SCISSOR_BOX, view);
    const InterfaceClip whole{view[0], view[1], view[2], view[3]};
    m_interfaceVertices.clear();
    m_interfaceBatches.clear();
    for (Canvas* canvas : m_canvases) {
        if (canvas->DrawingCamera() != camera) continue;
        if (camera && !camera->Draws(canvas->GetGameObject().Layer())) continue;
        // World-space canvases still hide behind nearer geometry; the others draw on top.
        const bool depthTested = canvas->renderMode == CanvasRenderMode::WorldSpace;
        // Must come before the graphics are collected, as their world matrices and clip rectangles
        // are read right after.
        canvas->UpdateRootPlacement();
        m_graphicScratch.clear();
        canvas->CollectGraphics(m_graphicScratch);
        for (Graphic* graphic : m_graphicScratch) {
            // Masks (a scroll view's viewport) clip through the scissor, within the viewport.
            InterfaceClip clip = whole;
            engine::Rect mask;
            if (RectMask2D::ScreenClipRect(graphic->GetGameObject(), camera, mask)) {
                // Bounds are rounded outwards so that a partly covered pixel is kept, then cut to
                // the view: a mask at x 10.4 with width 20.2 ends at 30.6 and gives pixels 10 to
                // 31.
                const int cx0 = std::max(view[0], static_cast<int>(std::floor(mask.x)));
                const int cy0 = std::max(view[1], static_cast<int>(std::floor(mask.y)));
                const int cx1 = std::min(view[0] + view[2], static_cast<int>(std::ceil(mask.x + mask.width)));
                const int cy1 = std::min(view[1] + view[3], static_cast<int>(std::ceil(mask.y + mask.height)));
                // A graphic scrolled wholly out of its mask adds no vertices.
                if (cx1 <= cx0 || cy1 <= cy0) continue;
                clip = {cx0, cy0, cx1 - cx0, cy1 - cy0};
            }
            AppendGraphic(*graphic, graphic->GetTransform().LocalToWorldMatrix(),
                          CanvasGroup::EffectiveAlpha(graphic->GetGameObject()), clip, depthTested);
        }
    }
    // Returns before any GL state is changed, so the caller's state stands.
    if (m_interfaceBatches.empty()) return;

    // Interface elements draw in hierarchy order without writing depth; one upload for the
    // whole pass, one draw per batch.
    glDepthMask(GL_FALSE);
    // An overlay uses a projection with one unit per pixel and the origin at the lower left. The
    // wide depth range keeps elements moved along z from being cut off.
    SetViewProjection(camera ? camera->ViewProjection()
                             : glm::orthoLH_NO(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height),
                                               -100000.0f, 100000.0f));
    glBindVertexArray(m_streamVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_streamVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_interfaceVertices.size() * sizeof(MeshVertex)),
                 m_interfaceVertices.data(), GL_STREAM_DRAW);
    // AppendGraphic has already moved the vertices to their final space, so no model matrix
    // applies.
    SetModel(glm::mat4(1.0f));
    glEnable(GL_SCISSOR_TEST);
    // No real clip has a negative size, so the first batch always sets its scissor.
    InterfaceClip scissor{-1, -1, -1, -1};
    // Read from GL because the callers differ: a camera pass arrives with the test on, while the
    // overlay pass takes whatever the cameras left.
    bool depthTested = glIsEnabled(GL_DEPTH_TEST) == GL_TRUE;
    for (const InterfaceBatch& batch : m_interfaceBatches) {
        if (batch.clip != scissor) {
            glScissor(batch.clip.x, batch.clip.y, batch.clip.width, batch.clip.height);
            scissor = batch.clip;
            ++m_stats.stateChanges;
        }
        // Behind a scene camera's geometry, the interface too goes only where nothing is.
        const bool test = batch.depthTested || m_behindOpaque;
        if (test != depthTested) {
            if (test)
                glEnable(GL_DEPTH_TEST);
            else
                glDisable(GL_DEPTH_TEST);
            depthTested = test;
            ++m_stats.stateChanges;
        }
        SetBlending(batch.blended);
        // Only texture and greyscale differ from batch to batch; colour and uv transform are
        // already in the vertices.
        DrawState state;
        state.texture = batch.texture;
        state.gray = batch.gray;
        Apply(state);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first), static_cast<GLsizei>(batch.count));
        ++m_stats.drawCalls;
    }
    glBindVertexArray(0);
    // Puts back the scissor found at the start. Depth test and blending are left on, as a camera's
    // transparent pass has them.
    glScissor(view[0], view[1], view[2], view[3]);
    if (!wasScissoring) glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    SetBlending(true);
}

// Appends one graphic to the vertex list, already transformed and coloured, and either extends the
// last batch or opens a new one.
void GlRenderer::AppendGraphic(Graphic& graphic, const glm::mat4& model, float alpha, const InterfaceClip& clip,
                               bool depthTested) {
    // A faded-out graphic is dropped here, so it cannot split the batches on either side of it.
    if (alpha <= 0.0f) return;
    const std::vector<UIVertex>& mesh = graphic.Mesh();
    if (mesh.empty()) return;
    const std::shared_ptr<Texture> texture = graphic.MainTexture();
    const Material* material = graphic.material.get();
    // The material's colour, the group's alpha and the uv transform go into the vertices, so
    // that graphics differing only in those share a draw.
    const Color tint = (material ? material->GetColor() : colors::White) * Color(1.0f, 1.0f, 1.0f, alpha);
    const glm::vec4 uvTransform = UvTransformOf(material);
    const std::size_t first = m_interfaceVertices.size();
    bool translucent = false;
    for (const UIVertex& v : mesh) {
        MeshVertex out;
        // Transformed on the CPU so that graphics at different places can share one draw.
        out.position = glm::vec3(model * glm::vec4(v.position, 1.0f));
        out.uv = v.uv0 * glm::vec2(uvTransform.x, uvTransform.y) + glm::vec2(uvTransform.z, uvTransform.w);
        out.color = v.color * tint;
        // Looks at the colour after tinting, so a fading group turns blending on even over an
        // opaque texture.
        translucent = translucent || out.color.a < 1.0f;
        m_interfaceVertices.push_back(out);
    }
    // Blending is only needed where something shows through: a see-through texture or colour.
    const bool blended = translucent || !IsOpaque(texture.get());
    const bool gray = IsGray(material);
    // Only the last batch may grow, as joining an earlier one would change what lies on top.
    // Textures A, B, A therefore make three batches.
    if (!m_interfaceBatches.empty()) {
        InterfaceBatch& last = m_interfaceBatches.back();
        if (last.texture == texture.get() && last.gray == gray && last.blended == blended && last.clip == clip &&
            last.depthTested == depthTested) {
            // Needs no new start: these vertices were appended right behind the batch's own.
            last.count += mesh.size();
            return;
        }
    }
    // The batch holds a bare pointer, so the texture must live until DrawCanvases has drawn it.
    m_interfaceBatches.push_back({texture.get(), gray, blended, depthTested, clip, first, mesh.size()});
}

void GlRenderer::SetViewProjection(const glm::mat4& viewProjection) {
    glUniformMatrix4fv(m_uViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
}

// Blending must be switched through here once a frame has begun, or m_blending no longer matches
// GL and later calls are wrongly skipped.
void GlRenderer::SetBlending(bool on) {
    if (on == m_blending) return;
    ++m_stats.stateChanges;
    if (on)
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
    m_blending = on;
}

// A mat4 attribute fills four locations, one per column. These are current values, used only by
// vertex arrays that do not feed the locations from a buffer.
void GlRenderer::SetModel(const glm::mat4& model) {
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttrib4fv(kModelAttribute + column, glm::value_ptr(model[static_cast<int>(column)]));
}

// Sends only what differs from the last state: two draws that differ in colour alone cost one
// uniform call. Textures are compared by address, so an edit between two draws in the same state
// is not noticed until the state is next set.
void GlRenderer::Apply(const DrawState& state) {
    if (m_stateValid && state == m_state) return;
    if (!m_stateValid || state.texture != m_state.texture) {
        // TextureFor uploads the texture if needed and leaves it bound, so the bind also holds for
        // a texture that is up to date.
        glBindTexture(GL_TEXTURE_2D, TextureFor(state.texture));
        ++m_stats.stateChanges;
    }
    if (!m_stateValid || state.color != m_state.color) {
        glUniform4fv(m_uColor, 1, glm::value_ptr(state.color));
        ++m_stats.stateChanges;
    }
    if (!m_stateValid || state.uvTransform != m_state.uvTransform) {
        glUniform4fv(m_uUvTransform, 1, glm::value_ptr(state.uvTransform));
        ++m_stats.stateChanges;
    }
    if (!m_stateValid || state.gray != m_state.gray) {
        glUniform1i(m_uGray, state.gray ? 1 : 0);
        ++m_stats.stateChanges;
    }
    // Stored after all four comparisons, since each of them needs the previous values.
    m_state = state;
    m_stateValid = true;
}

// Collects one entry per mesh, sorts the entries so that equal ones lie together, uploads all
// instances at once and issues one draw per run. Reordering is harmless here because the depth
// test decides what is visible.
void GlRenderer::DrawOpaque(const std::vector<MeshRenderer*>& meshes) {
    if (meshes.empty()) return;
    // Instances that differ only in placement and colour share one instanced draw: runs of the
    // same mesh, handedness, texture, texture placement and shading, whichever material object
    // each renderer holds (renderers that own a copy of a material only to colour it stay
    // together). The colour travels with the instance, beside its model matrix.
    struct Entry {
        std::shared_ptr<const Mesh> mesh;
        DrawState state;  // its colour stays white: the instance's colour is applied instead
        bool mirrored;    // a negative scale turns the winding of its triangles around
        Instance instance;
    };
    std::vector<Entry> entries;
    entries.reserve(meshes.size());
    for (MeshRenderer* r : meshes) {
        std::shared_ptr<const Mesh> mesh = r->DrawnMesh();
        // A renderer without a mesh, or with one that has no triangles, takes no instance slot.
        if (!mesh || mesh->indices.empty()) continue;
        const Material* material = r->material.get();
        Entry& e = entries.emplace_back();
        e.mesh = std::move(mesh);
        e.state.texture = material ? material->mainTexture.get() : nullptr;
        e.state.uvTransform = UvTransformOf(material);
        e.state.gray = IsGray(material);
        e.instance.model = r->GetTransform().LocalToWorldMatrix();
        e.instance.color = material ? material->GetColor() : colors::White;
        // Scale (-1, 1, 1) has determinant -1 and is mirrored; (-1, -1, 1) has determinant 1 and
        // is only a rotation.
        e.mirrored = glm::determinant(glm::mat3(e.instance.model)) < 0.0f;
    }
    // Pointers are ordered as integers just to bring equal ones together. The key has to cover
    // whatever the run test below compares, or matching entries could end up apart and cost extra
    // draws; colour is left out because it is per instance.
    const auto key = [](const Entry& e) {
        const glm::vec4& uv = e.state.uvTransform;
        return std::tuple(reinterpret_cast<std::uintptr_t>(e.mesh.get()), e.mirrored,
                          reinterpret_cast<std::uintptr_t>(e.state.texture), e.state.gray, uv.x, uv.y, uv.z, uv.w);
    };
    std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) { return key(a) < key(b); });
    m_instanceScratch.clear();
    // Filled in sorted order, so an entry's index is also its index in the instance buffer.
    for (const Entry& e : entries) m_instanceScratch.push_back(e.instance);
    // Opaque meshes are closed or seen from their front (counter-clockwise): their back faces
    // are hidden anyway and need not be shaded.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    bool turned = false;  // the front faces are clockwise (mirrored runs)
    // One upload for the pass; each run reads its slice through its mesh's array.
    glBindBuffer(GL_ARRAY_BUFFER, m_instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_instanceScratch.size() * sizeof(Instance)),
                 m_instanceScratch.data(), GL_STREAM_DRAW);
    std::size_t meshRun = 0;  // runs of the same mesh come one after the other
    for (std::size_t begin = 0; begin < entries.size();) {
        const Entry& run = entries[begin];
        // Numbers the runs within a mesh: runs of meshes A, A, B get 0, 1, 0. BindInstancedArray
        // uses the number to pick one of the mesh's vertex arrays.
        meshRun = begin > 0 && entries[begin - 1].mesh == run.mesh ? meshRun + 1 : 0;
        std::size_t end = begin + 1;
        while (end < entries.size() && entries[end].mesh == run.mesh && entries[end].mirrored == run.mirrored &&
               entries[end].state == run.state)
            ++end;
        // Mirrored triangles wind the other way, and with the usual front face culling would
        // remove their visible side.
        if (run.mirrored != turned) {
            glFrontFace(run.mirrored ? GL_CW : GL_CCW);
            turned = run.mirrored;
        }
        // Comes before the binding because it may create or refill the mesh's buffers and then
        // leaves no vertex array bound.
        MeshGpu* gpu = MeshFor(run.mesh);
        Apply(run.state);
        // The run's first instance is passed as a byte offset, as the draw call always starts
        // reading at instance 0 of the array.
        BindInstancedArray(*gpu, meshRun, static_cast<std::ptrdiff_t>(begin * sizeof(Instance)));
        glDrawElementsInstanced(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(end - begin));
        ++m_stats.drawCalls;
        begin = end;
    }
    glBindVertexArray(0);
    // Culling and winding go back to the defaults, so transparent meshes, sprites and interface
    // quads show from both sides.
    if (turned) glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
    // An attribute's current value may be undefined after an array has fed it: white again for
    // the draws without instance arrays.
    glVertexAttrib4f(kInstanceColorAttribute, 1.0f, 1.0f, 1.0f, 1.0f);
}

// Binds the array of the mesh's `run`-th run of the pass, its instance attributes pointing at
// `offset` bytes into the instance buffer. Pointers are state of the array and survive the
// buffer's re-upload, so a run that starts where it started last pass costs no call.
void GlRenderer::BindInstancedArray(MeshGpu& gpu, std::size_t run, std::ptrdiff_t offset) {
    // A mesh keeps one array for each run it has needed in a pass. With a single array, several
    // runs of the same mesh would rewrite each other's offsets at each draw.
    while (gpu.instanced.size() <= run) {
        MeshGpu::InstancedArray& array = gpu.instanced.emplace_back();
        glGenVertexArrays(1, &array.vao);
        glBindVertexArray(array.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        SetupVertexLayout();
        // The element buffer binding belongs to the vertex array, so it is made while the new
        // array is bound.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
        for (GLuint column = 0; column < 4; ++column) {
            glEnableVertexAttribArray(kModelAttribute + column);
            // A divisor of 1 moves the attribute on once per instance instead of once per vertex.
            glVertexAttribDivisor(kModelAttribute + column, 1);
        }
        glEnableVertexAttribArray(kInstanceColorAttribute);
        glVertexAttribDivisor(kInstanceColorAttribute, 1);
    }
    MeshGpu::InstancedArray& array = gpu.instanced[run];
    glBindVertexArray(array.vao);
    if (array.offset != offset) {
        // An attribute pointer captures the buffer bound at the moment of the call, so the
        // instance buffer must be bound before the pointers are set.
        glBindBuffer(GL_ARRAY_BUFFER, m_instanceVbo);
        const auto stride = static_cast<GLsizei>(sizeof(Instance));
        const auto at = [offset](std::size_t member) {
            return reinterpret_cast<void*>(offset + static_cast<std::ptrdiff_t>(member));
        };
        // The four columns lie 16 bytes apart: column 2 starts 32 bytes into the matrix.
        for (GLuint column = 0; column < 4; ++column)
            glVertexAttribPointer(kModelAttribute + column, 4, GL_FLOAT, GL_FALSE, stride,
                                  at(offsetof(Instance, model) + column * sizeof(glm::vec4)));
        glVertexAttribPointer(kInstanceColorAttribute, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, color)));
        array.offset = offset;
    }
}

// Sorts the items, turns the streamed ones into world-space triangles in a single upload, then
// draws in sorted order, joining neighbours that share a state.
void GlRenderer::DrawTransparent(std::vector<TransparentItem>& items, const Camera& camera) {
    if (items.empty()) return;
    // Sorting order goes first, then far before near, then tree order. Items of order 0 at
    // distances 5 and 9 and of order 1 at 20 draw as 9, 5, 20.
    std::stable_sort(items.begin(), items.end(), [](const TransparentItem& a, const TransparentItem& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.order < b.order;
    });
    // World-space triangles of every streamed item, uploaded once; ranges per item.
    struct Range {
        std::size_t first = 0, count = 0;
    };
    // Indexed like the sorted items. A mesh adds no streamed vertices and so has an empty range.
    std::vector<Range> ranges(items.size());
    m_streamScratch.clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Renderer* r = items[i].renderer;
        ranges[i].first = m_streamScratch.size();
        if (auto* sprite = dynamic_cast<const SpriteRenderer*>(r))
            AppendSprite(*sprite, m_streamScratch);
        else if (auto* particles = dynamic_cast<const ParticleSystem*>(r))
            AppendParticles(*particles, camera, m_streamScratch);
        else if (auto* trail = dynamic_cast<const TrailRenderer*>(r))
            AppendTrail(*trail, camera, m_streamScratch);
        ranges[i].count = m_streamScratch.size() - ranges[i].first;
    }
    if (!m_streamScratch.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, m_streamVbo);
        // Needs no vertex array bound, since the stream array already refers to this buffer.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_streamScratch.size() * sizeof(MeshVertex)),
                     m_streamScratch.data(), GL_STREAM_DRAW);
    }

    auto stateOf = [](const Renderer* r) {
        const Material* material = r->material.get();
        DrawState state;
        state.texture = material ? material->mainTexture.get() : nullptr;
        state.uvTransform = UvTransformOf(material);
        state.gray = IsGray(material);
        state.color = material ? material->GetColor() : colors::White;
        // A sprite's own texture takes the place of the material's. Its uv rectangle is put into
        // the vertices by AppendSprite, so the material's placement is dropped.
        if (auto* sprite = dynamic_cast<const SpriteRenderer*>(r)) {
            if (sprite->sprite && sprite->sprite->texture) state.texture = sprite->sprite->texture.get();
            state.uvTransform = {1.0f, 1.0f, 0.0f, 0.0f};
        } else if (dynamic_cast<const ParticleSystem*>(r) && material && material->HasColor("_TintColor")) {
            // A particle material with this property is tinted by it instead of by its main
            // colour.
            state.color = material->GetColor("_TintColor");
        }
        return state;
    };

    for (std::size_t i = 0; i < items.size();) {
        const Renderer* r = items[i].renderer;
        if (!IsStreamed(r)) {
            // A transparent mesh: one instanced draw of one.
            const auto* meshRenderer = static_cast<const MeshRenderer*>(r);
            std::shared_ptr<const Mesh> mesh = meshRenderer->DrawnMesh();
            if (mesh && !mesh->indices.empty()) {
                Apply(stateOf(r));
                MeshGpu* gpu = MeshFor(mesh);
                glBindVertexArray(gpu->vao);
                // The mesh's plain array feeds no instance attributes, so the matrix goes in as
                // the current value and the instance colour is the white set at the end of
                // DrawOpaque.
                SetModel(r->GetTransform().LocalToWorldMatrix());
                glDrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
                ++m_stats.drawCalls;
            }
            ++i;
            continue;
        }
        // Consecutive streamed items with the same state share one draw.
        const DrawState state = stateOf(r);
        std::size_t end = i + 1, count = ranges[i].count;
        // Stops at a mesh or at another state; going past either to find a match would break the
        // back-to-front order.
        while (end < items.size() && IsStreamed(items[end].renderer) && stateOf(items[end].renderer) == state) {
            count += ranges[end].count;
            ++end;
        }
        // Nothing is drawn for items without geometry, such as a trail of fewer than two points.
        if (count > 0) {
            Apply(state);
            glBindVertexArray(m_streamVao);
            SetModel(glm::mat4(1.0f));
            // One call covers the whole run because the ranges of consecutive streamed items
            // follow one another without gaps.
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(ranges[i].first), static_cast<GLsizei>(count));
            ++m_stats.drawCalls;
        }
        i = end;
    }
    glBindVertexArray(0);
}

// Adds one quad in the sprite's local plane z = 0, moved to world space. A renderer without a
// sprite adds nothing.
void GlRenderer::AppendSprite(const SpriteRenderer& r, std::vector<MeshVertex>& out) const {
    if (!r.sprite) return;
    const glm::vec2 lo = r.LocalMin(), hi = r.LocalMax();
    glm::vec4 uv = r.sprite->UvRect();
    // Flipping exchanges the texture's ends and leaves the corners alone: u from 0 to 0.5 becomes
    // 0.5 to 0.
    if (r.flipX) std::swap(uv.x, uv.z);
    if (r.flipY) std::swap(uv.y, uv.w);
    const glm::mat4 model = r.GetTransform().LocalToWorldMatrix();
    auto at = [&](float x, float y) { return glm::vec3(model * glm::vec4(x, y, 0.0f, 1.0f)); };
    AppendQuad(out, StreamVertex(at(lo.x, lo.y), {uv.x, uv.y}, r.color),
               StreamVertex(at(hi.x, lo.y), {uv.z, uv.y}, r.color), StreamVertex(at(hi.x, hi.y), {uv.z, uv.w}, r.color),
               StreamVertex(at(lo.x, hi.y), {uv.x, uv.w}, r.color));
}

void GlRenderer::AppendParticles(const ParticleSystem& system, const Camera& camera,
                                 std::vector<MeshVertex>& out) const {
    const Transform& view = camera.GetTransform();
    // The quads are spanned by the camera's own right and up axes, so each particle faces the view
    // squarely whatever its system's rotation.
    const glm::vec3 right = view.Right(), up = view.Up(), eye = view.Position();
    // Pointers are sorted instead of particles, as the system is const and its own order must not
    // change.
    std::vector<const Particle*> order;
    order.reserve(system.Particles().size());
    for (const Particle& p : system.Particles()) order.push_back(&p);
    // Back to front within the system, so that overlapping particles blend in order.
    std::stable_sort(order.begin(), order.end(), [&](const Particle* a, const Particle* b) {
        return glm::distance(a->position, eye) > glm::distance(b->position, eye);
    });
    for (const Particle* p : order) {
        // Half the size to each side of the centre: size 2 puts the edges 1 unit away.
        const glm::vec3 r = right * (p->size * 0.5f), u = up * (p->size * 0.5f);
        const Color c = system.ColorOf(*p);
        AppendQuad(out, StreamVertex(p->position - r - u, {0, 0}, c), StreamVertex(p->position + r - u, {1, 0}, c),
                   StreamVertex(p->position + r + u, {1, 1}, c), StreamVertex(p->position - r + u, {0, 1}, c));
    }
}

// Builds a ribbon that turns its flat side to the camera: two edge vertices per point, joined into
// quads between neighbouring points.
void GlRenderer::AppendTrail(const TrailRenderer& trail, const Camera& camera, std::vector<MeshVertex>& out) const {
    const auto& points = trail.Points();
    // A single point has no direction, and the division by the point count less one further down
    // needs at least two.
    if (points.size() < 2) return;
    const double now = Time::Now();
    const Transform& view = camera.GetTransform();
    const glm::vec3 eye = view.Position(), forward = view.Forward();
    const float half = trail.width * 0.5f;
    std::vector<MeshVertex> edge;  // two vertices a point: left, right
    edge.reserve(points.size() * 2);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::vec3 p = points[i].position;
        // The direction at a point runs from the point before to the one after, which smooths the
        // corners. The end points stand in for their missing neighbour.
        const glm::vec3 prev = points[i == 0 ? 0 : i - 1].position;
        const glm::vec3 next = points[i + 1 < points.size() ? i + 1 : i].position;
        glm::vec3 tangent = next - prev;
        // Points that coincide give no direction, and normalizing a zero vector would yield NaN;
        // any fixed axis will do.
        if (glm::length(tangent) < 1e-6f) tangent = glm::vec3(1, 0, 0);
        // In an orthographic view all sight lines are parallel, so the direction to the viewer is
        // the same at each point.
        const glm::vec3 toEye = camera.orthographic ? -forward : glm::normalize(eye - p);
        glm::vec3 side = glm::cross(glm::normalize(tangent), toEye);
        // A segment pointing straight at the viewer makes the cross product vanish, so a fixed
        // side is used.
        side = glm::length(side) < 1e-6f ? glm::vec3(0, 1, 0) : glm::normalize(side);
        const Color c = trail.ColorAt(points[i].time, now);
        // Runs from 0 at the first point to 1 at the last by index, not by length: five points get
        // 0, 0.25, 0.5, 0.75 and 1. It is used as the texture's u.
        const float v = static_cast<float>(i) / static_cast<float>(points.size() - 1);
        edge.push_back(StreamVertex(p - side * half, {v, 0}, c));
        edge.push_back(StreamVertex(p + side * half, {v, 1}, c));
    }
    // Three points make two quads, or 12 vertices. The first quad goes round edge vertices 0, 2,
    // 3, 1.
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        AppendQuad(out, edge[i * 2], edge[i * 2 + 2], edge[i * 2 + 3], edge[i * 2 + 1]);
}

// Frees the GL objects but leaves their names in the struct, so the caller must reset or erase the
// entry afterwards.
void GlRenderer::DeleteMeshGpu(MeshGpu& gpu) {
    glDeleteVertexArrays(1, &gpu.vao);
    for (const MeshGpu::InstancedArray& array : gpu.instanced) glDeleteVertexArrays(1, &array.vao);
    glDeleteBuffers(1, &gpu.vbo);
    glDeleteBuffers(1, &gpu.ebo);
}

// Returns the mesh's GPU copy, creating it at first use and uploading again when the revision
// differs. It may change the vertex array binding, so callers bind theirs afterwards.
GlRenderer::MeshGpu* GlRenderer::MeshFor(const std::shared_ptr<const Mesh>& mesh) {
    // Looked up by address; a mesh not seen before gets an empty entry here, which the next test
    // recognises by its expired pointer.
    MeshGpu& gpu = m_meshes[mesh.get()];
    if (gpu.mesh.expired() || gpu.mesh.lock() != mesh) {
        // New, or a dead mesh's address reused by another.
        if (gpu.vao) DeleteMeshGpu(gpu);
        // Forgets the deleted names, the instanced arrays and the old revision in one go.
        gpu = MeshGpu{};
        gpu.mesh = mesh;
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ebo);
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        SetupVertexLayout();
        // Recorded in the bound vertex array. That array is then unbound so that a later element
        // buffer binding cannot alter it.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
        glBindVertexArray(0);
    }
    if (gpu.revision != mesh->Revision()) {
        // The array must be bound for the index upload to reach this mesh's own element buffer.
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        // The buffers keep their names, so the instanced arrays that point at them see the new
        // data without being set up again.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(MeshVertex)),
                     mesh->vertices.data(), GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
                     mesh->indices.data(), GL_STATIC_DRAW);
        glBindVertexArray(0);
        gpu.revision = mesh->Revision();
        gpu.indexCount = static_cast<int>(mesh->indices.size());
        ++m_stats.meshUploads;
    }
    return &gpu;
}

// Returns the GL name of the texture and leaves it bound, bringing pixels, mipmaps, filter and
// wrap up to date on the way.
std::uint32_t GlRenderer::TextureFor(const Texture* constTexture) {
    // The GPU name and revision are stored on the texture itself, so they have to be written even
    // through a const pointer.
    auto* texture = const_cast<Texture*>(constTexture);
    // A missing or empty texture is replaced by the shared white one, so the shader's product
    // leaves just the colours.
    if (!texture || texture->Width() == 0 || texture->Height() == 0) texture = Texture::White().get();
    GLuint name = texture->gpuName;
    // A name that is not in m_textures does not belong to this renderer, so a new one is made.
    if (name == 0 || !m_textures.count(name)) {
        glGenTextures(1, &name);
        texture->gpuName = name;
        texture->gpuRevision = 0;
        m_textures[name] = TextureGpu{texture};
    }
    TextureGpu& entry = m_textures[name];
    glBindTexture(GL_TEXTURE_2D, name);
    if (texture->gpuRevision != texture->Revision()) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->Width(), texture->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     texture->Pixels().data());
        texture->gpuRevision = texture->Revision();
        // The new pixels replaced level 0 only; the smaller levels still show the old image until
        // they are rebuilt below.
        entry.mipmapped = false;
        ++m_stats.textureUploads;
    }
    const bool trilinear = texture->filter == FilterMode::Trilinear;
    const bool mipmapped = trilinear || texture->filter == FilterMode::Mipmapped;
    // Levels are built only when the filter uses them. Switching a texture to such a filter later
    // adds them without sending level 0 again.
    if (mipmapped && !entry.mipmapped) {
        UploadMipmaps(*texture);
        entry.mipmapped = true;
    }
    const int filter = static_cast<int>(texture->filter), wrap = static_cast<int>(texture->wrap);
    // GL keeps filter and wrap settings with the texture object, so they are sent just when they
    // change.
    if (entry.filter != filter) {
        const GLint mag = texture->filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        // Only shrinking uses the levels: trilinear blends between two of them, Mipmapped takes
        // the nearest one, and the other filters use the same mode as for enlarging.
        const GLint min = trilinear ? GL_LINEAR_MIPMAP_LINEAR : mipmapped ? GL_LINEAR_MIPMAP_NEAREST : mag;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
        entry.filter = filter;
    }
    if (entry.wrap != wrap) {
        const GLint mode = texture->wrap == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mode);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mode);
        entry.wrap = wrap;
    }
    return name;
}

// The map holds meshes weakly and does not keep them alive; their buffers are freed here, at the
// start of the next frame after a mesh has died.
void GlRenderer::PurgeDeadCaches() {
    for (auto it = m_meshes.begin(); it != m_meshes.end();) {
        if (it->second.mesh.expired()) {
            DeleteMeshGpu(it->second);
            it = m_meshes.erase(it);
        } else {
            ++it;
        }
    }
}

// Copies the offscreen frame into a new texture. It waits for the GPU to finish drawing, and
// relies on EnsureFrameTarget having set the size.
std::shared_ptr<Texture> GlRenderer::ReadFrame() const {
    auto frame = std::make_shared<Texture>(m_frameWidth, m_frameHeight);
    frame->name = "frame";
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(m_frameWidth) * static_cast<std::size_t>(m_frameHeight) *
                                   4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_frameWidth, m_frameHeight, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL's rows run bottom-up; the texture's top-down.
    std::vector<std::uint8_t>& pixels = frame->EditPixels();
    const std::size_t stride = static_cast<std::size_t>(m_frameWidth) * 4;
    // With a height of 3, the texture's row 0 comes from GL's row 2, row 1 from row 1 and row 2
    // from row 0.
    for (int y = 0; y < m_frameHeight; ++y)
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * stride,
                    rows.data() + static_cast<std::size_t>(m_frameHeight - 1 - y) * stride, stride);
    // A camera's background may have an alpha below 1, which would make the captured picture
    // see-through, so every pixel is made opaque.
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return frame;
}

}  // namespace engine
