#include "sampledb/SampleDatabase.h"

#include "foundation/database/SQLiteConnectionHandler.h"
#include "platform/FileBytes.h"
#include "platform/NumberText.h"

#include <filesystem>
#include <optional>
#include <sqlite3.h>
#include <system_error>
#include <utility>

namespace trellisor {

namespace {

bool IsBlank(char C) { return C == ' ' || C == '\t' || C == '\r' || C == '\n' || C == '\f' || C == '\v'; }

// The temporary database: a leftover of an earlier failed build is removed first, and whatever
// was not renamed into place is removed at the end.
class TPartFile
{
public:
  explicit TPartFile(std::string AFileName) : FFileName(std::move(AFileName)) { Remove(); }
  ~TPartFile() { Remove(); }
  TPartFile(const TPartFile&) = delete;
  TPartFile& operator=(const TPartFile&) = delete;

  const std::string& FileName() const { return FFileName; }

private:
  void Remove() const
  {
    std::error_code Ignored;
    std::filesystem::remove(FFileName, Ignored);
  }

  std::string FFileName;
};

// Statement by statement like TSQLiteDatabase::Exec, but keeping where each one starts, so that a
// failure names the line to fix.
void RunScript(TSQLiteDatabase& Database, std::string_view Script, const std::string& ScriptName)
{
  const char* Next = Script.data();
  const char* const End = Script.data() + Script.size();
  while (Next < End) {
    const char* const Start = Next;
    try {
      TSQLiteStatement Statement(Database.Handle(), std::string_view(Start, End - Start), &Next);
      while (Statement.IsValid() && Statement.Step()) {
      }
    } catch (const ESQLiteError& E) {
      const auto Offset = static_cast<std::size_t>(Start - Script.data());
      throw ESampleDatabaseError(ScriptName + ":" + IntToStr(StatementLine(Script, Offset)) + ": " + E.what());
    }
    if (Next == Start)
      break;
  }
  // A script whose transaction never commits would lose its rows without a word.
  if (Database.InTransaction())
    throw ESampleDatabaseError(ScriptName + ": the script leaves a transaction open");
}

}  // namespace

int StatementLine(std::string_view Text, std::size_t Offset)
{
  std::size_t I = Offset;
  while (I < Text.size()) {
    if (IsBlank(Text[I]))
      ++I;
    else if (Text.compare(I, 2, "--") == 0) {
      const std::size_t LineEnd = Text.find('\n', I);
      I = LineEnd == std::string_view::npos ? Text.size() : LineEnd;
    } else if (Text.compare(I, 2, "/*") == 0) {
      const std::size_t CommentEnd = Text.find("*/", I + 2);
      I = CommentEnd == std::string_view::npos ? Text.size() : CommentEnd + 2;
    } else
      break;
  }
  if (I > Text.size())
    I = Text.size();
  int Line = 1;
  for (std::size_t J = 0; J < I; ++J)
    if (Text[J] == '\n')
      ++Line;
  return Line;
}

void MakeSampleDatabase(std::string_view Script, const std::string& ScriptName, const std::string& DatabaseFile)
{
  TPartFile Part(DatabaseFile + ".part");
  try {
    std::optional<TSQLiteDatabase> Database;
    Database.emplace(Part.FileName(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // The file only counts once it is renamed into place, so a crash half-way costs nothing and the
    // engine need not wait for the disk after every commit.
    Database->Exec("pragma synchronous = off; pragma journal_mode = memory;");
    RunScript(*Database, Script, ScriptName);
    Database.reset();
  } catch (const ESQLiteError& E) {
    throw ESampleDatabaseError("Cannot create database \"" + Part.FileName() + "\": " + E.what());
  }
  std::error_code Error;
  std::filesystem::rename(Part.FileName(), DatabaseFile, Error);
  if (Error)
    throw ESampleDatabaseError("Cannot create database \"" + DatabaseFile + "\": " + Error.message());
}

void MakeSampleDatabaseFromFile(const std::string& ScriptFile, const std::string& DatabaseFile)
{
  std::string Script;
  try {
    Script = ReadFileBytes(ScriptFile);
  } catch (const EFileStreamError& E) {
    throw ESampleDatabaseError(E.what());
  }
  MakeSampleDatabase(Script, ScriptFile, DatabaseFile);
}

}  // namespace trellisor
