// CSV rows quoted by libcsv.
#include "interop/csv_table.h"

#include <csv.h>

namespace tq::interop {

void csv_table::row(const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) text_ += ',';
        const std::size_t size = csv_write(nullptr, 0, fields[i].data(), fields[i].size());
        const std::size_t at = text_.size();
        text_.resize(at + size);
        csv_write(text_.data() + at, size, fields[i].data(), fields[i].size());
    }
    text_ += "\r\n";
}

} // namespace tq::interop
