#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>

namespace drawkit::graphics {

struct CairoDeleter {
  void operator()(cairo_t* cairo) const { cairo_destroy(cairo); }
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
  void operator()(cairo_path_t* path) const { cairo_path_destroy(path); }
  void operator()(cairo_font_options_t* options) const { cairo_font_options_destroy(options); }
};

template <class T>
using CairoPtr = std::unique_ptr<T, CairoDeleter>;

/// A surface over premultiplied pixels that the caller keeps. Used as a source, it leaves them unchanged.
inline CairoPtr<cairo_surface_t> surfaceOver(const std::uint32_t* pixels, int width, int height) {
  auto* bytes = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(pixels));
  return CairoPtr<cairo_surface_t>(
      cairo_image_surface_create_for_data(bytes, CAIRO_FORMAT_ARGB32, width, height, width * 4));
}

}  // namespace drawkit::graphics
