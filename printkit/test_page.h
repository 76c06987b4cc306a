// The test page of tqprinter.
#pragma once

namespace tq::printkit {

/// Prints through the kit a ramp of the 16 EGA colours in their greys, darkest first, and
/// two lines of text naming the installed printer.
void print_test_page();

} // namespace tq::printkit
