#include "engine/platform/services/desktop_photo_gallery.h"

#include <SDL.h>
#include <SDL_image.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace Engine::Platform {
namespace {

constexpr int kMaxCopies = 10000;
constexpr std::uintmax_t kMaxUserDirsBytes = 64 * 1024;

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string HomeFolder() {
  std::string home = Env("HOME");
  if (!home.empty()) return home;
  passwd entry{};
  passwd* found = nullptr;
  char buffer[4096];
  if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir) {
    return found->pw_dir;
  }
  return {};
}

std::string ReadSmallFile(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return {};
  if (std::filesystem::file_size(file, error) > kMaxUserDirsBytes || error) return {};
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The value of XDG_PICTURES_DIR in user-dirs.dirs: "$HOME/..." or an absolute path, quoted.
std::string UserDirsPictures(const std::string& text, const std::string& home) {
  std::istringstream lines(text);
  std::string line;
  std::string found;
  const std::string key = "XDG_PICTURES_DIR=";
  while (std::getline(lines, line)) {
    std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
    std::string value = line.substr(start + key.size());
    if (value.size() < 2 || value.front() != '"') continue;
    std::size_t close = value.find('"', 1);
    if (close == std::string::npos) continue;
    value = value.substr(1, close - 1);
    if (value.rfind("$HOME", 0) == 0) {
      if (home.empty()) continue;
      value = home + value.substr(5);
    }
    if (!value.empty() && value.front() == '/') found = value;  // the last entry wins, as in sh
  }
  return found;
}

bool HasJpegExtension(const std::string& name) {
  auto lower = name;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  auto ends = [&](const char* ext) {
    std::size_t n = std::strlen(ext);
    return lower.size() > n && lower.compare(lower.size() - n, n, ext) == 0;
  };
  return ends(".jpg") || ends(".jpeg");
}

}  // namespace

std::filesystem::path PicturesFolderFrom(const PicturesLookup& lookup) {
  if (!lookup.picturesDirVariable.empty() && lookup.picturesDirVariable.front() == '/') {
    return lookup.picturesDirVariable;
  }
  std::string fromFile = UserDirsPictures(lookup.userDirsFile, lookup.home);
  if (!fromFile.empty()) return fromFile;
  if (lookup.home.empty()) return {};
  return std::filesystem::path(lookup.home) / "Pictures";
}

std::filesystem::path DefaultPicturesFolder() {
  PicturesLookup lookup;
  lookup.picturesDirVariable = Env("XDG_PICTURES_DIR");
  lookup.home = HomeFolder();
  std::string config = Env("XDG_CONFIG_HOME");
  std::filesystem::path configDir =
      !config.empty() && config.front() == '/' ? std::filesystem::path(config)
      : lookup.home.empty()                    ? std::filesystem::path()
                                               : std::filesystem::path(lookup.home) / ".config";
  if (!configDir.empty()) lookup.userDirsFile = ReadSmallFile(configDir / "user-dirs.dirs");
  return PicturesFolderFrom(lookup);
}

DesktopPhotoGallery::DesktopPhotoGallery(std::filesystem::path picturesFolder)
    : root(std::move(picturesFolder)) {}

void DesktopPhotoGallery::Save(RgbaImage image, const std::string& album,
                               const std::string& fileName, SavedCallback done) {
  std::string error = Write(image, album, fileName);
  if (!error.empty()) Log::Warning("PhotoGallery: " + error);
  if (done) completions.Post([done = std::move(done), error] { done(error); });
}

std::string DesktopPhotoGallery::Write(const RgbaImage& image, const std::string& album,
                                       const std::string& fileName) {
  if (!image.Valid()) return "invalid image";
  if (root.empty()) return "no pictures folder";
  std::filesystem::path folder = root;
  if (!album.empty()) folder /= SafeFileName(album, "Album");
  std::error_code fsError;
  std::filesystem::create_directories(folder, fsError);
  if (fsError) return "cannot create " + folder.string() + ": " + fsError.message();

  std::string name = SafeFileName(fileName, "Photo");
  if (!HasJpegExtension(name)) name += ".jpg";
  std::size_t dot = name.rfind('.');
  std::string stem = name.substr(0, dot);
  std::string ext = name.substr(dot);

  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(image.pixels.data()), image.width, image.height, 32,
      image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return std::string("cannot wrap the image: ") + SDL_GetError();

  std::string result = "no free file name for " + name;
  for (int copy = 1; copy <= kMaxCopies; ++copy) {
    std::filesystem::path path =
        folder / (copy == 1 ? name : stem + " (" + std::to_string(copy) + ")" + ext);
    // "x": created exclusively, so an existing photo is never replaced, even in a race.
    std::FILE* file = std::fopen(path.c_str(), "wbx");
    if (!file) {
      if (errno == EEXIST) continue;
      result = "cannot create " + path.string() + ": " + std::strerror(errno);
      break;
    }
    SDL_RWops* out = SDL_RWFromFP(file, SDL_TRUE);
    if (!out) {
      std::fclose(file);
      std::filesystem::remove(path, fsError);
      result = std::string("cannot write: ") + SDL_GetError();
      break;
    }
    if (IMG_SaveJPG_RW(surface, out, 1, kJpegQuality) != 0) {
      std::filesystem::remove(path, fsError);
      result = std::string("cannot encode JPEG: ") + SDL_GetError();
      break;
    }
    lastSaved = path;
    result.clear();
    break;
  }
  SDL_FreeSurface(surface);
  return result;
}

}  // namespace Engine::Platform
