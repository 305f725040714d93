#pragma once
// Stored images of model objects for tests: the items of an image read from the file format, and an
// image with a value of its own in every item, from which the image files of a class are written once.

#include "foundation/storage/DataStorage.h"
#include "foundation/storage/EnumStorage.h"
#include "foundation/components/FrigontaComponent.h"
#include "platform/FileBytes.h"
#include "platform/StringList.h"

#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace trellisor {

// A name and the item type of every item of the image's one section, read from the file format.
struct TStoredItem
{
  std::string Name;
  TItemType Type;
  std::string Value;  // the text, or the value bytes
};

inline std::vector<TStoredItem> ImageItems(const std::vector<std::uint8_t>& Image)
{
  std::size_t pos = 0;
  const auto u32 = [&] {
    std::uint32_t value = 0;
    std::memcpy(&value, Image.data() + pos, 4);
    pos += 4;
    return value;
  };
  const auto text = [&] {
    std::size_t length = 0;
    for (int shift = 0;; shift += 7) {
      const std::uint8_t byte = Image[pos++];
      length |= static_cast<std::size_t>(byte & 0x7F) << shift;
      if (!(byte & 0x80))
        break;
    }
    std::string result(Image.begin() + static_cast<std::ptrdiff_t>(pos),
                       Image.begin() + static_cast<std::ptrdiff_t>(pos + length));
    pos += length;
    return result;
  };
  std::vector<TStoredItem> items;
  const std::uint32_t sections = u32();
  for (std::uint32_t s = 0; s < sections; ++s) {
    text();
    const std::uint32_t count = u32();
    for (std::uint32_t i = 0; i < count; ++i) {
      TStoredItem item{text(), static_cast<TItemType>(Image[pos++]), {}};
      if (item.Type == itString) {
        item.Value = text();
      } else {
        const std::uint32_t size = u32();
        item.Value.assign(Image.begin() + static_cast<std::ptrdiff_t>(pos),
                          Image.begin() + static_cast<std::ptrdiff_t>(pos + size));
        pos += size;
      }
      items.push_back(item);
    }
  }
  return items;
}

using TComponentFactory = std::function<std::unique_ptr<TFrigontaComponent>()>;

// The bytes Component saves under Section and Key. Any class with SaveToStorage(storage, Section, Key)
// will do: a component, a set of operating conditions.
template <class T>
std::vector<std::uint8_t> SavedImage(const T& Component, const std::string& Section, const std::string& Key)
{
  TDataStorage storage(false, "");
  Component.SaveToStorage(storage, Section, Key);
  std::vector<std::uint8_t> bytes;
  storage.SaveToStream(bytes);
  return bytes;
}

// The image of a new object of the class with every item given a value of its own: each double,
// integer, flag and text changed, an enumeration stored by name replaced by its second member (through
// the ordinal item older files hold), then loaded and saved by the class itself. Used to write the
// image files once, from the code that the files are then to guard. OldImage receives the storage
// the class loaded, holding the ordinals, when the class stores an enumeration. Create answers a new
// object (a pointer to it) of any class that saves and loads under a section and a key.
template <class TFactory>
std::vector<std::uint8_t> VariedImage(const TFactory& Create, const std::string& ImageSection,
                                      const std::string& ImageKey, std::vector<std::uint8_t>& OldImage)
{
  OldImage.clear();
  bool ordinals = false;
  const auto fresh = Create();
  TDataStorage varied(false, "");
  fresh->SaveToStorage(varied, ImageSection, ImageKey);
  const std::vector<TStoredItem> items = ImageItems(SavedImage(*fresh, ImageSection, ImageKey));
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::string& name = items[i].Name;
    switch (items[i].Type) {
      case itDouble: varied.WriteDouble(ImageSection, name, 1.25 + 0.5 * static_cast<double>(i)); break;
      case itInteger:
        varied.WriteInteger(ImageSection, name, varied.ReadInteger(ImageSection, name, 0) == 1 ? 2 : 1);
        break;
      case itBoolean: varied.WriteBool(ImageSection, name, !varied.ReadBool(ImageSection, name, false)); break;
      case itString:
        if (name.size() > 4 && name.ends_with("_str")) {
          varied.DeleteKey(ImageSection, name);
          varied.WriteInteger(ImageSection, name.substr(0, name.size() - 4), 1);
          ordinals = true;
        } else {
          // A text the class parses (a code list, a type code) takes a number where a word fails.
          const std::string original = varied.ReadString(ImageSection, name, "");
          const auto loads = [&] {
            try {
              Create()->LoadFromStorage(varied, ImageSection, ImageKey);
              return true;
            } catch (const std::exception&) {
              return false;
            }
          };
          // A type code has a grammar of its own; this one reads back unchanged.
          const bool typeCode = name == ImageKey + "TypeCode";
          varied.WriteString(ImageSection, name,
                             typeCode ? "VOQ-25-6-25DSXFXEHBXRASX61XX" : "Text" + std::to_string(i));
          if (!loads()) {
            varied.WriteString(ImageSection, name, std::to_string(i + 2));
            if (!loads())
              varied.WriteString(ImageSection, name, original);
          }
        }
        break;
      case itStrList: {
        TStringList lines;
        lines.Add("Line" + std::to_string(i));
        lines.Add("Second");
        varied.WriteStringList(ImageSection, name, lines);
        break;
      }
      default: break;
    }
  }
  if (ordinals)
    varied.SaveToStream(OldImage);
  const auto loaded = Create();
  loaded->LoadFromStorage(varied, ImageSection, ImageKey);
  return SavedImage(*loaded, ImageSection, ImageKey);
}

inline void WriteImageFile(const std::string& FileName, const std::vector<std::uint8_t>& Image)
{
  WriteFileBytes(FileName, std::string_view(reinterpret_cast<const char*>(Image.data()), Image.size()));
}

inline std::vector<std::uint8_t> ReadImageFile(const std::string& FileName)
{
  const std::string bytes = ReadFileBytes(FileName);
  return {bytes.begin(), bytes.end()};
}

// The image as older programs stored the same data: each enumeration item Ident + "_str" replaced by
// its ordinal under Ident. Ordinal answers the ordinal of a member name (-1 for a name it does not
// know, which then stays a name).
template <class TOrdinal>
std::vector<std::uint8_t> OrdinalsImage(const std::vector<std::uint8_t>& Image, const std::string& Section,
                                        const TOrdinal& Ordinal)
{
  TDataStorage storage(false, "");
  if (!storage.LoadFromStream(Image))
    throw std::runtime_error("not an image");
  for (const TStoredItem& item : ImageItems(Image)) {
    if (item.Type != itString || item.Name.size() <= 4 || !item.Name.ends_with("_str"))
      continue;
    const int ordinal = Ordinal(item.Value);
    if (ordinal < 0)
      continue;
    storage.DeleteKey(Section, item.Name);
    storage.WriteInteger(Section, item.Name.substr(0, item.Name.size() - 4), ordinal);
  }
  std::vector<std::uint8_t> bytes;
  storage.SaveToStream(bytes);
  return bytes;
}

// The ordinal of Name among the member names of the enumerations Es (EnumStorage.h), -1 when none has it.
template <class... Es>
int OrdinalAmong(const std::string& Name)
{
  int result = -1;
  const auto find = [&](const auto& Names) {
    for (std::size_t i = 0; i < std::size(Names); ++i)
      if (Names[i] == Name)
        result = static_cast<int>(i);
  };
  (find(TEnumTypeInfo<Es>::Names), ...);
  return result;
}

}  // namespace trellisor
