/*
 * Gathers shapes into one triangle mesh on the CPU and sends it to WebGL in as few draw calls as
 * it can. The Raster methods add to the mesh after Use has named the texture; Flush converts the
 * mesh to GPU vertices, draws it and empties it. Whatever a pending batch depends on, such as its
 * texture, that texture's pixels or the clip, may change only after a Flush. The constructor must
 * get a context and a program first; without them m_context is 0 and Flush discards the mesh.
 */
#include "engine/render/web_renderer.h"

#include <GLES2/gl2.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace qe {

namespace {

// Textures unused for this many frames are dropped (text runs that went away).
constexpr std::uint64_t kEvictAfterFrames = 120;
// Index buffers are 16-bit on WebGL 1: a batch is sent before it outgrows them.
constexpr std::size_t kMaxBatchVertices = 65000;

// Flush hands over y measured downwards, and this turns it up again for clip space. With a height
// of 600, engine y 150 arrives as 450 and gives 1 - 450 / 600 * 2 = -0.5, a quarter of the way up.
constexpr const char* kVertexShader = R"(
attribute vec2 aPos;
attribute vec2 aUv;
attribute vec4 aColor;
uniform vec2 uSize;
varying vec2 vUv;
varying vec4 vColor;
void main() {
  vec2 clip = vec2(aPos.x / uSize.x * 2.0 - 1.0, 1.0 - aPos.y / uSize.y * 2.0);
  gl_Position = vec4(clip, 0.0, 1.0);
  vUv = aUv;
  vColor = aColor;
})";

// Pictures are kept with straight alpha; the output is premultiplied for the blend.
constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D uTexture;
varying vec2 vUv;
varying vec4 vColor;
void main() {
  vec4 t = texture2D(uTexture, vUv) * vColor;
  gl_FragColor = vec4(t.rgb * t.a, t.a);
})";

unsigned Compile(GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[512] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    LogError("render: a WebGL shader does not compile: {}", log);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

WebRenderer::WebRenderer(const std::string& selector) : m_selector(selector) {
  EmscriptenWebGLContextAttributes attrs;
  emscripten_webgl_init_context_attributes(&attrs);
  attrs.alpha = false;
  attrs.antialias = false;  // edges are feathered by the meshes themselves
  attrs.premultipliedAlpha = true;
  attrs.preserveDrawingBuffer = true;  // screenshots read the last frame
  // app/web/page.js makes the context early with these same attributes.
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE ctx = emscripten_webgl_create_context(selector.c_str(), &attrs);
  if (ctx <= 0) {
    LogError("render: the page gives no WebGL context for {} ({})", selector, static_cast<int>(ctx));
    return;
  }
  m_context = static_cast<int>(ctx);
  emscripten_webgl_make_context_current(ctx);
  // On failure m_context goes back to 0, so that Valid() is false and the destructor leaves the
  // destroyed context alone.
  if (!CreateProgram()) {
    emscripten_webgl_destroy_context(ctx);
    m_context = 0;
    return;
  }
  glGenBuffers(1, &m_buffer);
  glGenBuffers(1, &m_indexBuffer);
  glGenTextures(1, &m_white);
  glBindTexture(GL_TEXTURE_2D, m_white);
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glEnable(GL_BLEND);
  // The fragment shader has already multiplied colour by alpha, so the source factor is ONE;
  // GL_SRC_ALPHA would apply alpha twice. Red at alpha 0.5 leaves the shader as (0.5, 0, 0, 0.5)
  // and over white gives (1, 0.5, 0.5).
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
}

WebRenderer::~WebRenderer() {
  if (m_context <= 0) return;
  emscripten_webgl_make_context_current(m_context);
  for (auto& [id, t] : m_textures) glDeleteTextures(1, &t.name);
  glDeleteTextures(1, &m_white);
  glDeleteBuffers(1, &m_buffer);
  glDeleteBuffers(1, &m_indexBuffer);
  glDeleteProgram(m_program);
  emscripten_webgl_destroy_context(m_context);
}

bool WebRenderer::CreateProgram() {
  const unsigned vs = Compile(GL_VERTEX_SHADER, kVertexShader);
  const unsigned fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
  if (!vs || !fs) return false;
  m_program = glCreateProgram();
  glAttachShader(m_program, vs);
  glAttachShader(m_program, fs);
  // Locations are bound before linking, since a binding takes effect only at link time. Flush
  // relies on these numbers: 0 position, 1 uv, 2 colour.
  glBindAttribLocation(m_program, 0, "aPos");
  glBindAttribLocation(m_program, 1, "aUv");
  glBindAttribLocation(m_program, 2, "aColor");
  glLinkProgram(m_program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(m_program, GL_LINK_STATUS, &ok);
  if (!ok) {
    LogError("render: the WebGL program does not link");
    return false;
  }
  glUseProgram(m_program);
  m_sizeUniform = glGetUniformLocation(m_program, "uSize");
  glUniform1i(glGetUniformLocation(m_program, "uTexture"), 0);
  return true;
}

PxSize WebRenderer::Size() const {
  int w = 0, h = 0;
  if (m_context > 0) emscripten_webgl_get_drawing_buffer_size(m_context, &w, &h);
  return {w, h};
}

void WebRenderer::OnBeginFrame(RColor clear) {
  m_mesh.Clear();
  m_meshTexture = 0;
  if (m_context <= 0) return;
  emscripten_webgl_make_context_current(m_context);
  // The size is read once per frame and kept: uSize below and the y flip in Flush must use the
  // same height, or shapes would shift vertically. The scissor test goes off before glClear, which
  // would otherwise clear only inside the last clip.
  m_frameSize = Size();
  glViewport(0, 0, m_frameSize.width, m_frameSize.height);
  glDisable(GL_SCISSOR_TEST);
  m_clipEmpty = false;
  glClearColor(clear.r, clear.g, clear.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glUseProgram(m_program);
  glUniform2f(m_sizeUniform, static_cast<float>(m_frameSize.width), static_cast<float>(m_frameSize.height));
}

void WebRenderer::OnEndFrame() {
  Flush();
  ++m_frame;
  EvictOldTextures();
  // The browser presents the canvas when the frame callback returns.
}

void WebRenderer::OnClipChanged() {
  Flush();
  m_clipEmpty = false;
  const auto& clip = CurrentClip();
  if (!clip) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  // Same snapping as the other backends: edges to the nearest pixel boundary. GL's
  // scissor box has its origin at the bottom-left, like the engine's pixels.
  const int x0 = std::clamp(static_cast<int>(std::lround(clip->x)), 0, m_frameSize.width);
  // Both edges are rounded, not the width, so clips that share an edge meet without gap or
  // overlap. With x 10.4 and w 5.3 the edges are 10 and 16 (from 15.7), 6 pixels apart, where a
  // rounded width would give 5.
  const int x1 = std::clamp(static_cast<int>(std::lround(clip->x + clip->w)), 0, m_frameSize.width);
  const int y0 = std::clamp(static_cast<int>(std::lround(clip->y)), 0, m_frameSize.height);
  const int y1 = std::clamp(static_cast<int>(std::lround(clip->y + clip->h)), 0, m_frameSize.height);
  // A clip without pixels leaves the scissor as it was; m_clipEmpty makes the Raster methods add
  // nothing until the clip changes or a new frame begins.
  if (x1 <= x0 || y1 <= y0) {
    m_clipEmpty = true;
    return;
  }
  glEnable(GL_SCISSOR_TEST);
  glScissor(x0, y0, x1 - x0, y1 - y0);
}

// Finds or uploads the picture's texture; 0 means the picture is empty. A changed version reuses
// the GL name and replaces its pixels, so the map keeps one texture per image id.
unsigned WebRenderer::TextureFor(const Image& image) {
  if (image.Empty()) return 0;
  auto it = m_textures.find(image.id);
  if (it != m_textures.end() && it->second.version == image.version) {
    it->second.lastUsed = m_frame;
    return it->second.name;
  }
  Flush();  // the pending batch may still sample the old pixels
  Texture t = it != m_textures.end() ? it->second : Texture{};
  if (!t.name) glGenTextures(1, &t.name);
  glBindTexture(GL_TEXTURE_2D, t.name);
  // The default minifying filter reads mipmaps, which are not made here; the texture would then
  // sample as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Pictures of any size: WebGL 1 allows those without mipmaps when they clamp.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  t.version = image.version;
  t.width = image.width;
  t.height = image.height;
  t.lastUsed = m_frame;
  m_textures[image.id] = t;
  return t.name;
}

void WebRenderer::EvictOldTextures() {
  std::erase_if(m_textures, [&](auto& kv) {
    // OnEndFrame has just advanced m_frame, so a texture last used in frame 10 is kept while
    // m_frame is at most 130 and dropped at 131.
    if (m_frame - kv.second.lastUsed <= kEvictAfterFrames) return false;
    glDeleteTextures(1, &kv.second.name);
    return true;
  });
}

void WebRenderer::Use(unsigned texture) {
  if (texture != m_meshTexture || m_mesh.Vertices().size() > kMaxBatchVertices) {
    Flush();
    m_meshTexture = texture;
  }
}

void WebRenderer::Flush() {
  if (m_mesh.Empty() || m_context <= 0) {
    m_mesh.Clear();
    return;
  }
  const auto& verts = m_mesh.Vertices();
  const auto& idx = m_mesh.Indices();
  const float h = static_cast<float>(m_frameSize.height);
  m_gpuVertices.resize(verts.size());
  for (std::size_t i = 0; i < verts.size(); ++i) {
    const MeshVertex& v = verts[i];
    m_gpuVertices[i] = {v.pos.x, h - v.pos.y, v.uv.x, v.uv.y, v.color.r, v.color.g, v.color.b, v.color.a};
  }
  m_gpuIndices.resize(idx.size());
  for (std::size_t i = 0; i < idx.size(); ++i) m_gpuIndices[i] = static_cast<std::uint16_t>(idx[i]);

  // Texture 0 stands for untextured shapes. Multiplying by a white texel leaves the vertex colour
  // unchanged, so one shader program serves both kinds.
  glBindTexture(GL_TEXTURE_2D, m_meshTexture ? m_meshTexture : m_white);
  glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_gpuVertices.size() * sizeof(GpuVertex)),
               m_gpuVertices.data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_gpuIndices.size() * sizeof(std::uint16_t)),
               m_gpuIndices.data(), GL_STREAM_DRAW);
  // Offsets follow GpuVertex: eight floats of 4 bytes give a stride of 32, with uv at byte 8 and
  // colour at byte 16. Reordering its fields means changing the three pointer calls below.
  const GLsizei stride = sizeof(GpuVertex);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(2 * sizeof(float)));
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(4 * sizeof(float)));
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_gpuIndices.size()), GL_UNSIGNED_SHORT, nullptr);
  m_mesh.Clear();
}

void WebRenderer::RasterDiscs(std::span<const DiscInstance> discs) {
  if (m_clipEmpty) return;
  Use(0);
  for (const DiscInstance& d : discs) m_mesh.AddDisc(d);
}

void WebRenderer::RasterLineStrip(std::span<const PxPoint> points, float width, RColor color, bool closed) {
  if (m_clipEmpty) return;
  Use(0);
  m_mesh.AddLineStrip(points, width, color, closed);
}

void WebRenderer::RasterQuad(const PxQuad& quad, const Image* image, const PxRect& source, RColor color) {
  if (m_clipEmpty) return;
  unsigned texture = 0;
  if (image) {
    texture = TextureFor(*image);
    // Passing 0 on to Use would select the white texture and draw a solid quad for an empty
    // picture instead of nothing.
    if (!texture) return;
  }
  Use(texture);
  m_mesh.AddQuad(quad, source, color);
}

Image WebRenderer::ReadPixels() {
  Flush();
  const PxSize size = Size();
  Image image(size.width, size.height);
  if (image.Empty() || m_context <= 0) return image;
  glReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  // GL reads rows bottom to top; images keep them top to bottom.
  const std::size_t row = static_cast<std::size_t>(size.width) * 4;
  std::vector<std::uint8_t> tmp(row);
  // Swaps rows from both ends towards the middle. With a height of 5 the pairs are 0 and 4, then 1
  // and 3; row 2 is already in place.
  for (int y = 0; y < size.height / 2; ++y) {
    std::uint8_t* a = image.rgba.data() + y * row;
    std::uint8_t* b = image.rgba.data() + (size.height - 1 - y) * row;
    std::copy(a, a + row, tmp.data());
    std::copy(b, b + row, a);
    std::copy(tmp.data(), tmp.data() + row, b);
  }
  return image;
}

}  // namespace qe
