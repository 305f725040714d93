/*
 * Moves text lines between a file, plain or scrambled, and a TStringList in UTF-8. Reading runs
 * through unscrambling, conversion, line splitting and trimming; writing goes the other way
 * without trimming. Both scramblers take their shift from one helper, so a change to it keeps them
 * inverse but makes existing files unreadable.
 */
#include "productdb/fileset/ScrambledText.h"

#include "platform/Codepage1252.h"
#include "platform/FileBytes.h"
#include "platform/TextCase.h"

namespace trellisor {

namespace {

// The shift of every byte of a text of that length at position i (from 1).
std::uint8_t Shift(std::size_t ALength, std::size_t APosition, const TScrambleKeyTable& Keys)
{
  const std::size_t Entry = APosition % 3 == 0 ? 3 : APosition % 3;
  // The cast to unsigned makes a negative entry yield its low byte, -1 giving 255. With length 300
  // and low byte 250 the sum is 44 + 250 = 294, which wraps to 38.
  return static_cast<std::uint8_t>(ALength % 256 + static_cast<std::uint32_t>(Keys[Entry]) % 256);
}

}  // namespace

const TScrambleKeyTable& ScrambleKeyTable()
{
  static const TScrambleKeyTable Table = {0x00000000, 0x00004E5B, 0x00007291, 0x000019E6};
  return Table;
}

std::string ScrambleBytes(std::string_view Text, const TScrambleKeyTable& Keys)
{
  std::string Result(Text);
  for (std::size_t I = 0; I < Result.size(); ++I)
    Result[I] = static_cast<char>(static_cast<std::uint8_t>(Result[I]) + Shift(Result.size(), I + 1, Keys));
  return Result;
}

std::string UnscrambleBytes(std::string_view Bytes, const TScrambleKeyTable& Keys)
{
  std::string Result(Bytes);
  for (std::size_t I = 0; I < Result.size(); ++I)
    Result[I] = static_cast<char>(static_cast<std::uint8_t>(Result[I]) - Shift(Result.size(), I + 1, Keys));
  return Result;
}

void TrimTrailingLines(TStringList& Lines)
{
  while (Lines.Count() > 0) {
    const std::string Last = Trim(Lines[Lines.Count() - 1]);
    if (!Last.empty() && Last[0] != ',')
      break;
    Lines.Delete(Lines.Count() - 1);
  }
}

void ReadScrambledText(const std::string& FileName, TStringList& Lines, bool Scrambled)
{
  // Unscrambling must come before the conversion: the shift depends on the byte count, which UTF-8
  // changes.
  if (Scrambled)
    Lines.SetText(Win1252ToUtf8(UnscrambleBytes(ReadFileBytes(FileName))));
  else
    Lines.LoadFromFile(FileName);
  TrimTrailingLines(Lines);
}

std::string ScrambledTextBytes(const TStringList& Lines, bool Scrambled)
{
  const std::string Plain = Utf8ToWin1252(Lines.Text());
  return Scrambled ? ScrambleBytes(Plain) : Plain;
}

void WriteScrambledText(const std::string& FileName, const TStringList& Lines, bool Scrambled, TStringList& FileList)
{
  WriteFileBytes(FileName, ScrambledTextBytes(Lines, Scrambled));
  FileList.Add(FileName);
}

}  // namespace trellisor
