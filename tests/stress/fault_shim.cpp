// A fault shim for the stress harness, loaded with LD_PRELOAD into one run of a program:
// with TQ_KILL_AT=k the process kills itself (SIGKILL) at its k-th write step (write, fsync,
// rename or unlink, counted from 1); with TQ_FULL_AFTER=n every write beyond n bytes in all
// fails with ENOSPC, as on a full disk.
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

long kill_at = -1, steps = 0;
long full_after = -1, bytes_written = 0;

__attribute__((constructor)) void read_settings() {
    if (const char* k = std::getenv("TQ_KILL_AT")) kill_at = std::atol(k);
    if (const char* f = std::getenv("TQ_FULL_AFTER")) full_after = std::atol(f);
}

void step() {
    if (++steps == kill_at) ::kill(::getpid(), SIGKILL);
}

template <typename F> F next(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {

ssize_t write(int fd, const void* buffer, size_t count) {
    static auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
    if (fd > 2) {
        step();
        if (full_after >= 0 && bytes_written + static_cast<long>(count) > full_after) {
            errno = ENOSPC;
            return -1;
        }
        bytes_written += static_cast<long>(count);
    }
    return real(fd, buffer, count);
}

int fsync(int fd) {
    static auto real = next<int (*)(int)>("fsync");
    step();
    return real(fd);
}

int rename(const char* from, const char* to) {
    static auto real = next<int (*)(const char*, const char*)>("rename");
    step();
    return real(from, to);
}

int unlink(const char* path) {
    static auto real = next<int (*)(const char*)>("unlink");
    step();
    return real(path);
}

} // extern "C"
