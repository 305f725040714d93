#pragma once
// productdb_tool, the command-line tool over "PerformanceDB.db3":
//
//   productdb_tool dump FILE [--key KEY]
//   productdb_tool create --from-db FILE | --from-csv FOLDER --out FILE [--key KEY]
//   productdb_tool generate --scale N --out FOLDER [--from FOLDER] [--seed S]
//
// dump loads FILE as the program does at start-up (load, then Link) into a fresh catalogue of its
// own, and prints the database version, the rows read per table, per function code the classes the
// product rows became (how many were made and how many of them the hierarchy lists: active,
// single-function and open to every access level), and the rows the load left out or read otherwise than stored. Without --key the password
// is the one of the settings file; "--key -" reads the key from the first line of standard input,
// so it need not show in the process list. The key is never printed.
//
// create loads the database of --from-db (with --key as dump does), or the component data file set
// (plain ".csv") in the folder of --from-csv, links it as start-up does, ejector preparation
// included, and writes the catalogue into a new database at --out, not enciphered and
// with version 0; the file at --out is replaced only once the new one is complete, and only when it is
// a database (a folder or another file is refused before anything is read). It prints the rows the
// file-set load skipped and the products no table holds.
//
// generate copies the databases ("*.db3") of --from, by default the sample data set the build made,
// into --out, the valve catalogue "PerformanceDB.db3" made N times its size (CatalogueGenerator.h;
// seed 1 unless given). The other databases are copied as they are. It refuses a scale whose set
// would not fit into the free space, before writing anything; the set is made aside and put in
// place only once every database of it is complete (StagedSet.h), so a failure leaves --out as it was.
// One run at a time writes into a folder; SIGINT and SIGTERM remove what a run made aside.
//
// A message names the user's file, and a file made aside only where old content had to stay there
// (platform/FileSetWriter.h); it says a full disk as such, and which step of writing failed. A file the
// engine cannot read is said to be damaged, or to need another password where the two cannot be told
// apart; one its user may not read, unreadable and why.
//
// Exit status: 0 done (also for --help, which prints the usage to standard output), 1 the database is
// missing or could not be loaded, linked or written (the reason goes to the error stream), 2 the
// command line is wrong.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace trellisor {

// What the tool asks of the system besides reading and writing files; a test gives its own to try a
// full disk without filling one.
struct TToolSystem
{
  // Bytes free for new files where the file or folder Path is or would be made.
  std::function<std::uintmax_t(const std::string& Path)> FreeSpace;
};

// What generate tells while it scales a database of the set (Made, the file as the user names it): from
// this many rows to make, a line on Err at each tenth of them made ("productdb_tool generate: "<Made>"
// 30 % made"), so that a run of minutes shows that it goes on; a smaller database says nothing.
inline constexpr std::int64_t GenerateProgressRows = 250000;
std::function<void(std::int64_t Made, std::int64_t ToMake)> GenerateProgress(std::ostream& Err,
                                                                             const std::string& Made);

// With the system's own free space.
int RunProductDBTool(const std::vector<std::string>& Args, std::istream& In, std::ostream& Out, std::ostream& Err);
int RunProductDBTool(const std::vector<std::string>& Args, std::istream& In, std::ostream& Out, std::ostream& Err,
                     const TToolSystem& System);

}  // namespace trellisor
