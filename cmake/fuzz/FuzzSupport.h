#pragma once
// What the fuzz targets share (see cmake/TrellisorFuzz.cmake): the property check, a folder of
// the process for readers that only take files, and the seed writer's helpers.
//
// A target defines
//   extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size);
// and may define
//   extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);   // once, before the first input
//   void WriteFuzzSeeds(const std::string& Folder);                  // writes its seed corpus
// The replay program runs `fuzz_<Reader> --write-seeds <folder>` through WriteFuzzSeeds, so the
// seeds come from the project's own writers and can be made again after a format change.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size);
void WriteFuzzSeeds(const std::string& Folder);

// A property every input must keep. A broken one aborts, which libFuzzer and the replay program
// both report with the input that broke it.
#define FUZZ_CHECK(Condition) ((Condition) ? static_cast<void>(0) : ::FuzzCheckFailed(#Condition, __FILE__, __LINE__))

[[noreturn]] inline void FuzzCheckFailed(const char* Condition, const char* File, int Line)
{
  std::fprintf(stderr, "%s:%d: fuzz property broken: %s\n", File, Line, Condition);
  std::abort();
}

inline std::string_view FuzzText(const std::uint8_t* Data, std::size_t Size)
{
  return std::string_view(reinterpret_cast<const char*>(Data), Size);
}

// An empty folder of this process, made on first use and removed when the process ends normally.
// Ends with "/". In memory where the system offers it: the writers sync every file they write.
inline const std::string& FuzzFolder()
{
  struct TFolder
  {
    std::string Path;
    TFolder()
    {
      std::error_code ec;
      const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
      std::string pattern = (base / "trellisor-fuzz-XXXXXX").string();
      if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::abort();
      }
      Path = pattern + "/";
    }
    ~TFolder()
    {
      std::error_code ec;
      std::filesystem::remove_all(Path, ec);
    }
  };
  static const TFolder folder;
  return folder.Path;
}

// Writes Bytes as the file Name (a file name of the seed corpus, or of the process folder).
inline void WriteFuzzFile(const std::string& Path, std::string_view Bytes)
{
  std::ofstream out(Path, std::ios::binary | std::ios::trunc);
  out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", Path.c_str());
    std::abort();
  }
}

inline void RemoveFuzzFile(const std::string& Path)
{
  std::error_code ec;
  std::filesystem::remove(Path, ec);
}

inline void WriteFuzzFile(const std::string& Path, const std::vector<std::uint8_t>& Bytes)
{
  WriteFuzzFile(Path, std::string_view(reinterpret_cast<const char*>(Bytes.data()), Bytes.size()));
}
