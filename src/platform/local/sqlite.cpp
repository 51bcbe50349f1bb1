/*
 * Wraps SQLite's handles and has check turn a failing status into an Error with SQLite's own
 * message. Connection prepares a statement once and keeps it; a Rows borrows it for one run,
 * binds, steps and reads it, and resets it when destroyed. Two Rows from the same literal must not
 * be alive together, since they would share one statement.
 */
#include "platform/local/sqlite.h"

#include <sqlite3.h>

#include <cerrno>

namespace ew::sqlite {
namespace {

/// How long another process may hold the write lock before a commit counts as failed.
constexpr int kBusyMilliseconds = 2000;

void check(sqlite3* handle, int status) {
    if (status == SQLITE_OK) return;
    // The low byte of an extended code is its general kind: SQLITE_IOERR_WRITE is 778, and 778 &
    // 0xff = 10, which is SQLITE_IOERR. A full disk can show up as either kind tested below.
    const int kind = status & 0xff;
    const bool full = kind == SQLITE_FULL || (kind == SQLITE_IOERR && sqlite3_system_errno(handle) == ENOSPC);
    throw Error(sqlite3_errmsg(handle), full ? Failure::Cause::NoSpace : Failure::Cause::Unknown);
}

}  // namespace

// Only resets, because the statement belongs to the Connection's cache. The reset also ends the
// read, which would otherwise hold its snapshot open.
void Rows::Reset::operator()(sqlite3_stmt* statement) const {
    sqlite3_reset(statement);
}

void Rows::bind(int place, std::string_view text) {
    // A null pointer would bind NULL.
    const char* bytes = text.empty() ? "" : text.data();
    // SQLITE_TRANSIENT makes SQLite copy the text. The statement is stepped after query has
    // returned, when a temporary argument may be gone.
    check(sqlite3_db_handle(statement_.get()),
          sqlite3_bind_text64(statement_.get(), place, bytes, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

void Rows::bind(int place, std::int64_t number) {
    check(sqlite3_db_handle(statement_.get()), sqlite3_bind_int64(statement_.get(), place, number));
}

bool Rows::next() {
    const int status = sqlite3_step(statement_.get());
    if (status != SQLITE_ROW && status != SQLITE_DONE) check(sqlite3_db_handle(statement_.get()), status);
    return status == SQLITE_ROW;
}

std::string Rows::text(int column) const {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_.get(), column));
    return bytes ? std::string(bytes, sqlite3_column_bytes(statement_.get(), column)) : std::string();
}

std::int64_t Rows::number(int column) const {
    return sqlite3_column_int64(statement_.get(), column);
}

void Connection::Close::operator()(sqlite3* handle) const {
    sqlite3_close_v2(handle);
}

void Connection::Close::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

Connection::Connection(const std::filesystem::path& file) {
    sqlite3* handle = nullptr;
    // Absolute, so that a folder named "file:…" is not taken for an address.
    const int status = sqlite3_open_v2(std::filesystem::absolute(file).c_str(), &handle,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // Owned before the status is checked, because SQLite usually hands out a handle even when
    // opening fails, and that one must be closed too.
    handle_.reset(handle);
    check(handle, status);
    sqlite3_busy_timeout(handle, kBusyMilliseconds);
    runScript("PRAGMA synchronous = FULL");
}

std::int64_t Connection::number(const char* sql) {
    Rows rows = query(sql);
    return rows.next() ? rows.number(0) : 0;
}

void Connection::runScript(const std::string& sql) {
    check(handle_.get(), sqlite3_exec(handle_.get(), sql.c_str(), nullptr, nullptr, nullptr));
}

sqlite3_stmt* Connection::prepared(const char* sql) {
    // The key is the pointer, not the characters. A buffer reused for other SQL would get the old
    // statement back, which is why only literals may be passed.
    auto& statement = statements_[sql];
    if (!statement) {
        sqlite3_stmt* made = nullptr;
        check(handle_.get(), sqlite3_prepare_v3(handle_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &made, nullptr));
        statement.reset(made);
    }
    return statement.get();
}

void Connection::rollBack() {
    // This fails, harmlessly, after an error on which SQLite has rolled back by itself.
    sqlite3_exec(handle_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace ew::sqlite
