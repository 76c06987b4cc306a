// The fault-injecting file service of the tests.
#include "tests/support/faulty_files.h"

namespace tq::testing {

namespace {

// Records "unlock" when the real lock it wraps is released.
class recorded_lock : public folder_lock {
  public:
    // Takes over the real lock but holds only a reference to the event list, so the faulty_files
    // that owns the list must outlive the lock.
    recorded_lock(std::unique_ptr<folder_lock> real, std::vector<std::string>& events)
        : real_(std::move(real)), events_(events) {}
    ~recorded_lock() override {
        // The real lock goes first, so "unlock" is logged only once it has been let go.
        real_.reset();
        events_.push_back("unlock");
    }
    recorded_lock(const recorded_lock&) = delete;
    recorded_lock& operator=(const recorded_lock&) = delete;

  private:
    std::unique_ptr<folder_lock> real_;
    std::vector<std::string>& events_;
};

} // namespace

std::unique_ptr<open_file> faulty_files::open(std::string_view name, file_mode mode,
                                              file_kind kind) {
    // Any mode other than read counts as writing. The name is noted before the real open, so an
    // open that fails is recorded too.
    if (mode != file_mode::read) opened_for_writing.push_back(lower(name));
    events.push_back((mode == file_mode::read ? "read " : "write ") + lower(name));
    return real_->open(name, mode, kind);
}

bool faulty_files::exists(std::string_view name) {
    events.push_back("exists " + lower(name));
    return real_->exists(name);
}

std::vector<std::string> faulty_files::find(std::string_view pattern) {
    events.push_back("find " + lower(pattern));
    return real_->find(pattern);
}

std::vector<std::string> faulty_files::find_spellings(std::string_view pattern) {
    // Logs the same word as find, so a test cannot tell the two searches apart in events.
    events.push_back("find " + lower(pattern));
    return real_->find_spellings(pattern);
}

bool faulty_files::remove(std::string_view name) {
    events.push_back("remove " + lower(name));
    return real_->remove(name);
}

bool faulty_files::replace(std::string_view name, std::string_view bytes) {
    replaced.push_back(lower(name));
    events.push_back("replace " + lower(name));
    // The attempt is already in both lists, so a test sees a failed replace as well. The lookup
    // uses the lowered name, so entries of failing_replace must be in lower case.
    if (failing_replace.count(lower(name))) return false;
    return real_->replace(name, bytes);
}

folder_lock_attempt faulty_files::lock_folder() {
    ++lock_requests_;
    // Runs before lock_problem is looked at, so the callback can still change the outcome of this
    // very request, and it also runs for requests that are then refused.
    if (before_lock) before_lock(lock_requests_);
    if (!lock_problem.empty() && lock_refusals != 0) {
        // A count of 2 refuses two requests and then stays at 0, which lets later ones through. A
        // negative count is left alone and refuses without end.
        if (lock_refusals > 0) --lock_refusals;
        return {nullptr, lock_problem};
    }
    folder_lock_attempt attempt = real_->lock_folder();
    if (attempt) {
        events.push_back("lock");
        // Only a lock that was really obtained is logged and wrapped, so each "lock" gets its
        // "unlock" when the wrapper is destroyed.
        attempt.lock = std::make_unique<recorded_lock>(std::move(attempt.lock), events);
    }
    return attempt;
}

bool faulty_files::only_under_lock(std::string_view name) const {
    const std::string target = lower(name);
    int depth = 0;
    bool seen = false;
    for (const std::string& e : events) {
        if (e == "lock") {
            ++depth;
        } else if (e == "unlock") {
            --depth;
        } else if (e == target || e.substr(e.find(' ') + 1) == target) {
            // The text after the first space is the name, so "replace plr.3" matches both the
            // target "plr.3" and the target "replace plr.3". One match outside a lock settles the
            // answer.
            if (depth == 0) return false;
            seen = true;
        }
    }
    // Without a matching event the answer is false, so a misspelt name cannot pass a check.
    return seen;
}

std::string faulty_files::lower(std::string_view name) {
    std::string s(name);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

faulty_files& wrap_files() {
    auto wrapper = std::make_unique<faulty_files>(std::move(services().file_service));
    // The reference is taken before ownership moves to services(), and it is valid only while the
    // wrapper stays installed there.
    faulty_files& ref = *wrapper;
    services().file_service = std::move(wrapper);
    return ref;
}

} // namespace tq::testing
