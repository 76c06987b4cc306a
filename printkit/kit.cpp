// The real printer kit: the screen area is read through the pixel source into a grey
// image, which the installed printer's driver prints at the print scale; the whole
// printout goes to the platform's printer when the kit is closed.
#include "printkit/kit.h"

#include <algorithm>
#include <array>

#include "platform/machine.h"
#include "printkit/driver.h"
#include "printkit/printer_definition.h"
#include "printkit/printout_binding.h"

namespace tq::printkit {

namespace {

// Rows read between two abort checks.
constexpr int rows_per_check = 8;
// No screen is larger; a bigger area asked for is cut to this.
constexpr int max_side = 2048;

class real_kit : public printer_kit {
public:
    real_kit() { grey_.fill(255); }

    void load_definition(int entry) override {
        // One printer is installed: entry 0. Any other leaves the default printer.
        definition_ = entry == 0 ? installed_printer(files()) : printer_definition{};
    }

    void set_mode(int mode) override {
        if (mode >= 0 && mode <= 2) method_ = static_cast<dithering>(mode);
    }

    void open_printer(std::string_view port) override {
        if (port != "LPT1" && port != "lpt1") return;
        // In a printout bound into one document the picture goes into it.
        printout_binding* binding = open_binding();
        driver_ = binding ? make_bound_driver(*binding) : make_driver(definition_, method_);
        bound_ = binding != nullptr;
    }

    char colour_letter() override { return definition_.colour; }

    void set_palette(int colours, int scale_max, std::span<const colour_levels> levels) override {
        if (scale_max <= 0) return;
        const std::size_t count = std::min({static_cast<std::size_t>(std::max(colours, 0)), levels.size(), grey_.size()});
        for (std::size_t i = 0; i < count; ++i) {
            // The weights of a television's brightness; the tables give equal levels anyway.
            const long level = (299L * levels[i].red + 587L * levels[i].green + 114L * levels[i].blue) / 1000;
            grey_[i] = static_cast<std::uint8_t>(std::clamp(level * 255 / scale_max, 0L, 255L));
        }
    }

    void set_print_scale(int horizontal, int vertical) override {
        if (horizontal > 0 && vertical > 0) scale_x_ = horizontal, scale_y_ = vertical;
    }

    void select_colour(int code) override {
        if (driver_) driver_->select_ink(code);
    }
    void set_pixel_source(pixel_source source) override { pixels_ = std::move(source); }
    void set_abort_check(abort_check check) override { abort_ = check; }

    void print_area(int left, int top, int right, int bottom) override {
        if (!driver_ || !pixels_) return;
        const int width = std::min(right - left + 1, max_side), height = std::min(bottom - top + 1, max_side);
        if (width <= 0 || height <= 0) return;
        grey_image image(width, height);
        int rows = 0;
        for (; rows < height; ++rows) {
            if (rows % rows_per_check == 0 && abort_ && abort_() == -1) break;
            for (int x = 0; x < width; ++x) image.at(x, rows) = grey_[static_cast<std::size_t>(pixels_(left + x, top + rows)) & 15];
        }
        if (rows == 0) return;
        // Stopped part way: the rows read so far are printed, as a printer would have.
        image.height = rows;
        image.grey.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(rows));
        // What prints as paper around the picture is left out, so that the picture itself
        // stands centred on the page, wherever it sat on the screen.
        const grey_image printed = without_white_margins(image);
        if (printed.width == 0) return;
        driver_->picture(printed, printed.width * scale_x_ / 100.0 / 180 * 72,
                         printed.height * scale_y_ / 100.0 / 180 * 72);
    }

    void print_text(std::string_view text, int flags, int last_character) override {
        if (!driver_) return;
        std::string line(text);
        for (char& c : line)
            if (static_cast<unsigned char>(c) > last_character || static_cast<unsigned char>(c) < 0x20) c = ' ';
        driver_->text_line(line, (flags & 4) != 0);
    }

    void print_chart(const bar_chart& chart) override {
        if (driver_) driver_->chart(chart);
    }

    void send_sequence(int number) override {
        if (driver_ && number == 10) driver_->end_page();
        // Sequence 8 ends the graphics: the drivers close each picture as they print it.
    }

    void close_printer() override {
        if (!driver_) return;
        const std::string bytes = driver_->finish();
        driver_.reset();
        if (bound_) return; // the printout's document goes out when the printout ends
        const driver_info* info = find_driver(definition_.driver);
        prn().begin_document(info ? info->extension : ".prn");
        prn().write(bytes);
        prn().end_job();
    }

private:
    printer_definition definition_;
    dithering method_ = dithering::diffusion;
    std::unique_ptr<driver> driver_;
    bool bound_ = false; // the driver draws into the open printout's document
    std::array<std::uint8_t, 16> grey_{};
    int scale_x_ = 100, scale_y_ = 100;
    pixel_source pixels_;
    abort_check abort_ = nullptr;
};

std::unique_ptr<printer_kit>& installed() {
    static std::unique_ptr<printer_kit> k;
    return k;
}

} // namespace

std::unique_ptr<printer_kit> make_real_kit() { return std::make_unique<real_kit>(); }

printer_kit& kit() {
    if (!installed()) installed() = make_real_kit();
    return *installed();
}

void install_kit(std::unique_ptr<printer_kit> replacement) { installed() = std::move(replacement); }

} // namespace tq::printkit
