// The command frame, the 0x01 rule, and the echoed reply line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/channel.h"
#include "tests/support/test_machine.h"

namespace tq {
namespace {

// Records each write to the console as it was made.
struct raw_console : console {
    // One element per call of write, so a frame sent in two pieces would show up as two elements.
    std::vector<std::string> writes;
    void write(std::string_view bytes) override { writes.emplace_back(bytes); }
    int read_byte() override { throw input_closed{}; }
    bool key_waiting(int) override { return true; }
};

TEST(send_command, writes_one_frame_in_one_write) {
    testing::test_machine m;
    auto owned = std::make_unique<raw_console>();
    raw_console& raw = *owned;
    // Moving the pointer hands over ownership but leaves the object where it is, so the reference
    // taken before stays valid while the service is installed.
    services().console_service = std::move(owned);
    // A 0x01 inside the text would end the frame early, so it is expected as a space. Some
    // literals are split after \x01 because a following D or A would be read as another hex digit
    // of the escape.
    const std::pair<std::string, std::string> cases[] = {
        {"MODE,16", "\x13\xff\x01MODE,16\x01"},
        {"", "\x13\xff\x01\x01"},
        {"DISPLAY,a=50%", "\x13\xff\x01" "DISPLAY,a=50%\x01"},
        {"DISPLAY,a=x\x01OPEN,EVIL", "\x13\xff\x01" "DISPLAY,a=x OPEN,EVIL\x01"},
        {"\x01\x01", "\x13\xff\x01  \x01"},
        {"DISPLAY,a=\xff", "\x13\xff\x01" "DISPLAY,a=\xff\x01"},
        {"A\nB\r", "\x13\xff\x01" "A\nB\r\x01"},
    };
    for (const auto& [text, frame] : cases) {
        raw.writes.clear();
        send_command(text);
        EXPECT_EQ(raw.writes, std::vector<std::string>{frame}) << "text \"" << text << "\"";
    }
}

TEST(display_field, composes_display_name_equals_value) {
    testing::test_machine m;
    display_field("WHATIS,1", "Paris");
    display_field("SCRTIT", "\xff");
    EXPECT_EQ(m.screen.commands(),
              (std::vector<std::string>{"DISPLAY,WHATIS,1=Paris", "DISPLAY,SCRTIT=\xff"}));
}

TEST(read_reply, cases) {
    const std::string eighty_five(85, 'k');
    // The length given to std::string keeps the zero byte that begins an extended key; a plain
    // literal would stop there. The echo does not follow the keep limit: with a keep of 3, "HLPX"
    // is echoed whole but returned as "HLP".
    struct {
        std::string keys;
        std::size_t keep;
        std::string reply, echo;
    } cases[] = {
        {"RET\r", 79, "RET", "RET"},
        {"\r", 79, "", ""},
        {"ab\bc\r", 79, "ac", "ab\b \bc"},
        {std::string("ab\0\x4b" "c\r", 6), 79, "ac", "ab\b \bc"},  // left arrow
        {std::string("a\0\x48" "b\r", 5), 79, "ab", "ab"},         // other extended key
        {std::string("a\0\r" "b\r", 5), 79, "ab", "ab"},            // extended code 13 ends nothing
        {"\b\bx\r", 79, "x", "x"},                                 // nothing to remove
        {eighty_five + "\r", 79, std::string(79, 'k'), std::string(79, 'k')},
        {eighty_five + "\b\r", 79, std::string(78, 'k'), std::string(79, 'k') + "\b \b"},
        {"HLPX\r", 3, "HLP", "HLPX"},
        {"\n\r", 79, "\n", "\n"},
    };
    // The line arriving whole, byte by byte, and in pieces that split an extended key.
    for (const std::size_t piece : {std::string::npos, std::size_t(1), std::size_t(3)})
        for (const auto& c : cases) {
            testing::test_machine m;
            m.screen.arrive_in_pieces_of(piece);
            // The second line stands for the next reply. Its five bytes, "NEXT" and the carriage
            // return, must still be unread afterwards.
            m.screen.keys(c.keys).keys("NEXT\r");
            const std::string what = "keys \"" + c.keys + "\" in pieces of " + std::to_string(piece);
            EXPECT_EQ(read_reply(c.keep), c.reply) << what;
            EXPECT_EQ(m.screen.echo(), c.echo) << what;
            EXPECT_EQ(m.screen.unread(), 5u) << "the reply ends at its carriage return; " << what;
        }
}

TEST(read_reply, closed_input_ends_the_read) {
    testing::test_machine m;
    // Without a carriage return the reply is unfinished when the keys run out, so the read throws
    // instead of returning "AB".
    m.screen.keys("AB");
    EXPECT_THROW(read_reply(), input_closed);
}

} // namespace
} // namespace tq
