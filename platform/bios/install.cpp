// InstallBios: the power-on video state from the profile, then every BIOS service and
// the display ports.
#include "platform/bios/services.h"
#include "platform/bios/video_state.h"
#include "platform/pc/pc.h"

namespace platform {

void InstallBios(Pc& M) {
  ResetVideo(M);
  InstallVideoServices(M);
  InstallEquipmentService(M);
  InstallKeyboardServices(M);
  InstallPrinterServices(M);
  InstallIdleService(M);
  InstallVideoPorts(M);
}

}  // namespace platform
