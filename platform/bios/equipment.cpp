// INT 11h: the equipment word, built from the profile.
#include "platform/bios/bios.h"
#include "platform/bios/services.h"
#include "platform/pc/pc.h"

namespace platform {

namespace {

void EquipmentInterrupt(Pc& M, Registers& R) {
  R.AX = EquipmentWordOf(M.Profile);
}

}  // namespace

void InstallEquipmentService(Pc& M) {
  M.SetInterruptHandler(0x11, EquipmentInterrupt);
}

}  // namespace platform
