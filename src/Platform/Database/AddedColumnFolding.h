// Joins batches of schema statements into one batch that leaves the same schema, with each
// "ALTER TABLE t ADD COLUMN c" written into t's CREATE TABLE text where SQLite itself would put
// it: after the last column, before the table's constraints, as ", c".
//
// A new file made from the joined batch holds byte for byte the schema text of a file that ran
// the batches in turn, without SQLite reading its whole schema again after every added column.
// An added column is folded only into a CREATE TABLE of the same batches with nothing but other
// creations, inserts and added columns since; every other statement is kept as it stands, in its
// order, so what cannot be folded still runs and the result stays the same.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tavlo {

std::string foldAddedColumns(std::span<const std::string_view> batches);

} // namespace tavlo
