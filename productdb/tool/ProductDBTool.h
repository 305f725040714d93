#pragma once
// productdb_tool, the command-line tool over "PerformanceDB.db3":
//
//   productdb_tool dump FILE [--key KEY]
//   productdb_tool create --from-db FILE | --from-csv FOLDER --out FILE [--key KEY]
//   productdb_tool generate --scale N --out FOLDER [--from FOLDER] [--seed S]
//
// dump loads FILE as the program does at start-up (load, then ConnectVOQ, ConnectSafety and
// SortOutConnections) into a fresh catalogue of the process, and prints the database version, the
// rows read per table, per function code the classes the product rows became (how many were made
// and how many of them the hierarchy lists: active, single-function and open to every access
// level), and the rows the load left out or read otherwise than stored. Without --key the password
// is the one of the settings file; "--key -" reads the key from the first line of standard input,
// so it need not show in the process list. The key is never printed.
//
// create loads the database of --from-db (with --key as dump does), or the component data file set
// (plain ".csv") in the folder of --from-csv, links it as start-up does, ejector preparation
// included, and writes the catalogue into a new database at --out, not enciphered and
// with version 0; the file at --out is replaced only once the new one is complete. It prints the rows
// the file-set load skipped and the products no table holds.
//
// generate copies the databases ("*.db3") of --from, by default the sample data set the build made,
// into --out, the valve catalogue "PerformanceDB.db3" made N times its size (CatalogueGenerator.h;
// seed 1 unless given). The other databases are copied as they are.
//
// Exit status: 0 done, 1 the database is missing or could not be loaded, linked or written (the reason goes
// to the error stream), 2 the command line is wrong.

#include <iosfwd>
#include <string>
#include <vector>

int RunProductDBTool(const std::vector<std::string>& Args, std::istream& In, std::ostream& Out, std::ostream& Err);
