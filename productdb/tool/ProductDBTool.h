#pragma once
// productdb_tool, the command-line tool over "PerformanceDB.db3":
//
//   productdb_tool dump FILE [--key KEY]
//
// dump loads FILE as the program does at start-up (load, then ConnectVOQ, ConnectSafety and
// SortOutConnections) into a fresh catalogue of the process, and prints the database version, the
// rows read per table, per function code the classes the product rows became (how many were made
// and how many of them the hierarchy lists: active, single-function and open to every access
// level), and the rows the load left out or read otherwise than stored. Without --key the password
// is the one of the settings file; "--key -" reads the key from the first line of standard input,
// so it need not show in the process list. The key is never printed.
//
// Exit status: 0 done, 1 the database is missing or could not be loaded or linked (the reason goes
// to the error stream), 2 the command line is wrong.

#include <iosfwd>
#include <string>
#include <vector>

int RunProductDBTool(const std::vector<std::string>& Args, std::istream& In, std::ostream& Out, std::ostream& Err);
