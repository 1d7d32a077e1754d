#pragma once
// Draws Dear ImGui's lists on an SDL_Renderer with SDL_RenderGeometry (the packaged
// ImGui library carries the SDL input backend but not this one).
struct SDL_Renderer;
struct SDL_Texture;
struct ImDrawData;

namespace app {

class SdlImGuiRenderer {
 public:
  explicit SdlImGuiRenderer(SDL_Renderer* renderer) : m_renderer(renderer) {}
  ~SdlImGuiRenderer();
  SdlImGuiRenderer(const SdlImGuiRenderer&) = delete;
  SdlImGuiRenderer& operator=(const SdlImGuiRenderer&) = delete;

  /// Uploads the font atlas once; false when SDL refuses the texture.
  bool Init();
  void Render(ImDrawData* data);

 private:
  SDL_Renderer* m_renderer;
  SDL_Texture* m_font = nullptr;
};

}  // namespace app
