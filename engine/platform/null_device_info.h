#pragma once
// A scripted device for tests: identifier, language and failures are set by the test.
#include <string>

#include "engine/platform/device_info.h"

namespace qe {

class NullDeviceInfo : public DeviceInfo {
 public:
  static constexpr const char* kDefaultId = "00000000-0000-4000-8000-000000000001";

  /// Throws std::runtime_error from the next `n` reads, as a flaky platform call may.
  void FailNextUniqueIdReads(int n) { m_failures = n; }
  void SetUniqueId(std::string id) { m_id = std::move(id); }
  void SetLanguage(std::string name) { m_language = std::move(name); }
  int UniqueIdReads() const { return m_reads; }

  std::string UniqueId() override;
  std::string Language() const override { return m_language; }

 private:
  std::string m_id = kDefaultId;
  std::string m_language = "English";
  int m_failures = 0;
  int m_reads = 0;
};

}  // namespace qe
