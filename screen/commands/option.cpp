// OPTION: INITIAL, EFFECT,INVISIBLE|VISIBLE, COLOR,M|D|L=n|S, VERTICAL,Y|N.
#include "screen/commands/arguments.h"
#include "screen/commands/command.h"
#include "screen/model/library.h"
#include "text/text_case.h"

namespace tq::screen {

// Branches on the first argument and reads the second as its value, both trimmed and upper-cased;
// further arguments are ignored. Unknown words and values leave the model unchanged.
void command_option(screen_model& screen, std::string_view arguments, command_result&) {
    auto args = split_commas(arguments);
    std::string what = upper_ascii(trimmed(args[0]));
    std::string value = args.size() > 1 ? upper_ascii(trimmed(args[1])) : std::string();
    if (what == "INITIAL") {
        screen.reset();
    } else if (what == "EFFECT") {
        if (value == "INVISIBLE") screen.invisible = true;
        else if (value == "VISIBLE") screen.invisible = false, screen.changed = true;
    } else if (what == "COLOR") {
        if (value.size() < 3 || value[1] != '=') return;
        // "D=31" gives the setting "31" and so attribute 31, while "S" leaves the attribute empty.
        // The range check below keeps the cast to a byte from wrapping.
        std::string_view setting = std::string_view(value).substr(2);
        std::optional<unsigned char> attribute;
        if (setting != "S") {
            auto n = number_of(setting);
            if (!n || *n < 0 || *n > 255) return;
            attribute = static_cast<unsigned char>(*n);
        }
        switch (value[0]) {
        case 'D': screen.display_attribute = attribute; break;
        case 'L': screen.list_attribute = attribute; break;
        case 'M':
            screen.message_attribute = attribute.value_or(0);
            // Both "M=S" and "M=0" arrive here as 0 and become 0x70, so this command never leaves
            // the message attribute at 0.
            if (screen.message_attribute == 0) screen.message_attribute = 0x70;
            break;
        default: break;
        }
    } else if (what == "VERTICAL") {
        if (value == "Y" || value == "YES") screen.vertical = true;
        else if (value == "N" || value == "NO") screen.vertical = false;
    }
}

} // namespace tq::screen
