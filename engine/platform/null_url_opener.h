#pragma once
// A recording opener for tests: nothing reaches the system; the test may make the
// system fail.
#include <string>
#include <vector>

#include "engine/platform/url_opener.h"

namespace qe {

class NullUrlOpener : public UrlOpener {
 public:
  /// Every request, refused ones included, in order.
  const std::vector<UrlRequest>& Requests() const { return m_requests; }
  void SetSystemFails(bool fails) { m_systemFails = fails; }
  void Clear() { m_requests.clear(); }

 protected:
  bool Launch(const std::string&) override { return !m_systemFails; }
  void Record(const UrlRequest& request) override { m_requests.push_back(request); }

 private:
  std::vector<UrlRequest> m_requests;
  bool m_systemFails = false;
};

}  // namespace qe
