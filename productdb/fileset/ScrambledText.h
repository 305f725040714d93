#pragma once
// The ".bin" form of the component data files: the bytes of the plain CSV text (Windows-1252, every
// line ended by CR LF), each shifted by the text's length and a key that cycles with the position.
// This is obfuscation, not protection: it keeps the files from being read or edited casually, but
// anyone with this program, or with a plain and a scrambled copy of one file, can read every byte.
// It is not encryption and must never hold anything secret.
//
// The file carries no header, length or checksum; it has exactly as many bytes as the text. A file
// scrambled with another key table unscrambles to wrong text without any error.

#include "platform/StringList.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace trellisor {

// Entries 1 to 3 are used, each through its low byte; entry 0 is not used. The built-in values are
// part of the file format, not a secret: files are interchangeable only between builds with equal
// tables.
using TScrambleKeyTable = std::array<std::int32_t, 4>;

const TScrambleKeyTable& ScrambleKeyTable();

// Byte i (from 1) becomes (byte + length mod 256 + key of i) mod 256, the key of i being the low byte
// of entry i mod 3, where 0 selects entry 3. Unscrambling undoes it; both keep the length.
std::string ScrambleBytes(std::string_view Text, const TScrambleKeyTable& Keys = ScrambleKeyTable());
std::string UnscrambleBytes(std::string_view Bytes, const TScrambleKeyTable& Keys = ScrambleKeyTable());

// Deletes, from the last line backwards, every line that is blank or whose trimmed text begins with
// ",", up to the first line that is neither; such lines in the middle stay.
void TrimTrailingLines(TStringList& Lines);

// Replaces Lines by the lines of the file, plain (Windows-1252, or UTF-8 with a byte-order mark) or
// scrambled, split at CR LF, LF or CR, then trims the trailing lines. Raises EFOpenError when the file
// cannot be read.
void ReadScrambledText(const std::string& FileName, TStringList& Lines, bool Scrambled);
// The bytes of a file of Lines, each followed by CR LF, in Windows-1252 (a character it lacks
// becomes "?"), plain or scrambled.
std::string ScrambledTextBytes(const TStringList& Lines, bool Scrambled);
// Writes Lines, each followed by CR LF, in Windows-1252 (a character it lacks becomes "?"), plain or
// scrambled, replacing the file only after a complete write; then appends FileName to FileList.
// Raises EFCreateError when the file cannot be written, leaving FileList as it was.
void WriteScrambledText(const std::string& FileName, const TStringList& Lines, bool Scrambled, TStringList& FileList);

}  // namespace trellisor
