// The host loop: one poll over the program's console, its device channel and the front end.
#include "screen/host/host.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "platform/protocol.h"
#include "screen/commands/command.h"

namespace tq::screen {

namespace {
constexpr int tick_ms = 100;
// A screen the program changed is drawn when the program waits for input, or once it has
// written nothing for this long: a screen built of many commands is drawn once, and an
// animation (the reels, the lever) still shows each of its steps.
constexpr int quiet_ms = 4;
// Device answers waiting for the program to read them; past this a program that never reads
// loses further answers rather than filling the screen manager's memory.
constexpr std::size_t device_out_limit = 4 << 20;
// Command text read but not yet carried out (the program wrote on while input is pending):
// past this the console is not read until input ends, so the program blocks on its pipe
// instead of filling the screen manager's memory.
constexpr std::size_t command_backlog_limit = 4 << 20;
}

host::host(screen_model& screen, front_end& front) : screen_(screen), front_(front), device_(screen, front) {}

void host::send_to_program(std::string_view bytes) {
    // The descriptor does not block: a program that never reads its input loses what does
    // not fit, rather than stopping the screen manager.
    while (!bytes.empty() && program_.to_program) {
        ssize_t n = ::write(program_.to_program.get(), bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return; // full, or the program is gone (its end is noticed on its output)
        bytes.remove_prefix(std::size_t(n));
    }
}

// A reply and its carriage return in one write, so that the program can take the whole line
// at once.
void host::send_reply(std::string_view line) {
    std::string bytes(line);
    bytes += protocol::reply_end;
    send_to_program(bytes);
    ++replies_sent_;
}

void host::redraw() {
    if (!draw_due()) return;
    front_.draw(screen_);
    screen_.changed = false;
}

void host::redraw_if_waiting() {
    if (waiting_for_input()) redraw();
}

bool host::draw_due() const { return screen_.changed && !screen_.invisible; }

bool host::waiting_for_key() const { return device_.key_wait && !device_.mouse.latched_click; }

bool host::waiting_for_input() const { return input_.has_value() || waiting_for_key(); }

bool host::read_console() {
    // Everything the program has written so far: a device request that follows commands in
    // the program's order must see them carried out (pixels read after a MERGE).
    char buffer[8192];
    while (backlog_bytes_ < command_backlog_limit) {
        ssize_t n = ::read(program_.from_program.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) return true;
        if (n <= 0) return false;
        for (auto& text : frames_.feed(std::string_view(buffer, std::size_t(n)))) {
            backlog_bytes_ += text.size() + 1;
            commands_.push_back(std::move(text));
        }
        // A read of a pipe stops short only when it has emptied the pipe.
        if (std::size_t(n) < sizeof buffer) return true;
    }
    return true;
}

void host::read_device() {
    char buffer[4096];
    ssize_t n = ::read(program_.device.get(), buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    if (n <= 0) {
        program_.device.reset();
        return;
    }
    device_partial_.append(buffer, std::size_t(n));
    std::size_t eol;
    while ((eol = device_partial_.find('\n')) != std::string::npos) {
        std::string line = device_partial_.substr(0, eol);
        device_partial_.erase(0, eol + 1);
        if (line == protocol::device::input_wait) {
            input_wait_ = true;
            answer_input_wait();
            continue;
        }
        // A sound plays over the screen it belongs to: a program that goes on at once (a
        // fanfare, a sweep) would otherwise leave what it just showed undrawn until the
        // sound ends.
        if (line.starts_with(protocol::device::tone)) redraw();
        queue_device_answer(device_.answer(line));
    }
    if (device_partial_.size() > 65536) device_partial_.clear(); // no line end in sight: drop it
    // A program waiting for a key shows what it waits on, as SCREEN,INPUT does, even if it
    // did not end the hidden building of its screen.
    if (device_.key_wait) screen_.invisible = false;
    flush_device();
    redraw_if_waiting();
}

void host::answer_input_wait() {
    // A key was forwarded (the key wait is over) or a click waits for the program's read.
    if (!input_wait_ || waiting_for_key()) return;
    input_wait_ = false;
    queue_device_answer(protocol::device::ok);
    flush_device();
}

void host::queue_device_answer(std::string_view answer) {
    if (device_out_.size() >= device_out_limit) return;
    device_out_ += answer;
    device_out_ += '\n';
    ++device_answers_;
}

void host::flush_device() {
    // The socket does not block: what it does not take now is written when it can take more
    // (a picture's pixels are larger than its buffer), so every answer arrives whole.
    std::size_t sent = 0;
    while (sent < device_out_.size() && program_.device) {
        ssize_t w = ::send(program_.device.get(), device_out_.data() + sent, device_out_.size() - sent,
                           MSG_NOSIGNAL | MSG_DONTWAIT);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) break;
        sent += std::size_t(w);
    }
    device_out_.erase(0, sent);
}

void host::run_commands() {
    // No command runs while input lasts: the input loop points into the window it began on.
    while (!commands_.empty() && !input_) {
        std::string text = std::move(commands_.front());
        commands_.pop_front();
        backlog_bytes_ -= text.size() + 1;
        const std::string message_before = screen_.message;
        command_result result = run_command(screen_, text);
        // A new message of the program takes the bottom line back from a notice.
        if (screen_.message != message_before && !screen_.message.empty()) front_.notice({});
        if (result.mode_changed) front_.mode_changed(screen_.video_mode());
        if (result.beep) front_.beep();
        for (const auto& line : result.reply) send_reply(line);
        if (result.input) {
            screen_.invisible = false;
            input_.emplace(screen_, *result.input);
            screen_.changed = true;
        }
    }
    redraw_if_waiting();
}

void host::handle(const input_event& event) {
    if (event.type == input_event::kind::quit) {
        quit_ = true;
        return;
    }
    if (event.type == input_event::kind::mouse_move) {
        device_.mouse.move_to_cell(event.row, event.column, screen_.shape().cell_height);
        return;
    }
    bool is_click = event.type == input_event::kind::click || event.type == input_event::kind::double_click;
    std::optional<std::string> reply;
    if (input_) {
        if (is_click) device_.mouse.move_to_cell(event.row, event.column, screen_.shape().cell_height);
        if (event.type == input_event::kind::key) reply = input_->key(event.key);
        else if (is_click) reply = input_->click(event.row, event.column, event.type == input_event::kind::double_click);
        if (reply) {
            input_.reset();
            send_reply(*reply);
        }
        redraw_if_waiting();
        run_commands();
        return;
    }
    if (is_click) {
        device_.click(event.row, event.column, screen_.shape().cell_height);
    } else if (device_.key_wait && event.type == input_event::kind::key) {
        std::string code = dos_code(event.key);
        if (code.empty()) return;
        device_.key_wait = false; // one key per wait; the program says when it waits again
        send_to_program(code);
    }
    answer_input_wait();
}

int host::run(program_process program) {
    program_ = std::move(program);
    ::signal(SIGPIPE, SIG_IGN);
    for (const unique_fd* fd : {&program_.to_program, &program_.from_program})
        ::fcntl(fd->get(), F_SETFL, ::fcntl(fd->get(), F_GETFL) | O_NONBLOCK);
    bool console_open = true;
    while (console_open && !quit_) {
        bool waiting = waiting_for_input();
        pollfd fds[3];
        nfds_t count = 0;
        // A full backlog is not polled: the program waits on its pipe until input ends.
        const bool backlog_full = backlog_bytes_ >= command_backlog_limit;
        fds[count++] = {backlog_full ? -1 : program_.from_program.get(), POLLIN, 0};
        int device_index = -1, front_index = -1;
        if (program_.device) {
            device_index = static_cast<int>(count);
            fds[count++] = {program_.device.get(), short(POLLIN | (device_out_.empty() ? 0 : POLLOUT)), 0};
        }
        if (waiting && front_.event_descriptor() >= 0) {
            front_index = static_cast<int>(count);
            fds[count++] = {front_.event_descriptor(), POLLIN, 0};
        }
        // A front end without a descriptor (a script) is asked at once when input is due.
        int timeout = waiting && front_.event_descriptor() < 0 ? 0
                      : draw_due()                               ? quiet_ms
                      : waiting                                  ? front_.idle_wait_ms()
                                                                 : tick_ms;
        int ready = ::poll(fds, count, timeout);
        if (ready < 0 && errno != EINTR) break;
        if (ready == 0) redraw(); // the program has gone quiet
        if (ready > 0) {
            if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) console_open = read_console();
            if (device_index >= 0 && (fds[device_index].revents & POLLOUT)) flush_device();
            if (device_index >= 0 && (fds[device_index].revents & (POLLIN | POLLHUP | POLLERR))) {
                if (console_open) console_open = read_console();
                run_commands();
                read_device();
            }
            run_commands();
            if (ready > (front_index >= 0 && fds[front_index].revents ? 1 : 0)) continue; // program first
        }
        if (waiting_for_input()) {
            if (auto event = front_.next_event(screen_, 0)) handle(*event);
        } else if (ready == 0) {
            if (auto event = front_.busy(screen_)) handle(*event);
        }
    }
    program_.to_program.reset();
    program_.device.reset();
    if (quit_) {
        // Closed input ends the program; give it a moment, then make sure.
        for (int i = 0; i < 50; ++i) {
            char buffer[4096];
            pollfd fd{program_.from_program.get(), POLLIN, 0};
            if (::poll(&fd, 1, 20) > 0 && ::read(program_.from_program.get(), buffer, sizeof buffer) <= 0) break;
        }
        ::kill(program_.pid, SIGTERM);
    }
    program_.from_program.reset();
    int status = wait_for_program(program_.pid);
    front_.finish();
    return status;
}

} // namespace tq::screen
