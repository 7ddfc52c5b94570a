#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

/// A thin owner of SQLCipher's handles. Every failure is thrown as `sql::Error`; values are always bound.
namespace sql {

/// SQLite's result code and message; never holds a bound value.
class Error : public std::runtime_error {
public:
    Error(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
    int code() const { return code_; }

private:
    int code_;
};

/// One prepared statement.
class Statement {
public:
    Statement(sqlite3* connection, std::string_view text);

    /// Binds the statement's "?" places in order.
    template <class... Values>
    void bind(const Values&... values) {
        [[maybe_unused]] int place = 0;
        (bindAt(++place, values), ...);
    }
    void bindAt(int place, std::int64_t value);
    void bindAt(int place, std::string_view value);

    /// Moves to the next row; false when there is none left.
    bool step();

    // Columns count from 0. NULL reads as 0 or the empty text.
    int getInt(int column) const;
    std::int64_t getInt64(int column) const;
    std::string getText(int column) const;

    /// Reads the current row's first columns into `fields`, in order.
    template <class... Fields>
    void read(Fields&... fields) const {
        int column = 0;
        (readAt(column++, fields), ...);
    }

private:
    void readAt(int column, int& field) const { field = getInt(column); }
    void readAt(int column, std::int64_t& field) const { field = getInt64(column); }
    void readAt(int column, std::string& field) const { field = getText(column); }
    void check(int result) const;

    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> handle_;
};

/// One connection. Callers keep threads apart themselves.
class Database {
public:
    enum class Mode { kReadWrite, kReadOnly };

    /// Opens the file, creating it unless read-only. An empty passphrase means a plain file; ":memory:" means none.
    explicit Database(const std::string& path, std::string_view passphrase = {}, Mode mode = Mode::kReadWrite);

    /// Runs any number of statements that need no values.
    void execute(std::string_view script);

    /// `for (auto rows = database.query("SELECT ... WHERE id = ?", id); rows.step();) ...`
    template <class... Values>
    Statement query(std::string_view text, const Values&... values) {
        Statement statement(handle_.get(), text);
        statement.bind(values...);
        return statement;
    }

    /// Runs one writing statement and returns the number of rows that it changed.
    template <class... Values>
    int run(std::string_view text, const Values&... values) {
        query(text, values...).step();
        return changes();
    }

    /// Every row of a query, each filled by the `readRow(statement, row)` declared beside its type.
    template <class Row, class... Values>
    std::vector<Row> rows(std::string_view text, const Values&... values) {
        std::vector<Row> result;
        for (Statement statement = query(text, values...); statement.step();) readRow(statement, result.emplace_back());
        return result;
    }

    std::int64_t lastInsertId() const;

private:
    int changes() const;

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> handle_;
};

/// Undoes everything written since its construction unless committed. Transactions may nest.
class Transaction {
public:
    explicit Transaction(Database& database);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

    void commit();

private:
    Database& database_;
    bool committed_ = false;
};

}  // namespace sql
