/*
 * Saving turns text into ASCII bytes, optionally scrambles them and hands them to the engine's
 * atomic write. Reading takes the whole file, works out from its first byte which form it is in
 * and undoes that, so callers need not know how it was saved. That detection relies on the content
 * ending in a closing brace or bracket, which reversal puts first. Failures are reported through
 * return values, with the reason sent to the log in most cases.
 */
#include "common/utils/io_system.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/platform/core/data_folder.h"

namespace Common::Utils {
namespace fs = std::filesystem;

std::string IOSystem::FullFileName(const std::string& path, const std::string& fileName) {
  return fileName.empty() ? path : path + "/" + fileName;
}

// The result can be shorter than the text: a two-byte "é" becomes a single "?".
IOSystem::Bytes IOSystem::ToAscii(const std::string& text) {
  Bytes out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    auto c = static_cast<std::uint8_t>(text[i]);
    if (c < 0x80) {
      out.push_back(c);
      ++i;
      continue;
    }
    out.push_back('?');
    // Skip the continuation bytes of this sequence.
    ++i;
    while (i < text.size() && (static_cast<std::uint8_t>(text[i]) & 0xC0) == 0x80) ++i;
  }
  return out;
}

std::string IOSystem::FromAscii(const Bytes& bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::uint8_t b : bytes) out.push_back(b > 127 ? '?' : static_cast<char>(b));
  return out;
}

// The two marks are a closing brace or bracket after the exclusive-or: 0x7D ^ 0x5A is 0x27 and
// 0x5D ^ 0x5A is 0x07.
bool IOSystem::IsEncrypted(std::uint8_t b) {
  return b != '}' && (b == ('}' ^ kKeyByte) || b == (']' ^ kKeyByte));
}

bool IOSystem::IsReverse(std::uint8_t b) { return b == ('}' ^ kKeyByte) || b == (']' ^ kKeyByte) || b == '}'; }

// Undoes itself when called again with the same needXor, so one method both scrambles and
// restores. "{}" is 7B 7D, reversed 7D 7B, and after the exclusive-or 27 21; a second pass gives
// 7B 7D again.
IOSystem::Bytes IOSystem::ReverseBytesArray(const Bytes& bytes, bool needXor) {
  Bytes out(bytes.rbegin(), bytes.rend());
  if (needXor) {
    for (std::uint8_t& b : out) b ^= kKeyByte;
  }
  return out;
}

IOSystem::Bytes IOSystem::Encode(const Bytes& bytes, bool isNeedCrypt) {
  return isNeedCrypt ? ReverseBytesArray(bytes, true) : bytes;
}

// Only the first byte decides. Content saved scrambled must end in a closing brace or bracket, or
// it is not recognised as scrambled here.
IOSystem::Bytes IOSystem::Restore(const Bytes& bytes) {
  if (bytes.empty()) return bytes;
  // This test must come first, because IsReverse accepts the scrambled marks too and would skip
  // the exclusive-or.
  if (IsEncrypted(bytes[0])) return ReverseBytesArray(bytes, true);
  if (IsReverse(bytes[0])) return ReverseBytesArray(bytes, false);
  return bytes;
}

bool IOSystem::SaveStrings(const std::string& path, const std::string& fileName, const std::string& stringToSave,
                           bool replaceIfExist, bool isNeedCrypt, std::string* error, const std::string& backup) {
  return SaveBytes(path, fileName, ToAscii(stringToSave), replaceIfExist, isNeedCrypt, error, backup);
}

bool IOSystem::SaveBytes(const std::string& path, const std::string& fileName, const Bytes& bytes,
                         bool replaceIfExist, bool isNeedCrypt, std::string* error, const std::string& backup) {
  std::string file = FullFileName(path, fileName);
  if (!replaceIfExist && fs::exists(file)) {
    Engine::Log::Warning("IOSystem::SaveToFile Exception the file exists: " + file);
    if (error) *error = "the file exists: " + file;
    return false;
  }
  Bytes content = Encode(bytes, isNeedCrypt);
  // Replacing in place (delete, then create) would lose the old file if the write failed
  // half-way; the atomic write keeps either the old or the new file.
  std::string reason;
  if (!Engine::WriteFileAtomically(file, std::string(content.begin(), content.end()), &reason, backup)) {
    Engine::Log::Warning("IOSystem::SaveToFile Exception " + reason);
    if (error) *error = reason;
    return false;
  }
  return true;
}

// A missing file gives nullopt silently and an unreadable one also logs an error, while an empty
// file gives an empty array, not nullopt.
std::optional<IOSystem::Bytes> IOSystem::ReadBytes(const std::string& path, const std::string& fileName) {
  std::string file = FullFileName(path, fileName);
  std::error_code ec;
  if (!fs::exists(file, ec)) return std::nullopt;
  std::string raw;
  if (!Engine::ReadWholeFile(file, raw)) {
    Engine::Log::Error("IOSystem::ReadFile(string path, string fileName) Exception cannot read " + file);
    return std::nullopt;
  }
  return Restore(Bytes(raw.begin(), raw.end()));
}

std::optional<std::string> IOSystem::ReadStrings(const std::string& path, const std::string& fileName) {
  auto bytes = ReadBytes(path, fileName);
  if (!bytes) return std::nullopt;
  return FromAscii(*bytes);
}

// A directory of that name does not count as a file.
bool IOSystem::IsFileExist(const std::string& path, const std::string& fileName) {
  std::error_code ec;
  return fs::is_regular_file(FullFileName(path, fileName), ec);
}

std::string IOSystem::FileName(const std::string& path) { return fs::path(path).filename().string(); }

// Works on the path text alone, without touching the disk, so symbolic links are not resolved.
std::string IOSystem::RelativePath(const std::string& path) {
  return fs::path(path).lexically_relative(Engine::DataFolder::Path()).string();
}

bool IOSystem::RenameFile(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  if (ec) Engine::Log::Warning("IOSystem::RenameFile Exception " + ec.message());
  return !ec;
}

// Succeeds when the file is already gone, since std::filesystem::remove does not treat that as an
// error.
bool IOSystem::RemoveFile(const std::string& path, const std::string& fileName) {
  std::string file = FullFileName(path, fileName);
  Engine::Log::Info("FileName: " + file);
  std::error_code ec;
  fs::remove(file, ec);
  if (ec) Engine::Log::Warning("IOSystem::RemoveFile Exception " + ec.message());
  return !ec;
}

// Creates missing parents too, and a directory that already exists counts as success.
bool IOSystem::CreateDirectory(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  return !ec;
}

bool IOSystem::DirectoryExist(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

}  // namespace Common::Utils
