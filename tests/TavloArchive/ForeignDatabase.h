// Another application's database, made for a test: SQL text run through the SQLite C API into a
// file, so no binary database is ever committed.
#pragma once

#include "TavloArchive/SQLiteReader.h"
#include "TestSupport/SourceTree.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tavlo::testing {

// Runs the SQL into a new (or existing) database file.
inline void runSQL(const std::filesystem::path& file, const std::string& sql)
{
    sqlite3* handle = nullptr;
    int result = sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    char* message = nullptr;
    if (result == SQLITE_OK)
        result = sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, &message);
    const std::string error = message != nullptr ? message : sqlite3_errstr(result);
    sqlite3_free(message);
    sqlite3_close(handle);
    if (result != SQLITE_OK)
        throw std::runtime_error("Could not build the test database " + file.string() + ": " + error);
}

// The text of a fixture under tests/fixtures/maccy.
inline std::string maccyFixture(std::string_view name)
{
    return testing::readFixture(std::filesystem::path("maccy") / name);
}

inline SQLiteReader::Value integerValue(std::int64_t value)
{
    return {value};
}
inline SQLiteReader::Value realValue(double value)
{
    return {value};
}
inline SQLiteReader::Value textValue(std::string value)
{
    return {std::move(value)};
}
inline SQLiteReader::Value blobValue(std::string_view bytes)
{
    return {SQLiteReader::Value::Bytes(bytes.begin(), bytes.end())};
}
inline SQLiteReader::Value nullValue()
{
    return {};
}

// The code of the SQLiteReader::Failure that `operation` throws; -1 when it throws none.
template <typename Operation> int failureCode(Operation&& operation)
{
    try {
        operation();
    } catch (const SQLiteReader::Failure& failure) {
        return failure.code();
    }
    return -1;
}

} // namespace tavlo::testing
