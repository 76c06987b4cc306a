// The host loop of tqscreen: reads the program's commands and device requests, runs them
// against the screen model, and hands events from the front end to the input loop or, as
// raw DOS key codes, to a program waiting for a key.
#pragma once

#include <deque>
#include <optional>
#include <string>

#include "screen/front_end.h"
#include "screen/host/device_server.h"
#include "screen/host/frame_reader.h"
#include "screen/host/program.h"
#include "screen/model/input.h"
#include "screen/model/screen_model.h"

namespace tq::screen {

class host {
public:
    host(screen_model& screen, front_end& front);
    /// Runs until the program ends (or the front end quits): the program's exit status. The
    /// host takes the program's channels and closes them as the program ends.
    int run(program_process program);
    /// Console replies written to the program and device requests answered so far: the
    /// round trips its roads have made (the bench divides them by the keys it sent).
    std::size_t replies_sent() const { return replies_sent_; }
    std::size_t device_answers() const { return device_answers_; }

private:
    bool read_console();
    void read_device();
    /// Queues a device answer and its line end, unless the program has left too many unread.
    void queue_device_answer(std::string_view answer);
    void flush_device();
    void run_commands();
    void handle(const input_event& event);
    void send_to_program(std::string_view bytes);
    void send_reply(std::string_view line);
    void redraw();
    /// Draws a changed screen now if the program waits for input; otherwise the loop draws
    /// it once the program has gone quiet.
    void redraw_if_waiting();
    bool draw_due() const;
    /// The program waits for a raw key and no click is latched for it to read.
    bool waiting_for_key() const;
    bool waiting_for_input() const;
    /// Answers a pending "INPUTWAIT" once the key wait has a key forwarded or a click latched.
    void answer_input_wait();

    screen_model& screen_;
    front_end& front_;
    device_server device_;
    frame_reader frames_;
    program_process program_;
    std::deque<std::string> commands_;
    std::size_t backlog_bytes_ = 0; // command text in commands_, one byte more per command
    std::optional<input_loop> input_;
    std::string device_partial_;
    std::string device_out_; // answers the socket has not taken yet
    bool quit_ = false;
    bool input_wait_ = false; // an "INPUTWAIT" not answered yet
    std::size_t replies_sent_ = 0;
    std::size_t device_answers_ = 0;
};

} // namespace tq::screen
