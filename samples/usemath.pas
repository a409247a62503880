program UseMath;
{ Uses the unit in mathlib.pas. }
uses MathLib;
begin
  WriteLn('gcd(84, 36) = ', GreatestCommonDivisor(84, 36));
  WriteLn('2^10 = ', Power(2, 10):0:0);
end.
