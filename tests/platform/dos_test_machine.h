// A simulated PC whose drive C: is a fresh temporary host directory, with helpers to call
// INT 21h with names and buffers in simulated memory and to look at the host files.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/pc/pc.h"

namespace platform::testing {

// Hands out the key words queued in Keys; then the host side is gone.
class QuietFrontEnd : public FrontEnd {
 public:
  std::deque<uint16_t> Keys;
  void Present(const ScreenImage&) override {}
  KeyResult NextKey(int, uint16_t& Word) override {
    if (Keys.empty()) return KeyResult::Closed;
    Word = Keys.front();
    Keys.pop_front();
    return KeyResult::Key;
  }
  void Pause(uint32_t) override {}
  uint64_t NowMs() override { return 0; }
  void HandOver() override {}
  void TakeBack() override {}
};

class TempDirectory {
 public:
  TempDirectory() {
    std::string Template = (std::filesystem::temp_directory_path() / "quire-dos-XXXXXX").string();
    Path_ = mkdtemp(Template.data());
  }
  ~TempDirectory() {
    std::error_code Ignored;
    std::filesystem::permissions(Path_, std::filesystem::perms::owner_all, Ignored);
    std::filesystem::remove_all(Path_, Ignored);
  }
  const std::filesystem::path& Path() const { return Path_; }

 private:
  std::filesystem::path Path_;
};

// Where the helpers put names and data in simulated memory.
constexpr FarPtr NameBuffer(Segment(0x3000), Offset(0x0000));
constexpr FarPtr DataBuffer(Segment(0x4000), Offset(0x0000));

class DosMachine : public ::testing::Test {
 public:
  DosMachine() { Boot({}); }

  // A new machine; drive C: stays the same host directory.
  void Boot(MachineProfile Profile) {
    Profile.DriveCRoot = Root.Path().string();
    M.reset();
    M = std::make_unique<Pc>(Front, std::move(Profile));
  }

  Registers Int21(Registers R) {
    M->Interrupt(0x21, R);
    return R;
  }
  // AX as given, DS:DX at a copy of Name.
  Registers Int21Name(uint16_t AX, const std::string& Name, uint16_t CX = 0) {
    M->Mem.Fill(NameBuffer, 0, 256);
    M->Mem.Write(NameBuffer, Name.data(), Name.size());
    Registers R;
    R.AX = AX;
    R.CX = CX;
    R.DS = NameBuffer.Seg.Value;
    R.DX = NameBuffer.Off.Value;
    return Int21(R);
  }
  Registers Open(const std::string& Name, uint8_t Mode) {
    return Int21Name(uint16_t(0x3D00 | Mode), Name);
  }
  Registers Create(const std::string& Name, uint16_t Attributes = 0) {
    return Int21Name(0x3C00, Name, Attributes);
  }
  Registers Close(uint16_t Handle) {
    Registers R;
    R.AX = 0x3E00;
    R.BX = Handle;
    return Int21(R);
  }
  Registers WriteBytes(uint16_t Handle, const std::string& Bytes) {
    M->Mem.Write(DataBuffer, Bytes.data(), Bytes.size());
    Registers R;
    R.AX = 0x4000;
    R.BX = Handle;
    R.CX = uint16_t(Bytes.size());
    R.DS = DataBuffer.Seg.Value;
    R.DX = DataBuffer.Off.Value;
    return Int21(R);
  }
  // Reads up to Count bytes; the bytes read, or the failure in Failed.
  std::string ReadBytes(uint16_t Handle, uint16_t Count, Registers* Out = nullptr) {
    Registers R;
    R.AX = 0x3F00;
    R.BX = Handle;
    R.CX = Count;
    R.DS = DataBuffer.Seg.Value;
    R.DX = DataBuffer.Off.Value;
    R = Int21(R);
    if (Out) *Out = R;
    if (R.Carry()) return {};
    std::string S(R.AX, '\0');
    M->Mem.Read(DataBuffer, S.data(), R.AX);
    return S;
  }
  Registers Seek(uint16_t Handle, uint8_t Origin, int32_t Distance) {
    Registers R;
    R.AX = uint16_t(0x4200 | Origin);
    R.BX = Handle;
    R.CX = uint16_t(uint32_t(Distance) >> 16);
    R.DX = uint16_t(Distance);
    return Int21(R);
  }

  // The characters of a row of the screen (1-based).
  std::string ScreenRow(int Row) const {
    const uint8_t* Cells = M->Screen().Cells + (Row - 1) * 160;
    std::string Text;
    for (int Column = 0; Column < 80; ++Column) Text += char(Cells[Column * 2]);
    return Text;
  }

  std::filesystem::path Host(const std::string& Relative) const { return Root.Path() / Relative; }
  void PutHostFile(const std::string& Relative, const std::string& Bytes) {
    std::filesystem::create_directories(Host(Relative).parent_path());
    std::ofstream(Host(Relative), std::ios::binary) << Bytes;
  }
  std::string HostFile(const std::string& Relative) const {
    std::ifstream In(Host(Relative), std::ios::binary);
    std::stringstream S;
    S << In.rdbuf();
    return S.str();
  }

  TempDirectory Root;
  QuietFrontEnd Front;
  std::unique_ptr<Pc> M;
};

}  // namespace platform::testing
