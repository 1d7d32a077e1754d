/*
 * Collects antialiased shapes into one triangle mesh and hands it to SDL when something forces a
 * break: another texture, a new clip, a read-back or the end of the frame. The Raster methods only
 * add to the mesh, after Use has made sure the pending shapes share their texture; Flush converts
 * and draws them. Shapes arrive with y pointing up, so both Flush and the clip code flip y for
 * SDL.
 */
#include "engine/render/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/log.h"
#include "engine/render/sdl_window.h"

namespace qe {

namespace {

// Clamping comes first so that out-of-range colours saturate instead of wrapping; the added half
// rounds, so 0.5 gives 127.5 + 0.5 = 128.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

// The texture cache is built from m_renderer, which works because m_renderer is declared before
// it. The window keeps ownership of the handle.
SdlRenderer::SdlRenderer(SdlWindow& window) : m_renderer(window.RendererHandle()), m_textures(m_renderer) {
  m_height = Size().height;
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(m_renderer, &info) == 0 && info.name && std::string_view(info.name) == "software") {
    // SDL's own triangle filler samples pixels at their corner, half a pixel off the
    // centre that GPUs (and the software backend) use: move the geometry to match.
    m_sampleOffset = 0.5f;
  }
}

SdlRenderer::~SdlRenderer() = default;

PxSize SdlRenderer::Size() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(m_renderer, &w, &h);
  return {w, h};
}

void SdlRenderer::OnBeginFrame(RColor clear) {
  m_mesh.Clear();
  m_meshTexture = nullptr;
  m_height = Size().height;
  SDL_RenderSetClipRect(m_renderer, nullptr);
  SDL_SetRenderDrawColor(m_renderer, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
  SDL_RenderClear(m_renderer);
}

void SdlRenderer::OnEndFrame() {
  // The order matters: pending shapes go out before the hook so its drawing lands on top, and
  // textures are evicted only once no pending mesh can refer to them.
  Flush();
  if (m_beforePresent) {
    SDL_RenderSetClipRect(m_renderer, nullptr);
    m_beforePresent();
  }
  SDL_RenderPresent(m_renderer);
  m_textures.EndFrame();
}

void SdlRenderer::OnClipChanged() {
  // Pending shapes were added under the old clip, so they must be drawn before SDL's clip changes.
  Flush();
  const auto& clip = CurrentClip();
  m_clipEmpty = false;
  if (!clip) {
    SDL_RenderSetClipRect(m_renderer, nullptr);
    return;
  }
  const PxSize size = Size();
  // Same snapping as the software backend: edges to the nearest pixel boundary, y flipped.
  const int x0 = std::clamp(static_cast<int>(std::lround(clip->x)), 0, size.width);
  const int x1 = std::clamp(static_cast<int>(std::lround(clip->x + clip->w)), 0, size.width);
  const int y0 = std::clamp(static_cast<int>(std::lround(clip->y)), 0, size.height);
  const int y1 = std::clamp(static_cast<int>(std::lround(clip->y + clip->h)), 0, size.height);
  if (x1 <= x0 || y1 <= y0) {
    // SDL's clip stays as it was; the Raster methods check this flag and drop their shapes.
    m_clipEmpty = true;  // SDL would treat an empty rectangle as no clipping at all
    return;
  }
  // SDL counts rows from the top, so the clip's upper edge becomes its y. With height 100, a clip
  // at y 10 and 20 high has y1 = 30 and starts at row 70.
  const SDL_Rect r{x0, size.height - y1, x1 - x0, y1 - y0};
  SDL_RenderSetClipRect(m_renderer, &r);
}

void SdlRenderer::Use(SDL_Texture* texture) {
  if (texture != m_meshTexture) {
    // Flush draws with m_meshTexture, so it has to run before the new texture is stored.
    Flush();
    m_meshTexture = texture;
  }
}

void SdlRenderer::Flush() {
  if (m_mesh.Empty()) return;
  const auto& verts = m_mesh.Vertices();
  m_sdlVertices.resize(verts.size());
  const float h = static_cast<float>(m_height);
  for (std::size_t i = 0; i < verts.size(); ++i) {
    const MeshVertex& v = verts[i];
    // With height 100, a point at y 30 lands at 70, or at 70.5 when the sample offset is 0.5.
    m_sdlVertices[i] = SDL_Vertex{SDL_FPoint{v.pos.x + m_sampleOffset, h - v.pos.y + m_sampleOffset},
                                  SDL_Color{ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)},
                                  SDL_FPoint{v.uv.x, v.uv.y}};
  }
  const auto& idx = m_mesh.Indices();
  if (SDL_RenderGeometry(m_renderer, m_meshTexture, m_sdlVertices.data(), static_cast<int>(m_sdlVertices.size()),
                         idx.data(), static_cast<int>(idx.size())) != 0) {
    LogError("render: drawing {} triangles failed: {}", idx.size() / 3, SDL_GetError());
  }
  // Cleared after a failure too: the batch is dropped, not retried.
  m_mesh.Clear();
}

void SdlRenderer::RasterDiscs(std::span<const DiscInstance> discs) {
  if (m_clipEmpty) return;
  Use(nullptr);
  for (const DiscInstance& d : discs) m_mesh.AddDisc(d);
}

void SdlRenderer::RasterLineStrip(std::span<const PxPoint> points, float width, RColor color, bool closed) {
  if (m_clipEmpty) return;
  Use(nullptr);
  m_mesh.AddLineStrip(points, width, color, closed);
}

void SdlRenderer::RasterQuad(const PxQuad& quad, const Image* image, const PxRect& source, RColor color) {
  if (m_clipEmpty) return;
  SDL_Texture* texture = nullptr;
  if (image) {
    texture = m_textures.Get(*image);
    // Without its texture the quad is skipped; passing null on would paint a solid rectangle.
    if (!texture) return;
  }
  Use(texture);
  m_mesh.AddQuad(quad, source, color);
}

Image SdlRenderer::ReadPixels() {
  // Shapes still waiting in the mesh would otherwise be absent from the picture.
  Flush();
  const PxSize size = Size();
  Image image(size.width, size.height);
  if (image.Empty()) return image;
  // Read the whole target, whatever the clip.
  SDL_Rect clip;
  const bool clipped = SDL_RenderIsClipEnabled(m_renderer);
  if (clipped) SDL_RenderGetClipRect(m_renderer, &clip);
  SDL_RenderSetClipRect(m_renderer, nullptr);
  if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), size.width * 4) != 0) {
    LogError("render: cannot read back the frame: {}", SDL_GetError());
  }
  // Put back so that shapes drawn later in the frame stay clipped.
  if (clipped) SDL_RenderSetClipRect(m_renderer, &clip);
  return image;
}

}  // namespace qe
