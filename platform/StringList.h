#pragma once
// The string list the whole model passes around, with the behaviour stored texts rely on:
// line text, delimited text with quoting, name=value lines, sorted lists with a duplicates mode and
// lookups that ignore ASCII letter case unless CaseSensitive is set. Strings are UTF-8; files are
// read and written in Windows-1252 with CR LF line ends.
//
// No objects are attached to the strings: no caller needs them.

#include "platform/Error.h"
#include "platform/TextCase.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace trellisor {

// Raised for an index out of range, an operation a sorted list does not allow, and a duplicate
// added to a list whose Duplicates mode is dupError.
class EStringListError : public ETrellisorError
{
public:
  using ETrellisorError::ETrellisorError;
};

// What Add does with a string already in a sorted list (unsorted lists always accept). One byte.
enum TDuplicates : unsigned char
{
  dupIgnore,
  dupAccept,
  dupError
};

class TStringList
{
public:
  using const_iterator = std::vector<std::string>::const_iterator;

  TStringList() = default;
  TStringList(const TStringList&) = default;
  TStringList(TStringList&&) = default;
  TStringList& operator=(const TStringList&) = default;
  TStringList& operator=(TStringList&&) = default;
  virtual ~TStringList() = default;

  // ---- content -------------------------------------------------------------------------------
  int Count() const { return static_cast<int>(FStrings.size()); }
  // Index must be in 0..Count-1, else EStringListError "List index out of bounds (i)".
  const std::string& operator[](int Index) const { return Strings(Index); }
  const std::string& Strings(int Index) const;
  // Replaces the string at Index; not allowed on a sorted list.
  void SetStrings(int Index, const std::string& S);

  // Appends S (unsorted) or inserts it at its sorted place; answers its index. On a sorted list an
  // existing equal string is handled by Duplicates: dupIgnore answers the existing index and adds
  // nothing, dupError raises EStringListError "String list does not allow duplicates".
  // Virtual because debug lists indent what is added; SetText, SetDelimitedText and SetValues add
  // through it, AddStrings and Assign do not (they copy lines that are already finished).
  virtual int Add(const std::string& S);
  // Inserts S before Index (0..Count); not allowed on a sorted list.
  virtual void Insert(int Index, const std::string& S);
  // Adds every string of Strings as Add would, by this list's Sorted and Duplicates rules.
  void AddStrings(const TStringList& Strings);
  // Clear, then AddStrings(Source): the strings are copied, this list's own settings (sorting,
  // duplicates, delimiters) stay. Copy assignment instead copies strings and settings.
  void Assign(const TStringList& Source);
  void Delete(int Index);
  void Clear() { FStrings.clear(); }
  // Swaps two strings; not allowed on a sorted list.
  void Exchange(int Index1, int Index2);

  // Index of the first string equal to S (ASCII case ignored unless CaseSensitive), or -1.
  // A sorted list searches with Find.
  int IndexOf(const std::string& S) const;
  // Binary search of a sorted list: true when found, Index at the match (the first of equal
  // strings when Duplicates is dupAccept); otherwise false and Index where S would be inserted.
  // Only meaningful on a sorted list.
  bool Find(const std::string& S, int& Index) const;

  bool Sorted() const { return FSorted; }
  // Switching sorting on sorts the list.
  void SetSorted(bool Value);
  TDuplicates Duplicates() const { return FDuplicates; }
  void SetDuplicates(TDuplicates Value) { FDuplicates = Value; }
  bool CaseSensitive() const { return FCaseSensitive; }
  // Changing it re-sorts a sorted list.
  void SetCaseSensitive(bool Value);
  // Stable sort by CompareStrings.
  virtual void Sort();
  // The order used by sorting and lookups: CompareText (ASCII case folded) or, when CaseSensitive,
  // plain byte order. Answers <0, 0 or >0.
  int CompareStrings(const std::string& S1, const std::string& S2) const;

  // ---- line text -----------------------------------------------------------------------------
  // Every string followed by CR LF; "" for an empty list.
  std::string Text() const;
  // Replaces the content by the lines of Value, split at CR LF, LF or a lone CR. "" gives no line;
  // a final line break adds no empty line.
  void SetText(const std::string& Value);

  // ---- delimited text ------------------------------------------------------------------------
  char Delimiter() const { return FDelimiter; }
  void SetDelimiter(char Value) { FDelimiter = Value; }
  char QuoteChar() const { return FQuoteChar; }
  void SetQuoteChar(char Value) { FQuoteChar = Value; }
  // When false (the default) blanks and control characters separate items as well as Delimiter.
  bool StrictDelimiter() const { return FStrictDelimiter; }
  void SetStrictDelimiter(bool Value) { FStrictDelimiter = Value; }

  // The strings joined by Delimiter. A string holding QuoteChar or Delimiter (or, not strict, a
  // character <= ' ') is written in QuoteChar with inner quotes doubled; a list of one empty string
  // gives two quote chars, so it reads back as one item.
  std::string DelimitedText() const;
  // Replaces the content by the items of Value: "" gives no item, "a;" gives "a" and "". An item
  // starting with QuoteChar runs to the closing quote (doubled quotes stand for one; an unclosed
  // quote runs to the end); text after a closing quote before the next delimiter is a further item.
  // Not strict, blanks and control characters around items are skipped and also separate items.
  void SetDelimitedText(const std::string& Value);
  // DelimitedText with delimiter ",", quote char '"' and non-strict delimiting, whatever the list's
  // own settings.
  std::string CommaText() const;
  void SetCommaText(const std::string& Value);

  // ---- name=value lines ----------------------------------------------------------------------
  char NameValueSeparator() const { return FNameValueSeparator; }
  void SetNameValueSeparator(char Value) { FNameValueSeparator = Value; }
  // The part of string Index before the first separator; "" when it holds none.
  std::string Names(int Index) const;
  // The part of the first line whose name equals Name (compared as CompareStrings does) after the
  // separator; "" when there is no such line.
  std::string Values(const std::string& Name) const;
  // Sets the value of the line named Name, adding "Name=Value" when missing; an empty Value
  // deletes the line.
  void SetValues(const std::string& Name, const std::string& Value);
  // The part of string Index after the first separator; "" when it holds none.
  std::string ValueFromIndex(int Index) const;
  // Index of the first line named Name, or -1.
  int IndexOfName(const std::string& Name) const;

  // ---- files ---------------------------------------------------------------------------------
  // Reads a text file: Windows-1252 bytes, or UTF-8 when it starts with the UTF-8 byte-order mark
  // (which is dropped). Raises EFOpenError (FileBytes.h) when the file cannot be read.
  void LoadFromFile(const std::string& FileName);
  // Writes Text() in Windows-1252 (characters it lacks become "?"), replacing the file only after a
  // complete write. Raises EFCreateError (FileBytes.h) when the file cannot be written.
  void SaveToFile(const std::string& FileName) const;

  // ---- iteration -----------------------------------------------------------------------------
  const_iterator begin() const { return FStrings.begin(); }
  const_iterator end() const { return FStrings.end(); }

  bool operator==(const TStringList& Other) const { return FStrings == Other.FStrings; }

protected:
  // Direct access for derived lists that keep the string vector's invariants themselves.
  std::vector<std::string>& Items() { return FStrings; }
  void CheckIndex(int Index, int Limit) const;

private:
  // Add without the virtual dispatch.
  int AddItem(const std::string& S);
  // Adds Source to a sorted list (dupIgnore or dupAccept) as adding its strings in order would.
  void MergeSorted(std::vector<std::string> Source);

  // The settings take a byte each and share one word: the model holds hundreds of thousands of
  // small lists.
  std::vector<std::string> FStrings;
  bool FSorted = false;
  TDuplicates FDuplicates = dupIgnore;
  bool FCaseSensitive = false;
  char FDelimiter = ',';
  char FQuoteChar = '"';
  bool FStrictDelimiter = false;
  char FNameValueSeparator = '=';
};

// The rule of delimited text, for writers that build such lines without a list. An item holding
// QuoteChar or Delimiter (or, not Strict, a character <= ' ') is appended in QuoteChar with inner
// quotes doubled; any other item as it stands.
void AppendDelimitedItem(std::string& Out, std::string_view Item, char Delimiter, char QuoteChar, bool Strict);

// Calls Each(std::string_view) for every item of Value, in order, as SetDelimitedText reads them
// (see there). An item may point into a buffer that the next item reuses.
template <class TEach>
void ForEachDelimitedItem(std::string_view Value, char Delimiter, char QuoteChar, bool Strict, TEach Each)
{
  const std::size_t n = Value.size();
  std::size_t p = 0;
  const auto skipBlanks = [&] {
    if (!Strict)
      while (p < n && IsBlankOrControl(Value[p]))
        ++p;
  };
  std::string quoted;
  skipBlanks();
  while (p < n) {
    if (Value[p] == QuoteChar) {
      // Quoted item: to the closing quote, a doubled quote standing for one; unclosed runs to the end.
      quoted.clear();
      ++p;
      while (p < n) {
        if (Value[p] == QuoteChar) {
          if (p + 1 < n && Value[p + 1] == QuoteChar) {
            quoted += QuoteChar;
            p += 2;
            continue;
          }
          ++p;
          break;
        }
        quoted += Value[p++];
      }
      Each(std::string_view(quoted));
    } else {
      const std::size_t start = p;
      while (p < n && Value[p] != Delimiter && (Strict || !IsBlankOrControl(Value[p])))
        ++p;
      Each(Value.substr(start, p - start));
    }
    skipBlanks();
    if (p < n && Value[p] == Delimiter) {
      if (p + 1 == n)
        Each(std::string_view());
      ++p;
      skipBlanks();
    }
  }
}

// The items joined by Delimiter, each as AppendDelimitedItem appends it; a single empty item gives
// two QuoteChars, so that it reads back as one item.
template <class TItems>
void AppendDelimitedText(std::string& Out, const TItems& Items, char Delimiter, char QuoteChar, bool Strict)
{
  if (Items.size() == 1 && Items.begin()->empty()) {
    Out.append(2, QuoteChar);
    return;
  }
  bool First = true;
  for (const auto& Item : Items) {
    if (!First)
      Out += Delimiter;
    First = false;
    AppendDelimitedItem(Out, Item, Delimiter, QuoteChar, Strict);
  }
}

}  // namespace trellisor
