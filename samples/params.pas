program Params;
{ Prints the parameters it was started with: set them with Build, Parameters. }
var
  I: Integer;
begin
  WriteLn('Started with ', ParamCount, ' parameter(s):');
  for I := 1 to ParamCount do
    WriteLn('  ', I, ': ', ParamStr(I));
end.
