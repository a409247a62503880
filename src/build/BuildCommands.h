#pragma once
// The build commands on the primary file, after the frame's checks.

void ExecutePrimary();
void CompilePrimary();
void MakePrimary();
void BuildPrimary();
