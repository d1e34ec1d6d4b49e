#pragma once

#include <drawkit/runtime/string.h>
#include <iconv.h>

#include <memory>
#include <string_view>
#include <type_traits>

namespace drawkit::dxf {

/// Turns the bytes of a value into text. What cannot be decoded becomes U+FFFD.
class TextDecoder {
 public:
  /// For UTF-8.
  TextDecoder() = default;
  /// For a value of $DWGCODEPAGE, such as "ANSI_1251" or "DOS850". An unknown one stands for Western European.
  explicit TextDecoder(std::string_view codePage);

  /// Also resolves the escapes of the format: ^J, \U+00E9 and \M+18A43.
  OdString decode(std::string_view bytes) const;

 private:
  struct Closer {
    void operator()(iconv_t converter) const { iconv_close(converter); }
  };

  OdString convert(std::string_view bytes) const;

  std::unique_ptr<std::remove_pointer_t<iconv_t>, Closer> converter_;
};

}  // namespace drawkit::dxf
