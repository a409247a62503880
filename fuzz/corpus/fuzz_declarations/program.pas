program P;
uses SysUtils;
type R = packed record case K: Byte of 0: (A: record B: Byte; end); 1: (C: Word); end;
procedure Q; forward;
procedure Q;
  function N(X: Integer): Integer; begin N := X; end;
begin WriteLn(IntToStr(N(1)), 
end.
