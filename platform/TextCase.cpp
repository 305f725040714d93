/*
 * Compares, searches, trims and replaces text byte by byte, folding letter case one char at a
 * time. CompareText gives the order, PosText is the search behind ContainsText and the
 * case-ignoring replacement, and TrimmedView does the work of Trim. Positions and lengths are
 * therefore bytes, not characters.
 */
#include "platform/TextCase.h"

#include <algorithm>

namespace trellisor {

std::string UpperCase(std::string_view S)
{
  std::string result(S);
  for (char& c : result)
    c = UpCaseChar(c);
  return result;
}

std::string LowerCase(std::string_view S)
{
  std::string result(S);
  for (char& c : result)
    c = LowCaseChar(c);
  return result;
}

// Letters are compared in upper case, so "_" sorts after "z". When one text is the start of the
// other, the shorter comes first: "ab" against "ABc" gives -1.
int CompareText(std::string_view S1, std::string_view S2)
{
  const std::size_t n = std::min(S1.size(), S2.size());
  for (std::size_t i = 0; i < n; ++i) {
    // Equal bytes are equal letters: only where they differ does case count.
    if (S1[i] == S2[i])
      continue;
    // Unsigned, so that bytes above 127 sort after ASCII whether or not char is signed.
    const auto a = static_cast<unsigned char>(UpCaseChar(S1[i]));
    const auto b = static_cast<unsigned char>(UpCaseChar(S2[i]));
    if (a != b)
      return a < b ? -1 : 1;
  }
  if (S1.size() == S2.size())
    return 0;
  return S1.size() < S2.size() ? -1 : 1;
}

std::string TrimLeft(std::string_view S)
{
  std::size_t first = 0;
  while (first < S.size() && IsBlankOrControl(S[first]))
    ++first;
  return std::string(S.substr(first));
}

std::string TrimRight(std::string_view S)
{
  std::size_t last = S.size();
  while (last > 0 && IsBlankOrControl(S[last - 1]))
    --last;
  return std::string(S.substr(0, last));
}

std::string Trim(std::string_view S) { return std::string(TrimmedView(S)); }

// The result points into the caller's text and is valid only as long as that is; Trim returns a
// copy. The second loop stops at first, so a text of blanks gives an empty view.
std::string_view TrimmedView(std::string_view S)
{
  std::size_t first = 0;
  std::size_t last = S.size();
  while (first < last && IsBlankOrControl(S[first]))
    ++first;
  while (last > first && IsBlankOrControl(S[last - 1]))
    --last;
  return S.substr(first, last - first);
}

bool StartsText(std::string_view SubText, std::string_view Text)
{
  return SubText.size() <= Text.size() && SameText(SubText, Text.substr(0, SubText.size()));
}

bool EndsText(std::string_view SubText, std::string_view Text)
{
  // The length test must come first, as the subtraction would wrap around for a longer SubText.
  return SubText.size() <= Text.size() && SameText(SubText, Text.substr(Text.size() - SubText.size()));
}

std::size_t PosText(std::string_view SubText, std::string_view Text, std::size_t Offset)
{
  // Testing Offset first keeps the unsigned subtraction from wrapping.
  if (Offset > Text.size() || SubText.size() > Text.size() - Offset)
    return std::string::npos;
  for (std::size_t i = Offset; i + SubText.size() <= Text.size(); ++i)
    if (SameText(SubText, Text.substr(i, SubText.size())))
      return i;
  return std::string::npos;
}

bool ContainsText(std::string_view Text, std::string_view SubText)
{
  return PosText(SubText, Text) != std::string::npos;
}

std::string Quoted(std::string_view Text) { return "\"" + std::string(Text) + "\""; }

std::string StringReplace(std::string_view S, std::string_view OldPattern, std::string_view NewPattern,
                          TReplaceFlags Flags)
{
  std::string result;
  result.reserve(S.size());
  AppendReplaced(result, S, OldPattern, NewPattern, Flags);
  return result;
}

// Goes once from left to right and does not search inserted text again: replacing every "a" in
// "aba" by "aa" gives "aabaa". S and NewPattern must not point into Out, which may reallocate.
void AppendReplaced(std::string& Out, std::string_view S, std::string_view OldPattern, std::string_view NewPattern,
                    TReplaceFlags Flags)
{
  // An empty pattern would match without moving from forward, and replacing all would never end.
  if (OldPattern.empty()) {
    Out.append(S);
    return;
  }
  const bool all = (Flags & rfReplaceAll) != 0;
  const bool ignoreCase = (Flags & rfIgnoreCase) != 0;
  std::size_t from = 0;
  while (from <= S.size()) {
    const std::size_t at = ignoreCase ? PosText(OldPattern, S, from) : S.find(OldPattern, from);
    if (at == std::string::npos)
      break;
    Out.append(S.substr(from, at - from));
    Out.append(NewPattern);
    from = at + OldPattern.size();
    if (!all)
      break;
  }
  Out.append(S.substr(std::min(from, S.size())));
}

}  // namespace trellisor
