#pragma once
// Fixed identifiers of parts programs and parts: the maintenance team pins the identifier a program
// or part key exports with, so renamed products keep the keys the product-information system
// knows. Read from a CSV file at program start.

#include "platform/StringList.h"

#include <string>
#include <unordered_map>

namespace trellisor {

// The file names the settings give when they name none: the maintenance project's two files.
inline constexpr const char* DefaultPartsProgramIDsFileName = "Parts programs.csv";
inline constexpr const char* DefaultPartIDsFileName = "Parts.csv";

// Key -> fixed identifier; keys compare exactly, as typed in the file.
class TIDHolderList
{
public:
  int Count() const { return static_cast<int>(FIDs.size()); }
  bool ContainsKey(const std::string& Key) const { return FIDs.count(Key) != 0; }
  // The fixed identifier of Key, or Key itself when the list has none.
  std::string IDOf(const std::string& Key) const;
  // Adds the pair unless Key is there already: the first mapping of a key wins.
  bool TryAdd(const std::string& Key, const std::string& ID);

  // Adds the mappings of an identifier file: a header line, then per line the key, a field not read,
  // the identifier (blanks around it removed; a line without one is skipped) and further keys
  // separated by ";", all separated by "," (a field in double quotes may hold commas). A byte-order
  // mark selects UTF-8 or UTF-16, otherwise the bytes are Windows-1252. A missing or unreadable
  // file and a line with fewer than four fields add nothing and a line each to Problems, so start-up
  // can say what it did not load.
  void LoadNewIDs(const std::string& FileName, TStringList& Problems);
  // The same for the file's bytes; FileName only names the file in the problem lines.
  void LoadNewIDsFromBytes(const std::string& Bytes, const std::string& FileName, TStringList& Problems);

private:
  std::unordered_map<std::string, std::string> FIDs;
};

// A text file's bytes as UTF-8 by their byte-order mark: UTF-8 (checked, the mark dropped),
// UTF-16 little or big endian (unpaired surrogates become U+FFFD), else Windows-1252.
std::string TextFileBytesToUtf8(const std::string& Bytes);

}  // namespace trellisor
