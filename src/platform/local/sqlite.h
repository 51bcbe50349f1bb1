#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/engine/result.h"

struct sqlite3;
struct sqlite3_stmt;

/// A thin owner of SQLite's handles. Everything here throws `Error`; `attempt` turns that into a `Result`.
namespace ew::sqlite {

struct Error : std::runtime_error {
    explicit Error(const std::string& what, Failure::Cause cause = Failure::Cause::Unknown)
        : runtime_error(what), cause(cause) {}

    Failure::Cause cause;
};

template <class T = Done, class Call>
Result<T> attempt(Call call) {
    try {
        return call();
    } catch (const Error& error) {
        return Failure{error.what(), error.cause};
    }
}

/// One run of a prepared statement.
class Rows {
public:
    explicit Rows(sqlite3_stmt* statement) : statement_(statement) {}

    void bind(int place, std::string_view text);
    void bind(int place, std::int64_t number);

    /// Steps to the next row, the first one too. False when there is none.
    bool next();
    std::string text(int column) const;
    std::int64_t number(int column) const;

private:
    struct Reset {
        void operator()(sqlite3_stmt* statement) const;
    };

    std::unique_ptr<sqlite3_stmt, Reset> statement_;
};

/// One thread uses it at a time.
class Connection {
public:
    /// Creates the file if it is missing.
    explicit Connection(const std::filesystem::path& file);

    /// `sql` is a literal, prepared at its first use. The values fill ?1, ?2, …
    template <class... Values>
    Rows query(const char* sql, const Values&... values) {
        Rows rows(prepared(sql));
        int place = 0;
        (rows.bind(++place, values), ...);
        return rows;
    }

    template <class... Values>
    void run(const char* sql, const Values&... values) {
        query(sql, values...).next();
    }

    /// The first column of a query that gives one row.
    std::int64_t number(const char* sql);
    void runScript(const std::string& sql);

    /// Runs `body` holding the file's write lock. What it wrote is stored whole, or not at all if anything throws.
    template <class Body>
    void transaction(Body body) {
        run("BEGIN IMMEDIATE");
        try {
            body();
            run("COMMIT");
        } catch (...) {
            rollBack();
            throw;
        }
    }

private:
    struct Close {
        void operator()(sqlite3* handle) const;
        void operator()(sqlite3_stmt* statement) const;
    };

    sqlite3_stmt* prepared(const char* sql);
    void rollBack();

    std::unique_ptr<sqlite3, Close> handle_;
    std::map<const char*, std::unique_ptr<sqlite3_stmt, Close>> statements_;
};

}  // namespace ew::sqlite
