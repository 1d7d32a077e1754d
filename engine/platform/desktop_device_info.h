#pragma once
// The desktop's device: the identifier is a random UUID made on the first run and kept
// in a table of the store's file; the language comes from the host's override, else the
// OS locale.
#include <functional>
#include <optional>
#include <string>

#include "engine/platform/device_info.h"

namespace qe {

class KvStore;

class DesktopDeviceInfo : public DeviceInfo {
 public:
  /// `store` must outlive this object; its file keeps the identifier.
  explicit DesktopDeviceInfo(KvStore& store);

  std::string UniqueId() override;
  std::string Language() const override;

  /// The host's `--device-language`: a name ("French", "ChineseSimplified") or a locale
  /// code. An unknown name gives "English", with a warning. Empty clears the override.
  void SetLanguageOverride(std::string_view name);

  /// Reads an environment variable; null when unset.
  using EnvLookup = std::function<const char*(const char*)>;
  /// The language of the first set locale variable of LC_ALL, LC_MESSAGES and LANG; when
  /// none is set (or it is "C"/"POSIX") the OS's preferred locales (if `askOs`); else
  /// "English".
  static std::string DetectOsLanguage(const EnvLookup& env, bool askOs);

 private:
  KvStore& m_store;
  std::string m_id;  ///< cached once read or made
  std::optional<std::string> m_override;
  mutable std::optional<std::string> m_detected;
};

}  // namespace qe
