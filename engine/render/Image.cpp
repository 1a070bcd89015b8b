/*
 * Turns PNG bytes into premultiplied RGBA8 pixels in memory and back again, with libpng doing the
 * format work. Loading a file and loading bytes share one path: the header is checked against the
 * size limits, rows are decoded into local vectors, alpha is multiplied in, and the finished
 * pixels then move into the image. Saving encodes a straight-alpha copy. libpng reports errors by
 * longjmp, so the codec functions work on vectors that belong to their callers.
 */
#include "engine/render/Image.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace eng {
namespace {

// Everything the decoder touches after setjmp lives here, in memory the caller owns, so nothing
// the longjmp skips needs a destructor and no register-held local goes stale.
struct PngReadJob {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t offset = 0;
    std::vector<Pixel>* pixels = nullptr;
    std::vector<png_bytep>* rows = nullptr;
    uint32_t width = 0;
    uint32_t height = 0;
    char error[160] = {};
};

struct PngWriteJob {
    std::vector<uint8_t>* out = nullptr;
    char error[160] = {};
};

// libpng must not get control back from its error handler, so this ends in a jump to the setjmp of
// decodePng or writePng. The error pointer is the bare array of either job, so the 160 here has to
// match both declarations; longer messages are cut.
[[noreturn]] void onPngError(png_structp png, png_const_charp message) {
    auto* error = static_cast<char*>(png_get_error_ptr(png));
    std::snprintf(error, 160, "%s", message ? message : "unknown error");
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}  // ancillary-chunk trouble: the picture is still usable

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* job = static_cast<PngReadJob*>(png_get_io_ptr(png));
    // offset never passes size, so the subtraction cannot wrap: with size 100 and offset 90, a
    // request for 20 exceeds the 10 left and fails before anything is copied.
    if (length > job->size - job->offset) png_error(png, "file is truncated");
    std::memcpy(out, job->data + job->offset, length);
    job->offset += length;
}

void writeToMemory(png_structp png, png_bytep data, png_size_t length) {
    auto* job = static_cast<PngWriteJob*>(png_get_io_ptr(png));
    job->out->insert(job->out->end(), data, data + length);
}

// A null flush function would make libpng fall back to its default, which treats the io pointer as
// a FILE.
void flushNothing(png_structp) {}

// Decodes into job->pixels as straight RGBA8. Returns false with job->error set.
bool decodePng(PngReadJob* job) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, job->error, onPngError, onPngWarning);
    if (!png) { std::snprintf(job->error, sizeof job->error, "out of memory"); return false; }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::snprintf(job->error, sizeof job->error, "out of memory");
        return false;
    }
    // A png_error further down returns here a second time with a nonzero value. png and info are
    // set before this point and not reassigned by the reading steps, so both still hold and can be
    // freed.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, job, readFromMemory);
    // libpng refuses these itself as well, before allocating rows, and bounds chunk sizes.
    png_set_user_limits(png, Image::kMaxDimension, Image::kMaxDimension);
    png_set_chunk_malloc_max(png, 8u * 1024 * 1024);
    png_read_info(png, info);

    job->width = png_get_image_width(png, info);
    job->height = png_get_image_height(png, info);
    if (job->width == 0 || job->height == 0 || job->width > uint32_t(Image::kMaxDimension) ||
        job->height > uint32_t(Image::kMaxDimension)) {
        png_error(png, "dimensions out of bounds");
    }
    const int colorType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (bitDepth == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    // The conversions have to be requested before this call, which recomputes the row layout from
    // them. The check below then confirms four bytes per pixel, the width the row pointers rely
    // on.
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(job->width) * 4) png_error(png, "unexpected row layout");

    // The row pointers aim into this buffer, so it gets its final size first and must not be
    // resized until reading ends.
    job->pixels->assign(size_t(job->width) * job->height, 0);
    job->rows->resize(job->height);
    for (uint32_t y = 0; y < job->height; ++y) {
        (*job->rows)[y] = reinterpret_cast<png_bytep>(job->pixels->data() + size_t(y) * job->width);
    }
    png_read_image(png, job->rows->data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

bool writePng(PngWriteJob* job, std::vector<png_bytep>* rows, int width, int height) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, job->error, onPngError, onPngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) { png_destroy_write_struct(&png, nullptr); return false; }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, job, writeToMemory, flushNothing);
    // Screenshots are written during play: favour speed over the last few percent of size.
    png_set_compression_level(png, 3);
    png_set_IHDR(png, info, uint32_t(width), uint32_t(height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows->data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool Image::initWithImageFile(const std::string& path) {
    clear();
    bool ok = false;
    const Bytes data = FileUtils::getInstance().getDataFromFile(path, kMaxFileBytes, &ok);
    if (!ok) {
        logError("Image: cannot read \"%s\"", path.c_str());
        return false;
    }
    return initWithImageData(data.data(), data.size(), path);
}

bool Image::initWithImageData(const uint8_t* data, size_t size, const std::string& sourceName) {
    clear();
    int w = 0, h = 0;
    if (!readPngSize(data, size, &w, &h)) {
        logError("Image: \"%s\" is not a PNG file", sourceName.c_str());
        return false;
    }
    // Zero and oversized dimensions both stop here. The sides are tested first, so the product is
    // at most 4096 x 4096 x 4 = 67108864 bytes.
    if (w <= 0 || h <= 0 || w > kMaxDimension || h > kMaxDimension || size_t(w) * size_t(h) * 4 > kMaxPixelBytes) {
        logError("Image: \"%s\" declares %d x %d pixels, beyond the limit of %d x %d; not decoded",
                 sourceName.c_str(), w, h, kMaxDimension, kMaxDimension);
        return false;
    }
    std::vector<Pixel> pixels;
    std::vector<png_bytep> rows;
    PngReadJob job;
    job.data = data;
    job.size = size;
    job.pixels = &pixels;
    job.rows = &rows;
    if (!decodePng(&job)) {
        logError("Image: cannot decode \"%s\": %s", sourceName.c_str(), job.error);
        return false;
    }
    for (Pixel& p : pixels) {
        const uint32_t a = pixelA(p);
        // Opaque pixels would come out unchanged, so they are skipped. Red 200 at alpha 128
        // becomes 100: 200 * 128 + 128 = 25728, adding 25728 >> 8 = 100 gives 25828, and 25828 >>
        // 8 is 100.
        if (a != 255) p = premultiply(pixelR(p), pixelG(p), pixelB(p), a);
    }
    pixels_ = std::move(pixels);
    width_ = int(job.width);
    height_ = int(job.height);
    return true;
}

bool Image::initWithSize(int width, int height, Pixel fill) {
    clear();
    if (width <= 0 || height <= 0 || width > kMaxDimension || height > kMaxDimension) {
        logError("Image: a %d x %d picture is beyond the limits", width, height);
        return false;
    }
    pixels_.assign(size_t(width) * height, fill);
    width_ = width;
    height_ = height;
    return true;
}

// initWithSize drops the old picture before the copy, so the source must not point into this
// image; it must hold width * height pixels.
bool Image::initWithPixels(const Pixel* pixels, int width, int height) {
    if (!initWithSize(width, height)) return false;
    std::memcpy(pixels_.data(), pixels, pixels_.size() * sizeof(Pixel));
    return true;
}

void Image::clear() {
    pixels_.clear();
    pixels_.shrink_to_fit();
    width_ = height_ = 0;
}

bool Image::readPngSize(const uint8_t* data, size_t size, int* width, int* height) {
    // Signature (8), IHDR length (4) and type (4), width (4), height (4).
    if (!data || size < 24 || png_sig_cmp(data, 0, 8) != 0 || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
    auto be32 = [](const uint8_t* p) { return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]; };
    // PNG stores big-endian numbers, so bytes 0, 0, 1, 0 give 256. Values above 0x7FFFFFFF are
    // capped instead of turning negative as int. Zero is passed on with a true result, so the
    // range check is left to initWithImageData.
    const uint32_t w = be32(data + 16), h = be32(data + 20);
    *width = w > 0x7FFFFFFF ? 0x7FFFFFFF : int(w);
    *height = h > 0x7FFFFFFF ? 0x7FFFFFFF : int(h);
    return true;
}

std::vector<uint8_t> Image::encodePng() const {
    std::vector<uint8_t> out;
    if (isEmpty()) return out;
    std::vector<Pixel> straight(pixels_.size());
    for (size_t i = 0; i < pixels_.size(); ++i) {
        // Rounding makes the round trip lossy: red 200 at alpha 128 is held as 100 and comes back
        // as (100 * 255 + 64) / 128 = 199. Fully transparent pixels are written as zero.
        const Color4B c = unpremultiply(pixels_[i]);
        straight[i] = packPixel(c.r, c.g, c.b, c.a);
    }
    std::vector<png_bytep> rows(height_);
    for (int y = 0; y < height_; ++y) rows[y] = reinterpret_cast<png_bytep>(straight.data() + size_t(y) * width_);
    out.reserve(pixels_.size() + 1024);
    PngWriteJob job;
    job.out = &out;
    if (!writePng(&job, &rows, width_, height_)) {
        logError("Image: cannot encode PNG: %s", job.error);
        // A failed write can leave part of a PNG in out; emptying it lets saveToFile take an empty
        // result as failure.
        out.clear();
    }
    return out;
}

bool Image::saveToFile(const std::string& fullPath) const {
    if (isEmpty()) {
        logError("Image: nothing to save to \"%s\"", fullPath.c_str());
        return false;
    }
    const std::vector<uint8_t> png = encodePng();
    // encodePng has already logged the reason.
    if (png.empty()) return false;
    if (!FileUtils::getInstance().writeBytesToFile(png.data(), png.size(), fullPath)) {
        logError("Image: cannot write \"%s\"", fullPath.c_str());
        return false;
    }
    return true;
}

}  // namespace eng
