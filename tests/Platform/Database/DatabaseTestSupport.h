// Small helpers shared by the database layer's tests.
#pragma once

#include "Platform/Database/Connection.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tavlo::testing {

// The integer in the first column of the first row of a query without arguments.
inline std::int64_t queryInt64(Connection& connection, const std::string& sql)
{
    Statement statement = connection.query(sql);
    statement.step();
    return statement.int64(0);
}

// The first column of every row, as text.
inline std::vector<std::string> queryTexts(Connection& connection, const std::string& sql)
{
    std::vector<std::string> texts;
    Statement statement = connection.query(sql);
    while (statement.step())
        texts.push_back(statement.text(0));
    return texts;
}

} // namespace tavlo::testing
