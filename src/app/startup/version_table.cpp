/*
 * Turns comma-separated text into bundle rows and stops at the first malformed one, so a caller
 * gets the whole table or a failure.
 */
#include "app/startup/version_table.h"

#include <fmt/core.h>

#include "record/numbers.h"

namespace ew {

Result<VersionTable> parseVersionTable(std::string_view text) {
    enum VersionTableColumn { fileName, version, downloadLink, columnCount };
    const std::vector<std::string> lines = split(replaceAll(text, "\r\n", "\n"), "\n");
    const std::size_t columns = lines.empty() ? 0 : split(lines[0], ",").size();
    // Empty text counts as having no columns. Only the number of columns is checked, not their
    // names, and more than three are allowed.
    if (columns < columnCount) return Failure{"the version table has no header"};

    VersionTable table;
    for (std::size_t row = 1; row < lines.size(); ++row) {
        if (lines[row].empty()) continue;
        const std::vector<std::string> cells = split(lines[row], ",");
        // A row shorter than the header is caught before its cells are indexed; a longer one
        // passes.
        const std::optional<BigInt> number = cells.size() < columns ? std::nullopt : parseBig(cells[version]);
        if (!number || !number->fits_uint_p())
            return Failure{fmt::format("row {} of the version table is malformed", row)};
        table.push_back({cells[fileName], static_cast<std::uint32_t>(number->get_ui()), cells[downloadLink]});
    }
    return table;
}

}  // namespace ew
