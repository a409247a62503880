#pragma once
// The options dialog's command: Options > Environment opens it.

class TCommandTable;

void DeclareOptionsCommands(TCommandTable& commands);
