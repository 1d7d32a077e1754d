#include "app/live_editor/sdl_editor_overlay.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui/backends/imgui_impl_sdl.h>

#include "app/live_editor/sdl_imgui_renderer.h"
#include "engine/core/log.h"

namespace app {

SdlInspectorOverlay::SdlInspectorOverlay(SDL_Window* window, SDL_Renderer* renderer)
    : m_window(window), m_renderer(renderer) {}

SdlInspectorOverlay::~SdlInspectorOverlay() {
  if (!m_started) return;
  m_draw.reset();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

// ImGui is set up on first opening, so a run that never opens the inspector never pays for it.
bool SdlInspectorOverlay::Start() {
  if (m_started) return true;
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini next to the game
  ImGui::StyleColorsDark();
  ImGui::GetStyle().Colors[ImGuiCol_WindowBg].w = 1.0f;  // opaque: the game shows no text through it
  ImGui_ImplSDL2_InitForSDLRenderer(m_window);
  m_draw = std::make_unique<SdlImGuiRenderer>(m_renderer);
  if (!m_draw->Init()) {
    qe::LogError("Inspector: the font texture could not be made ({})", SDL_GetError());
    m_draw.reset();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    return false;
  }
  m_started = true;
  return true;
}

void SdlInspectorOverlay::SetOpen(bool open) {
  if (open && !Start()) return;
  m_open = open;
}

bool SdlInspectorOverlay::HandleEvent(const SDL_Event& e) {
  if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F1 && e.key.repeat == 0) {
    SetOpen(!m_open);
    return true;
  }
  if (!m_open) return false;
  ImGui_ImplSDL2_ProcessEvent(&e);
  const ImGuiIO& io = ImGui::GetIO();
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL: return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT: return io.WantCaptureKeyboard;
    default: return false;  // quit, window and touch events always reach the game
  }
}

void SdlInspectorOverlay::Draw(qe::Engine& engine) {
  if (!m_open) return;
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  m_panels.Draw(engine);
  ImGui::Render();
  m_draw->Render(ImGui::GetDrawData());
}

}  // namespace app
