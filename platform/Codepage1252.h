#pragma once
// Frigonta's text files and databases hold their text in Windows-1252 (its "system ANSI code page").
// Strings are UTF-8 inside the program and converted at the file boundary with these two functions.
//
// The five bytes Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control
// characters U+0081, U+008D, U+008F, U+0090, U+009D and back, as Windows itself converts them.

#include <cstddef>
#include <string>
#include <string_view>

namespace trellisor {

// A character that Windows-1252 lacks becomes "?"; so does each malformed UTF-8 sequence (a stray
// continuation byte, a truncated sequence, an overlong form, a surrogate or a value above U+10FFFF).
std::string Utf8ToWin1252(std::string_view Utf8);
// Utf8ToWin1252 of Utf8, appended to Out.
void AppendWin1252(std::string& Out, std::string_view Utf8);
// Utf8ToWin1252 of the part of Text from From on, in place: the text never grows, as every
// character becomes one byte.
void Utf8ToWin1252InPlace(std::string& Text, std::size_t From = 0);
// The same on the Size bytes at Text; answers how many bytes the converted text takes.
std::size_t Utf8ToWin1252InPlace(char* Text, std::size_t Size);
// Every byte has a character, so the result is always valid UTF-8.
std::string Win1252ToUtf8(std::string_view Bytes);

}  // namespace trellisor
