// The BIOS rooms' installers, one per service file; InstallBios calls them in turn on a
// Pc whose VideoHardware is already set up from its profile.
#pragma once

namespace platform {

class Pc;

void InstallVideoServices(Pc& M);     // INT 10h
void InstallEquipmentService(Pc& M);  // INT 11h
void InstallKeyboardServices(Pc& M);  // INT 16h
void InstallPrinterServices(Pc& M);   // INT 17h
void InstallIdleService(Pc& M);       // INT 28h
void InstallVideoPorts(Pc& M);        // 3D8h/3DAh or 3B8h/3BAh

}  // namespace platform
