// HTTP with Boost.Beast on one thread: the page's files, the session limit, the Host and
// Origin checks, and a fork for each accepted session.
#include "screen/web/web_server.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <utility> // before Asio 1.74, whose awaitable.hpp uses std::exchange without it

#include <boost/asio.hpp>
#include <boost/beast.hpp>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <csignal>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>

#include "screen/web/assets.h"
#include "screen/web/request_rules.h"
#include "screen/web/session_end.h"

namespace tq::screen::web {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

// Scripts and styles load only from this server's own files, so inline ones in the page are
// refused; connect-src 'self' lets the page open its session socket back here.
constexpr const char* content_policy =
    "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self'; connect-src 'self'; "
    "base-uri 'none'; form-action 'none'; frame-ancestors 'none'";
constexpr std::size_t header_limit = 8192;
constexpr auto request_time = std::chrono::seconds(30);

class server;

std::string_view view(beast::string_view text) { return {text.data(), text.size()}; }

// One HTTP connection: requests for the page's files until it closes, or the one upgrade
// request that becomes a session.
class http_connection : public std::enable_shared_from_this<http_connection> {
public:
    http_connection(tcp::socket socket, server& owner) : stream_(std::move(socket)), server_(owner) {}
    void read();

private:
    void on_request();
    void respond(http::status status, const std::string& type, const std::string& body, bool keep_alive);

    // The handlers hold a shared pointer to this object, so it lives just as long as a read or
    // write is pending and closes its socket when the last one ends.
    beast::tcp_stream stream_;
    // Kept from one request to the next, because a read may already have taken in the first bytes
    // of the following request.
    beast::flat_buffer buffer_;
    // A parser takes a single message, so read() builds a new one for each request on a kept-alive
    // connection.
    std::optional<http::request_parser<http::string_body>> parser_;
    // A member and not a local, since the asynchronous write uses it after respond() has returned.
    http::response<http::string_body> response_;
    server& server_;
};

// Runs everything on the one thread that calls run(): accepting, requests, signals and the count
// of sessions, so no member needs a lock. listen() must succeed before run(), which stays in the
// event loop until SIGINT or SIGTERM and then ends the sessions still alive.
class server {
public:
    server(const web_options& options, asset_set assets)
        : options_(options), assets_(std::move(assets)), acceptor_(io_), signals_(io_, SIGCHLD, SIGINT, SIGTERM) {}

    bool listen(std::string& error) {
        beast::error_code ec;
        auto address = asio::ip::make_address(options_.address, ec);
        if (ec) {
            error = "not an address: " + options_.address;
            return false;
        }
        unsigned port = 0;
        std::from_chars(options_.port.data(), options_.port.data() + options_.port.size(), port);
        tcp::endpoint at(address, static_cast<unsigned short>(port));
        acceptor_.open(at.protocol(), ec);
        // Each step runs only if those before it succeeded, so the message below tells the first
        // failure. Reusing the address lets a restarted server bind while old connections still
        // linger in the kernel.
        if (!ec) acceptor_.set_option(asio::socket_base::reuse_address(true), ec);
        if (!ec) acceptor_.bind(at, ec);
        if (!ec) acceptor_.listen(asio::socket_base::max_listen_connections, ec);
        if (ec) {
            error = "cannot listen on " + options_.address + ":" + options_.port + ": " + ec.message();
            return false;
        }
        return true;
    }

    int run() {
        tcp::endpoint at = acceptor_.local_endpoint();
        std::string host = at.address().is_v6() ? "[" + at.address().to_string() + "]" : at.address().to_string();
        std::cout << "tqscreen: serving the course at http://" << host << ":" << at.port() << "/" << std::endl;
        accept();
        wait_for_signal();
        io_.run();
        end_sessions();
        return 0;
    }

    const asset_set& assets() const { return assets_; }
    bool answers_to(std::string_view host) const {
        return host_allowed(host, {options_.address, options_.allowed_hosts});
    }
    // A session counts until reap() has collected its process, not just until its page has gone.
    bool full() const { return static_cast<int>(sessions_.size()) >= options_.max_sessions; }

    // Hands the connection to a new session process; the parent keeps nothing of it.
    void start_session(tcp::socket& socket, const http::request<http::string_body>& request) {
        // The request has already been read off the socket, so the session gets it written out
        // again as text to complete the handshake from.
        std::ostringstream text;
        text << request;
        bool cga = query_value(view(request.target()), "display") == std::optional<std::string>("cga");
        // Text still buffered at the fork would be copied into the child and could come out twice.
        std::cout.flush();
        const pid_t server_pid = ::getpid();
        pid_t pid = ::fork();
        // The child never returns from this call; everything below runs in the server alone.
        if (pid == 0) session_process(socket.native_handle(), text.str(), cga, server_pid);
        beast::error_code ec;
        if (pid < 0) std::cerr << "tqscreen: cannot start a session: " << std::strerror(errno) << std::endl;
        if (pid > 0) {
            // SIGCHLD is handled later on this same thread, so even a session that ends at once is
            // inserted before reap() erases it.
            sessions_.insert(pid);
            auto peer = socket.remote_endpoint(ec);
            std::cerr << "tqscreen: session " << pid << " started for " << (ec ? "?" : peer.address().to_string())
                      << " (" << sessions_.size() << " of " << options_.max_sessions << ")" << std::endl;
        }
        // Closes only the server's descriptor; the connection lives on through the child's copy. A
        // shutdown here would cut it for the session too. When the fork failed, this ends the
        // connection.
        socket.close(ec);
    }

private:
    [[noreturn]] void session_process(int fd, std::string request_text, bool cga, pid_t server_pid) {
        // A session ends with its server, however that ends (a kill -9 too): the kernel sends
        // it SIGTERM when the server dies, so that no session outlives the server's count.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != server_pid) ::_exit(static_cast<int>(session_end::stopped)); // died before that
        // The session keeps the connection and the standard streams only: the listening
        // socket and the other connections stay with the server.
        int session_fd = fd == 3 ? 3 : ::dup2(fd, 3);
        ::close_range(4, ~0U, 0);
        // Reads from standard input then find its end instead of taking the server's terminal
        // input. If descriptor 0 was closed, open() may return 0 itself, which is already in place
        // and must stay open.
        int null = ::open("/dev/null", O_RDONLY);
        if (null >= 0 && null != STDIN_FILENO) {
            ::dup2(null, STDIN_FILENO);
            ::close(null);
        }
        ::setsid(); // a Ctrl+C at the server's terminal reaches the server, which ends sessions in order
        // The handlers inherited from the signal set only pass a signal to the event loop, which
        // does not run in this process; without the reset, SIGTERM would not end it.
        for (int s : {SIGCHLD, SIGINT, SIGTERM}) std::signal(s, SIG_DFL);
        ::_exit(run_session(session_fd, std::move(request_text), cga, options_.session));
    }

    void accept() {
        acceptor_.async_accept([this](beast::error_code ec, tcp::socket socket) {
            // Accepting again on a closed acceptor would only fail again, so the chain ends here.
            // Other errors lose one connection and accepting goes on.
            if (!acceptor_.is_open()) return;
            if (!ec) std::make_shared<http_connection>(std::move(socket), *this)->read();
            accept();
        });
    }

    void wait_for_signal() {
        // A wait delivers one signal, so it is set up again after SIGCHLD. After SIGINT or SIGTERM
        // it is not: the loop stops and run() goes on to end_sessions().
        signals_.async_wait([this](beast::error_code ec, int number) {
            if (ec) return;
            if (number == SIGCHLD) {
                reap();
                wait_for_signal();
                return;
            }
            beast::error_code ignored;
            acceptor_.close(ignored);
            signals_.cancel(ignored);
            io_.stop();
        });
    }

    void reap() {
        int status = 0;
        // Several sessions that end close together may raise a single SIGCHLD, so this collects
        // until none is left. WNOHANG gives 0 while others still run and -1 without children; both
        // end the loop.
        for (pid_t pid; (pid = ::waitpid(-1, &status, WNOHANG)) > 0;) {
            sessions_.erase(pid);
            std::cerr << "tqscreen: session " << pid << " ended: " << describe_session_end(status) << " ("
                      << sessions_.size() << " of " << options_.max_sessions << ")" << std::endl;
        }
    }

    void end_sessions() {
        // An ended child keeps its process id until it is reaped, so the ids in the set cannot
        // have passed to another process.
        for (pid_t pid : sessions_) ::kill(pid, SIGTERM);
        // Each session closes its program's input and waits for it; a program that does not
        // end is ended by its session within a few seconds.
        for (int i = 0; i < 100 && !sessions_.empty(); ++i) {
            reap();
            if (!sessions_.empty()) ::usleep(100 * 1000);
        }
        for (pid_t pid : sessions_) ::kill(pid, SIGKILL);
        reap();
    }

    const web_options& options_;
    asset_set assets_;
    // Declared before the acceptor and the signal set, which are built on it and must be destroyed
    // before it.
    asio::io_context io_;
    tcp::acceptor acceptor_;
    asio::signal_set signals_;
    std::set<pid_t> sessions_;
};

void http_connection::read() {
    parser_.emplace();
    parser_->header_limit(header_limit);
    // A request that announces a body fails the read, which ends the connection without an answer.
    parser_->body_limit(0);
    // The time covers the wait for the request and the writing of its response, as only the next
    // read() sets it again. A kept-alive connection that stays silent is dropped by it too.
    stream_.expires_after(request_time);
    http::async_read(stream_, buffer_, *parser_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
        if (ec) {
            self->stream_.socket().shutdown(tcp::socket::shutdown_both, ec);
            return;
        }
        self->on_request();
    });
}

void http_connection::on_request() {
    // Refers into parser_, so it holds until the next read() replaces the parser, which happens
    // only after the response is written.
    const auto& request = parser_->get();
    std::string_view path = target_path(view(request.target()));
    std::string_view host = view(request[http::field::host]);
    if (!server_.answers_to(host)) {
        std::cerr << "tqscreen: refused a request for the host name \"" << host.substr(0, 100)
                  << "\" (not one this server answers to; see --allowed-host)" << std::endl;
        return respond(http::status::forbidden, "text/plain",
                       "This classroom server does not answer to this host name.\n", false);
    }
    if (websocket::is_upgrade(request)) {
        if (path != "/session") return respond(http::status::not_found, "text/plain", "Not found.\n", false);
        if (!origin_allowed(view(request[http::field::origin]), host))
            return respond(http::status::forbidden, "text/plain", "This page may not open a session here.\n", false);
        // Checked here as well as for the page, since the last place may be taken between loading
        // the page and opening its socket.
        if (server_.full())
            return respond(http::status::service_unavailable, server_.assets().full_page().content_type,
                           server_.assets().full_page().body, false);
        // Lifts the request's deadline before the socket is handed over. No read follows, so this
        // object goes away when the handler returns.
        stream_.expires_never();
        server_.start_session(stream_.socket(), request);
        return;
    }
    bool keep_alive = request.keep_alive();
    if (request.method() != http::verb::get && request.method() != http::verb::head)
        return respond(http::status::method_not_allowed, "text/plain", "Only GET.\n", false);
    // Only the start page is refused when the server is full; its other files are still served.
    if (path == "/" && server_.full())
        return respond(http::status::service_unavailable, server_.assets().full_page().content_type,
                       server_.assets().full_page().body, keep_alive);
    const asset* a = server_.assets().find(path);
    if (!a) return respond(http::status::not_found, "text/plain", "Not found.\n", keep_alive);
    respond(http::status::ok, a->content_type, request.method() == http::verb::head ? std::string{} : a->body,
            keep_alive);
}

void http_connection::respond(http::status status, const std::string& type, const std::string& body, bool keep_alive) {
    response_ = {};
    response_.result(status);
    response_.version(parser_->get().version());
    response_.set(http::field::content_type, type);
    response_.set("Content-Security-Policy", content_policy);
    response_.set(http::field::cache_control, "no-store");
    response_.set("X-Content-Type-Options", "nosniff");
    response_.set("Referrer-Policy", "no-referrer");
    response_.body() = body;
    response_.keep_alive(keep_alive);
    // Sets the length from the body, so it must come after the body is in place.
    response_.prepare_payload();
    http::async_write(stream_, response_, [self = shared_from_this(), keep_alive](beast::error_code ec, std::size_t) {
        if (!ec && keep_alive) return self->read();
        self->stream_.socket().shutdown(tcp::socket::shutdown_both, ec);
    });
}

} // namespace

std::optional<std::pair<std::string, std::string>> parse_listen_address(std::string_view text) {
    std::string address = "127.0.0.1";
    std::string_view port = text;
    std::size_t colon = text.rfind(':');
    if (colon != std::string_view::npos) {
        std::string_view host = text.substr(0, colon);
        if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
        if (host.empty()) return std::nullopt;
        address = std::string(host);
        port = text.substr(colon + 1);
    }
    unsigned value = 0;
    auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
    // The whole text must be a number: "80x" stops short of the end, "-1" does not parse as
    // unsigned and "65536" is too large. Port 0 passes.
    if (port.empty() || error != std::errc{} || end != port.data() + port.size() || value > 65535) return std::nullopt;
    return std::pair{address, std::string(port)};
}

// Returns 2 when the files cannot be loaded or the address cannot be opened, and 0 after an
// ordered stop. The files come first, so a bad directory fails before any port is open.
int run_web_server(const web_options& options) {
    asset_set assets;
    std::string error;
    if (!assets.load(options.asset_directory, error)) {
        std::cerr << "tqscreen: " << error << "\n";
        return 2;
    }
    server s(options, std::move(assets));
    if (!s.listen(error)) {
        std::cerr << "tqscreen: " << error << "\n";
        return 2;
    }
    return s.run();
}

} // namespace tq::screen::web
