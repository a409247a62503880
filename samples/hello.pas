program Hello;
{ The smallest complete program: compile it with Ctrl+F9, run it with Ctrl+F8. }
begin
  WriteLn('Hello, world!');
end.
