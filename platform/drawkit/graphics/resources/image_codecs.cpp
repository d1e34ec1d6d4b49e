/*
 * Turns PNG and JPEG bytes into an OdGiRasterImage, and an image back into PNG bytes. decodeImage
 * picks the decoder by the leading signature bytes. Both decoders read the header first, let
 * allocatePixels judge the claimed size, and then have the library write four bytes a pixel
 * straight into the buffer, which packPixels converts in place. Library failures leave as OdError,
 * with libjpeg's jumps confined to JpegReader. Encoding goes through a cairo surface over the
 * image's pixels.
 */
#include "platform/drawkit/graphics/resources/image_codecs.h"

#include <base/scope_exit.h>
#include <base/text.h>
#include <drawkit/runtime/error.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>

// These two need <cstdio> before them, and come in this order.
#include <jpeglib.h>
//
#include <jerror.h>

#include "platform/drawkit/graphics/resources/cairo_handles.h"

namespace drawkit::graphics {
namespace {

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1A\n";
constexpr std::string_view kJpegSignature = "\xFF\xD8\xFF";

// A few bytes of header can claim any size. This is a gigabyte of pixels: an A0 sheet scanned at 400 dpi.
constexpr std::uint64_t kMaxPixels = 1 << 28;

[[noreturn]] void throwDamaged(const char* reason) {
  throw OdError(OdResult::kDamagedFile, OdString(u"The image cannot be read: " + base::ToWideString(reason)));
}

std::vector<std::uint32_t> allocatePixels(std::uint64_t width, std::uint64_t height) {
  // The product is taken in 64 bits, where two 32-bit sides cannot overflow. A picture of 16384 by
  // 16384 is exactly 1 << 28 pixels and still passes.
  if (width * height > kMaxPixels) throw OdError(OdResult::kOutOfRange, u"The image is too large");
  return std::vector<std::uint32_t>(width * height);
}

// Turns pixels whose bytes are red, green, blue and alpha into premultiplied 0xAARRGGBB.
void packPixels(std::vector<std::uint32_t>& pixels) {
  for (std::uint32_t& pixel : pixels) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&pixel);
    const std::uint32_t alpha = bytes[3];
    // Adding 127 rounds to the nearest value: 201 at alpha 128 gives 25855 / 255 = 101, where
    // plain division would give 100. A full channel comes out equal to alpha, never above it.
    const auto weighted = [&](int channel) { return (bytes[channel] * alpha + 127) / 255; };
    // All channels are computed before the assignment, because bytes still points into this pixel.
    pixel = alpha << 24 | weighted(0) << 16 | weighted(1) << 8 | weighted(2);
  }
}

std::uint32_t bigEndianAt(std::string_view bytes, std::size_t offset) {
  return png_get_uint_32(reinterpret_cast<png_const_bytep>(bytes.data() + offset));
}

// libpng's simple reader does not report the resolution chunk.
OdGiRasterImage::Resolution pngResolution(std::string_view bytes) {
  constexpr std::size_t kChunkFrame = 12;
  constexpr std::size_t kResolutionLength = 9;
  // A chunk is a length, a type, the data and a checksum, so 12 bytes surround the data. A 13-byte
  // header chunk at offset 8 puts the next one at 33. The bound leaves room for a whole resolution
  // chunk, which keeps the reads below inside the bytes.
  for (std::size_t at = kPngSignature.size(); at + kChunkFrame + kResolutionLength <= bytes.size();
       at += kChunkFrame + bigEndianAt(bytes, at)) {
    // The unit byte follows the two four-byte densities. With any other unit they give just the
    // shape of a pixel, so the result stays at zero.
    if (bytes.substr(at + 4, 4) == "pHYs" && bytes[at + 16] == PNG_RESOLUTION_METER) {
      return {static_cast<double>(bigEndianAt(bytes, at + 8)), static_cast<double>(bigEndianAt(bytes, at + 12))};
    }
  }
  return {0.0, 0.0};
}

OdGiRasterImagePtr decodePng(std::string_view bytes) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  // Runs on every way out, including a throw from allocatePixels between the two reads.
  const base::ScopeExit release([&] { png_image_free(&png); });
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) throwDamaged(png.message);

  png.format = PNG_FORMAT_RGBA;
  // Without this flag libpng takes 16-bit samples that name no colour space for linear light, and
  // they would come out too bright.
  png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
  std::vector<std::uint32_t> pixels = allocatePixels(png.width, png.height);
  if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) throwDamaged(png.message);
  packPixels(pixels);
  return std::make_shared<OdGiRasterImage>(png.width, png.height, std::move(pixels), pngResolution(bytes));
}

// libjpeg reports an error by a jump, so each step that can fail is a function with nothing to destroy.
class JpegReader {
 public:
  // jpeg_create_decompress clears the struct except for err and client_data, so both can be set
  // here, and must be, since creation itself may fail.
  JpegReader() {
    jpeg_.err = jpeg_std_error(&errors_);
    jpeg_.client_data = this;
    errors_.error_exit = &fail;
    errors_.emit_message = [](j_common_ptr jpeg, int) {
      // The library would pad a file that was cut short with grey.
      if (jpeg->err->msg_code == JWRN_JPEG_EOF) fail(jpeg);
    };
  }
  // jpeg_ points to errors_ and to this reader, so a copy would report its errors to the wrong
  // object.
  JpegReader(const JpegReader&) = delete;
  JpegReader& operator=(const JpegReader&) = delete;
  ~JpegReader() { jpeg_destroy_decompress(&jpeg_); }

  OdGiRasterImagePtr read(std::string_view bytes) {
    if (!readHeader(bytes)) throwDamaged(message_);
    const bool inks = jpeg_.out_color_space == JCS_CMYK;
    // The choice must fall between jpeg_read_header, which sets a default, and
    // jpeg_start_decompress, which acts on it. libjpeg does not turn CMYK into RGB, so inks stay
    // as they are, also at four bytes a pixel.
    if (!inks) jpeg_.out_color_space = JCS_EXT_RGBA;
    std::vector<std::uint32_t> pixels = allocatePixels(jpeg_.image_width, jpeg_.image_height);
    if (!readRows(pixels.data())) throwDamaged(message_);

    // Inks are stored inverted, so black weighs the other three just as an alpha would.
    packPixels(pixels);
    // After inks the top byte still holds black, which must not be taken for transparency.
    for (std::uint32_t& pixel : pixels) pixel |= 0xFF000000;
    return std::make_shared<OdGiRasterImage>(jpeg_.image_width, jpeg_.image_height, std::move(pixels), resolution());
  }

 private:
  [[noreturn]] static void fail(j_common_ptr jpeg) {
    auto* reader = static_cast<JpegReader*>(jpeg->client_data);
    jpeg->err->format_message(jpeg, reader->message_);
    // Lands in whichever of readHeader and readRows set onError_ last. Returning instead would let
    // libjpeg carry on after an error.
    std::longjmp(reader->onError_, 1);
  }

  bool readHeader(std::string_view bytes) {
    if (setjmp(onError_)) return false;
    jpeg_create_decompress(&jpeg_);
    jpeg_mem_src(&jpeg_, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    jpeg_read_header(&jpeg_, TRUE);
    return true;
  }

  bool readRows(std::uint32_t* pixels) {
    // Set afresh, because the jump point from readHeader died when that function returned.
    if (setjmp(onError_)) return false;
    jpeg_start_decompress(&jpeg_);
    while (jpeg_.output_scanline < jpeg_.output_height) {
      auto* row = reinterpret_cast<JSAMPROW>(pixels + std::size_t{jpeg_.output_scanline} * jpeg_.output_width);
      // Moves output_scanline on, which both picks the next row and ends the loop.
      jpeg_read_scanlines(&jpeg_, &row, 1);
    }
    return true;
  }

  OdGiRasterImage::Resolution resolution() const {
    enum DensityUnit { kPerInch = 1, kPerCentimetre = 2 };
    // Stays zero when the file gives no unit, so the resolution is then zero too. 300 per inch
    // becomes about 11811 per metre.
    double unitsPerMetre = 0.0;
    if (jpeg_.density_unit == kPerInch) unitsPerMetre = 1.0 / 0.0254;
    if (jpeg_.density_unit == kPerCentimetre) unitsPerMetre = 100.0;
    return {jpeg_.X_density * unitsPerMetre, jpeg_.Y_density * unitsPerMetre};
  }

  jpeg_decompress_struct jpeg_{};
  jpeg_error_mgr errors_{};
  std::jmp_buf onError_{};
  char message_[JMSG_LENGTH_MAX] = {};
};

}  // namespace

OdGiRasterImagePtr decodeImage(std::string_view bytes) {
  if (bytes.starts_with(kPngSignature)) return decodePng(bytes);
  if (bytes.starts_with(kJpegSignature)) return JpegReader().read(bytes);
  throw OdError(OdResult::kUnsupportedFormat, u"The file is neither a PNG nor a JPEG image");
}

std::string encodePng(const OdGiRasterImage& image) {
  // Cairo calls this from C code, which an exception must not cross, so running out of memory is
  // returned as a status.
  const auto append = [](void* bytes, const unsigned char* data, unsigned int length) noexcept {
    try {
      static_cast<std::string*>(bytes)->append(reinterpret_cast<const char*>(data), length);
      return CAIRO_STATUS_SUCCESS;
    } catch (const std::bad_alloc&) {
      return CAIRO_STATUS_NO_MEMORY;
    }
  };
  std::string bytes;
  const auto surface = surfaceOver(image.pixels().data(), image.pixelWidth(), image.pixelHeight());
  if (cairo_surface_write_to_png_stream(surface.get(), append, &bytes) != CAIRO_STATUS_SUCCESS) {
    throw OdError(OdResult::kCannotWriteFile);
  }
  return bytes;
}

}  // namespace drawkit::graphics
