#pragma once
// Hashing and comparing texts without regard to letter case (TextCase.h) in place, for the lookups
// that every product of a catalogue load makes.

#include <cstddef>
#include <string_view>

namespace trellisor {

inline constexpr std::size_t FoldedHashStart = 14695981039346656037ull;

// FNV-1a over the bytes with ASCII letters folded to upper case, going on from AHash: the hash of
// TCaseInsensitiveHash when AHash is FoldedHashStart.
inline std::size_t FoldedHash(std::string_view AText, std::size_t AHash = FoldedHashStart)
{
  for (const char C : AText) {
    const auto Byte = static_cast<unsigned char>(C);
    AHash = (AHash ^ (Byte >= 'a' && Byte <= 'z' ? Byte - ('a' - 'A') : Byte)) * 1099511628211ull;
  }
  return AHash;
}

// SameText.
inline bool SameFolded(std::string_view A, std::string_view B)
{
  if (A.size() != B.size())
    return false;
  for (std::size_t I = 0; I < A.size(); ++I)
    if (A[I] != B[I]) {
      const auto X = static_cast<unsigned char>(A[I]);
      const auto Y = static_cast<unsigned char>(B[I]);
      if ((X | 0x20) != (Y | 0x20) || (X | 0x20) < 'a' || (X | 0x20) > 'z')
        return false;
    }
  return true;
}

}  // namespace trellisor
