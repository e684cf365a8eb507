#pragma once

// Clears the upper halves of the processor's vector registers on this
// thread, where the processor has them (x86 with AVX); does nothing elsewhere.
//
// Some code the GUI library runs on the main thread leaves those halves in
// use. Until they are cleared, every SSE instruction of code built without
// AVX (the SQLite library among it) waits on them: a large sort inside SQLite
// then takes about 1.4 times as long as in a program without a GUI. Cheap
// enough to call before every step of a statement.
void ClearUpperVectorRegisters();
