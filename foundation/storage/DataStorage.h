#pragma once
// The program's own persistent key-value store: a binary file of named sections holding named, typed
// items, read completely into memory, changed there and written back as a whole. Every savable model
// object saves and loads itself through one, under a section and a key prefix its caller gives.
//
// File format (little-endian; no header, magic or checksum):
//   u32 section count (at most 100000), then per section: string name, u32 item count (at most
//   100000), then per item: string name, u8 TItemType, then for itString a string, for every other
//   type a u32 size and that many value bytes. Nothing follows the last section.
//   A string is its UTF-8 bytes preceded by their number as an unsigned 7-bit variable-length integer,
//   least significant group first, high bit set on every byte but the last (300 is AC 02).
// Sections and items are written in the order they were loaded or first written.

#include "platform/DateTime.h"
#include "platform/Error.h"
#include "platform/StringList.h"
#include "platform/TextCase.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace trellisor {

// The most sections a file holds, and the most items a section holds; larger counts mark a corrupt file.
inline constexpr int MaxStoredCount = 100000;

// Stored as one byte. The value bytes of each type:
enum TItemType : std::uint8_t
{
  itString,    // none: the item holds a string
  itInteger,   // 4: signed 32-bit
  itBoolean,   // 1: 0 false, anything else true
  itBinary,    // any number of raw bytes
  itDate,      // 8: double, days since 1899-12-30
  itTime,      // 8: as itDate
  itDateTime,  // 8: as itDate
  itExtended,  // 10: 80-bit float; written by older programs only
  itDouble,    // 8: double
  itSingle,    // 4: float; written by older programs only
  itStrList    // a string list's text, every line followed by CR LF, in Windows-1252
};

// Raised by the constructor that does not report success when the file cannot be loaded
// ("Not Binary IniFile"), and by the writers when the content is more than a load would take.
class EDataStorageError : public ETrellisorError
{
public:
  using ETrellisorError::ETrellisorError;
};

// One value. A string item holds no value bytes; any other item holds no string.
class TItem
{
public:
  TItemType FItemType = itString;
  std::vector<std::uint8_t> FValue;
  std::string FStringValue;

  TItemType ItemType() const { return FItemType; }
  void SetItemType(TItemType Value) { FItemType = Value; }
  std::uint32_t Size() const { return static_cast<std::uint32_t>(FValue.size()); }
  // Replaces the value block by one of Value zero bytes.
  void SetSize(std::uint32_t Value) { FValue.assign(Value, 0); }

  // The item body of the file format: type byte, then the string or the size and the value bytes.
  // Load answers false, leaving Pos anywhere, when the data ends early or is malformed.
  bool Load(std::span<const std::uint8_t> AStream, std::size_t& Pos);
  void Save(std::vector<std::uint8_t>& AStream) const;
};

// Owned objects by name, in insertion order, found through a hash of the names without regard to
// case. A name may occur twice (a file may hold it twice); lookups then find the first.
template <class T>
class TNamedObjectList
{
public:
  int Count() const { return static_cast<int>(FEntries.size()); }
  const std::string& Name(int Index) const { return FEntries[Index].first; }
  T& Object(int Index) const { return *FEntries[Index].second; }
  int IndexOf(std::string_view AName) const
  {
    auto It = FIndex.find(AName);
    return It == FIndex.end() ? -1 : It->second;
  }
  T& Append(std::string AName)
  {
    const int Index = Count();
    FIndex.emplace(AName, Index);  // keeps an earlier entry of the same name
    FEntries.emplace_back(std::move(AName), std::make_unique<T>());
    return *FEntries.back().second;
  }
  void Delete(int Index)
  {
    FEntries.erase(FEntries.begin() + Index);
    FIndex.clear();
    for (int I = 0; I < Count(); ++I)
      FIndex.emplace(FEntries[I].first, I);
  }
  void Clear()
  {
    FEntries.clear();
    FIndex.clear();
  }

private:
  std::vector<std::pair<std::string, std::unique_ptr<T>>> FEntries;
  std::unordered_map<std::string, int, TCaseInsensitiveHash, TCaseInsensitiveEqual> FIndex;
};

class TSection
{
public:
  TNamedObjectList<TItem> FItems;
};

class TDataStorage
{
public:
  // An empty storage without a file name.
  TDataStorage(bool UpdateOnClose, const std::string& NewCreateVersion);
  // With UpdateOnClose false, loads FileName and raises EDataStorageError "Not Binary IniFile" when
  // that fails; with UpdateOnClose true the file is not read: the storage starts empty and replaces the
  // file when it is destroyed. A file that does not exist loads as an empty storage.
  TDataStorage(const std::string& FileName, bool UpdateOnClose, const std::string& NewCreateVersion);
  // As the previous one, but reports the load's success in LoadSuccess instead of raising.
  TDataStorage(const std::string& FileName, bool UpdateOnClose, const std::string& NewCreateVersion, bool& LoadSuccess);
  TDataStorage(const TDataStorage&) = delete;
  TDataStorage& operator=(const TDataStorage&) = delete;
  // Writes the file when UpdateOnClose was given; never throws (a failure is reported on stderr; call
  // UpdateFile first to handle it).
  ~TDataStorage();

  const std::string& FileName() const { return FFileName; }
  // Filled by the model objects' load code: messages about keys that could not be used, and
  // refrigerant names found invalid and replaced (sorted, without duplicates). Being the load code's
  // output, they can be filled through a const storage.
  TStringList& LoadErrors() const { return FLoadErrors; }
  TStringList& RefrigErrors() const { return FRefrigErrors; }
  int DataStorageVersion() const { return FDataStorageVersion; }
  void SetDataStorageVersion(int Value) { FDataStorageVersion = Value; }
  // Version text of the program that wrote the file.
  const std::string& CreateVersion() const { return FCreateVersion; }
  void SetCreateVersion(const std::string& Value) { FCreateVersion = Value; }
  // Version text written into the file by UpdateFile.
  const std::string& NewCreateVersion() const { return FNewCreateVersion; }
  void SetNewCreateVersion(const std::string& Value) { FNewCreateVersion = Value; }

  // Remembers AFile as the file name; true without loading when the file does not exist.
  bool LoadFromFile(const std::string& AFile);
  // Adds the sections and items read from AStream to the content. False when the data ends inside a
  // field, a string length is malformed, a count exceeds 100000 or bytes follow the last section
  // (a damaged count would otherwise drop sections unnoticed, and the next save lose them); what was
  // read completely before stays. Never reads outside AStream and never allocates more than AStream
  // holds.
  bool LoadFromStream(std::span<const std::uint8_t> AStream);
  // Appends the whole content in the file format. Content a load would refuse (more than 100000
  // sections, or items in one section, a string longer than 2^31 - 1 bytes) raises EDataStorageError
  // before anything is appended.
  void SaveToStream(std::vector<std::uint8_t>& AStream) const;
  // Writes the version items ("InternalFileVersion": "Version" = 2, "CreateVersion") and, when there is
  // a file name, the whole content to a temporary file in the same folder that then replaces the file;
  // a failure raises EFCreateError (FileBytes.h), content a load would refuse EDataStorageError (see
  // SaveToStream); either leaves the old file as it was.
  void UpdateFile();
  // Writes the content as an INI text file, for debugging.
  void SaveToText(const std::string& FileName) const;
  void Clear();

  // Reads answer Default when the section or the item is missing; they do not look at the item's
  // type. A fixed-size read of an item holding fewer bytes answers Default too.
  std::string ReadString(const std::string& Section, const std::string& Ident, const std::string& Default) const;
  int ReadInteger(const std::string& Section, const std::string& Ident, int Default) const;
  bool ReadBool(const std::string& Section, const std::string& Ident, bool Default) const;
  double ReadDouble(const std::string& Section, const std::string& Ident, double Default) const;
  TDateTime ReadDate(const std::string& Section, const std::string& Ident, TDateTime Default) const;
  TDateTime ReadTime(const std::string& Section, const std::string& Ident, TDateTime Default) const;
  TDateTime ReadDateTime(const std::string& Section, const std::string& Ident, TDateTime Default) const;
  // Replaces Value by the item's value bytes and answers their number; 0 with Value untouched when
  // the item is missing.
  int ReadBinaryStream(const std::string& Section, const std::string& Ident, std::vector<std::uint8_t>& Value) const;
  // Replaces AList's content by the stored text when the item holds at least one byte.
  void ReadStringList(const std::string& Section, const std::string& Ident, TStringList& AList) const;
  // The stored entry count of a list, as ReadInteger with default 0, held to 0..the number of items the
  // section holds: each entry of a list kept in one section is stored as at least one item of it, so
  // a damaged count never makes a loader create more entries than the file holds items, and the work
  // of a load stays bounded by the file's size.
  int ReadListCount(const std::string& Section, const std::string& Ident) const;
  // Element i from the item Ident + "_" + i.
  void ReadArray(const std::string& Section, const std::string& Ident, std::span<double> AnArray, double Default) const;

  // Writes create a missing section and item; the item then takes the new type and value.
  void WriteString(const std::string& Section, const std::string& Ident, const std::string& Value);
  void WriteInteger(const std::string& Section, const std::string& Ident, int Value);
  void WriteBool(const std::string& Section, const std::string& Ident, bool Value);
  void WriteDouble(const std::string& Section, const std::string& Ident, double Value);
  void WriteDate(const std::string& Section, const std::string& Ident, TDateTime Value);
  void WriteTime(const std::string& Section, const std::string& Ident, TDateTime Value);
  void WriteDateTime(const std::string& Section, const std::string& Ident, TDateTime Value);
  // Stores the bytes as the value of an item of ItemType (as the string itself for itString).
  void WriteBinaryStream(const std::string& Section, const std::string& Ident, std::span<const std::uint8_t> Value,
                         TItemType ItemType);
  void WriteStringList(const std::string& Section, const std::string& Ident, const TStringList& AList);
  void WriteArray(const std::string& Section, const std::string& Ident, std::span<const double> AnArray);

  bool SectionExists(const std::string& Section) const;
  bool ValueExists(const std::string& Section, const std::string& Ident) const;
  // Append the item names of the section, or all section names, in order; Strings is not cleared.
  void ReadSection(const std::string& Section, TStringList& Strings) const;
  void ReadSections(TStringList& Strings) const;
  void EraseSection(const std::string& Section);
  void DeleteKey(const std::string& Section, const std::string& Ident);

private:
  TSection* FindSection(std::string_view Section) const;
  TItem* FindItem(std::string_view Section, std::string_view Ident) const;
  TItem& ObtainItem(const std::string& Section, const std::string& Ident);
  TItem& WriteFixed(const std::string& Section, const std::string& Ident, TItemType ItemType, std::size_t Size);
  // The value bytes of an item when it holds at least Size of them, else null.
  const std::uint8_t* FixedBytes(const std::string& Section, const std::string& Ident, std::size_t Size) const;
  void ResetLookup() const;
  void ReadVersionItems();
  // Raises EDataStorageError when the content holds more than LoadFromStream would take back.
  void CheckLoadable() const;

  std::string FFileName;
  TNamedObjectList<TSection> FSections;
  // The section and item the last lookup or write found, tried before the hashed lists because model
  // objects read and write runs of keys in one section. The item always belongs to the section.
  mutable TSection* FCurrentSection = nullptr;
  mutable int FSectionIndex = -1;
  mutable TItem* FCurrentItem = nullptr;
  mutable int FItemIndex = -1;
  bool FUpdateOnClose = false;
  mutable TStringList FLoadErrors;
  mutable TStringList FRefrigErrors;
  int FDataStorageVersion = 0;
  std::string FCreateVersion;
  std::string FNewCreateVersion;
};

}  // namespace trellisor
