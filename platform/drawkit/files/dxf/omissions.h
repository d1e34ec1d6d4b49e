#pragma once

#include <drawkit/database/database.h>
#include <drawkit/database/host_app_services.h>

#include <map>
#include <string_view>

namespace drawkit::dxf {

/// Counts what is left out, kind by kind, for one warning at the end.
class Omissions {
 public:
  void add(const OdString& kind) { ++counts_[kind]; }

  /// Says nothing when nothing was left out.
  void report(const OdDbDatabase& database, std::u16string_view introduction) const {
    if (counts_.empty() || !database.appServices()) return;
    OdString text = introduction;
    std::u16string_view separator = u": ";
    for (const auto& [kind, count] : counts_) {
      text += separator;
      text += OdString::format(u"%d %s", count, kind);
      separator = u", ";
    }
    database.appServices()->warning(text);
  }

 private:
  std::map<OdString, int> counts_;
};

}  // namespace drawkit::dxf
