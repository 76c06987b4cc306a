// The key sequences of xterm, rxvt, the Linux console and VT terminals, fed to ncurses
// through a pipe on terminals of several terminfo entries, come out as the keys they are.
#include "screen/term/key_sequences.h"

#include <gtest/gtest.h>
#include <ncurses.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "screen/term/key_decoder.h"

namespace {

using tq::screen::term::decode_key;
using tq::screen::term::learn_key_sequences;

// An ncurses screen of the given terminal type whose keys come from a pipe.
class piped_terminal {
public:
    explicit piped_terminal(const char* type) {
        if (pipe(fds_) != 0) return;
        in_ = fdopen(fds_[0], "r");
        out_ = std::fopen("/dev/null", "w");
        screen_ = newterm(type, out_, in_);
        if (!screen_) return;
        keypad(stdscr, TRUE);
        learn_key_sequences();
    }
    ~piped_terminal() {
        if (screen_) {
            endwin();
            delscreen(screen_);
        }
        if (in_) std::fclose(in_);
        if (out_) std::fclose(out_);
        close(fds_[1]);
    }
    piped_terminal(const piped_terminal&) = delete;
    piped_terminal& operator=(const piped_terminal&) = delete;

    bool ready() const { return screen_ != nullptr; }

    // The names of the keys read after the bytes were written at once, as a terminal sends
    // one key; "?" for a read that gives no key the programs know.
    std::vector<std::string> keys_of(const std::string& bytes) {
        if (write(fds_[1], bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            return {};
        std::vector<std::string> names;
        timeout(200);
        wint_t code = 0;
        for (int kind; (kind = get_wch(&code)) != ERR; timeout(0)) {
            const auto key = decode_key(static_cast<int>(code), kind == KEY_CODE_YES);
            names.push_back(!key ? "?" : key->name.empty() ? std::string(1, char(key->character)) : key->name);
        }
        return names;
    }

private:
    int fds_[2] = {-1, -1};
    std::FILE* in_ = nullptr;
    std::FILE* out_ = nullptr;
    SCREEN* screen_ = nullptr;
};

struct sequence_case {
    const char* bytes;
    const char* key;
};

// Written out here, apart from the table the front end teaches ncurses.
const sequence_case cases[] = {
    {"\x1B[A", "UPA"},   {"\x1B[B", "DNA"},   {"\x1B[C", "RIA"},   {"\x1B[D", "LEA"},
    {"\x1BOA", "UPA"},   {"\x1BOB", "DNA"},   {"\x1BOC", "RIA"},   {"\x1BOD", "LEA"},
    {"\x1B[H", "HOM"},   {"\x1BOH", "HOM"},   {"\x1B[1~", "HOM"},  {"\x1B[7~", "HOM"},
    {"\x1B[F", "END"},   {"\x1BOF", "END"},   {"\x1B[4~", "END"},  {"\x1B[8~", "END"},
    {"\x1B[2~", "INS"},  {"\x1B[3~", "DEL"},  {"\x1B[5~", "PGU"},  {"\x1B[6~", "PGD"},
    {"\x1B[Z", "BAT"},   {"\x1BOM", "RET"},
    {"\x1BOP", "FK1"},   {"\x1BOQ", "FK2"},   {"\x1BOR", "FK3"},   {"\x1BOS", "FK4"},
    {"\x1B[11~", "FK1"}, {"\x1B[12~", "FK2"}, {"\x1B[13~", "FK3"}, {"\x1B[14~", "FK4"},
    {"\x1B[[A", "FK1"},  {"\x1B[[B", "FK2"},  {"\x1B[[C", "FK3"},  {"\x1B[[D", "FK4"},
    {"\x1B[[E", "FK5"},  {"\x1B[15~", "FK5"}, {"\x1B[17~", "FK6"}, {"\x1B[18~", "FK7"},
    {"\x1B[19~", "FK8"}, {"\x1B[20~", "FK9"}, {"\x1B[21~", "FK0"},
};

// From a terminfo entry without any key (dumb) to entries that name one form or the other.
const char* const terminal_types[] = {"dumb", "vt100", "linux", "xterm-256color", "rxvt",
                                      "screen", "tmux-256color"};

TEST(key_sequences, every_form_reads_as_its_key_on_every_terminal_type) {
    for (const char* type : terminal_types) {
        SCOPED_TRACE(type);
        piped_terminal terminal(type);
        ASSERT_TRUE(terminal.ready());
        for (const auto& c : cases) {
            SCOPED_TRACE(c.key);
            EXPECT_EQ(terminal.keys_of(c.bytes), std::vector<std::string>{c.key});
        }
    }
}

TEST(key_sequences, characters_after_a_lone_escape_and_the_known_table_stay_apart) {
    piped_terminal terminal("xterm-256color");
    ASSERT_TRUE(terminal.ready());
    // Keys typed one after the other in one burst each come out once, in order.
    EXPECT_EQ(terminal.keys_of("\x1B[B\x1BOBa\x1B[6~"),
              (std::vector<std::string>{"DNA", "DNA", "a", "PGD"}));
    // Escape and a character no sequence goes on with are Escape and that character.
    EXPECT_EQ(terminal.keys_of("\x1B"
                               "x"),
              (std::vector<std::string>{"ESC", "x"}));
    // The marks of a bracketed paste are read whole and are no key: only what was pasted
    // between them is typed.
    EXPECT_EQ(terminal.keys_of("\x1B[200~a\tb\x1B[201~"),
              (std::vector<std::string>{"?", "a", "TAB", "b", "?"}));
    // Every entry of the front end's table is a key the programs know.
    for (const auto& s : tq::screen::term::known_key_sequences())
        EXPECT_TRUE(decode_key(s.code, true)) << s.after_escape;
}

} // namespace
