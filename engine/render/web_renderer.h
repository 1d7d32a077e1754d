#pragma once
// Renderer drawing into the page's canvas through WebGL. Shapes become the same
// feathered triangle meshes as on the SDL window (AaMesh); consecutive shapes with the
// same texture go out in one draw call, and pictures are uploaded once per version.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/aa_mesh.h"
#include "engine/render/renderer.h"

namespace qe {

class WebRenderer final : public Renderer {
 public:
  /// Draws into the canvas found by the CSS `selector` ("#canvas"). Valid() is false when
  /// the page gives no WebGL context (one log line; the game then draws nothing).
  explicit WebRenderer(const std::string& selector);
  ~WebRenderer() override;
  WebRenderer(const WebRenderer&) = delete;
  WebRenderer& operator=(const WebRenderer&) = delete;

  bool Valid() const { return m_context > 0; }
  /// The canvas's backing size in pixels (the page sets it from its CSS size and the
  /// device pixel ratio).
  PxSize Size() const override;
  Image ReadPixels() override;
  std::size_t CachedTextureCount() const { return m_textures.size(); }

 protected:
  void OnBeginFrame(RColor clear) override;
  void OnEndFrame() override;
  void OnClipChanged() override;
  void RasterDiscs(std::span<const DiscInstance> discs) override;
  void RasterLineStrip(std::span<const PxPoint> points, float width, RColor color, bool closed) override;
  void RasterQuad(const PxQuad& quad, const Image* image, const PxRect& source, RColor color) override;

 private:
  struct Texture {
    unsigned name = 0;
    std::uint32_t version = 0;
    int width = 0;
    int height = 0;
    std::uint64_t lastUsed = 0;
  };
  // Interleaved vertex as the shader reads it: position in pixels (y down), uv, colour.
  struct GpuVertex {
    float x, y, u, v;
    float r, g, b, a;
  };

  bool CreateProgram();
  unsigned TextureFor(const Image& image);
  void Use(unsigned texture);
  void Flush();
  void EvictOldTextures();

  int m_context = 0;
  std::string m_selector;
  unsigned m_program = 0;
  unsigned m_buffer = 0;
  unsigned m_indexBuffer = 0;
  unsigned m_white = 0;  // 1x1 white texture for untextured shapes
  int m_sizeUniform = -1;
  AaMesh m_mesh;
  unsigned m_meshTexture = 0;
  std::vector<GpuVertex> m_gpuVertices;
  std::vector<std::uint16_t> m_gpuIndices;
  std::unordered_map<std::uint64_t, Texture> m_textures;
  std::uint64_t m_frame = 0;
  PxSize m_frameSize;
  bool m_clipEmpty = false;
};

}  // namespace qe
