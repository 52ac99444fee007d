/*
 * Draws instanced models, sprites and 2D quads through OpenGL, with meshes, textures and targets
 * held in State under numeric handles. A frame runs from beginFrame(), which binds and clears the
 * target, through the setters and draw calls to endFrame(). State::use() sits before each draw: it
 * switches the program and resends the per-frame values when a setter has marked them stale. State
 * mirrors the program in use and the bound texture to skip needless GL calls, so code that changes
 * either has to update the mirror. Each draw method puts blending, depth and culling back as
 * beginOn() set them.
 */
#include "platform/render/renderer.h"

#include <algorithm>
#include <array>
#include <set>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/base/log.h"
#include "platform/render/image_file.h"
#include "platform/render/shader_program.h"
#include "platform/window/gl_objects.h"
#include "platform/window/graphics_context.h"

namespace tl {

namespace {

// One uploaded model. The vertex array records how the vertex, index and instance buffers are
// read, so a draw only has to refill the instances and bind the layout. The bounds are in the
// model's own space.
struct GpuMesh {
    gl::VertexArray layout;
    gl::Buffer vertices;
    gl::Buffer indices;
    GLsizei indexCount = 0;
    MeshBounds bounds;
};

// What one instance of a model brings to the mesh program (attributes 4 to 11).
struct GpuInstance {
    // Plain float arrays without gaps, 29 floats or 116 bytes in all. createMesh() finds each
    // matrix column by its offset in here, so a change to these fields needs a matching change
    // there.
    float modelView[16];
    float normalMatrix[9];
    float tint[4];
};

// Size and channel count are kept so that updateTexture() can check a region and its byte count
// without asking GL.
struct GpuTexture {
    gl::Texture texture;
    int width = 0;
    int height = 0;
    bool singleChannel = false;
};

// The colour texture itself lives in State::textures under `texture`, where materials can find it
// like any other. The two entries have to be removed together.
struct GpuTarget {
    gl::RenderBuffers buffers;
    TextureHandle texture;
};

struct SpriteVertex {
    Vec3 position;
    Vec2 uv;
    Color color;
};

// Locations within one compiled program. create() fills these structs by position, so a new field
// needs its lookup at the same place in the list there.
struct MeshUniforms {
    GLint projection, toLight, lightColor, ambient, lit, bend, color, emission, texture, fogColor,
        fog;
};
struct SpriteUniforms {
    GLint view, projection, bend, texture, textured, softness, fogColor, fog;
};
struct QuadUniforms {
    GLint screen, texture, mode;
};

enum class ProgramInUse { none, mesh, texturedMesh, sprite, quad };

// Describes one float attribute of an interleaved vertex.
void attribute(const gl::Api& gl, GLuint index, GLint components, GLsizei stride,
               std::size_t offset) {
    gl.EnableVertexAttribArray(index);
    // With a buffer bound, GL takes the pointer argument as a byte offset. It also notes which
    // buffer is bound to GL_ARRAY_BUFFER at this moment, so the right buffer and vertex array have
    // to be bound before the call.
    gl.VertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(offset));
}

// The layout of both flat vertex kinds (sprites in 3D, quads in 2D): position, uv and colour,
// bound to a fresh vertex array and buffer.
template <class Vertex>
void flatVertexLayout(const gl::Api& gl, gl::VertexArray& layout, gl::Buffer& buffer) {
    layout = gl::VertexArray(gl);
    buffer = gl::Buffer(gl);
    gl.BindVertexArray(layout.name());
    gl.BindBuffer(GL_ARRAY_BUFFER, buffer.name());
    // Works out the component count from the field's size: a Vec2 of 8 bytes gives 2. This holds
    // as long as the vertex fields are made of floats alone.
    constexpr auto floats = [](std::size_t bytes) {
        return static_cast<GLint>(bytes / sizeof(float));
    };
    attribute(gl, 0, floats(sizeof(Vertex::position)), sizeof(Vertex), offsetof(Vertex, position));
    attribute(gl, 1, floats(sizeof(Vertex::uv)), sizeof(Vertex), offsetof(Vertex, uv));
    attribute(gl, 2, floats(sizeof(Vertex::color)), sizeof(Vertex), offsetof(Vertex, color));
}

GpuInstance gpuInstanceOf(const MeshInstance& instance, const Mat4& view) {
    GpuInstance out{};
    // once per instance here rather than once per vertex in the shader
    const Mat4 modelView = view * instance.world;
    std::copy(std::begin(modelView.m), std::end(modelView.m), out.modelView);
    // transpose(inverse(world)), upper 3x3, column-major
    const Mat4 inverse = instance.world.inverse();
    // Reading the inverse with row and column swapped transposes it. A model scaled by (2, 1, 1)
    // gets its normals scaled by (0.5, 1, 1), which keeps them at right angles to the stretched
    // faces. The world matrix is used rather than the model view because the light's direction is
    // given in world space.
    for (int col = 0; col < 3; ++col) {
        for (int row = 0; row < 3; ++row)
            out.normalMatrix[col * 3 + row] = inverse(col, row);
    }
    out.tint[0] = instance.tint.r;
    out.tint[1] = instance.tint.g;
    out.tint[2] = instance.tint.b;
    out.tint[3] = instance.tint.a;
    return out;
}

// Flat-shaded triangles repeat the corners of each face; sharing the equal ones through an
// index buffer leaves the vertex stage a good deal less to do.
struct IndexedGeometry {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// Takes the middle of the bounding box and then the farthest vertex from it, so the sphere holds
// each vertex without always being the smallest that would. Vertices at x = 0 and x = 2 give
// centre 1 and radius 1. The list must not be empty, which createMesh() checks beforehand.
MeshBounds boundsOf(const std::vector<MeshVertex>& vertices) {
    Vec3 low = vertices.front().position, high = low;
    for (const MeshVertex& v : vertices) {
        low = {std::min(low.x, v.position.x), std::min(low.y, v.position.y),
               std::min(low.z, v.position.z)};
        high = {std::max(high.x, v.position.x), std::max(high.y, v.position.y),
                std::max(high.z, v.position.z)};
    }
    MeshBounds bounds{(low + high) * 0.5f, 0};
    for (const MeshVertex& v : vertices)
        bounds.radius = std::max(bounds.radius, (v.position - bounds.centre).length());
    return bounds;
}

IndexedGeometry shareEqualVertices(std::span<const MeshVertex> triangles) {
    // Position 3, normal 3, colour 4 and uv 2 make 12 floats. Padding between them would hold
    // arbitrary bytes and make equal vertices look different.
    static_assert(sizeof(MeshVertex) == 12 * sizeof(float), "vertices are compared as bytes");
    IndexedGeometry out;
    out.indices.reserve(triangles.size());
    // The keys are views into `triangles`, which stays put during the loop; views into
    // out.vertices would dangle once that vector grows.
    std::unordered_map<std::string_view, std::uint32_t> seen;
    for (const MeshVertex& v : triangles) {
        const std::string_view bytes(reinterpret_cast<const char*>(&v), sizeof(MeshVertex));
        // Offers the next free slot as the index. If the vertex is known, emplace() keeps the old
        // entry, so where->second is right in both cases. Two triangles forming a square bring 6
        // corners and leave 4 vertices with the indices 0, 1, 2, 0, 2, 3.
        const auto [where, added] =
            seen.emplace(bytes, static_cast<std::uint32_t>(out.vertices.size()));
        if (added)
            out.vertices.push_back(v);
        out.indices.push_back(where->second);
    }
    return out;
}

}  // namespace

struct Renderer::State {
    // Both are references, so the context has to outlive the renderer, whose destructor still
    // makes it current.
    GraphicsContext& context;
    const gl::Api& gl;

    // programs
    // The mesh program comes plain and textured: sampling a white texel costs a software
    // renderer a great deal for every untextured fragment.
    gl::Program meshPrograms[2], spriteProgram, quadProgram;
    MeshUniforms meshUniforms[2]{};
    SpriteUniforms spriteUniforms{};
    QuadUniforms quadUniforms{};

    // resources by handle id
    std::uint32_t nextId = 1;
    std::unordered_map<std::uint32_t, GpuMesh> meshes;
    // Handles by description key, filled by mesh() only.
    std::unordered_map<std::string, MeshHandle> meshCache;
    std::unordered_map<std::uint32_t, GpuTexture> textures;
    std::unordered_map<std::uint32_t, GpuTarget> targets;
    // Mesh ids already warned about, so a missing mesh is logged once and not with each draw.
    std::set<std::uint32_t> reportedMissing;
    // A single white texel, bound when a handle leads to no texture.
    TextureHandle white;

    // streamed geometry
    gl::VertexArray spriteLayout, quadLayout;
    gl::Buffer spriteBuffer, quadBuffer, instanceBuffer;
    std::vector<SpriteVertex> spriteScratch;
    std::vector<GpuInstance> instanceScratch;
    std::vector<Vertex2D> quadScratch;

    // the frame being drawn
    RenderTargetHandle target;
    // Size in pixels of whatever is being drawn to, set by beginOn() and used for the viewport,
    // the clip and read-back.
    int width = 0, height = 0;
    bool flipped = false;  // targets are drawn upside down so their rows read from the top
    Mat4 view, projection;
    Lighting lighting;
    Fog fog;
    WorldBend bend;
    int drawCalls = 0;
    long long drawnVertices = 0;
    ProgramInUse inUse = ProgramInUse::none;
    // Set by beginOn() and the per-frame setters; makes use() resend its values even when the
    // program stays the same.
    bool frameUniformsStale = true;
    // What the bend uniform of the mesh program in use holds: the scene's bend when true, zeros
    // when false.
    bool meshBendOn = true;
    // GL name of the texture bound to unit 0. Zero means not known, and the next bindTexture()
    // then binds for certain.
    GLuint boundTexture = 0;

    State(GraphicsContext& c) : context(c), gl(c.gl()) {}

    // Meshes, textures and targets draw from one counter, so an id belongs to one thing only.
    // Counting starts at 1 because 0 means none.
    std::uint32_t newId() { return nextId++; }

    // Null for an unknown handle. The pointer survives later insertions into the map but not the
    // erasure of its own entry.
    const GpuTexture* texture(TextureHandle handle) const {
        const auto found = textures.find(handle.id);
        return found == textures.end() ? nullptr : &found->second;
    }

    void bindTexture(TextureHandle handle) {
        const GpuTexture* t = texture(handle);
        // create() makes the white texture and destroyTexture() refuses to remove it, so this
        // second lookup finds something.
        if (t == nullptr)
            t = texture(white);
        if (t->texture.name() == boundTexture)
            return;
        gl.BindTexture(GL_TEXTURE_2D, t->texture.name());
        boundTexture = t->texture.name();
    }

    void setBendUniform(GLint location, bool on) const {
        if (on && bend.enabled) {
            gl.Uniform4f(location, bend.horizontalBend, bend.verticalBend, bend.horizontalBias,
                         bend.verticalBias);
        } else {
            // With both strengths at zero the bend formula moves nothing, whatever the bias, so
            // zeros serve as "off".
            gl.Uniform4f(location, 0, 0, 0, 0);
        }
    }

    void setFogUniforms(GLint colorLocation, GLint fogLocation) const {
        gl.Uniform3f(colorLocation, fog.color.r, fog.color.g, fog.color.b);
        // The third number is the on/off switch, which drawMeshInstances() sets to 0 for a
        // material without fog.
        gl.Uniform3f(fogLocation, fog.start, fog.end, fog.enabled ? 1.0f : 0.0f);
    }

    // Call this before setting any uniform: glUniform calls go to the program in use, so values
    // sent earlier would land in another one. It sends what stays the same over a frame; the draw
    // methods add material values afterwards.
    void use(ProgramInUse program) {
        if (inUse == program && !frameUniformsStale)
            return;
        if (inUse != program) {
            const GLuint name = program == ProgramInUse::mesh           ? meshPrograms[0].name()
                                : program == ProgramInUse::texturedMesh ? meshPrograms[1].name()
                                : program == ProgramInUse::sprite       ? spriteProgram.name()
                                                                        : quadProgram.name();
            gl.UseProgram(name);
            inUse = program;
        }
        // One flag is enough for all programs. Clearing it for this one loses nothing, because the
        // others get fresh values when they are switched to.
        frameUniformsStale = false;
        // Per-frame values are sent on every program switch: programs keep their own uniforms.
        if (program == ProgramInUse::mesh || program == ProgramInUse::texturedMesh) {
            const MeshUniforms& u = meshUniforms[program == ProgramInUse::texturedMesh ? 1 : 0];
            gl.UniformMatrix4fv(u.projection, 1, GL_FALSE, projection.m);
            // The light's direction of travel is turned round to point at its source and brought
            // to length 1: (0, -2, 0) becomes (0, 1, 0).
            const Vec3 toLight = (-lighting.direction).normalized();
            gl.Uniform3f(u.toLight, toLight.x, toLight.y, toLight.z);
            gl.Uniform3f(u.lightColor, lighting.color.r, lighting.color.g, lighting.color.b);
            gl.Uniform3f(u.ambient, lighting.ambient.r, lighting.ambient.g, lighting.ambient.b);
            setFogUniforms(u.fogColor, u.fog);
            setBendUniform(u.bend, true);
            meshBendOn = true;
        } else if (program == ProgramInUse::sprite) {
            const SpriteUniforms& u = spriteUniforms;
            gl.UniformMatrix4fv(u.view, 1, GL_FALSE, view.m);
            gl.UniformMatrix4fv(u.projection, 1, GL_FALSE, projection.m);
            setFogUniforms(u.fogColor, u.fog);
            setBendUniform(u.bend, true);
        } else {
            // A flipped target gets its height negated, 800 becoming -800, so 2D quads are turned
            // over just as setCamera() turns the 3D picture.
            gl.Uniform2f(quadUniforms.screen, static_cast<float>(width),
                         static_cast<float>(flipped ? -height : height));
        }
    }

    // Uploads and draws `vertices` as triangles with the sprite program.
    void drawSprites(const std::vector<SpriteVertex>& vertices) {
        gl.BindVertexArray(spriteLayout.name());
        gl.BindBuffer(GL_ARRAY_BUFFER, spriteBuffer.name());
        // Each upload gives the buffer new storage, so the driver need not wait for an earlier
        // draw that still reads the old contents.
        gl.BufferData(GL_ARRAY_BUFFER,
                      static_cast<GLsizeiptr>(vertices.size() * sizeof(SpriteVertex)),
                      vertices.data(), GL_STREAM_DRAW);
        gl.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
        ++drawCalls;
        drawnVertices += static_cast<long long>(vertices.size());
    }

    // `across` and `along` reach from the centre to the edges, so the quad is twice as wide and
    // high as they are long. The two triangles share the diagonal from a to c.
    void pushSpriteQuad(Vec3 centre, Vec3 across, Vec3 along, Color color) {
        const SpriteVertex a{centre - across - along, {0, 0}, color};
        const SpriteVertex b{centre + across - along, {1, 0}, color};
        const SpriteVertex c{centre + across + along, {1, 1}, color};
        const SpriteVertex d{centre - across + along, {0, 1}, color};
        spriteScratch.insert(spriteScratch.end(), {a, b, c, a, c, d});
    }

    // Sets every piece of GL state the draw methods take for granted, so a frame does not depend
    // on what ran before it. `w` and `h` are in pixels.
    void beginOn(GLuint framebuffer, int w, int h, bool upsideDown, Color clear) {
        width = w;
        height = h;
        flipped = upsideDown;
        drawCalls = 0;
        drawnVertices = 0;
        frameUniformsStale = true;
        gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        gl.Viewport(0, 0, w, h);
        // Scissor and depth mask have to be reset before the clear, since glClear obeys both: a
        // leftover clip would leave part of the old picture, and a closed mask the old depths.
        gl.Disable(GL_SCISSOR_TEST);
        gl.DepthMask(GL_TRUE);
        gl.ClearColor(clear.r, clear.g, clear.b, clear.a);
        gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        gl.Enable(GL_DEPTH_TEST);
        gl.DepthFunc(GL_LEQUAL);
        gl.Enable(GL_CULL_FACE);
        gl.CullFace(GL_BACK);
        // Turning the picture upside down mirrors it, which reverses the winding of front faces.
        // setCamera() decides this again with the view taken into account.
        gl.FrontFace(upsideDown ? GL_CW : GL_CCW);
        gl.Disable(GL_BLEND);
        gl.ActiveTexture(GL_TEXTURE0);
        // Forgets the mirror, as the binding may have changed outside this class since the last
        // frame.
        boundTexture = 0;
    }

    Image read(GLuint framebuffer, int w, int h, bool rowsFromTop) const {
        Image image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
        gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
        gl.ReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
        // GL hands out the bottom row first. Row y is swapped with row h - 1 - y; for a height of
        // 5 that is 0 with 4 and 1 with 3, and the middle row stays. Flipped targets already come
        // out top row first.
        if (!rowsFromTop) {
            const std::size_t row = static_cast<std::size_t>(w) * 4;
            for (int y = 0; y < h / 2; ++y) {
                std::swap_ranges(image.rgba.begin() + y * row, image.rgba.begin() + (y + 1) * row,
                                 image.rgba.begin() + (h - 1 - y) * row);
            }
        }
        // Puts back the framebuffer of the current frame, so reading a target in the middle of a
        // frame does not divert the drawing that follows.
        gl.BindFramebuffer(GL_FRAMEBUFFER, currentFramebuffer());
        return image;
    }

    // A target of id 0, or one that has been destroyed, leads to the context's own frame.
    GLuint currentFramebuffer() const {
        const auto found = targets.find(target.id);
        return found == targets.end() ? context.frameFramebuffer()
                                      : found->second.buffers.framebuffer.name();
    }

    TextureHandle addTexture(int w, int h, bool singleChannel, std::span<const std::uint8_t> data) {
        // Rows are expected without padding: a 2x3 picture needs 24 bytes in colour and 6 with a
        // single channel. A negative size makes this number meaningless, but the test below
        // refuses it first.
        const std::size_t expected = static_cast<std::size_t>(w) * h * (singleChannel ? 1 : 4);
        if (w <= 0 || h <= 0 || data.size() != expected) {
            Log::error("renderer: texture " + std::to_string(w) + "x" + std::to_string(h) +
                       " needs " + std::to_string(expected) + " bytes, got " +
                       std::to_string(data.size()));
            return {};
        }
        GpuTexture made{gl::Texture(gl), w, h, singleChannel};
        gl.BindTexture(GL_TEXTURE_2D, made.texture.name());
        boundTexture = made.texture.name();
        // By default GL expects rows to start at multiples of 4 bytes. A single-channel row of 5
        // bytes would then be read as 8 and the picture would come out slanted.
        gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl.TexImage2D(GL_TEXTURE_2D, 0, singleChannel ? GL_R8 : GL_RGBA8, w, h, 0,
                      singleChannel ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, data.data());
        // Only level 0 is uploaded, while GL's default minifying filter wants mipmaps; without
        // this setting the texture would count as incomplete.
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Clamping keeps linear filtering at an edge from mixing in texels of the opposite edge.
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        const TextureHandle handle{newId()};
        textures.emplace(handle.id, std::move(made));
        return handle;
    }
};

RendererResult Renderer::create(GraphicsContext& context) {
    if (!context.makeCurrent())
        return {nullptr, "renderer: cannot make the context current"};
    auto state = std::make_unique<State>(context);
    const gl::Api& gl = state->gl;
    const ShaderLanguage language = context.api() == GraphicsApi::openGLES30
                                        ? ShaderLanguage::glslEs300
                                        : ShaderLanguage::glsl330;
    std::string error;
    // Each program is compiled only if the one before it succeeded, so `error` keeps the first
    // failure and the single test of quadProgram covers all four.
    state->meshPrograms[0] = compileProgram(gl, language, meshShader(), {}, error);
    if (state->meshPrograms[0]) {
        state->meshPrograms[1] =
            compileProgram(gl, language, meshShader(), "#define TEXTURED\n", error);
    }
    if (state->meshPrograms[1]) {
        state->spriteProgram = compileProgram(gl, language, spriteShader(), {}, error);
    }
    if (state->spriteProgram) {
        state->quadProgram = compileProgram(gl, language, quadShader(), {}, error);
    }
    if (!state->quadProgram)
        return {nullptr, "renderer: " + error};

    const auto where = [&](const gl::Program& p, const char* name) {
        return gl.GetUniformLocation(p.name(), name);
    };
    for (int textured = 0; textured < 2; ++textured) {
        const gl::Program& m = state->meshPrograms[textured];
        // Looked up for each variant, because two programs need not share locations. A uniform
        // that the linker has dropped gives -1, which glUniform calls ignore.
        state->meshUniforms[textured] = {
            where(m, "uProjection"), where(m, "uToLight"),  where(m, "uLightColor"),
            where(m, "uAmbient"),    where(m, "uLit"),      where(m, "uBend"),
            where(m, "uColor"),      where(m, "uEmission"), where(m, "uTexture"),
            where(m, "uFogColor"),   where(m, "uFog")};
    }
    const gl::Program& s = state->spriteProgram;
    state->spriteUniforms = {where(s, "uView"),     where(s, "uProjection"), where(s, "uBend"),
                             where(s, "uTexture"),  where(s, "uTextured"),   where(s, "uSoftness"),
                             where(s, "uFogColor"), where(s, "uFog")};
    const gl::Program& q = state->quadProgram;
    state->quadUniforms = {where(q, "uScreen"), where(q, "uTexture"), where(q, "uMode")};
    // Samplers read from unit 0, the only unit used here. A program keeps its uniforms, so setting
    // this once is enough. The plain mesh program is left out, being the variant for models
    // without a texture.
    for (const gl::Program* p :
         std::array<const gl::Program*, 3>{&state->meshPrograms[1], &s, &q}) {
        gl.UseProgram(p->name());
        gl.Uniform1i(gl.GetUniformLocation(p->name(), "uTexture"), 0);
    }
    // Leaves no program bound, which matches the initial ProgramInUse::none.
    gl.UseProgram(0);

    const std::uint8_t whitePixel[4] = {255, 255, 255, 255};
    state->white = state->addTexture(1, 1, false, whitePixel);

    flatVertexLayout<SpriteVertex>(gl, state->spriteLayout, state->spriteBuffer);
    // Has to exist before the first createMesh(), since each mesh layout records this very buffer
    // as the source of its instances.
    state->instanceBuffer = gl::Buffer(gl);
    flatVertexLayout<Vertex2D>(gl, state->quadLayout, state->quadBuffer);
    gl.BindVertexArray(0);
    return {std::unique_ptr<Renderer>(new Renderer(std::move(state))), {}};
}

Renderer::Renderer(std::unique_ptr<State> state) : state_(std::move(state)) {}

// This body runs before state_ is destroyed, and it is the destruction of state_ that takes the GL
// objects with it.
Renderer::~Renderer() {
    // GL objects are deleted while the context is current.
    state_->context.makeCurrent();
}

// models

MeshHandle Renderer::mesh(const MeshDescription& description) {
    // Equal descriptions share one upload through their key. A mesh that could not be made is not
    // cached, so the next call tries, and logs, again.
    const std::string key = description.key();
    const auto found = state_->meshCache.find(key);
    if (found != state_->meshCache.end())
        return found->second;
    const MeshHandle made = createMesh(buildMeshGeometry(description));
    if (made)
        state_->meshCache.emplace(key, made);
    return made;
}

MeshHandle Renderer::createMesh(std::span<const MeshVertex> triangles) {
    State& s = *state_;
    // The empty list is refused as well because boundsOf() reads the first vertex.
    if (triangles.empty() || triangles.size() % 3 != 0) {
        Log::error("renderer: a mesh needs whole triangles, got " +
                   std::to_string(triangles.size()) + " vertices");
        return {};
    }
    const IndexedGeometry geometry = shareEqualVertices(triangles);
    GpuMesh gpu{gl::VertexArray(s.gl), gl::Buffer(s.gl), gl::Buffer(s.gl),
                static_cast<GLsizei>(geometry.indices.size()), boundsOf(geometry.vertices)};
    // Bound first, because the attribute setup and the index buffer binding that follow are
    // recorded in the vertex array bound at the time.
    s.gl.BindVertexArray(gpu.layout.name());
    s.gl.BindBuffer(GL_ARRAY_BUFFER, gpu.vertices.name());
    s.gl.BufferData(GL_ARRAY_BUFFER,
                    static_cast<GLsizeiptr>(geometry.vertices.size() * sizeof(MeshVertex)),
                    geometry.vertices.data(), GL_STATIC_DRAW);
    attribute(s.gl, 0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position));
    attribute(s.gl, 1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal));
    attribute(s.gl, 2, 4, sizeof(MeshVertex), offsetof(MeshVertex, color));
    attribute(s.gl, 3, 2, sizeof(MeshVertex), offsetof(MeshVertex, uv));
    // The index buffer binding belongs to the vertex array, which is why it is made while the
    // layout is bound and why drawing needs no further bind.
    s.gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.name());
    s.gl.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                    static_cast<GLsizeiptr>(geometry.indices.size() * sizeof(std::uint32_t)),
                    geometry.indices.data(), GL_STATIC_DRAW);
    // Every mesh reads its instances from the one stream buffer, refilled for each draw.
    s.gl.BindBuffer(GL_ARRAY_BUFFER, s.instanceBuffer.name());
    // A matrix attribute takes one slot per column. Column 2 of the model view goes to attribute 6
    // and starts at byte 32 of the instance.
    for (GLuint column = 0; column < 4; ++column) {
        attribute(s.gl, 4 + column, 4, sizeof(GpuInstance),
                  offsetof(GpuInstance, modelView) + column * 4 * sizeof(float));
        // A divisor of 1 moves the attribute on once per instance instead of once per vertex.
        s.gl.VertexAttribDivisor(4 + column, 1);
    }
    for (GLuint column = 0; column < 3; ++column) {
        // Attributes 8 to 10, three floats each. The normal matrix starts at byte 64, so its
        // column 1 lies at byte 76.
        attribute(s.gl, 8 + column, 3, sizeof(GpuInstance),
                  offsetof(GpuInstance, normalMatrix) + column * 3 * sizeof(float));
        s.gl.VertexAttribDivisor(8 + column, 1);
    }
    attribute(s.gl, 11, 4, sizeof(GpuInstance), offsetof(GpuInstance, tint));
    s.gl.VertexAttribDivisor(11, 1);
    // Unbound so that a later index buffer binding does not end up in this mesh's layout.
    s.gl.BindVertexArray(0);
    const MeshHandle handle{s.newId()};
    s.meshes.emplace(handle.id, std::move(gpu));
    return handle;
}

std::size_t Renderer::cachedMeshCount() const {
    return state_->meshCache.size();
}

// An unknown mesh gives a sphere of radius 0 at its own origin.
MeshBounds Renderer::meshBounds(MeshHandle mesh) const {
    const auto found = state_->meshes.find(mesh.id);
    return found == state_->meshes.end() ? MeshBounds{} : found->second.bounds;
}

// textures

TextureHandle Renderer::createTexture(int width, int height, std::span<const std::uint8_t> rgba) {
    return state_->addTexture(width, height, false, rgba);
}

TextureHandle Renderer::createAlphaTexture(int width, int height,
                                           std::span<const std::uint8_t> alpha) {
    return state_->addTexture(width, height, true, alpha);
}

bool Renderer::updateTexture(TextureHandle texture, int x, int y, int width, int height,
                             std::span<const std::uint8_t> pixels) {
    State& s = *state_;
    const GpuTexture* t = s.texture(texture);
    // The white texture is shared by everything drawn without one of its own, so it can be neither
    // changed here nor destroyed below.
    if (t == nullptr || texture == s.white)
        return false;
    // Negative sizes count as 0 here, so they do not wrap round to a huge number of bytes.
    const std::size_t expected = static_cast<std::size_t>(std::max(width, 0)) *
                                 std::max(height, 0) * (t->singleChannel ? 1 : 4);
    // Room is measured from the far edge: x + width could overflow for a huge x.
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || width > t->width - x ||
        height > t->height - y || pixels.size() != expected) {
        Log::error("renderer: texture update outside the texture or of the wrong size");
        return false;
    }
    // Binding directly bypasses bindTexture(), so the mirror is set by hand.
    s.gl.BindTexture(GL_TEXTURE_2D, t->texture.name());
    s.boundTexture = t->texture.name();
    s.gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    s.gl.TexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, t->singleChannel ? GL_RED : GL_RGBA,
                       GL_UNSIGNED_BYTE, pixels.data());
    return true;
}

void Renderer::destroyTexture(TextureHandle texture) {
    if (texture == state_->white)
        return;
    // A target's picture goes with its target.
    for (const auto& [id, target] : state_->targets) {
        if (target.texture == texture)
            return;
    }
    // GL may give a deleted name to the next texture. If the mirror still held it, bindTexture()
    // would take the new texture for bound and skip it.
    state_->boundTexture = 0;
    state_->textures.erase(texture.id);
}

// render targets

RenderTargetHandle Renderer::createRenderTarget(int width, int height) {
    State& s = *state_;
    if (width <= 0 || height <= 0) {
        Log::error("renderer: a render target needs a positive size");
        return {};
    }
    std::string error;
    gl::RenderBuffers buffers =
        gl::makeRenderBuffers(s.gl, width, height, gl::ColourStorage::texture, error);
    // Making the buffers disturbs the bindings, so the current framebuffer is put back whether or
    // not it worked; hence this stands before the test for failure.
    s.gl.BindFramebuffer(GL_FRAMEBUFFER, s.currentFramebuffer());
    s.boundTexture = 0;
    if (!buffers.framebuffer) {
        Log::error("renderer: " + error);
        return {};
    }
    // The picture gets a handle of its own. Its texture is moved out first, and the rest of the
    // buffers then go into the target entry.
    const TextureHandle picture{s.newId()};
    s.textures.emplace(picture.id,
                       GpuTexture{std::move(buffers.colourTexture), width, height, false});
    const RenderTargetHandle handle{s.newId()};
    s.targets.emplace(handle.id, GpuTarget{std::move(buffers), picture});
    return handle;
}

TextureHandle Renderer::renderTargetTexture(RenderTargetHandle target) const {
    const auto found = state_->targets.find(target.id);
    return found == state_->targets.end() ? TextureHandle{} : found->second.texture;
}

void Renderer::destroyRenderTarget(RenderTargetHandle target) {
    State& s = *state_;
    const auto found = s.targets.find(target.id);
    if (found == s.targets.end())
        return;
    s.textures.erase(found->second.texture.id);
    s.targets.erase(found);
    // The erased texture's name may be reused, so the mirror has to be dropped here too.
    s.boundTexture = 0;
    // If the target was being drawn to, its framebuffer is gone, so drawing moves to the context's
    // frame, which is cleared to black.
    if (s.target == target)
        beginFrame(Color{0, 0, 0, 1});
}

// frame

void Renderer::beginFrame(Color clearColor) {
    State& s = *state_;
    s.context.makeCurrent();
    s.target = {};
    // Size and framebuffer are asked for anew each frame, so a change in the context is picked up
    // here.
    s.beginOn(s.context.frameFramebuffer(), s.context.width(), s.context.height(), false,
              clearColor);
}

void Renderer::beginFrame(RenderTargetHandle target, Color clearColor) {
    State& s = *state_;
    const auto found = s.targets.find(target.id);
    if (found == s.targets.end()) {
        Log::error("renderer: no such render target; drawing to the frame instead");
        beginFrame(clearColor);
        return;
    }
    s.context.makeCurrent();
    s.target = target;
    const gl::RenderBuffers& b = found->second.buffers;
    s.beginOn(b.framebuffer.name(), b.width, b.height, true, clearColor);
}

void Renderer::endFrame() {
    State& s = *state_;
    s.gl.BindVertexArray(0);
    s.gl.Disable(GL_SCISSOR_TEST);
    s.gl.DepthMask(GL_TRUE);
    // Sends the queued commands on without waiting for them. Showing the picture is left to the
    // context's present().
    s.gl.Flush();
}

int Renderer::frameWidth() const {
    return state_->width;
}
int Renderer::frameHeight() const {
    return state_->height;
}

// per-frame settings

void Renderer::setCamera(const Mat4& view, const Mat4& projection) {
    State& s = *state_;
    s.view = view;
    Mat4 flip;
    // Element 5 of the column-major matrix scales y, so -1 turns the picture upside down after
    // projection. This reads `flipped`, so the camera has to be set after beginFrame().
    flip.m[5] = s.flipped ? -1.0f : 1.0f;
    s.projection = flip * projection;
    s.frameUniformsStale = true;
    // A view that mirrors the world (a left-handed scene seen through GL's right-handed view
    // space) turns every triangle's winding round, as drawing a target upside down does.
    const float determinant = view(0, 0) * (view(1, 1) * view(2, 2) - view(1, 2) * view(2, 1)) -
                              view(0, 1) * (view(1, 0) * view(2, 2) - view(1, 2) * view(2, 0)) +
                              view(0, 2) * (view(1, 0) * view(2, 1) - view(1, 1) * view(2, 0));
    // Two reversals cancel out: a mirroring view drawn to a flipped target is counter-clockwise
    // again, and only one of the two alone makes it clockwise.
    s.gl.FrontFace((determinant < 0) != s.flipped ? GL_CW : GL_CCW);
}

// Like the two setters below, this only notes the value; the next use() sends it. It affects the
// draws that follow, not those already made.
void Renderer::setLighting(const Lighting& lighting) {
    state_->lighting = lighting;
    state_->frameUniformsStale = true;
}

void Renderer::setFog(const Fog& fog) {
    state_->fog = fog;
    state_->frameUniformsStale = true;
}

void Renderer::setBend(const WorldBend& bend) {
    state_->bend = bend;
    state_->frameUniformsStale = true;
}

// 3D drawing

void Renderer::drawMesh(MeshHandle mesh, const Material& material, const Mat4& world) {
    const MeshInstance one{world, {1, 1, 1, 1}};
    drawMeshInstances(mesh, material, std::span(&one, 1));
}

void Renderer::drawMeshInstances(MeshHandle mesh, const Material& material,
                                 std::span<const MeshInstance> instances) {
    State& s = *state_;
    if (instances.empty())
        return;
    const auto found = s.meshes.find(mesh.id);
    if (found == s.meshes.end()) {
        if (s.reportedMissing.insert(mesh.id).second) {
            Log::warning("renderer: mesh " + std::to_string(mesh.id) + " does not exist");
        }
        return;
    }
    // A handle that leads nowhere counts as no texture, and the model is drawn with the plain
    // program.
    const bool textured = s.texture(material.texture) != nullptr;
    s.use(textured ? ProgramInUse::texturedMesh : ProgramInUse::mesh);
    const MeshUniforms& u = s.meshUniforms[textured ? 1 : 0];
    s.gl.Uniform4f(u.color, material.color.r, material.color.g, material.color.b, material.color.a);
    s.gl.Uniform3f(u.emission, material.emission.r, material.emission.g, material.emission.b);
    s.gl.Uniform1f(u.lit, material.lit ? 1.0f : 0.0f);
    // Sent only when it differs from the last material's choice; use() sets both the uniform and
    // the flag back to true when it resends.
    if (material.bends != s.meshBendOn) {
        s.setBendUniform(u.bend, material.bends);
        s.meshBendOn = material.bends;
    }
    // Turns fog off for this draw. The end of the method restores it, because use() sends nothing
    // when the next draw keeps the same program.
    if (!material.fogged)
        s.gl.Uniform3f(u.fog, s.fog.start, s.fog.end, 0.0f);
    if (textured)
        s.bindTexture(material.texture);
    // One see-through instance is enough to blend the whole draw, as blending cannot change
    // between instances.
    bool translucent = material.color.a < 1.0f;
    s.instanceScratch.clear();
    for (const MeshInstance& instance : instances) {
        s.instanceScratch.push_back(gpuInstanceOf(instance, s.view));
        translucent = translucent || instance.tint.a < 1.0f;
    }
    if (translucent) {
        s.gl.Enable(GL_BLEND);
        // Colour is weighted by the source's alpha, while alpha itself adds up as coverage: 0.5
        // over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
        s.gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                               GL_ONE_MINUS_SRC_ALPHA);
        // Still tested against depth but not written, so a see-through surface does not hide what
        // is drawn after it.
        s.gl.DepthMask(GL_FALSE);
    }
    s.gl.BindBuffer(GL_ARRAY_BUFFER, s.instanceBuffer.name());
    s.gl.BufferData(GL_ARRAY_BUFFER,
                    static_cast<GLsizeiptr>(s.instanceScratch.size() * sizeof(GpuInstance)),
                    s.instanceScratch.data(), GL_STREAM_DRAW);
    s.gl.BindVertexArray(found->second.layout.name());
    // The null pointer means offset 0 in the index buffer held by the layout.
    s.gl.DrawElementsInstanced(GL_TRIANGLES, found->second.indexCount, GL_UNSIGNED_INT, nullptr,
                               static_cast<GLsizei>(s.instanceScratch.size()));
    ++s.drawCalls;
    // Counts indices, not shared vertices: 36 indices and 10 instances add 360.
    s.drawnVertices += static_cast<long long>(found->second.indexCount) *
                       static_cast<long long>(s.instanceScratch.size());
    if (translucent) {
        s.gl.Disable(GL_BLEND);
        s.gl.DepthMask(GL_TRUE);
    }
    if (!material.fogged)
        s.setFogUniforms(u.fogColor, u.fog);
}

void Renderer::drawParticles(std::span<const ParticleSprite> sprites, TextureHandle texture,
                             bool additive) {
    State& s = *state_;
    if (sprites.empty())
        return;
    // the camera's right and up in world space: rows of the view rotation
    const Vec3 right{s.view(0, 0), s.view(0, 1), s.view(0, 2)};
    const Vec3 up{s.view(1, 0), s.view(1, 1), s.view(1, 2)};
    s.spriteScratch.clear();
    for (const ParticleSprite& p : sprites) {
        s.pushSpriteQuad(p.position, right * (p.size / 2), up * (p.size / 2), p.color);
    }
    s.use(ProgramInUse::sprite);
    s.gl.Uniform1f(s.spriteUniforms.textured, s.texture(texture) ? 1.0f : 0.0f);
    s.gl.Uniform1f(s.spriteUniforms.softness, 0.6f);
    s.bindTexture(texture);
    s.gl.Enable(GL_BLEND);
    // Additive sprites add their weighted colour to what is there, so their order among themselves
    // does not matter. The alpha rule is the same in both modes.
    s.gl.BlendFuncSeparate(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                           GL_ONE_MINUS_SRC_ALPHA);
    s.gl.DepthMask(GL_FALSE);
    // The squares are seen from whichever side they face, so they do not depend on the winding
    // chosen in setCamera().
    s.gl.Disable(GL_CULL_FACE);
    s.drawSprites(s.spriteScratch);
    s.gl.Enable(GL_CULL_FACE);
    s.gl.DepthMask(GL_TRUE);
    s.gl.Disable(GL_BLEND);
}

void Renderer::drawShadow(Vec3 groundPoint, float radius, float opacity) {
    State& s = *state_;
    // Written as a negated test so that a value that is not a number returns here too.
    if (!(radius > 0) || !(opacity > 0))
        return;
    // lifted a little so it does not fight with the ground it lies on
    const Vec3 centre = groundPoint + Vec3{0, 0.02f, 0};
    s.spriteScratch.clear();
    // The half edges run along x and z, which lays the square flat on the ground whatever way the
    // camera looks.
    s.pushSpriteQuad(centre, {radius, 0, 0}, {0, 0, -radius}, {0, 0, 0, clamp01(opacity)});
    s.use(ProgramInUse::sprite);
    s.gl.Uniform1f(s.spriteUniforms.textured, 0.0f);
    s.gl.Uniform1f(s.spriteUniforms.softness, 1.0f);
    s.gl.Enable(GL_BLEND);
    // The factors zero and one for alpha keep the target's own alpha, so a shadow darkens the
    // colour and leaves coverage alone.
    s.gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    s.gl.DepthMask(GL_FALSE);
    s.gl.Disable(GL_CULL_FACE);
    s.drawSprites(s.spriteScratch);
    s.gl.Enable(GL_CULL_FACE);
    s.gl.DepthMask(GL_TRUE);
    s.gl.Disable(GL_BLEND);
}

// 2D drawing

void Renderer::drawQuads2D(std::span<const Quad2D> quads, QuadTexture kind, TextureHandle texture,
                           const Rect* clip) {
    State& s = *state_;
    if (quads.empty())
        return;
    // An empty clip hides everything, so nothing is drawn; a null one means no clipping.
    if (clip != nullptr && (clip->width <= 0 || clip->height <= 0))
        return;
    s.quadScratch.clear();
    for (const Quad2D& q : quads) {
        // Two triangles over corners 0, 1, 2 and 0, 2, 3, which share the diagonal.
        s.quadScratch.insert(s.quadScratch.end(), {q.corners[0], q.corners[1], q.corners[2],
                                                   q.corners[0], q.corners[2], q.corners[3]});
    }
    s.use(ProgramInUse::quad);
    const bool hasTexture = kind != QuadTexture::none && s.texture(texture) != nullptr;
    // The enum's number goes straight to the shader, so the order of QuadTexture matters. If the
    // texture is missing, mode 0 leaves the vertex colour alone.
    s.gl.Uniform1i(s.quadUniforms.mode, hasTexture ? static_cast<int>(kind) : 0);
    s.bindTexture(texture);
    s.gl.Disable(GL_DEPTH_TEST);
    s.gl.Disable(GL_CULL_FACE);
    s.gl.Enable(GL_BLEND);
    s.gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (clip != nullptr) {
        // Edges held inside the frame before the conversion, which is undefined for a clip from
        // far outside it (or not a number); nothing outside the frame is drawn either way.
        const auto edge = [](float at, int limit) {
            return static_cast<int>(std::fmax(0.0, std::fmin(static_cast<double>(at), limit)));
        };
        // Rounded outwards so that partly covered pixels stay: x 10.4 with width 5.2 spans 10 to
        // 16. Holding the far edge at or above the near one keeps the size from going negative,
        // which glScissor rejects.
        const int left = edge(std::floor(clip->x), s.width);
        const int right = std::max(left, edge(std::ceil(clip->x + clip->width), s.width));
        const int low = edge(std::floor(clip->y), s.height);
        const int high = std::max(low, edge(std::ceil(clip->y + clip->height), s.height));
        s.gl.Enable(GL_SCISSOR_TEST);
        // In a flipped target the box is measured from the other end: with height 100, a clip from
        // 10 to 30 starts at 70.
        s.gl.Scissor(left, s.flipped ? s.height - high : low, right - left, high - low);
    }
    s.gl.BindVertexArray(s.quadLayout.name());
    s.gl.BindBuffer(GL_ARRAY_BUFFER, s.quadBuffer.name());
    s.gl.BufferData(GL_ARRAY_BUFFER,
                    static_cast<GLsizeiptr>(s.quadScratch.size() * sizeof(Vertex2D)),
                    s.quadScratch.data(), GL_STREAM_DRAW);
    s.gl.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(s.quadScratch.size()));
    ++s.drawCalls;
    s.drawnVertices += static_cast<long long>(s.quadScratch.size());
    // Switched off even if no clip was set, so the next draw starts with the whole frame.
    s.gl.Disable(GL_SCISSOR_TEST);
    s.gl.Disable(GL_BLEND);
    s.gl.Enable(GL_CULL_FACE);
    s.gl.Enable(GL_DEPTH_TEST);
}

// read-back

Image Renderer::readPixels() const {
    const State& s = *state_;
    // A flipped picture already has its top row first, so read() need not turn it over.
    return s.read(s.currentFramebuffer(), s.width, s.height, s.flipped);
}

Image Renderer::readPixels(RenderTargetHandle target) const {
    const State& s = *state_;
    const auto found = s.targets.find(target.id);
    if (found == s.targets.end())
        return {};
    const gl::RenderBuffers& b = found->second.buffers;
    // Targets are drawn upside down by beginFrame(), so their rows are already in order.
    return s.read(b.framebuffer.name(), b.width, b.height, true);
}

bool Renderer::saveScreenshot(const std::string& path) const {
    std::string error;
    if (writePng(path, readPixels(), error))
        return true;
    Log::error("renderer: " + error);
    return false;
}

int Renderer::drawCalls() const {
    return state_->drawCalls;
}

long long Renderer::drawnVertices() const {
    return state_->drawnVertices;
}

}  // namespace tl
