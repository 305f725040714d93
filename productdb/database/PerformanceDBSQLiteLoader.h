#pragma once
// The reader of "PerformanceDB.db3": opens the file with the valve catalogue's password, reads its 32
// tables in one batch of selects, one record set after the other, and hands every row to the record
// handler (RecordHandler.h) made for the catalogue the caller passes, which it fills. The
// catalogue is not emptied first, and the linking (TPerformanceDB::Link) is left to the caller,
// which runs it once the load has succeeded. The
// refrigerant master list is sorted by designation number (TNorveltRefrigerantList::Sort) once its
// table is read, as a file-set load sorts it.
//
// A missing file answers false and touches nothing. Every other failure raises
// EPerformanceDBLoadError naming the file and, where one is concerned, the table and the row (and
// the product): a file that cannot be opened or deciphered with the password, a missing table, a
// value that cannot be converted, a row the catalogue cannot hold, a refrigerant designation that
// could not be written back as a column of the usage table (TRefrigerantColumnNames: empty, a blank,
// a quote or another sign, equal to another column but for letter case). Rows handed to the catalogue
// before the failure stay in it. The connection is closed however the load ends.
//
// Rows the handler leaves out without failing (a family-sorting row of an unknown selection type, a
// safety-valve application that is no application kind), build-in designs outside the enumeration,
// which read as "not relevant", and station type codes that do not parse, which are kept as stored,
// are listed in Notes.
//
// The password comes from the settings (DatabaseAccessSettings.h) unless a source is set; it is never
// put into a message.

#include "foundation/database/SQLiteConnectionHandler.h"
#include "platform/Error.h"
#include "platform/StringList.h"
#include "productdb/database/PerformanceDBSchema.h"
#include "productdb/database/RecordHandler.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace trellisor {

inline constexpr const char* PerformanceDBFileName = "PerformanceDB.db3";

// Whether File starts as an unenciphered database does. An enciphered one starts with anything, as
// does a damaged one.
bool PlainDatabaseHeader(const std::string& File);

class EPerformanceDBLoadError : public ETrellisorError
{
public:
  using ETrellisorError::ETrellisorError;
};

// A catalogue that cannot be written: the file cannot be made, a refrigerant cannot be a column, a
// usage says nothing of a refrigerant of the master list, a product is of a class its table cannot
// hold, or the engine refuses a table.
class EPerformanceDBCreateError : public ETrellisorError
{
public:
  using ETrellisorError::ETrellisorError;
};

class TMultiEjector;
class TPerformanceDB;

// The motive-envelope points of the ejector that came from its data: the two closing points the
// catalogue's ejector preparation appends are not counted.
int StoredMotivePoints(const TPerformanceDB& ACatalogue, const TMultiEjector& AEjector);

class TPerformanceDBSQLiteLoader
{
public:
  // Supplies the database password.
  using TPasswordSource = std::function<std::string()>;

  TPerformanceDBSQLiteLoader();
  ~TPerformanceDBSQLiteLoader();
  TPerformanceDBSQLiteLoader(const TPerformanceDBSQLiteLoader&) = delete;
  TPerformanceDBSQLiteLoader& operator=(const TPerformanceDBSQLiteLoader&) = delete;

  // Fills ACatalogue from DBFileName. True when the file was read to the end, false when it does not
  // exist; raises EPerformanceDBLoadError on any other failure.
  bool LoadPerformanceDB(TPerformanceDB& ACatalogue, const std::string& DBFileName);

  // Writes ACatalogue into DBFileName, not enciphered and with version 0: the
  // tables of the same names are made anew and filled, each in one transaction. Each product goes to
  // the table whose reader makes its class. Absent limits and
  // empty texts are written as NULL, which the loader reads back as its defaults. The ejector table
  // has one point pair per stored motive point of the ejector with the most. True when done; any
  // failure raises EPerformanceDBCreateError, the tables filled before it stay in the file, and the
  // connection is closed however it ends; one the engine or the file system raised is nested in it
  // (std::rethrow_if_nested), so that a full disk can be told. The catalogue is not changed. Defined
  // in fileset/PerformanceDBSQLiteCreator.cpp, beside the product kinds' column tables it writes by.
  bool CreatePerformanceDB(TPerformanceDB& ACatalogue, const std::string& DBFileName);

  // Replaces the settings' password (a tool given a key, a test).
  void SetPasswordSource(TPasswordSource ASource) { FPasswordSource = std::move(ASource); }
  // The database's user version read by the last load: 0 before a load and for a missing file, -1
  // when it cannot be read. Any version loads alike.
  int Version() const { return FVersion; }
  // Rows of the table the last load read.
  int RowCount(TPerformanceDBTable ATable) const { return FRowCounts.at(static_cast<std::size_t>(ATable)); }
  // One line per row the last load left out or read otherwise than stored; after a creation, one line
  // per product no table holds (an expander, which its reducer brings back, is none).
  const TStringList& Notes() const { return FNotes; }

private:
  // Table readers, one per table, in reading order.
  void ReadNorveltLanguages();
  void ReadDefaultLineValues(TPerformanceDBTable ATable);
  void ReadVOQApplicationCodes();
  void ReadVOQHouses();
  void ReadVOQModules();
  void ReadVOQPredefined();
  void ReadVOQQuickSelect();
  void ReadProductLineRefrig();
  void ReadRefrigerants();
  void ReadRefrigExceptions();
  void ReadSelectionCriteria();
  void ReadSVApplications();
  void ReadSVConnectionDiagrams();
  void ReadTableDistributor();
  void ReadTableYUZ();
  void ReadTableFilters();
  void ReadTableVOQ();
  void ReadTableInternalHX();
  void ReadTableEjector();
  void ReadTablePiping();
  void ReadTableConnections();
  void ReadTableSafetyValve();
  void ReadTableSightGlass();
  void ReadTableTXV();
  void ReadTableValves();
  void ReadTableWaterValves();
  void ReadTXVRNumber();
  void ReadProductFamilySorting();
  void ReadConnectionFamilies();
  void ReadTable(TPerformanceDBTable ATable);

  // Field-group readers of the current row.
  TStdFields ReadStdFields();
  // The size columns without suffix, with "_1" (inlet) or with "_2" (outlet).
  enum TSizeSide
  {
    ssOnly,
    ssInlet,
    ssOutlet
  };
  TStdFieldsSize ReadSizeFields(TSizeSide ASide) const;
  TStdFieldsValveLimits ReadValveLimits() const;
  TStdFieldsValveFac ReadValveFac() const;
  TStdFieldsValveParam ReadValveParam() const;
  // The columns the valve table and the station-module table share.
  void ReadValveRowBase(TValveRowBase& ARow);
  // Prefix followed by 0, 1, ... N - 1.
  template <std::size_t N>
  std::array<double, N> ReadCoefficients(char Prefix) const;
  // The three columns named, in order.
  TValveArray ReadExpansionArray(const std::array<std::string_view, 3>& AColumns) const;
  // Columns found by name, letter case ignored; missing or NULL gives the column's default.
  double Real(std::string_view AColumn) const;
  int Integer(std::string_view AColumn) const;
  std::string Text(std::string_view AColumn) const;
  // "> 0" is true.
  bool Flag(std::string_view AColumn) const;

  // Walks the rows of the current record set: reads each with ARow and notes its status.
  template <class TReadRow>
  void ForEachRow(TReadRow ARow);
  // The handler filling the catalogue of the current load, made on the first row that needs it.
  TRecordHandler& Handler();
  void Note(const std::string& AText);
  // "file": table "T", row N (product "ID")
  std::string Location() const;
  // What the current row is about, for Location: AKind "product", "family", ... and its name.
  void SetSubject(const char* AKind, const std::string& AName);
  void ClearSubject();

  std::unique_ptr<TSQLiteConnectionHandler> FSQLite;
  int FVersion = 0;
  TPasswordSource FPasswordSource;
  std::array<int, PerformanceDBTableCount> FRowCounts{};
  TStringList FNotes;
  // Where the load stands, for messages.
  std::string FFileName;
  TPerformanceDBTable FTable = pdbNorveltLanguages;
  int FRow = 0;
  // What the current row is about (product, family, ...) and its name; no kind when unknown. The
  // text is made only when a message needs it.
  const char* FSubjectKind = nullptr;
  std::string FSubjectName;
  // Fills the catalogue of the current load (made as the load begins).
  std::optional<TRecordHandler> FHandler;
};

}  // namespace trellisor
