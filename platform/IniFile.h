#pragma once
// INI files in the Windows profile format: "[Section]" lines and "key=value" lines, CR LF line
// ends, bytes in Windows-1252 (UTF-8 in memory). Section names and keys are matched without regard
// to ASCII case; blanks around keys and values are not part of them, and a value enclosed in a pair
// of '"' or '\'' quotes is read without them. Comments, blank lines and any other line are kept, so
// a rewritten file loses nothing it held and keeps its order.
//
// The whole file is read at construction (a missing file reads as empty) and changed in memory;
// UpdateFile writes it back. The destructor writes pending changes too, but silently: call
// UpdateFile to learn about failures. An existing file that cannot be read raises EFOpenError at
// construction (so it is never overwritten by an empty one); write failures raise EFCreateError.
// A file that starts with the UTF-8 byte-order mark is read as UTF-8 and written back so.

#include <memory>
#include <string>

#include "platform/FileBytes.h"
#include "platform/StringList.h"

namespace trellisor {

class TIniFile
{
public:
  explicit TIniFile(const std::string& FileName);
  TIniFile(const TIniFile&) = delete;
  TIniFile& operator=(const TIniFile&) = delete;
  // Writes pending changes; never throws.
  ~TIniFile();

  const std::string& FileName() const { return FFileName; }

  bool SectionExists(const std::string& Section) const;
  bool ValueExists(const std::string& Section, const std::string& Ident) const;

  std::string ReadString(const std::string& Section, const std::string& Ident, const std::string& Default) const;
  // A value with blanks at either end, or enclosed in quotes, is written in '"' quotes so that it
  // reads back unchanged. Line breaks in Value are written as blanks: a profile value is one line.
  void WriteString(const std::string& Section, const std::string& Ident, const std::string& Value);

  // Decimal only (strict, see NumberText.h); anything else answers Default.
  int ReadInteger(const std::string& Section, const std::string& Ident, int Default) const;
  void WriteInteger(const std::string& Section, const std::string& Ident, int Value);
  // ReadInteger(..., Default ? 1 : 0) != 0; written as "1" / "0".
  bool ReadBool(const std::string& Section, const std::string& Ident, bool Default) const;
  void WriteBool(const std::string& Section, const std::string& Ident, bool Value);
  // In the process-wide FormatSettings(); a value that is not a number answers Default.
  double ReadFloat(const std::string& Section, const std::string& Ident, double Default) const;
  void WriteFloat(const std::string& Section, const std::string& Ident, double Value);

  // These clear Strings first. ReadSection gives the keys of the section in file order,
  // ReadSections the section names (each once, in file order), ReadSectionValues "key=value" lines.
  void ReadSection(const std::string& Section, TStringList& Strings) const;
  void ReadSections(TStringList& Strings) const;
  void ReadSectionValues(const std::string& Section, TStringList& Strings) const;

  // Removes the section (every section of that name) with all its lines.
  void EraseSection(const std::string& Section);
  void DeleteKey(const std::string& Section, const std::string& Ident);

  // Writes the whole content to a temporary file in the same folder and renames it over the file,
  // so a failure leaves the old file as it was. Raises EFCreateError on failure.
  void UpdateFile();

private:
  struct TContent;
  std::string FFileName;
  std::unique_ptr<TContent> FContent;
  bool FModified = false;
};

}  // namespace trellisor
