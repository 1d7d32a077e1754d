#pragma once
// Renderer drawing into an SdlWindow through SDL_Renderer. Shapes become triangle
// meshes with a feathered 1 px edge (AaMesh) sent with SDL_RenderGeometry; consecutive
// shapes with the same texture go out in one call.
#include <functional>
#include <vector>

#include "engine/render/aa_mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_texture_cache.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace qe {

class SdlWindow;

class SdlRenderer final : public Renderer {
 public:
  /// Draws into `window`, which must outlive this renderer.
  explicit SdlRenderer(SdlWindow& window);
  ~SdlRenderer() override;

  PxSize Size() const override;
  /// The frame drawn so far; call it before EndFrame, which presents and discards the back buffer.
  Image ReadPixels() override;
  std::size_t CachedTextureCount() const { return m_textures.Count(); }
  /// Called at EndFrame after the frame's shapes went out and before it is presented:
  /// a tool overlay drawing straight on the SDL renderer goes on top there.
  void SetBeforePresent(std::function<void()> hook) { m_beforePresent = std::move(hook); }

 protected:
  void OnBeginFrame(RColor clear) override;
  void OnEndFrame() override;
  void OnClipChanged() override;
  void RasterDiscs(std::span<const DiscInstance> discs) override;
  void RasterLineStrip(std::span<const PxPoint> points, float width, RColor color, bool closed) override;
  void RasterQuad(const PxQuad& quad, const Image* image, const PxRect& source, RColor color) override;

 private:
  /// Starts collecting shapes for `texture` (null: untextured), sending what was pending first.
  void Use(SDL_Texture* texture);
  void Flush();

  SDL_Renderer* m_renderer;
  SdlTextureCache m_textures;
  AaMesh m_mesh;
  SDL_Texture* m_meshTexture = nullptr;
  std::vector<SDL_Vertex> m_sdlVertices;
  int m_height = 0;  // target height at the start of the frame, to flip y
  bool m_clipEmpty = false;
  float m_sampleOffset = 0.0f;
  std::function<void()> m_beforePresent;  // where the driver samples a pixel, relative to its centre
};

}  // namespace qe
