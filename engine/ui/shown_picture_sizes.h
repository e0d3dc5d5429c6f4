// ShownPictureSizes: after each drawn frame, finds the pictures that were drawn larger than they
// were decoded (a zoom, a popup showing a tile's picture big, a larger window) and has the
// texture cache decode them again at that size, so they are sharp from the next frame on. One
// per draw pass; destroy it first.
#pragma once

namespace Engine {

class DrawPass;
class Runtime;

class ShownPictureSizes {
 public:
  ShownPictureSizes(Runtime& runtime, DrawPass& drawPass);
  ~ShownPictureSizes();
  ShownPictureSizes(const ShownPictureSizes&) = delete;
  ShownPictureSizes& operator=(const ShownPictureSizes&) = delete;

  // Checks what the last frame drew; the number of pictures decoded again.
  int Check();

 private:
  Runtime& runtime;
  DrawPass& drawPass;
  int hookId = 0;
};

}  // namespace Engine
