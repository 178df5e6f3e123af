// The register set handed to an interrupt service: the caller fills it in, the service
// changes what its function returns. A service that does not know the function leaves
// every register as it was.
#pragma once

#include <cstdint>

namespace platform {

struct Registers {
  uint16_t AX = 0, BX = 0, CX = 0, DX = 0;
  uint16_t SI = 0, DI = 0, BP = 0;
  uint16_t DS = 0, ES = 0;
  uint16_t Flags = 0;

  static constexpr uint16_t CarryFlag = 0x0001;
  static constexpr uint16_t ZeroFlag = 0x0040;

  uint8_t AL() const { return uint8_t(AX); }
  uint8_t AH() const { return uint8_t(AX >> 8); }
  uint8_t BL() const { return uint8_t(BX); }
  uint8_t BH() const { return uint8_t(BX >> 8); }
  uint8_t CL() const { return uint8_t(CX); }
  uint8_t CH() const { return uint8_t(CX >> 8); }
  uint8_t DL() const { return uint8_t(DX); }
  uint8_t DH() const { return uint8_t(DX >> 8); }

  void SetAL(uint8_t V) { AX = uint16_t((AX & 0xFF00) | V); }
  void SetAH(uint8_t V) { AX = uint16_t((AX & 0x00FF) | (V << 8)); }
  void SetBL(uint8_t V) { BX = uint16_t((BX & 0xFF00) | V); }
  void SetBH(uint8_t V) { BX = uint16_t((BX & 0x00FF) | (V << 8)); }
  void SetCL(uint8_t V) { CX = uint16_t((CX & 0xFF00) | V); }
  void SetCH(uint8_t V) { CX = uint16_t((CX & 0x00FF) | (V << 8)); }
  void SetDL(uint8_t V) { DX = uint16_t((DX & 0xFF00) | V); }
  void SetDH(uint8_t V) { DX = uint16_t((DX & 0x00FF) | (V << 8)); }

  bool Carry() const { return (Flags & CarryFlag) != 0; }
  void SetCarry(bool On) { Flags = uint16_t(On ? (Flags | CarryFlag) : (Flags & ~CarryFlag)); }
  bool Zero() const { return (Flags & ZeroFlag) != 0; }
  void SetZero(bool On) { Flags = uint16_t(On ? (Flags | ZeroFlag) : (Flags & ~ZeroFlag)); }
};

}  // namespace platform
