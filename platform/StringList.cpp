/*
 * Holds strings either in the order they were added or, when sorted, in the order CompareStrings
 * defines, and converts them to and from line text, delimited text, name=value lines and files. A
 * sorted list depends on that order throughout: Find searches by halving, AddItem inserts where
 * Find points, and calls that would put a string at a chosen index raise an error. The text
 * readers clear the list and hand each piece to the virtual Add, while AddStrings goes through
 * AddItem or MergeSorted and so bypasses overrides of Add.
 */
#include "platform/StringList.h"

#include "platform/Codepage1252.h"
#include "platform/FileBytes.h"
#include "platform/TextCase.h"

#include <algorithm>
#include <iterator>

namespace trellisor {

// The last 8 bytes hold the seven one-byte settings. One more byte-sized field still fits; a
// second one stops the build.
static_assert(sizeof(TStringList) <= sizeof(void*) + sizeof(std::vector<std::string>) + 8,
              "a string list's settings share one word");

// Limit is exclusive. Access to a string passes Count(), while Insert passes Count() + 1 so that
// the place after the last string is accepted.
void TStringList::CheckIndex(int Index, int Limit) const
{
  if (Index < 0 || Index >= Limit)
    throw EStringListError("List index out of bounds (" + std::to_string(Index) + ")");
}

const std::string& TStringList::Strings(int Index) const
{
  CheckIndex(Index, Count());
  return FStrings[static_cast<std::size_t>(Index)];
}

void TStringList::SetStrings(int Index, const std::string& S)
{
  if (FSorted)
    throw EStringListError("Operation not allowed on sorted list");
  CheckIndex(Index, Count());
  FStrings[static_cast<std::size_t>(Index)] = S;
}

int TStringList::Add(const std::string& S) { return AddItem(S); }

int TStringList::AddItem(const std::string& S)
{
  // Duplicates is not consulted here, since only a sorted list can look for an equal string
  // quickly.
  if (!FSorted) {
    FStrings.push_back(S);
    return Count() - 1;
  }
  int index = 0;
  if (Find(S, index)) {
    switch (FDuplicates) {
      case dupIgnore: return index;
      case dupError: throw EStringListError("String list does not allow duplicates");
      case dupAccept: break;
    }
  }
  // With dupAccept, Find gives the first of the equal strings, so the newest one lands in front of
  // the older ones. MergeSorted has to reproduce exactly this order.
  FStrings.insert(FStrings.begin() + index, S);
  return index;
}

void TStringList::Insert(int Index, const std::string& S)
{
  if (FSorted)
    throw EStringListError("Operation not allowed on sorted list");
  CheckIndex(Index, Count() + 1);
  FStrings.insert(FStrings.begin() + Index, S);
}

void TStringList::AddStrings(const TStringList& Strings)
{
  // Copy first: Strings may be this list.
  std::vector<std::string> source = Strings.FStrings;
  // Each string added to a sorted list moves the strings after its place; many at once are merged
  // in one pass instead. A few, and a list that raises on the first duplicate, go one by one.
  constexpr std::size_t FewStrings = 16;
  if (!FSorted || FDuplicates == dupError || source.size() < FewStrings) {
    for (const std::string& s : source)
      AddItem(s);
    return;
  }
  MergeSorted(std::move(source));
}

// Needs a sorted list whose mode is not dupError. Source is sorted, cut into runs of equal strings
// and merged with the list. With dupAccept and case ignored, adding "a" then "A" to a list holding
// "A1" and an older "a" gives "A", "a", the older "a", "A1", just as two calls of AddItem would.
void TStringList::MergeSorted(std::vector<std::string> Source)
{
  const auto less = [this](const std::string& a, const std::string& b) { return CompareStrings(a, b) < 0; };
  // Equal strings keep the order they were added in...
  std::stable_sort(Source.begin(), Source.end(), less);
  std::vector<std::string> added;
  added.reserve(Source.size());
  for (auto run = Source.begin(); run != Source.end();) {
    const auto runEnd =
      std::find_if(run, Source.end(), [&](const std::string& s) { return CompareStrings(*run, s) != 0; });
    if (FDuplicates == dupIgnore) {
      // ...and only the first is added, unless the list holds an equal string already.
      int index = 0;
      // FStrings is not touched until the merge, so the search still sees a complete sorted list.
      if (!Find(*run, index))
        added.push_back(std::move(*run));
    } else {
      // ...and each is inserted before the equal strings already there, so the last comes first.
      for (auto it = runEnd; it != run;)
        added.push_back(std::move(*--it));
    }
    // Strings of this run may have been moved out by now, so the next comparison has to start at
    // runEnd.
    run = runEnd;
  }
  std::vector<std::string> merged;
  merged.reserve(FStrings.size() + added.size());
  // Taken from the added strings first where equal, as each was inserted before its equals.
  std::merge(std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()),
             std::make_move_iterator(FStrings.begin()), std::make_move_iterator(FStrings.end()),
             std::back_inserter(merged), less);
  FStrings = std::move(merged);
}

void TStringList::Assign(const TStringList& Source)
{
  // Clearing would empty the source as well.
  if (&Source == this)
    return;
  Clear();
  AddStrings(Source);
}

void TStringList::Delete(int Index)
{
  CheckIndex(Index, Count());
  FStrings.erase(FStrings.begin() + Index);
}

void TStringList::Exchange(int Index1, int Index2)
{
  if (FSorted)
    throw EStringListError("Operation not allowed on sorted list");
  CheckIndex(Index1, Count());
  CheckIndex(Index2, Count());
  std::swap(FStrings[static_cast<std::size_t>(Index1)], FStrings[static_cast<std::size_t>(Index2)]);
}

// Sort, Find and MergeSorted must all use this one order, or binary search would miss strings that
// are present.
int TStringList::CompareStrings(const std::string& S1, const std::string& S2) const
{
  if (FCaseSensitive) {
    const int c = S1.compare(S2);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  return CompareText(S1, S2);
}

int TStringList::IndexOf(const std::string& S) const
{
  if (FSorted) {
    int index = 0;
    return Find(S, index) ? index : -1;
  }
  for (int i = 0; i < Count(); ++i)
    if (CompareStrings(FStrings[static_cast<std::size_t>(i)], S) == 0)
      return i;
  return -1;
}

// Strings before low are less than S, and strings after high are not less than S, so low ends up
// as the insertion place. In "a", "b", "b", "c" with dupAccept, a search for "b" hits index 1,
// goes on to the left, rejects "a" and answers 1. A search for "bb" ends with Index 3, in front of
// "c".
bool TStringList::Find(const std::string& S, int& Index) const
{
  bool found = false;
  int low = 0;
  int high = Count() - 1;
  while (low <= high) {
    const int mid = low + (high - low) / 2;
    const int c = CompareStrings(FStrings[static_cast<std::size_t>(mid)], S);
    if (c < 0)
      low = mid + 1;
    else {
      high = mid - 1;
      if (c == 0) {
        found = true;
        // high is already mid - 1, so this ends the loop with Index at the match.
        if (FDuplicates != dupAccept)
          low = mid;  // any match will do; stop here
      }
    }
  }
  Index = low;
  return found;
}

void TStringList::SetSorted(bool Value)
{
  if (Value && !FSorted) {
    // Set before the call because Sort is virtual: an override already sees the list as sorted.
    FSorted = true;
    Sort();
  }
  FSorted = Value;
}

void TStringList::SetCaseSensitive(bool Value)
{
  if (Value == FCaseSensitive)
    return;
  // The flag must change before Sort, which compares by it. Sorting removes nothing, so "a" and
  // "A" both stay when case stops counting, even with dupIgnore.
  FCaseSensitive = Value;
  if (FSorted)
    Sort();
}

void TStringList::Sort()
{
  std::stable_sort(FStrings.begin(), FStrings.end(),
                   [this](const std::string& a, const std::string& b) { return CompareStrings(a, b) < 0; });
}

std::string TStringList::Text() const
{
  std::string result;
  for (const std::string& s : FStrings) {
    result += s;
    result += "\r\n";
  }
  return result;
}

// Each pass takes one line and then at most one CR and one LF, so "a\r\n\r\nb" gives "a", "" and
// "b", while "\n\r" counts as two breaks.
void TStringList::SetText(const std::string& Value)
{
  Clear();
  std::size_t pos = 0;
  while (pos < Value.size()) {
    std::size_t end = pos;
    while (end < Value.size() && Value[end] != '\r' && Value[end] != '\n')
      ++end;
    Add(Value.substr(pos, end - pos));
    pos = end;
    if (pos < Value.size() && Value[pos] == '\r')
      ++pos;
    if (pos < Value.size() && Value[pos] == '\n')
      ++pos;
  }
}

std::string TStringList::DelimitedText() const
{
  std::string result;
  AppendDelimitedText(result, FStrings, FDelimiter, FQuoteChar, FStrictDelimiter);
  return result;
}

void TStringList::SetDelimitedText(const std::string& Value)
{
  Clear();
  ForEachDelimitedItem(Value, FDelimiter, FQuoteChar, FStrictDelimiter,
                       [this](std::string_view Item) { Add(std::string(Item)); });
}

// The temporary list supplies the comma settings through its member defaults; changing those
// defaults would change this text, but not what SetCommaText reads.
std::string TStringList::CommaText() const
{
  TStringList copy;
  copy.FStrings = FStrings;
  return copy.DelimitedText();
}

// SetDelimitedText reads the members, so they are swapped for the call and put back on both ways
// out. Add can raise, for example on a duplicate with dupError; the list then keeps the items
// added so far.
void TStringList::SetCommaText(const std::string& Value)
{
  const char delimiter = FDelimiter;
  const char quote = FQuoteChar;
  const bool strict = FStrictDelimiter;
  FDelimiter = ',';
  FQuoteChar = '"';
  FStrictDelimiter = false;
  try {
    SetDelimitedText(Value);
  } catch (...) {
    FDelimiter = delimiter;
    FQuoteChar = quote;
    FStrictDelimiter = strict;
    throw;
  }
  FDelimiter = delimiter;
  FQuoteChar = quote;
  FStrictDelimiter = strict;
}

std::string TStringList::Names(int Index) const
{
  const std::string& s = Strings(Index);
  // The first separator counts: "a=b=c" has the name "a" and the value "b=c".
  const std::size_t at = s.find(FNameValueSeparator);
  return at == std::string::npos ? std::string() : s.substr(0, at);
}

std::string TStringList::ValueFromIndex(int Index) const
{
  const std::string& s = Strings(Index);
  const std::size_t at = s.find(FNameValueSeparator);
  return at == std::string::npos ? std::string() : s.substr(at + 1);
}

// Goes through the lines one by one even when sorted, because Find compares whole lines and not
// names. Lines without a separator are skipped, also when Name is empty.
int TStringList::IndexOfName(const std::string& Name) const
{
  for (int i = 0; i < Count(); ++i) {
    const std::string& s = FStrings[static_cast<std::size_t>(i)];
    const std::size_t at = s.find(FNameValueSeparator);
    if (at != std::string::npos && CompareStrings(s.substr(0, at), Name) == 0)
      return i;
  }
  return -1;
}

// A missing name and a line "Name=" both give ""; IndexOfName tells them apart.
std::string TStringList::Values(const std::string& Name) const
{
  const int index = IndexOfName(Name);
  return index < 0 ? std::string() : ValueFromIndex(index);
}

void TStringList::SetValues(const std::string& Name, const std::string& Value)
{
  int index = IndexOfName(Name);
  if (Value.empty()) {
    if (index >= 0)
      Delete(index);
    return;
  }
  const std::string line = Name + FNameValueSeparator + Value;
  if (index < 0) {
    Add(line);
    return;
  }
  if (FSorted) {
    // The new line may sort elsewhere.
    Delete(index);
    // With the old line gone, a value that differs only in letter case is not taken for a
    // duplicate of it.
    Add(line);
  } else
    FStrings[static_cast<std::size_t>(index)] = line;
}

void TStringList::LoadFromFile(const std::string& FileName)
{
  // Read before anything is cleared, so a file that cannot be read leaves the list as it was.
  const std::string bytes = ReadFileBytes(FileName);
  static constexpr std::string_view Bom = "\xEF\xBB\xBF";
  if (std::string_view(bytes).substr(0, Bom.size()) == Bom)
    SetText(bytes.substr(Bom.size()));
  else
    SetText(Win1252ToUtf8(bytes));
}

void TStringList::SaveToFile(const std::string& FileName) const { WriteFileBytes(FileName, Utf8ToWin1252(Text())); }

// Quotes whatever ForEachDelimitedItem would otherwise split or take for a quote. Item must not
// point into Out, which may reallocate as it grows.
void AppendDelimitedItem(std::string& Out, std::string_view Item, char Delimiter, char QuoteChar, bool Strict)
{
  const auto needsQuotes = [&](char c) { return c == QuoteChar || c == Delimiter || (!Strict && IsBlankOrControl(c)); };
  if (std::none_of(Item.begin(), Item.end(), needsQuotes)) {
    Out.append(Item);
    return;
  }
  Out += QuoteChar;
  for (std::size_t from = 0;;) {
    const std::size_t quote = Item.find(QuoteChar, from);
    if (quote == std::string_view::npos) {
      Out.append(Item.substr(from));
      break;
    }
    // Copies up to and including the inner quote, then the next line doubles it: a"b becomes
    // "a""b".
    Out.append(Item.substr(from, quote + 1 - from));
    Out += QuoteChar;
    from = quote + 1;
  }
  Out += QuoteChar;
}

}  // namespace trellisor
