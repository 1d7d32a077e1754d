#pragma once
// Resources by path for the localization layer: pictures, clips and texts under the
// content folder (content/ of the source tree unless a test points elsewhere). A
// resource path has no extension ("flags/french_flag"); a file path may have one.
#include <optional>
#include <string>
#include <string_view>

#include "framework/localization/asset_types.h"

namespace LumoraEngine::Localization {

class LocalizationResources {
 public:
  /// The content folder in use.
  static const std::string& Root();
  /// Uses `folder` as the content folder; empty follows the engine's content folder again.
  static void SetRoot(std::string folder);

  /// `path` under the content folder; nothing (logged) when the path is absolute or
  /// climbs out of the folder: the engine's rule for every content path.
  static std::optional<std::string> FullPath(std::string_view path);

  /// The picture at `path` (".png" is tried when it has no extension); null, without a
  /// log line, when there is no such file; null and a log line when it cannot be read.
  /// Pictures are cached by full path, so every table shares one copy.
  static Texture2D LoadTexture(std::string_view path);
  /// The clip at `path` through the engine's audio system; null when there is no audio
  /// system or no such clip (logged).
  static AudioClip LoadAudio(std::string_view path);
  /// The text of the file at `path`; nothing when it cannot be read (logged unless the
  /// file is absent). Only regular files are read: never a folder or a device.
  static std::optional<std::string> LoadText(std::string_view path);

  /// Forgets the cached pictures (tests that rewrite files).
  static void ClearCache();
};

}  // namespace LumoraEngine::Localization
