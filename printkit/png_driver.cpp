// The PNG driver: the first picture of the printout as a grey PNG at its printed size, one
// pixel a dot of 1/180 inch; text and further pictures are left out.
#include <cmath>

#include "printkit/cairo_document.h"
#include "printkit/driver.h"

namespace tq::printkit {

namespace {

class png_driver : public driver {
public:
    void picture(const grey_image& image, double width, double height) override {
        if (picture_.width > 0) return;
        picture_ = resample(image, static_cast<int>(std::lround(width * 180 / 72)),
                            static_cast<int>(std::lround(height * 180 / 72)));
    }
    void text_line(std::string_view, bool) override {}
    void end_page() override {}

    std::string finish() override {
        // A printout without a picture is one white pixel, still a PNG file.
        if (picture_.width <= 0) picture_ = grey_image(1, 1);
        cairo_surface_t* surface = grey_surface(picture_);
        std::string bytes;
        cairo_surface_write_to_png_stream(surface, append_bytes, &bytes);
        cairo_surface_destroy(surface);
        return bytes;
    }

private:
    grey_image picture_;
};

} // namespace

std::unique_ptr<driver> make_png_driver() { return std::make_unique<png_driver>(); }

} // namespace tq::printkit
