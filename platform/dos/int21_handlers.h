// The INT 21h functions, one small handler each; install.cpp dispatches them by AH.
#pragma once

namespace platform {

class Pc;
struct Registers;

// Files and devices.
void Int21CreateFile(Pc& M, Registers& R);       // 3Ch
void Int21OpenFile(Pc& M, Registers& R);         // 3Dh
void Int21CloseFile(Pc& M, Registers& R);        // 3Eh
void Int21ReadFile(Pc& M, Registers& R);         // 3Fh
void Int21WriteFile(Pc& M, Registers& R);        // 40h
void Int21DeleteFile(Pc& M, Registers& R);       // 41h
void Int21SeekFile(Pc& M, Registers& R);         // 42h
void Int21Attributes(Pc& M, Registers& R);       // 43h, both subfunctions
void Int21DeviceIoctl(Pc& M, Registers& R);      // 44h
void Int21DuplicateHandle(Pc& M, Registers& R);  // 45h
void Int21CreateNewFile(Pc& M, Registers& R);    // 5Bh

// Drives and directories.
void Int21SelectDrive(Pc& M, Registers& R);       // 0Eh
void Int21CurrentDrive(Pc& M, Registers& R);      // 19h
void Int21DefaultDriveInfo(Pc& M, Registers& R);  // 1Bh
void Int21DriveInfo(Pc& M, Registers& R);         // 1Ch
void Int21ParseFileName(Pc& M, Registers& R);     // 29h
void Int21FreeSpace(Pc& M, Registers& R);         // 36h
void Int21ChangeDirectory(Pc& M, Registers& R);   // 3Bh
void Int21CurrentDirectory(Pc& M, Registers& R);  // 47h

// File search.
void Int21SetTransferArea(Pc& M, Registers& R);  // 1Ah
void Int21GetTransferArea(Pc& M, Registers& R);  // 2Fh
void Int21FindFirst(Pc& M, Registers& R);        // 4Eh
void Int21FindNext(Pc& M, Registers& R);         // 4Fh

// Memory, processes and vectors.
void Int21SetVector(Pc& M, Registers& R);       // 25h
void Int21GetVector(Pc& M, Registers& R);       // 35h
void Int21AllocateMemory(Pc& M, Registers& R);  // 48h
void Int21FreeMemory(Pc& M, Registers& R);      // 49h
void Int21ResizeMemory(Pc& M, Registers& R);    // 4Ah
void Int21Exec(Pc& M, Registers& R);            // 4Bh
void Int21Terminate(Pc& M, Registers& R);       // 4Ch
void Int21ReturnCode(Pc& M, Registers& R);      // 4Dh

// System.
void Int21GetDate(Pc& M, Registers& R);     // 2Ah
void Int21GetTime(Pc& M, Registers& R);     // 2Ch
void Int21GetVersion(Pc& M, Registers& R);  // 30h

}  // namespace platform
