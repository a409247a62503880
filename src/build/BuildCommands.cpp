#include "build/BuildCommands.h"

// Running the compiler and the built program comes with the compiler driver.
void ExecutePrimary() {}
void CompilePrimary() {}
void MakePrimary() {}
void BuildPrimary() {}
