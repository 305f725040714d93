/*
 * Turns the bytes of an identifier file into entries of a map from key to fixed identifier. The
 * bytes are first decoded to UTF-8 by their byte-order mark, then split into lines, fields and
 * further keys, which go into the map through one insertion that leaves an existing key alone.
 * Several files may be loaded into the same holder, and the one loaded first then wins for a
 * shared key. A row that cannot be used is passed over and reading goes on.
 */
#include "hierarchy/model/IDHolderList.h"

#include "hierarchy/model/FDConnectionObjects.h"

#include "foundation/components/CommonTypes.h"
#include "platform/Codepage1252.h"
#include "platform/FileBytes.h"
#include "platform/NumberText.h"
#include "platform/TextCase.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace trellisor {

namespace {

// Writes Cp in one to four bytes: 0x20AC takes the third branch and gives E2 82 AC. The range is
// not checked here; the caller replaces lone surrogates first.
void AppendCodePoint(std::string& Out, std::uint32_t Cp)
{
  if (Cp < 0x80)
    Out += static_cast<char>(Cp);
  else if (Cp < 0x800) {
    Out += static_cast<char>(0xC0 | (Cp >> 6));
    Out += static_cast<char>(0x80 | (Cp & 0x3F));
  } else if (Cp < 0x10000) {
    Out += static_cast<char>(0xE0 | (Cp >> 12));
    Out += static_cast<char>(0x80 | ((Cp >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (Cp & 0x3F));
  } else {
    Out += static_cast<char>(0xF0 | (Cp >> 18));
    Out += static_cast<char>(0x80 | ((Cp >> 12) & 0x3F));
    Out += static_cast<char>(0x80 | ((Cp >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (Cp & 0x3F));
  }
}

std::string Utf16ToUtf8(std::string_view Bytes, bool BigEndian)
{
  constexpr std::uint32_t Replacement = 0xFFFD;
  const std::size_t Units = Bytes.size() / 2;
  const auto Unit = [&](std::size_t I) -> std::uint32_t {
    const auto B0 = static_cast<unsigned char>(Bytes[2 * I]);
    const auto B1 = static_cast<unsigned char>(Bytes[2 * I + 1]);
    return BigEndian ? (B0 << 8) | B1 : (B1 << 8) | B0;
  };
  std::string Result;
  Result.reserve(Bytes.size());
  for (std::size_t I = 0; I < Units; ++I) {
    const std::uint32_t U = Unit(I);
    // A high surrogate counts only with a low one after it, and I + 1 < Units is tested first so
    // that Unit never reads past the end. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
    // 0x1F600.
    if (U >= 0xD800 && U <= 0xDBFF && I + 1 < Units && Unit(I + 1) >= 0xDC00 && Unit(I + 1) <= 0xDFFF) {
      AppendCodePoint(Result, 0x10000 + ((U - 0xD800) << 10) + (Unit(I + 1) - 0xDC00));
      ++I;
    } else
      AppendCodePoint(Result, U >= 0xD800 && U <= 0xDFFF ? Replacement : U);
  }
  // An odd last byte is half a character.
  if (Bytes.size() % 2 != 0)
    AppendCodePoint(Result, Replacement);
  return Result;
}

std::unique_ptr<TStringList> SplitStrict(const std::string& Text, char Delimiter)
{
  auto List = CreateStringList(false, Delimiter, dupAccept);
  List->SetDelimitedText(Text);
  return List;
}

}  // namespace

std::string TextFileBytesToUtf8(const std::string& Bytes)
{
  const std::string_view View(Bytes);
  // substr stops at the end of the view, so a file shorter than a mark, even an empty one, just
  // fails these comparisons.
  if (View.substr(0, 3) == "\xEF\xBB\xBF")
    return ValidUtf8Text(View.substr(3));
  if (View.substr(0, 2) == "\xFF\xFE")
    return Utf16ToUtf8(View.substr(2), false);
  if (View.substr(0, 2) == "\xFE\xFF")
    return Utf16ToUtf8(View.substr(2), true);
  return Win1252ToUtf8(View);
}

std::string TIDHolderList::IDOf(const std::string& Key) const
{
  const auto It = FIDs.find(Key);
  return It == FIDs.end() ? Key : It->second;
}

bool TIDHolderList::TryAdd(const std::string& Key, const std::string& ID) { return FIDs.emplace(Key, ID).second; }

void TIDHolderList::LoadNewIDs(const std::string& FileName, TStringList& Problems)
{
  std::string Bytes;
  try {
    Bytes = ReadFileBytes(FileName);
  } catch (const EFOpenError& E) {
    Problems.Add(E.what());
    return;
  }
  LoadNewIDsFromBytes(Bytes, FileName, Problems);
}

void TIDHolderList::LoadNewIDsFromBytes(const std::string& Bytes, const std::string& FileName, TStringList& Problems)
{
  TStringList Lines;
  Lines.SetText(TextFileBytesToUtf8(Bytes));
  for (int LineIndex = 1; LineIndex < Lines.Count(); ++LineIndex) {
    const std::string Line = Trim(Lines[LineIndex]);
    if (Line.empty())
      continue;
    const auto Fields = SplitStrict(Line, ',');
    if (Fields->Count() < 4) {
      Problems.Add(FileName + ", line " + IntToStr(LineIndex + 1) + ": fewer than four fields, not read");
      continue;
    }
    const std::string ID = Trim((*Fields)[2]);
    if (ID.empty())
      continue;
    // The row "K1,x, N7 ,K2;K3" maps K1, K2 and K3 to N7. A key already present keeps its
    // identifier, and no problem line is written for it.
    TryAdd((*Fields)[0], ID);
    const auto Aliases = SplitStrict((*Fields)[3], ';');
    for (const std::string& Alias : *Aliases)
      TryAdd(Alias, ID);
  }
}

}  // namespace trellisor
