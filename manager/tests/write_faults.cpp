// The file service whose n-th write fails.
#include "manager/tests/write_faults.h"

namespace tq::testing {

namespace {

// A file opened for writing: the failing put writes the first half of its bytes and fails,
// and so does every put after it.
class failing_file : public open_file {
public:
    failing_file(std::unique_ptr<open_file> real, write_faults& faults)
        : real_(std::move(real)), faults_(faults) {}
    int get() override { return real_->get(); }
    int peek() override { return real_->peek(); }
    bool put(std::string_view bytes) override {
        if (broken_) return false;
        if (faults_.next_write_fails()) {
            broken_ = true;
            real_->put(bytes.substr(0, bytes.size() / 2));
            return false;
        }
        return real_->put(bytes);
    }
    bool close() override { return real_->close() && !broken_; }

private:
    std::unique_ptr<open_file> real_;
    write_faults& faults_;
    bool broken_ = false;
};

} // namespace

std::unique_ptr<open_file> write_faults::open(std::string_view name, file_mode mode,
                                              file_kind kind) {
    if (mode == file_mode::read) return real_->open(name, mode, kind);
    if (next_write_fails()) return nullptr;
    auto file = real_->open(name, mode, kind);
    if (!file) return nullptr;
    return std::make_unique<failing_file>(std::move(file), *this);
}

write_faults& wrap_with_write_faults(int fail_at) {
    auto wrapper = std::make_unique<write_faults>(std::move(services().file_service), fail_at);
    write_faults& ref = *wrapper;
    services().file_service = std::move(wrapper);
    return ref;
}

void unwrap_write_faults() {
    auto& wrapper = static_cast<write_faults&>(*services().file_service);
    services().file_service = wrapper.release();
}

} // namespace tq::testing
