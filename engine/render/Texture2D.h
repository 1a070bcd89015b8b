#pragma once
// A picture ready for drawing: premultiplied RGBA8 pixels with their size.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Image.h"

namespace eng {

// Textures are software pixels: drawing samples them directly. A render texture draws into one
// through surface() and then calls pixelsChanged().
class Texture2D : public Ref {
public:
    static Texture2D* create();
    bool init() { return true; }
    // Takes the image's pixels (the image is left empty).
    bool initWithImage(Image&& image);
    bool initWithImage(const Image& image);
    // A transparent texture of that size.
    bool initWithSize(int width, int height);
    // A PNG file of the given size (read from its header), decoded when its pixels are first
    // needed: start-up loads sprite sheets whose pictures the first screen may never draw. A file
    // that then fails to decode is logged and leaves an empty texture, which draws nothing.
    bool initWithDeferredFile(const std::string& fullPath, int width, int height);
    // Still waiting for its first use.
    bool isDecodePending() const { return !pendingFile_.empty(); }

    int getPixelsWide() const { return isDecodePending() ? pendingWidth_ : image_.getWidth(); }
    int getPixelsHigh() const { return isDecodePending() ? pendingHeight_ : image_.getHeight(); }
    // In design units, which are pixels here (content scale 1).
    Size getContentSize() const { return Size(float(getPixelsWide()), float(getPixelsHigh())); }
    bool hasPremultipliedAlpha() const { return true; }
    // Every pixel fully opaque: drawing it with the normal blend may copy instead of blend.
    bool isOpaque() const { return decoded().opaque_; }
    // Every pixel the same (a 1 x 1 picture, a flat colour): drawn as a solid colour, whatever
    // the transform, since every sample of it is that colour.
    bool isUniform() const { return decoded().uniform_; }
    Pixel uniformPixel() const { return isUniform() ? image_.getPixels()[0] : 0; }

    const Image& getImage() const { return decoded().image_; }
    const Pixel* getPixels() const { return decoded().image_.getPixels(); }
    Surface surface() { return decoded().image_.surface(); }
    // Recomputes what is cached about the pixels after they were drawn into.
    void pixelsChanged();
    // Different for every texture and every change of its pixels (pixelsChanged), never reused:
    // what caches of drawn pixels key on.
    uint64_t contentId() const { return decoded().contentId_; }

    // The path the texture cache knows it by ("" when not cached).
    const std::string& getPath() const { return path_; }
    void setPath(const std::string& path) { path_ = path; }

private:
    // This texture with its pixels decoded (a no-op once they are).
    const Texture2D& decoded() const {
        if (!pendingFile_.empty()) const_cast<Texture2D*>(this)->decodePending();
        return *this;
    }
    Texture2D& decoded() {
        if (!pendingFile_.empty()) decodePending();
        return *this;
    }
    void decodePending();

    Image image_;
    bool opaque_ = false;
    bool uniform_ = false;
    uint64_t contentId_ = 0;
    std::string path_;
    std::string pendingFile_;  // set until a deferred file is decoded
    int pendingWidth_ = 0, pendingHeight_ = 0;
};

}  // namespace eng
