/*
 * Turns a JSON manifest into a table of font faces and picks, for a script or a cluster of
 * characters, a face that can draw it. Construction starts SDL_ttf and fills the table without
 * opening a font; lookups open fonts on demand and remember the outcome in the shared face
 * records. Every choice passes through Usable, which probes a face once, so a broken font drops
 * out and the next candidate is taken. Lookups are const yet change those records without a lock,
 * so calls on one library must not overlap.
 */
#include "engine/text/font_library.h"

#include "engine/core/content_root.h"
#include "engine/core/file_contents.h"
#include "engine/core/log.h"

#include <SDL2/SDL_ttf.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace qe {

namespace {

/// Glyph coverage does not depend on the size, so one small face answers HasGlyph.
constexpr int kProbeSize = 16;
// Open clamps to this, so a request for 5000 pixels gets the 1024 font and shares its cache entry.
constexpr int kMaxPixelSize = 1024;

// These are the keys looked up inside the manifest's "han" object, so changing one means changing
// fonts.json too.
const char* HanKey(HanVariant variant) {
  switch (variant) {
    case HanVariant::SimplifiedChinese: return "zh-Hans";
    case HanVariant::TraditionalChinese: return "zh-Hant";
    case HanVariant::Japanese: return "ja";
    case HanVariant::Korean: return "ko";
    case HanVariant::Auto: break;
  }
  return "zh-Hans";
}

}  // namespace

// A face is untried, usable or failed. A failure at one size is final and rules out the whole
// face, though sizes opened earlier stay in the map, which owns them until the library is
// destroyed.
struct FontLibrary::Face {
  std::string file;  ///< as written in the manifest
  std::string path;
  std::string role;  ///< what the manifest uses it for, for log lines
  std::map<int, TTF_Font*> sizes;
  bool tried = false;
  bool failed = false;
};

// Kana decides at once, but Hangul is only noted because kana may still follow: Hangul then kana
// gives Japanese, Hangul with Han gives Korean, and Han alone or empty text gives simplified
// Chinese.
HanVariant ResolveHanVariant(HanVariant variant, std::u32string_view text) {
  if (variant != HanVariant::Auto) return variant;
  bool hangul = false;
  for (char32_t cp : text) {
    const Script script = ScriptOf(cp);
    if (script == Script::Kana) return HanVariant::Japanese;
    hangul = hangul || script == Script::Hangul;
  }
  return hangul ? HanVariant::Korean : HanVariant::SimplifiedChinese;
}

FontLibrary::FontLibrary(std::string folder) : m_folder(std::move(folder)) {
  if (TTF_Init() != 0) {
    LogError("text: SDL_ttf could not start: {}", TTF_GetError());
    return;
  }
  m_ttfReady = true;
  LoadManifest();
}

FontLibrary::~FontLibrary() {
  // The fonts must be closed while SDL_ttf is still running, so this comes before TTF_Quit.
  for (auto& face : m_faces) {
    for (auto& [size, font] : face->sizes) TTF_CloseFont(font);
  }
  m_faces.clear();
  if (m_ttfReady) TTF_Quit();
}

bool FontLibrary::CanDrawText() const { return FaceCount() > 0; }

std::string FontLibrary::DefaultFolder() { return (ContentRoot() / "fonts").string(); }

FaceId FontLibrary::AddFace(const std::string& file, const std::string& role) {
  // Scripts that name the same file share one face and its open sizes. The match is on the
  // manifest's spelling, so two spellings of one path make two faces.
  for (FaceId id = 0; id < FaceCount(); ++id) {
    if (m_faces[id]->file == file) {
      m_faces[id]->role += ", " + role;
      return id;
    }
  }
  auto face = std::make_unique<Face>();
  face->file = file;
  face->path = std::filesystem::path(file).is_absolute() ? file : m_folder + "/" + file;
  face->role = role;
  m_faces.push_back(std::move(face));
  return FaceCount() - 1;
}

void FontLibrary::LoadManifest() {
  const std::string path = m_folder + "/fonts.json";
  std::string why;
  const std::optional<std::string> text = ReadFileContents(path, why);
  if (!text) {
    if (std::error_code ec; !std::filesystem::exists(path, ec)) {
      LogError("text: font manifest {} is missing; no text will be drawn", path);
    } else {
      LogError("text: font manifest {} cannot be read (it {}); no text will be drawn", path, why);
    }
    return;
  }
  nlohmann::json manifest = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
  // With exceptions off, malformed JSON yields a discarded value, which is not an object either,
  // so this test catches both cases.
  if (!manifest.is_object()) {
    LogError("text: font manifest {} is not a JSON object; no text will be drawn", path);
    return;
  }
  for (int s = 0; s < kScriptCount; ++s) {
    const Script script = static_cast<Script>(s);
    // Han has one font per language and is read from the "han" object below.
    if (script == Script::Han) continue;
    const auto it = manifest.find(ScriptName(script));
    if (it == manifest.end()) continue;
    if (!it->is_string()) {
      LogWarning("text: font manifest entry '{}' is not a file name", ScriptName(script));
      continue;
    }
    m_byScript[s] = AddFace(it->get<std::string>(), ScriptName(script));
  }
  if (const auto han = manifest.find("han"); han != manifest.end() && han->is_object()) {
    for (HanVariant v : {HanVariant::SimplifiedChinese, HanVariant::TraditionalChinese, HanVariant::Japanese,
                         HanVariant::Korean}) {
      const auto it = han->find(HanKey(v));
      if (it != han->end() && it->is_string()) {
        // The slot for Auto is never filled; FaceFor maps Auto to simplified Chinese before it
        // indexes.
        m_han[static_cast<int>(v)] = AddFace(it->get<std::string>(), std::string("han ") + HanKey(v));
      }
    }
  }
  if (m_byScript[static_cast<int>(Script::Latin)] == kNoFace) {
    LogError("text: font manifest {} names no Latin font", path);
  }
  // Fallback order: Latin first, then the faces in the order they were listed.
  const FaceId latin = m_byScript[static_cast<int>(Script::Latin)];
  // With faces 0, 1, 2 and Latin at 1 the order is 1, 0, 2. Without a Latin face it is simply 0,
  // 1, 2.
  if (latin != kNoFace) m_fallbackOrder.push_back(latin);
  for (FaceId id = 0; id < FaceCount(); ++id) {
    if (id != latin) m_fallbackOrder.push_back(id);
  }
}

TTF_Font* FontLibrary::Open(FaceId id, int pixelSize) const {
  if (id < 0 || id >= FaceCount()) return nullptr;
  Face& face = *m_faces[id];
  if (face.failed) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  if (const auto it = face.sizes.find(pixelSize); it != face.sizes.end()) return it->second;
  // A folder or a FIFO named in the manifest is refused before the font library opens it.
  std::string why;
  TTF_Font* font = IsRegularInputFile(face.path, why) ? TTF_OpenFont(face.path.c_str(), pixelSize) : nullptr;
  // A reason given by the file check is kept; SDL_ttf's error is asked for only when there is
  // none.
  if (!font && why.empty()) why = TTF_GetError();
  face.tried = true;
  if (!font) {
    face.failed = true;
    const bool latin = id == m_byScript[static_cast<int>(Script::Latin)];
    LogWarning("text: font {} ({}) cannot be opened: {}; drawing with {} instead", face.path, face.role, why,
               latin ? "the other bundled fonts" : "the Latin font");
    return nullptr;
  }
  // Light hinting snaps only vertically, which keeps the shapes of complex scripts.
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  face.sizes.emplace(pixelSize, font);
  return font;
}

// Takes kNoFace or a valid id, since it indexes the table unchecked. After the first attempt at
// any size, the answer comes from the flags alone.
FaceId FontLibrary::Usable(FaceId id) const {
  if (id == kNoFace) return kNoFace;
  if (!m_faces[id]->tried) Open(id, kProbeSize);
  return m_faces[id]->failed ? kNoFace : id;
}

FaceId FontLibrary::FaceFor(Script script, HanVariant han) const {
  if (script == Script::Han) {
    const HanVariant v = han == HanVariant::Auto ? HanVariant::SimplifiedChinese : han;
    // Another region's forms are closer than a Latin box.
    for (HanVariant candidate : {v, HanVariant::SimplifiedChinese, HanVariant::TraditionalChinese,
                                 HanVariant::Japanese, HanVariant::Korean}) {
      // The requested variant comes up twice in the list, which costs nothing because its second
      // check only reads the flags.
      if (FaceId id = Usable(m_han[static_cast<int>(candidate)]); id != kNoFace) return id;
    }
  } else if (FaceId id = Usable(m_byScript[static_cast<int>(script)]); id != kNoFace) {
    return id;
  }
  const int s = static_cast<int>(script);
  // Separates a script the manifest leaves out, warned about here once per script, from a listed
  // font that failed, which Open has already logged.
  const bool unlisted = script == Script::Han ? std::all_of(std::begin(m_han), std::end(m_han),
                                                            [](FaceId id) { return id == kNoFace; })
                                              : m_byScript[s] == kNoFace;
  if (unlisted && !m_warnedUnlisted[s] && FaceCount() > 0) {
    m_warnedUnlisted[s] = true;
    LogWarning("text: the font manifest in {} lists no font for {}; drawing with the Latin font", m_folder,
               ScriptName(script));
  }
  for (FaceId id : m_fallbackOrder) {
    if (Usable(id) != kNoFace) return id;
  }
  return kNoFace;
}

bool FontLibrary::HasGlyph(FaceId id, char32_t cp) const {
  if (Usable(id) == kNoFace) return false;
  const Face& face = *m_faces[id];
  // Usable has just confirmed that at least one size is open, so begin() is valid; any size will
  // do.
  TTF_Font* font = face.sizes.begin()->second;
  return TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp)) != 0;
}

FaceId FontLibrary::FaceForCluster(FaceId preferred, std::u32string_view cluster, HanVariant han) const {
  const auto hasAll = [&](FaceId id) {
    // Default-ignorable characters, such as joiners, need no glyph and must not push a cluster to
    // another face. An empty cluster passes, so it keeps the preferred face.
    return std::all_of(cluster.begin(), cluster.end(),
                       [&](char32_t cp) { return IsDefaultIgnorable(cp) || HasGlyph(id, cp); });
  };
  if (preferred != kNoFace && hasAll(preferred)) return preferred;
  // The Latin face first, then the caller's Han face, so CJK punctuation keeps its language's forms.
  const FaceId latin = FaceFor(Script::Latin, han);
  if (latin != kNoFace && latin != preferred && hasAll(latin)) return latin;
  const FaceId hanFace = FaceFor(Script::Han, han);
  if (hanFace != kNoFace && hanFace != preferred && hasAll(hanFace)) return hanFace;
  // With preferred 2, Latin 0 and Han 3, the faces are tried as 2, 0, 3 and then in fallback
  // order. One face must cover the whole cluster, so a base and its marks are never split between
  // fonts.
  for (FaceId id : m_fallbackOrder) {
    if (id != preferred && Usable(id) != kNoFace && hasAll(id)) return id;
  }
  return preferred;
}

// The reference stays valid for the library's lifetime: faces are held by pointer and none is
// removed before destruction. Ids out of range, kNoFace included, get the static placeholder.
const std::string& FontLibrary::FileName(FaceId id) const {
  static const std::string none = "(none)";
  return id >= 0 && id < FaceCount() ? m_faces[id]->file : none;
}

}  // namespace qe
