#pragma once
// A picture as the databases store it: the encoded bytes of one file format. The model never decodes
// pictures; the window code turns the bytes into a pixmap when it shows one.

#include "platform/Error.h"

#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

namespace trellisor {

enum TImageFormat
{
  ifNone,
  ifJPEG,
  ifPNG
};

// Raised when bytes said to be a picture of one format do not start with that format's signature.
class EInvalidGraphic : public ETrellisorError
{
public:
  using ETrellisorError::ETrellisorError;
};

class TEncodedImage
{
public:
  TEncodedImage() = default;
  TEncodedImage(TImageFormat Format, std::vector<std::uint8_t> Bytes) : FFormat(Format), FBytes(std::move(Bytes)) {}

  // ifNone while nothing has been loaded.
  TImageFormat Format() const { return FFormat; }
  const std::vector<std::uint8_t>& Bytes() const { return FBytes; }
  bool Empty() const { return FFormat == ifNone; }

private:
  TImageFormat FFormat = ifNone;
  std::vector<std::uint8_t> FBytes;
};

}  // namespace trellisor
