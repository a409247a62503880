program Hello;
begin
  WriteLn('Grüße');
end.
