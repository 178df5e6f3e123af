// The INT 21h functions for memory, processes, vectors, file search and disks, one small
// handler each; install.cpp dispatches them by AH with the others.
#pragma once

namespace platform {

class Pc;
struct Registers;

// Memory and processes.
void Int21AllocateMemory(Pc& M, Registers& R);  // 48h
void Int21FreeMemory(Pc& M, Registers& R);      // 49h
void Int21ResizeMemory(Pc& M, Registers& R);    // 4Ah
void Int21Exec(Pc& M, Registers& R);            // 4Bh
void Int21ReturnCode(Pc& M, Registers& R);      // 4Dh
void Int21SetVector(Pc& M, Registers& R);       // 25h
void Int21GetVector(Pc& M, Registers& R);       // 35h

// File search.
void Int21SetTransferArea(Pc& M, Registers& R);  // 1Ah
void Int21GetTransferArea(Pc& M, Registers& R);  // 2Fh
void Int21FindFirst(Pc& M, Registers& R);        // 4Eh
void Int21FindNext(Pc& M, Registers& R);         // 4Fh

// Disks and names.
void Int21DefaultDriveInfo(Pc& M, Registers& R);  // 1Bh
void Int21DriveInfo(Pc& M, Registers& R);         // 1Ch
void Int21ParseFileName(Pc& M, Registers& R);     // 29h
void Int21FreeSpace(Pc& M, Registers& R);         // 36h
void Int21Attributes(Pc& M, Registers& R);        // 43h, both subfunctions
void Int21CreateNewFile(Pc& M, Registers& R);     // 5Bh

}  // namespace platform
