#include "engine/text/font_library.h"

#include "engine/core/content_root.h"

// In the browser the page shapes and draws text with the fonts it has, so the library
// holds no faces of its own; it exists so that the text renderer and its callers are
// the same on every platform.
namespace qe {

struct FontLibrary::Face {};

FontLibrary::FontLibrary(std::string folder) : m_folder(std::move(folder)) {}

FontLibrary::~FontLibrary() = default;

std::string FontLibrary::DefaultFolder() { return (ContentRoot() / "fonts").string(); }

bool FontLibrary::CanDrawText() const { return true; }

FaceId FontLibrary::FaceFor(Script, HanVariant) const { return kNoFace; }

bool FontLibrary::HasGlyph(FaceId, char32_t) const { return false; }

TTF_Font* FontLibrary::Open(FaceId, int) const { return nullptr; }

}  // namespace qe
