// Windows-1252 at the file boundary: every byte text converts to valid UTF-8 and back unchanged, and
// any UTF-8 text (malformed too) converts to bytes that then stay as they are.

#include "FuzzSupport.h"

#include "platform/Codepage1252.h"

#include <algorithm>
#include <string>

using namespace trellisor;

namespace {

// Well-formed UTF-8: shortest forms only, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view S)
{
  std::size_t i = 0;
  while (i < S.size()) {
    const auto b = static_cast<unsigned char>(S[i]);
    std::size_t length = 0;
    std::uint32_t cp = 0;
    if (b < 0x80) {
      ++i;
      continue;
    }
    if (b >= 0xC2 && b <= 0xDF)
      length = 2, cp = b & 0x1F;
    else if (b >= 0xE0 && b <= 0xEF)
      length = 3, cp = b & 0x0F;
    else if (b >= 0xF0 && b <= 0xF4)
      length = 4, cp = b & 0x07;
    else
      return false;
    if (S.size() - i < length)
      return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto c = static_cast<unsigned char>(S[i + k]);
      if ((c & 0xC0) != 0x80)
        return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    if ((length == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
        (length == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
      return false;
    i += length;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
  const std::string_view input = FuzzText(Data, Size);

  const std::string utf8 = Win1252ToUtf8(input);
  FUZZ_CHECK(IsValidUtf8(utf8));
  FUZZ_CHECK(Utf8ToWin1252(utf8) == input);

  const std::string bytes = Utf8ToWin1252(input);
  FUZZ_CHECK(bytes.size() <= input.size());
  FUZZ_CHECK(Utf8ToWin1252(Win1252ToUtf8(bytes)) == bytes);
  // Nothing replaced by "?": the text had only characters Windows-1252 has, and comes back whole.
  if (IsValidUtf8(input) && std::count(bytes.begin(), bytes.end(), '?') == std::count(input.begin(), input.end(), '?'))
    FUZZ_CHECK(Win1252ToUtf8(bytes) == input);
  return 0;
}

void WriteFuzzSeeds(const std::string& Folder)
{
  std::string all;
  for (int b = 0; b < 256; ++b)
    all += static_cast<char>(b);
  WriteFuzzFile(Folder + "every-byte", all);
  WriteFuzzFile(Folder + "every-byte-as-utf8", Win1252ToUtf8(all));
  WriteFuzzFile(Folder + "euro-and-umlauts", "Preis 12 \xE2\x82\xAC, Gr\xC3\xB6\xC3\x9F"
                                             "e");
  WriteFuzzFile(Folder + "outside-1252", "\xE2\x86\x92 \xF0\x9F\x98\x80 \xC4\x80");
  WriteFuzzFile(Folder + "malformed", "\x80 \xC0\xAF \xED\xA0\x80 \xF4\x90\x80\x80 \xE2\x82");
}
