// INT 21h drive information, free space, name parsing and the create call that refuses
// an existing name.
#include "platform/dos/int21_handlers.h"
#include "platform/dos/int21_support.h"
#include "platform/pc/pc.h"

namespace platform {
namespace {

// AL sectors per cluster (FFh for an invalid drive), CX bytes per sector, DX clusters,
// DS:BX the media descriptor byte.
void AnswerDriveInfo(Pc& M, Registers& R, uint8_t Drive) {
  Dos::DriveGeometry G;
  uint16_t Code = M.DosServices.DriveInfo(Drive, G);
  FarPtr Media = M.DosServices.MediaBytePtr(Drive);
  M.Mem.SetByte(Media, Code == DosError::InvalidDrive ? 0 : G.Media);
  R.SetAL(Code == DosError::InvalidDrive ? 0xFF : uint8_t(G.SectorsPerCluster));
  R.CX = G.BytesPerSector;
  R.DX = G.TotalClusters;
  R.DS = Media.Seg.Value;
  R.BX = Media.Off.Value;
}

}  // namespace

void Int21DefaultDriveInfo(Pc& M, Registers& R) {
  AnswerDriveInfo(M, R, M.DosServices.CurrentDrive());
}

void Int21DriveInfo(Pc& M, Registers& R) {
  AnswerDriveInfo(M, R, R.DL() == 0 ? M.DosServices.CurrentDrive() : uint8_t(R.DL() - 1));
}

void Int21FreeSpace(Pc& M, Registers& R) {
  uint8_t Drive = R.DL() == 0 ? M.DosServices.CurrentDrive() : uint8_t(R.DL() - 1);
  Dos::DriveGeometry G;
  if (M.DosServices.DriveInfo(Drive, G) != 0) {
    R.AX = 0xFFFF;
    return;
  }
  R.AX = G.SectorsPerCluster;
  R.BX = G.FreeClusters;
  R.CX = G.BytesPerSector;
  R.DX = G.TotalClusters;
}

void Int21ParseFileName(Pc& M, Registers& R) {
  uint16_t Used = 0;
  uint8_t Result =
      M.DosServices.ParseFileName(DsSi(R), FarPtr(Segment(R.ES), Offset(R.DI)), R.AL(), Used);
  R.SetAL(Result);
  R.SI = uint16_t(R.SI + Used);
}

void Int21CreateNewFile(Pc& M, Registers& R) {
  uint16_t Handle = 0;
  uint16_t Code = M.DosServices.CreateNew(ReadAsciiz(M.Mem, DsDx(R)), R.CX, Handle);
  Answer(R, Code, Handle);
}

}  // namespace platform
