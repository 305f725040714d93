#pragma once
// Text comparison "without regard to letter case": ASCII letters are folded, then the bytes are
// compared in order. Bytes >= 0x80 (UTF-8 sequences) are compared as they are, so results never
// depend on the machine's locale. Sorting "without regard to case" uses CompareText.

#include <cstddef>
#include <string>
#include <string_view>

namespace trellisor {

// In the header: the case-insensitive hashes and comparisons fold every character of every key.
inline char UpCaseChar(char C) { return (C >= 'a' && C <= 'z') ? static_cast<char>(C - ('a' - 'A')) : C; }
inline char LowCaseChar(char C) { return (C >= 'A' && C <= 'Z') ? static_cast<char>(C + ('a' - 'A')) : C; }

std::string UpperCase(std::string_view S);
std::string LowerCase(std::string_view S);

// <0, 0 or >0 after folding ASCII letters to upper case, so "_" sorts after letters: CompareText("a_",
// "aa") > 0, the order of the sorted lists in Frigonta's databases.
int CompareText(std::string_view S1, std::string_view S2);
// In the header too: the case-insensitive lookups of a catalogue load compare every key they meet.
inline bool SameText(std::string_view S1, std::string_view S2)
{
  if (S1.size() != S2.size())
    return false;
  for (std::size_t i = 0; i < S1.size(); ++i)
    // Equal bytes are equal letters: only where they differ does case count.
    if (S1[i] != S2[i] && UpCaseChar(S1[i]) != UpCaseChar(S2[i]))
      return false;
  return true;
}

// The characters Trim removes and delimited text does not keep unquoted. NUL counts as a control
// character too, so a text holding one is read to its end.
inline bool IsBlankOrControl(char C) { return static_cast<unsigned char>(C) <= ' '; }

// Remove the characters <= ' ' (blanks and control characters) at either or both ends.
std::string Trim(std::string_view S);
// Trim without a copy: the part of S it keeps.
std::string_view TrimmedView(std::string_view S);
std::string TrimLeft(std::string_view S);
std::string TrimRight(std::string_view S);

// The sub-text comes first for Starts/Ends, the text first for Contains. An empty sub-text is found in
// every text.
bool StartsText(std::string_view SubText, std::string_view Text);
bool EndsText(std::string_view SubText, std::string_view Text);
bool ContainsText(std::string_view Text, std::string_view SubText);
// Position of SubText in Text ignoring ASCII case, or std::string::npos.
std::size_t PosText(std::string_view SubText, std::string_view Text, std::size_t Offset = 0);

// Text between double quotes, as messages name a file, table or product; nothing inside is escaped.
std::string Quoted(std::string_view Text);

// Flags combine with "|": StringReplace(S, "a", "b", rfReplaceAll | rfIgnoreCase).
enum TReplaceFlags : unsigned
{
  rfReplaceAll = 1,
  rfIgnoreCase = 2
};
constexpr TReplaceFlags operator|(TReplaceFlags A, TReplaceFlags B)
{
  return static_cast<TReplaceFlags>(static_cast<unsigned>(A) | static_cast<unsigned>(B));
}
// Replaces the first occurrence (all with rfReplaceAll) of OldPattern, scanning left to right and
// never rescanning replaced text. An empty OldPattern changes nothing.
std::string StringReplace(std::string_view S, std::string_view OldPattern, std::string_view NewPattern,
                          TReplaceFlags Flags = TReplaceFlags{});
// StringReplace of S, appended to Out.
void AppendReplaced(std::string& Out, std::string_view S, std::string_view OldPattern, std::string_view NewPattern,
                    TReplaceFlags Flags = TReplaceFlags{});

// Container helpers: std::map<std::string, T, TCaseInsensitiveLess> and
// std::unordered_map<std::string, T, TCaseInsensitiveHash, TCaseInsensitiveEqual> key by text
// without regard to case. All are transparent, so lookups take a std::string_view or const char*.
struct TCaseInsensitiveLess
{
  using is_transparent = void;
  bool operator()(std::string_view A, std::string_view B) const { return CompareText(A, B) < 0; }
};

// FNV-1a over the bytes with ASCII letters folded to upper case: texts equal under SameText hash
// alike. A key of several texts goes on from the hash of the one before (AHash).
inline constexpr std::size_t CaseInsensitiveHashStart = 14695981039346656037ull;
inline std::size_t CaseInsensitiveHash(std::string_view S, std::size_t AHash = CaseInsensitiveHashStart)
{
  for (const char C : S)
    AHash = (AHash ^ static_cast<unsigned char>(UpCaseChar(C))) * 1099511628211ull;
  return AHash;
}

struct TCaseInsensitiveHash
{
  using is_transparent = void;
  std::size_t operator()(std::string_view S) const { return CaseInsensitiveHash(S); }
};

struct TCaseInsensitiveEqual
{
  using is_transparent = void;
  bool operator()(std::string_view A, std::string_view B) const { return SameText(A, B); }
};

}  // namespace trellisor
