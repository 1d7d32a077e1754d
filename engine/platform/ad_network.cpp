/*
 * Maps ad kinds to their text names and back; parsing compares against the same name table,
 * case-sensitively, so both directions agree.
 */
#include "engine/platform/ad_network.h"

namespace qe {

const char* AdKindName(AdKind kind) {
  switch (kind) {
    case AdKind::Banner: return "banner";
    case AdKind::Interstitial: return "interstitial";
    case AdKind::Rewarded: return "rewarded";
  }
  return "banner";
}

std::optional<AdKind> ParseAdKind(std::string_view name) {
  for (AdKind k : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded})
    if (name == AdKindName(k)) return k;
  return std::nullopt;
}

}  // namespace qe
