program Typo;
{ Has a deliberate error: compile it with Ctrl+F9 and double-click the
  error row to come back to the line. }
var
  Count: Integer;
begin
  Count := 10;
  WriteLn('Count is ', Cuont);
end.
