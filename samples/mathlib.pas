unit MathLib;
{ A small unit: open it from a program with Ctrl+Enter on its name. }
interface

function GreatestCommonDivisor(A, B: LongInt): LongInt;
function Power(Base: Real; Exponent: Integer): Real;

implementation

function GreatestCommonDivisor(A, B: LongInt): LongInt;
var
  T: LongInt;
begin
  while B <> 0 do
  begin
    T := A mod B;
    A := B;
    B := T;
  end;
  GreatestCommonDivisor := A;
end;

function Power(Base: Real; Exponent: Integer): Real;
var
  R: Real;
begin
  R := 1.0;
  while Exponent > 0 do
  begin
    R := R * Base;
    Dec(Exponent);
  end;
  Power := R;
end;

end.
