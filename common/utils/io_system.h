// IOSystem: file work of the save file — ASCII text, the byte scrambling (exclusive-or with
// a key byte, then reversed) and reading all three forms (scrambled, reversed only, plain).
// Writes are atomic: a temporary file in the same folder is flushed and renamed over the old
// one, so a crash never leaves a broken or missing file.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Common::Utils {

class IOSystem {
 public:
  using Bytes = std::vector<std::uint8_t>;
  static constexpr std::uint8_t kKeyByte = 0x5A;

  static std::string FullFileName(const std::string& path, const std::string& fileName);

  // `error` receives the OS reason of a failure; a `backup` path receives the replaced file.
  static bool SaveStrings(const std::string& path, const std::string& fileName, const std::string& stringToSave,
                          bool replaceIfExist, bool isNeedCrypt, std::string* error = nullptr,
                          const std::string& backup = {});
  static bool SaveBytes(const std::string& path, const std::string& fileName, const Bytes& bytes,
                        bool replaceIfExist, bool isNeedCrypt, std::string* error = nullptr,
                        const std::string& backup = {});
  static std::optional<std::string> ReadStrings(const std::string& path, const std::string& fileName);
  static std::optional<Bytes> ReadBytes(const std::string& path, const std::string& fileName);

  static bool IsEncrypted(std::uint8_t b);
  static bool IsReverse(std::uint8_t b);
  static Bytes ReverseBytesArray(const Bytes& bytes, bool needXor);
  // Every character outside ASCII becomes "?" (one per UTF-8 sequence).
  static Bytes ToAscii(const std::string& text);
  // Every byte above 127 becomes "?".
  static std::string FromAscii(const Bytes& bytes);
  // The bytes as written: scrambled when `isNeedCrypt`, as they are otherwise.
  static Bytes Encode(const Bytes& bytes, bool isNeedCrypt);
  // Undoes whichever of the three forms the bytes are in.
  static Bytes Restore(const Bytes& bytes);

  static bool IsFileExist(const std::string& path, const std::string& fileName);
  static std::string FileName(const std::string& path);
  static std::string RelativePath(const std::string& path);
  static bool RenameFile(const std::string& from, const std::string& to);
  static bool RemoveFile(const std::string& path, const std::string& fileName);
  static bool CreateDirectory(const std::string& path);
  static bool DirectoryExist(const std::string& path);
};

}  // namespace Common::Utils
