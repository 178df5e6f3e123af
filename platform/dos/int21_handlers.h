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
void Int21FileAttributes(Pc& M, Registers& R);   // 43h
void Int21DeviceIoctl(Pc& M, Registers& R);      // 44h
void Int21DuplicateHandle(Pc& M, Registers& R);  // 45h

// Drives and directories.
void Int21SelectDrive(Pc& M, Registers& R);       // 0Eh
void Int21CurrentDrive(Pc& M, Registers& R);      // 19h
void Int21ChangeDirectory(Pc& M, Registers& R);   // 3Bh
void Int21CurrentDirectory(Pc& M, Registers& R);  // 47h

// System.
void Int21GetDate(Pc& M, Registers& R);     // 2Ah
void Int21GetTime(Pc& M, Registers& R);     // 2Ch
void Int21GetVersion(Pc& M, Registers& R);  // 30h
void Int21Terminate(Pc& M, Registers& R);   // 4Ch

}  // namespace platform
