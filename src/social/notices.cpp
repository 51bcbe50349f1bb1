/*
 * Reads the numbered children of the notice board in order and splits each one's text into a kind,
 * a title and a body.
 */
#include "social/notices.h"

#include "record/numbers.h"

namespace ew {
namespace {

constexpr int kMostNotices = 99;

NoticeEntry::Kind noticeKind(std::string_view stored) {
    if (stored == "1") return NoticeEntry::Kind::Alert;
    // Any other value, an empty one included, makes a plain notice and is not an error.
    return stored == "2" ? NoticeEntry::Kind::Event : NoticeEntry::Kind::Plain;
}

std::string withLineBreaks(std::string_view stored) {
    // The stored text spells a break as two characters, a backslash and an n.
    return replaceAll(stored, "\\n", "\n");
}

}  // namespace

std::vector<NoticeEntry> readNotices(const Snapshot& board) {
    std::vector<NoticeEntry> notices;
    for (int number = 1; number <= kMostNotices; ++number) {
        const Snapshot stored = board.child(std::to_string(number));
        if (!stored.exists()) break;
        const std::vector<std::string> fields = split(stored.text(), "&");
        if (fields.size() < 3) continue;
        notices.push_back({noticeKind(fields[0]), withLineBreaks(fields[1]), withLineBreaks(fields[2])});
    }
    return notices;
}

}  // namespace ew
