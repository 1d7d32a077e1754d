/*
 * Turns the lists ImGui builds each frame into SDL_RenderGeometryRaw calls, one per visible draw
 * command. Init must succeed first, with an ImGui context current: it uploads the font atlas and
 * gives ImGui the texture that later comes back as a command's texture ID. The texture is owned
 * here but the SDL renderer is only borrowed, so this object must go before the renderer does.
 */
#include "app/live_editor/sdl_imgui_renderer.h"

#include <SDL.h>
#include <imgui.h>

namespace app {

SdlImGuiRenderer::~SdlImGuiRenderer() {
  if (m_font) SDL_DestroyTexture(m_font);
}

bool SdlImGuiRenderer::Init() {
  if (m_font) return true;
  ImGuiIO& io = ImGui::GetIO();
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  // SDL names packed formats from the high byte down, so on a little-endian machine ABGR8888
  // matches ImGui's R, G, B, A byte order.
  m_font = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!m_font) return false;
  SDL_UpdateTexture(m_font, nullptr, pixels, w * 4);
  SDL_SetTextureBlendMode(m_font, SDL_BLENDMODE_BLEND);
  io.Fonts->SetTexID(static_cast<ImTextureID>(m_font));
  return true;
}

void SdlImGuiRenderer::Render(ImDrawData* data) {
  if (!data || data->CmdListsCount == 0) return;
  const ImVec2 scale = data->FramebufferScale;
  const ImVec2 origin = data->DisplayPos;
  // With the renderer scaled to the framebuffer, positions and clips stay in ImGui's points.
  SDL_RenderSetScale(m_renderer, scale.x, scale.y);
  for (int n = 0; n < data->CmdListsCount; ++n) {
    const ImDrawList* list = data->CmdLists[n];
    const ImDrawVert* verts = list->VtxBuffer.Data;
    const ImDrawIdx* indices = list->IdxBuffer.Data;
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      if (cmd.UserCallback) {
        cmd.UserCallback(list, &cmd);
        continue;
      }
      const float x0 = cmd.ClipRect.x - origin.x, y0 = cmd.ClipRect.y - origin.y;
      const float x1 = cmd.ClipRect.z - origin.x, y1 = cmd.ClipRect.w - origin.y;
      if (x1 <= x0 || y1 <= y0) continue;
      // ImGui gives two corners, SDL wants a position and a size: (10, 20) to (110, 70) becomes
      // 10, 20, 100, 50.
      const SDL_Rect clip{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                          static_cast<int>(y1 - y0)};
      SDL_RenderSetClipRect(m_renderer, &clip);
      // ImGui's vertices are laid out as SDL_RenderGeometryRaw reads them (position, uv, colour).
      const ImDrawVert* v = verts + cmd.VtxOffset;
      // Indices count from VtxOffset, so only the vertices after it are passed: 100 with an offset
      // of 40 leaves 60.
      const int count = static_cast<int>(list->VtxBuffer.Size - cmd.VtxOffset);
      SDL_RenderGeometryRaw(m_renderer, static_cast<SDL_Texture*>(cmd.GetTexID()), &v->pos.x, sizeof(ImDrawVert),
                            reinterpret_cast<const SDL_Color*>(&v->col), sizeof(ImDrawVert), &v->uv.x,
                            sizeof(ImDrawVert), count, indices + cmd.IdxOffset, static_cast<int>(cmd.ElemCount),
                            sizeof(ImDrawIdx));
    }
  }
  // Clip and scale are renderer state and would otherwise carry over into later drawing.
  SDL_RenderSetClipRect(m_renderer, nullptr);
  SDL_RenderSetScale(m_renderer, 1.0f, 1.0f);
}

}  // namespace app
