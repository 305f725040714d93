// Database files from outside, read through the handler as the catalogue loaders read them: every
// table and view the schema names, field by field under each reader, with record counts and a
// query of two record sets. Nothing may hang (the work limit stops endless schemas), and every
// failure is one of the errors the handler names.

#include "FuzzSupport.h"

#include "foundation/database/SQLiteConnectionHandler.h"
#include "platform/NumberText.h"
#include "platform/StringList.h"

#include <string>
#include <vector>

using namespace trellisor;

namespace {

// Enough rows to meet every kind of value a small file holds; the work limit bounds the rest.
constexpr int MaxRows = 200;
// The schema may name far more tables than this; the walk over sqlite_master stops at eight, so at
// most eight GetTable reads follow.
constexpr int MaxNames = 8;

// Reads one field of the current row through the readers. A value that does not convert or is no
// picture is expected and swallowed here; an ESQLiteError is not caught, so it ends the record set
// and reaches the catch around the query.
void ReadField(const TSQLiteConnectionHandler& Handler, const std::string& Name)
{
  try {
    (void)Handler.IntField(Name, -1);
  } catch (const EConvertError&) {
  }
  try {
    (void)Handler.FloatField(Name, -1);
  } catch (const EConvertError&) {
  }
  try {
    (void)Handler.xField(Name);
    (void)Handler.BoolField(Name);
  } catch (const EConvertError&) {
  }
  const bool isNull = Handler.FieldIsNull(Name);
  // The default is a byte that an empty text cannot be mistaken for, so a NULL that came back as
  // "" would fail the check. Nothing is demanded of fields that are not NULL.
  FUZZ_CHECK(!isNull || Handler.TextField(Name, "\x01") == "\x01");
  FUZZ_CHECK(!isNull || Handler.StreamField(Name).empty());
  TEncodedImage image;
  try {
    Handler.GetJPEGImage(image, Name);
  } catch (const EInvalidGraphic&) {
  }
  try {
    Handler.GetPNGImage(image, Name);
  } catch (const EInvalidGraphic&) {
  }
}

void ReadRecordSet(TSQLiteConnectionHandler& Handler)
{
  TStringList names;
  Handler.FieldNamesToStringList(names);
  FUZZ_CHECK(names.Count() == Handler.FieldCount());
  int counted = -1;
  try {
    counted = Handler.RecordCount();
  } catch (const ESQLiteError&) {
  }
  int rows = 0;
  for (; Handler.HasData() && rows < MaxRows; Handler.NextData(), ++rows) {
    TStringList values;
    Handler.FieldsToStringList(values);
    FUZZ_CHECK(values.Count() == names.Count());
    for (const std::string& name : names)
      ReadField(Handler, name);
  }
  // A failed count, -1, accepts whatever the walk gave. With 3 counted the walk must end at 3,
  // with 500 at 200; a walk that fills MaxRows passes in either case.
  FUZZ_CHECK(counted < 0 || rows == std::min(counted, MaxRows) || rows == MaxRows);
}

}  // namespace

// Writes the input to a file, opens it without create or password, collects the names from the
// schema and then reads them one by one. A file refused at opening must give a reason.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
  const std::string file = FuzzFolder() + "input.db3";
  WriteFuzzFile(file, FuzzText(Data, Size));
  // SQLite takes a journal beside the file for an interrupted write and may roll it back into the
  // new input, so one left by an earlier run would change the result.
  RemoveFuzzFile(file + "-journal");
  TSQLiteConnectionHandler handler(file, false, "");
  if (!handler.Initialized()) {
    FUZZ_CHECK(!handler.OpenError().empty());
    return 0;
  }
  (void)handler.DatabaseVersion();

  // The names are copied out first: the handler holds one query at a time, and GetTable replaces
  // the one being walked here.
  std::vector<std::string> tables;
  try {
    handler.SetSQLText("SELECT name FROM sqlite_master WHERE type IN ('table', 'view');");
    if (handler.OpenQuery())
      for (; handler.HasData() && static_cast<int>(tables.size()) < MaxNames; handler.NextData())
        tables.push_back(handler.TextField("name", ""));
  } catch (const ESQLiteError&) {
  }

  for (const std::string& table : tables) {
    try {
      if (handler.GetTable(table))
        ReadRecordSet(handler);
    } catch (const ESQLiteError&) {
    }
  }
  if (tables.size() >= 2) {
    try {
      // GetTable leaves its own SELECT in the SQL, which would otherwise run as a first record set
      // and shift the two below.
      handler.ClearSQL();
      handler.AddSQL("SELECT * FROM " + QuoteIdentifier(tables[0]) + ";");
      handler.AddSQL("SELECT * FROM " + QuoteIdentifier(tables[1]) + ";");
      if (handler.OpenQuery()) {
        ReadRecordSet(handler);
        handler.NextRecordSet();
        ReadRecordSet(handler);
        handler.NextRecordSet();
        FUZZ_CHECK(!handler.HasData());
      }
    } catch (const ESQLiteError&) {
    }
  }
  return 0;
}

void WriteFuzzSeeds(const std::string& Folder)
{
  const std::string catalogue = Folder + "catalogue";
  RemoveFuzzFile(catalogue);
  {
    TSQLiteConnectionHandler handler(catalogue, true, "");
    handler.PrepareTableCreation(
      "Products",
      [](TFieldDefinitionList& Fields) {
        Fields.AddField("ID", "INTEGER");
        Fields.AddField("Name", "TEXT");
        Fields.AddField("Kv", "REAL");
        Fields.AddField("ForSale", "TEXT");
        Fields.AddField("Picture", "BLOB");
      },
      3);
    const char* const names[] = {"NSV 10", "  padded  ", ""};
    for (int row = 0; row < 3; ++row) {
      handler.InitParamCnt();
      handler.AddIntValue(row + 1, row);
      handler.AddTextValue(names[row], row);
      // The rows offer 0, 2.5 and 5; the last is not below the limit and becomes NULL.
      handler.AddLimMaxValue(row * 2.5, 5, row);
      handler.AddTextValue(row == 0 ? " x " : "12", row);
      handler.AddTextValue(row == 1 ? std::string("\x89PNG\r\n\x1A\n", 8) : std::string("\xFF\xD8\xFF\xE0", 4), row);
    }
    handler.DoCreateTable();
    handler.PrepareTableCreation(
      "Families",
      [](TFieldDefinitionList& Fields) {
        Fields.AddField("FamilyID", "INTEGER");
        Fields.AddField("Codes", "TEXT");
      },
      2);
    for (int row = 0; row < 2; ++row) {
      handler.InitParamCnt();
      handler.AddIntValue(row + 3, row);
      handler.AddTextValue(row == 0 ? "2001;2002" : "3001", row);
    }
    handler.DoCreateTable();
    handler.SetDatabaseVersion(34);
  }
  // A table name defined as a view without end: counting its rows once never came back.
  const std::string endless = Folder + "fault-endless-view";
  RemoveFuzzFile(endless);
  {
    TSQLiteConnectionHandler handler(endless, true, "");
    // Creating the view does not evaluate its SELECT, so the script ends at once; the recursion
    // has no stopping condition and runs on when the view is read.
    handler.SetSQLText(
      "CREATE TABLE Families (FamilyID INTEGER);\n"
      "CREATE VIEW Products AS WITH RECURSIVE N(ID) AS (SELECT 1 UNION ALL SELECT ID + 1 FROM N) SELECT ID FROM N;");
    handler.ExecSQL();
  }
}
