// The picture pass shared by the lesson and study guide printouts.
#include "manager/picture_offer.h"

#include <string>

#include "common/dialogs.h"
#include "common/run_state.h"
#include "manager/print_picture.h"
#include "platform/machine.h"

namespace tq {

void offer_picture_print(std::string_view picture_line, std::string_view title) {
    // Without a "." find returns npos and substr keeps the whole line. "MAP.PIC" gives "MAP",
    // while ".PIC" gives an empty name and ends the offer.
    const std::string base(picture_line.substr(0, picture_line.find('.')));
    if (base.empty()) return;
    const bool cga = run().cga_display;
    const std::string screen_picture = base + (cga ? ".CIC" : ".PIC");
    // The file is opened only to learn whether it exists; the box below is given its name.
    if (!files().open(screen_picture, file_mode::read)) return;
    if (picture_yes_no_box(title, "Would you like to print this picture?", screen_picture) != 'Y')
        return;
    const std::string printable = base + (cga ? ".CIB" : ".PIB");
    print_picture(printable, printable);
}

} // namespace tq
