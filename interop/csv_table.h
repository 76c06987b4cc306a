// A CSV table (RFC 4180) built row by row: every field quoted, lines ended by CR LF.
#pragma once

#include <string>
#include <vector>

namespace tq::interop {

class csv_table {
public:
    void row(const std::vector<std::string>& fields);
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

} // namespace tq::interop
