/*
 * Wraps SQLite connections, prepared statements and savepoints in owning objects, and turns
 * failing result codes into Error. A Database hands its connection to each Statement, which is
 * then bound, stepped and read. A Transaction only sends savepoint commands through its Database,
 * which must outlive it.
 */
#include "protocol/Database.h"

#include <sqlite3.h>

namespace sql {
namespace {

constexpr int kBusyTimeoutMilliseconds = 2000;

void checkResult(sqlite3* connection, int result) {
    if (result != SQLITE_OK) throw Error(result, sqlite3_errmsg(connection));
}

}  // namespace

Statement::Statement(sqlite3* connection, std::string_view text) : handle_(nullptr, sqlite3_finalize) {
    sqlite3_stmt* handle = nullptr;
    // No tail pointer is asked for, so only the first statement in the text is compiled.
    checkResult(connection,
                sqlite3_prepare_v2(connection, text.data(), static_cast<int>(text.size()), &handle, nullptr));
    handle_.reset(handle);
}

void Statement::bindAt(int place, std::int64_t value) {
    check(sqlite3_bind_int64(handle_.get(), place, value));
}

// SQLITE_TRANSIENT makes SQLite copy the text at once, so the caller's buffer may go away before
// the first step.
void Statement::bindAt(int place, std::string_view value) {
    // An empty view may have no address, which SQLite would take for NULL.
    check(sqlite3_bind_text(handle_.get(), place, value.empty() ? "" : value.data(), static_cast<int>(value.size()),
                            SQLITE_TRANSIENT));
}

bool Statement::step() {
    const int result = sqlite3_step(handle_.get());
    if (result != SQLITE_ROW && result != SQLITE_DONE) check(result);
    return result == SQLITE_ROW;
}

int Statement::getInt(int column) const {
    return sqlite3_column_int(handle_.get(), column);
}

std::int64_t Statement::getInt64(int column) const {
    return sqlite3_column_int64(handle_.get(), column);
}

// The text is fetched first because that call may convert the value, and the byte count must be
// that of the converted text. Counting bytes also keeps embedded zeros.
std::string Statement::getText(int column) const {
    const unsigned char* text = sqlite3_column_text(handle_.get(), column);
    return text ? std::string(text, text + sqlite3_column_bytes(handle_.get(), column)) : std::string();
}

void Statement::check(int result) const {
    checkResult(sqlite3_db_handle(handle_.get()), result);
}

Database::Database(const std::string& path, std::string_view passphrase, Mode mode)
    : handle_(nullptr, sqlite3_close_v2) {
    const int flags = mode == Mode::kReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    sqlite3* handle = nullptr;
    const int result = sqlite3_open_v2(path.c_str(), &handle, flags, nullptr);
    // A failed open usually still yields a handle. Owning it before the check gets it closed when
    // the check throws.
    handle_.reset(handle);
    checkResult(handle, result);
    if (!passphrase.empty()) {
        // The key has to be set before anything reads the file. A wrong passphrase isn't noticed
        // here but by the first statement that touches the database.
        checkResult(handle, sqlite3_key(handle, passphrase.data(), static_cast<int>(passphrase.size())));
    }
    sqlite3_busy_timeout(handle, kBusyTimeoutMilliseconds);
}

void Database::execute(std::string_view script) {
    // The copy supplies the terminating zero that a view may lack. Execution stops at the first
    // statement that fails; earlier ones keep their effect.
    checkResult(handle_.get(), sqlite3_exec(handle_.get(), std::string(script).c_str(), nullptr, nullptr, nullptr));
}

std::int64_t Database::lastInsertId() const {
    return sqlite3_last_insert_rowid(handle_.get());
}

int Database::changes() const {
    return sqlite3_changes(handle_.get());
}

Transaction::Transaction(Database& database) : database_(database) {
    // Savepoints may share a name, and SQLite picks the innermost, so nested transactions end in
    // the right order.
    database_.execute("SAVEPOINT guarded");
}

Transaction::~Transaction() {
    if (committed_) return;
    try {
        // Rolling back leaves the savepoint open, so it is released as well.
        database_.execute("ROLLBACK TO guarded; RELEASE guarded");
    } catch (const Error&) {
        // After a full disk or an I/O error SQLite has already rolled back by itself.
    }
}

void Transaction::commit() {
    database_.execute("RELEASE guarded");
    // Set only after the release succeeded; if that throws, the destructor still rolls back.
    // Inside an outer transaction, the outer one can still undo this work.
    committed_ = true;
}

}  // namespace sql
