// The swapped run's working data inside the resident head, read and written through named
// fields; it is all the run reads while the image is away. Fields in order: ImageInEms,
// ImageBytes, EmsHandleCopy, FrameSegmentCopy, FileHandleCopy, PrefixSegment, RunResult,
// BytesLeft, CallerStack, PathPointer, TailPointer, BlockParagraphs, TailBuffer,
// PathBuffer, FirstFcb, SecondFcb, ExecBlock, PrivateStack (whose top is where the run's
// code begins). The caller's stack and strings are the host's here: CallerStack,
// PathPointer and TailPointer keep their places but stay zero.
#pragma once

#include <cstdint>

#include "platform/core/memory.h"

namespace launcher {

class SwapWorkArea {
 public:
  SwapWorkArea(platform::Memory& Mem, platform::FarPtr At) : Mem_(Mem), At_(At) {}

  static constexpr uint16_t TailBufferBytes = 128;
  static constexpr uint16_t PathBufferBytes = 64;
  static constexpr uint16_t FcbBytes = 16;
  static constexpr uint16_t ExecBlockBytes = 14;
  static constexpr uint16_t PrivateStackBytes = 128;

  uint8_t ImageInEms() const { return Mem_.Byte(At(ImageInEmsAt)); }
  void SetImageInEms(uint8_t V) { Mem_.SetByte(At(ImageInEmsAt), V); }
  int32_t ImageBytes() const { return int32_t(Long(ImageBytesAt)); }
  void SetImageBytes(int32_t V) { SetLong(ImageBytesAt, uint32_t(V)); }
  uint16_t EmsHandleCopy() const { return Mem_.Word(At(EmsHandleAt)); }
  void SetEmsHandleCopy(uint16_t V) { Mem_.SetWord(At(EmsHandleAt), V); }
  uint16_t FrameSegmentCopy() const { return Mem_.Word(At(FrameSegmentAt)); }
  void SetFrameSegmentCopy(uint16_t V) { Mem_.SetWord(At(FrameSegmentAt), V); }
  uint16_t FileHandleCopy() const { return Mem_.Word(At(FileHandleAt)); }
  void SetFileHandleCopy(uint16_t V) { Mem_.SetWord(At(FileHandleAt), V); }
  uint16_t PrefixSegment() const { return Mem_.Word(At(PrefixSegmentAt)); }
  void SetPrefixSegment(uint16_t V) { Mem_.SetWord(At(PrefixSegmentAt), V); }
  uint16_t RunResult() const { return Mem_.Word(At(RunResultAt)); }
  void SetRunResult(uint16_t V) { Mem_.SetWord(At(RunResultAt), V); }
  uint32_t BytesLeft() const { return Long(BytesLeftAt); }
  void SetBytesLeft(uint32_t V) { SetLong(BytesLeftAt, V); }
  uint16_t BlockParagraphs() const { return Mem_.Word(At(BlockParagraphsAt)); }
  void SetBlockParagraphs(uint16_t V) { Mem_.SetWord(At(BlockParagraphsAt), V); }

  platform::FarPtr TailBuffer() const { return At(TailBufferAt); }
  platform::FarPtr PathBuffer() const { return At(PathBufferAt); }
  platform::FarPtr FirstFcb() const { return At(FirstFcbAt); }
  platform::FarPtr SecondFcb() const { return At(SecondFcbAt); }
  platform::FarPtr ExecBlock() const { return At(ExecBlockAt); }
  platform::FarPtr PrivateStackTop() const { return At(CodeAt); }

  // The end of the area, where the run's code begins.
  static constexpr uint16_t Bytes() { return CodeAt; }

 private:
  static constexpr uint16_t ImageInEmsAt = 0;
  static constexpr uint16_t ImageBytesAt = 1;
  static constexpr uint16_t EmsHandleAt = 5;
  static constexpr uint16_t FrameSegmentAt = 7;
  static constexpr uint16_t FileHandleAt = 9;
  static constexpr uint16_t PrefixSegmentAt = 11;
  static constexpr uint16_t RunResultAt = 13;
  static constexpr uint16_t BytesLeftAt = 15;
  static constexpr uint16_t CallerStackAt = 19;
  static constexpr uint16_t PathPointerAt = 23;
  static constexpr uint16_t TailPointerAt = 27;
  static constexpr uint16_t BlockParagraphsAt = 31;
  static constexpr uint16_t TailBufferAt = 33;
  static constexpr uint16_t PathBufferAt = TailBufferAt + TailBufferBytes;
  static constexpr uint16_t FirstFcbAt = PathBufferAt + PathBufferBytes;
  static constexpr uint16_t SecondFcbAt = FirstFcbAt + FcbBytes;
  static constexpr uint16_t ExecBlockAt = SecondFcbAt + FcbBytes;
  static constexpr uint16_t PrivateStackAt = ExecBlockAt + ExecBlockBytes;
  static constexpr uint16_t CodeAt = PrivateStackAt + PrivateStackBytes;

  platform::FarPtr At(uint16_t Off) const { return At_ + Off; }
  uint32_t Long(uint16_t Off) const {
    return uint32_t(Mem_.Word(At(uint16_t(Off + 2)))) << 16 | Mem_.Word(At(Off));
  }
  void SetLong(uint16_t Off, uint32_t V) {
    Mem_.SetWord(At(Off), uint16_t(V));
    Mem_.SetWord(At(uint16_t(Off + 2)), uint16_t(V >> 16));
  }

  platform::Memory& Mem_;
  platform::FarPtr At_;
};

}  // namespace launcher
