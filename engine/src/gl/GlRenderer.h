#pragma once
// GlRenderer: draws the world of the current runtime with OpenGL 3.3 core straight into the
// window's framebuffer. A capture draws the world once more into an offscreen frame and reads
// that back, so that frames are never copied unless a picture is asked for. Needs a current
// GL context for its whole life.
//
// Every frame: cameras in increasing depth each clear their viewport (solid colour, depth
// only, or nothing), draw opaque mesh renderers on the layers of their culling mask
// (depth-tested, instanced by mesh, texture and shading, each instance with its own colour),
// then transparent renderers back to front with alpha blending, then the canvases they draw;
// overlay canvases come last, in pixels.
// Interface graphics are streamed every frame in batches: consecutive graphics with the same
// texture, greyscale, blending and clip share one draw, and fully opaque ones draw without
// blending. GPU copies of textures and meshes are cached and re-uploaded only when their
// revision changes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Color.h"
#include "engine/Mesh.h"
#include "engine/Object.h"

namespace engine {

class Camera;
class Canvas;
class Graphic;
class Material;
class MeshRenderer;
class ParticleSystem;
class Renderer;
class SpriteRenderer;
class Texture;
class TrailRenderer;
class World;

class GlRenderer {
public:
    // Counters of the last frame, and upload totals since Init (tests and benchmarks).
    struct Stats {
        int drawCalls = 0;
        int cameras = 0;
        int passes = 0;        // cameras drawn, and the overlay when it draws anything
        int clears = 0;        // clears of the frame and of cameras' viewports
        int stateChanges = 0;  // textures bound, uniforms set, blending, scissor and depth switched
        std::int64_t pixels = -1;  // samples that passed the depth test; -1 unless counted
        std::uint64_t textureUploads = 0;
        std::uint64_t meshUploads = 0;
    };

    GlRenderer() = default;
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Compiles the shaders and creates the shared buffers; false with an error line.
    bool Init();
    // Frees every GL object; textures forget their GPU copies.
    void Shutdown();

    // Draws the world into the window's framebuffer (width x height pixels; the caller swaps).
    void RenderFrame(World& world, int width, int height);
    // Draws the world into the offscreen frame of width x height pixels and reads it back,
    // rows top to bottom, alpha forced opaque; the window's framebuffer is left alone.
    std::shared_ptr<Texture> CaptureFrame(World& world, int width, int height);
    const Stats& GetStats() const { return m_stats; }
    // Counts the pixels of every following frame into Stats::pixels (an occlusion query that
    // waits for the frame to finish: for measurements, not for timed frames).
    void CountPixels(bool on) { m_countPixels = on; }

private:
    struct MeshGpu {
        std::weak_ptr<const Mesh> mesh;
        std::uint64_t revision = 0;
        std::uint32_t vao = 0, vbo = 0, ebo = 0;  // vao: the mesh drawn alone, without instances
        int indexCount = 0;
        // Arrays for instanced runs: the k-th run of this mesh in a pass draws through the
        // k-th, whose instance attributes keep pointing where that run started last time
        // (bytes into the instance buffer; negative until first pointed).
        struct InstancedArray {
            std::uint32_t vao = 0;
            std::ptrdiff_t offset = -1;
        };
        std::vector<InstancedArray> instanced;
    };
    // What an opaque mesh's instance brings to its draw besides the shared geometry and state.
    struct Instance {
        glm::mat4 model{1.0f};
        Color color{1.0f};
    };
    struct TextureGpu {
        Texture* texture = nullptr;
        int filter = -1, wrap = -1;
        bool mipmapped = false;  // the mipmap levels match the pixels uploaded last
    };
    // What a draw call binds besides its geometry.
    struct DrawState {
        const Texture* texture = nullptr;
        Color color{1.0f};
        glm::vec4 uvTransform{1.0f, 1.0f, 0.0f, 0.0f};
        bool gray = false;
        bool operator==(const DrawState& o) const {
            return texture == o.texture && color == o.color && uvTransform == o.uvTransform && gray == o.gray;
        }
    };
    // A scissor box in window pixels.
    struct InterfaceClip {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const InterfaceClip&) const = default;
    };
    // Consecutive interface triangles drawn with one call.
    struct InterfaceBatch {
        const Texture* texture = nullptr;
        bool gray = false;
        bool blended = true;
        bool depthTested = false;
        InterfaceClip clip;
        std::size_t first = 0, count = 0;  // vertices in m_interfaceVertices
    };
    // A transparent thing to draw: world-space triangles in the stream, or one mesh.
    struct TransparentItem {
        int sortingOrder = 0;
        float distance = 0.0f;
        std::size_t order = 0;  // tree order, the last tie-break
        const Renderer* renderer = nullptr;
    };

    void EnsureFrameTarget(int width, int height);
    // Draws the world into the bound draw framebuffer.
    void DrawFrame(World& world, int width, int height);
    std::shared_ptr<Texture> ReadFrame() const;
    // What one camera draws this frame, sorted into its opaque and transparent renderers.
    struct CameraPass {
        Camera* camera = nullptr;
        InterfaceClip view;  // the viewport in window pixels
        std::vector<MeshRenderer*> opaque;
        std::vector<TransparentItem> transparent;
        bool worldCanvas = false;  // a world-space canvas draws in it (depth-tested)
    };
    void DrawCameras(const std::vector<Camera*>& cameras, const std::vector<Renderer*>& renderers, int width,
                     int height);
    // False when the camera's viewport is empty.
    bool PrepareCamera(Camera& camera, const std::vector<Renderer*>& renderers, int width, int height,
                       CameraPass& pass) const;
    // True when `back` can be drawn after `front`'s opaque geometry, only where that leaves
    // the depth buffer clear, with the same picture.
    static bool CanDrawBehind(const CameraPass& back, const CameraPass& front);
    void UseViewport(const CameraPass& pass);  // the camera's viewport, scissored
    void BeginCamera(const CameraPass& pass);  // viewport, scissor and the camera's clear
    void DrawCameraOpaque(CameraPass& pass);
    void DrawCameraRest(CameraPass& pass, int width, int height);  // transparent renderers, then canvases
    void DrawOpaque(const std::vector<MeshRenderer*>& meshes);
    void BindInstancedArray(MeshGpu& gpu, std::size_t run, std::ptrdiff_t offset);
    void DrawTransparent(std::vector<TransparentItem>& items, const Camera& camera);
    void DrawCanvases(Camera* camera, int width, int height);
    // Adds a graphic's triangles to the interface pass, to the last batch when it can share its draw.
    void AppendGraphic(Graphic& graphic, const glm::mat4& model, float alpha, const InterfaceClip& clip,
                       bool depthTested);

    void AppendSprite(const SpriteRenderer& sprite, std::vector<MeshVertex>& out) const;
    void AppendParticles(const ParticleSystem& particles, const Camera& camera, std::vector<MeshVertex>& out) const;
    void AppendTrail(const TrailRenderer& trail, const Camera& camera, std::vector<MeshVertex>& out) const;

    MeshGpu* MeshFor(const std::shared_ptr<const Mesh>& mesh);
    std::uint32_t TextureFor(const Texture* texture);
    void Apply(const DrawState& state);
    void SetModel(const glm::mat4& model);
    void SetViewProjection(const glm::mat4& viewProjection);
    void SetBlending(bool on);
    void PurgeDeadCaches();
    static void SetupVertexLayout();
    static void DeleteMeshGpu(MeshGpu& gpu);
    static void ForgetTexture(std::uint32_t gpuName);

    bool m_ready = false;
    std::uint32_t m_program = 0;
    int m_uViewProjection = -1, m_uColor = -1, m_uUvTransform = -1, m_uGray = -1, m_uTexture = -1;
    std::uint32_t m_instanceVbo = 0;
    std::uint32_t m_streamVao = 0, m_streamVbo = 0;
    std::uint32_t m_fbo = 0, m_colorBuffer = 0, m_depthBuffer = 0;
    int m_frameWidth = 0, m_frameHeight = 0;
    bool m_errorReported = false;

    std::unordered_map<const Mesh*, MeshGpu> m_meshes;
    std::unordered_map<std::uint32_t, TextureGpu> m_textures;

    // State of the current pass, to skip redundant GL calls.
    DrawState m_state;
    bool m_stateValid = false;
    bool m_blending = false;
    Stats m_stats;
    std::vector<Instance> m_instanceScratch;
    std::vector<MeshVertex> m_streamScratch;
    std::vector<Canvas*> m_canvases;  // root canvases of the frame, in drawing order
    std::vector<Graphic*> m_graphicScratch;
    std::vector<MeshVertex> m_interfaceVertices;
    std::vector<InterfaceBatch> m_interfaceBatches;
    bool m_behindOpaque = false;  // drawing a background camera behind the next camera's geometry
    bool m_countPixels = false;
    std::uint32_t m_pixelQuery = 0;
};

}  // namespace engine
